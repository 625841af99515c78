// The largest Lyapunov exponent through its windows: the main window's command and the
// filled dialog, OK with the zero line and the reseed, exchanged bounds, refusals before
// anything changes, a failed column, the pop-up items and the recompute.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "analysis/lyapunov/TLuyapunovPlot.h"
#include "analysis/lyapunov/TLuyapunovSet.h"
#include "analysis/common/SweepWindowParts.h"
#include "output/Tprintform.h"
#include "output/TTSEPSform.h"
#include "platform/plot/PlotWidget.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/TComputing.h"
#include "shell/TParameters.h"
#include "stepping/core/Noise.h"
#include "stepping/core/RandomGenerator.h"

namespace {

// From its fixed point 0 the map x' = a x separates nearby orbits by ln |a| per step.
const QByteArray LinearModel = "x=0\r\nb=9, a=2\r\n\r\nd\r\nx = a*x\r\n";

// Each test drives the real forms: openWith() fills the dialog as a user would, a click on Button1
// runs the sweep, and expectExponents() compares the plotted series with ln |a|. Parameter b comes
// first in LinearModel and does not enter the equation, so a sweep over a (index 1) gives a curve
// and a sweep over b (index 0) a level line.
class LyapunovWindowTest : public SessionTest {
protected:
    TLuyapunovPlot* window() { return forms().LuyapunovPlot; }
    TLuyapunovSet* dialog() { return forms().LuyapunovSet; }

    // The main window's command with parameter `parameter` (0-based) and N intervals.
    void openWith(int parameter, int resolution, const char* min = "0.5", const char* max = "4")
    {
        // The command must come first, since it opens and fills the dialog; the values typed below
        // replace what it filled in.
        forms().Form1->LargestLuyapunovExponent1->trigger();
        dialog()->partext->setCurrentIndex(parameter);
        dialog()->resolution.CheckBox1->setChecked(true);
        dialog()->resolution.resol->setText(QString::number(resolution));
        dialog()->bmintext->setText(min);
        dialog()->bmaxtext->setText(max);
        // Ten rounds without a transient are enough, because from the fixed point 0 each round of
        // LinearModel contributes the same ln |a|. The epsilon field is left as it is.
        dialog()->NumIt->setValue(10);
        dialog()->Initialit->setValue(0);
    }
    // Holds for sweeps over a, where the column position is the multiplier itself. `points` is the
    // resolution plus one, and `min` and `max` are the bounds in ascending order, whichever way
    // they were typed.
    void expectExponents(int points, double min, double max)
    {
        const PlotSeries& data = window()->data;
        // A failed ASSERT leaves only this helper and the calling test goes on; here it keeps the
        // loop from reading points that do not exist.
        ASSERT_EQ(data.count(), points);
        for (int k = 0; k < points; ++k)
            EXPECT_NEAR(data.y(k), std::log(data.x(k)), 1e-12) << k;
        EXPECT_EQ(data.x(0), min);
        EXPECT_EQ(data.x(points - 1), max);
        const PlotSeries& zero = window()->null_line;
        // Exactly two points, so a zero line left over from an earlier run would show as a count
        // of four.
        ASSERT_EQ(zero.count(), 2);
        EXPECT_EQ(zero.x(0), min);
        EXPECT_EQ(zero.x(1), max);
        EXPECT_EQ(zero.y(0), 0);
        EXPECT_EQ(zero.y(1), 0);
        const PlotWidget& graph = *window()->graph;
        // The axis is fixed to the swept bounds instead of scaling itself to the data.
        EXPECT_FALSE(graph.bottomAxis().autoMin() || graph.bottomAxis().autoMax());
        EXPECT_EQ(graph.bottomAxis().min(), min);
        EXPECT_EQ(graph.bottomAxis().max(), max);
    }
};

}

