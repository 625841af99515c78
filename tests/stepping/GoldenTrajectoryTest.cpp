// Golden trajectories: whole runs of the model step, quiet and noisy, against values
// from a stepper written apart from this one (model arithmetic in double, the state and
// the Runge-Kutta stages in long double). They pin the order of every operation.
#include <functional>
#include <vector>

#include "CoreModelTest.h"
#include "stepping/core/ModelOrbit.h"
#include "stepping/core/RandomGenerator.h"
#include "stepping/core/StepBatch.h"

namespace {

struct Checkpoint {
    // Counted from the start of the run, not from the checkpoint before, and rising within a
    // trajectory: a smaller number after a larger one would make no step and compare the wrong
    // state.
    int step;
    // Element 0 is slot 1. The plot variables follow the model's variables, so two variables and
    // two plot variables give four values.
    std::vector<long double> slots;   // the slots 1..n after that many steps
};

struct Trajectory {
    const char* name;
    const char* inivals;
    const char* params;
    const char* hvars;
    const char* text;
    int kind;
    std::function<void(ModelState&)> noise;   // switches noise on, or nothing
    std::vector<Checkpoint> checkpoints;
};

// Shared by the quiet run and both noisy ones, so their values differ through the noise alone. The
// first quiet step gives 3.7 * 0.25 * 0.75 = 0.69375.
const char* const LogisticText = "x=a*x*(1-x)";

// Probability 1 and interval 1 put noise on every step, so a single draw too many or too few
// shifts the rest of the run.
void normalNoise(ModelState& s)
{
    s.NoiseEnabled = true;
    s.NoiseDistribution = NoiseNormal;
    s.NoiseStdDev = 0.001L;
    s.NoiseProbability = 1;
    s.NoiseInterval = 1;
    s.NoiseCounter = 0;
    s.NoiseVariable = 1;
    // The seed is a global outside ModelState. It has to be set again before each run, or the
    // second test would go on with the numbers left by the first.
    GeneratorSeed = 12345;
}

// Covers the interval and the probability together. With the counter at 0 the first step is
// already noisy: the table has 0.69324 there, against 0.69375 in the quiet run.
void uniformNoise(ModelState& s)
{
    s.NoiseEnabled = true;
    s.NoiseDistribution = NoiseUniform;
    s.NoiseStdDev = 0.01L;
    s.NoiseProbability = 0.5L;
    s.NoiseInterval = 3;
    s.NoiseCounter = 0;
    s.NoiseVariable = 1;
    GeneratorSeed = 4242;
}

// The values carry 21 significant digits, enough to restore an 80-bit long double exactly, and
// need the L suffix, without which they would be rounded to double. Plot variables are computed
// from the values before the step: the delayed logistic starts at x = y = 0.1, so step 1 lists k =
// 0.1 - 0.1 = 0 and l = 0.2^2 = 0.04 beside the new x = 2.1 * 0.1 * 0.9 = 0.189.
const Trajectory Trajectories[] = {
    {"logistic", "x=0.25", "a=3.7", "", LogisticText, ModelKindDiscrete, nullptr,
     {
         {1, {0.693750000000000088818L}},
         {10, {0.916442496261789085743L}},
         {100, {0.839902755605186346344L}},
         {1000, {0.524096197818465725504L}},
         {5000, {0.896655701763185764008L}},
     }},
    {"Henon", "x=0, y=0", "a=1.4, b=0.3", "", "x1 = 1 - a*x*x + y\r\ny = b*x\r\nx = x1", ModelKindDiscrete, nullptr,
     {
         {1, {1L, 0L}},
         {10, {-1.04610499831015957284L, 0.354941572860820453439L}},
         {100, {0.591155110232076119736L, 0.137401579916818006311L}},
         {1000, {1.08003083631241736384L, 0.0916116511188855842107L}},
         {5000, {0.888651315601436619929L, -0.167714081950646215491L}},
     }},
    {"delayed logistic with plot variables", "x=0.1, y=0.1", "a=2.1", "k,l",
     "k = x - y\r\nl = (x + y)^2\r\nx1 = a*x*(1-y)\r\ny = x\r\nx = x1", ModelKindDiscrete, nullptr,
     {
         {1, {0.189000000000000029088L, 0.100000000000000005551L, 0L, 0.0400000000000000077716L}},
         {10, {0.720564379255994258422L, 0.470655461495042726217L, 0.19969384085191504985L, 0.549995896519133831148L}},
         {100, {0.758681954365748145719L, 0.526930349162858635559L, 0.212556298969151957756L, 0.707793092376711174829L}},
         {1000, {0.196250340555358282479L, 0.321394492349713956081L, -0.387833433622607581803L, 1.06218256914796049806L}},
         {5000, {0.647866953378815946252L, 0.407454578871781991634L, 0.164613999909023256407L, 0.422883792303050232153L}},
     }},
    {"Lorenz", "x=1, y=1, z=1", "s=10, r=28, b=2.6666666666666667", "",
     "local dx = s*(y-x)\r\nlocal dy = x*(r-z)-y\r\nlocal dz = x*y-b*z\r\nx, y, z = dx, dy, dz", ModelKindContinuous,
     nullptr,
     {
         {1, {1.01252611111111110451L, 1.2599529051111111144L, 0.984892463691358025152L}},
         {10, {2.13292448003918226379L, 4.47117613368909793759L, 1.11388316965290947586L}},
         {100, {-9.38641617528200909726L, -8.35535940445916863913L, 29.3826285275206404643L}},
         {1000, {-4.9093218771707794316L, -3.67337283072993618085L, 24.8131405521400465707L}},
         {5000, {11.8046085974212880592L, 20.0214883951644725835L, 18.9483479834022337067L}},
     }},
    // The plot variable e integrates x*x + y*y over time.
    {"damped oscillator with its energy integral", "x=1, y=0", "c=0.1", "e",
     "local dx = y\r\nlocal dy = -x - c*y\r\ne = x*x + y*y\r\nx, y = dx, dy", ModelKindContinuous, nullptr,
     {
         {1, {0.999950016666666666653L, -0.00999483500000000043211L, 0.00999999968349999971779L}},
         {10, {0.995020769710300573697L, -0.0993359083833338094962L, 0.09999834363513421808L}},
         {100, {0.554991704069033591211L, -0.800790070484625572732L, 0.986224975161357796441L}},
         {1000, {-0.529208626078852400261L, 0.323979379662938571556L, 6.35720023191677496063L}},
         {5000, {0.0763842634645439508531L, 0.0264784783890346360973L, 9.98232078449084421663L}},
     }},
    {"logistic with normal noise on every step", "x=0.25", "a=3.7", "", LogisticText, ModelKindDiscrete, normalNoise,
     {
         {1, {0.695131327613467856678L}},
         {10, {0.854685417606651749191L}},
         {100, {0.269676999839496558535L}},
         {1000, {0.768694567517145117027L}},
         {5000, {0.533413045522963834505L}},
     }},
    {"logistic with uniform noise on every third step, p 0.5", "x=0.25", "a=3.7", "", LogisticText,
     ModelKindDiscrete, uniformNoise,
     {
         {1, {0.693239892014177134909L}},
         {10, {0.858879567010060234237L}},
         {100, {0.911256273339847155945L}},
         {1000, {0.287512064106727571245L}},
         {5000, {0.889384419947507387505L}},
     }},
};

// How a run reaches its checkpoints: one model step at a time, or as the analyses run
// n steps in a row (in batches where the model allows).
enum class Stepping { Single, Runs };

class GoldenTrajectoryTest : public CoreModelTest {
protected:
    void expectCheckpoints(const Trajectory& t, Stepping stepping);
};

// Makes one unbroken run through the checkpoints, carrying v from one to the next, so an error in
// an early step also shows in the later, chaotic values.
void GoldenTrajectoryTest::expectCheckpoints(const Trajectory& t, Stepping stepping)
{
    TStateVector v = load(t.inivals, t.params, t.hvars, t.text, t.kind, 0.01L);
    // The plot variables start from 0 (an integrated one accumulates from there).
    for (int i = model.NumVariables + 1; i <= model.NumVariables + model.NumAuxPlotVars; ++i)
        v[i] = 0;
    // An empty function counts as false, so entries with nullptr stay quiet. Noise is set up after
    // the load and right before the first step, so the draws start from the seed.
    if (t.noise)
        t.noise(model);
    // The count runs on across trajectories, so only its growth tells whether this run used
    // batches.
    const std::int64_t batchedBefore = stepsMadeInBatches();
    int done = 0;
    for (const Checkpoint& c : t.checkpoints) {
        // Only the distance to the next checkpoint is made: 1, 9, 90, 900 and 4000 steps.
        if (stepping == Stepping::Runs)
            advanceModel(model, v, c.step - done);
        else
            for (int i = done; i < c.step; ++i)
                step(v);
        done = c.step;
        // EXPECT_EQ compares long doubles without tolerance, so one differing last bit fails. The
        // index moves up by one because slots count from 1 and the vector from 0.
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            EXPECT_EQ(v[static_cast<int>(i) + 1], c.slots[i]) << t.name << ", step " << c.step << ", slot " << i + 1;
    }
    // One check at the end covers the whole run, since a step that fails sets the flag and later
    // steps do not clear it.
    EXPECT_FALSE(model.ComputationAborted) << t.name;
    EXPECT_TRUE(boxes.empty()) << t.name;
    // Only the quiet discrete runs go through batches.
    const bool batched = stepping == Stepping::Runs && t.kind == ModelKindDiscrete && !t.noise;
    // Checks both directions: a quiet discrete run that falls back to single steps fails, and so
    // does a noisy or continuous run that enters a batch.
    EXPECT_EQ(stepsMadeInBatches() > batchedBefore, batched) << t.name;
}

TEST_F(GoldenTrajectoryTest, EveryRunMeetsItsCheckpointsToTheLastBit)
{
    for (const Trajectory& t : Trajectories)
        expectCheckpoints(t, Stepping::Single);
}

// The expected values are those of the single steps, so batches must round exactly as single steps
// do. The noisy and continuous entries go through advanceModel here too, but without batches.
TEST_F(GoldenTrajectoryTest, RunsOfStepsMeetTheSameCheckpoints)
{
    for (const Trajectory& t : Trajectories)
        expectCheckpoints(t, Stepping::Runs);
}

}
