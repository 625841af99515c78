// The settings dialog of the time series; its OK hands a checked run to the plot window.
#include "analysis/timeseries/Ttimeform2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analysis/timeseries/core/TimeSeriesCore.h"
#include "analysis/timeseries/Ttimeform.h"
#include "platform/DialogParts.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "stepping/core/Noise.h"

// Builds the settings dialog of the time series, fits it to a discrete or a continuous model, and
// turns its fields into a TimeSeriesRun. InitTimeSettings fills the variable list and shows the
// dialog, formActivate picks the fields for the model's kind, and OK reads, checks and hands over
// the run. The kind comes from ModelState each time it is needed, so layout and reading follow the
// same flag. Both ways out of the dialog, OK and Cancel, enable the plot window again.
Ttimeform2::Ttimeform2()
    : MervikWindow(QStringLiteral("timeform2"), QStringLiteral("Settings Time Series"))
{
    QVBoxLayout* layout = useDialogFrame();

    StaticText2 = namedLabel("StaticText2", QStringLiteral("Plot Variable :"));
    vartijd = namedList("vartijd");
    Label1 = namedLabel("Label1", QStringLiteral("# Points Plotted :"));
    SpinEdit1 = namedSpinEdit("SpinEdit1", 2, 1000000, 100);
    timeEdit1 = namedEdit("timeEdit1", QStringLiteral("100"));
    Label2 = namedLabel("Label2", QStringLiteral("# Points Not Plotted :"));
    SpinEdit2 = namedSpinEdit("SpinEdit2", 0, 100000, 100);
    timeedit2 = namedEdit("timeedit2", QStringLiteral("200"));
    Label3 = namedLabel("Label3", QStringLiteral("Time step"));
    SpinEdit3 = namedSpinEdit("SpinEdit3", 1, 1000, 1);
    CheckBox1 = namedCheckBox("CheckBox1", QStringLiteral("       Plot Squares"), false);
    ConnPoints = namedCheckBox("ConnPoints", QStringLiteral("       Connect Points"), true);

    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* settings = new QGridLayout(GroupBox1);
    settings->addWidget(StaticText2, 0, 0);
    settings->addWidget(vartijd, 0, 1);
    // The spin edit and the time edit share a place; the model's kind shows one.
    settings->addWidget(Label1, 1, 0);
    settings->addWidget(SpinEdit1, 1, 1);
    settings->addWidget(timeEdit1, 1, 1);
    settings->addWidget(Label2, 2, 0);
    settings->addWidget(SpinEdit2, 2, 1);
    settings->addWidget(timeedit2, 2, 1);
    settings->addWidget(Label3, 3, 0);
    settings->addWidget(SpinEdit3, 3, 1);
    settings->addWidget(CheckBox1, 4, 0, 1, 2);
    settings->addWidget(ConnPoints, 5, 0, 1, 2);
    // The dialog starts in its discrete layout; formActivate swaps the overlapping fields once the
    // model's kind is known.
    timeEdit1->hide();
    timeedit2->hide();

    layout->addWidget(GroupBox1);
    layout->addWidget(scaling.ManScal);
    layout->addWidget(scaling.GroupBox2);
    const OkCancelButtons buttons =
        addOkCancelRow(layout, "Button1", "Button2", [this] { Button1Click(); }, [this] { Button2Click(); });
    Button1 = buttons.ok;
    Button2 = buttons.cancel;
}

TimeSeriesRun Ttimeform2::readRun(const ModelState& s) const
{
    TimeSeriesRun run;
    TimeSeriesSettings& settings = run.settings;
    settings.discrete = s.ModelIsDiscrete;
    // An empty list has index -1 and so gives variable 0, which the validation refuses with
    // "Choose the variable to plot."
    settings.variable = vartijd->currentIndex() + 1;
    settings.timeStep = spinEditValue(SpinEdit3);
    // Just the fields in view are read, and the other kind's settings keep their defaults. A stale
    // text in a hidden time edit can therefore not throw for a discrete model.
    if (settings.discrete) {
        settings.pointsPlotted = spinEditValue(SpinEdit1);
        settings.pointsNotPlotted = spinEditValue(SpinEdit2);
    } else {
        settings.endTime = editReal(timeedit2);
        settings.startTime = editReal(timeEdit1);
    }
    run.scaling = scaling.read();
    run.points = CheckBox1->isChecked();
    run.lines = ConnPoints->isChecked();
    return run;
}

void Ttimeform2::Button1Click()
{
    ModelState& s = state();
    reseedIfFixed(s);
    const TimeSeriesRun run = readRun(s);
    // A refusal leaves the dialog open with its fields as typed, and the plot window untouched.
    // SettingsOk adds the stricter check of a continuous time window.
    if (showIfRefused(validateTimeSeriesRun(run, s, TimeSeriesStart::SettingsOk)))
        return;
    Ttimeform& window = *forms().timeform;
    // OK hides the dialog rather than closing it, so the enabling that formClose does on Cancel is
    // done here.
    window.setEnabled(true);
    hide();
    s.ShowAxisNumbers = true;
    window.startRun(run);
}

void Ttimeform2::Button2Click() { close(); }

void Ttimeform2::plotWindowClosed()
{
    CheckBox1->setChecked(false);
    vartijd->setCurrentIndex(0);
}

void Ttimeform2::formClose() { forms().timeform->setEnabled(true); }

// Runs on activation rather than in the constructor, because the model may have changed kind since
// the dialog was built. Each branch must set whatever the other one changes, or a switch of kind
// would leave old labels or a disabled box behind.
void Ttimeform2::formActivate()
{
    const bool discrete = state().ModelIsDiscrete;
    SpinEdit1->setVisible(discrete);
    SpinEdit2->setVisible(discrete);
    timeEdit1->setVisible(!discrete);
    timeedit2->setVisible(!discrete);
    SpinEdit3->setEnabled(discrete);
    Label3->setEnabled(discrete);
    if (discrete) {
        CheckBox1->setEnabled(true);
        ConnPoints->setEnabled(true);
        Label1->setText(QStringLiteral("# Points Plotted :"));
        Label2->setText(QStringLiteral("# Points Not Plotted :"));
    } else {
        // A continuous series is drawn as a connected line: squares start unchecked and the
        // connection cannot be switched off. Back on a discrete model, ConnPoints can be changed
        // again but keeps its tick.
        CheckBox1->setChecked(false);
        ConnPoints->setChecked(true);
        ConnPoints->setEnabled(false);
        // The rows change meaning with the kind: row 1 holds the number plotted or the start time,
        // row 2 the number not plotted or the end time.
        Label1->setText(QStringLiteral("Start plotting at time :"));
        Label2->setText(QStringLiteral("End plotting at time :"));
    }
}

void InitTimeSettings()
{
    Ttimeform2& dialog = *forms().timeform2;
    // The order of the names must stay that of the state slots, since readRun turns the item's
    // index straight into a slot.
    fillNameList(dialog.vartijd, variableNames(state(), true));
    showInFront(dialog);
}
