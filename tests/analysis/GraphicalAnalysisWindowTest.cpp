// The graphical analysis through its windows: the main window's command, the settings
// dialog with its refusals, the cobweb clicks, Clear Form, the close, the recompute
// after the parameters dialog's Accept, "Overflow", and the print and EPS hand-overs.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "analysis/graphical/Tgrafanit.h"
#include "analysis/graphical/Tgranform.h"
#include "analysis/graphical/Tgranform2.h"
#include "FixedNoise.h"
#include "output/core/PrintLabels.h"
#include "output/Tprintform.h"
#include "output/TTSEPSform.h"
#include "platform/plot/PlotWidget.h"
#include "platform/core/TextFile.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TModelstring.h"
#include "shell/TParameters.h"

namespace {

// Works the graphical analysis through its forms, with the results read from the window's series.
// The main window's command opens the settings dialog, whose OK fills map with the graph, yequalx
// with the diagonal and data with the cobweb's start; the Next Iterations command then appends to
// data. The forms and the model state are shared, so a test loads its model first, then runs, then
// clicks. Messages end up in recording, where the tests count them to tell a refusal from a silent
// success.
const QByteArray LogisticModel = "x=0.1\r\nr=3.7\r\n\r\nd\r\nx=r*x*(1-x)\r\n";
// x -> 2x, failing from any x above 0.5.
const QByteArray DoublingModel = "x=0\r\n\r\n\r\nd\r\nif x > 0.5 then x = x/0 end\r\nx = 2*x\r\n";

// Multiplies in the same order as the model's text, so the results can be compared exactly and not
// within a tolerance. Nesting two calls gives the second iterate.
double logistic(double r, double x) { return r * x * (1 - x); }

class GraphicalAnalysisWindowTest : public SessionTest {
protected:
    Tgranform* window() { return forms().granform; }
    Tgranform2* dialog() { return forms().granform2; }

    // Sets the order and nothing else; the interval and the initial value stay as the dialog holds
    // them, which is 0 to 1 and 0.34 until a test changes them. It goes through OK, so a refusal
    // shows up in recording.
    void run(int k = 1)
    {
        forms().Form1->VessinAnalysis1->trigger();
        dialog()->SpinEdit1->setValue(k);
        dialog()->Button1->click();
    }
    // Copies the values out of the series, so that they can still be compared after a later
    // command has refilled it.
    std::vector<double> mapValues() const
    {
        std::vector<double> values;
        for (int i = 0; i < forms().granform->map.count(); ++i)
            values.push_back(forms().granform->map.y(i));
        return values;
    }
    // The first click of n steps after a run adds 2n - 1 points, because the first step is just
    // the vertical stroke up to the graph. Later clicks add 2n, a horizontal and a vertical stroke
    // for each step.
    void click(int steps)
    {
        forms().grafanit->SpinEdit1->setValue(steps);
        window()->NextIterations1->trigger();
    }
};

}

TEST_F(GraphicalAnalysisWindowTest, OkDrawsTheMapTheDiagonalAndTheCobwebsStart)
{
    loadModel(LogisticModel);
    ASSERT_TRUE(forms().Form1->VessinAnalysis1->isEnabled());
    forms().Form1->VessinAnalysis1->trigger();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(window()->isEnabled());

    dialog()->SpinEdit1->setValue(2);
    // Return in the edit field must do the same as a click on OK.
    QTest::keyClick(dialog()->Edit3, Qt::Key_Return);
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(window()->isEnabled());
    EXPECT_FALSE(window()->label1->isVisible());

    const PlotSeries& map = window()->map;
    ASSERT_EQ(map.count(), 800);
    // Sample i, counted from 0, lies at (i + 1) / 800, so index 399 is the middle of the interval.
    // The second iterate there is 3.7 * 0.925 * 0.075, about 0.2567.
    EXPECT_EQ(map.x(399), 0.5);
    EXPECT_EQ(map.y(399), logistic(3.7, logistic(3.7, 0.5)));
    EXPECT_TRUE(map.active());
    EXPECT_EQ(map.plot(), window()->graph);
    EXPECT_TRUE(map.lineAttr().visible);
    EXPECT_EQ(window()->yequalx.count(), 2);
    ASSERT_EQ(window()->data.count(), 1);
    // The cobweb starts on the lower edge of the picture, at the initial value.
    EXPECT_EQ(window()->data.x(0), 0.34);
    EXPECT_EQ(window()->data.y(0), 0);
    EXPECT_EQ(window()->data1.count(), 0);
    // Both axes show the interval: the plot is square in data units.
    for (const PlotAxis* axis : {&window()->graph->bottomAxis(), &window()->graph->leftAxis()}) {
        // The limits are fixed to the interval. Automatic ones would follow the data, whose
        // largest map value stays below 1.
        EXPECT_FALSE(axis->autoMin() || axis->autoMax());
        EXPECT_EQ(axis->min(), 0);
        EXPECT_EQ(axis->max(), 1);
    }
    const std::optional<AxisLabels> labels = defaultPrintLabels(PrintSource::GraphAnalysis, state());
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->x, "x(t)");
    EXPECT_EQ(labels->y, "x(t+2)");
}

