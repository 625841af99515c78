// The Build Data Series dialog and the data-series command behind it.
#include "output/TBuild.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "output/core/DataSeries.h"
#include "platform/Command.h"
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

    Button2 = namedButton(QStringLiteral("Ok"), "Button2");
    Button1 = namedButton(QStringLiteral("Cancel"), "Button1");
    setDefaultButton(Button2);
    QHBoxLayout* buttons = buttonRow({Button2, Button1});

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(settings);
    layout->addLayout(buttons);

    SaveDialogAsc.filter = QStringLiteral("*.txt (*.txt)");
    SaveDialogAsc.defaultSuffix = QStringLiteral("txt");

    connect(Button2, &QPushButton::clicked, this, [this] { runCommand([this] { Button2Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { runCommand([this] { Button1Click(); }); });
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
    ProgressScope progress(ProgressScope::Input::RepaintOnly);
    writeDataSeries(state(), chosen->fileName.toStdString(), {StartTime, PointCount, StepsPerPoint}, progress);
}
