// The Build Data Series dialog and the data-series command behind it.
#include "output/TBuild.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "output/core/DataSeries.h"
#include "platform/DialogParts.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "shell/ProgressScope.h"

TBuild::TBuild()
    : MervikWindow(QStringLiteral("Build"), QStringLiteral("Build Data Series"), Kind::Ordinary)
{
    closeOnEscape();

    Length = new QSpinBox;
    Length->setObjectName(QStringLiteral("Length"));
    Length->setRange(2, 1000000);
    Length->setValue(10000);

    auto* settings = new QGroupBox(QStringLiteral("Settings"));
    settings->setObjectName(QStringLiteral("GroupBox1"));
    auto* row = new QHBoxLayout(settings);
    row->addWidget(new QLabel(QStringLiteral("Length of Time Series")));
    row->addWidget(Length);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(settings);
    const OkCancelButtons buttons = addOkCancelRow(
        layout, "Button2", "Button1", [this] { Button2Click(); }, [this] { Button1Click(); }, QStringLiteral("Ok"));
    Button2 = buttons.ok;
    Button1 = buttons.cancel;

    SaveDialogAsc.filter = QStringLiteral("*.txt (*.txt)");
    SaveDialogAsc.defaultSuffix = QStringLiteral("txt");
}

void TBuild::Button2Click()
{
    hide();
    BuildDataSeries(1, Length->value(), 1);
}

void TBuild::Button1Click() { hide(); }

void BuildDataSeries(int StartTime, int PointCount, int StepsPerPoint)
{
    FileDialogRequest& request = forms().Build->SaveDialogAsc;
    request.initialFolder = QString::fromStdString(state().WorkDir);
    const std::optional<FileChoice> chosen = ui().saveFile(request);
    if (!chosen)
        return;
    int written = 0;
    {
        ProgressScope progress(ProgressScope::Input::RepaintOnly);
        written = writeDataSeries(state(), chosen->fileName.toStdString(), {StartTime, PointCount, StepsPerPoint},
                                  progress);
    }
    // An arithmetic fault shows no box of its own: without this one a short file would
    // pass for the whole series.
    // The line of the failed step is written too, so a failure at the last line leaves
    // as many lines as asked for: the message names that line rather than a count.
    if (state().ComputationAborted && written == 0)
        ui().showError(QStringLiteral("A model step failed before the first line, so the file holds none of the "
                                      "%1 lines.")
                           .arg(PointCount));
    else if (state().ComputationAborted)
        ui().showError(QStringLiteral("A model step failed at line %1 of %2, so the file ends with that line, "
                                      "which holds the state the failed step left.")
                           .arg(written)
                           .arg(PointCount));
}
