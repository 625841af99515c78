// The limit of a plot's bounds.
#include "platform/plot/core/PlotBounds.h"

#include "platform/core/NumberText.h"

// Both bounds are compared strictly, so exactly 5E249, an infinity or a NaN is refused too;
// whether min lies below max is not checked.
std::optional<Refusal> refuseUnplottableBounds(const std::string& subject, long double min, long double max)
{
    const long double limit = LargestPlotBound;
    if (min > -limit && min < limit && max > -limit && max < limit)
        return std::nullopt;
    const std::string text = formatGeneral(limit, 15);
    return Refusal{subject + " must lie between -" + text + " and " + text + " to be plotted."};
}
