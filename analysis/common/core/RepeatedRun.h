// Which run a line-plot window repeats when it computes again without its settings
// dialog's OK (after the parameters dialog's Accept, a slider move, Next Iteration Set).
#pragma once

#include <optional>

#include "shell/core/ModelState.h"

// The window's last run, unless the model has changed its kind since (the editor's type
// buttons), for which that run holds no settings: then the run that readFields(s) reads
// from the dialog's fields as they stand (which may throw ConversionError).
template <class Run, class ReadFields>
Run repeatedRun(const std::optional<Run>& lastRun, const ModelState& s, ReadFields readFields)
{
    if (lastRun && lastRun->settings.discrete == s.ModelIsDiscrete)
        return *lastRun;
    return readFields(s);
}
