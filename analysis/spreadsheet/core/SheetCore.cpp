// The computation of the spreadsheet's rows.
#include "analysis/spreadsheet/core/SheetCore.h"

#include <numeric>

#include "shell/core/ModelState.h"
#include "stepping/core/ModelOrbit.h"

// Runs the model and keeps its state at regular steps in one flat array. computeSheet makes the
// leading steps, writes row 1 and then lets the orbit visitor add the others; time and value later
// turn a 1-based row back into a step count and an array position.
std::int64_t SheetRun::time(int row) const
{
    return settings.start + static_cast<std::int64_t>(row - 1) * settings.iterate;
}

long double SheetRun::value(int row, int column) const
{
    // With 3 variables, row 2, column 1 is element 1 * 3 + 0 = 3, the first after row 1's three
    // values.
    return values[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(variables)
                  + static_cast<std::size_t>(column - 1)];
}

std::optional<Refusal> validateSheet(const SheetSettings& settings)
{
    if (settings.start < 0)
        return Refusal{"The start must not be negative."};
    if (settings.iterations < 1)
        return Refusal{"The sheet needs at least one iteration."};
    if (settings.iterate < 1)
        return Refusal{"Iterate at least one step between rows."};
    return std::nullopt;
}

SheetRun computeSheet(ModelState& s, const SheetSettings& settings)
{
    SheetRun run;
    run.settings = settings;
    run.variables = s.NumVariables + s.NumAuxPlotVars;
    run.values.reserve(static_cast<std::size_t>(settings.iterations) * static_cast<std::size_t>(run.variables));

    // A copy, so the initial values survive for the next run.
    TStateVector x = s.InitialValues;
    s.ComputationAborted = false;
    // A failure this early leaves rowsWritten at 0, which puts the overflow mark on row 1.
    if (!advanceModel(s, x, settings.start)) {
        run.overflow = true;
        return run;
    }
    const auto writeRow = [&run](const TStateVector& state) {
        for (int column = 1; column <= run.variables; ++column)
            run.values.push_back(state[column]);
        ++run.rowsWritten;
    };
    // Row 1, then a row after every k steps; a failed step ends the fill before its row.
    writeRow(x);
    std::vector<int> columns(static_cast<std::size_t>(run.variables));
    std::iota(columns.begin(), columns.end(), 1);
    std::int64_t step = 0;
    // Three rows 10 steps apart need (3 - 1) * 10 = 20 steps, as row 1 is already written; a
    // single row needs none. The cast comes first so that the product is formed in 64 bits.
    visitOrbit(s, x, static_cast<std::int64_t>(settings.iterations - 1) * settings.iterate, columns,
               [&](const TStateVector& state) {
                   // Checked before the step is counted, so the state of a failed step never
                   // becomes a row.
                   if (s.ComputationAborted)
                       return false;
                   if (++step % settings.iterate == 0)
                       writeRow(state);
                   return true;
               });
    run.overflow = s.ComputationAborted;
    return run;
}
