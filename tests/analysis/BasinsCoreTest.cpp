// The basins of attraction without a window: which listed cycle each cell's orbit
// settles on, divergence, the distance over two or all variables, failed model calls,
// Stop, and the settings that cannot be computed.
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <vector>

#include "analysis/basins/core/BasinsCore.h"
#include "BasinImageTestSupport.h"
#include "CoreModelTest.h"
#include "RecordingProgress.h"

namespace {

using Rows = std::vector<std::string>;

// x' = 1.5x - 0.5x^3 has the attracting fixed points 1 and -1 and the repelling 0;
// beyond about +-2.2 the orbit runs away. y' = 0.5y settles on 0.
const char* CubicMap = "x1 = 1.5*x - 0.5*x^3\r\ny = 0.5*y\r\nx = x1";

BasinCycle cycle(int period, std::vector<long double> point)
{
    BasinCycle c;
    c.period = period;
    for (std::size_t k = 0; k < point.size(); ++k)
        c.point[static_cast<int>(k + 1)] = point[k];
    return c;
}

BasinsSettings settingsFor(ImageDomain domain, std::vector<BasinCycle> cycles)
{
    BasinsSettings settings;
    settings.domain = domain;
    settings.cycles = std::move(cycles);
    return settings;
}

class BasinsCoreTest : public CoreModelTest {
protected:
    CellImage run(const BasinsSettings& settings, ProgressSink& progress)
    {
        EXPECT_FALSE(validateBasins(settings, model));
        CellImage image(settings.domain, static_cast<int>(settings.cycles.size()), cellColoursOf(model));
        computeBasinsImage(model, settings, image, progress, std::chrono::nanoseconds(0));
        return image;
    }
    CellImage run(const BasinsSettings& settings)
    {
        RecordingProgress progress;
        return run(settings, progress);
    }
};

}

TEST_F(BasinsCoreTest, EachStartingPointTakesTheCycleItsOrbitSettlesOn)
{
    load("x=0, y=0", "a=1", "", CubicMap);
    const BasinsSettings settings =
        settingsFor(domainOf(-3, 3, 4, -1, 1, 2), {cycle(1, {1, 0}), cycle(1, {-1, 0})});
    const CellImage image = run(settings);
    // x = -3 and 3 run away, -1.5 settles on -1 (cycle 2), 0 stays on the repelling
    // point, 1.5 settles on 1 (cycle 1); y plays no part.
    EXPECT_EQ(classRows(image), (Rows{"D2.1D", "D2.1D", "D2.1D"}));
    EXPECT_FALSE(model.ComputationAborted) << "the last cell escaped without a failed step";
}

TEST_F(BasinsCoreTest, ACellCostsItsTransientThePeriodsOfTheMatchesAndOneStepPerPass)
{
    // One cell that settles on 1: 200 transient steps, the period of cycle 1 and the
    // closing step of the pass. One that never matches makes MaxPeriod passes of one step.
    struct Case {
        long double x;
        std::vector<BasinCycle> cycles;
        CellClass cls;
        std::int64_t steps;
    };
    const Case cases[] = {
        {1.5L, {cycle(1, {1, 0})}, 1, 202},
        {1.5L, {cycle(3, {1, 0})}, 1, 204},
        {0, {cycle(3, {1, 0}), cycle(5, {-1, 0})}, NonConvergence, 205},
        {0, {cycle(0, {0, 0})}, 1, 201},     // period 0: a match on the spot
        {0, {cycle(-4, {1, 0})}, NonConvergence, 201},
    };
    for (const Case& c : cases) {
        load("x=0, y=0", "a=1", "", CubicMap);
        const CellImage image = run(settingsFor(domainOf(c.x, c.x, 1, 0, 0, 1), c.cycles));
        EXPECT_EQ(image.cellClass(0, 0), c.cls) << double(c.x);
        EXPECT_EQ(image.modelSteps, 4 * c.steps) << double(c.x);
    }
}

TEST_F(BasinsCoreTest, APeriodTwoCycleIsFoundFromBothOfItsPoints)
{
    // x' = -x: every orbit alternates between two points. Listed with period 2 the cycle
    // through (0.5, 0.5) is found from (0.5, 0.5) in the first pass and from
    // (-0.5, -0.5) in the second; listed with period 1 it is found from neither.
    load("x=0, y=0", "", "", "x = -x\r\ny = -y");
    const ImageDomain domain = domainOf(-0.5L, 0.5L, 2, -0.5L, 0.5L, 2);
    EXPECT_EQ(classRows(run(settingsFor(domain, {cycle(2, {0.5L, 0.5L})}))), (Rows{"..1", "...", "1.."}));
    EXPECT_EQ(classRows(run(settingsFor(domain, {cycle(1, {0.5L, 0.5L})}))), (Rows{"...", "...", "..."}));
    // Cells with an even transient end where they began; (0, 0) is its own cycle.
    EXPECT_EQ(classRows(run(settingsFor(domain, {cycle(2, {0.5L, 0.5L}), cycle(1, {0, 0})}))),
              (Rows{"..1", ".2.", "1.."}));
}

