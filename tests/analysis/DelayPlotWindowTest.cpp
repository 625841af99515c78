// The delay plot through its windows: the main window's command and the settings
// dialog, the slider with its fixed hundred steps, refusals, the recompute after a
// parameter change, Settings, Save Data and the close.
#include <QTableWidget>

#include "analysis/delay/Tdelay2dsettings.h"
#include "analysis/delay/Tdelay2Dmain.h"
#include "output/TTSEPSform.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"
#include "SliderPlotFixture.h"

namespace {

// x climbs by b.
const QByteArray ClimbingModel = "x=0\r\nb=1\r\n\r\nd\r\n" + countingCalls("x = x + b");

// The window and the dialog are fetched from forms() at each use. Tests set the dialog's controls,
// click OK and then read the window's series and state(); the cost of a command is the difference
// of modelCalls() before and after it.
class DelayPlotTest : public SliderPlotTest {
protected:
    Tdelay2Dmain* window() { return forms().delay2Dmain; }
    Tdelay2dsettings* dialog() { return forms().delay2dsettings; }

    // The main window's Delay Plot command, then OK with these discrete settings.
    void run(int delay, int plotted, int notPlotted)
    {
        // The command comes before the fields are set, because it is what brings up the dialog.
        forms().Form1->DelayPlot1->trigger();
        dialog()->varp2->setValue(delay);
        dialog()->pointsPlotted->setValue(plotted);
        dialog()->pointsNotPlotted->setValue(notPlotted);
        dialog()->okbutton->click();
    }
};

}

TEST_F(DelayPlotTest, OkPlotsTheDelayedPairsWithTheLowerBound)
{
    loadModel("x=0, y=0\r\nb=1\r\nk\r\nd\r\n" + countingCalls("x = x + b\r\nk = 10 * x"));
    forms().Form1->ToolDelayPlot->trigger();
    ASSERT_TRUE(dialog()->isVisible());
    // The object names differ from the member names, and both must lead to the same widget.
    EXPECT_EQ(control<QSpinBox>(dialog(), "SpinEdit2"), dialog()->pointsPlotted);
    EXPECT_EQ(control<QSpinBox>(dialog(), "SpinEdit3"), dialog()->pointsNotPlotted);
    EXPECT_EQ(control<QCheckBox>(dialog(), "PlotBoxes"), dialog()->plotSquares);
    EXPECT_EQ(control<QCheckBox>(dialog(), "ConnectPoints"), dialog()->connectPoints);
    EXPECT_EQ(dialog()->Label1->text(), "Variable");
    EXPECT_EQ(dialog()->timeedit2->text(), "30");
    EXPECT_EQ(dialog()->varp1->count(), 3);
    EXPECT_EQ(dialog()->varying.parmin->text(), "1");
    // The list holds x, y and k, so index 2 is k. The state counts from 1 and keeps it as 3.
    dialog()->varp1->setCurrentIndex(2);
    dialog()->varying.parmin->setText("2");
    dialog()->varying.parmax->setText("4");
    dialog()->varp2->setValue(3);
    dialog()->pointsPlotted->setValue(3);
    dialog()->pointsNotPlotted->setValue(1);
    // Taken just before OK, so the difference counts the steps of this run alone.
    const int calls = modelCalls();
    dialog()->okbutton->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    // The transient, the lead, and two steps per point.
    EXPECT_EQ(modelCalls() - calls, 1 + 3 + 2 * 3);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(window()->isEnabled());
    // The slider starts at its lower bound, so b is 2 and not the model's 1. One transient step
    // gives x = 2 and k = 20, then k grows by 20 a step; three steps later it is 80.
    EXPECT_EQ(xs(window()->delayData), (std::vector<double>{20, 40, 60}));
    EXPECT_EQ(ys(window()->delayData), (std::vector<double>{80, 100, 120}));
    EXPECT_EQ(state().DelayVarIndex, 3);
    EXPECT_EQ(state().DelaySteps, 3);
    EXPECT_EQ(state().ParameterValues[1], 2);
    EXPECT_EQ(window()->ScrollBar1->value(), 0);
    EXPECT_EQ(window()->statusPanel(2), "b");
    EXPECT_EQ(window()->statusPanel(3), "2");
    EXPECT_EQ(window()->data1.count(), 0);
}

