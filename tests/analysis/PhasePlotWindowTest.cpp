// The phase plot through its windows: the main window's command and the settings
// dialog, the slider, "Next Iteration Set", refusals, the settle test's axes, the
// recompute after a parameter change, cycle finding, MultiPlot and the close.
#include <QTableWidget>

#include "analysis/phase/CycleTable.h"
#include "analysis/phase/Tform2dsettings.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "platform/plot/PlotWidget.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"
#include "SliderPlotFixture.h"

namespace {

// x climbs by a; y keeps its value.
const QByteArray ClimbingModel = "x=0, y=5\r\na=2\r\n\r\nd\r\n" + countingCalls("x = x + a");
// x climbs by a; y keeps its value; the plot variable k is x + y.
const QByteArray CountingPhaseModel = "x=0, y=5\r\na=2, b=7\r\nk\r\nd\r\n" + countingCalls("x = x + a\r\nk = x + y");

// Drives the plot through its real controls: the command fills the dialog, the test types its
// values, and OK starts the run. Values go in after the command, because opening the dialog fills
// several fields afresh.
class PhasePlotTest : public SliderPlotTest {
protected:
    Tplot2Dmain* window() { return forms().plot2Dmain; }
    Tform2dsettings* dialog() { return forms().form2dsettings; }

    // The main window's Phase Plot command, then OK with these discrete counts.
    void run(int plotted, int notPlotted)
    {
        // The command fills both bounds with the parameter's present value, and they are left so
        // here. Such a run uses the parameter as the model gives it, and a later move of the
        // slider starts a fresh run with the same value.
        forms().Form1->PhasePlot1->trigger();
        setCounts(plotted, notPlotted);
        dialog()->okbutton->click();
    }
    void setCounts(int plotted, int notPlotted)
    {
        dialog()->pointsPlotted->setValue(plotted);
        dialog()->pointsNotPlotted->setValue(notPlotted);
    }
    // The bounds are passed as text, so that a test can also enter something that is not a number.
    void setBounds(const char* min, const char* max, const char* steps)
    {
        dialog()->varying.parmin->setText(QString::fromLatin1(min));
        dialog()->varying.parmax->setText(QString::fromLatin1(max));
        dialog()->varying.Edit1->setText(QString::fromLatin1(steps));
    }
};

// A stand-in for the basins dialog's table of cycles.
class FakeCycleTable : public CycleTable {
public:
    // The axes are the reverse of the plot's usual 1 and 2, so a run that takes them from the
    // table differs visibly from one that takes them from the dialog.
    int horizontalVariable() const override { return 2; }
    int verticalVariable() const override { return 1; }
    void storeCycleState(const TStateVector& state, int count) override
    {
        // A new row for each call, so the number of rows tells how many runs stored a state. The
        // state is read from index 1, while the stored row starts at 0.
        stored.emplace_back();
        for (int i = 1; i <= count; ++i)
            stored.back().push_back(static_cast<double>(state[i]));
    }
    std::vector<std::vector<double>> stored;
};

}

TEST_F(PhasePlotTest, TheCommandFillsTheDialog)
{
    loadModel(CountingPhaseModel);
    forms().Form1->PhasePlot1->trigger();
    ASSERT_TRUE(dialog()->isVisible());
    // control() looks a widget up by its object name. Comparing pointers shows that the name and
    // the member stand for the same widget.
    EXPECT_EQ(control<QSpinBox>(dialog(), "SpinEdit1"), dialog()->pointsPlotted);
    EXPECT_EQ(control<QSpinBox>(dialog(), "SpinEdit2"), dialog()->pointsNotPlotted);
    EXPECT_EQ(control<QCheckBox>(dialog(), "plotboxes"), dialog()->plotSquares);
    EXPECT_EQ(control<QCheckBox>(dialog(), "connect"), dialog()->connectPoints);
    EXPECT_EQ(dialog()->Label1->text(), "Variable X-axis");
    EXPECT_EQ(dialog()->timeedit2->text(), "50");
    // The two variables are followed by the plot variable k, which is why k has list index 2.
    EXPECT_EQ(dialog()->varp1->count(), 3);
    EXPECT_EQ(dialog()->varp2->itemText(2), "k");
    EXPECT_EQ(dialog()->varp1->currentIndex(), 0);
    EXPECT_EQ(dialog()->varp2->currentIndex(), 1);
    EXPECT_EQ(dialog()->varying.par->count(), 2);
    EXPECT_EQ(dialog()->varying.par->currentIndex(), 0);
    // Both bounds start at the model's a = 2, which makes a slider without any range until other
    // bounds are entered.
    EXPECT_EQ(dialog()->varying.parmin->text(), "2");
    EXPECT_EQ(dialog()->varying.parmax->text(), "2");
    EXPECT_EQ(dialog()->varying.Edit1->text(), "100");
}