TEST_F(BasinsCoreTest, TwoCyclesMatchingInOnePassGiveTheLowerOneInTheGrid)
{
    load("x=0, y=0", "", "", "x = 0.5*x\r\ny = 0.5*y");
    const BasinsSettings settings = settingsFor(domainOf(0, 1, 1, 0, 1, 1), {cycle(1, {0, 0}), cycle(1, {0, 0})});
    EXPECT_EQ(classRows(run(settings)), (Rows{"22", "22"}));
}

TEST_F(BasinsCoreTest, AllDimensionsBringsInAVariableThatDrifts)
{
    // x and y settle on 0 while z grows by one per step: it is 200 after the transient.
    struct Case {
        bool allDimensions;
        long double maxDistance;
        const char* rows;
    };
    const Case cases[] = {{false, 1000, "11"}, {true, 1000, ".."}, {true, 100, "DD"}, {false, 100, "11"}};
    for (const Case& c : cases) {
        load("x=0, y=0, z=0", "", "", "x = 0.5*x\r\ny = 0.5*y\r\nz = z + 1");
        BasinsSettings settings = settingsFor(domainOf(0, 1, 1, 0, 0, 1), {cycle(1, {0, 0, 0})});
        settings.allDimensions = c.allDimensions;
        settings.maxDistance = c.maxDistance;
        EXPECT_EQ(classRows(run(settings)), (Rows{c.rows, c.rows})) << c.allDimensions << " " << double(c.maxDistance);
    }
}

TEST_F(BasinsCoreTest, TheEscapeRadiusIsMeasuredFromTheInitialValues)
{
    // x' = x + 1 from any start goes 200 further in the transient: within 1000 of the
    // initial value 0 only from starts below 800.
    load("x=0, y=0", "", "", "x = x + 1");
    BasinsSettings settings = settingsFor(domainOf(0, 1600, 2, 0, 0, 1), {cycle(1, {-1, 0})});
    EXPECT_EQ(classRows(run(settings)), (Rows{"..D", "..D"}));
    model.InitialValues[1] = 1000;
    EXPECT_EQ(classRows(run(settings)), (Rows{"...", "..."}));
}

TEST_F(BasinsCoreTest, TheEscapeTestAgreesWithTheDistanceAtTheRadius)
{
    // The orbits stand still, so each cell escapes exactly when its start lies beyond
    // the radius; the cells crowd round the circle of radius 1000 (x = 600, y = 800).
    load("x=0, y=0", "", "", "x = x");
    BasinsSettings settings = settingsFor(domainOf(600 - 1e-10L, 600 + 1e-10L, 40, 800 - 1e-10L, 800 + 1e-10L, 40),
                                          {cycle(1, {-5000, 0})});
    settings.transient = 10;
    const CellImage image = run(settings);
    const DistanceMeasure measure{false, 2, 1, 2};
    int beyond = 0;
    for (int px = 0; px <= 40; ++px)
        for (int py = 0; py <= 40; ++py) {
            TStateVector start = model.InitialValues;
            start[1] = static_cast<double>(image.x(px));   // what the model's double step keeps
            start[2] = static_cast<double>(image.y(py));
            const bool escapes = !(StateDistance(start, model.InitialValues, measure) <= 1000);
            beyond += escapes;
            EXPECT_EQ(image.cellClass(px, py), escapes ? Divergence : NonConvergence) << px << " " << py;
        }
    EXPECT_GT(beyond, 100);
    EXPECT_LT(beyond, 41 * 41 - 100);
}

TEST_F(BasinsCoreTest, AFailingModelCallMarksItsCellsAndShowsOneErrorBox)
{
    load("x=0, y=0", "", "", "if x > 0.6 then error('out of range') end\r\nx = 0.5*x\r\ny = 0.5*y");
    const CellImage image = run(settingsFor(domainOf(0, 1, 4, 0, 1, 1), {cycle(1, {0, 0})}));
    EXPECT_EQ(classRows(image), (Rows{"111DD", "111DD"}));
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error in variable/function name"}));
    // After the image a failing call shows its box again.
    TStateVector values = model.InitialValues;
    values[1] = 1;
    EXPECT_FALSE(step(values));
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(BasinsCoreTest, AStopEndsTheImageBeforeTheNextCellAndIsTaken)
{
    load("x=0, y=0", "", "", "x = 0.5*x\r\ny = 0.5*y");
    const BasinsSettings settings = settingsFor(domainOf(0, 1, 2, 0, 1, 1), {cycle(1, {0, 0})});
    RecordingProgress progress;
    progress.stopAtPass = 4;
    const CellImage image = run(settings, progress);
    EXPECT_EQ(classRows(image), (Rows{"11 ", "1  "})) << "three cells before the fourth pass";
    EXPECT_FALSE(progress.stopRequested);
    EXPECT_EQ(progress.ranges, std::vector<int>{2});
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 1}));

    // A Stop already pending ends the image before its first cell.
    RecordingProgress pending;
    pending.stopRequested = true;
    EXPECT_EQ(classRows(run(settings, pending)), (Rows{"   ", "   "}));
    EXPECT_FALSE(pending.stopRequested);
}

