// The iterating objects without a window: the point sets of polygons and circles, the
// generations of a contracting and of an area-scaling linear map, the attractor,
// failed steps, and the objects that cannot be built.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/objects/core/IteratingObjectsCore.h"
#include "CoreModelTest.h"
#include "platform/core/Errors.h"
#include "RefusalCheck.h"

namespace {

// The two coordinates read from an object, kept as long doubles so that comparisons see the full
// precision of the core.
struct Point {
    long double x, y;
    // Exact equality, meant for coordinates that binary fractions hold exactly, such as quarters.
    // Points that come from a sine or cosine are compared with EXPECT_NEAR instead.
    bool operator==(const Point&) const = default;
};

// Lets GoogleTest print the coordinates when a comparison fails. The cast to double shortens the
// output only; it takes no part in the comparison.
std::ostream& operator<<(std::ostream& out, const Point& p)
{
    return out << "(" << static_cast<double>(p.x) << ", " << static_cast<double>(p.y) << ")";
}

// The axes stay at their defaults, variable 1 across and variable 2 up, so tests that need others
// set them afterwards. The resolution counts the points of each edge.
IteratingObjectSettings polygon(std::vector<std::vector<long double>> vertices, int resolution)
{
    IteratingObjectSettings settings;
    settings.shape = ObjectShape::Polygon;
    settings.vertices = std::move(vertices);
    settings.resolution = resolution;
    return settings;
}

// A circle keeps its centre as the only vertex, and its resolution counts the points of the whole
// circle.
IteratingObjectSettings circle(std::vector<long double> centre, long double radius, int resolution)
{
    IteratingObjectSettings settings;
    settings.shape = ObjectShape::Circle;
    settings.vertices = {std::move(centre)};
    settings.radius = radius;
    settings.resolution = resolution;
    return settings;
}

// Reads the points where they stand now, so a call before and another after advance() give two
// generations. Variables are counted from 1.
std::vector<Point> pointsOf(const IteratingObject& object, int h = 1, int v = 2)
{
    std::vector<Point> points;
    for (std::int64_t p = 0; p < object.ObjectPointCount(); ++p)
        points.push_back({object.value(p, h), object.value(p, v)});
    return points;
}

// Twice the signed area of the closed polygon through the points, in their order.
long double shoelace(const std::vector<Point>& points)
{
    // Half of this sum is returned, the signed area, positive for a counter-clockwise order. The
    // unit square from (0, 0) sums to 2 and gives 1.
    long double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        // The remainder joins the last point to the first and so closes the outline.
        const Point& q = points[(i + 1) % points.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum / 2;
}

class IteratingObjectsCoreTest : public CoreModelTest {};

}

TEST_F(IteratingObjectsCoreTest, ThePointSetsOfPolygonsAndCircles)
{
    // Each of the four edges gives its first corner and three points between, 16 in all. The end
    // of an edge is left to the next one, so no corner appears twice, and the last edge runs back
    // to the first corner.
    const std::vector<Point> square = pointsOf(IteratingObject::build(polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 4), 2, 0));
    EXPECT_EQ(square, (std::vector<Point>{{0, 0},    {0.25, 0},    {0.5, 0}, {0.75, 0}, {1, 0},    {1, 0.25},
                                          {1, 0.5},  {1, 0.75},    {1, 1},   {0.75, 1}, {0.5, 1},  {0.25, 1},
                                          {0, 1},    {0, 0.75},    {0, 0.5}, {0, 0.25}}));

    // With one vertex the only edge leads back to where it began, so all five of its points
    // coincide.
    const IteratingObject single = IteratingObject::build(polygon({{0.25, -2}}, 5), 2, 0);
    EXPECT_EQ(pointsOf(single), std::vector<Point>(5, Point{0.25, -2}));

