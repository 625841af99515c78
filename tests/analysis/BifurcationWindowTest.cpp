// The bifurcation diagram through its windows: the main window's command and the
// filled dialog, OK with the plot field's width or a manual resolution, refusals before
// anything changes, Stop, failed steps, Edit > Settings..., the recompute and MultiPlot.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "analysis/bifurcation/Tbifsettings.h"
#include "analysis/bifurcation/Tmainbifurc.h"
#include "analysis/common/SweepWindowParts.h"
#include "analysis/common/core/RunOutcome.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/Tprintform.h"
#include "output/TTSEPSform.h"
#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/Gauge.h"
#include "shell/main/TForm1.h"
#include "shell/core/LongCallWatcher.h"
#include "shell/core/ModelState.h"
#include "shell/TComputing.h"
#include "shell/TParameters.h"
#include "stepping/core/RandomGenerator.h"

namespace {

// x counts the steps; a is swept; k, a plot variable, is ten times x.
const QByteArray CounterModel = "x=0\r\na=0.5, b=2\r\nk\r\nd\r\nx = x + 1\r\nk = 10*x\r\n";
// The lines give the initial value, the parameter and the plot variables (none here); the step
// starts on the fifth line. The dialog's own bounds 0 and 1.4 are used by the tests that do not
// type others, so their sweeps leave r = 3.2 and the parameter has to be put back.
const QByteArray LogisticModel = "x=0.5\r\nr=3.2\r\n\r\nd\r\nx = r*x*(1-x)\r\n";

// Drives the real forms by their actions, fields and buttons. A click on OK returns after the
// sweep has ended, so the tests read the series on the next line; whatever has to happen during a
// sweep must come from a timer started before the click.
class BifurcationWindowTest : public SessionTest {
protected:
    Tmainbifurc* window() { return forms().mainbifurc; }
    Tbifsettings* dialog() { return forms().bifsettings; }

    // The main window's command, then these settings.
    void openWith(int resolution, int points, int transient)
    {
        // The command goes first because it fills the dialog, the resolution text included; values
        // entered before it could be overwritten.
        forms().Form1->BifurcationDiagram1->trigger();
        // A resolution of 0 means no manual one: the box stays unticked and the sweep takes its
        // number of columns from the width of the plot field.
        dialog()->resolution.CheckBox1->setChecked(resolution > 0);
        dialog()->resolution.resol->setText(QString::number(resolution));
        dialog()->NumPP->setValue(points);
        dialog()->NumNPP->setValue(transient);
    }
    void run(int resolution, int points, int transient)
    {
        openWith(resolution, points, transient);
        dialog()->Button1->click();
    }
    // Keeps the order in which the points were added, so a sweep from right to left gives falling
    // values.
    static std::vector<double> xs(const PlotSeries& series)
    {
        std::vector<double> values;
        for (int i = 0; i < series.count(); ++i)
            values.push_back(series.x(i));
        return values;
    }
    QStringList captions()
    {
        QStringList texts;
        // The items count from 1 but the list from 0: captions()[0] is the item of series 1.
        for (int item = 1; item <= MultiPlotState::SeriesCount; ++item)
            texts << window()->multiPlotItem(item)->text();
        return texts;
    }
    bool progressShown() const { return forms().Computing->isVisible(); }

    // The counter model's diagram of k over b from the main window's tool button, with
    // the resolution the dialog offers, 2 points per column and no transient; returns
    // that resolution.
    int runWithTheOfferedResolution()
    {
        loadModel(CounterModel);
        window()->resetMultiPlot(false);
        forms().Form1->ToolBifurcation->trigger();
        // Read before the run, since the diagram drawn brings new tick labels, which can change
        // the width of the field.
        const int offered = dialog()->resolution.resol->text().toInt();
        // The boxes count from 0 and the model's indices from 1: entry 1 is b among the parameters
        // and k among the variables, and both arrive in the state as 2.
        dialog()->partext->setCurrentIndex(1);
        dialog()->vartext->setCurrentIndex(1);
        dialog()->NumPP->setValue(2);
        dialog()->NumNPP->setValue(0);
        dialog()->Button1->click();
        return offered;
    }
};

}

