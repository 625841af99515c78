// A series that grows in stages under its redraw lock, as the bifurcation diagram does:
// after every stage the picture on screen is pixel for pixel the one a whole redraw
// gives, whether the stage drew only its new points (axes that stay) or everything
// (axes that change, lines, a series drawn above).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"

namespace {

struct Point {
    double x, y;
};
using Stage = std::vector<Point>;

// The logistic map's diagram over r in [2.8, 4]: `columns` columns of `points` values
// after a transient, in stages of `columnsPerStage` columns.
std::vector<Stage> logisticStages(int columns, int points, int columnsPerStage)
{
    std::vector<Stage> stages;
    for (int column = 0; column < columns; ++column) {
        if (column % columnsPerStage == 0)
            stages.emplace_back();
        const double r = 2.8 + 1.2 * column / (columns - 1);
        double x = 0.5;
        for (int k = 0; k < 200; ++k)
            x = r * x * (1 - x);
        for (int k = 0; k < points; ++k) {
            x = r * x * (1 - x);
            stages.back().push_back({r, x});
        }
    }
    return stages;
}

// Stages whose values reach a new height every second stage and stay inside the heights
// so far in between; some points lie outside a manual range or are not numbers.
std::vector<Stage> climbingStages()
{
    std::vector<Stage> stages;
    for (int stage = 0; stage < 8; ++stage) {
        Stage points;
        const double top = stage % 2 == 0 ? stage + 1 : stage;
        for (int i = 0; i <= 300; ++i)
            points.push_back({stage + i / 300.0, top * std::fabs(std::sin(i * 0.37 + stage))});
        points.push_back({stage + 0.5, top});
        points.push_back({stage + 0.1, 0});
        // One value in many columns, and columns of one or two values repeated.
        for (int i = 0; i < 40; ++i)
            points.push_back({stage + 0.2 + i * 0.01, 0.5});
        for (int i = 0; i < 40; ++i)
            points.push_back({stage + 0.7, i % 2 == 0 ? 0.25 : top * 0.75});
        if (stage == 3) {
            points.push_back({stage + 0.25, std::numeric_limits<double>::quiet_NaN()});
            points.push_back({std::numeric_limits<double>::infinity(), 1});
            points.push_back({stage + 0.75, 1e300});
        }
        stages.push_back(points);
    }
    return stages;
}

enum class Scaling {
    Manual,             // both axes fixed: every stage draws only its points
    VerticalAutomatic,  // the bifurcation diagram's own: the vertical axis follows the data
    Automatic,          // both axes follow the data
};

struct StageCase {
    const char* name;
    Scaling scaling;
    std::function<std::vector<Stage>()> stages;
    PointAttr marker;
    bool line = false;
    bool seriesAbove = false;  // a series with points attached after the growing one
    bool seriesBelow = false;  // one attached before it
    // Stages that draw only their new points: all of them, none, some, or any number.
    enum { All, None, Some, Any } added = All;
};

PointAttr dots()
{
    PointAttr marker;
    marker.brushColor = Qt::blue;
    return marker;
}

PointAttr squares()
{
    PointAttr marker;
    marker.kind = ptRectangle;
    marker.hSize = marker.vSize = 5;
    marker.brushColor = Qt::blue;
    return marker;
}

// A shown plot of the windows' size with the series of a case.
class StagedPlot {
public:
    explicit StagedPlot(const StageCase& c)
    {
        plot.resize(566, 292);
        plot.show();
        if (c.scaling != Scaling::Automatic) {
            plot.bottomAxis().setAutoScale(false);
            plot.bottomAxis().setRange(c.scaling == Scaling::Manual ? 0.5 : 0, 8);
        }
        if (c.scaling == Scaling::Manual) {
            plot.leftAxis().setAutoScale(false);
            plot.leftAxis().setRange(0.2, 6);
        }
        if (c.seriesBelow)
            attach(below, Qt::red, c);
        attach(growing, Qt::blue, c);
        if (c.seriesAbove)
            attach(above, Qt::darkGreen, c);
        // On screen with a first point, as a diagram is after its first column.
        growing.addPoint(1, 1);
        growing.setRedrawLocked(true);
        QCoreApplication::processEvents();
        plot.repaintNow();
    }

    void attach(PlotSeries& series, const QColor& colour, const StageCase& c)
    {
        LineAttr line;
        line.color = colour;
        line.visible = c.line;
        series.setLineAttr(line);
        PointAttr marker = c.marker;
        marker.brushColor = colour;
        series.setPointAttr(marker);
        series.setPlot(&plot);
        if (&series != &growing) {
            for (int i = 0; i < 50; ++i)
                series.addPoint(i * 0.16, 3 + std::sin(i * 0.5));
        }
    }

    QImage onScreen() { return plot.grab().toImage(); }

