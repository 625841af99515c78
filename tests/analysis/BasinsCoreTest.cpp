// The basins of attraction without a window: which listed cycle each cell's orbit
// settles on, divergence, the distance over two or all variables, failed model calls,
// Stop, and the settings that cannot be computed.
#include <gtest/gtest.h>
#include <cfenv>
#include <chrono>
#include <cmath>
#include <math.h>
#include <string>
#include <vector>

#include "analysis/basins/core/BasinsCore.h"
#include "BasinImageTestSupport.h"
#include "CoreModelTest.h"
#include "RecordingProgress.h"
#include "RefusalCheck.h"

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

// Newton's method for z^3 - 1 with z = x + iy, as a model text.
const char* NewtonModel = "r4=(x^2+y^2)^2\r\nx1=2*x/3+(x^2-y^2)/(3*r4)\r\ny1=2*y/3-2*x*y/(3*r4)\r\nx=x1\r\ny=y1";
const long double RootImaginary = 0.866025403784438646763723170752936183L;   // sqrt(3) / 2

// The basins of Newton's method for z^3 - 1, computed without the program: the model's
// step in doubles as Lua evaluates the text (x^2 through the C library's pow, left to
// right), failing on an invalid operation, a division by zero or an overflow; the
// distances in extended precision. A cell runs its transient from its own start,
// diverging on a failed step or beyond 1000 from the initial values, then makes one
// matching pass over the three roots (each of period 1) and its closing step.
class NewtonBasins {
public:
    NewtonBasins(long double initialX, long double initialY, int transient)
        : m_initialX(initialX), m_initialY(initialY), m_transient(transient)
    {
    }

    CellClass classOf(long double startX, long double startY) const
    {
        double x = static_cast<double>(startX);
        double y = static_cast<double>(startY);
        for (int i = 0; i < m_transient; ++i) {
            if (!step(x, y) || !(distance(x, y, m_initialX, m_initialY) <= 1000))
                return Divergence;
        }
        const long double roots[3][2] = {{1, 0}, {-0.5L, RootImaginary}, {-0.5L, -RootImaginary}};
        CellClass found = NonConvergence;
        for (int root = 0; root < 3; ++root) {
            if (!(distance(x, y, roots[root][0], roots[root][1]) < 0.001L))
                continue;
            if (!step(x, y))
                return Divergence;
            if (distance(x, y, roots[root][0], roots[root][1]) < 0.001L)
                found = root + 1;
        }
        return step(x, y) ? found : Divergence;
    }

private:
    static bool step(double& x, double& y)
    {
        // Through a pointer, so that the compiler cannot turn pow(x, 2) into x * x.
        double (*volatile power)(double, double) = ::pow;
        std::feclearexcept(FE_ALL_EXCEPT);
        const double r4 = power(power(x, 2) + power(y, 2), 2);
        const double x1 = 2 * x / 3 + (power(x, 2) - power(y, 2)) / (3 * r4);
        const double y1 = 2 * y / 3 - 2 * x * y / (3 * r4);
        if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW))
            return false;
        x = x1;
        y = y1;
        return true;
    }
    static long double distance(long double x, long double y, long double toX, long double toY)
    {
        const long double dx = x - toX;
        const long double dy = y - toY;
        return sqrtl(dx * dx + dy * dy);
    }

    long double m_initialX, m_initialY;
    int m_transient;
};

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

