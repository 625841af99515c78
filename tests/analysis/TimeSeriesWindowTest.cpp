// The time series through its windows: the main window's command, the settings dialog
// with its layouts, refusals and scaling, MultiPlot runs, failed steps and "Overflow",
// the reseed, and the recompute after the parameters dialog's Accept.
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include "analysis/plot/PlotHelpers.h"
#include "output/SeriesFile.h"
#include "platform/plot/PlotWidget.h"
#include "shell/core/Recompute.h"
#include "shell/TModelstring.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"
#include "stepping/TNoiseForm.h"
#include "TimeSeriesFixture.h"

namespace {

// Item n stands at index n - 1 of the list. "Remove" marks a series in use, "Add" a free one.
QStringList captions(LinePlotWindow* window)
{
    QStringList texts;
    for (int item = 1; item <= MultiPlotState::SeriesCount; ++item)
        texts << window->multiPlotItem(item)->text();
    return texts;
}

}

TEST_F(TimeSeriesTest, TheCommandListsTheVariablesAndOkPlotsTheChosenOne)
{
    // The steps give k = 1 + 2 = 3 and then k = 2 + 4 = 6. The value of k at time 0 is not
    // checked, since no step has assigned it yet.
    loadModel("x=0, y=1\r\na=2\r\nk\r\nd\r\nx1 = x + 1\r\ny = y * a\r\nk = x1 + y\r\nx = x1\r\n");
    forms().Form1->TimeSeries1->trigger();
    ASSERT_TRUE(dialog()->isVisible());
    QStringList listed;
    for (int i = 0; i < dialog()->vartijd->count(); ++i)
        listed << dialog()->vartijd->itemText(i);
    EXPECT_EQ(listed, (QStringList{"x", "y", "k"}));
    EXPECT_EQ(dialog()->vartijd->currentIndex(), 0);

    // The list counts from 0 and the state's slots from 1, so entry 2, the auxiliary variable k,
    // becomes TimeVarIndex 3.
    dialog()->vartijd->setCurrentIndex(2);
    setDiscrete(2, 0, 1);
    dialog()->Button1->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(window()->isEnabled());
    EXPECT_EQ(state().TimeVarIndex, 3);
    EXPECT_EQ(window()->data(), &window()->series(1));
    EXPECT_EQ(captions(window()), (QStringList{"Remove", "Add", "Add", "Add", "Add"}));

    const PlotSeries& series = window()->series(1);
    EXPECT_EQ(xs(series), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(series.y(1), 3);
    EXPECT_EQ(series.y(2), 6);
    EXPECT_TRUE(series.active());
    EXPECT_EQ(series.plot(), window()->graph);
    EXPECT_TRUE(series.lineAttr().visible);
    EXPECT_EQ(series.pointAttr().kind, ptCross);
    EXPECT_EQ(series.pointAttr().hSize, 0);
    // The time axis is fixed to the window, the variable's axis follows the data.
    const PlotWidget& graph = *window()->graph;
    EXPECT_FALSE(graph.bottomAxis().autoMin() || graph.bottomAxis().autoMax());
    EXPECT_EQ(graph.bottomAxis().min(), 0);
    EXPECT_EQ(graph.bottomAxis().max(), 2);
    EXPECT_TRUE(graph.leftAxis().autoMin() && graph.leftAxis().autoMax());
}

TEST_F(TimeSeriesTest, TheDefaultsPlot101PointsFrom100To200)
{
    // The model that never fails is needed here: the default run takes 100 steps before its first
    // point, and the counting model would fail at x = 36, within that transient, and leave no
    // points.
    loadModel(SteadyCountingModel);
    forms().Form1->TimeSeries1->trigger();
    dialog()->Button1->click();
    const PlotSeries& series = window()->series(1);
    ASSERT_EQ(series.count(), 101);
    EXPECT_EQ(series.x(0), 100);
    EXPECT_EQ(series.y(0), 100);
    EXPECT_EQ(series.x(100), 200);
    EXPECT_FALSE(state().ComputationAborted);
}

TEST_F(TimeSeriesTest, AContinuousModelLaysTheDialogOutForTimes)
{
    loadModel(ClockModel);
    // Both boxes are set to the opposite of what the layout for a continuous model leaves, so the
    // checks below show that the command resets them.
    dialog()->CheckBox1->setChecked(true);
    dialog()->ConnPoints->setChecked(false);
    forms().Form1->TimeSeries1->trigger();
    // isHidden() tells whether the field itself was hidden, whereas isVisible() would also depend
    // on the windows around it.
    EXPECT_TRUE(dialog()->SpinEdit1->isHidden());
    EXPECT_TRUE(dialog()->SpinEdit2->isHidden());
    EXPECT_FALSE(dialog()->timeEdit1->isHidden());
    EXPECT_FALSE(dialog()->timeedit2->isHidden());
    EXPECT_FALSE(dialog()->SpinEdit3->isEnabled());
    EXPECT_FALSE(dialog()->Label3->isEnabled());
    EXPECT_FALSE(dialog()->CheckBox1->isChecked());
    EXPECT_TRUE(dialog()->CheckBox1->isEnabled());
    EXPECT_TRUE(dialog()->ConnPoints->isChecked());
    EXPECT_FALSE(dialog()->ConnPoints->isEnabled());
    EXPECT_EQ(dialog()->Label1->text(), "Start plotting at time :");
    EXPECT_EQ(dialog()->Label2->text(), "End plotting at time :");
}

TEST_F(TimeSeriesTest, OkSilentlyRefusesAContinuousWindowShorterThanThreeStepsOrBeforeTimeZero)
{
    loadModel(ClockModel);
    forms().Form1->TimeSeries1->trigger();
    // With h = 0.01 the first pair spans two steps, the second starts before time 0. A refused OK
    // leaves the dialog open, so the second pair is typed into the same dialog without a new
    // command.
    for (const auto& [start, end] : {std::pair{"0", "0.02"}, std::pair{"-1", "5"}}) {
        setTimes(start, end);
        dialog()->Button1->click();
        EXPECT_TRUE(dialog()->isVisible()) << start << " " << end;
        EXPECT_FALSE(window()->isVisible());
        EXPECT_FALSE(window()->isEnabled());
        // After a refused OK series 1 still shows as in use, though nothing was drawn into it.
        EXPECT_EQ(captions(window())[0], "Remove");
    }
    EXPECT_TRUE(recording.errors().isEmpty());
}

TEST_F(TimeSeriesTest, AnEndTimeThatIsNoNumberIsRefused)
{
    loadModel(ClockModel);
    forms().Form1->TimeSeries1->trigger();
    setTimes("0", "abc");
    dialog()->Button1->click();
    // The text fails as a number before a run begins, and the message quotes it as typed.
    EXPECT_EQ(recording.errors(), QStringList{"'abc' is not a valid floating point value"});
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(window()->series(1).count() == 0);
}

namespace {

// The clock model's time series from 0 to 0.05 through the main window's command.
class ContinuousTimeSeriesTest : public TimeSeriesTest {
protected:
    // The base class sets up the session first, because loading the model and triggering the
    // command need its windows. The run takes 0.05 / 0.01 = 5 steps and so leaves 6 points in
    // series 1.
    void SetUp() override
    {
        TimeSeriesTest::SetUp();
        loadModel(ClockModel);
        forms().Form1->TimeSeries1->trigger();
        setTimes("0", "0.05");
        dialog()->Button1->click();
    }
};

}

TEST_F(ContinuousTimeSeriesTest, OkPlotsEveryStepOfTheTimeWindow)
{
    const PlotSeries& series = window()->series(1);
    ASSERT_EQ(series.count(), 6);
    EXPECT_EQ(series.x(5), 0.05);
    // The state is five steps of 0.01 added up, so it may miss 0.05 by rounding; the time of the
    // point is compared exactly.
    EXPECT_NEAR(series.y(5), 0.05, 1e-12);
    EXPECT_TRUE(series.lineAttr().visible);
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(ContinuousTimeSeriesTest, TheRecomputeRepeatsTheLastOkNotATimeTypedSince)
{
    // A time typed without OK is no part of the window's run: the recompute after Accept
    // repeats the run of the last OK, here with the step size halved.
    dialog()->timeEdit1->setText("x0");
    // The text "x0" is no number: if the recompute read the dialog's field again, an error would
    // be recorded and the series would not be drawn.
    control<QAction>(window(), "parameter")->trigger();
    forms().Parameters->Edit1->setText("0.005");
    forms().Parameters->accept->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    // Halving the step size doubles the intervals of the unchanged window: 0.05 / 0.005 = 10, so
    // 11 points, the last one still at 0.05.
    ASSERT_EQ(window()->series(1).count(), 11);
    EXPECT_EQ(window()->series(1).x(10), 0.05);
}

TEST_F(ContinuousTimeSeriesTest, TheRecomputeWithoutAStepSizePlotsNothingAndSaysWhy)
{
    // The step size is cleared in the state directly, without the parameters dialog. The recompute
    // must then drop the 6 points drawn by SetUp, as they no longer belong to the current
    // parameters.
    state().RungeKuttaStepSize = 0;
    RecomputeAfterParameterChange(state(), RecomputeCode::TimeSeries);
    EXPECT_EQ(window()->series(1).count(), 0);
    EXPECT_EQ(recording.errors(), QStringList{"The step size of a continuous model must be greater than 0."});
}

TEST_F(TimeSeriesTest, AWindowTooLargeToComputeIsRefusedWithItsReason)
{
    loadModel(ClockModel);
    forms().Form1->TimeSeries1->trigger();
    setTimes("0", "0.1");
    dialog()->Button1->click();
    // This drawn run, 0.1 / 0.01 = 10 steps, is what the refused one below must leave alone.
    ASSERT_EQ(window()->series(1).count(), 11);

    // End time 10^6 at h = 0.01: 10^8 + 1 points.
    control<QAction>(window(), "settings")->trigger();
    setTimes("0", "1000000");
    dialog()->Button1->click();
    EXPECT_EQ(recording.errors(),
              QStringList{"The time window holds 100000001 points; at most 10000000 can be plotted."});
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(window()->series(1).count(), 11) << "nothing changed";
}

TEST_F(TimeSeriesTest, ManualScalingBoundsThatAreNotNumbersAreRefused)
{
    loadModel(CountingModel);
    forms().Form1->TimeSeries1->trigger();
    // Switching manual scaling on enables the group with its two bounds and their labels; the
    // bounds are read when OK is pressed.
    dialog()->scaling.ManScal->click();
    for (QWidget* field : std::initializer_list<QWidget*>{dialog()->scaling.GroupBox2, dialog()->scaling.scminy, dialog()->scaling.scmaxy,
                                                          dialog()->scaling.Label5, dialog()->scaling.Label6})
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
    dialog()->scaling.scminy->setText("0");
    dialog()->scaling.scmaxy->setText("abc");
    setDiscrete(2, 0, 1);
    dialog()->Button1->click();
    EXPECT_EQ(recording.errors(), QStringList{"Enter numerical values for manual scaling"});
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(window()->isEnabled());
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(window()->series(1).count(), 0);
    EXPECT_EQ(captions(window())[0], "Remove");

    dialog()->scaling.scmaxy->setText("2.5");
    // The refused OK left the dialog open with its other fields unchanged, so correcting the one
    // bound and pressing OK again is enough. The axis then keeps exactly 0 and 2.5 and no longer
    // follows the data.
    dialog()->Button1->click();
    const PlotWidget& graph = *window()->graph;
    EXPECT_EQ(window()->series(1).count(), 3);
    EXPECT_EQ(graph.leftAxis().min(), 0);
    EXPECT_EQ(graph.leftAxis().max(), 2.5);
    EXPECT_FALSE(graph.leftAxis().autoMin() || graph.leftAxis().autoMax());
    EXPECT_TRUE(window()->isVisible());

    // A refused run after a drawn one leaves the current series empty, not as it was.
    control<QAction>(window(), "Settings2")->trigger();
    // An empty bound is no number either. The recorded errors add up over the test, so the second
    // refusal makes two.
    dialog()->scaling.scminy->setText("");
    dialog()->Button1->click();
    EXPECT_EQ(recording.errors().size(), 2);
    EXPECT_EQ(window()->series(1).count(), 0);
    EXPECT_FALSE(window()->series(1).active());
    EXPECT_FALSE(window()->isEnabled());
    EXPECT_TRUE(dialog()->isVisible());

    // A second click switches manual scaling off again: the bounds are disabled but keep their
    // text.
    dialog()->scaling.ManScal->click();
    EXPECT_FALSE(dialog()->scaling.scminy->isEnabled());
    EXPECT_EQ(dialog()->scaling.scmaxy->text(), "2.5");
}

TEST_F(TimeSeriesTest, AFailedStepShowsOverflowHereAndInTheNextWindowDrawn)
{
    loadModel(CountingModel);
    runDiscrete(100, 0, 1);
    const PlotSeries& series = window()->series(1);
    // The states 0 to 36 are plotted before the step from x = 36 fails, which makes 37 points. The
    // fault shows as the label in the window and not as an error box.
    ASSERT_EQ(series.count(), 37);
    EXPECT_EQ(series.x(36), 36);
    EXPECT_TRUE(state().ComputationAborted);
    EXPECT_TRUE(recording.errors().isEmpty());
    QLabel* overflow = window()->label1;
    EXPECT_TRUE(overflow->isVisible());
    EXPECT_EQ(overflow->text(), "Overflow");
    // Its right edge at the middle of the outer width, its bottom 65 pixels above the
    // middle of the outer height.
    const QSize outer = window()->frameGeometry().size();
    // QRect's right() and bottom() name the last pixel inside the rectangle, one less than x +
    // width and y + height, so 1 is added to get the edge.
    EXPECT_EQ(overflow->geometry().right() + 1, outer.width() / 2);
    EXPECT_EQ(overflow->geometry().bottom() + 1, outer.height() / 2 - 65);

    LinePlotConfig row;
    row.objectName = QStringLiteral("secondPlot");
    row.caption = QStringLiteral("Phase Plot");
    LinePlotWindow other(row);
    PlotSeries otherSeries;
    // The label follows the abort flag of the shared state, not the series being drawn: this
    // window's series is empty, and it still shows "Overflow" from the other window's run.
    Plot(*other.label1, *other.graph, otherSeries, other);
    EXPECT_TRUE(other.label1->isVisible());

    // Ten points stay well below x = 36, so this run succeeds and clears the flag; the other
    // window's label goes away when that window is drawn again.
    runDiscrete(10, 0, 1);
    EXPECT_FALSE(state().ComputationAborted);
    EXPECT_FALSE(overflow->isVisible());
    Plot(*other.label1, *other.graph, otherSeries, other);
    EXPECT_FALSE(other.label1->isVisible());

    // Another window's failed run shows at this window's next drawing, a resize.
    state().ComputationAborted = true;
    window()->resize(window()->size() + QSize(40, 20));
    EXPECT_TRUE(overflow->isVisible());
    // The label's place is worked out anew from the new outer width; a place kept from before the
    // resize would be off by half the 40 pixels added.
    EXPECT_EQ(overflow->geometry().right() + 1, window()->frameGeometry().width() / 2);
}

TEST_F(TimeSeriesTest, AFixedSeedGivesIdenticalRuns)
{
    // From x = 0 halving gives 0 at every step, so a value other than 0 can come from the noise
    // alone.
    loadModel("x=0\r\n\r\n\r\nd\r\nx = 0.5 * x\r\n");
    forms().Form1->AddNoise1->trigger();
    TNoiseForm& noise = *forms().NoiseForm;
    noise.CheckBox1->setChecked(true);
    noise.Edit1->setText("1");
    noise.Edit3->setText("4321");
    noise.fix_rnd->setChecked(true);
    noise.Button1->click();
    ASSERT_TRUE(state().NoiseEnabled);

    runDiscrete(20, 0, 1);
    // The values are copied out, because the next run writes into the same series.
    const std::vector<double> first = ys(window()->series(1));
    runDiscrete(20, 0, 1);
    EXPECT_EQ(ys(window()->series(1)), first);
    EXPECT_NE(first.back(), 0) << "noise was added";

    // Unticking the box counts for the next run without the noise dialog's OK. That run is no
    // longer reseeded to the same start and must differ from the first.
    noise.fix_rnd->setChecked(false);
    runDiscrete(20, 0, 1);
    EXPECT_NE(ys(window()->series(1)), first);
}

namespace {

// The counting model's runs of 2 points into series 1, then of 3 and 4 points into
// series 3 and 4 through their MultiPlot items.
class MultiPlotTimeSeriesTest : public TimeSeriesTest {
protected:
    // The item's number also serves as the number of points plotted, so series 3 ends with 4
    // points and series 4 with 5. Afterwards 1, 3 and 4 are in use, 2 and 5 are free, and 4 is
    // current because it ran last.
    void SetUp() override
    {
        TimeSeriesTest::SetUp();
        loadModel(CountingModel);
        runDiscrete(2, 0, 1);
        for (int item : {3, 4}) {
            window()->multiPlotItem(item)->trigger();
            setDiscrete(item, 0, 1);
            dialog()->Button1->click();
        }
    }
};

}

TEST_F(TimeSeriesTest, MultiPlotAddRunsIntoItsOwnSeries)
{
    loadModel(CountingModel);
    runDiscrete(2, 0, 1);
    // An item that reads "Add" makes its series the current one and opens the dialog; the points
    // come with OK. Each series gets item + 1 points, so a run that landed in the wrong series
    // would show in the counts.
    for (int item : {3, 4}) {
        window()->multiPlotItem(item)->trigger();
        ASSERT_TRUE(dialog()->isVisible());
        EXPECT_EQ(window()->data(), &window()->series(item));
        setDiscrete(item, 0, 1);
        dialog()->Button1->click();
        EXPECT_EQ(window()->series(item).count(), item + 1);
    }
    EXPECT_EQ(captions(window()), (QStringList{"Remove", "Add", "Remove", "Remove", "Add"}));
    EXPECT_EQ(window()->series(1).count(), 3) << "the other series keep their points";
}

TEST_F(MultiPlotTimeSeriesTest, SaveDataOffersTheSeriesInUse)
{
    const QString first = tempPath("first.dat");
    const QString third = tempPath("third.dat");
    // The answers are queued before the command, one for each series in use and in the order of
    // the series: 1 is saved, 3 is cancelled, 4 is saved. Cancelling skips that one series and
    // does not end the command.
    recording.answerFile(first);
    recording.cancelFile();
    recording.answerFile(third);
    window()->saveDataItem->trigger();
    ASSERT_EQ(recording.fileRequests.size(), 4u);  // the model file's dialog first
    QStringList titles;
    for (std::size_t i = 1; i < recording.fileRequests.size(); ++i) {
        const FileDialogRequest& request = recording.fileRequests[i];
        titles << request.title;
        EXPECT_EQ(request.filter, "Data file (*.dat)");
        EXPECT_EQ(request.defaultSuffix, "dat");
        EXPECT_EQ(request.initialFolder.toStdString(), state().WorkDir);
    }
    EXPECT_EQ(titles, (QStringList{"Indicate File to Save Series 1", "Indicate File to Save Series 3",
                                   "Indicate File to Save Series 4"}));
    // The second file holds series 4, although it answers the third request: the cancelled request
    // wrote nothing in between.
    EXPECT_EQ(readFile(first).toStdString(), seriesFileText(window()->series(1)));
    EXPECT_EQ(readFile(third).toStdString(), seriesFileText(window()->series(4)));
}

TEST_F(MultiPlotTimeSeriesTest, RemoveEmptiesItsSeriesAndKeepsAnotherCurrent)
{
    // Remove 1 while 4 is current: 4 stays current. Remove 3: series 1 is current.
    window()->multiPlotItem(1)->trigger();
    // Removing a series that is not current empties it and leaves the current one as it was.
    EXPECT_EQ(window()->series(1).count(), 0);
    EXPECT_EQ(window()->data(), &window()->series(4));
    window()->multiPlotItem(3)->trigger();
    EXPECT_EQ(window()->series(3).count(), 0);
    // Series 1 was emptied above, so the current series need not be one in use: here only series 4
    // still reads "Remove".
    EXPECT_EQ(window()->data(), &window()->series(1));
    EXPECT_EQ(captions(window()), (QStringList{"Add", "Add", "Add", "Remove", "Add"}));
}

TEST_F(MultiPlotTimeSeriesTest, TheMainWindowsCommandEmptiesEverySeries)
{
    // Series 1 and 3 removed, series 4 in use.
    window()->multiPlotItem(1)->trigger();
    window()->multiPlotItem(3)->trigger();
    forms().Form1->TimeSeries1->trigger();
    // Series 4 still had its points before the command, so its count shows that the command itself
    // empties the series, before OK is pressed.
    for (int item = 1; item <= MultiPlotState::SeriesCount; ++item)
        EXPECT_EQ(window()->series(item).count(), 0) << item;
    EXPECT_EQ(captions(window()), (QStringList{"Add", "Add", "Add", "Add", "Add"}));
}

TEST_F(TimeSeriesTest, SettingsRecomputesTheCurrentSeries)
{
    loadModel(CountingModel);
    runDiscrete(2, 0, 1);
    // Series 2 becomes current here and stays so after its run, which makes it the one that the
    // Settings command recomputes.
    window()->multiPlotItem(2)->trigger();
    setDiscrete(3, 0, 1);
    dialog()->Button1->click();

    control<QAction>(window(), "settings")->trigger();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(window()->isEnabled());
    // The dialog comes back with its list as it was; refilling it would lose the variable chosen
    // for the plot.
    EXPECT_EQ(dialog()->vartijd->count(), 1) << "the list is not refilled";
    setDiscrete(5, 0, 1);
    dialog()->Button1->click();
    // Five plotted steps replace the 4 points of series 2 with 6, while series 1 keeps its 3.
    EXPECT_EQ(window()->series(2).count(), 6);
    EXPECT_EQ(window()->series(1).count(), 3);
}

TEST_F(TimeSeriesTest, CancelAndTheCloseBoxEnableTheWindowAndKeepTheFields)
{
    loadModel(CountingModel);
    runDiscrete(2, 0, 1);
    // Both ways out of the dialog must do the same: enable the plot window again, which the
    // Settings command disabled, and keep the typed value without running it.
    for (bool cancel : {true, false}) {
        window()->findChild<QAction*>("Settings2")->trigger();
        dialog()->SpinEdit1->setValue(7);
        if (cancel)
            dialog()->Button2->click();
        else
            dialog()->close();
        EXPECT_FALSE(dialog()->isVisible());
        EXPECT_TRUE(window()->isEnabled());
        EXPECT_EQ(dialog()->SpinEdit1->value(), 7);
        EXPECT_EQ(window()->series(1).count(), 3);
    }
}

TEST_F(TimeSeriesTest, ParametersAndCloseOfTheWindow)
{
    // The second variable y gives the list an entry 1, which is chosen further down so that
    // closing can be seen to set the list back.
    loadModel("x=0, y=0\r\n\r\n\r\nd\r\nx = x + 1\r\n");
    runDiscrete(2, 0, 1);
    // The tag tells the parameters dialog which window to recompute on Accept. It starts with
    // another window's code, so the check shows that this command sets it.
    forms().Parameters->Tag = RecomputeCode::PhasePlot;
    control<QAction>(window(), "parameter")->trigger();
    EXPECT_EQ(forms().Parameters->Tag, RecomputeCode::TimeSeries);
    EXPECT_FALSE(forms().Form1->isEnabled());
    EXPECT_FALSE(window()->isEnabled());

    // Opening the parameters dialog disabled the windows; they are enabled here without going
    // through that dialog, so that the Close command can be used.
    EnableAllWindows();
    // Everything that closing resets is first set to the opposite value: the check box, the chosen
    // variable, the axis numbers and the main window's enabled state.
    dialog()->CheckBox1->setChecked(true);
    dialog()->vartijd->setCurrentIndex(1);
    state().ShowAxisNumbers = false;
    forms().Form1->setEnabled(false);
    window()->closeItem->trigger();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(dialog()->CheckBox1->isChecked());
    EXPECT_EQ(dialog()->vartijd->currentIndex(), 0);
    EXPECT_TRUE(state().ShowAxisNumbers);
    EXPECT_TRUE(forms().Form1->isEnabled());
    EXPECT_EQ(window()->series(1).count(), 3) << "the series keep their points";
}

TEST_F(TimeSeriesTest, AcceptRecomputesTheWindowWhileItIsVisible)
{
    loadModel(CountingModel);
    runDiscrete(2, 0, 1);
    state().InitialValues[1] = 10;
    // The code names another window, so the time series keeps the points of its old initial value.
    RecomputeAfterParameterChange(state(), RecomputeCode::PhasePlot);
    EXPECT_EQ(ys(window()->series(1)), (std::vector<double>{0, 1, 2}));

    window()->multiPlotItem(1)->trigger();  // series 1 is free, and still current
    RecomputeAfterParameterChange(state(), RecomputeCode::TimeSeries);
    // The recompute fills the current series even though it was marked free, and marks it as in
    // use again.
    EXPECT_EQ(ys(window()->series(1)), (std::vector<double>{10, 11, 12}));
    EXPECT_EQ(captions(window())[0], "Remove");

    // A closed window is left out of the recompute: the initial value is 20 by now, but the first
    // point stays at 10.
    window()->close();
    state().InitialValues[1] = 20;
    RecomputeAfterParameterChange(state(), RecomputeCode::TimeSeries);
    EXPECT_EQ(window()->series(1).y(0), 10);
}

TEST_F(TimeSeriesTest, AVariableThatTheEditorDroppedIsRefusedNotPlotted)
{
    // No step assigns y, so it keeps its initial value and the series is a flat line at 5.
    loadModel("x=0, y=5\r\n\r\n\r\nd\r\nx = x + 1\r\n");
    forms().Form1->TimeSeries1->trigger();
    dialog()->vartijd->setCurrentIndex(1);
    setDiscrete(2, 0, 1);
    dialog()->Button1->click();
    ASSERT_EQ(ys(window()->series(1)), (std::vector<double>{5, 5, 5}));

    // The editor's OK leaves the window open on a model without y.
    TModelstring& editor = *forms().Modelstring;
    // The new initial values name x alone. The plotted slot 2 remains from the last OK, but the
    // model now uses one slot.
    editor.inivals->setText("x=7");
    editor.Button2->click();
    ASSERT_EQ(state().NumVariables, 1);

    RecomputeAfterParameterChange(state(), RecomputeCode::TimeSeries);
    // The recompute checks the slot against the slots that the model has now. Without that check
    // it would draw a line from a slot that no variable stands behind.
    EXPECT_EQ(recording.errors(), QStringList{"Choose the variable to plot."});
    EXPECT_EQ(window()->series(1).count(), 0) << "no line of a slot the model no longer writes";

    // The dialog still lists y, as its Settings command shows it unchanged.
    recording.clear();
    control<QAction>(window(), "settings")->trigger();
    dialog()->Button1->click();
    EXPECT_EQ(recording.errors(), QStringList{"Choose the variable to plot."});
    EXPECT_TRUE(dialog()->isVisible());
}

TEST_F(TimeSeriesTest, EnterInAFieldPressesOk)
{
    loadModel(SteadyCountingModel);
    forms().Form1->TimeSeries1->trigger();
    setDiscrete(5, 0, 1);
    // The key goes to the spin box and not to the button, as when a user presses Enter after
    // typing a value.
    QTest::keyClick(dialog()->SpinEdit1, Qt::Key_Return);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(window()->series(1).count(), 6);

    // In the parameters dialog Enter in a grid that is not being edited accepts.
    control<QAction>(window(), "parameter")->trigger();
    TParameters& parameters = *forms().Parameters;
    parameters.IniGrid->item(1, 1)->setText("10");
    // The cell is made current without opening its editor. The value was set on the item directly,
    // so Enter finds a finished entry and goes on to accept the dialog.
    parameters.IniGrid->setCurrentCell(1, 1);
    QTest::keyClick(parameters.IniGrid, Qt::Key_Return);
    EXPECT_FALSE(parameters.isVisible());
    // Row 1 of the grid is the first variable, which the state also holds at index 1.
    EXPECT_EQ(state().InitialValues[1], 10);
    EXPECT_EQ(window()->series(1).y(0), 10) << "recomputed from the accepted value";
}