TEST_F(BifurcationWindowTest, TheCommandFillsTheDialogWithTheModelsNames)
{
    loadModel(CounterModel);
    window()->resetMultiPlot(false);
    forms().Form1->ToolBifurcation->trigger();
    ASSERT_TRUE(dialog()->isVisible());
    EXPECT_EQ(captions(), (QStringList{"Add", "Add", "Add", "Add", "Add"}));
    EXPECT_EQ(dialog()->vartext->count(), 2) << "x and the plot variable k";
    EXPECT_EQ(dialog()->vartext->itemText(1), "k");
    EXPECT_EQ(dialog()->partext->count(), 2);
    EXPECT_EQ(dialog()->partext->currentIndex(), 0);
    EXPECT_EQ(dialog()->bminlabel->text(), "Min Value a :");
    EXPECT_EQ(dialog()->bmaxlabel->text(), "Max Value a :");
    // Choosing another parameter is enough to rename the labels of both bounds; the command is not
    // run again.
    dialog()->partext->setCurrentIndex(1);
    EXPECT_EQ(dialog()->bmaxlabel->text(), "Max Value b :");
}

TEST_F(BifurcationWindowTest, TheOfferedResolutionIsThePlotFieldsWidth)
{
    loadModel(CounterModel);
    forms().Form1->ToolBifurcation->trigger();
    // The field's width of the window as it stands, shown or not, is offered.
    const int offered = dialog()->resolution.resol->text().toInt();
    // The comparison below would also hold for a field that has collapsed to almost nothing, so a
    // plausible width is required first.
    EXPECT_GT(offered, 100);
    window()->show();
    // Showing the window only queues its layout events; they have to be handled before the field
    // has its width on screen.
    QApplication::processEvents();
    EXPECT_EQ(window()->graph->fieldRect().width(), offered) << "the field as it is on screen";
}

TEST_F(BifurcationWindowTest, OkDrawsTheDiagramWithAColumnPerPixelOfTheField)
{
    const int offered = runWithTheOfferedResolution();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(window()->isEnabled());
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(captions()[0], "Remove");
    // The plot variables are numbered after the model's variables: x is 1, so k is 2.
    EXPECT_EQ(state().BifVarIndex, 2);
    EXPECT_EQ(state().SweepParIndex, 2);
    EXPECT_EQ(state().ParameterValues[2], 2) << "the swept parameter is back";

    // Without a manual resolution the sweep has a column per pixel of the field.
    const PlotSeries& series = window()->series(1);
    // A resolution of n gives n + 1 columns, because both ends of the range are included; each
    // holds 2 points here.
    ASSERT_EQ(series.count(), 2 * (offered + 1));
    EXPECT_EQ(series.x(0), 0);
    // Each column starts again from x = 0 and a point follows its step: x = 1 gives k = 10, then x
    // = 2 gives k = 20.
    EXPECT_EQ(series.y(0), 10);
    EXPECT_EQ(series.y(1), 20);
    // The same long double arithmetic as the sweep, rounded once at the end, so that an exact
    // comparison is possible; the plain double 1.4 might differ in the last bit.
    EXPECT_EQ(series.x(series.count() - 1), static_cast<double>(offered * (1.4L / offered)));
    EXPECT_TRUE(series.active());
    EXPECT_FALSE(series.redrawLocked());
    EXPECT_FALSE(series.lineAttr().visible);
    EXPECT_EQ(series.pointAttr().hSize, 0);
    const PlotWidget& graph = *window()->graph;
    // The horizontal axis is fixed to the swept range, while the vertical one still follows the
    // data because no manual scaling was chosen.
    EXPECT_FALSE(graph.bottomAxis().autoMin() || graph.bottomAxis().autoMax());
    EXPECT_EQ(graph.bottomAxis().min(), 0);
    EXPECT_EQ(graph.bottomAxis().max(), 1.4);
    EXPECT_TRUE(graph.leftAxis().autoMin() && graph.leftAxis().autoMax());
}