TEST_F(BasinsCoreTest, ADistanceOfExactlyEpsilonIsNoMatch)
{
    // Halving and doubling are exact, so each cell's distance from the cycle (0, 0) is
    // known to the bit: the test before the period's step sees the distance of the cell
    // after two transient steps, the test after it that of one step more. Epsilon is
    // 1/4; `below` lies one part in 2^20 closer.
    const long double eps = 0.25L;
    const long double below = 1 - 0x1p-20L;
    struct Case {
        const char* name;
        const char* text;
        long double x;   // the cell's start
        CellClass cls;
    };
    const Case cases[] = {
        {"exactly eps before the step", "x = 0.5*x\r\ny = 0.5*y", 4 * eps, NonConvergence},
        {"just within eps before the step", "x = 0.5*x\r\ny = 0.5*y", 4 * eps * below, 1},
        {"exactly eps after the step", "x = 2*x\r\ny = 2*y", eps / 8, NonConvergence},
        {"just within eps after the step", "x = 2*x\r\ny = 2*y", eps / 8 * below, 1},
    };
    for (const Case& c : cases) {
        load("x=0, y=0", "", "", c.text);
        BasinsSettings settings = settingsFor(domainOf(c.x, c.x, 1, 0, 0, 1), {cycle(1, {0, 0})});
        settings.transient = 2;
        settings.epsilon = eps;
        EXPECT_EQ(run(settings).cellClass(0, 0), c.cls) << c.name;
    }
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

TEST_F(BasinsCoreTest, AStepThatFailsAnywhereInTheCellMakesItDiverge)
{
    // n counts the steps while the state stands on the cycle: two transient steps, the
    // period's step and the closing step of the pass; the step from n = failAt fails.
    struct Case {
        int failAt;
        CellClass cls;
    };
    const Case cases[] = {{1, Divergence}, {2, Divergence}, {3, Divergence}, {4, 1}};
    for (const Case& c : cases) {
        load("x=0, y=0, n=0", "", "", "if n == " + std::to_string(c.failAt) + " then n = n/0 end\r\nn = n + 1");
        BasinsSettings settings = settingsFor(domainOf(0, 0, 1, 0, 0, 1), {cycle(1, {0, 0, 0})});
        settings.transient = 2;
        EXPECT_EQ(run(settings).cellClass(0, 0), c.cls) << "failing from n = " << c.failAt;
    }
    EXPECT_TRUE(boxes.empty()) << "an arithmetic fault shows no message";
}

TEST_F(BasinsCoreTest, AStopEndsTheImageBeforeTheNextCellAndIsTaken)
{
    // The passes of the user interface are those of one thread, cell by cell.
    const ImageThreadsFixed oneThread(1);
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
    // z -> z - (z^3 - 1) / (3 z^2) for z = x + iy, with its three roots as cycles, over
    // [-2, 2]^2 at resolution 100; every cell as an independent Newton iteration has it.
    load("x=0.5, y=0.8", "", "", NewtonModel);
    BasinsSettings settings =
        settingsFor(domainOf(-2, 2, 100, -2, 2, 100), {cycle(1, {1, 0}), cycle(1, {-0.5L, RootImaginary}),
                                                      cycle(1, {-0.5L, -RootImaginary})});
    settings.transient = 50;
    const CellImage image = run(settings);

    const NewtonBasins expected(model.InitialValues[1], model.InitialValues[2], settings.transient);
    int counts[5] = {0, 0, 0, 0, 0};   // non-convergence, divergence, the three roots
    int expectedCounts[5] = {0, 0, 0, 0, 0};
    for (int px = 0; px <= 100; ++px)
        for (int py = 0; py <= 100; ++py) {
            const CellClass cls = expected.classOf(-2 + px * (4.0L / 100), 2 - py * (4.0L / 100));
            EXPECT_EQ(image.cellClass(px, py), cls) << px << " " << py;
            ++counts[image.cellClass(px, py) + 1];
            ++expectedCounts[cls + 1];
        }
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(counts[k], expectedCounts[k]) << "class " << k - 1;

    // The independent computation itself sees three basins of about a third each, the
    // two complex roots' alike; the few orbits that come close to the pole at 0 jump away.
    EXPECT_EQ(std::vector<int>(expectedCounts, expectedCounts + 5), (std::vector<int>{0, 11, 3594, 3298, 3298}));
    EXPECT_EQ(image.cellClass(50, 50), Divergence) << "the origin itself";
    EXPECT_EQ(image.cellClass(100, 50), 1) << "x = 2 on the real axis";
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
        {"x=0, y=0", ModelKindDiscrete, 0.01L, [](BasinsSettings& s) { s.transient = -1; },
         "The number of transient iterations must not be negative."},
        {"x=0, y=0", ModelKindDiscrete, 0.01L, [](BasinsSettings& s) { s.transient = 0; }, nullptr},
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
        EXPECT_TRUE(refusesWith(refusal, c.message));
    }
}
