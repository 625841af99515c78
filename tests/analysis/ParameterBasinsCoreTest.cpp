// The parameter basins of periodic cycles without a window: the period found for each
// cell of the parameter plane, the order and repetitions of the candidates, divergence,
// Stop, the parameters restored, and the settings that cannot be computed.
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <vector>

#include "analysis/parameterbasins/core/ParameterBasinsCore.h"
#include "BasinImageTestSupport.h"
#include "CoreModelTest.h"
#include "RecordingProgress.h"
#include "RefusalCheck.h"

namespace {

using Rows = std::vector<std::string>;

ParameterBasinsSettings settingsFor(ImageDomain domain, std::vector<int> periods, int confirmations = 1)
{
    ParameterBasinsSettings settings;
    settings.domain = domain;
    settings.periods = std::move(periods);
    settings.confirmations = confirmations;
    return settings;
}

// Parameter values in every slot, so that a restore that missed one would show.
void fillParameterValues(ModelState& s)
{
    for (int i = 1; i <= MaxSlots; ++i)
        s.ParameterValues[i] = 0.1L * i + 1e-17L;
}

class ParameterBasinsCoreTest : public CoreModelTest {
protected:
    // The logistic map with a second parameter that it does not use.
    void loadLogistic() { load("x=0.1", "r=3, d=0", "", "x = r*x*(1-x)"); }
    CellImage run(const ParameterBasinsSettings& settings, ProgressSink& progress)
    {
        EXPECT_FALSE(validateParameterBasins(settings, model));
        CellImage image(settings.domain, static_cast<int>(settings.periods.size()), cellColoursOf(model));
        computeParameterBasinsImage(model, settings, image, progress, std::chrono::nanoseconds(0));
        return image;
    }
    CellImage run(const ParameterBasinsSettings& settings)
    {
        RecordingProgress progress;
        return run(settings, progress);
    }
};

}

TEST_F(ParameterBasinsCoreTest, TheLogisticMapShowsItsPeriodsAlongTheParameter)
{
    loadLogistic();
    ParameterBasinsSettings settings = settingsFor(domainOf(0.5L, 4.5L, 400, 0, 1, 1), {1, 2, 3, 4});
    settings.transient = 100;
    settings.epsilon = 0.001L;
    const CellImage image = run(settings);
    struct Case {
        int px;   // r = 0.5 + px / 100
        CellClass cls;
    };
    const Case cases[] = {{0, 1}, {200, 1}, {270, 2}, {300, 4}, {333, 3}, {400, Divergence}};
    for (const Case& c : cases) {
        EXPECT_EQ(image.cellClass(c.px, 0), c.cls) << "r = " << double(image.x(c.px));
        EXPECT_EQ(image.cellClass(c.px, 1), c.cls) << "the dummy parameter plays no part";
    }
}

TEST_F(ParameterBasinsCoreTest, TheFirstCandidateInGridOrderThatPassesDecides)
{
    // r = 3.2: a cycle of period 2, which also returns after 4 steps.
    struct Case {
        std::vector<int> periods;
        int confirmations;
        CellClass cls;
        std::int64_t steps;   // of one cell
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 1, 2, 100 + 1 + 2 + 2},   // period 1 fails after 1 step, 2 returns twice
        {{4, 2}, 1, 1, 100 + 4 + 4},
        {{1, 2}, 3, 2, 100 + 1 + 2 * 4},          // the orbit returns after 2, 4, 6 and 8 steps
        {{0, 2}, 1, 1, 100},                      // period 0: no steps, distance 0
        {{1, 3}, 1, NonConvergence, 100 + 1 + 3},
    };
    for (const Case& c : cases) {
        loadLogistic();
        const CellImage image = run(settingsFor(domainOf(3.2L, 3.2L, 1, 0, 0, 1), c.periods, c.confirmations));
        EXPECT_EQ(image.cellClass(0, 0), c.cls) << c.periods.front() << " " << c.confirmations;
        EXPECT_EQ(image.modelSteps, 4 * c.steps) << c.periods.front() << " " << c.confirmations;
    }
}

TEST_F(ParameterBasinsCoreTest, EveryConfirmingRepetitionIsMadeAndMustReturn)
{
    // x' = x + d drifts by d per step: it stays within eps of its reference for fewer
    // than eps / d steps, so more repetitions need a smaller drift.
    load("x=0", "d=0, e=0", "", "x = x + d");
    ParameterBasinsSettings settings = settingsFor(domainOf(0.0001L, 0.0003L, 2, 0, 0, 1), {1}, 3);
    settings.epsilon = 0.001L;
    // After 4 steps: 0.0004, 0.0008 and 0.0012 away.
    EXPECT_EQ(classRows(run(settings)), (Rows{"11.", "11."}));
    settings.confirmations = 8;   // after 9 steps: 0.0009, 0.0018, 0.0027
    EXPECT_EQ(classRows(run(settings)), (Rows{"1..", "1.."}));
}

