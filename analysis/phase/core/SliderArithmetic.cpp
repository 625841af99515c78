// The slider's values and positions.
#include "analysis/phase/core/SliderArithmetic.h"

#include <algorithm>
#include <cmath>

// Maps slider positions to parameter values and back, keeping no state of its own. Widening the
// range first lets sliderPosition() place a value that lay outside it.
long double sliderValue(double min, double max, int steps, int position)
{
    const long double low = min;
    return low + (static_cast<long double>(max) - low) / steps * position;
}

void widenSliderRange(double& min, double& max, long double value)
{
    if (value < min)
        min = static_cast<double>(value);
    if (value > max)
        max = static_cast<double>(value);
}

int sliderPosition(double min, double max, int steps, long double value)
{
    const long double low = min;
    const long double span = static_cast<long double>(max) - low;
    // Written as a negation so that a NaN span also ends here, before the division.
    if (!(span > 0))
        return 0;
    // Over 0 to 2 with 10 steps, 0.5 gives 2.5, which rounds to the even 2.
    const long double position = std::nearbyint((value - low) / span * steps);
    if (!std::isfinite(position))
        return 0;
    return static_cast<int>(std::clamp(position, 0.0L, static_cast<long double>(steps)));
}
