// The plot helpers on their own: how PlotIni prepares a series for either model kind,
// and the manual and automatic scaling of Manualscal and NotManualscal.
#include <gtest/gtest.h>

#include "analysis/plot/PlotHelpers.h"
#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"
#include "shell/core/ModelState.h"

// A line is drawn if it is asked for or if the model is continuous. Markers follow the points flag
// alone: rectangles of size 5, or crosses of size 0 when they are off.
TEST(PlotHelpers, PlotIniSetsLineAndMarkersForTheModelKind)
{
    struct Case {
        bool discrete, points, lines;
        bool lineVisible;
        PointKind kind;
        int size;
    };
    const Case cases[] = {
        {true, false, false, false, ptCross, 0},
        {true, false, true, true, ptCross, 0},
        {true, true, false, false, ptRectangle, 5},
        {true, true, true, true, ptRectangle, 5},
        {false, false, false, true, ptCross, 0},  // a continuous model is always a line
        {false, true, false, true, ptRectangle, 5},
    };
    for (const Case& c : cases) {
        // The model kind is global state, which is why the test ends with resetModelState.
        state().ModelIsDiscrete = c.discrete;
        PlotSeries series;
        series.addPoint(1, 2);
        // Starts from a solid red brush and size 1, so the clear brush and the sizes 0 and 5 must
        // come from PlotIni, while the red must survive it.
        series.setPointAttr(PointAttr{ptCross, 1, 1, Qt::red, bsSolid, true});
        PlotIni(c.points, c.lines, series);
        const auto label = ::testing::Message() << c.discrete << c.points << c.lines;
        EXPECT_EQ(series.count(), 0) << label;
        EXPECT_FALSE(series.active()) << label;
        EXPECT_EQ(series.lineAttr().visible, c.lineVisible) << label;
        EXPECT_EQ(series.pointAttr().kind, c.kind) << label;
        EXPECT_EQ(series.pointAttr().hSize, c.size) << label;
        EXPECT_EQ(series.pointAttr().vSize, c.size) << label;
        EXPECT_EQ(series.pointAttr().brushStyle, bsClear) << label;
        EXPECT_EQ(series.pointAttr().brushColor, QColor(Qt::red)) << "the colour stays";
    }
    resetModelState();
}

TEST(PlotHelpers, ManualScalingFixesBothAxesUntilNotManualscal)
{
    PlotWidget graph;
    graph.resize(300, 200);
    PlotSeries series;
    series.setPlot(&graph);
    series.addPoint(-100, 100);
    series.addPoint(100, -100);
    // Turned off beforehand to show that Manualscal brings the tick labels back.
    graph.leftAxis().setNoTicksLabel(true);
    graph.bottomAxis().setNoTicksLabel(true);

    // The maximum comes before the minimum, and x before y. The data reach from -100 to 100, so an
    // axis of 50 to 150 cannot come from automatic scaling.
    Manualscal(graph, 150.0L, 50.0L, 2.25L, -1.5L);
    graph.repaintNow();
    EXPECT_EQ(graph.bottomAxis().min(), 50);
    EXPECT_EQ(graph.bottomAxis().max(), 150);
    EXPECT_EQ(graph.leftAxis().min(), -1.5);
    EXPECT_EQ(graph.leftAxis().max(), 2.25);
    EXPECT_FALSE(graph.leftAxis().noTicksLabel());
    EXPECT_FALSE(graph.bottomAxis().noTicksLabel());

    // Back to the extent of the data, with no margin added.
    NotManualscal(graph);
    graph.repaintNow();
    EXPECT_EQ(graph.bottomAxis().min(), -100);
    EXPECT_EQ(graph.leftAxis().max(), 100);
}