TEST_F(PhasePlotTest, OkPlotsTheOrbitWithTheLowerBound)
{
    loadModel(CountingPhaseModel);
    forms().Form1->PhasePlot1->trigger();
    setCounts(3, 1);
    setBounds("2", "4", "100");
    // Read just before the click, so that the difference afterwards belongs to this one run.
    const int before = modelCalls();
    dialog()->okbutton->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(window()->isEnabled());
    EXPECT_EQ(modelCalls() - before, 1 + 3 + 1) << "one run: transient, points, the extra step";
    const PlotSeries& series = window()->series(1);
    // x starts at 0 and the one skipped step adds a = 2, so the points begin at 2.
    EXPECT_EQ(xs(series), (std::vector<double>{2, 4, 6}));
    EXPECT_EQ(ys(series), (std::vector<double>{5, 5, 5}));
    EXPECT_EQ(state().PhaseXVarIndex, 1);
    EXPECT_EQ(state().PhaseYVarIndex, 2);
    EXPECT_EQ(window()->multiPlotItem(1)->text(), "Remove");
    // Position 0 stands for the lower bound, the value this run is computed with, and the maximum
    // is the number of steps typed into the dialog.
    EXPECT_EQ(window()->ScrollBar1->value(), 0);
    EXPECT_EQ(window()->ScrollBar1->maximum(), 100);
    EXPECT_EQ(state().ParameterValues[1], 2);
    EXPECT_EQ(window()->statusPanel(2), "a");
    EXPECT_EQ(window()->statusPanel(3), "2");
}

TEST_F(PhasePlotTest, APlotVariableCanGoOnTheVerticalAxis)
{
    loadModel(CountingPhaseModel);
    forms().Form1->PhasePlot1->trigger();
    setCounts(3, 1);
    setBounds("2", "4", "100");
    dialog()->okbutton->click();
    // Confirms that y was on the vertical axis at first, so the values after the change must come
    // from the newly chosen variable.
    ASSERT_EQ(ys(window()->series(1)), (std::vector<double>{5, 5, 5}));
    control<QAction>(window(), "Settings2")->trigger();
    // The plot window is locked while its settings are open.
    EXPECT_FALSE(window()->isEnabled());
    dialog()->varp2->setCurrentIndex(2);
    dialog()->okbutton->click();
    // k is x + y, and x runs through 2, 4, 6 with y = 5. The list index chosen is 2, counted from
    // 0, and the variable index stored is 3, counted from 1.
    EXPECT_EQ(ys(window()->series(1)), (std::vector<double>{7, 9, 11}));
    EXPECT_EQ(state().PhaseYVarIndex, 3);
}

