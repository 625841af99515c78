// Many steps of a discrete model in one call of Lua code around `model`, with the same
// results as as many model steps.
//
// A model step costs mostly its way into Lua and back and the floating-point flag
// tests around it; Lua code that calls `model` again and again pays them once per
// batch. A batch either makes all its steps cleanly, or it is as if it had never run
// and the caller makes the same steps one by one (see StepBatch.cpp for why that is
// exact).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "shell/core/ModelState.h"

// The most steps of one batch (it bounds the steps repeated after a failure), and the
// fewest that are worth the batch's own cost.
constexpr int MaxBatchSteps = 1024;
constexpr int MinBatchSteps = 8;

// A ball around a point in some slots: the states whose slots `measured` (each in
// 1 .. NumVariables + NumAuxPlotVars, one may come twice) lie within squared distance
// `within` of `centre`, as a batch measures it in double arithmetic: each slot's
// difference from its centre, squared, summed in the order of the slots.
struct StateBall {
    std::vector<int> measured;
    std::vector<double> centre;
    double within = -1;
};

// How many of `wanted` steps one batch makes for this model when it records the slots
// listed in `recorded` after each step: at most MaxBatchSteps, fewer the more values it
// records (they come back on the Lua stack); 0 when the model allows no batch: it is
// not a discrete model without noise whose calls are stateless (StatelessModel.h), a
// batch of it failed in a way that would fail again, or it is too large for one.
int stepBatchLength(const ModelState& s, std::int64_t wanted, std::span<const int> recorded);
// The same for a batch that ends when it leaves a ball (see runStepBatch).
int stepBatchLength(const ModelState& s, std::int64_t wanted, const StateBall& ball);

// Makes `length` steps (from MinBatchSteps up to what stepBatchLength allows) of values
// in one Lua call. After each step the slots listed in `recorded` (each in
// 1 .. NumVariables + NumAuxPlotVars) are appended to record, as the doubles they are,
// for a caller who must see every step. Returns true with values holding the state
// after the last step; false, having changed nothing that the caller or later steps
// could tell (values, ComputationAborted, LuaStatus, no error box), when the batch
// cannot be had, or a step failed, raised a floating-point fault or ran for a tick of
// the long-call watch: the caller then makes these steps one by one.
bool runStepBatch(ModelState& s, TStateVector& values, int length, std::span<const int> recorded,
                  std::vector<double>& record);

// As runStepBatch without a record, for a batch of up to `wanted` steps (as many as
// stepBatchLength allows) that ends early, after the first step whose state lies
// outside `ball` (or is not a number there). Returns the length it tried (0 when the
// model allows no batch), the steps made (0 as runStepBatch's false), and whether the
// last of them left the ball.
struct BallBatch {
    int length = 0;
    int steps = 0;
    bool leftBall = false;
};
BallBatch runStepBatchInside(ModelState& s, TStateVector& values, std::int64_t wanted, const StateBall& ball);

// Whether the model state still runs batches: its model is stateless, and no batch
// has failed in a way that would fail again (a result that is not a number, a step
// that ran long).
bool stepBatchesAllowed(const ModelState& s);

// The steps made in batches on this thread so far, for tests and benchmarks.
std::int64_t stepsMadeInBatches();

// Whether the batches of this model run its text in place of calls of `model`, for tests.
bool stepBatchesRunModelText(const ModelState& s);

// While one lives, this thread makes no batches: the tests and benchmarks that compare
// batches with single steps make the single ones so.
class StepBatchesOff {
public:
    StepBatchesOff();
    ~StepBatchesOff();
    StepBatchesOff(const StepBatchesOff&) = delete;
    StepBatchesOff& operator=(const StepBatchesOff&) = delete;

private:
    bool m_wereOff;
};