TEST_F(GraphicalAnalysisWindowTest, TheCommandIsThereForOneVariableModelsOnly)
{
    // Two variables switch off both the menu command and the tool button; loading a model of one
    // variable must switch them on again.
    loadModel("x=0, y=0\r\n\r\n\r\nd\r\nx=y\r\n");
    EXPECT_FALSE(forms().Form1->VessinAnalysis1->isEnabled());
    EXPECT_FALSE(forms().Form1->ToolGraphAna->isEnabled());
    loadModel(LogisticModel);
    EXPECT_TRUE(forms().Form1->ToolGraphAna->isEnabled());
    forms().Form1->ToolGraphAna->trigger();
    EXPECT_TRUE(dialog()->isVisible());
}

TEST_F(GraphicalAnalysisWindowTest, BadSettingsAreRefusedAndChangeNothing)
{
    loadModel(LogisticModel);
    forms().Form1->VessinAnalysis1->trigger();
    // Equal bounds leave an interval without width, which OK refuses while the dialog stays open.
    dialog()->Edit1->setText("0.5");
    dialog()->Edit2->setText("0.5");
    dialog()->Button1->click();
    ASSERT_EQ(recording.errors().size(), 1);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(window()->isVisible());

    dialog()->Edit1->setText("0");
    dialog()->Edit2->setText("1");
    dialog()->Button1->click();
    click(3);
    // The start, one point for the first step and two for each of the other two: 1 + 1 + 4 = 6.
    ASSERT_EQ(window()->data.count(), 6);

    // A text that is not a number, met by OK: the message, and the picture stays as it
    // was.
    window()->Settings1Click();
    dialog()->Edit3->setText("abc");
    dialog()->Button1->click();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(recording.errors().last(), "'abc' is not a valid floating point value");
    EXPECT_EQ(window()->map.count(), 800);
    EXPECT_EQ(window()->data.count(), 6);
    // Cancel closes the dialog but leaves the text "abc" in its field for the next part.
    dialog()->Button2->click();
    EXPECT_TRUE(window()->isEnabled());

    // The text left in the dialog is no part of the window's run: Clear Form starts the
    // cobweb again from the settings of the last OK.
    window()->ClearForm1->trigger();
    // Still two messages, so Clear Form did not try to read the bad text.
    EXPECT_EQ(recording.errors().size(), 2);
    EXPECT_EQ(window()->map.count(), 800);
    ASSERT_EQ(window()->data.count(), 1);
    EXPECT_EQ(window()->data.x(0), 0.34);
}

TEST_F(GraphicalAnalysisWindowTest, EachClickDrawsTheChosenNumberOfCobwebSteps)
{
    loadModel(LogisticModel);
    run();
    click(5);
    const PlotSeries& data = window()->data;
    // The start, then one point for the first step and two for each of the next four.
    ASSERT_EQ(data.count(), 1 + 9);
    EXPECT_EQ(data.x(1), 0.34);
    EXPECT_EQ(data.y(1), logistic(3.7, 0.34));
    click(5);
    EXPECT_EQ(data.count(), 1 + 9 + 10);

    // Clear Form starts the cobweb again from the settings.
    window()->ClearForm1->trigger();
    EXPECT_EQ(data.count(), 1);
    // After Clear Form the cobweb is at its start again, so one step adds one point and not two.
    click(1);
    EXPECT_EQ(data.count(), 2);

    // The iterated map is read at each click.
    dialog()->SpinEdit1->setValue(2);
    // The order was changed without OK and still counts for this click, unlike the interval and
    // the initial value, which come from the last OK.
    click(1);
    ASSERT_EQ(data.count(), 4);
    // Point 2 is the horizontal stroke to the diagonal and point 3 the vertical one above the same
    // x, so y must be the second iterate of that x.
    const double from = data.x(3);
    EXPECT_EQ(data.y(3), logistic(3.7, logistic(3.7, from)));
}

