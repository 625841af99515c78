// The computation of the spreadsheet's rows.
#include "analysis/spreadsheet/core/SheetCore.h"

#include "shell/core/ModelState.h"
#include "stepping/core/ModelOrbit.h"

std::int64_t SheetRun::time(int row) const
{
    return settings.start + static_cast<std::int64_t>(row - 1) * settings.iterate;
}

long double SheetRun::value(int row, int column) const
{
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

    TStateVector x = s.InitialValues;
    s.ComputationAborted = false;
    if (!advanceModel(s, x, settings.start)) {
        run.overflow = true;
        return run;
    }
    for (int row = 1; row <= settings.iterations; ++row) {
        for (int column = 1; column <= run.variables; ++column)
            run.values.push_back(x[column]);
        run.rowsWritten = row;
        if (row == settings.iterations)
            break;
        if (!advanceModel(s, x, settings.iterate)) {
            run.overflow = true;
            break;
        }
    }
    return run;
}
