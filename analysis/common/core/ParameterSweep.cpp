// The sweep of one parameter: column values, checks and the column driver.
#include "analysis/common/core/ParameterSweep.h"

#include <algorithm>
#include <string>

#include "platform/core/NumberText.h"
#include "shell/core/ModelState.h"
#include "shell/core/ProgressSink.h"
#include "stepping/core/ModelStep.h"

// Runs one computation per column while a model parameter steps through an interval. SweepAxis
// turns a column number into a value, SweptParameter writes it into the model and restores the old
// one when destroyed, and runParameterSweep joins the two in its loop. Neither the driver nor
// SweptParameter checks the index, so validateParameterSweep has to accept the settings first.
SweepAxis::SweepAxis(long double first, long double last, std::int32_t intervals, bool clamped)
    : m_first(first), m_step(intervals > 0 ? (last - first) / intervals : 0), m_low(std::min(first, last)),
      m_high(std::max(first, last)), m_intervals(intervals), m_clamped(clamped)
{
}

long double SweepAxis::valueAt(std::int32_t column) const
{
    // Computed from the column number rather than by repeated addition, so rounding errors do not
    // pile up: from 0 to 1.4 in 700 intervals, column 350 gives 0.7. With no intervals the step is
    // 0 and column 0 holds the first end.
    long double value = static_cast<long double>(column) * m_step + m_first;
    if (m_clamped) {
        // The negated test also catches a NaN, which becomes the upper end.
        if (!(value <= m_high))
            value = m_high;
        if (value < m_low)
            value = m_low;
    }
    return value;
}

SweepBounds sortedBounds(long double first, long double second)
{
    return {std::min(first, second), std::max(first, second)};
}

SweptParameter::SweptParameter(ModelState& s, int index)
    : m_state(s), m_index(index), m_saved(s.ParameterValues[index])
{
}

SweptParameter::~SweptParameter() { m_state.ParameterValues[m_index] = m_saved; }

void SweptParameter::set(long double value) { m_state.ParameterValues[m_index] = value; }

std::optional<Refusal> validateParameterBounds(long double min, long double max)
{
    if (!fitsDouble(min) || !fitsDouble(max))
        return Refusal{"The Min Value and the Max Value must lie between -1.7E308 and 1.7E308."};
    return std::nullopt;
}

std::optional<Refusal> validateParameterSweep(const ModelState& s, int parameter, long double min, long double max,
                                              std::int64_t intervals)
{
    if (s.NumParameters < 1)
        return Refusal{"The model has no parameter to sweep."};
    if (parameter < 1 || parameter > s.NumParameters)
        return Refusal{"Choose the parameter to sweep."};
    if (std::optional<Refusal> refusal = validateParameterBounds(min, max))
        return refusal;
    if (intervals < 1)
        return Refusal{"The resolution must be at least 1."};
    // N intervals have N + 1 columns, as both ends are computed: 9999999 intervals just fit,
    // 10000000 do not.
    if (intervals + 1 > MaxSweepPoints)
        return Refusal{"The resolution gives " + std::to_string(intervals + 1) + " columns; at most "
                       + std::to_string(MaxSweepPoints) + " can be computed."};
    return refuseStepSize(s);
}

SweepEnd runParameterSweep(ModelState& s, int parameter, const SweepAxis& axis, ProgressSink& progress,
                           const SweepColumn& column)
{
    // Saves the old value, so it has to come before the first set.
    SweptParameter swept(s, parameter);
    swept.set(axis.first());
    progress.setRange(axis.intervals());
    // A flag left over from an earlier computation would otherwise end the sweep before its first
    // column.
    s.ComputationAborted = false;
    for (std::int32_t i = 0; i <= axis.intervals(); ++i) {
        // Asked before the failure flag, so a Stop wins when both apply. It is not asked again
        // after the last column.
        if (progress.stopPressed())
            return SweepEnd::Stopped;
        // Sees a failure from the previous column, before the gauge and the parameter move on.
        if (s.ComputationAborted)
            return SweepEnd::StepFailed;
        progress.setProgress(i);
        const long double value = axis.valueAt(i);
        swept.set(value);
        column(i, value);
    }
    // A step that fails in the last column ends the sweep as well.
    return s.ComputationAborted ? SweepEnd::StepFailed : SweepEnd::Completed;
}