TEST_F(DelayPlotTest, TheSliderAlwaysHasAHundredSteps)
{
    loadModel(ClimbingModel);
    forms().Form1->DelayPlot1->trigger();
    dialog()->varying.parmin->setText("0");
    dialog()->varying.parmax->setText("2");
    // The 8 typed here must not reach the slider, whose maximum is checked below.
    dialog()->varying.Edit1->setText("8");
    dialog()->pointsPlotted->setValue(2);
    dialog()->pointsNotPlotted->setValue(0);
    dialog()->okbutton->click();
    EXPECT_EQ(window()->ScrollBar1->maximum(), 100);
    const int calls = modelCalls();
    // Moving the slider runs the plot by itself: position 25 of 100 between 0 and 2 gives b = 0 +
    // 2 * 25 / 100 = 0.5.
    window()->ScrollBar1->setValue(25);
    // No transient, one step of lead and two steps for each of the two points.
    EXPECT_EQ(modelCalls() - calls, 1 + 2 * 2);
    EXPECT_EQ(state().ParameterValues[1], 0.5L);
    EXPECT_EQ(ys(window()->delayData), (std::vector<double>{0.5, 1}));
    EXPECT_EQ(window()->statusPanel(3), "0.5");
}

TEST_F(DelayPlotTest, ANegativeDelayIsRefusedAndTheRecomputeRepeatsTheLastRun)
{
    loadModel("x=0\r\nb=1\r\n\r\nc 0.01\r\n" + countingCalls("x = b"));
    forms().Form1->DelayPlot1->trigger();
    // A continuous model takes its delay as a time, so the edit field replaces the spin box for
    // steps. isHidden reads the widget's own flag.
    EXPECT_TRUE(dialog()->varp2->isHidden());
    EXPECT_FALSE(dialog()->delayedit->isHidden());
    EXPECT_EQ(dialog()->Label3->text(), "Start plotting at time :");
    EXPECT_FALSE(dialog()->connectPoints->isEnabled());
    dialog()->delayedit->setText("-1");
    dialog()->okbutton->click();
    EXPECT_EQ(recording.errors(), QStringList{"The delay time must not be negative."});
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(window()->isVisible());

    dialog()->delayedit->setText("1");
    dialog()->okbutton->click();
    // Times 1 to 30 at a step of 0.01 give 2900 points, and a delay of 1 gives 100 steps.
    EXPECT_EQ(window()->delayData.count(), 2900);
    EXPECT_EQ(state().DelaySteps, 100);

    // A delay typed without OK is no part of the window's run: the recompute repeats
    // the run of the last OK with the new value.
    dialog()->delayedit->setText("-0.5");
    state().ParameterValues[1] = 2;
    RecomputeAfterParameterChange(state(), RecomputeCode::DelayPlot);
    // Still the one message from before: the -0.5 in the dialog was not read.
    EXPECT_EQ(recording.errors().size(), 1);
    ASSERT_EQ(window()->delayData.count(), 2900);
    EXPECT_EQ(state().DelaySteps, 100);
    // With dx/dt = 2 from x = 0, the first point is x at time 1, which is 2, and x at time 2,
    // which is 4.
    EXPECT_NEAR(window()->delayData.x(0), 2, 1e-12);
    EXPECT_NEAR(window()->delayData.y(0), 4, 1e-12);

    // The recompute checks the kept run again: without a step size it is refused, and
    // nothing changes.
    state().RungeKuttaStepSize = 0;
    RecomputeAfterParameterChange(state(), RecomputeCode::DelayPlot);
    EXPECT_EQ(recording.errors().size(), 2);
    EXPECT_EQ(recording.errors().last(), "The step size of a continuous model must be greater than 0.");
    EXPECT_EQ(window()->delayData.count(), 2900) << "nothing changed";
    // Put back, because the OK below would otherwise meet the refusal of a step size of 0 as well.
    state().RungeKuttaStepSize = 0.01L;

    // A time window too short for the dialog's OK is reset without a word.
    dialog()->timeedit1->setText("1");
    // From 1 to 1.02 is a window of only two steps.
    dialog()->timeedit2->setText("1.02");
    dialog()->okbutton->click();
    EXPECT_EQ(recording.errors().size(), 2);
    EXPECT_EQ(dialog()->timeedit1->text(), "0");
    EXPECT_EQ(dialog()->timeedit2->text(), "50");
}