TEST_F(GraphicalAnalysisWindowTest, AFailedStepShowsOverflowAndStopsTheCobweb)
{
    loadModel(DoublingModel);
    run();
    // The samples up to x = 0.5 pass, and these are the first 400 of 800. The diagonal is drawn
    // all the same.
    EXPECT_EQ(window()->map.count(), 400);
    EXPECT_TRUE(window()->label1->isVisible());
    EXPECT_EQ(window()->yequalx.count(), 2);
    // The failure while drawing the map left its flag set, so these steps add nothing.
    click(3);
    EXPECT_EQ(window()->data.count(), 1) << "the flag stays set until the picture is rebuilt";
    EXPECT_TRUE(window()->label1->isVisible());
    EXPECT_TRUE(recording.errors().isEmpty());

    // From 0.125 the cobweb doubles up to 1, and the step from 1 fails.
    window()->Settings1Click();
    dialog()->Edit3->setText("0.125");
    dialog()->Edit1->setText("0");
    dialog()->Edit2->setText("0.25");
    // On 0 to 0.25 no sample exceeds 0.5, so the map is drawn without a failure and "Overflow"
    // disappears.
    dialog()->Button1->click();
    EXPECT_FALSE(window()->label1->isVisible());
    click(1);
    EXPECT_EQ(window()->data.count(), 2);
    EXPECT_FALSE(window()->label1->isVisible());
    click(5);
    // The first click added (0.125, 0.25). This one adds (0.25, 0.25), (0.25, 0.5), (0.5, 0.5) and
    // (0.5, 1), then the step from 1 fails and adds nothing: 2 + 4 = 6.
    EXPECT_EQ(window()->data.count(), 6);
    EXPECT_EQ(window()->data.y(5), 1);
    EXPECT_TRUE(window()->label1->isVisible()) << "the click shows the failure";
}

TEST_F(GraphicalAnalysisWindowTest, TheSettingsLockTheWindowAndClosingResetsTheIteratedMap)
{
    loadModel(LogisticModel);
    run(3);
    control<QAction>(window(), "Settings2")->trigger();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(window()->isEnabled());
    // Closing by the window system must release the plot window just as Cancel does.
    closeFromWindowSystem(dialog());
    EXPECT_TRUE(window()->isEnabled());

    control<QAction>(window(), "iterations1")->trigger();
    EXPECT_TRUE(forms().grafanit->isVisible());
    EXPECT_EQ(control<QAction>(window(), "iterations1")->text(), "# &Iterations...");
    EXPECT_EQ(control<QAction>(window(), "Timesteps1")->text(), "# &Time steps...");

    window()->closeItem->trigger();
    EXPECT_FALSE(window()->isVisible());
    // The run used order 3, so the 1 comes from the close.
    EXPECT_EQ(dialog()->SpinEdit1->value(), 1);
    // Changed after the close, so the 0.2 found below shows that opening the dialog again does not
    // refill this field.
    dialog()->Edit1->setText("0.2");
    forms().Form1->VessinAnalysis1->trigger();
    EXPECT_EQ(dialog()->SpinEdit1->value(), 1);
    EXPECT_EQ(dialog()->Edit1->text(), "0.2") << "the other settings persist";
}

TEST_F(GraphicalAnalysisWindowTest, AcceptOfTheParametersDialogRecomputesTheVisibleWindow)
{
    loadModel(LogisticModel);
    run();
    click(4);
    window()->Parameters1Click();
    TParameters& parameters = *forms().Parameters;
    EXPECT_EQ(parameters.Tag, 8);
    EXPECT_FALSE(window()->isEnabled()) << "the other windows wait for the dialog";
    // Cell (1, 1) holds r. With r = 2 the map at 0.5 is 2 * 0.5 * 0.5 = 0.5.
    parameters.ParGrid->item(1, 1)->setText("2");
    parameters.accept->click();
    EXPECT_TRUE(window()->isEnabled());
    EXPECT_EQ(window()->map.y(399), 0.5) << "the fixed point of 2x(1 - x)";
    // The four steps had brought the cobweb to 8 points; the recompute starts it again.
    EXPECT_EQ(window()->data.count(), 1);

    // Closed, the window is not recomputed.
    window()->closeItem->trigger();
    window()->Parameters1Click();
    parameters.ParGrid->item(1, 1)->setText("3");
    parameters.accept->click();
    // With r = 3 the value would be 0.75, so 0.5 shows that the closed window kept its old series.
    EXPECT_EQ(window()->map.y(399), 0.5);
}

