// Successful model steps: discrete results, Runge-Kutta arithmetic, large models.
#include <cmath>
#include <limits>

#include "CoreModelTest.h"

using ModelStepTest = CoreModelTest;

namespace {

TEST_F(ModelStepTest, TheLogisticMapStepsInDoubles)
{
    TStateVector x = load("x=0.25", "a=3.7", "", "x=a*x*(1-x)");
    double expected = 0.25;
    for (int i = 0; i < 50; ++i) {
        step(x);
        expected = 3.7 * expected * (1 - expected);
        ASSERT_EQ(x[1], static_cast<long double>(expected)) << "step " << i + 1;
    }
    EXPECT_FALSE(model.ComputationAborted);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ModelStepTest, TheTemplateModelStepsItsPlotVariables)
{
    // x1 and y1 hold the new values until both are known; assigning x earlier would feed the new x
    // into y1, k and l. From 0.25 and 0.2 the step gives x = 0.225, y = 0.35, k = 0.45 and l =
    // 0.2025.
    TStateVector v = load("x=0.25, y=0.2", "a=0.1, b=0.5", "k,l",
                          "x1=a*x+y\r\ny1=b*y+x\r\nk=x+y\r\nl=(x+y)^2\r\nx=x1\r\ny=y1\r\n");
    step(v);
    // The plot variables are computed from the state before the step.
    EXPECT_EQ(v[1], static_cast<long double>(0.1 * 0.25 + 0.2));
    EXPECT_EQ(v[2], static_cast<long double>(0.5 * 0.2 + 0.25));
    EXPECT_EQ(v[3], static_cast<long double>(0.25 + 0.2));
    EXPECT_EQ(v[4], static_cast<long double>(std::pow(0.25 + 0.2, 2.0)));
}

TEST_F(ModelStepTest, KindNoneLeavesTheStateAlone)
{
    TStateVector v = load("x=0.25", "a=3.7", "", "x=a*x*(1-x)");
    model.ModelKind = ModelKindNone;
    EXPECT_TRUE(ModelStep(model, v));
    EXPECT_EQ(v[1], 0.25L);
}

TEST_F(ModelStepTest, ResultsAreReadAsNumbersOrZero)
{
    struct Case {
        const char* text;
        long double x, y, k;
    };
    const Case cases[] = {
        {"do return 1 end", 1, 0, 0},                     // too few: the missing ones are 0
        {"do return 1, 2, 3, 4, 5 end", 1, 2, 3},         // too many: the surplus is dropped
        {"do return '2.5', true, {} end", 2.5L, 0, 0},    // a numeric string counts, others read 0
        {"do return ' 0x10 ', 'abc', nil end", 16, 0, 0},
        {"k = x + y", 0.5L, 0.25L, 0.75L},
    };
    for (const Case& c : cases) {
        TStateVector v = load("x=0.5, y=0.25", "", "k", c.text);
        v[4] = 42;
        v[200] = -7;
        for (int repeat = 0; repeat < 2; ++repeat)
            step(v);
        EXPECT_EQ(v[1], c.x) << c.text;
        EXPECT_EQ(v[2], c.y) << c.text;
        EXPECT_EQ(v[3], c.k) << c.text;
        EXPECT_EQ(v[4], 42) << "a slot above n changed: " << c.text;
        EXPECT_EQ(v[200], -7) << c.text;
        EXPECT_FALSE(model.ComputationAborted) << c.text;
    }
}

TEST_F(ModelStepTest, AModelThatReassignsModelRunsTheNewFunctionFromTheNextStepOn)
{
    TStateVector v = load("x=1", "a=10", "", "model = function(x, a) return x * a end\r\nx = x + 1");
    step(v);
    EXPECT_EQ(v[1], 2);
    step(v);
    EXPECT_EQ(v[1], 20);
    step(v);
    EXPECT_EQ(v[1], 200);
    EXPECT_FALSE(model.ComputationAborted);
}

TEST_F(ModelStepTest, CallLuaModelPassesParametersAsTheNearestDouble)
{
    const TStateVector input = load("x=0", "a=0.1", "", "x = a");
    TStateVector output;
    output[1] = 5;
    ASSERT_TRUE(CallLuaModel(model, input, output));
    EXPECT_EQ(output[1], static_cast<long double>(0.1));
    EXPECT_NE(output[1], 0.1L);
}

TEST_F(ModelStepTest, ARungeKuttaStepOfTheExponential)
{
    // With h = 1/8 every stage value is exact in double, so the step must equal Kutta's
    // formula in extended precision to the last bit.
    const long double h = 0.125L;
    TStateVector v = load("x=1", "", "", "x = x", ModelKindContinuous, h);
    step(v);
    // The third stage is evaluated at 1 - h + 2h * k2, which is 1 + h + h * h. In numbers: k1 = 1,
    // k2 = 1.0625, k3 = 1.140625, and the step ends near 1.133138.
    const long double k1 = 1, k2 = 1 + h / 2, k3 = 1 + h + h * h;
    EXPECT_EQ(v[1], 1 + (h * ((4 * k2 + k1) + k3)) / 6);
    EXPECT_NEAR(static_cast<double>(v[1] - (1 + h + h * h / 2 + h * h * h / 6)), 0.0, 1e-18);
}

TEST_F(ModelStepTest, RungeKuttaIsOfThirdOrder)
{
    // dx/dt = -x from 1 to t = 1: the error shrinks eightfold when h halves.
    auto errorWith = [this](long double h, int steps) {
        TStateVector v = load("x=1", "", "", "x = -x", ModelKindContinuous, h);
        for (int i = 0; i < steps; ++i)
            step(v);
        return std::fabs(static_cast<double>(v[1]) - std::exp(-1.0));
    };
    // Both runs end at t = 1, as 10 * 0.1 and 20 * 0.05, so their errors are comparable; an error
    // proportional to h^3 gives the ratio 2^3 = 8, and 0.5 leaves room for higher terms.
    const double coarse = errorWith(0.1L, 10);
    const double fine = errorWith(0.05L, 20);
    EXPECT_LT(coarse, 1e-4);
    EXPECT_NEAR(coarse / fine, 8.0, 0.5);
}

TEST_F(ModelStepTest, AConstantPlotVariableIsIntegrated)
{
    TStateVector v = load("x=0", "", "k", "x = 0\r\nk = 1", ModelKindContinuous, 0.01L);
    v[2] = 0;
    step(v);
    EXPECT_NEAR(static_cast<double>(v[2]), 0.01, 1e-18);
    for (int i = 1; i < 100; ++i)
        step(v);
    EXPECT_NEAR(static_cast<double>(v[2]), 1.0, 1e-15);
    EXPECT_EQ(v[1], 0);
}

TEST_F(ModelStepTest, TheStepSizeIsReadAtEveryStep)
{
    TStateVector v = load("x=0", "", "", "x = 1", ModelKindContinuous, 0.01L);
    step(v);
    model.RungeKuttaStepSize = 0.5L;
    step(v);
    EXPECT_NEAR(static_cast<double>(v[1]), 0.51, 1e-15);
}

TEST_F(ModelStepTest, ModelsWithManyArguments)
{
    // Every size pushes more values than the Lua stack offers by itself (20). Lua's
    // compiler bounds a function by its registers (250): arguments plus results.
    struct Size {
        int variables, parameters;
    };
    for (const Size size : {Size{25, 0}, Size{100, 40}, Size{60, 100}, Size{20, 180}}) {
        std::string inivals, params, text;
        for (int i = 1; i <= size.variables; ++i) {
            const std::string n = std::to_string(i);
            inivals += (i > 1 ? "," : "") + std::string("v") + n + "=" + n;
            text += "v" + n + " = " + (i <= size.parameters ? "p" + n : "1") + "\r\n";
        }
        for (int j = 1; j <= size.parameters; ++j)
            params += (j > 1 ? "," : "") + std::string("p") + std::to_string(j) + "=" + std::to_string(1000 * j);
        for (int kind : {ModelKindDiscrete, ModelKindContinuous}) {
            TStateVector v = load(inivals, params, "", text, kind, 0.5L);
            step(v);
            for (int i = 1; i <= size.variables; ++i) {
                // The new value, or a constant derivative over a step of 0.5.
                const long double value = i <= size.parameters ? 1000.0L * i : 1;
                const long double expected = kind == ModelKindDiscrete ? value : i + 0.5L * value;
                ASSERT_EQ(v[i], expected) << size.variables << " variables, slot " << i;
            }
            EXPECT_FALSE(model.ComputationAborted);
            EXPECT_TRUE(boxes.empty());
        }
    }
}

// The step-size refusal that every analysis shares: a continuous model by either mark
// (the editor's type buttons change ModelIsDiscrete before its OK changes ModelKind)
// needs a finite step size above 0.
TEST_F(ModelStepTest, AContinuousModelByEitherMarkNeedsAStepSizeAboveZero)
{
    struct Case {
        int kind;
        bool discrete;
        long double h;
        bool refused;
    };
    const long double inf = std::numeric_limits<long double>::infinity();
    const Case cases[] = {
        {ModelKindDiscrete, true, 0, false},
        {ModelKindNone, true, -1, false},
        {ModelKindContinuous, false, 0.01L, false},
        {ModelKindContinuous, false, 0, true},
        {ModelKindContinuous, false, -0.01L, true},
        {ModelKindContinuous, false, inf, true},
        {ModelKindContinuous, false, std::nanl(""), true},
        {ModelKindDiscrete, false, 0, true},
        {ModelKindContinuous, true, 0, true},
    };
    for (const Case& c : cases) {
        ModelState& s = state();
        s.ModelKind = c.kind;
        s.ModelIsDiscrete = c.discrete;
        s.RungeKuttaStepSize = c.h;
        const std::optional<Refusal> refusal = refuseStepSize(s);
        ASSERT_EQ(refusal.has_value(), c.refused) << c.kind << " " << c.discrete << " " << static_cast<double>(c.h);
        if (refusal) {
            EXPECT_EQ(refusal->message, "The step size of a continuous model must be greater than 0.");
        }
    }
}

}