    // Four points a quarter turn apart, starting to the right of the centre and going
    // counter-clockwise. The tolerance is needed because cosine and sine of a rounded angle do not
    // give an exact 0.
    const std::vector<Point> round = pointsOf(IteratingObject::build(circle({0, 0}, 0.5, 4), 2, 0));
    const std::vector<Point> expected{{0.5, 0}, {0, 0.5}, {-0.5, 0}, {0, -0.5}};
    ASSERT_EQ(round.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(static_cast<double>(round[i].x), static_cast<double>(expected[i].x), 1e-18) << i;
        EXPECT_NEAR(static_cast<double>(round[i].y), static_cast<double>(expected[i].y), 1e-18) << i;
    }
    // Off the origin, and with the axes the other way round.
    IteratingObjectSettings turned = circle({1, 2}, 2, 2);
    turned.horizontal = 2;
    turned.vertical = 1;
    const std::vector<Point> shifted = pointsOf(IteratingObject::build(turned, 2, 0), 2, 1);
    // The centre holds 1 in variable 1 and 2 in variable 2. With variable 2 as the horizontal axis
    // the first point lies at 2 + 2 = 4 across and stays at 1 up; half a turn later it is at 2 - 2
    // = 0.
    EXPECT_EQ(shifted[0], (Point{4, 1}));
    EXPECT_NEAR(static_cast<double>(shifted[1].x), 0, 1e-18);
    EXPECT_NEAR(static_cast<double>(shifted[1].y), 1, 1e-18);
}

TEST_F(IteratingObjectsCoreTest, EveryVariableIsInterpolatedAndTheCircleCarriesTheCentreElsewhere)
{
    // Three variables, the object in the plane of the first and the third.
    IteratingObjectSettings triangle = polygon({{0, 10, 0}, {2, 20, 0}, {0, 30, 4}}, 2);
    triangle.horizontal = 1;
    triangle.vertical = 3;
    // Three variables and one plot variable: slots 1 to 3 hold the former, slot 4 the latter, and
    // slot 5 lies beyond the point.
    const IteratingObject object = IteratingObject::build(triangle, 3, 1);
    ASSERT_EQ(object.ObjectPointCount(), 6);
    // The second variable is on neither axis and yet runs along the edges: 10 to 20 passes 15, 20
    // to 30 passes 25, and the closing edge from 30 to 10 passes 20.
    const long double middle[] = {10, 15, 20, 25, 30, 20};
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(object.value(p, 2), middle[p]) << p;
        EXPECT_EQ(object.value(p, 4), 0) << "a plot variable starts at 0";
        EXPECT_EQ(object.value(p, 5), 0) << "a slot the point does not hold";
    }
    EXPECT_EQ(pointsOf(object, 1, 3), (std::vector<Point>{{0, 0}, {1, 0}, {2, 0}, {1, 2}, {0, 4}, {0, 2}}));

    IteratingObjectSettings ring = circle({1, 7, 2}, 1, 8);
    ring.horizontal = 1;
    ring.vertical = 3;
    // Unlike the edges of a polygon, a circle varies the two axis variables only. The second
    // variable keeps the centre's 7 at all eight points.
    const IteratingObject circled = IteratingObject::build(ring, 3, 0);
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(circled.value(p, 2), 7) << p;
    // With both axes on one variable the vertical coordinate is written last.
    IteratingObjectSettings diagonal = circle({0, 0}, 1, 4);
    diagonal.horizontal = diagonal.vertical = 1;
    const IteratingObject onOne = IteratingObject::build(diagonal, 2, 0);
    // Point 1 is a quarter turn on, where the horizontal coordinate is about 0 and the vertical 1.
    // Reading 1 shows which of the two was stored last.
    EXPECT_NEAR(static_cast<double>(onOne.value(1, 1)), 1, 1e-18);
    EXPECT_EQ(onOne.value(1, 2), 0);
}

TEST_F(IteratingObjectsCoreTest, AContractionMovesEveryPointStepByStep)
{
    load("x=0, y=0", "", "", "x = 0.5*x\r\ny = 0.5*y");
    // The vertices come from the settings, so the model's initial values of 0 play no part in
    // where the points start.
    IteratingObject object = IteratingObject::build(polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 4), 2, 0);
    // Copied before the first advance, which moves the points in place.
    const std::vector<Point> start = pointsOf(object);
    // Three generations of two steps each: 0.25, then 0.25^2, then 0.25^3 = 0.5^6.
    std::vector<Point> generations;
    for (int g = 0; g < 3; ++g) {
        ASSERT_TRUE(object.advance(model, 2));
        // Each generation is appended in point order, so generation g of point p ends up at index
        // g * 16 + p.
        object.addPoints(1, 2, [&](double x, double y) { generations.push_back({x, y}); });
    }
    ASSERT_EQ(generations.size(), 3u * 16u);
    for (std::size_t p = 0; p < 16; ++p) {
        for (int g = 0; g < 3; ++g) {
            const long double factor = std::pow(0.25L, g + 1);
            // Exact equality holds because halving a binary fraction loses nothing.
            EXPECT_EQ(generations[g * 16 + p], (Point{start[p].x * factor, start[p].y * factor})) << p << " " << g;
        }
    }
    // Point 5 starts at (1, 0.25), and six halvings turn its 1 into 1/64.
    EXPECT_EQ(object.value(5, 1), 1.0L / 64);
}

