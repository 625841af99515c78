// The spreadsheet's rows without a window: the whole model state at a fixed interval of
// steps, one row per output time.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Refusal.h"

struct ModelState;

// The interval settings that sit above the grid.
struct SheetSettings {
    int start = 0;         // s: model steps before the first row
    int iterations = 1000; // N: rows
    int iterate = 1;       // k: model steps from one row to the next
};

// The rows of one fill. Row r (1-based) holds the state after s + (r - 1) * k steps.
struct SheetRun {
    SheetSettings settings;
    int variables = 0;                 // V: the variables, then the plot variables
    int rowsWritten = 0;               // rows 1 .. rowsWritten hold states
    // A model step failed on the way to row rowsWritten + 1, which then carries the mark
    // (the leading steps lead to row 1); it is always one of the N rows.
    bool overflow = false;
    std::vector<long double> values;   // rowsWritten x V, row after row

    // The time of row r: the model steps from the initial values to its state.
    std::int64_t time(int row) const;
    // Element `column` (1..V) of row r's state, for r <= rowsWritten.
    long double value(int row, int column) const;
};

// The first reason why these settings cannot be computed, or nothing: a negative start,
// fewer than one row, fewer than one step between rows.
std::optional<Refusal> validateSheet(const SheetSettings& settings);

// Runs the model from a copy of InitialValues: clears ComputationAborted, makes s steps,
// then writes N rows, k steps apart; no steps follow the last row. The first failed step
// ends the run at once and marks the row it was leading to. The room for all N rows is
// taken before the first step, so a fill too large for the memory throws std::bad_alloc
// before anything runs; ModelStep may throw FloatingPointError from the noise addition,
// which ends the run.
SheetRun computeSheet(ModelState& s, const SheetSettings& settings);