TEST_F(LyapunovWindowTest, TheCommandFillsTheDialog)
{
    loadModel(LinearModel);
    forms().Form1->ToolLyapunov->trigger();
    ASSERT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->partext->count(), 2);
    EXPECT_EQ(dialog()->bminlabel->text(), "Min Value b :");
    // The combo box moves to a while the labels go on naming b, the entry that was current when
    // the command filled the dialog.
    dialog()->partext->setCurrentIndex(1);
    EXPECT_EQ(dialog()->bmaxlabel->text(), "Max Value b :") << "the labels keep the first name";
    // The proposed resolution is the width of the plot field, which gives about one column per
    // pixel.
    EXPECT_EQ(dialog()->resolution.resol->text().toInt(), plotFieldWidth(*window()));
}

TEST_F(LyapunovWindowTest, OkReseedsAndDrawsTheExponentsAndTheZeroLine)
{
    loadModel(LinearModel);
    // The two seeds differ on purpose: only a reseed from NoiseSeed can turn the generator's 7
    // into 1234.
    NoiseSeed = 1234;
    GeneratorSeed = 7;
    state().FixRandomSeed = true;
    openWith(1, 35);
    dialog()->Button1->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_EQ(GeneratorSeed, 1234u) << "the OK reseeds (no noise drew since)";
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(window()->isEnabled());
    EXPECT_FALSE(forms().Computing->isVisible());
    // The combo box counts from 0 and SweepParIndex from 1, so entry 1 becomes parameter 2.
    EXPECT_EQ(state().SweepParIndex, 2);
    // The loaded value of a is back after the sweep has taken it from 0.5 to 4.
    EXPECT_EQ(state().ParameterValues[2], 2);
    // 35 intervals over 3.5 put the columns 0.1 apart, which makes 36 points.
    expectExponents(36, 0.5, 4);
    EXPECT_TRUE(window()->data.active());
    EXPECT_TRUE(window()->data.lineAttr().visible);
    EXPECT_FALSE(window()->null_line.pointAttr().visible);
    EXPECT_EQ(window()->null_line.lineAttr().color, QColor(Qt::red));
    // label1 is the overflow notice, which a sweep without a failed step must leave hidden.
    EXPECT_FALSE(window()->label1->isVisible());
}

TEST_F(LyapunovWindowTest, AMinAboveTheMaxIsExchangedAndASecondRunKeepsOnlyItsZeroLine)
{
    loadModel(LinearModel);
    openWith(1, 35);
    dialog()->Button1->click();
    expectExponents(36, 0.5, 4);
    // The second run differs in both range and resolution: the bounds 3 and 1 are exchanged, and 7
    // intervals give 8 points. Points kept from the first run would break the count.
    openWith(1, 7, "3", "1");
    QTest::keyClick(dialog()->Epsilon, Qt::Key_Return);   // Enter presses OK
    expectExponents(8, 1, 3);
}

TEST_F(LyapunovWindowTest, SettingsThatCannotBeComputedChangeNothing)
{
    loadModel(LinearModel);
    openWith(1, 5);
    dialog()->Button1->click();
    // This valid run supplies the diagram of 5 + 1 points that the refusals below must leave
    // standing.
    ASSERT_EQ(window()->data.count(), 6);
    struct Case {
        const char* epsilon;
        const char* resolution;
        QString message;
        const char* max = "4";
    };
    const Case cases[] = {
        {"0", "5", "The size of the perturbation must be greater than 0."},
        {"-1e-3", "5", "The size of the perturbation must be greater than 0."},
        {"1e-3x", "5", "'1e-3x' is not a valid floating point value"},
        {"0.001", "-2", "The resolution must be at least 1."},
        // Within the double range, but beyond what an axis of a plot can show.
        {"0.001", "5", "The Min Value and the Max Value must lie between -5E249 and 5E249 to be plotted.", "1e250"},
    };
    // Set after the valid run, whose OK reseeds as well. With FixRandomSeed on, a reseed by a
    // refused OK would replace the 7.
    GeneratorSeed = 7;
    state().FixRandomSeed = true;
    for (const Case& c : cases) {
        // Clearing first lets the comparison below require exactly one message for each case.
        recording.clear();
        control<QAction>(window(), "Settings2")->trigger();
        // A refused dialog stays open with its bad text, so every case writes all three fields
        // again; otherwise the previous fault could be the one reported.
        dialog()->Epsilon->setText(c.epsilon);
        dialog()->resolution.resol->setText(c.resolution);
        dialog()->bmaxtext->setText(c.max);
        dialog()->Button1->click();
        EXPECT_EQ(recording.errors(), QStringList{c.message});
        EXPECT_TRUE(dialog()->isVisible());
        EXPECT_EQ(window()->data.count(), 6) << "the diagram stays";
        EXPECT_EQ(GeneratorSeed, 7u) << "nothing, the reseed included, changes";
    }
    // Button2 closes the dialog without validating, although its fields still hold the refused
    // maximum of 1e250.
    dialog()->Button2->click();
    EXPECT_FALSE(dialog()->isVisible());
}