TEST_F(IteratingObjectsCoreTest, ALinearMapScalesTheObjectsAreaByItsDeterminant)
{
    // det A = 1.1 * 0.9 - 0.4 * (-0.3) = 1.11
    load("x=0, y=0", "", "", "x1 = 1.1*x + 0.4*y\r\ny = -0.3*x + 0.9*y\r\nx = x1");
    // The corners enclose 2.25: the cross products 0, 2, 2.5 and 0 add up to 4.5, and half of that
    // is the area. The 25 points on each edge lie on straight lines, which a linear map keeps
    // straight, so they do not alter the area.
    IteratingObject object = IteratingObject::build(polygon({{0, 0}, {2, 0}, {2, 1}, {0.5, 1.5}}, 25), 2, 0);
    long double area = shoelace(pointsOf(object));
    EXPECT_NEAR(static_cast<double>(area), 2.25, 1e-15);
    // The model keeps the new x in x1 until y has been computed from the old x. Assigning x at
    // once would make the factor 1.1 * 0.9 = 0.99 instead of 1.11.
    for (int step = 0; step < 5; ++step) {
        ASSERT_TRUE(object.advance(model, 1));
        const long double next = shoelace(pointsOf(object));
        EXPECT_NEAR(static_cast<double>(next / area), 1.11, 1e-12) << step;
        // Each ratio is taken against the step before, so every step is held to the determinant by
        // itself.
        area = next;
    }
}

