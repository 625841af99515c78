// The noise addition: which steps draw and add, the exact deviates, their distribution
// and the faults near the largest long double.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/FpFaults.h"
#include "RandomSeedBefore.h"
#include "shell/core/ModelState.h"
#include "stepping/core/Noise.h"
#include "stepping/core/RandomGenerator.h"

namespace {

// Dividing a 32-bit seed by this gives a draw from 0 up to but not including 1.
constexpr long double TwoTo32 = 4294967296.0L;
constexpr long double Largest = std::numeric_limits<long double>::max();

// How many advances lead from one seed to the other (-1 when more than ten).
int drawsBetween(std::uint32_t before, std::uint32_t after)
{
    for (int draws = 0; draws <= 10; ++draws) {
        if (before == after)
            return draws;
        // One advance of the generator; unsigned arithmetic wraps modulo 2^32. From 0 the seeds
        // run 1, 134775814, 3698175007, which is how three draws are told from one.
        before = before * 134775813u + 1u;
    }
    return -1;
}

class NoiseAddition : public ::testing::Test {
protected:
    // Noise on with the settings a first OK could store: normal, sigma 1, every step a
    // candidate, probability 1, into slot 1; the generator at 0.
    void SetUp() override
    {
        model = ModelState();
        GeneratorSeed = 0;
        ModelState& s = model;
        s.NoiseEnabled = true;
        s.NoiseStdDev = 1;
        s.NoiseProbability = 1;
        s.NoiseInterval = 1;
        s.NoiseCounter = 0;
        s.NoiseDistribution = NoiseNormal;
        s.NoiseVariable = 1;
    }
    // The deviate that one addition puts into slot 1 of a zero state.
    long double oneDeviate()
    {
        TStateVector x{};
        AddNoise(model, x);
        return x[1];
    }

    ModelState model;
};

}

