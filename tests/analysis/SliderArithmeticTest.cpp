// The arithmetic of the parameter slider of the phase and delay plots.
#include <gtest/gtest.h>

#include "analysis/phase/core/SliderArithmetic.h"

TEST(SliderArithmetic, ValuesAtPositions)
{
    struct Case {
        double min, max;
        int steps, position;
        long double value;
    };
    const Case cases[] = {
        {0, 2, 8, 3, 0.75L},
        {0, 2, 100, 25, 0.5L},
        {2, 4, 100, 0, 2},
        {2, 4, 100, 100, 4},
        {1, -1, 4, 1, 0.5L},   // bounds the wrong way round run backwards
        {0.1, 0.1, 10, 7, 0.1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sliderValue(c.min, c.max, c.steps, c.position), c.value) << c.position << " of " << c.steps;
}

TEST(SliderArithmetic, ANewValueWidensTheBoundsAndPlacesTheSlider)
{
    struct Case {
        double min, max;
        long double value;
        double newMin, newMax;
        int position;   // of 100 steps
    };
    const Case cases[] = {
        {1, 2, 3, 1, 3, 100},        // beyond the top: the right end
        {1, 2, 0.5L, 0.5, 2, 0},     // below the bottom: the left end
        {0, 2, 0.5L, 0, 2, 25},
        {0, 1, 0.125L, 0, 1, 12},    // 12.5 halves to even
        {0, 1, 0.135L, 0, 1, 14},
        {5, 5, 5, 5, 5, 0},          // an empty range
    };
    for (const Case& c : cases) {
        double min = c.min;
        double max = c.max;
        widenSliderRange(min, max, c.value);
        EXPECT_EQ(min, c.newMin);
        EXPECT_EQ(max, c.newMax);
        EXPECT_EQ(sliderPosition(min, max, 100, c.value), c.position) << static_cast<double>(c.value);
    }
}