TEST_F(ParameterBasinsCoreTest, AReturnOfExactlyEpsilonDoesNotCount)
{
    // x' = x + d from 0 returns d away after one step and 2d after two, exactly for
    // these d: the first return decides with no confirmation, the second with one.
    // Epsilon is 1/4; `below` lies one part in 2^20 closer.
    const long double eps = 0.25L;
    const long double below = 1 - 0x1p-20L;
    struct Case {
        const char* name;
        long double d;
        int confirmations;
        CellClass cls;
    };
    const Case cases[] = {
        {"the first return exactly eps away", eps, 0, NonConvergence},
        {"the first return just within eps", eps * below, 0, 1},
        {"the confirmation exactly eps away", eps / 2, 1, NonConvergence},
        {"the confirmation just within eps", eps / 2 * below, 1, 1},
    };
    for (const Case& c : cases) {
        load("x=0", "d=0, e=0", "", "x = x + d");
        ParameterBasinsSettings settings = settingsFor(domainOf(c.d, c.d, 1, 0, 0, 1), {1}, c.confirmations);
        settings.transient = 0;
        settings.epsilon = eps;
        EXPECT_EQ(run(settings).cellClass(0, 0), c.cls) << c.name;
    }
}

TEST_F(ParameterBasinsCoreTest, TheParameterValuesComeBackBitForBit)
{
    // The passes of the user interface are those of one thread, cell by cell.
    const ImageThreadsFixed oneThread(1);
    loadLogistic();
    fillParameterValues(model);
    const RealTable before = model.ParameterValues;
    const ParameterBasinsSettings settings = settingsFor(domainOf(2.5L, 4.5L, 4, 0, 1, 2), {1, 2});
    const CellImage full = run(settings);
    EXPECT_EQ(model.ParameterValues, before);
    EXPECT_EQ(full.cellClass(4, 0), Divergence);

    RecordingProgress progress;
    progress.stopAtPass = 7;
    const CellImage stopped = run(settings, progress);
    for (int px = 0; px <= 4; ++px)
        for (int py = 0; py <= 2; ++py)
            EXPECT_EQ(stopped.cellClass(px, py), px < 2 ? full.cellClass(px, py) : NotComputed) << px << " " << py;
    EXPECT_EQ(model.ParameterValues, before);
    EXPECT_FALSE(progress.stopRequested);
}

TEST_F(ParameterBasinsCoreTest, TheSameParameterOnBothAxesTakesTheVerticalValue)
{
    loadLogistic();
    ParameterBasinsSettings settings = settingsFor(domainOf(3.2L, 3.2L, 1, 2.5L, 3.5L, 1), {1, 2, 3, 4});
    settings.horizontalParameter = 1;
    settings.verticalParameter = 1;
    // Rows from the top: r = 3.5 (period 4) and 2.5 (period 1), never the 3.2 of period 2.
    EXPECT_EQ(classRows(run(settings)), (Rows{"44", "11"}));
}

TEST_F(ParameterBasinsCoreTest, SettingsThatCannotBeComputedAreRefused)
{
    struct Case {
        const char* params;
        void (*change)(ParameterBasinsSettings&);
        const char* message;
        int kind = ModelKindDiscrete;
        long double stepSize = 0.01L;
    };
    const Case cases[] = {
        {"r=3", [](ParameterBasinsSettings& s) { s.verticalParameter = 1; },
         "Parameter basins need a model with at least two parameters."},
        {"", [](ParameterBasinsSettings& s) { s.horizontalParameter = 0; },
         "Parameter basins need a model with at least two parameters."},
        {"r=3, d=0", [](ParameterBasinsSettings& s) { s.verticalParameter = 0; },
         "Choose the parameters of both axes."},
        {"r=3, d=0", [](ParameterBasinsSettings& s) { s.epsilon = 0; }, "Epsilon must be greater than 0."},
        {"r=3, d=0", [](ParameterBasinsSettings& s) { s.domain.horizontal.resolution = -1; },
         "The resolution must be at least 1."},
        {"r=3, d=0", [](ParameterBasinsSettings& s) { s.periods.assign(101, 1); },
         "At most 100 cycle periods can be listed."},
        {"r=3, d=0", [](ParameterBasinsSettings& s) { s.periods.assign(100, 1); }, nullptr},
        {"r=3, d=0", [](ParameterBasinsSettings& s) { s.transient = -1; },
         "The numbers of iterations must not be negative."},
        {"r=3, d=0", [](ParameterBasinsSettings& s) { s.confirmations = -1; },
         "The numbers of iterations must not be negative."},
        {"r=3, d=0", [](ParameterBasinsSettings& s) { s.transient = s.confirmations = 0; }, nullptr},
        {"r=3, d=0", [](ParameterBasinsSettings&) {}, "The step size of a continuous model must be greater than 0.",
         ModelKindContinuous, 0},
        {"r=3, d=0", [](ParameterBasinsSettings&) {}, nullptr, ModelKindContinuous, 0.01L},
        {"r=3, d=0", [](ParameterBasinsSettings& s) { s.domain.vertical.resolution = 0; },
         "The resolution must be at least 1."},
    };
    for (const Case& c : cases) {
        load("x=0.1", c.params, "", "x = x", c.kind, c.stepSize);
        ParameterBasinsSettings settings = settingsFor(domainOf(0, 1, 2, 0, 1, 2), {1});
        c.change(settings);
        const std::optional<Refusal> refusal = validateParameterBasins(settings, model);
        EXPECT_TRUE(refusesWith(refusal, c.message));
    }
}