TEST_F(PhasePlotTest, TheSliderSetsItsValueAndRecomputesOncePerMove)
{
    loadModel(ClimbingModel);
    forms().Form1->PhasePlot1->trigger();
    setCounts(3, 0);
    setBounds("0", "2", "8");
    int calls = modelCalls();
    dialog()->okbutton->click();
    // Three points and the extra step make 4 calls. A second run, started by setting the slider,
    // would make it 8.
    EXPECT_EQ(modelCalls() - calls, 4) << "OK leaves the slider at 0 without a second run";
    EXPECT_EQ(window()->ScrollBar1->maximum(), 8);
    EXPECT_EQ(window()->ScrollBar1->value(), 0);
    EXPECT_EQ(state().ParameterValues[1], 0);
    // The lower bound makes a = 0, so x does not climb at all.
    EXPECT_EQ(xs(window()->series(1)), (std::vector<double>{0, 0, 0}));

    calls = modelCalls();
    window()->ScrollBar1->setValue(3);   // as the user's move
    EXPECT_EQ(modelCalls() - calls, 4);
    // Eight steps between 0 and 2 are 0.25 each, and position 3 gives 0.75. The value is exact in
    // binary, so it can be compared without a tolerance.
    EXPECT_EQ(state().ParameterValues[1], 0.75L);
    EXPECT_EQ(xs(window()->series(1)), (std::vector<double>{0, 0.75, 1.5}));
    EXPECT_EQ(window()->statusPanel(2), "a");
    EXPECT_EQ(window()->statusPanel(3), "0.75");

    // A slider length typed without OK is no part of the window's run: the next run
    // keeps the maximum of the last OK.
    dialog()->varying.Edit1->setText("2");
    calls = modelCalls();
    control<QAction>(window(), "NextIter")->trigger();
    // A continuation costs as many calls as the fresh run without a transient: three points and
    // the extra step.
    EXPECT_EQ(modelCalls() - calls, 4);
    EXPECT_EQ(window()->ScrollBar1->maximum(), 8);
    EXPECT_EQ(window()->ScrollBar1->value(), 3);
    window()->ScrollBar1->setValue(4);
    // Position 4 of the old 8 gives 4 * 0.25 = 1. With the typed length of 2 the same position
    // would lie beyond the end.
    EXPECT_EQ(state().ParameterValues[1], 1);
    EXPECT_EQ(window()->ScrollBar1->maximum(), 8);

    // A click in the trough goes one step on, as the arrows do, not to the far end.
    window()->ScrollBar1->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(window()->ScrollBar1->value(), 5);
    EXPECT_EQ(state().ParameterValues[1], 1.25L);
}

TEST_F(PhasePlotTest, TheSliderVariesTheParameterOfTheLastOk)
{
    loadModel(CountingPhaseModel);
    forms().Form1->PhasePlot1->trigger();
    setCounts(2, 0);
    setBounds("0", "2", "8");
    dialog()->okbutton->click();
    ASSERT_EQ(state().ParameterValues[1], 0);

    // Another parameter chosen, and the counts changed, without OK.
    dialog()->varying.par->setCurrentIndex(1);
    // The window must keep the settings of the last OK, so the dialog is deliberately made to
    // disagree with it in both the parameter and the counts.
    setCounts(5, 0);
    window()->ScrollBar1->setValue(4);
    // Position 4 of 8 between 0 and 2 gives a = 1, while b keeps the 7 from the model.
    EXPECT_EQ(state().ParameterValues[1], 1);
    EXPECT_EQ(state().ParameterValues[2], 7);
    // Two points, not the five that the dialog shows by now.
    EXPECT_EQ(xs(window()->series(1)), (std::vector<double>{0, 1}));
    EXPECT_EQ(window()->statusPanel(2), "a");
}

TEST_F(PhasePlotTest, NextIterationSetContinuesTheOrbitUntilTheNextFreshRun)
{
    loadModel(ClimbingModel);
    run(3, 0);
    // Held as a reference, so that the checks after each run read the series as it then is.
    PlotSeries& series = window()->series(1);
    // The step after the point at 4 gives 6 and the extra step 8. The orbit is left at 8, where
    // the next set begins.
    EXPECT_EQ(xs(series), (std::vector<double>{0, 2, 4}));
    control<QAction>(window(), "NextIter")->trigger();
    // One state, x = 6, is skipped between the sets.
    EXPECT_EQ(xs(series), (std::vector<double>{0, 2, 4, 8, 10, 12}));
    // Adding points must not leave the redraw locked, or the new set would not appear.
    EXPECT_FALSE(series.redrawLocked());
    EXPECT_TRUE(series.active());

    window()->ScrollBar1->setValue(1);   // a = 2 again, from the initial values
    EXPECT_EQ(xs(series), (std::vector<double>{0, 2, 4}));
}