TEST_F(BasinsCoreTest, OnlyTheProgressSinkTellsTheImageOfStop)
{
    load("x=0, y=0", "", "", "x = 0.5*x\r\ny = 0.5*y");
    state().StopRequested = true;   // the program's request, which only the progress window takes
    EXPECT_EQ(classRows(run(settingsFor(domainOf(0, 1, 2, 0, 1, 1), {cycle(1, {0, 0})}))), (Rows{"111", "111"}));
    EXPECT_TRUE(state().StopRequested);
    resetModelState();
}

TEST_F(BasinsCoreTest, NewtonsMethodDividesThePlaneIntoThreeBasins)
{
    // z -> z - (z^3 - 1) / (3 z^2) for z = x + iy, with its three roots as cycles.
    load("x=0.5, y=0.8", "", "",
         "r4=(x^2+y^2)^2\r\nx1=2*x/3+(x^2-y^2)/(3*r4)\r\ny1=2*y/3-2*x*y/(3*r4)\r\nx=x1\r\ny=y1");
    const long double h = 0.866025403784438646763723170752936183L;
    BasinsSettings settings = settingsFor(domainOf(-2, 2, 40, -2, 2, 40),
                                          {cycle(1, {1, 0}), cycle(1, {-0.5L, h}), cycle(1, {-0.5L, -h})});
    settings.transient = 50;
    const CellImage image = run(settings);
    int counts[5] = {0, 0, 0, 0, 0};   // non-convergence, divergence, the three roots
    for (int px = 0; px <= 40; ++px)
        for (int py = 0; py <= 40; ++py)
            ++counts[image.cellClass(px, py) + 1];
    const int cells = 41 * 41;
    EXPECT_EQ(counts[0], 0);
    // An orbit that comes close to the pole at 0 jumps beyond the escape radius.
    EXPECT_LT(counts[1], cells / 100);
    EXPECT_EQ(image.cellClass(20, 20), Divergence) << "the origin itself";
    for (int root = 1; root <= 3; ++root) {
        EXPECT_GT(counts[root + 1], cells * 0.30) << root;
        EXPECT_LT(counts[root + 1], cells * 0.37) << root;
    }
    EXPECT_EQ(image.cellClass(40, 20), 1) << "x = 2 on the real axis";
}

TEST_F(BasinsCoreTest, SettingsThatCannotBeComputedAreRefused)
{
    struct Case {
        const char* inivals;
        int kind;
        long double stepSize;
        void (*change)(BasinsSettings&);
        const char* message;
    };
    const Case cases[] = {
        {"x=0", ModelKindDiscrete, 0.01L, [](BasinsSettings& s) { s.verticalVariable = 1; },
         "Basins of attraction need a model with at least two variables."},
        {"x=0, y=0", ModelKindDiscrete, 0.01L, [](BasinsSettings& s) { s.verticalVariable = 0; },
         "Choose the variables of both axes."},
        {"x=0, y=0", ModelKindDiscrete, 0.01L, [](BasinsSettings& s) { s.horizontalVariable = 3; },
         "Choose the variables of both axes."},
        {"x=0, y=0", ModelKindDiscrete, 0.01L, [](BasinsSettings& s) { s.epsilon = 0; },
         "Epsilon must be greater than 0."},
        {"x=0, y=0", ModelKindDiscrete, 0.01L, [](BasinsSettings& s) { s.epsilon = -1e-3L; },
         "Epsilon must be greater than 0."},
        {"x=0, y=0", ModelKindDiscrete, 0.01L, [](BasinsSettings& s) { s.domain.vertical.resolution = 0; },
         "The resolution must be at least 1."},
        {"x=0, y=0", ModelKindDiscrete, 0.01L, [](BasinsSettings& s) { s.cycles.resize(101); },
         "At most 100 cycles can be listed."},
        {"x=0, y=0", ModelKindContinuous, 0, [](BasinsSettings&) {},
         "The step size of a continuous model must be greater than 0."},
        {"x=0, y=0", ModelKindContinuous, 0.01L, [](BasinsSettings& s) { s.cycles.resize(100); }, nullptr},
        {"x=0, y=0", ModelKindDiscrete, 0.01L, [](BasinsSettings& s) { s.verticalVariable = 1; }, nullptr},
    };
    for (const Case& c : cases) {
        load(c.inivals, "", "", "x = x", c.kind, c.stepSize);
        BasinsSettings settings = settingsFor(domainOf(0, 1, 2, 0, 1, 2), {cycle(1, {0, 0})});
        c.change(settings);
        const std::optional<Refusal> refusal = validateBasins(settings, model);
        if (!c.message) {
            EXPECT_FALSE(refusal) << refusal->message;
            continue;
        }
        ASSERT_TRUE(refusal) << c.message;
        EXPECT_EQ(refusal->message, c.message);
    }
}