TEST_F(LyapunovWindowTest, AContinuousModelWithoutAStepSizeIsRefused)
{
    loadModel("x=0\r\na=1\r\n\r\nc 0.01\r\nx = a*x\r\n");
    // Zeroed after loading, because the model text itself brings a valid step size with `c 0.01`.
    state().RungeKuttaStepSize = 0;
    recording.clear();
    openWith(0, 5);
    dialog()->Button1->click();
    EXPECT_EQ(recording.errors(), QStringList{"The step size of a continuous model must be greater than 0."});
    EXPECT_EQ(state().ParameterValues[1], 1);
}

TEST_F(LyapunovWindowTest, AFailedColumnIsPlottedAndShowsOverflow)
{
    loadModel("x=1\r\na=0\r\n\r\nd\r\nif a > 1 then x = x/0 end\r\nx = 0.5*x\r\n");
    // Four intervals from 0 to 2 put the columns at 0, 0.5, 1, 1.5 and 2. The condition a > 1
    // first holds at 1.5, so the sweep ends there and 2 is not reached.
    openWith(0, 4, "0", "2");
    dialog()->Button1->click();
    ASSERT_EQ(window()->data.count(), 4) << "columns 0, 0.5, 1 and the failed 1.5";
    EXPECT_NEAR(window()->data.y(0), std::log(0.5), 1e-12);
    EXPECT_NEAR(window()->data.y(3), 0, 1e-12) << "both steps of its one round failed: still eps apart";
    EXPECT_TRUE(window()->label1->isVisible());
    EXPECT_EQ(state().ParameterValues[1], 0);
    // The axis still extends to the requested maximum, although the last plotted column is at 1.5.
    EXPECT_EQ(window()->graph->bottomAxis().max(), 2);
}

TEST_F(LyapunovWindowTest, ThePopupRepeatsTheCommandsWithoutActing)
{
    loadModel(LinearModel);
    openWith(0, 3);
    dialog()->Button1->click();
    // Settings1 and Parameters2 must open nothing. The items that do act are Settings2 and Show1,
    // used in the tests below.
    control<QAction>(window(), "Settings1")->trigger();
    control<QAction>(window(), "Parameters2")->trigger();
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_FALSE(forms().Parameters->isVisible());
}

TEST_F(LyapunovWindowTest, EditSettingsClampsTheParameterAndLeavesTheWindowUsable)
{
    loadModel(LinearModel);
    openWith(0, 3);
    dialog()->Button1->click();
    // LinearModel has two parameters, so 5 is out of range; reopening the settings must bring the
    // index back to 2, the last valid one.
    state().SweepParIndex = 5;
    control<QAction>(window(), "Settings2")->trigger();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(window()->isEnabled()) << "the window stays usable";
    EXPECT_EQ(state().SweepParIndex, 2);
    closeFromWindowSystem(dialog());
    EXPECT_FALSE(dialog()->isVisible());
}