    PlotWidget plot;
    PlotSeries below;
    PlotSeries growing;
    PlotSeries above;
};

const StageCase stageCases[] = {
    {"manual scaling, dots", Scaling::Manual, climbingStages, dots()},
    {"manual scaling, squares", Scaling::Manual, climbingStages, squares()},
    {"manual scaling, a series below", Scaling::Manual, climbingStages, dots(), false, false, true},
    {"manual scaling, a series above", Scaling::Manual, climbingStages, dots(), false, true, false,
     StageCase::None},
    {"manual scaling, a line", Scaling::Manual, climbingStages, dots(), true, false, false, StageCase::None},
    {"vertical automatic scaling", Scaling::VerticalAutomatic, climbingStages, dots(), false, false, false,
     StageCase::Some},
    {"automatic scaling", Scaling::Automatic, climbingStages, squares(), false, false, false, StageCase::None},
    {"a logistic diagram, manual", Scaling::Manual, [] { return logisticStages(400, 50, 40); }, dots()},
    {"a logistic diagram, vertical automatic", Scaling::VerticalAutomatic,
     [] { return logisticStages(400, 50, 40); }, dots(), false, false, false, StageCase::Any},
};

}

TEST(PlotStages, EachStageShowsWhatAWholeRedrawShows)
{
    for (const StageCase& c : stageCases) {
        // The same points in two plots: one shows each stage as its lock is released,
        // the other is redrawn whole.
        StagedPlot staged(c);
        StagedPlot whole(c);
        const int wholeBefore = staged.plot.replotCount();
        const std::vector<Stage> stages = c.stages();
        int stageNumber = 0;
        for (const Stage& stage : stages) {
            ++stageNumber;
            for (const Point& point : stage) {
                staged.growing.addPoint(point.x, point.y);
                whole.growing.addPoint(point.x, point.y);
            }
            staged.growing.setRedrawLocked(false);
            staged.growing.setRedrawLocked(true);
            whole.plot.repaintNow();
            ASSERT_EQ(staged.onScreen(), whole.onScreen()) << c.name << ", stage " << stageNumber;
        }
        staged.growing.setRedrawLocked(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(staged.onScreen(), whole.onScreen()) << c.name << ", at the end";

        const int added = staged.plot.addedPointsDrawCount();
        const int wholeRedraws = staged.plot.replotCount() - wholeBefore;
        const int count = static_cast<int>(stages.size());
        switch (c.added) {
        case StageCase::All:
            EXPECT_EQ(added, count) << c.name;
            EXPECT_EQ(wholeRedraws, 0) << c.name;
            break;
        case StageCase::None:
            EXPECT_EQ(added, 0) << c.name;
            EXPECT_EQ(wholeRedraws, count) << c.name;
            break;
        case StageCase::Some:
            EXPECT_GT(added, 0) << c.name;
            EXPECT_GT(wholeRedraws, 0) << c.name;
            EXPECT_EQ(added + wholeRedraws, count) << c.name;
            break;
        case StageCase::Any:
            EXPECT_EQ(added + wholeRedraws, count) << c.name;
            break;
        }
    }
}

TEST(PlotStages, ChangesBetweenStagesRedrawEverything)
{
    const StageCase c = stageCases[0];
    const std::vector<std::function<void(StagedPlot&)>> changes = {
        [](StagedPlot& p) { p.plot.setFieldColor(Qt::yellow); },
        [](StagedPlot& p) { p.plot.leftAxis().setGridVisible(true); },
        [](StagedPlot& p) { p.plot.bottomAxis().setRange(1, 7); },
        [](StagedPlot& p) { p.growing.clear(); },
        [](StagedPlot& p) {
            PointAttr marker = p.growing.pointAttr();
            marker.brushColor = Qt::magenta;
            p.growing.setPointAttr(marker);
        },
        [](StagedPlot& p) { p.plot.resize(500, 300); },
        // A picture for a file lays the plot out with the new points too; the screen
        // still shows the old layout.
        [](StagedPlot& p) {
            p.plot.leftAxis().setAutoScale(true);
            p.plot.repaintNow();
            p.growing.addPoint(2, 40);
            p.plot.toImage();
        },
    };
    int index = 0;
    for (const auto& change : changes) {
        StagedPlot staged(c);
        StagedPlot whole(c);
        for (StagedPlot* p : {&staged, &whole}) {
            for (int i = 0; i < 100; ++i)
                p->growing.addPoint(1 + i * 0.05, 1 + i * 0.03);
            p->plot.repaintNow();
            change(*p);
            for (int i = 0; i < 150; ++i)
                p->growing.addPoint(1 + i * 0.04, 4 - i * 0.02);
        }
        const int added = staged.plot.addedPointsDrawCount();
        staged.growing.setRedrawLocked(false);
        whole.plot.repaintNow();
        EXPECT_EQ(staged.plot.addedPointsDrawCount(), added) << "change " << index;
        EXPECT_EQ(staged.onScreen(), whole.onScreen()) << "change " << index;
        ++index;
    }
}