TEST_F(BifurcationWindowTest, AWiderWindowGivesMoreColumns)
{
    const int offered = runWithTheOfferedResolution();
    // One column per pixel of the wider field (whose tick labels now are those of the
    // diagram drawn).
    window()->resize(window()->width() + 50, window()->height());
    const int wider = plotFieldWidth(*window());
    // 50 pixels more for the window need not all reach the field, as the tick labels may take
    // some; 30 still shows that it grew.
    EXPECT_GT(wider, offered + 30);
    // Reopens the dialog without the main window's command, so the offered resolution is not
    // filled in anew and the check of its text below means something.
    control<QAction>(window(), "Settings2")->trigger();
    dialog()->Button1->click();
    EXPECT_EQ(window()->series(1).count(), 2 * (wider + 1));
    EXPECT_EQ(dialog()->resolution.resol->text().toInt(), offered) << "the offered text stays";
}

TEST_F(BifurcationWindowTest, RightToLeftKeepsTheAxisAndTheParameterComesBack)
{
    loadModel(LogisticModel);
    openWith(100, 1, 0);
    dialog()->CheckBox2->setChecked(true);
    QTest::keyClick(dialog()->bmaxtext, Qt::Key_Return);   // Enter presses OK
    const std::vector<double> columns = xs(window()->series(1));
    ASSERT_EQ(columns.size(), 101u);
    // Column 0 is Max itself. The step is -1.4 / 100, so column 1 lies at 1.386, and the last one
    // reaches 0 only up to rounding, hence the tolerance.
    EXPECT_EQ(columns.front(), 1.4);
    EXPECT_NEAR(columns[1], 1.386, 1e-15);
    EXPECT_NEAR(columns.back(), 0, 1e-15);
    // The direction of the sweep does not turn the axis round: it still runs from 0 to 1.4.
    EXPECT_EQ(window()->graph->bottomAxis().min(), 0);
    EXPECT_EQ(window()->graph->bottomAxis().max(), 1.4);
    EXPECT_EQ(state().ParameterValues[1], 3.2L);
}

TEST_F(BifurcationWindowTest, AModelWithoutParametersIsRefused)
{
    // The second line, where the parameters stand, is empty. The dialog opens all the same, with
    // no name in its labels, and the refusal comes with OK.
    loadModel("x=0.5\r\n\r\n\r\nd\r\nx = 0.5*x\r\n");
    openWith(10, 1, 0);
    EXPECT_EQ(dialog()->bminlabel->text(), "Min Value  :");
    dialog()->Button1->click();
    EXPECT_EQ(recording.errors(), QStringList{"The model has no parameter to sweep."});
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(captions()[0], "Add");
}

TEST_F(BifurcationWindowTest, SettingsThatCannotBeComputedChangeNothing)
{
    loadModel(CounterModel);
    run(5, 3, 0);
    // Resolution 5 gives 6 columns of 3 points. The count of 18 is the mark by which the loop sees
    // that a refused run left the old diagram alone.
    ASSERT_EQ(window()->series(1).count(), 18);
    struct Case {
        const char* min;
        const char* max;
        const char* resolution;
        QString message;
    };
    // The 3 points per column of the first run are still set in the dialog, so a resolution of
    // 5000000 asks for 5000001 * 3 = 15000003 points. Each case spoils a single field, so the
    // message can come from that field alone.
    const Case cases[] = {
        {"abc", "1", "5", "'abc' is not a valid floating point value"},
        {"0", "1,5", "5", "'1,5' is not a valid floating point value"},
        {"0", "1", "2.5", "'2.5' is not a valid integer value"},
        {"0", "1", "0", "The resolution must be at least 1."},
        {"0", "1", "5000000", "The diagram holds 15000003 points; at most 10000000 can be plotted."},
        // Within the double range, but beyond what an axis of a plot can show.
        {"0", "1e300", "5", "The Min Value and the Max Value must lie between -5E249 and 5E249 to be plotted."},
        {"-6e249", "0", "5", "The Min Value and the Max Value must lie between -5E249 and 5E249 to be plotted."},
    };
    // A refusal leaves the dialog open and the window locked, so from the second case on the
    // command runs with the dialog already up.
    for (const Case& c : cases) {
        recording.clear();
        control<QAction>(window(), "Settings2")->trigger();
        dialog()->bmintext->setText(c.min);
        dialog()->bmaxtext->setText(c.max);
        dialog()->resolution.resol->setText(c.resolution);
        dialog()->Button1->click();
        EXPECT_EQ(recording.errors(), QStringList{c.message});
        EXPECT_TRUE(dialog()->isVisible()) << c.min;
        EXPECT_FALSE(window()->isEnabled()) << "still waiting for the settings";
        EXPECT_EQ(window()->series(1).count(), 18) << "the diagram stays";
        EXPECT_FALSE(progressShown());
    }
    // Cancelling must release the window, which the refusals have kept disabled.
    dialog()->Button2->click();
    EXPECT_TRUE(window()->isEnabled());
    EXPECT_FALSE(dialog()->isVisible());
}

