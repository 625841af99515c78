// The graphical analysis without a window: the graph of the k-th iterate of the
// logistic map against the map computed directly, the interval and start rules, the
// cobweb's points, the fixed points of f^k, and failed steps.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "analysis/graphical/core/GraphicalAnalysisCore.h"
#include "CoreModelTest.h"
#include "RefusalCheck.h"

namespace {

struct Point {
    double x, y;
    bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }

struct Picture {
    std::vector<Point> map, diagonal, cobweb;
};

// The logistic map as the model computes it: in doubles, left to right.
double logistic(double r, double x, int k)
{
    for (int i = 0; i < k; ++i)
        x = r * x * (1 - x);
    return x;
}

GraphAnalysisSettings settingsFor(double min, double max, int k, double initial = 0.34)
{
    GraphAnalysisSettings settings;
    settings.minValue = min;
    settings.maxValue = max;
    settings.iterateOrder = k;
    settings.initialValue = initial;
    return settings;
}

class GraphicalAnalysisCoreTest : public CoreModelTest {
protected:
    void loadLogistic(double r) { load("x=0.1", "r=" + std::to_string(r), "", "x=r*x*(1-x)"); }

    Picture run(const GraphAnalysisSettings& settings)
    {
        Picture picture;
        GraphPictureSinks sinks;
        sinks.map = [&](double x, double y) { picture.map.push_back({x, y}); };
        sinks.diagonal = [&](double x, double y) { picture.diagonal.push_back({x, y}); };
        sinks.cobweb = [&](double x, double y) { cobweb.push_back({x, y}); };
        cobweb.clear();
        analysis.run(model, graphInterval(settings), settings.iterateOrder, sinks);
        return picture;
    }
    // One click of `count` cobweb steps; the points it adds.
    std::vector<Point> click(int k, int count)
    {
        const std::size_t before = cobweb.size();
        analysis.nextIterations(model, k, count, [&](double x, double y) { cobweb.push_back({x, y}); });
        return {cobweb.begin() + static_cast<std::ptrdiff_t>(before), cobweb.end()};
    }

    GraphicalAnalysis analysis;
    std::vector<Point> cobweb;
};

}

TEST_F(GraphicalAnalysisCoreTest, TheMapGraphSamples800PointsOfTheKthIterate)
{
    loadLogistic(3.7);
    for (int k : {1, 2, 3}) {
        const Picture picture = run(settingsFor(0, 1, k));
        ASSERT_EQ(picture.map.size(), 800u) << k;
        EXPECT_EQ(picture.map.front().x, 1.0 / 800);
        EXPECT_EQ(picture.map.back().x, 1.0);
        for (std::size_t i = 0; i < picture.map.size(); ++i) {
            const Point& p = picture.map[i];
            EXPECT_EQ(p.x, static_cast<double>(static_cast<long double>(i + 1) / 800)) << i;
            ASSERT_EQ(p.y, logistic(3.7, p.x, k)) << "k " << k << " at " << p.x;
        }
        EXPECT_EQ(picture.diagonal, (std::vector<Point>{{1, 1}, {0, 0}}));
        EXPECT_EQ(cobweb, (std::vector<Point>{{0.34, 0}}));
        EXPECT_FALSE(model.ComputationAborted);
    }

    // Another interval: x_i = a + (b - a) i / 800, the diagonal from (b, b) to (a, a).
    const Picture wide = run(settingsFor(-0.5, 1.5, 1, 1));
    EXPECT_EQ(wide.map.front().x, -0.5 + 2.0 / 800);
    EXPECT_EQ(wide.map[399].x, 0.5);
    EXPECT_EQ(wide.map.back().x, 1.5);
    EXPECT_EQ(wide.diagonal, (std::vector<Point>{{1.5, 1.5}, {-0.5, -0.5}}));
    EXPECT_EQ(cobweb, (std::vector<Point>{{1, -0.5}}));
}

TEST_F(GraphicalAnalysisCoreTest, SwappedBoundsGiveTheSamePicture)
{
    loadLogistic(3.7);
    const Picture ordered = run(settingsFor(0, 1, 2));
    const std::vector<Point> orderedStart = cobweb;
    const Picture swapped = run(settingsFor(1, 0, 2));
    EXPECT_EQ(swapped.map, ordered.map);
    EXPECT_EQ(swapped.diagonal, ordered.diagonal);
    EXPECT_EQ(cobweb, orderedStart);
}

TEST_F(GraphicalAnalysisCoreTest, AnInitialValueOutsideTheIntervalStartsAThirdOfTheWayIn)
{
    struct Case {
        double min, max, initial, start;
    };
    const Case cases[] = {
        {0, 1, 1.5, 1.0 / 3}, {0, 1, -0.25, 1.0 / 3}, {0, 1, 0, 0}, {0, 1, 1, 1},
        {0, 1, 0.34, 0.34},   {1, 0, 2, 1.0 / 3},     {2, 5, 7, 3},  {-4, -1, 0, -3},
    };
    for (const Case& c : cases) {
        const GraphInterval interval = graphInterval(settingsFor(c.min, c.max, 1, c.initial));
        EXPECT_EQ(interval.x0, c.start) << c.min << " " << c.max << " " << c.initial;
        EXPECT_LE(interval.a, interval.b);
    }
}

