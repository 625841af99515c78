#include <QAction>
#include <QDir>
#include <QFile>
#include <QWidget>

#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/ModelState.h"
#include "shell/TForm1.h"

using StartupTest = SessionTest;

TEST_F(StartupTest, StartValuesOfTheSharedState)
{
    const ModelState& s = state();
    EXPECT_EQ(s.NumVariables, 1);
    EXPECT_EQ(s.NumParameters, 1);
    EXPECT_EQ(s.NumAuxPlotVars, 0);
    EXPECT_EQ(s.ModelKind, ModelKindNone);
    EXPECT_EQ(s.InitialValues[1], 0);
    EXPECT_EQ(s.ParameterValues[1], 0);
    EXPECT_EQ(s.RungeKuttaStepSize, 0.01L);
    EXPECT_TRUE(s.ModelIsDiscrete);
    EXPECT_FALSE(s.NoiseEnabled);
    EXPECT_EQ(s.NoiseVariable, 1);
    EXPECT_EQ(s.NoiseDistribution, NoiseNormal);
    EXPECT_EQ(s.CycleColors[1], 0x0000FFu);
    EXPECT_EQ(s.CycleColors[2], 0xFF0000u);
    EXPECT_EQ(s.CycleColors[100], 0xFF0000u);
    EXPECT_EQ(s.NonConvergenceColor, 0xFFFFFFu);
    EXPECT_EQ(s.DivergenceColor, 0u);
    EXPECT_TRUE(s.ShowAxisNumbers);
}