TEST_F(GraphicalAnalysisWindowTest, AModelThatTheEditorGaveASecondVariableIsRefusedAndThePictureStays)
{
    loadModel(LogisticModel);
    run();
    click(2);
    // Kept for comparison, since a refused command must leave the map and the cobweb as they are.
    const std::vector<double> map = mapValues();
    const int cobweb = window()->data.count();
    ASSERT_EQ(cobweb, 4);

    // The editor's OK leaves the window open on a map of two variables.
    TModelstring& editor = *forms().Modelstring;
    editor.inivals->setText("x=0.1, y=0");
    // The new y feeds into x, so the picture on screen no longer belongs to a map of one variable.
    editor.StringBox->setPlainText("x=r*x*(1-x)+y\r\ny=y+1");
    editor.Button2->click();
    ASSERT_EQ(state().NumVariables, 2);
    const QString refusal = "The graphical analysis needs a model of one variable: this model has 2.";

    // Every command here would compute with the changed model, so each has to check the number of
    // variables for itself.
    const struct {
        const char* name;
        std::function<void()> command;
    } commands[] = {
        {"Next Iteration(s)", [&] { click(1); }},
        {"Clear Form", [&] { window()->ClearForm1->trigger(); }},
        {"Accept", [&] { RecomputeAfterParameterChange(state(), RecomputeCode::GraphicalAnalysis); }},
        {"settings OK", [&] { dialog()->Button1->click(); }},
    };
    for (const auto& c : commands) {
        // Emptied for each command, so that exactly one message must come from it.
        recording.clear();
        c.command();
        EXPECT_EQ(recording.errors(), QStringList{refusal}) << c.name;
        EXPECT_EQ(mapValues(), map) << c.name;
        EXPECT_EQ(window()->data.count(), cobweb) << c.name;
    }
}

TEST_F(GraphicalAnalysisWindowTest, CreateEpsHandsOverTheCobwebTheMapAndTheDiagonal)
{
    loadModel(LogisticModel);
    run();
    click(2);
    TTSEPSform& eps = *forms().TSEPSform;
    window()->createEpsItem->trigger();
    EXPECT_EQ(window()->createEpsItem->text(), "Create EPS...");
    EXPECT_EQ(eps.Tag, 2);
    // Lines of the temporary files, one for each point: the cobweb after two steps has 1 + 1 + 2 =
    // 4, the map 800 and the diagonal 2.
    const int lines[] = {4, 800, 2};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(eps.LS[k]->isHidden(), k > 3) << k;
        if (k <= 3) {
            // The files count from 1 like the entries in LS, while the array of expected lines
            // counts from 0.
            const std::string written = readTextFile(state().SeriesTempFile[k]);
            EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), lines[k - 1]) << k;
        }
    }
    EXPECT_EQ(eps.MinX->text(), "0");
    EXPECT_EQ(eps.MaxY->text(), "1");

    // Loading the model also asks for a file, so the request for the data is counted from here.
    const std::size_t asked = recording.fileRequests.size();
    window()->saveDataItem->trigger();
    ASSERT_EQ(recording.fileRequests.size(), asked + 1);
    EXPECT_EQ(recording.fileRequests.back().title, "Indicate File to Save Data");
    EXPECT_EQ(window()->printItem->text(), "&Print Image...");
}

TEST_F(GraphicalAnalysisWindowTest, LoadingAModelClosesTheWindowAndItsSettings)
{
    loadModel(LogisticModel);
    run(4);
    // The settings are left open, so the load has two windows to close.
    window()->Settings1Click();
    loadModel(LogisticModel);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(dialog()->SpinEdit1->value(), 1);
}

TEST_F(GraphicalAnalysisWindowTest, AFixedSeedRestartsTheNoiseAtOkButNotAtClearForm)
{
    loadModel(LogisticModel);
    switchOnFixedNoise("0.001", "4321");

    run();
    const std::vector<double> first = mapValues();
    // Index 399 is x = 0.5, where the map without noise gives 0.925.
    EXPECT_NE(first[399], logistic(3.7, 0.5)) << "noise was added";
    run();
    // OK restarts the generator from the fixed seed, so the same noise falls on the same samples.
    EXPECT_EQ(mapValues(), first);
    window()->ClearForm1->trigger();
    // Clear Form computes the map again but lets the generator run on, so the samples get other
    // noise.
    EXPECT_NE(mapValues(), first);
}

TEST_F(GraphicalAnalysisWindowTest, PrintHandsOverThePictureWithTheIteratesLabels)
{
    loadModel(LogisticModel);
    run(3);
    window()->printItem->trigger();
    Tprintform& preview = *forms().printform;
    ASSERT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.handOver().source, PrintSource::GraphAnalysis);
    ASSERT_TRUE(preview.handOver().labels);
    EXPECT_EQ(preview.handOver().labels->x, "x(t)");
    // The label follows the order of the run, here 3.
    EXPECT_EQ(preview.handOver().labels->y, "x(t+3)");
    EXPECT_FALSE(preview.handOver().picture.isNull());
    closeFromWindowSystem(&preview);
    // The window is usable again once the preview has been closed.
    EXPECT_TRUE(window()->isEnabled());
}