TEST_F(IteratingObjectsCoreTest, AFailedStepStopsTheWholeGeneration)
{
    load("x=0, y=0", "", "", "if x > 3 then x = x/0 end\r\nx = x + 1");
    // Points x = 0, 2, 4, 2: the third fails, the fourth is not stepped.
    IteratingObject object = IteratingObject::build(polygon({{0, 0}, {4, 0}}, 2), 2, 0);
    // Three steps are asked for, but the failure comes during the first.
    EXPECT_FALSE(object.advance(model, 3));
    EXPECT_TRUE(model.ComputationAborted);
    // All points take one step before any takes its second, so the first two have moved just once,
    // from 0 to 1 and from 2 to 3. The failed point keeps its 4.
    const long double xs[] = {1, 3, 4, 2};
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(object.value(p, 1), xs[p]) << p;
    // While the flag stays set nothing moves.
    EXPECT_FALSE(object.advance(model, 1));
    EXPECT_EQ(object.value(0, 1), 1);
    // The failure is told by the return value and the flag alone.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(IteratingObjectsCoreTest, TheAttractorStartsAfterItsTransient)
{
    // The step from 16 still succeeds and gives 17; the step from 17 divides by zero. Since y is
    // computed after x, it is twice the new x.
    load("x=10, y=0", "", "", "if x > 16 then x = x/0 end\r\nx = x + 1\r\ny = 2*x");
    // The vertex at the origin is there for the object only; the orbit starts from the model's
    // initial value x = 10.
    IteratingObjectSettings settings = polygon({{0, 0}}, 1);
    settings.attractorTransient = 3;
    settings.attractorPoints = 2;
    // Set beforehand to show that computeAttractor clears a flag left over from an earlier
    // failure, where advance() would stop.
    model.ComputationAborted = true;
    std::vector<Point> points;
    const auto collect = [&](double x, double y) { points.push_back({x, y}); };
    computeAttractor(model, settings, collect);
    // Three transient steps lead from 10 to 13, and the state reached there is already the first
    // point.
    EXPECT_EQ(points, (std::vector<Point>{{13, 26}, {14, 28}}));
    EXPECT_FALSE(model.ComputationAborted);

    // The step from x = 17 fails: the orbit ends at 17.
    points.clear();
    settings.attractorPoints = 100;
    computeAttractor(model, settings, collect);
    // The second run starts again from 10 and delivers 13, 14, 15, 16 and 17, far fewer than the
    // 100 asked for. The points collected before the failure are kept.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.back(), (Point{17, 34}));
    EXPECT_TRUE(model.ComputationAborted);
}

TEST_F(IteratingObjectsCoreTest, AnObjectStaysWithTheModelThatStepsIt)
{
    // Built for a model of one variable, stepped by one of two: the new variable starts
    // at 0 and keeps its value from step to step.
    IteratingObjectSettings line = polygon({{1}, {3}}, 1);
    // The model has a single variable at this time, so both axes must use it.
    line.vertical = 1;
    IteratingObject object = IteratingObject::build(line, 1, 0);
    load("x=0, y=0", "", "", "x = x + 1\r\ny = y + 10");
    ASSERT_TRUE(object.advance(model, 2));
    // Two steps take x from 1 and 3 to 3 and 5, and y from 0 to 20. A y set back to 0 before each
    // step would end at 10.
    EXPECT_EQ(pointsOf(object), (std::vector<Point>{{3, 20}, {5, 20}}));
}

TEST_F(IteratingObjectsCoreTest, ObjectsThatCannotBeBuiltAreRefused)
{
    load("x=0, y=0", "", "", "x = x");
    const IteratingObjectSettings good = polygon({{0, 0}, {1, 1}}, 10);
    // A settings object that can be built gives no message, which tests as false.
    EXPECT_FALSE(validateIteratingObject(good, model));

    struct Case {
        const char* what;
        IteratingObjectSettings settings;
        // Null where the settings must be accepted.
        const char* message;
    };
    std::vector<Case> cases;
    // Every case starts from a fresh copy of the good settings and changes only what it names, so
    // a refusal can be traced to that change.
    const auto with = [&](const char* what, auto change, const char* message) {
        IteratingObjectSettings settings = good;
        change(settings);
        cases.push_back({what, settings, message});
    };
    const char* const axes = "Choose the variables of both axes.";
    const char* const resolution = "The resolution must be at least 1.";
    const char* const vertices = "The object needs 1 to 10 vertices.";
    // Variables count from 1, so 0 stands for an axis without a choice; in the next case 3 is one
    // more than this model has.
    with("no horizontal variable", [](auto& s) { s.horizontal = 0; }, axes);
    with("a vertical variable beyond the model", [](auto& s) { s.vertical = 3; }, axes);
    with("resolution 0", [](auto& s) { s.resolution = 0; }, resolution);
    with("a negative resolution", [](auto& s) { s.resolution = -4; }, resolution);
    with("no vertex", [](auto& s) { s.vertices.clear(); }, vertices);
    // The largest number still allowed, next to the first one refused.
    with("ten vertices", [](auto& s) { s.vertices.assign(10, {0, 0}); }, nullptr);
    with("eleven vertices", [](auto& s) { s.vertices.assign(11, {0, 0}); }, vertices);
    with("a vertex without its second value", [](auto& s) { s.vertices[1] = {1}; },
         "Every point of the grid needs a value for each variable.");
    // The counts matter only while the attractor is shown: the same negative numbers pass when it
    // is switched off.
    with("a negative count of attractor points", [](auto& s) { s.showAttractor = true; s.attractorPoints = -1; },
         "The attractor's counts must not be negative.");
    with("a negative attractor transient", [](auto& s) { s.showAttractor = true; s.attractorTransient = -1; },
         "The attractor's counts must not be negative.");
    with("negative attractor counts, no attractor shown",
         [](auto& s) { s.showAttractor = false; s.attractorPoints = -1; s.attractorTransient = -1; }, nullptr);
    // Two vertices times 500001 points for each edge make 1000002, so the limit applies to the
    // total and not to the resolution.
    with("more points than can be iterated", [](auto& s) { s.resolution = 500001; },
         "The object would have 1000002 points; at most 1000000 can be iterated: lower the resolution.");
    for (const Case& c : cases)
        EXPECT_TRUE(refusesWith(validateIteratingObject(c.settings, model), c.message)) << c.what;
    // A circle has one point set of n points, whatever the grid.
    EXPECT_FALSE(validateIteratingObject(circle({0, 0}, 1, 1000000), model));
}

TEST_F(IteratingObjectsCoreTest, AnArithmeticFaultInTheBuildEndsIt)
{
    // The largest 80-bit long double is about 1.19e4932, so centre and radius each fit, but the
    // first point at 1e4932 + 1e4932 does not.
    const IteratingObjectSettings huge = circle({1e4932L, 0}, 1e4932L, 4);
    try {
        // The fault has to surface as an exception from build itself, so that no object with
        // infinite coordinates is handed out.
        IteratingObject::build(huge, 2, 0);
        FAIL() << "no fault";
    } catch (const FloatingPointError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
}
