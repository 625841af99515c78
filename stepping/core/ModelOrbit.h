// Runs of model steps: the model advanced n steps in a row, as every analysis does it,
// and the orbit of such a run seen step by step.
//
// Both make their steps in batches (StepBatch.h) where the model allows, with the
// results, failures and messages of as many model steps.
#pragma once

#include <cstdint>
#include <span>

#include "shell/core/ModelState.h"
#include "stepping/core/StepBatch.h"

// Up to `count` model steps on values (none for a count below 1), each made only while
// ComputationAborted is clear: the first step that fails ends the run, and a flag that
// is already set makes no step at all. Adds the steps made (a failed one included) to
// *stepsMade when given. Returns whether the flag is clear at the end.
bool advanceModel(ModelState& s, TStateVector& values, std::int64_t count, std::int64_t* stepsMade = nullptr);

// What the caller sees after each step: the state, of which only the slots named in
// the run are sure to hold the step's values (read it through this argument, not
// through the run's own vector). Returns whether the run goes on. It refers to the
// caller's function object without copying it (a run calls it once a step, and a basin
// image runs an orbit per cell), so it must not outlive that object.
class OrbitStep {
public:
    template <typename Function>
    OrbitStep(const Function& function)
        : m_function(&function),
          m_call([](const void* f, const TStateVector& state) { return (*static_cast<const Function*>(f))(state); })
    {
    }
    bool operator()(const TStateVector& state) const { return m_call(m_function, state); }

private:
    const void* m_function;
    bool (*m_call)(const void*, const TStateVector&);
};

// Up to `count` model steps on values, each made only while ComputationAborted is
// clear, with afterStep called after each step that was made, a failed one included
// (the flag then tells). The run ends after a failed step, when afterStep returns
// false, or after `count` steps; values then hold the state after the last step made.
// `seen` names the slots (1 .. NumVariables + NumAuxPlotVars) that afterStep reads.
// Returns the number of steps made.
std::int64_t visitOrbit(ModelState& s, TStateVector& values, std::int64_t count, std::span<const int> seen,
                        const OrbitStep& afterStep);

// What a plotting run does with each point: the state, as OrbitStep sees it.
using OrbitPoint = OrbitStep;

// `points` points of an orbit, each followed by `stride` steps (the points stride steps
// apart; the steps after the last point are made too): onPoint sees the state now,
// then after every stride-th step, and its result is ignored. Nothing is plotted while
// ComputationAborted is set, and a failed step ends the run before the next point.
// `seen` names the slots that onPoint reads (see visitOrbit).
void plotOrbit(ModelState& s, TStateVector& values, std::int64_t points, std::int64_t stride,
               std::span<const int> seen, const OrbitPoint& onPoint);

// As visitOrbit, for a caller that is sure to go on after any step that worked and
// leaves the state in `quiet` (see StateBall): afterStep, which sees the whole state,
// may be left out for such steps. A batch then runs until its state leaves the ball.
std::int64_t visitOrbitOutside(ModelState& s, TStateVector& values, std::int64_t count, const StateBall& quiet,
                               const OrbitStep& afterStep);