TEST_F(BifurcationWindowTest, ManualScalingBoundsThatAreNotNumbersAreRefused)
{
    loadModel(CounterModel);
    openWith(5, 1, 0);
    dialog()->scaling.ManScal->click();
    dialog()->scaling.scminy->setText("0");
    dialog()->scaling.scmaxy->setText("top");
    dialog()->Button1->click();
    EXPECT_EQ(recording.errors(), QStringList{"Enter numerical values for manual scaling"});
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(window()->isEnabled());
    EXPECT_FALSE(progressShown());
    // Nothing was drawn before in this test, so a refused first run leaves the series empty.
    EXPECT_EQ(window()->series(1).count(), 0);
}

TEST_F(BifurcationWindowTest, ManualScalingBoundsBeyondWhatAnAxisShowsAreRefusedBeforeAnythingChanges)
{
    // No axis shows such bounds whole: the diagram would be drawn over a cut of them.
    loadModel(CounterModel);
    run(5, 1, 0);
    ASSERT_EQ(window()->series(1).count(), 6);
    // One pair breaks the upper limit and the other the lower one, each with an ordinary number as
    // its partner.
    const char* bounds[][2] = {{"0", "1e300"}, {"-6e249", "3"}};
    for (const auto& bound : bounds) {
        recording.clear();
        control<QAction>(window(), "Settings2")->trigger();
        // A click toggles the box. It is still ticked in the second round, and another click would
        // switch the manual scaling off and let the bounds pass unread.
        if (!dialog()->scaling.ManScal->isChecked())
            dialog()->scaling.ManScal->click();
        dialog()->scaling.scminy->setText(bound[0]);
        dialog()->scaling.scmaxy->setText(bound[1]);
        dialog()->Button1->click();
        EXPECT_EQ(recording.errors(),
                  QStringList{"The bounds of the manual scaling must lie between -5E249 and 5E249 to be plotted."});
        EXPECT_TRUE(dialog()->isVisible()) << bound[1];
        EXPECT_EQ(window()->series(1).count(), 6) << "the diagram stays";
        EXPECT_FALSE(progressShown());
    }
}

TEST_F(BifurcationWindowTest, ManualScalingSetsTheVerticalAxisAndTheSmallerBoundComesFirst)
{
    loadModel(CounterModel);
    openWith(5, 1, 0);
    dialog()->scaling.ManScal->click();
    dialog()->scaling.scminy->setText("0");
    dialog()->scaling.scmaxy->setText("3");
    // Min lies above Max on purpose: the sweep goes from 1 down to -1 in steps of -0.4, which
    // makes 6 columns, while the axis needs its bounds in rising order.
    dialog()->bmintext->setText("1");
    dialog()->bmaxtext->setText("-1");
    dialog()->Button1->click();
    EXPECT_EQ(window()->series(1).count(), 6);
    const PlotWidget& graph = *window()->graph;
    EXPECT_EQ(graph.leftAxis().min(), 0);
    EXPECT_EQ(graph.leftAxis().max(), 3);
    EXPECT_EQ(graph.bottomAxis().min(), -1) << "the smaller bound first";
    EXPECT_EQ(graph.bottomAxis().max(), 1);
    EXPECT_EQ(window()->series(1).x(0), 1) << "from Min, which lies above Max";
}