TEST_F(NoiseAddition, DrawsCountsAndAddsOnTheCandidateSteps)
{
    struct Case {
        const char* name;
        std::function<void(ModelState&)> settings;
        std::vector<int> drawsPerStep;
        std::vector<bool> addedPerStep;
        int counterAfter;
    };
    const std::vector<bool> never(3, false);
    const std::vector<bool> always(3, true);
    const Case cases[] = {
        {"noise off", [](ModelState& s) { s.NoiseEnabled = false; }, {0, 0, 0}, never, 0},
        {"sigma zero", [](ModelState& s) { s.NoiseStdDev = 0; }, {0, 0, 0}, never, 0},
        {"sigma negative", [](ModelState& s) { s.NoiseStdDev = -1; }, {0, 0, 0}, never, 0},
        {"p one", [](ModelState&) {}, {3, 3, 3}, always, 0},
        {"p above one", [](ModelState& s) { s.NoiseProbability = 2; }, {3, 3, 3}, always, 0},
        {"p zero", [](ModelState& s) { s.NoiseProbability = 0; }, {1, 1, 1}, never, 0},
        {"p negative", [](ModelState& s) { s.NoiseProbability = -0.5L; }, {1, 1, 1}, never, 0},
        {"interval 3", [](ModelState& s) { s.NoiseInterval = 3; }, {3, 1, 1, 3, 1, 1, 3},
         {true, false, false, true, false, false, true}, 1},
        {"interval 3, counter at 2", [](ModelState& s) { s.NoiseInterval = 3; s.NoiseCounter = 2; },
         {1, 3, 1}, {false, true, false}, 2},
        {"variable 0", [](ModelState& s) { s.NoiseVariable = 0; }, {3, 3, 3}, never, 0},
        {"variable 201", [](ModelState& s) { s.NoiseVariable = 201; }, {3, 3, 3}, never, 0},
        {"variable 200", [](ModelState& s) { s.NoiseVariable = 200; }, {3, 3, 3}, always, 0},
        {"no distribution", [](ModelState& s) { s.NoiseDistribution = 0; }, {3, 3, 3}, never, 0},
        {"uniform", [](ModelState& s) { s.NoiseDistribution = NoiseUniform; }, {3, 3, 3}, always, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.settings(model);
        TStateVector x{};
        x.fill(0.5L);
        for (std::size_t step = 0; step < c.drawsPerStep.size(); ++step) {
            const TStateVector before = x;
            const std::uint32_t seed = GeneratorSeed;
            AddNoise(model, x);
            EXPECT_EQ(drawsBetween(seed, GeneratorSeed), c.drawsPerStep[step]) << "step " << step + 1;
            EXPECT_EQ(x != before, c.addedPerStep[step]) << "step " << step + 1;
        }
        EXPECT_EQ(model.NoiseCounter, c.counterAfter);
    }
}

TEST_F(NoiseAddition, AddsOnlyToTheNoiseVariable)
{
    model.NoiseVariable = 3;
    TStateVector x{};
    x[3] = 10;
    AddNoise(model, x);
    EXPECT_NE(x[3], 10);
    x[3] = 0;
    EXPECT_EQ(x, TStateVector{});
}

TEST_F(NoiseAddition, NormalDeviateIsBoxMullerOfTheSecondAndThirdDraw)
{
    model.NoiseStdDev = 3;
    // From seed 0 the three draws are the seeds 1, 134775814 and 3698175007.
    const long double u1 = 134775814.0L / TwoTo32;
    const long double u2 = 3698175007.0L / TwoTo32;
    const long double expected = sqrtl(logl(u1) * -2) * 3 * cosl(6.283185307179586477L * u2);
    EXPECT_EQ(oneDeviate(), expected);
}

TEST_F(NoiseAddition, UniformDeviateHasTheFactorSqrt12)
{
    ModelState& s = model;
    s.NoiseDistribution = NoiseUniform;
    s.NoiseStdDev = 3;
    const long double u1 = 134775814.0L / TwoTo32;
    EXPECT_EQ(oneDeviate(), sqrtl(12.0L) * (u1 - 0.5L) * 3);
}

TEST_F(NoiseAddition, FirstDrawOfZeroBecomesOneHundredth)
{
    model.NoiseDistribution = NoiseUniform;
    GeneratorSeed = seedBefore(seedBefore(0));   // the second draw is 0
    EXPECT_EQ(oneDeviate(), sqrtl(12.0L) * (0.01L - 0.5L));
}

TEST_F(NoiseAddition, ProbabilityZeroAddsOnlyWhenTheCandidateDrawIsZero)
{
    model.NoiseProbability = 0;
    GeneratorSeed = seedBefore(0);
    EXPECT_NE(oneDeviate(), 0);
    EXPECT_EQ(oneDeviate(), 0);
}

TEST_F(NoiseAddition, DeviatesHaveMeanZeroAndStandardDeviationSigma)
{
    constexpr int Count = 100000;
    constexpr long double Sigma = 2;
    for (int distribution : {NoiseNormal, NoiseUniform}) {
        SCOPED_TRACE(distribution == NoiseNormal ? "normal" : "uniform");
        SetUp();
        model.NoiseDistribution = distribution;
        model.NoiseStdDev = Sigma;
        long double sum = 0;
        long double sumOfSquares = 0;
        long double largest = 0;
        for (int i = 0; i < Count; ++i) {
            const long double d = oneDeviate();
            sum += d;
            sumOfSquares += d * d;
            largest = std::max(largest, fabsl(d));
        }
        const long double mean = sum / Count;
        const long double deviation = sqrtl(sumOfSquares / Count - mean * mean);
        EXPECT_NEAR(static_cast<double>(mean), 0.0, 0.03);
        EXPECT_NEAR(static_cast<double>(deviation), static_cast<double>(Sigma), 0.04);
        if (distribution == NoiseUniform) {
            EXPECT_LE(largest, sqrtl(3.0L) * Sigma);
        }
    }
}

TEST_F(NoiseAddition, OverflowThrowsAndLeavesSlotAndCounterAlone)
{
    struct Case {
        const char* name;
        int distribution;
        long double sigma;
        long double value;
    };
    const Case cases[] = {
        {"normal deviate overflows", NoiseNormal, Largest, 1},
        {"uniform deviate overflows", NoiseUniform, Largest, 1},
        {"sum overflows", NoiseUniform, Largest / 2, -Largest},   // deviate about -0.81 Largest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ModelState& s = model;
        s.NoiseDistribution = c.distribution;
        s.NoiseStdDev = c.sigma;
        s.NoiseInterval = 3;
        TStateVector x{};
        x[1] = c.value;
        try {
            AddNoise(model, x);
            ADD_FAILURE() << "no fault";
        } catch (const FloatingPointError& error) {
            EXPECT_STREQ(error.what(), "Floating point overflow");
        }
        EXPECT_EQ(x[1], c.value);
        EXPECT_EQ(s.NoiseCounter, 0);
        EXPECT_FALSE(fpFaultRaised());
    }
}

TEST_F(NoiseAddition, FaultFlagsRaisedBeforeItAreNotItsFaults)
{
    TStateVector x{};
    clearFpFaults();
    std::feraiseexcept(FE_OVERFLOW);
    EXPECT_NO_THROW(AddNoise(model, x));

    // While it does no arithmetic it leaves the caller's flags alone.
    model.NoiseEnabled = false;
    std::feraiseexcept(FE_OVERFLOW);
    EXPECT_NO_THROW(AddNoise(model, x));
    EXPECT_TRUE(fpFaultRaised());
    clearFpFaults();
}

TEST(NoiseReseeding, GeneratorTakesTheNoiseSeedsThirtyTwoBits)
{
    resetModelState();
    state().NoiseCounter = 2;
    // The low 32 bits of -1 are all ones, so the unsigned generator seed becomes 0xFFFFFFFF.
    NoiseSeed = -1;
    reseedWithNoiseSeed();
    EXPECT_EQ(GeneratorSeed, 0xFFFFFFFFu);
    NoiseSeed = 12345;
    reseedWithNoiseSeed();
    EXPECT_EQ(GeneratorSeed, 12345u);
    EXPECT_EQ(state().NoiseCounter, 2);
    // A plain TEST has no TearDown, so the global is put back by hand.
    NoiseSeed = 0;
}