TEST_F(PhasePlotTest, ASettledOrbitFixesItsAxesUnlessTheScalingIsManual)
{
    // The line for the parameters is empty. The model jumps to x = 2, y = -3 in its first step, so
    // the orbit rests well before the first point after ten skipped steps.
    loadModel("x=0, y=0\r\n\r\n\r\nd\r\nx = 2\r\ny = -3\r\n");
    run(10, 10);
    const PlotWidget& graph = *window()->graph;
    EXPECT_FALSE(graph.bottomAxis().autoMin() || graph.bottomAxis().autoMax());
    // The expected bound is computed in long double and then rounded to double, as the exact
    // comparison needs.
    EXPECT_EQ(graph.bottomAxis().min(), static_cast<double>(2 - 0.1L));
    EXPECT_EQ(graph.bottomAxis().max(), static_cast<double>(2 + 0.1L));
    EXPECT_EQ(graph.leftAxis().min(), static_cast<double>(-3 - 0.1L));
    EXPECT_EQ(graph.leftAxis().max(), static_cast<double>(-3 + 0.1L));

    control<QAction>(window(), "Settings2")->trigger();
    // Manual scaling has to be switched on before its four bounds are typed.
    dialog()->scaling.ManScal->click();
    dialog()->scaling.scminx->setText("-10");
    dialog()->scaling.scmaxx->setText("10");
    dialog()->scaling.scminy->setText("-1");
    dialog()->scaling.scmaxy->setText("1");
    dialog()->okbutton->click();
    EXPECT_EQ(graph.bottomAxis().min(), -10);
    EXPECT_EQ(graph.bottomAxis().max(), 10);
    // The orbit still rests at y = -3, outside -1 to 1. The settle test would have moved the axis
    // there, so these bounds show that manual scaling takes precedence.
    EXPECT_EQ(graph.leftAxis().min(), -1);
    EXPECT_EQ(graph.leftAxis().max(), 1);
}

TEST_F(PhasePlotTest, BadEntriesChangeNothing)
{
    loadModel(ClimbingModel);
    forms().Form1->PhasePlot1->trigger();
    setCounts(3, 0);
    struct Case {
        const char *min, *max, *steps;
        const char* error;
    };
    // In the last three cases the lower bound 1 is valid by itself and differs from the model's a
    // = 2. A value applied before the whole dialog was checked would therefore show.
    const Case cases[] = {
        {"abc", "4", "10", "'abc' is not a valid floating point value"},
        {"1", "4", "x", "'x' is not a valid integer value"},
        {"1", "4", "0", "The # steps in slidebar must be at least 1."},
        {"1", "4", "-3", "The # steps in slidebar must be at least 1."},
    };
    for (const Case& c : cases) {
        // Clears the messages of the case before, because the list is compared as a whole.
        recording.clear();
        setBounds(c.min, c.max, c.steps);
        const int calls = modelCalls();
        dialog()->okbutton->click();
        EXPECT_EQ(recording.errors(), QStringList{c.error});
        EXPECT_TRUE(dialog()->isVisible());
        // The dialog stays open after a refusal, so the plot window stays locked as well.
        EXPECT_FALSE(window()->isEnabled());
        EXPECT_EQ(modelCalls(), calls);
        EXPECT_EQ(state().ParameterValues[1], 2);
        EXPECT_EQ(window()->multiPlotItem(1)->text(), "Remove") << "from the reset, not from a run";
        EXPECT_EQ(window()->series(1).count(), 0);
    }

    // Bounds that are not numbers: the scaling's recovery, with the parameter untouched.
    recording.clear();
    // These bounds are good, which leaves the scaling entry as the one thing that can be refused.
    setBounds("1", "4", "10");
    dialog()->scaling.ManScal->click();
    dialog()->scaling.scminx->setText("?");
    dialog()->okbutton->click();
    EXPECT_EQ(recording.errors(), QStringList{"Enter numerical values for manual scaling"});
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(window()->isEnabled());
    // Still the model's 2, and not the lower bound 1 that was just typed.
    EXPECT_EQ(state().ParameterValues[1], 2);
}