TEST_F(BifurcationWindowTest, StopEndsTheSweepAfterItsColumnWithTheProgressWindowModal)
{
    loadModel(CounterModel);
    openWith(1000, 2, 0);
    bool wasModal = false;
    QTimer stopper;
    // With an interval of 0 the timer fires whenever the sweep lets events through, which makes it
    // possible to press Stop while the click on OK has not returned.
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        // Waits for the progress to reach 3, so that there are finished columns to keep; with 2
        // points each, columns 0 to 3 make the 8 points expected below.
        if (forms().Computing->Bar->progress() < 3)
            return;
        // Both are read before Stop is pressed, while the sweep still holds the progress window
        // open. The bar's maximum is the resolution, not the number of columns, which is 1001.
        wasModal = QApplication::activeModalWidget() == forms().Computing && forms().Computing->Bar->maxValue() == 1000;
        forms().Computing->StopButton->click();
        stopper.stop();
    });
    stopper.start(0);
    state().StopRequested = true;   // a stale Stop: the sweep forgets it
    dialog()->Button1->click();
    EXPECT_TRUE(wasModal);
    const int points = window()->series(1).count();
    EXPECT_GE(points, 8);
    // A whole sweep would give 1001 * 2 = 2002 points.
    EXPECT_LT(points, 2000) << "stopped well before the end";
    EXPECT_EQ(points % 2, 0) << "the column in progress was finished";
    // The request is used up by the sweep it stopped; left set, it would reach into the next
    // computation.
    EXPECT_FALSE(state().StopRequested);
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(state().ParameterValues[1], 0.5L);
    EXPECT_TRUE(window()->isVisible());
    // Stopping is no fault of the model, so the label that reports an overflow stays hidden.
    EXPECT_FALSE(window()->label1->isVisible());
}

TEST_F(BifurcationWindowTest, AFailedStepShowsOverflowAndKeepsTheColumnsDone)
{
    loadModel("x=0\r\na=0\r\n\r\nd\r\nif a > 0.55 then x = x/0 end\r\nx = x + 1\r\n");
    openWith(10, 2, 0);
    // The columns lie 0.1 apart. The model's limit of 0.55 falls midway between columns 5 and 6,
    // so rounding cannot move the failure to another column.
    dialog()->bmaxtext->setText("1");
    dialog()->Button1->click();
    EXPECT_EQ(window()->series(1).count(), 13) << "columns 0..5, then the point of column 6's failed step";
    EXPECT_TRUE(state().ComputationAborted);
    EXPECT_TRUE(window()->label1->isVisible());
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(state().ParameterValues[1], 0);
    // An arithmetic fault is told by the label in the window, without a message box.
    EXPECT_TRUE(recording.errors().isEmpty());
}

TEST_F(BifurcationWindowTest, AnEndlessCallStoppedEarlierLeavesNoOverflowInTheNextSweep)
{
    // The model loops for ever above a = 3.9.
    const QByteArray model = "x=0.5\r\na=3.2\r\n\r\nd\r\nif a > 3.9 then while true do end end\r\nx = a*x*(1-x)\r\n";
    // Presses Stop once the progress window has been up for a moment.
    const auto stopWhenStuck = [] {
        // On the heap, because the timer must outlive this call: it is started here and fires
        // later, inside the click that blocks.
        auto* poll = new QTimer(forms().Form1);
        // Created without being started, so isValid() is false until the progress window is first
        // seen; the 50 ms count from then and not from the start of the polling.
        auto* shown = new QElapsedTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, shown] {
            if (!forms().Computing->isVisible())
                return;
            if (!shown->isValid())
                shown->start();
            if (shown->elapsed() < 50)
                return;
            forms().Computing->StopButton->click();
            poll->stop();
            poll->deleteLater();
            // The timer has been stopped, so the handler does not run again and nothing uses the
            // clock after this.
            delete shown;
        });
        poll->start(5);
    };
    const std::function<void()> stoppedBefore[] = {
        // A time series of a model that loops for ever, stopped through the window that
        // the long call offers; then the model is loaded again.
        [&] {
            loadModel("x=0.5\r\na=3\r\n\r\nd\r\nwhile true do end\r\n");
            forms().Form1->TimeSeries1->trigger();
            forms().timeform2->SpinEdit1->setValue(10);
            // Must come before the click, which does not return until the endless call has been
            // stopped.
            stopWhenStuck();
            forms().timeform2->Button1->click();
            loadModel(model);
        },
        // A sweep into the endless range, stopped in its first column.
        [&] {
            loadModel(model);
            openWith(10, 2, 0);
            // The whole range lies above 3.9, so the very first step of column 0 already loops.
            dialog()->bmintext->setText("3.95");
            dialog()->bmaxtext->setText("4");
            stopWhenStuck();
            dialog()->Button1->click();
        },
    };
    for (const auto& stopped : stoppedBefore) {
        stopped();
        // Makes sure that the starting point is right: the call was stopped with its one message,
        // and the abort flag is still set when the next sweep begins.
        ASSERT_EQ(recording.errors(), QStringList{StoppedCallText});
        ASSERT_TRUE(state().ComputationAborted);
        recording.clear();

        // A clean sweep: "Overflow" shows neither while it runs nor after it.
        openWith(50, 2, 0);
        // The range up to 3.5 stays below 3.9, so no step of this sweep can enter the endless
        // loop.
        dialog()->bmintext->setText("2.5");
        dialog()->bmaxtext->setText("3.5");
        bool overflowWhileRunning = false;
        // Counts the times the handler saw the progress window. Without it the test would pass
        // even if the timer never fired during the sweep.
        int looks = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!forms().Computing->isVisible())
                return;
            ++looks;
            overflowWhileRunning = overflowWhileRunning || window()->label1->isVisible();
        });
        watch.start(0);
        dialog()->Button1->click();
        EXPECT_GT(looks, 0);
        EXPECT_FALSE(overflowWhileRunning);
        EXPECT_FALSE(window()->label1->isVisible());
        // 51 columns of 2 points: the sweep ran to its end in spite of the flag left behind.
        EXPECT_EQ(window()->series(1).count(), 102);
        EXPECT_TRUE(recording.errors().isEmpty());
    }
}

