// How far from zero the bounds of a plot's axis may lie: the one limit that the plot
// layer scales to and that the settings dialogs hold typed bounds to.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Refusal.h"

// The plot library shows no range of 1E250 or more; any two bounds strictly within this
// many on either side of zero make a range that it shows whole.
constexpr double LargestPlotBound = 5e249;

// Nothing when min and max both lie strictly within ±LargestPlotBound; otherwise the
// refusal "<subject> must lie between -5E249 and 5E249 to be plotted.", for bounds that
// the plot would otherwise show cut.
std::optional<Refusal> refuseUnplottableBounds(const std::string& subject, long double min, long double max);
