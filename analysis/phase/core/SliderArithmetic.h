// The arithmetic of the slider with which the phase and delay plot windows vary one
// parameter between two bounds.
#pragma once

// The parameter's value at `position` of a slider with `steps` steps over [min, max]:
// min + (max - min) / steps * position, in extended precision. steps is at least 1.
long double sliderValue(double min, double max, int steps, int position);

// Widens [min, max] so that it holds value (the bounds stay doubles).
void widenSliderRange(double& min, double& max, long double value);

// The position whose value lies nearest to value, Round((value - min) / (max - min) *
// steps) with halves to even, kept within 0 .. steps; 0 for an empty range or a value
// that gives no number.
int sliderPosition(double min, double max, int steps, long double value);