TEST_F(BifurcationWindowTest, OkDoesNotReseed)
{
    loadModel(CounterModel);
    GeneratorSeed = 7;
    // Set on purpose: even with a fixed seed asked for, the generator's seed must stay at the
    // value given above.
    state().FixRandomSeed = true;
    run(3, 1, 0);
    EXPECT_EQ(GeneratorSeed, 7u) << "the bifurcation OK does not reseed";
}

TEST_F(BifurcationWindowTest, EditSettingsClampsTheIndices)
{
    loadModel(CounterModel);
    openWith(3, 1, 0);
    dialog()->vartext->setCurrentIndex(1);
    dialog()->Button1->click();
    EXPECT_EQ(state().BifVarIndex, 2);

    // Below the valid range, which starts at 1; the 9 further down lies above it. They must come
    // back as 1 and as 2, the number of the model's parameters.
    state().SweepParIndex = 0;
    control<QAction>(window(), "Settings2")->trigger();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(window()->isEnabled());
    EXPECT_EQ(state().BifVarIndex, 1) << "a plot variable is brought to NumVariables";
    EXPECT_EQ(state().SweepParIndex, 1);
    // Closing the dialog by its frame has to unlock the window just as the Cancel button does.
    closeFromWindowSystem(dialog());
    EXPECT_TRUE(window()->isEnabled());

    state().SweepParIndex = 9;
    control<QAction>(window(), "Settings1")->trigger();
    EXPECT_EQ(state().SweepParIndex, 2) << "the pop-up item runs the same command";
}

TEST_F(BifurcationWindowTest, AcceptSweepsAgainWithTheNewValues)
{
    loadModel(LogisticModel);
    run(4, 1, 0);
    ASSERT_EQ(window()->series(1).count(), 5);

    // Edit > Parameters...: the other windows wait; Accept sweeps again with x(0) = 0.25.
    control<QAction>(window(), "Show1")->trigger();
    EXPECT_TRUE(forms().Parameters->isVisible());
    EXPECT_FALSE(window()->isEnabled());
    // Row 1, column 1 is the initial value of x.
    forms().Parameters->IniGrid->item(1, 1)->setText("0.25");
    forms().Parameters->accept->click();
    EXPECT_TRUE(window()->isEnabled());
    ASSERT_EQ(window()->series(1).count(), 5);
    // Column 2 of 4 lies at r = 2 * 1.4 / 4 = 0.7. With one point and no transient steps, y is a
    // single step from the new start: 0.7 * 0.25 * 0.75 = 0.13125.
    EXPECT_EQ(window()->series(1).y(2), 0.7 * 0.25 * 0.75);
    EXPECT_FALSE(progressShown());
}