TEST_F(PhasePlotTest, AContinuousTimeWindowTooShortIsResetWithoutAWord)
{
    // The c marks a continuous model and 0.01 is its step size.
    loadModel("x=0, y=0\r\na=1\r\n\r\nc 0.01\r\nx = a\r\ny = 2\r\n");
    // Ticked before the command, to show that opening the dialog for a continuous model clears it.
    dialog()->plotSquares->setChecked(true);
    forms().Form1->PhasePlot1->trigger();
    EXPECT_TRUE(dialog()->pointsPlotted->isHidden());
    EXPECT_FALSE(dialog()->timeedit1->isHidden());
    EXPECT_EQ(dialog()->Label3->text(), "Start plotting at time :");
    EXPECT_FALSE(dialog()->plotSquares->isChecked());
    EXPECT_TRUE(dialog()->connectPoints->isChecked());
    EXPECT_FALSE(dialog()->connectPoints->isEnabled());
    // From 1 to 1.02 is two steps, a window that validatePhasePlot accepts, and for a negative
    // start it has a message of its own. The silent reset is thus the dialog's work, done before
    // that check can speak.
    for (const auto& [start, end] : {std::pair{"1", "1.02"}, std::pair{"-1", "5"}}) {
        dialog()->timeedit1->setText(QString::fromLatin1(start));
        dialog()->timeedit2->setText(QString::fromLatin1(end));
        dialog()->okbutton->click();
        EXPECT_TRUE(recording.errors().isEmpty());
        EXPECT_TRUE(dialog()->isVisible());
        EXPECT_EQ(dialog()->timeedit1->text(), "0");
        EXPECT_EQ(dialog()->timeedit2->text(), "50");
        EXPECT_FALSE(window()->isVisible());
    }
    // The reset left the end time at 50, so just the start has to be typed. The window from 1 to
    // 50 at 0.01 per step gives the 4900 points.
    dialog()->timeedit1->setText("1");
    dialog()->okbutton->click();
    EXPECT_EQ(window()->series(1).count(), 4900);
    EXPECT_TRUE(window()->series(1).lineAttr().visible);
}

TEST_F(PhasePlotTest, AModelWithoutParametersRunsWithTheSliderDisabled)
{
    loadModel("x=0, y=1\r\n\r\n\r\nd\r\nx = x + 1\r\n");
    run(2, 0);
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_EQ(xs(window()->series(1)), (std::vector<double>{0, 1}));
    // Without a parameter the slider has nothing to vary, and the panel for the parameter's name
    // stays empty.
    EXPECT_FALSE(window()->ScrollBar1->isEnabled());
    EXPECT_EQ(window()->statusPanel(2), "");
    // The handler is called directly, past the disabled slider. It must cope with a model that has
    // no parameter, and the plot keeps its two points.
    window()->ScrollBar1Change(5);
    EXPECT_EQ(xs(window()->series(1)), (std::vector<double>{0, 1}));
}