TEST_F(LyapunovWindowTest, AcceptSweepsAgain)
{
    loadModel(LinearModel);
    // Sweeping b leaves a at its loaded 2, so the four columns share the exponent ln 2 and a
    // changed a shows in each of them.
    openWith(0, 3, "1", "2");
    dialog()->Button1->click();
    ASSERT_EQ(window()->data.count(), 4);
    EXPECT_NEAR(window()->data.y(3), std::log(2.0), 1e-12);

    control<QAction>(window(), "Show1")->trigger();
    // The plot window is locked while the parameter form is open and released once its values are
    // accepted.
    EXPECT_FALSE(window()->isEnabled());
    // Row 2 of the grid holds a. With -4 the new exponent is ln |-4| = ln 4, which also shows that
    // the sign plays no part.
    forms().Parameters->ParGrid->item(2, 1)->setText("-4");
    forms().Parameters->accept->click();
    EXPECT_TRUE(window()->isEnabled());
    ASSERT_EQ(window()->data.count(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(window()->data.y(k), std::log(4.0), 1e-12) << k;
    // b, the swept parameter, has its loaded 9 again after the repeated sweep.
    EXPECT_EQ(state().ParameterValues[1], 9);
    EXPECT_FALSE(forms().Computing->isVisible());
}

TEST_F(LyapunovWindowTest, AcceptSweepsTheLastRunAgainNotWhatTheDialogHoldsNow)
{
    loadModel(LinearModel);
    openWith(0, 3, "1", "2");
    dialog()->Button1->click();
    ASSERT_EQ(window()->data.count(), 4);

    // Typed after the run, never confirmed by OK: the recompute does not read it.
    dialog()->Epsilon->setText("1e-3x");
    dialog()->bmaxtext->setText("9");
    dialog()->resolution.resol->setText("8");
    control<QAction>(window(), "Show1")->trigger();
    forms().Parameters->ParGrid->item(2, 1)->setText("3");
    forms().Parameters->accept->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    ASSERT_EQ(window()->data.count(), 4);
    // The new parameter value is used, ln 3 instead of ln 2, while the range and the resolution
    // are those of the confirmed run.
    EXPECT_NEAR(window()->data.y(3), std::log(3.0), 1e-12);
    EXPECT_EQ(window()->data.x(3), 2);
    EXPECT_EQ(window()->null_line.x(1), 2);
}

TEST_F(LyapunovWindowTest, AnArithmeticFaultEndsTheRunWithTheStandardBox)
{
    // The trajectories reach infinity: their distance is not a number.
    loadModel("x=1\r\na=5\r\n\r\nd\r\nif x > 2 then x = math.huge else x = x + 1 end\r\n");
    // The equation does not contain the swept a, so the very first column already runs 1, 2, 3 and
    // on to infinity, and no point is plotted.
    openWith(0, 4);
    dialog()->Button1->click();
    EXPECT_EQ(recording.errors(), QStringList{"Invalid floating point operation"});
    // The progress form must close when the run ends by an exception as well.
    EXPECT_FALSE(forms().Computing->isVisible());
    EXPECT_EQ(state().ParameterValues[1], 5);
    EXPECT_EQ(window()->data.count(), 0);
}

TEST_F(LyapunovWindowTest, PrintEpsAndSaveDataHandOverTheExponents)
{
    loadModel(LinearModel);
    openWith(1, 5);
    dialog()->Button1->click();

    control<QAction>(window(), "Print1")->trigger();
    EXPECT_EQ(forms().printform->handOver().source, PrintSource::TimePlot);
    forms().printform->close();

    TTSEPSform& eps = *forms().TSEPSform;
    window()->createEpsItem->trigger();
    EXPECT_EQ(eps.Tag, 0) << "lines";
    // LS counts from 1, and one entry stays visible for each series handed over: 1 for the
    // exponents, 2 for the zero line, with 3 to 5 hidden.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(eps.LS[k]->isHidden(), k > 2) << "the exponents and the zero line: " << k;
    eps.close();

    window()->saveDataItem->trigger();
    ASSERT_EQ(recording.fileRequests.size(), 2u) << "the model file, then the exponents";
    EXPECT_EQ(recording.fileRequests.back().title, "Indicate File to Save Data");
}