TEST_F(BifurcationWindowTest, MultiPlotAddFillsItsSeriesFromTheParametersDialog)
{
    loadModel(LogisticModel);
    run(4, 1, 0);
    ASSERT_EQ(window()->series(1).count(), 5);

    // "Add": the parameters dialog without the lock; Accept fills series 3.
    window()->multiPlotItem(3)->trigger();
    EXPECT_TRUE(forms().Parameters->isVisible());
    EXPECT_TRUE(window()->isEnabled());
    forms().Parameters->accept->click();
    EXPECT_EQ(window()->series(3).count(), 5);
    // Series 2 is left empty: the item chosen decides which series is filled, not the first free
    // one.
    EXPECT_EQ(captions(), (QStringList{"Remove", "Add", "Remove", "Add", "Add"}));
}

TEST_F(BifurcationWindowTest, ThePopupsParametersOpensTheDialogAndCloseClosesTheWindow)
{
    loadModel(LogisticModel);
    run(4, 1, 0);
    control<QAction>(window(), "Parameters2")->trigger();
    EXPECT_TRUE(forms().Parameters->isVisible());
    // The parameters dialog is cancelled first, so that the window is closed with no dialog open.
    forms().Parameters->par_cancel->click();
    control<QAction>(window(), "Close1")->trigger();
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(BifurcationWindowTest, AcceptSweepsTheLastRunAgainNotWhatTheDialogHoldsNow)
{
    loadModel(LogisticModel);
    run(4, 1, 0);
    ASSERT_EQ(window()->series(1).count(), 5);

    // Typed after the run, never confirmed by OK: the recompute does not read it.
    dialog()->bmintext->setText("abc");
    dialog()->bmaxtext->setText("2.8");
    dialog()->resolution.resol->setText("10");
    dialog()->NumPP->setValue(3);
    control<QAction>(window(), "Show1")->trigger();
    forms().Parameters->accept->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    const PlotSeries& series = window()->series(1);
    ASSERT_EQ(series.count(), 5);
    EXPECT_EQ(series.x(0), 0);
    // The last column still ends at the 1.4 of the run, not at the 2.8 typed since.
    EXPECT_EQ(series.x(4), static_cast<double>(4 * (1.4L / 4)));
    EXPECT_EQ(dialog()->bmaxtext->text(), "2.8") << "the dialog keeps what was typed";
}

TEST_F(BifurcationWindowTest, AcceptTakesThePlotFieldsWidthWhenItRuns)
{
    loadModel(LogisticModel);
    run(0, 1, 0);
    const int before = window()->series(1).count();
    window()->resize(window()->width() + 40, window()->height());
    const int wider = plotFieldWidth(*window());
    // Without a field that really became wider, the check at the end could not tell the new width
    // from the old one.
    ASSERT_GT(wider + 1, before);
    control<QAction>(window(), "Show1")->trigger();
    forms().Parameters->accept->click();
    EXPECT_EQ(window()->series(1).count(), wider + 1) << "one column per pixel of the field as it is now";
}

TEST_F(BifurcationWindowTest, ARunTellsHowItEnded)
{
    using Run = Tmainbifurc::Run;
    struct Case {
        const char* name;
        QByteArray model;
        // Alters the settings after the dialog has passed them, so that unusable values reach the
        // window's run directly and it has to refuse them itself.
        void (*change)(Run&);
        bool pressStop;
        RunOutcome outcome;
        QStringList errors;
    };
    // Five steps from 0 to 1.4 are 0.28 apart, so column 2, at a = 0.56, is the first above 0.55
    // and fails.
    const QByteArray failing = "x=0\r\na=0\r\n\r\nd\r\nif a > 0.55 then x = x/0 end\r\nx = x + 1\r\n";
    // The stopped case raises the resolution to 100000 so that the sweep is still busy when Stop
    // is pressed. An empty scaling stands for bounds that could not be read as numbers.
    const Case cases[] = {
        {"completed", CounterModel, [](Run&) {}, false, RunOutcome::Completed, {}},
        {"stopped", CounterModel, [](Run& r) { r.settings.resolution = 100000; }, true, RunOutcome::Stopped, {}},
        {"failed", failing, [](Run&) {}, false, RunOutcome::Failed, {}},
        {"refused", CounterModel, [](Run& r) { r.settings.resolution = 0; }, false, RunOutcome::Refused,
         {"The resolution must be at least 1."}},
        {"refused scaling", CounterModel, [](Run& r) { r.scaling.reset(); }, false, RunOutcome::Refused,
         {"Enter numerical values for manual scaling"}},
    };
    for (const Case& c : cases) {
        loadModel(c.model);
        recording.clear();
        openWith(5, 1, 0);
        // Reads the dialog into a run without starting it; the result is empty if the dialog
        // refuses its input.
        std::optional<Run> run = dialog()->checkedRun();
        ASSERT_TRUE(run) << c.name;
        c.change(*run);
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            if (forms().Computing->Bar->progress() >= 3) {
                forms().Computing->StopButton->click();
                stopper.stop();
            }
        });
        // Started just for the stopped case, as otherwise the timer would press Stop in the sweeps
        // that have to end by themselves.
        if (c.pressStop)
            stopper.start(0);
        EXPECT_EQ(window()->run(*run), c.outcome) << c.name;
        EXPECT_EQ(recording.errors(), c.errors) << c.name;
        // The run did not go through OK, so the dialog is still open and has to be closed before
        // the next case.
        dialog()->close();
    }
}

