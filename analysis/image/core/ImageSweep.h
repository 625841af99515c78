// The cell loop that both basin analyses run: every cell of the image classified, on
// every core where the model allows, with the progress window's gauge, its Stop, and a
// user interface that stays responsive without costing a pass of the message loop per
// cell.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "analysis/image/core/CellImage.h"
#include "stepping/core/ModelOrbit.h"
#include "stepping/core/ModelStep.h"

class ProgressSink;

// How long a sweep computes before it lets the user interface run again. A pass of the
// message loop costs as much as dozens of model steps, so running it for every cell
// would dominate small cells; a few milliseconds keep Stop and repainting prompt.
constexpr std::chrono::nanoseconds DefaultLoopInterval = std::chrono::milliseconds(5);

// The model steps of one cell, counted into the image.
class CellStepper {
public:
    CellStepper(ModelState& s, std::int64_t& counter) : m_state(s), m_counter(counter) {}

    // One model step; false when it failed.
    bool step(TStateVector& values)
    {
        ++m_counter;
        return ModelStep(m_state, values);
    }
    // `count` steps (none for a count below 1); false at the first that fails.
    bool advance(TStateVector& values, int count) { return advanceModel(m_state, values, count, &m_counter); }
    // Up to `count` steps, each followed by afterStep except in `quiet`, as
    // visitOrbitOutside makes them.
    void orbitOutside(TStateVector& values, int count, const StateBall& quiet, const OrbitStep& afterStep)
    {
        m_counter += visitOrbitOutside(m_state, values, count, quiet, afterStep);
    }

private:
    ModelState& m_state;
    std::int64_t& m_counter;
};

// Classifies one cell (px, py) of the image, from a state the function sets up itself.
using CellClassifier = std::function<CellClass(int px, int py, CellStepper& stepper)>;
// Makes the classifier of one model state: the image's own, or a worker's copy of it.
// The classifier steps that state only (and may set its parameters).
using CellClassifierMaker = std::function<CellClassifier(ModelState& s)>;

// The threads that compute an image of this model: one when a cell's result could depend
// on the cells before it (a model that is not stateless, see StatelessModel.h), when noise
// is on (the random generator's order is part of the result), when the image has one
// column or the process may run on one processor only (its affinity); otherwise one
// fewer than those processors (the user interface keeps one), but at least two, and at
// most one per column.
int imageThreadCount(const ModelState& s, const CellImage& image);

// While one lives, an image that may use more than one thread uses `count` (at most one
// per column), whatever the processors: for the tests and benchmarks that compare a
// threaded image with one thread's.
class ImageThreadsFixed {
public:
    explicit ImageThreadsFixed(int count);
    ~ImageThreadsFixed();
    ImageThreadsFixed(const ImageThreadsFixed&) = delete;
    ImageThreadsFixed& operator=(const ImageThreadsFixed&) = delete;

private:
    int m_previous;
};

// Fills the cells column by column (px ascending), each column from the top (py
// ascending), with the answers of makeClassifier's classifiers; the gauge runs over the
// columns. A Stop that `progress` reports (and so takes) before a column or a cell ends
// the image; the cells not reached stay NotComputed. The user interface runs before a
// cell once loopInterval has passed since it last ran (looked at every eighth cell; a
// zero interval: before every cell). ComputationAborted is cleared before every cell,
// so a failed step marks only its own cell, and within one image a failed model call
// shows its error box only once.
// Returns false when Stop ended it.
//
// With more than one thread (imageThreadCount), each worker has its own copy of the
// model state and its own Lua state, takes the next column not yet taken, and checks
// for Stop before each cell; this thread meanwhile runs the user interface, moves the
// gauge and copies the cells done, in order, into the image. The result is one thread's,
// cell for cell: the image holds the cells up to the first one not done (those done
// after it are dropped, as one thread would not have reached them), ComputationAborted
// is what the last of them left, and the error box is the first that one thread would
// have shown, shown (with the workers waiting) once every cell before it is done.
bool sweepImage(ModelState& s, CellImage& image, ProgressSink& progress, std::chrono::nanoseconds loopInterval,
                const CellClassifierMaker& makeClassifier);
