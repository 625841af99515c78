// The cell loop that both basin analyses run: every cell of the image classified in
// turn, with the progress window's gauge, its Stop, and a user interface that stays
// responsive without costing a pass of the message loop per cell.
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

// Fills the cells column by column (px ascending), each column from the top (py
// ascending), with classify's answers; the gauge runs over the columns. A Stop that
// `progress` reports (and so takes) before a column or a cell ends the image; the cells
// not reached stay NotComputed. The user interface runs before a cell once loopInterval
// has passed since it last ran (a zero interval: before every cell). ComputationAborted
// is cleared before every cell, so a failed step marks only its own cell, and within one
// image a failed model call shows its error box only once. Returns false when Stop ended
// it.
bool sweepImage(ModelState& s, CellImage& image, ProgressSink& progress, std::chrono::nanoseconds loopInterval,
                const CellClassifier& classify);