TEST_F(BifurcationWindowTest, PrintEpsAndSaveDataHandOverTheDiagram)
{
    loadModel(CounterModel);
    openWith(5, 2, 0);
    // The second parameter and the second variable are chosen so that the labels b and k, expected
    // below, cannot come from the first entries.
    dialog()->partext->setCurrentIndex(1);
    dialog()->vartext->setCurrentIndex(1);
    dialog()->Button1->click();

    control<QAction>(window(), "print1")->trigger();
    const PrintHandOver& print = forms().printform->handOver();
    EXPECT_EQ(print.source, PrintSource::Bifurcation);
    ASSERT_TRUE(print.labels);
    EXPECT_EQ(print.labels->x, "b");
    EXPECT_EQ(print.labels->y, "k");
    forms().printform->close();

    TTSEPSform& eps = *forms().TSEPSform;
    window()->createEpsItem->trigger();
    EXPECT_EQ(eps.Tag, 1) << "dots";
    // Only series 1 holds points, so the controls of the other four are hidden.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(eps.LS[k]->isHidden(), k != 1) << k;
    eps.close();

    window()->saveDataItem->trigger();
    ASSERT_EQ(recording.fileRequests.size(), 2u) << "the model file, then one series";
    EXPECT_EQ(recording.fileRequests.back().title, "Indicate File to Save Series 1");
}

TEST_F(BifurcationWindowTest, StagesOnFixedAxesDrawOnlyTheirNewPoints)
{
    loadModel(LogisticModel);
    openWith(99, 20, 50);
    dialog()->bmintext->setText("2.8");
    dialog()->bmaxtext->setText("4");
    dialog()->scaling.ManScal->click();
    dialog()->scaling.scminy->setText("0");
    dialog()->scaling.scmaxy->setText("1");
    // This first run merely brings the window and its axes into their final state; the counters
    // are read after it, so the drawing caused by showing the window is not counted.
    dialog()->Button1->click();  // the window is shown and laid out
    QApplication::processEvents();

    PlotWidget& graph = *window()->graph;
    const int added = graph.addedPointsDrawCount();
    const int whole = graph.replotCount();
    // Runs the same settings again: the axes do not change any more, which is what allows a stage
    // to add its points without drawing the whole plot.
    forms().Form1->BifurcationDiagram1->trigger();
    dialog()->Button1->click();
    ASSERT_EQ(window()->series(1).count(), 100 * 20);
    // The stages at the columns 9, 18, ..., 99 draw their points over the picture; the
    // diagram is drawn whole before the sweep and once after it.
    EXPECT_EQ(graph.addedPointsDrawCount() - added, 11);
    EXPECT_EQ(graph.replotCount() - whole, 2);
    // The picture built up by the stages is taken first, then everything is painted afresh. Both
    // must agree pixel for pixel, or the added points were drawn differently from a full redraw.
    const QImage shown = graph.grab().toImage();
    graph.repaintNow();
    EXPECT_EQ(shown, graph.grab().toImage());
}
