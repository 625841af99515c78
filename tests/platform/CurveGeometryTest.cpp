// Axis values to pixels and the clipping of segments, against exact answers.
#include <gtest/gtest.h>

#include <limits>

#include "platform/plot/CurveGeometry.h"

namespace {

struct ClipCase {
    const char* name;
    // The segment as given; from answers to a and to answers to b, so clipping must keep the
    // direction. Cases with kept false leave from and to unread.
    QPointF a, b;
    bool kept;
    QPointF from, to;
};

}

TEST(CurveGeometry, SegmentsAreCutToTheRectangleWithTheirEndsDigits)
{
    const ValueRect rect{0, 4, 0, 4};
    // The distance from -huge to huge overflows to infinity, so a cut computed from the plain
    // difference of the ends would fail in the last case.
    const double huge = std::numeric_limits<double>::max();
    // From (1, 2) to (3, 6), y reaches 4 halfway, where x is 2. The segment past the corner runs
    // along x + y = 8.5, while the corner (4, 4) sums to only 8, so it misses although its x and y
    // spans both overlap the rectangle.
    const ClipCase cases[] = {
        {"inside", {1, 1}, {3, 2}, true, {1, 1}, {3, 2}},
        {"outside", {5, 1}, {6, 3}, false, {}, {}},
        {"past a corner", {3.5, 5}, {5, 3.5}, false, {}, {}},
        {"out through the top", {1, 2}, {3, 6}, true, {1, 2}, {2, 4}},
        {"in from the left", {-2, 0}, {2, 4}, true, {0, 2}, {2, 4}},
        {"across", {-1, 1}, {5, 1}, true, {0, 1}, {4, 1}},
        // An end next to one of 1E300: the cut keeps the near end's digits.
        {"up to 1E300", {3.5, 2}, {3, 1e300}, true, {3.5, 2}, {3.5, 4}},
        {"down from 1E300", {3, 1e300}, {3.5, 2}, true, {3.5, 4}, {3.5, 2}},
        {"from far below and left", {-1e300, -1e300}, {1, 1}, true, {0, 0}, {1, 1}},
        {"across the double range", {-huge, 2}, {huge, 2}, true, {0, 2}, {4, 2}},
    };
    for (const ClipCase& c : cases) {
        const std::optional<ClippedSegment> part = clipSegment(c.a, c.b, rect);
        ASSERT_EQ(part.has_value(), c.kept) << c.name;
        // A rejected segment has no ends to compare, and reading an empty optional is undefined.
        if (!part)
            continue;
        EXPECT_DOUBLE_EQ(part->from.x(), c.from.x()) << c.name;
        EXPECT_DOUBLE_EQ(part->from.y(), c.from.y()) << c.name;
        EXPECT_DOUBLE_EQ(part->to.x(), c.to.x()) << c.name;
        EXPECT_DOUBLE_EQ(part->to.y(), c.to.y()) << c.name;
        // An end counts as moved exactly when the expected point differs from the given one: in
        // from the left, (-2, 0) becomes (0, 2) and is moved, while (2, 4) stays.
        EXPECT_EQ(part->fromMoved, c.from != c.a) << c.name;
        EXPECT_EQ(part->toMoved, c.to != c.b) << c.name;
    }
}