TEST_F(GraphicalAnalysisCoreTest, EqualBoundsAndOrdersOutsideTheRangeAreRefused)
{
    loadLogistic(3.7);
    struct Case {
        GraphAnalysisSettings settings;
        const char* message;   // nullptr: accepted
    };
    const Case cases[] = {
        {settingsFor(0, 1, 1), nullptr},
        {settingsFor(1, 0, 100), nullptr},
        {settingsFor(0.5, 0.5, 1), "Min Value and Max Value are equal: enter an interval of some width."},
        {settingsFor(0, 1, 0), "The iterated map must be of order 1 to 100."},
        {settingsFor(0, 1, 101), "The iterated map must be of order 1 to 100."},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(refusesWith(validateGraphAnalysis(c.settings, model), c.message));
}

TEST_F(GraphicalAnalysisCoreTest, AModelOfMoreThanOneVariableHasNoGraphToAnalyse)
{
    // Its y would carry over from sample to sample: f(x) = x + y with y counting the steps.
    load("x=0, y=0", "", "", "x=x+y\r\ny=y+1");
    const char* refusal = "The graphical analysis needs a model of one variable: this model has 2.";
    EXPECT_TRUE(refusesWith(graphAnalysisModelRefusal(model), refusal));
    EXPECT_TRUE(refusesWith(validateGraphAnalysis(settingsFor(0, 1, 1), model), refusal));

    load("x=0", "", "k", "x=x/2\r\nk=x");
    EXPECT_TRUE(refusesWith(graphAnalysisModelRefusal(model), nullptr)) << "auxiliary plot variables do not count";
}

TEST_F(GraphicalAnalysisCoreTest, TheCobwebClimbsToTheGraphThenAlternatesWithTheDiagonal)
{
    loadLogistic(3.7);
    for (int k : {1, 2}) {
        run(settingsFor(0, 1, k));
        std::vector<double> orbit{0.34};
        for (int i = 0; i < 10; ++i)
            orbit.push_back(logistic(3.7, orbit.back(), k));

        // Five steps: the vertical stroke from (x0, a) up to the graph, then four times a
        // horizontal stroke to the diagonal and a vertical one to the graph.
        const std::vector<Point> first = click(k, 5);
        std::vector<Point> expected{{orbit[0], orbit[1]}};
        for (int i = 1; i < 5; ++i) {
            expected.push_back({orbit[i], orbit[i]});
            expected.push_back({orbit[i], orbit[i + 1]});
        }
        EXPECT_EQ(first, expected) << k;
        EXPECT_EQ(analysis.CobwebPoint, orbit[5]);

        const std::vector<Point> second = click(k, 5);
        ASSERT_EQ(second.size(), 10u);
        EXPECT_EQ(second.front(), (Point{orbit[5], orbit[5]}));
        EXPECT_EQ(second.back(), (Point{orbit[9], orbit[10]}));
        EXPECT_EQ(cobweb.size(), 1u + 9u + 10u);
    }
}

TEST_F(GraphicalAnalysisCoreTest, TheFixedPointsOfTheKthIterateShowAsCrossingsOfTheDiagonal)
{
    // At r = 4, f^k has 2^k fixed points in [0, 1]; the samples on (0, 1] see all but 0.
    loadLogistic(4);
    const int crossings[] = {1, 3, 7};
    for (int k = 1; k <= 3; ++k) {
        const Picture picture = run(settingsFor(0, 1, k));
        int changes = 0;
        int sign = 0;
        for (const Point& p : picture.map) {
            const double difference = p.y - p.x;
            const int s = difference > 0 ? 1 : difference < 0 ? -1 : 0;
            if (s != 0 && sign != 0 && s != sign)
                ++changes;
            if (s != 0)
                sign = s;
        }
        EXPECT_EQ(changes, crossings[k - 1]) << "k = " << k;
    }
}

TEST_F(GraphicalAnalysisCoreTest, AFailedStepEndsTheGraphAndStopsTheCobweb)
{
    // x -> 2x, failing from any x above 0.5.
    load("x=0", "", "", "if x > 0.5 then x = x/0 end\r\nx = 2*x");
    // With k = 2 the samples up to 0.25 pass both steps.
    const Picture picture = run(settingsFor(0, 1, 2));
    EXPECT_EQ(picture.map.size(), 200u);
    EXPECT_EQ(picture.map.back(), (Point{0.25, 1}));
    EXPECT_TRUE(model.ComputationAborted);
    EXPECT_EQ(picture.diagonal.size(), 2u);
    EXPECT_EQ(cobweb, (std::vector<Point>{{0.34, 0}}));

    // A failed flag, from any computation, keeps the cobweb where it is.
    EXPECT_TRUE(click(1, 3).empty());
    EXPECT_EQ(analysis.CobwebPoint, 0.34);

    // The next run clears it. From 0.34 the first of two steps works (0.68) and the
    // second fails: nothing is added and the cobweb's point is where the step left it.
    run(settingsFor(0, 1, 2));
    EXPECT_TRUE(model.ComputationAborted);
    model.ComputationAborted = false;
    EXPECT_TRUE(click(2, 1).empty());
    EXPECT_TRUE(model.ComputationAborted);
    EXPECT_EQ(analysis.CobwebPoint, 2 * 0.34);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GraphicalAnalysisCoreTest, TheCobwebKeepsImagesBeyondTheSinglePrecisionRange)
{
    load("x=0", "", "", "x = x*1e30");
    run(settingsFor(0, 1, 1));
    const std::vector<Point> points = click(1, 2);
    const double image = 0.34 * 1e30 * 1e30;
    EXPECT_EQ(analysis.CobwebPoint, image);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points.back(), (Point{0.34 * 1e30, image}));
}
