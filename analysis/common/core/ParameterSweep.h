// One parameter of the model swept over equally spaced columns: the column values in
// extended precision, the checks that every sweep makes, and the driver that runs one
// computation per column with progress, Stop, failed steps and the parameter restored.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "analysis/common/core/PointSink.h"
#include "platform/core/Refusal.h"

struct ModelState;
class ProgressSink;

// The most points (or columns) a sweep plots.
constexpr std::int64_t MaxSweepPoints = 10000000;

// The parameter values of the columns 0..N: column i holds i * step + first, computed
// in extended precision, with step = (last - first) / N (negative when last < first).
// A clamped axis keeps every value between its two ends, so that rounding never puts
// the last column beyond them.
class SweepAxis {
public:
    SweepAxis(long double first, long double last, std::int32_t intervals, bool clamped = false);

    std::int32_t intervals() const { return m_intervals; }
    long double first() const { return m_first; }
    long double step() const { return m_step; }
    long double valueAt(std::int32_t column) const;

private:
    long double m_first;
    long double m_step;
    long double m_low;
    long double m_high;
    std::int32_t m_intervals;
    bool m_clamped;
};

// The two ends of a sweep's interval, the smaller first.
struct SweepBounds {
    long double min = 0;
    long double max = 0;
};
SweepBounds sortedBounds(long double first, long double second);

// A parameter that a computation changes for a while: its value when the computation
// began is put back when this goes out of scope, however the computation ends.
class SweptParameter {
public:
    // index: 1..NumParameters (not checked here; validateParameterSweep does).
    SweptParameter(ModelState& s, int index);
    ~SweptParameter();
    SweptParameter(const SweptParameter&) = delete;
    SweptParameter& operator=(const SweptParameter&) = delete;

    void set(long double value);

private:
    ModelState& m_state;
    int m_index;
    long double m_saved;
};

// Where a sweep puts its points, in order.
class SweepSink : public PointSink {
public:
    // The points added so far are drawn now (a diagram grows on screen in stages).
    virtual void showPointsSoFar() {}
};

// How a sweep ended.
enum class SweepEnd {
    Completed,    // every column was computed
    Stopped,      // Stop was pressed (or was pending when the sweep began)
    StepFailed,   // a model step failed: ComputationAborted is set
};

// The refusal of bounds that a parameter cannot be swept between because a double cannot
// hold them (the plot and the model compute in doubles), or nothing.
std::optional<Refusal> validateParameterBounds(long double min, long double max);

// The first reason why the parameter `parameter` of this model cannot be swept from min
// to max over `intervals` intervals, or nothing: a model without parameters, a parameter
// outside 1..NumParameters, a bound outside the double range (the plot's and the
// model's), a resolution below 1 or above MaxSweepPoints - 1 columns, and a continuous
// model whose step size is not above 0 (as every analysis of a continuous model asks).
std::optional<Refusal> validateParameterSweep(const ModelState& s, int parameter, long double min, long double max,
                                              std::int64_t intervals);

// The computation of one column, with the parameter already set to `value`.
using SweepColumn = std::function<void(std::int32_t column, long double value)>;

// Sweeps the parameter over the axis: sets the gauge's range to N and clears
// ComputationAborted; then for each column i = 0..N lets the user interface run and
// leaves on a Stop that `progress` reports (and so takes) or when ComputationAborted is
// set, sets the gauge to i and the parameter to the column's value, and runs `column`.
// The parameter gets its value from before the sweep back on every way out, an
// exception included.
SweepEnd runParameterSweep(ModelState& s, int parameter, const SweepAxis& axis, ProgressSink& progress,
                           const SweepColumn& column);