TEST_F(PhasePlotTest, AModelWithOneVariableIsRefused)
{
    // The main window's command stays enabled once a two-variable model was edited.
    loadModel("x=0\r\n\r\n\r\nd\r\nx = x\r\n");
    // The dialog is filled without the menu command, so the refusal comes when OK is clicked.
    FillPhaseSettings();
    dialog()->okbutton->click();
    EXPECT_EQ(recording.errors(), QStringList{"The phase plot needs two variables: this model has only one."});
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(PhasePlotTest, AcceptRecomputesWithTheNewValueAndMovesTheSlider)
{
    loadModel(ClimbingModel);
    forms().Form1->PhasePlot1->trigger();
    setCounts(2, 0);
    setBounds("1", "2", "10");
    dialog()->okbutton->click();

    // A different tag is put in first, so the check below shows that the command sets its own.
    forms().Parameters->Tag = RecomputeCode::TimeSeries;
    control<QAction>(window(), "Show1")->trigger();
    EXPECT_EQ(forms().Parameters->Tag, RecomputeCode::PhasePlot);
    // Opened in this way, the parameters dialog locks the main window. Adding a series through
    // MultiPlot opens the same dialog without that lock.
    EXPECT_FALSE(forms().Form1->isEnabled());
    // 3 lies above the slider's range of 1 to 2, so the range has to grow before the slider can
    // stand for it.
    forms().Parameters->ParGrid->item(1, 1)->setText("3");
    const int calls = modelCalls();
    forms().Parameters->accept->click();
    // Two points and the extra step. A slider move that started its own run would double the
    // count.
    EXPECT_EQ(modelCalls() - calls, 3) << "one run; moving the slider computes nothing";
    EXPECT_EQ(xs(window()->series(1)), (std::vector<double>{0, 3}));
    EXPECT_EQ(dialog()->varying.VaryParMax, 3);
    // The upper bound has become 3, so the new value sits at the far end, position 10 of 10.
    EXPECT_EQ(window()->ScrollBar1->value(), 10);
    EXPECT_EQ(window()->statusPanel(3), "3");

    window()->close();
    EXPECT_EQ(forms().Parameters->Tag, RecomputeCode::None);
    // The code is passed by hand although the close has cleared the tag, so it is the hidden
    // window that stops the run.
    RecomputeAfterParameterChange(state(), RecomputeCode::PhasePlot);
    EXPECT_EQ(modelCalls() - calls, 3) << "a hidden window is not recomputed";
}

TEST_F(PhasePlotTest, CycleFindingTakesTheBasinsAxesAndStoresTheFinalState)
{
    loadModel(ClimbingModel);
    run(3, 0);
    // Choosing a free series opens the parameters dialog, which is closed again below. Series 3
    // stays current, so the later check on series 1 shows that cycle finding switches back by
    // itself.
    window()->multiPlotItem(3)->trigger();   // series 3 current
    forms().Parameters->close();
    window()->close();

    FakeCycleTable table;
    // The table is a local object that is registered by its address, so it has to stay alive until
    // the registration is taken back further down.
    setCycleTable(&table);
    dialog()->prepareCycleFinding(4);
    // Cycle finding brings its own counts: 100 points, with the argument 4 as the number of
    // skipped steps.
    EXPECT_EQ(dialog()->pointsPlotted->value(), 100);
    EXPECT_EQ(dialog()->pointsNotPlotted->value(), 4);
    EXPECT_TRUE(dialog()->plotSquares->isChecked());

    // Cut down to two points, so that the series can be compared value by value.
    dialog()->pointsPlotted->setValue(2);
    // The code handed over here decides what Accept will run, which is cycle finding instead of an
    // ordinary phase plot.
    openParameters(RecomputeCode::CycleFinding, ParametersLock::None);
    forms().Parameters->accept->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->data(), &window()->series(1)) << "the orbit goes into series 1";
    // Horizontal y, vertical x, after 4 steps of a = 2.
    EXPECT_EQ(xs(window()->series(1)), (std::vector<double>{5, 5}));
    // Four steps of 2 bring x to 8 for the first point. x appears in the vertical values because
    // the table names variable 1 for that axis.
    EXPECT_EQ(ys(window()->series(1)), (std::vector<double>{8, 10}));
    EXPECT_EQ(window()->series(1).pointAttr().kind, ptRectangle);
    ASSERT_EQ(table.stored.size(), 1u);
    // Four skipped steps, two points and the extra step make 7 steps of 2, so x ends at 14. The
    // row is in the order of the variables, x before y, whatever the axes are.
    EXPECT_EQ(table.stored[0], (std::vector<double>{14, 5}));

    // Every run stores a row while the mode lasts, and Settings fills the dialog afresh.
    window()->ScrollBar1Change(0);
    EXPECT_EQ(table.stored.size(), 2u);
    control<QAction>(window(), "Settings2")->trigger();
    // The vertical choice is y again, index 1, and not the x that the table asked for.
    EXPECT_EQ(dialog()->varp2->currentIndex(), 1);
    dialog()->close();

    // Closing the window ends the mode; without a table the mode runs and stores nothing.
    setCycleTable(nullptr);
    RecomputeAfterParameterChange(state(), RecomputeCode::CycleFinding);
    // y is vertical here, as the dialog has it, where the table had put x before.
    EXPECT_EQ(ys(window()->series(1)), (std::vector<double>{5, 5}));
    window()->close();
    EXPECT_EQ(forms().Parameters->Tag, RecomputeCode::None);
}

