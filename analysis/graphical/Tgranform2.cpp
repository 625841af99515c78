// The settings dialog of the graphical analysis.
#include "analysis/graphical/Tgranform2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analysis/graphical/Tgranform.h"
#include "platform/DialogParts.h"
#include "platform/core/NumberText.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "stepping/core/Noise.h"

namespace {

// The ConversionError of a bad text passes through readSettings and Button1Click, which ends
// before the noise is reseeded or the plot window is touched.
double numberIn(const QLineEdit* edit) { return parseDouble(edit->text().toStdString()); }

}

Tgranform2::Tgranform2()
    : MervikWindow(QStringLiteral("granform2"), QStringLiteral("Settings Graphical Analysis"))
{
    QVBoxLayout* layout = useDialogFrame();

    Label2 = namedLabel("Label2", QStringLiteral("Max Value"));
    Edit2 = namedEdit("Edit2", QStringLiteral("1"));
    Label1 = namedLabel("Label1", QStringLiteral("Min Value"));
    Edit1 = namedEdit("Edit1", QStringLiteral("0"));
    Label3 = namedLabel("Label3", QStringLiteral("Iterated Map"));
    SpinEdit1 = namedSpinEdit("SpinEdit1", 1, MaxIterateOrder, 1);
    Label4 = namedLabel("Label4", QStringLiteral("Initial Value:"));
    Edit3 = namedEdit("Edit3", QStringLiteral("0.34"));

    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* settings = new QGridLayout(GroupBox1);
    // The maximum stands above the minimum in the grid, while readSettings reads the minimum
    // first. With both entries bad, the error is therefore about the lower field.
    settings->addWidget(Label2, 0, 0);
    settings->addWidget(Edit2, 0, 1);
    settings->addWidget(Label1, 1, 0);
    settings->addWidget(Edit1, 1, 1);
    settings->addWidget(Label3, 2, 0);
    settings->addWidget(SpinEdit1, 2, 1);
    settings->addWidget(Label4, 3, 0);
    settings->addWidget(Edit3, 3, 1);

    layout->addWidget(GroupBox1);
    const OkCancelButtons buttons =
        addOkCancelRow(layout, "Button1", "Button2", [this] { Button1Click(); }, [this] { Button2Click(); });
    Button1 = buttons.ok;
    Button2 = buttons.cancel;
}

GraphAnalysisSettings Tgranform2::readSettings() const
{
    GraphAnalysisSettings settings;
    settings.minValue = numberIn(Edit1);
    settings.maxValue = numberIn(Edit2);
    settings.initialValue = numberIn(Edit3);
    settings.iterateOrder = iterateOrder();
    return settings;
}

int Tgranform2::iterateOrder() const { return spinEditValue(SpinEdit1); }

void Tgranform2::Button1Click()
{
    const GraphAnalysisSettings settings = readSettings();
    // A refusal here leaves the dialog open with its entries. ComputeGraphAnalysis checks the same
    // settings again, since a repeated run reaches it without this dialog.
    if (showIfRefused(validateGraphAnalysis(settings, state())))
        return;
    // Reseeding waits until the settings are accepted, so a refused OK does not restart the noise,
    // and it comes before startRun so that the run begins from the fresh seed.
    reseedIfFixed(state());
    Tgranform& window = *forms().granform;
    // The window is enabled before startRun draws it and brings it to the front, so it can take
    // input as soon as it appears. formClose enables it once more when the dialog closes, which
    // changes nothing.
    window.setEnabled(true);
    window.startRun(settings);
    close();
}

// Cancel leaves the enabling of the plot window to formClose. Edited entries are not put back, so
// a changed iterated-map order still counts for the next cobweb click.
void Tgranform2::Button2Click() { close(); }

// Only the order is reset. The interval and the initial value stay in their edits for the next use
// of the dialog.
void Tgranform2::plotWindowClosed() { SpinEdit1->setValue(1); }

void Tgranform2::formClose() { forms().granform->setEnabled(true); }