TEST_F(DelayPlotTest, AcceptWidensTheSliderToTheNewValue)
{
    loadModel(ClimbingModel);
    forms().Form1->DelayPlot1->trigger();
    dialog()->varying.parmin->setText("1");
    dialog()->varying.parmax->setText("2");
    dialog()->pointsPlotted->setValue(2);
    dialog()->pointsNotPlotted->setValue(0);
    dialog()->okbutton->click();

    control<QAction>(window(), "ViewParameters1")->trigger();
    EXPECT_EQ(forms().Parameters->Tag, RecomputeCode::DelayPlot);
    // Cell (1, 1) holds the value of b; 3 lies above the slider's upper bound of 2.
    forms().Parameters->ParGrid->item(1, 1)->setText("3");
    const int calls = modelCalls();
    forms().Parameters->accept->click();
    // A second run set off by the moving slider would make this 10 instead of 5.
    EXPECT_EQ(modelCalls() - calls, 1 + 2 * 2) << "one run; moving the slider computes nothing";
    EXPECT_EQ(dialog()->varying.VaryParMax, 3);
    // The upper bound has moved to 3, so the new value sits at the right end of the slider.
    EXPECT_EQ(window()->ScrollBar1->value(), 100);
    EXPECT_EQ(window()->statusPanel(3), "3");
    EXPECT_EQ(ys(window()->delayData), (std::vector<double>{3, 6}));
}

TEST_F(DelayPlotTest, SettingsSaveDataAndTheClose)
{
    loadModel(ClimbingModel);
    run(5, 2, 0);
    // Changed without OK, so that Settings has something to put back.
    dialog()->varp2->setValue(1);
    control<QAction>(window(), "Settings2")->trigger();
    EXPECT_FALSE(window()->isEnabled());
    EXPECT_EQ(dialog()->varp2->value(), 5) << "the delay of the last run";
    dialog()->canbutton->click();
    EXPECT_TRUE(window()->isEnabled());

    const QString file = tempPath("delay.dat");
    recording.answerFile(file);
    window()->saveDataItem->trigger();
    ASSERT_EQ(recording.fileRequests.size(), 2u);   // the model, then the data
    EXPECT_EQ(recording.fileRequests.back().title, "Indicate File to Save Data");
    // With b = 1 the counter starts at 0 and the delay is 5, so the pairs are (0, 5) and (1, 6),
    // written with ten decimals and CRLF line ends.
    EXPECT_EQ(readFile(file), "0.0000000000 5.0000000000\r\n1.0000000000 6.0000000000\r\n");

    // These changes give the close something to reset. Opening Settings also puts the delay back
    // to 5, so the 1 found after the close is not the value typed earlier.
    control<QAction>(window(), "Settings2")->trigger();
    dialog()->scaling.ManScal->click();
    dialog()->pointsPlotted->setValue(7);
    dialog()->pointsNotPlotted->setValue(8);
    dialog()->close();
    state().ShowAxisNumbers = false;
    // The main window is disabled here too, so finding it enabled at the end shows that the close
    // did it. The plot's own window is enabled again before its close command is used.
    DisableAllWindows();
    forms().Parameters->Tag = RecomputeCode::DelayPlot;
    window()->setEnabled(true);
    window()->closeItem->trigger();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(dialog()->scaling.ManScal->isChecked());
    EXPECT_EQ(dialog()->scaling.scmaxy->text(), " ");
    EXPECT_FALSE(dialog()->scaling.scmaxy->isEnabled());
    EXPECT_EQ(dialog()->varp2->value(), 1);
    EXPECT_EQ(dialog()->pointsPlotted->value(), 10000);
    EXPECT_EQ(dialog()->pointsNotPlotted->value(), 1000);
    EXPECT_TRUE(state().ShowAxisNumbers);
    EXPECT_TRUE(forms().Form1->isEnabled());
    EXPECT_EQ(forms().Parameters->Tag, RecomputeCode::DelayPlot) << "the code stays";
}

TEST_F(DelayPlotTest, CreateEpsHandsOverTheDelaySeriesAloneAsDots)
{
    loadModel(ClimbingModel);
    run(1, 4, 0);
    TTSEPSform& eps = *forms().TSEPSform;
    window()->createEpsItem->trigger();
    EXPECT_EQ(eps.Tag, 1);
    // LS counts from 1; one series is handed over, so the first entry alone is shown.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(eps.LS[k]->isHidden(), k != 1) << k;
}