TEST_F(PhasePlotTest, MultiPlotAddsThroughTheParametersDialog)
{
    loadModel(ClimbingModel);
    run(2, 0);
    // Item 2 has no series yet, so it acts as an Add: it makes series 2 current and asks for
    // parameter values first.
    window()->multiPlotItem(2)->trigger();
    EXPECT_TRUE(forms().Parameters->isVisible());
    EXPECT_EQ(forms().Parameters->Tag, RecomputeCode::PhasePlot);
    EXPECT_TRUE(forms().Form1->isEnabled()) << "an Add locks no window";
    forms().Parameters->ParGrid->item(1, 1)->setText("5");
    forms().Parameters->accept->click();
    // The accepted a = 5 goes into series 2, while series 1 keeps the points computed with a = 2.
    EXPECT_EQ(xs(window()->series(2)), (std::vector<double>{0, 5}));
    EXPECT_EQ(xs(window()->series(1)), (std::vector<double>{0, 2}));
    // The text tells what the next click does, and the second trigger below relies on it.
    EXPECT_EQ(window()->multiPlotItem(2)->text(), "Remove");

    // A Remove of item 2 frees the axes unless the scaling is manual.
    window()->graph->bottomAxis().setAutoScale(false);
    // The axis was fixed by hand just before, so an automatic minimum afterwards can be put down
    // to the Remove.
    window()->multiPlotItem(2)->trigger();
    EXPECT_TRUE(window()->graph->bottomAxis().autoMin());
    // Once its series is gone, series 2 cannot stay current, and series 1 takes over.
    EXPECT_EQ(window()->data(), &window()->series(1));
}

TEST_F(PhasePlotTest, ClosingTheWindowClearsTheManualScaling)
{
    loadModel(ClimbingModel);
    run(2, 0);
    control<QAction>(window(), "Settings2")->trigger();
    // Manual scaling is chosen but not confirmed with OK. The close of the plot window must clear
    // it all the same.
    dialog()->scaling.ManScal->click();
    dialog()->scaling.scminx->setText("1");
    dialog()->close();
    EXPECT_TRUE(window()->isEnabled());
    // The tag, the hidden axis numbers and the locked windows are set up by hand as things that
    // closing the plot has to undo.
    forms().Parameters->Tag = RecomputeCode::PhasePlot;
    state().ShowAxisNumbers = false;
    DisableAllWindows();
    // This has to follow DisableAllWindows, which would otherwise lock the plot window again
    // before its Close item is used.
    window()->setEnabled(true);
    window()->closeItem->trigger();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(dialog()->scaling.ManScal->isChecked());
    for (QLineEdit* bound : {dialog()->scaling.scminx, dialog()->scaling.scmaxx, dialog()->scaling.scminy,
                             dialog()->scaling.scmaxy}) {
        // A cleared bound holds one space, not an empty text, so a comparison with an empty string
        // would fail.
        EXPECT_EQ(bound->text(), " ");
        EXPECT_FALSE(bound->isEnabled());
    }
    EXPECT_FALSE(dialog()->scaling.GroupBox2->isEnabled());
    EXPECT_EQ(forms().Parameters->Tag, RecomputeCode::None);
    EXPECT_TRUE(state().ShowAxisNumbers);
    // Closing the plot unlocks the main window, which DisableAllWindows had locked.
    EXPECT_TRUE(forms().Form1->isEnabled());
}

TEST_F(PhasePlotTest, AFreshRunForgetsTheMousePositionOfThePlotBefore)
{
    loadModel(ClimbingModel);
    run(3, 0);
    // The handler is called with a position in plot coordinates, so no real mouse event is needed.
    window()->graphMouseMove(QPointF(1.5, 2.5));
    // Makes sure there is a position to forget. Otherwise the empty panels below would prove
    // nothing.
    ASSERT_EQ(window()->statusPanel(0), "1.5");
    // The first of two ways to start a fresh run. The bounds are equal, so a does not change, but
    // the move still computes the plot again.
    window()->ScrollBar1->setValue(1);
    EXPECT_EQ(window()->statusPanel(0), "");
    EXPECT_EQ(window()->statusPanel(1), "");

    window()->graphMouseMove(QPointF(1.5, 2.5));
    // The second way, the recompute after a parameter change, must clear the panels too, so a new
    // position is set before it.
    RecomputeAfterParameterChange(state(), RecomputeCode::PhasePlot);
    EXPECT_EQ(window()->statusPanel(0), "");
}
