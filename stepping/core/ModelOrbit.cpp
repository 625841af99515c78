// Runs of model steps, in batches where the model allows.
#include "stepping/core/ModelOrbit.h"

#include <algorithm>
#include <vector>

#include "stepping/core/ModelStep.h"
#include "stepping/core/StepBatch.h"

namespace {

// Up to `part` single steps of a run, each made only while ComputationAborted is clear
// and followed by afterStep; false when afterStep ended the run.
bool stepOneByOne(ModelState& s, TStateVector& values, int part, const OrbitStep& afterStep, std::int64_t& made)
{
    for (int i = 0; i < part && !s.ComputationAborted; ++i) {
        ModelStep(s, values);
        ++made;
        if (!afterStep(values))
            return false;
    }
    return true;
}

// The next part of a run of `left` steps: what one batch makes of it, or when there is
// no batch, as many single steps (a failed batch's steps are all made again).
int partOf(const ModelState& s, std::int64_t left, std::span<const int> recorded)
{
    const int batch = stepBatchLength(s, left, recorded);
    return batch > 0 ? batch : static_cast<int>(std::min<std::int64_t>(left, MaxBatchSteps));
}

}

bool advanceModel(ModelState& s, TStateVector& values, std::int64_t count, std::int64_t* stepsMade)
{
    thread_local std::vector<double> noRecord;
    std::int64_t made = 0;
    // Too few steps for a batch (a basin cell's period, say): single steps at once.
    if (count < MinBatchSteps)
        for (; made < count && !s.ComputationAborted; ++made)
            ModelStep(s, values);
    while (made < count && !s.ComputationAborted) {
        const int part = partOf(s, count - made, {});
        if (runStepBatch(s, values, part, {}, noRecord)) {
            made += part;
            continue;
        }
        for (int i = 0; i < part && !s.ComputationAborted; ++i, ++made)
            ModelStep(s, values);
    }
    if (stepsMade)
        *stepsMade += made;
    return !s.ComputationAborted;
}

std::int64_t visitOrbit(ModelState& s, TStateVector& values, std::int64_t count, std::span<const int> seen,
                        const OrbitStep& afterStep)
{
    thread_local std::vector<double> record;
    thread_local TStateVector start;
    thread_local TStateVector shown;
    const std::size_t width = seen.size();
    // A step changes only the slots up to n, so only those need keeping.
    const int slots = std::clamp(s.NumVariables + s.NumAuxPlotVars, 0, MaxSlots);
    std::int64_t made = 0;
    while (made < count && !s.ComputationAborted) {
        const int part = partOf(s, count - made, seen);
        std::copy_n(values.data(), slots, start.data());
        if (runStepBatch(s, values, part, seen, record)) {
            for (int j = 0; j < part; ++j) {
                for (std::size_t k = 0; k < width; ++k)
                    shown[seen[k]] = record[static_cast<std::size_t>(j) * width + k];
                ++made;
                if (afterStep(shown))
                    continue;
                // The run ends inside the batch: the state after that step, by the same
                // steps again.
                if (j + 1 < part) {
                    std::copy_n(start.data(), slots, values.data());
                    for (int i = 0; i <= j; ++i)
                        ModelStep(s, values);
                }
                return made;
            }
            continue;
        }
        if (!stepOneByOne(s, values, part, afterStep, made))
            return made;
    }
    return made;
}

std::int64_t visitOrbitOutside(ModelState& s, TStateVector& values, std::int64_t count, const StateBall& quiet,
                               const OrbitStep& afterStep)
{
    std::int64_t made = 0;
    while (made < count && !s.ComputationAborted) {
        const std::int64_t left = count - made;
        const BallBatch batched = runStepBatchInside(s, values, left, quiet);
        if (batched.steps > 0) {
            made += batched.steps;
            if (batched.leftBall && !afterStep(values))
                return made;
            continue;
        }
        const int part = batched.length > 0 ? batched.length
                                            : static_cast<int>(std::min<std::int64_t>(left, MaxBatchSteps));
        if (!stepOneByOne(s, values, part, afterStep, made))
            return made;
    }
    return made;
}

void plotOrbit(ModelState& s, TStateVector& values, std::int64_t points, std::int64_t stride,
               std::span<const int> seen, const OrbitPoint& onPoint)
{
    if (points < 1 || stride < 1 || s.ComputationAborted)
        return;
    onPoint(values);
    std::int64_t plotted = 1;
    std::int64_t step = 0;
    visitOrbit(s, values, points * stride, seen, [&](const TStateVector& state) {
        if (s.ComputationAborted)
            return false;
        if (++step % stride == 0 && plotted < points) {
            onPoint(state);
            ++plotted;
        }
        return true;
    });
}
