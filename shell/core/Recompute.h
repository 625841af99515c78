// The recompute after the parameters dialog's Accept: a fixed sequence of branches,
// each of which a window joins when it is built. A branch runs when its condition holds
// for the dialog's code (typically: its window is visible and the code is its own).
#pragma once

#include <functional>

struct ModelState;

// The codes that a window stores in the parameters dialog's Tag before opening it.
namespace RecomputeCode {
constexpr int None = 0;
constexpr int TimeSeries = 1;
constexpr int PhasePlot = 2;
constexpr int Bifurcation = 3;
constexpr int Lyapunov = 4;
constexpr int DelayPlot = 5;
constexpr int Basins = 6;
constexpr int ParameterBasins = 7;
constexpr int GraphicalAnalysis = 8;
constexpr int IteratingObjects = 9;
constexpr int CycleFinding = 20;
}

// The positions of the branches, in the order they run.
enum class RecomputeBranch {
    Bifurcation = 1,
    DelayPlot,
    TimeSeries,
    PhasePlot,
    Lyapunov,
    Statistics,
    Spreadsheet,
    Basins,
    ParameterBasins,
    GraphicalAnalysis,
    CycleFinding,
};

// Installs the branch at its position (replacing one installed there before).
void setRecomputeBranch(RecomputeBranch position, std::function<bool(int code)> applies, std::function<void()> run);
// Removes every branch (at the end of a session).
void clearRecomputeBranches();

// Sets ShowAxisNumbers, then runs, in order, every installed branch that applies to code.
void RecomputeAfterParameterChange(ModelState& s, int code);
