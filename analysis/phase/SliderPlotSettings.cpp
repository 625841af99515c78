// The shared part of the phase and delay plot settings dialogs.
#include "analysis/phase/SliderPlotSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analysis/phase/ParameterSliderWindow.h"
#include "analysis/common/core/ModelRun.h"
#include "analysis/plot/PlotHelpers.h"
#include "platform/DialogParts.h"
#include "shell/core/ModelState.h"
#include "stepping/core/Noise.h"

namespace {

// The grid row that the constructor leaves empty for setSecondRow.
constexpr int SecondRow = 1;

}

// Builds the controls for both kinds of model at once, and formActivate later shows those that
// fit. The group boxes are made without a parent and get one when their layout joins the dialog's.
// Row 1 of the grid stays free for the derived dialog.
SliderPlotSettings::SliderPlotSettings(const QString& objectName, const QString& caption,
                                       const SliderPlotControls& controls)
    : MervikWindow(objectName, caption)
{
    QVBoxLayout* layout = useDialogFrame();

    Label1 = namedLabel("Label1", controls.variableCaption);
    varp1 = namedList("varp1");
    Label3 = namedLabel("Label3", QStringLiteral("# Points Plotted :"));
    pointsPlotted = namedSpinEdit(controls.pointsPlotted, 2, 10000000, 10000);
    timeedit1 = namedEdit("timeedit1", QStringLiteral("1"));
    Label4 = namedLabel("Label4", QStringLiteral("# Points Not Plotted :"));
    pointsNotPlotted = namedSpinEdit(controls.pointsNotPlotted, 0, 100000, 1000);
    timeedit2 = namedEdit("timeedit2", controls.endTime);
    plotSquares = namedCheckBox(controls.plotSquares, QStringLiteral("       Plot Squares"));
    connectPoints = namedCheckBox(controls.connectPoints, QStringLiteral("       Connect Points"));

    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_settingsGrid = new QGridLayout(GroupBox1);
    m_settingsGrid->addWidget(Label1, 0, 0);
    m_settingsGrid->addWidget(varp1, 0, 1);
    // The spin edits and the time edits share their places; the model's kind shows one.
    m_settingsGrid->addWidget(Label3, 2, 0);
    m_settingsGrid->addWidget(pointsPlotted, 2, 1);
    m_settingsGrid->addWidget(timeedit1, 2, 1);
    m_settingsGrid->addWidget(Label4, 3, 0);
    m_settingsGrid->addWidget(pointsNotPlotted, 3, 1);
    m_settingsGrid->addWidget(timeedit2, 3, 1);
    m_settingsGrid->addWidget(plotSquares, 4, 0, 1, 2);
    m_settingsGrid->addWidget(connectPoints, 5, 0, 1, 2);
    m_settingsGrid->addWidget(scaling.ManScal, 6, 0, 1, 2);
    // The dialog starts in its discrete form, in line with the label texts given above.
    timeedit1->hide();
    timeedit2->hide();

    auto* right = new QVBoxLayout;
    right->addWidget(varying.GroupBox3);
    right->addWidget(scaling.GroupBox2);
    auto* groups = new QHBoxLayout;
    groups->addWidget(GroupBox1);
    groups->addLayout(right);
    layout->addLayout(groups);
    const OkCancelButtons buttons =
        addOkCancelRow(layout, "okbutton", "canbutton", [this] { okbuttonClick(); }, [this] { canbuttonClick(); });
    okbutton = buttons.ok;
    canbutton = buttons.cancel;
}

// Fills the free row with one label and one or two controls in the same cell. Without a continuous
// control, the discrete one serves both kinds of model. formActivate does not switch this pair, so
// a dialog that passes two has to show the right one itself. Call it once, or the controls lie on
// top of each other.
void SliderPlotSettings::setSecondRow(QLabel* label, QWidget* discrete, QWidget* continuous)
{
    m_settingsGrid->addWidget(label, SecondRow, 0);
    m_settingsGrid->addWidget(discrete, SecondRow, 1);
    if (continuous) {
        m_settingsGrid->addWidget(continuous, SecondRow, 1);
        continuous->hide();
    }
}

void SliderPlotSettings::canbuttonClick() { close(); }

// A discrete model has no time window and passes at once, whatever the numbers. A refused window
// puts 0 and 50 into the edits, but start and end are copies, so the caller has to read the edits
// again before using them.
bool SliderPlotSettings::takesTimeWindow(const ModelState& s, long double start, long double end)
{
    if (s.ModelIsDiscrete || timeWindowAccepted(start, end, s.RungeKuttaStepSize))
        return true;
    timeedit1->setText(QStringLiteral("0"));
    timeedit2->setText(QStringLiteral("50"));
    return false;
}

// Leaves the dialog by hiding it. Qt sends no close event for that, so the plot window is enabled
// here and not left to formClose.
void SliderPlotSettings::openPlotWindow()
{
    ModelState& s = state();
    reseedIfFixed(s);
    // Enabled before the dialog disappears, so that the plot window can take the focus from it.
    plotWindow().setEnabled(true);
    hide();
    s.ShowAxisNumbers = true;
}

void SliderPlotSettings::clearScaling()
{
    scaling.ManScal->setChecked(false);
    // Each bound becomes a single space and not an empty text, so a test with isEmpty() does not
    // find these edits empty.
    for (QLineEdit* bound : {scaling.scminx, scaling.scmaxx, scaling.scminy, scaling.scmaxy})
        bound->setText(QStringLiteral(" "));
}

// The counterpart of openPlotWindow for a dialog that is closed instead of accepted: the plot
// window must not stay disabled.
void SliderPlotSettings::formClose() { plotWindow().setEnabled(true); }

// Fits the dialog to the model each time, since the model may have changed between discrete and
// continuous while the dialog was away. The same two labels serve both kinds: for a continuous
// model the lower one names the end time, not the points left out.
void SliderPlotSettings::formActivate()
{
    const bool discrete = state().ModelIsDiscrete;
    pointsPlotted->setVisible(discrete);
    pointsNotPlotted->setVisible(discrete);
    timeedit1->setVisible(!discrete);
    timeedit2->setVisible(!discrete);
    if (discrete) {
        Label3->setText(QStringLiteral("# Points Plotted :"));
        Label4->setText(QStringLiteral("# Points Not Plotted :"));
        // The boxes are released but not reset. After a continuous model, a discrete one therefore
        // starts with squares off and lines on, until the user changes them.
        plotSquares->setEnabled(true);
        connectPoints->setEnabled(true);
    } else {
        Label3->setText(QStringLiteral("Start plotting at time :"));
        Label4->setText(QStringLiteral("End plotting at time :"));
        // This runs at each activation, so squares ticked for a continuous model are off again the
        // next time. Lines are forced on and locked, while the squares box stays open to the user.
        plotSquares->setChecked(false);
        connectPoints->setChecked(true);
        connectPoints->setEnabled(false);
    }
}
