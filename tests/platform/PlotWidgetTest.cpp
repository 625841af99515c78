// The plot control's ranges, automatic scaling, redraws and mouse zoom.
#include <gtest/gtest.h>
#include <cfloat>

#include <cmath>
#include <memory>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"

namespace {

// A plot on screen with one attached, active series.
class PlotWidgetTest : public ::testing::Test {
protected:
    // Ends with settle(), so the events that sizing, showing and attaching leave in the queue are
    // handled before a test takes its first count of redraws.
    PlotWidgetTest()
    {
        plot.resize(400, 300);
        plot.show();
        series.setPlot(&plot);
        settle();
    }

    // Lets every queued redraw happen and returns how many redraws there were so far.
    int settle()
    {
        // Redraws are queued in the event loop, so the count is read only after the loop has run.
        // Calling settle() twice in a row therefore gives the same number unless something asked
        // for a redraw in between.
        QCoreApplication::processEvents();
        return plot.replotCount();
    }

    // The widget under a plot pixel, which takes the mouse events.
    QWidget* mouseTarget(const QPoint& pixel) { return plot.childAt(pixel); }

    // Declared before the series, so the series is destroyed first and detaches from a plot that
    // still exists.
    PlotWidget plot;
    PlotSeries series;
};

struct Range {
    double min, max;
};

}

TEST_F(PlotWidgetTest, ManualRangesAreExactWithAutomaticScalingOff)
{
    // The third range is narrow beside its own magnitude and the last is tiny. The checks use
    // exact equality, so rounding the ends to tidy tick values would fail here.
    const Range ranges[] = {{-3.25, 7.5}, {0.001, 0.002}, {1e6, 1e6 + 1}, {-1e-9, 1e-9}};
    // With automatic scaling still on, these points would pull both axes to -1000 to 1000.
    series.addPoint(-1000, 1000);
    series.addPoint(1000, -1000);
    for (const Range& r : ranges) {
        plot.bottomAxis().setAutoScale(false);
        plot.leftAxis().setAutoScale(false);
        plot.bottomAxis().setRange(r.min, r.max);
        // The vertical axis gets the mirrored range, with the ends exchanged to keep them in
        // order: -3.25 to 7.5 becomes -7.5 to 3.25. The two axes thus hold different ranges, and
        // mixing them up would show.
        plot.leftAxis().setRange(-r.max, -r.min);
        plot.repaintNow();
        EXPECT_EQ(plot.bottomAxis().min(), r.min);
        EXPECT_EQ(plot.bottomAxis().max(), r.max);
        EXPECT_EQ(plot.leftAxis().min(), -r.max);
        EXPECT_EQ(plot.leftAxis().max(), -r.min);
    }
}

TEST_F(PlotWidgetTest, AutomaticScalingFollowsTheActiveSeriesOnly)
{
    PlotSeries wide;
    wide.setPlot(&plot);
    // The points of an attached but inactive series are stored without counting for the scaling,
    // so the first checks see only 1 to 2 across and 3 to 4 upwards, with no margin added.
    wide.setActive(false);
    wide.addPoint(-100, -50);
    wide.addPoint(100, 50);
    series.addPoint(1, 4);
    series.addPoint(2, 3);
    plot.repaintNow();
    EXPECT_EQ(plot.bottomAxis().min(), 1);
    EXPECT_EQ(plot.bottomAxis().max(), 2);
    EXPECT_EQ(plot.leftAxis().min(), 3);
    EXPECT_EQ(plot.leftAxis().max(), 4);

    // Activation alone brings in the points already stored. The axes then span both series, and as
    // the points of the first lie inside -100 to 100 and -50 to 50, the wide one sets all four
    // ends.
    wide.setActive(true);
    plot.repaintNow();
    EXPECT_EQ(plot.bottomAxis().min(), -100);
    EXPECT_EQ(plot.bottomAxis().max(), 100);
    EXPECT_EQ(plot.leftAxis().min(), -50);
    EXPECT_EQ(plot.leftAxis().max(), 50);
}

TEST_F(PlotWidgetTest, EachEndFollowsTheDataOnlyWithItsFlag)
{
    // Each axis has one end fixed and the other automatic. On the left axis the data run from 2 to
    // 5: the minimum moves from 0 to 2, while the maximum stays at 10 although no point reaches
    // it. The bottom axis does the reverse, keeping -4 and moving 4 to 3.
    plot.leftAxis().setRange(0, 10);
    plot.leftAxis().setAutoMax(false);
    plot.bottomAxis().setRange(-4, 4);
    plot.bottomAxis().setAutoMin(false);
    series.addPoint(1, 2);
    series.addPoint(3, 5);
    plot.repaintNow();
    EXPECT_EQ(plot.leftAxis().min(), 2);
    EXPECT_EQ(plot.leftAxis().max(), 10);
    EXPECT_EQ(plot.bottomAxis().min(), -4);
    EXPECT_EQ(plot.bottomAxis().max(), 3);
}

TEST_F(PlotWidgetTest, AnEmptyPlotKeepsItsRange)
{
    // Automatic scaling is still on here. The range stands because no active series has a point:
    // the fixture's series is empty and the other one is inactive.
    plot.bottomAxis().setRange(-1, 1);
    PlotSeries inactive;
    inactive.setPlot(&plot);
    inactive.setActive(false);
    inactive.addPoint(50, 50);
    plot.repaintNow();
    EXPECT_EQ(plot.bottomAxis().min(), -1);
    EXPECT_EQ(plot.bottomAxis().max(), 1);
}

TEST_F(PlotWidgetTest, ARangeOfZeroWidthIsWidenedAboutItsValue)
{
    // Zero is among the values because widening by a share of the value alone would leave its
    // range empty; 1e-300 tries a value next to zero that is not zero.
    for (const double value : {2.0, 0.0, -7.5, 1e-300}) {
        series.clear();
        series.addPoint(value, value);
        series.addPoint(value, value);
        plot.repaintNow();
        EXPECT_LT(plot.bottomAxis().min(), value);
        EXPECT_GT(plot.bottomAxis().max(), value);
        const double width = plot.bottomAxis().max() - plot.bottomAxis().min();
        // The value must stay in the middle. The tolerance is a share of the widened range, so it
        // allows for rounding whatever width was chosen.
        EXPECT_NEAR((plot.bottomAxis().min() + plot.bottomAxis().max()) / 2, value, width * 1e-12);
        // The same rule for a range set by hand. There is no repaint before the checks, so
        // setRange() itself must do the widening.
        plot.leftAxis().setAutoScale(false);
        plot.leftAxis().setRange(value, value);
        EXPECT_LT(plot.leftAxis().min(), value);
        EXPECT_GT(plot.leftAxis().max(), value);
        // Back to automatic, so the next value again meets both axes in the state in which the
        // first one did.
        plot.leftAxis().setAutoScale(true);
    }
}

TEST_F(PlotWidgetTest, ARangeWiderThanThePlotShowsKeepsItsPartNearZero)
{
    // Manual scaling from -1E300 to 1E300 showed -1 to 1, far inside the points.
    series.addPoint(-1e200, -1e200);
    series.addPoint(1e200, 1e200);
    constexpr double quarter = 2.5e249;   // a quarter of the plot library's largest range
    // Each end is limited by itself, and an end within the limit is kept exactly: 0 to 1e300
    // becomes 0 to 2.5e249, and -1e300 to -1e10 becomes -2.5e249 to -1e10. In the last case max -
    // min overflows a double, so the limiting cannot rest on the width of the typed range.
    const struct {
        Range typed, shown;
    } cases[] = {
        {{-1e300, 1e300}, {-quarter, quarter}},
        {{0, 1e300}, {0, quarter}},
        {{-1e300, -1e10}, {-quarter, -1e10}},
        {{-DBL_MAX, DBL_MAX}, {-quarter, quarter}},
    };
    plot.bottomAxis().setAutoScale(false);
    for (const auto& c : cases) {
        plot.bottomAxis().setRange(c.typed.min, c.typed.max);
        // The ends are compared after drawing, so the drawing must not alter them either.
        plot.repaintNow();
        EXPECT_EQ(plot.bottomAxis().min(), c.shown.min) << c.typed.min << " " << c.typed.max;
        EXPECT_EQ(plot.bottomAxis().max(), c.shown.max) << c.typed.min << " " << c.typed.max;
    }

    // Both ends beyond: the range is of zero width there, and widened about it.
    plot.bottomAxis().setRange(1e300, 2e300);
    // 1e300 and 2e300 are both cut to 2.5e249, which leaves no width. The widening has to come
    // after the limiting, or the axis would end up with two equal ends.
    EXPECT_LT(plot.bottomAxis().min(), quarter);
    EXPECT_GT(plot.bottomAxis().max(), quarter);
}

TEST_F(PlotWidgetTest, ReversedAndNonFiniteRanges)
{
    plot.bottomAxis().setAutoScale(false);
    // Ends given in the wrong order are exchanged, not refused: 5 and 1 give the range 1 to 5.
    plot.bottomAxis().setRange(5, 1);
    EXPECT_EQ(plot.bottomAxis().min(), 1);
    EXPECT_EQ(plot.bottomAxis().max(), 5);
    // A range with one end that is not finite is dropped as a whole. Neither the 3 nor the 0 is
    // taken over, and 1 to 5 from the call before stays.
    plot.bottomAxis().setRange(std::nan(""), 3);
    plot.bottomAxis().setRange(0, INFINITY);
    EXPECT_EQ(plot.bottomAxis().min(), 1);
    EXPECT_EQ(plot.bottomAxis().max(), 5);
}

TEST_F(PlotWidgetTest, SettingTheSameRangeChangesNothing)
{
    plot.bottomAxis().setRange(-2, 2);
    // Handles the redraw for the first setRange(), so the count that follows belongs to the
    // repeated call alone.
    const int before = settle();
    plot.bottomAxis().setRange(-2, 2);
    EXPECT_EQ(settle(), before);
    // Two changes on two axes before the event loop runs: the queued redraw is shared, and the
    // count rises by one, not two.
    plot.bottomAxis().setRange(-2, 3);
    plot.leftAxis().setRange(0, 9);
    EXPECT_EQ(settle(), before + 1) << "changes wait for one redraw together";
}

TEST_F(PlotWidgetTest, PointsAddedUnderTheLockAppearInOneRedrawAtTheRelease)
{
    const int before = settle();
    for (int i = 0; i < 1000; ++i) {
        // The lock is set again on each pass but released only once below. It is therefore a plain
        // on/off state, not a count of nested locks.
        series.setRedrawLocked(true);
        series.addPoint(i, -i);
    }
    EXPECT_EQ(settle(), before);
    series.setRedrawLocked(false);
    // Reads the count without running the event loop, which shows that the release draws
    // synchronously. The settle() after it shows that no queued redraw is left over to draw the
    // same points again.
    EXPECT_EQ(plot.replotCount(), before + 1) << "the release redraws at once";
    EXPECT_EQ(settle(), before + 1);
    EXPECT_EQ(series.count(), 1000);
    // The points run from (0, 0) to (999, -999), so these ends prove that the one redraw took in
    // the last point too.
    EXPECT_EQ(plot.bottomAxis().max(), 999);
    EXPECT_EQ(plot.leftAxis().min(), -999);

    series.setRedrawLocked(false);
    EXPECT_EQ(settle(), before + 1) << "releasing a lock that is off does nothing";
}

TEST_F(PlotWidgetTest, APointAddedBetweenAReleaseAndTheNextLockWaitsForTheNextRelease)
{
    // A sweep that releases the lock once in a while and adds its next point unlocked.
    const int before = settle();
    series.setRedrawLocked(true);
    for (int i = 0; i < 100; ++i)
        series.addPoint(i, i);
    series.setRedrawLocked(false);
    // This point comes while the lock is off and so asks for a redraw, but the lock is back on
    // before the event loop runs. The redraw is held back, and the next release shows this point
    // together with the one added under the lock.
    series.addPoint(100, 100);
    series.setRedrawLocked(true);
    series.addPoint(101, 101);
    EXPECT_EQ(settle(), before + 1) << "one redraw for the release";
    series.setRedrawLocked(false);
    // The second release accounts for the whole rise from one to two. A redraw still queued for
    // the point at 100 would make it three.
    EXPECT_EQ(settle(), before + 2);
    EXPECT_EQ(plot.bottomAxis().max(), 101) << "the release draws the points it held";

    // With the lock off and the event loop free to run, a single added point gets its redraw.
    series.addPoint(102, 102);
    EXPECT_EQ(settle(), before + 3) << "a point of an unlocked series still shows";
}

TEST_F(PlotWidgetTest, AResizeRedrawsOnce)
{
    series.addPoint(1, 1);
    series.addPoint(2, 3);
    // Handles the redraw for the two added points, so only the resizes count from here on.
    const int before = settle();
    plot.resize(520, 330);
    EXPECT_EQ(settle(), before + 1);
    // The image has the size of the widget, not that of the field inside the axes.
    EXPECT_EQ(plot.toImage().size(), QSize(520, 330));

    // A window that draws its plot when it is resized (the line-plot windows do).
    plot.resize(480, 310);
    // The resize has asked for a redraw when this call draws at once. That drawing has to serve
    // for both: the total is two, where a leftover queued redraw would make it three.
    plot.repaintNow();
    EXPECT_EQ(settle(), before + 2);
}

TEST_F(PlotWidgetTest, AutomaticScalingLeavesOutWhatThePlotCannotShow)
{
    // A run that blew up: 1, 1E100, 1E200, 1E300.
    for (int i = 0; i < 4; ++i)
        series.addPoint(i, std::pow(10.0, 100 * i));
    plot.repaintNow();
    // The values are 10 to the powers 0, 100, 200 and 300. The last lies beyond what the axis can
    // show, so the vertical range ends at 1e200, and its x of 3 does not count for the bottom axis
    // either.
    EXPECT_EQ(plot.leftAxis().min(), 1);
    EXPECT_EQ(plot.leftAxis().max(), 1e200);
    EXPECT_EQ(plot.bottomAxis().max(), 2) << "the point is left out as a whole";
}

TEST_F(PlotWidgetTest, AMillionPointsInAnInactiveOrLockedSeriesRedrawNothing)
{
    // One flag drives both settings: the first pass has an inactive, unlocked series, the second
    // an active, locked one. Each condition must therefore hold back the redraws by itself.
    for (const bool locked : {false, true}) {
        series.clear();
        series.setActive(locked);
        series.setRedrawLocked(locked);
        // Clearing and switching the series may ask for a redraw, which must be over before the
        // million points are counted.
        const int before = settle();
        for (int i = 0; i < 1000000; ++i)
            series.addPoint(i, i % 7);
        EXPECT_EQ(settle(), before) << "locked " << locked;
        EXPECT_EQ(series.count(), 1000000);
        // Ends the lock of the second pass. After the first pass the lock is already off, and the
        // call does nothing.
        series.setRedrawLocked(false);
    }
}

TEST_F(PlotWidgetTest, PointsOfAnActiveSeriesShowAtTheNextTurnOfTheEventLoop)
{
    const int before = settle();
    for (int i = 0; i < 100; ++i)
        series.addPoint(i, i);
    // Adding points only queues a redraw: the count stands still until settle() runs the event
    // loop, and then the hundred points share a single redraw.
    EXPECT_EQ(plot.replotCount(), before);
    EXPECT_EQ(settle(), before + 1);
}

TEST_F(PlotWidgetTest, RepaintNowPaintsAtOnce)
{
    // The count can be read directly because the fixture has already handled its queued events. No
    // event loop runs before the check, so repaintNow() has to draw before it returns.
    const int before = plot.replotCount();
    plot.repaintNow();
    EXPECT_EQ(plot.replotCount(), before + 1);
}

TEST(PlotWidgetLifetime, SeriesAndPlotMayEndInEitherOrder)
{
    // Declared outside the block, so the plot ends first for this series, while the other one ends
    // first for its plot.
    PlotSeries outliving;
    {
        PlotWidget plot;
        outliving.setPlot(&plot);
        auto shortLived = std::make_unique<PlotSeries>();
        shortLived->setPlot(&plot);
        shortLived->addPoint(1, 1);
        // The series ends while attached and holding a point. The repaint that follows must not
        // reach for it any more, so its end has to detach it from the plot.
        shortLived.reset();
        plot.repaintNow();
    }
    // The end of the plot clears the pointer that the series holds. The calls below depend on
    // this: adding a point and releasing the lock would otherwise reach a destroyed plot.
    EXPECT_EQ(outliving.plot(), nullptr);
    outliving.addPoint(2, 2);
    outliving.setRedrawLocked(true);
    outliving.setRedrawLocked(false);
    // A series without a plot still stores its points.
    EXPECT_EQ(outliving.count(), 1);
}

TEST_F(PlotWidgetTest, MarginsAreBlankPixelsAtTheWidgetEdges)
{
    const QRect before = plot.fieldRect();
    plot.rightAxis().setMargin(30);
    plot.topAxis().setMargin(40);
    const QRect after = plot.fieldRect();
    // The shifts fit margins of 14 pixels before the change: 30 - 14 = 16 and 40 - 14 = 26. The
    // field is asked for without a repaint in between, so fieldRect() must already take in the new
    // margins. A larger top margin moves the top down, to a greater y.
    EXPECT_EQ(after.right(), before.right() - 16);
    EXPECT_EQ(after.top(), before.top() + 26);
    EXPECT_EQ(after.left(), before.left());
}

TEST(PlotWidgetLayout, AHiddenPlotIsLaidOutForItsSize)
{
    PlotWidget shown;
    shown.resize(500, 320);
    shown.show();
    QCoreApplication::processEvents();
    // Never shown, and no events are handled after its resize, so fieldRect() has to work out the
    // layout when it is asked.
    PlotWidget hidden;
    hidden.resize(500, 320);
    EXPECT_EQ(hidden.fieldRect(), shown.fieldRect());
    // Equality alone would also hold for two fields that are equally wrong; most of the 500 pixels
    // must belong to the field.
    EXPECT_GT(hidden.fieldRect().width(), 400);
    EXPECT_EQ(hidden.toImage().size(), QSize(500, 320));
}

// --- mouse ---

namespace {

struct DragCase {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    // Whether the drag is expected to change the axes and end their automatic scaling.
    bool zooms;
};

}

TEST_F(PlotWidgetTest, ALeftDragWithoutModifiersZoomsAndEndsAutomaticScaling)
{
    const DragCase cases[] = {
        {"left", Qt::LeftButton, Qt::NoModifier, true},
        {"right", Qt::RightButton, Qt::NoModifier, false},
        {"middle", Qt::MiddleButton, Qt::NoModifier, false},
        {"shift left", Qt::LeftButton, Qt::ShiftModifier, false},
        {"control left", Qt::LeftButton, Qt::ControlModifier, false},
    };
    for (const DragCase& c : cases) {
        // Restores the starting state on each pass, since a drag that zooms leaves automatic
        // scaling off and the ranges changed.
        series.clear();
        series.addPoint(0, 0);
        series.addPoint(10, 100);
        plot.bottomAxis().setAutoScale(true);
        plot.leftAxis().setAutoScale(true);
        plot.repaintNow();
        const QRect field = plot.fieldRect();
        // The drag runs to the right and down. In a field of 320 by 240 it would go from (80, 60)
        // to (240, 160), counted from the top left.
        const QPoint from = field.topLeft() + QPoint(field.width() / 4, field.height() / 4);
        const QPoint to = field.topLeft() + QPoint(field.width() * 3 / 4, field.height() * 2 / 3);
        // Both values are read before the drag, because after a zoom the same pixels stand for
        // other values.
        const QPointF start = *plot.valueAt(from);
        const QPointF end = *plot.valueAt(to);

        // The events go to the child widget under the pixel while the positions stay in plot
        // coordinates, so the test counts on both having the same origin.
        QWidget* target = mouseTarget(from);
        QTest::mousePress(target, c.button, c.modifiers, from);
        QTest::mouseMove(target, from + QPoint(5, 5));
        QTest::mouseMove(target, to);
        QTest::mouseRelease(target, c.button, c.modifiers, to);

        if (c.zooms) {
            // The left end of the drag becomes the minimum and the right end the maximum. Upwards
            // it is the reverse, as pixels count downwards: the end of the drag is the lower point
            // and gives the minimum.
            EXPECT_DOUBLE_EQ(plot.bottomAxis().min(), start.x()) << c.name;
            EXPECT_DOUBLE_EQ(plot.bottomAxis().max(), end.x()) << c.name;
            EXPECT_DOUBLE_EQ(plot.leftAxis().min(), end.y()) << c.name;
            EXPECT_DOUBLE_EQ(plot.leftAxis().max(), start.y()) << c.name;
            EXPECT_FALSE(plot.bottomAxis().autoMin() || plot.bottomAxis().autoMax()) << c.name;
            EXPECT_FALSE(plot.leftAxis().autoMin() || plot.leftAxis().autoMax()) << c.name;
        } else {
            EXPECT_EQ(plot.bottomAxis().min(), 0) << c.name;
            EXPECT_EQ(plot.bottomAxis().max(), 10) << c.name;
            EXPECT_EQ(plot.leftAxis().max(), 100) << c.name;
            EXPECT_TRUE(plot.bottomAxis().autoMin() && plot.leftAxis().autoMax()) << c.name;
        }
    }
}

namespace {

// A snapshot for comparing axes before and after a drag. The comparison is exact and includes the
// automatic flags, so axes with the same numbers but another scaling mode count as different. An
// axis counts as automatic only if both of its ends are.
struct AxesShown {
    double xMin, xMax, yMin, yMax;
    bool xAuto, yAuto;
    bool operator==(const AxesShown&) const = default;
};

AxesShown axesOf(const PlotWidget& plot)
{
    return {plot.bottomAxis().min(), plot.bottomAxis().max(), plot.leftAxis().min(), plot.leftAxis().max(),
            plot.bottomAxis().autoMin() && plot.bottomAxis().autoMax(),
            plot.leftAxis().autoMin() && plot.leftAxis().autoMax()};
}

// A point of the field given as fractions of its width and height from its top-left.
QPoint fieldPoint(PlotWidget& plot, double across, double down)
{
    const QRect field = plot.fieldRect();
    // The casts cut to whole pixels: 0.2 of a width of 333 is 66.6 and gives pixel 66.
    return field.topLeft() + QPoint(static_cast<int>(field.width() * across), static_cast<int>(field.height() * down));
}

// A drag with a stop a quarter of the way, so the plot sees a movement before the final position.
// The direction decides the effect: right and down zooms, to the left brings back earlier axes,
// and right and up changes nothing.
void leftDrag(QWidget* target, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(target, from + (to - from) / 4);
    QTest::mouseMove(target, to);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
}

}

TEST_F(PlotWidgetTest, ADragToTheLeftBringsBackTheAxesOfBeforeTheFirstZoom)
{
    const struct {
        const char* name;
        bool manual;
        // The drags to the left start at half the height, so 0.8 ends lower and 0.1 or 0.2 higher.
        // The result must not depend on this.
        double upTo;   // where the drag to the left ends, as a fraction of the field's height
    } cases[] = {
        {"automatic axes, left and down", false, 0.8},
        {"automatic axes, left and up", false, 0.1},
        {"manual axes, left and up", true, 0.2},
    };
    for (const auto& c : cases) {
        // A plot of its own for each case, hiding the fixture's, so no zoom remembered from an
        // earlier case can play a part.
        PlotWidget plot;
        plot.resize(400, 300);
        plot.show();
        PlotSeries line;
        line.setPlot(&plot);
        line.addPoint(0, 0);
        line.addPoint(10, 100);
        if (c.manual) {
            plot.bottomAxis().setAutoScale(false);
            plot.leftAxis().setAutoScale(false);
            // Both ranges differ from those of the data, 0 to 10 and 0 to 100, so falling back to
            // automatic scaling would not pass for bringing back the manual axes.
            plot.bottomAxis().setRange(-5, 20);
            plot.leftAxis().setRange(-50, 150);
        }
        plot.repaintNow();
        const AxesShown before = axesOf(plot);
        QWidget* target = plot.childAt(plot.fieldRect().center());

        // Two zooms, the second into the first.
        leftDrag(target, fieldPoint(plot, 0.2, 0.2), fieldPoint(plot, 0.8, 0.7));
        const AxesShown firstZoom = axesOf(plot);
        leftDrag(target, fieldPoint(plot, 0.3, 0.3), fieldPoint(plot, 0.6, 0.6));
        // Makes sure that the second zoom took effect. Without it the check below could not tell a
        // return to the start from a single step back.
        ASSERT_NE(axesOf(plot), firstZoom) << c.name;
        ASSERT_FALSE(axesOf(plot).xAuto || axesOf(plot).yAuto) << c.name;

        const int replots = plot.replotCount();
        // One drag undoes both zooms: the axes return to those before the first, not to the range
        // of the first zoom.
        leftDrag(target, fieldPoint(plot, 0.7, 0.5), fieldPoint(plot, 0.4, c.upTo));
        EXPECT_EQ(axesOf(plot), before) << c.name;
        // Counted without running the event loop, so the redraw must happen within the drag
        // itself.
        EXPECT_GT(plot.replotCount(), replots) << c.name << ": drawn at once";
        EXPECT_EQ(line.count(), 2) << c.name;

        // Nothing more to bring back.
        leftDrag(target, fieldPoint(plot, 0.7, 0.5), fieldPoint(plot, 0.2, 0.5));
        EXPECT_EQ(axesOf(plot), before) << c.name;
    }
}

TEST_F(PlotWidgetTest, AxesThatTheProgramSetsAreWhatADragToTheLeftBringsBack)
{
    series.addPoint(0, 0);
    series.addPoint(10, 100);
    plot.repaintNow();
    QWidget* target = plot.childAt(plot.fieldRect().center());
    // Leaves the automatic axes, 0 to 10 and 0 to 100, remembered as the ones to bring back. The
    // ranges that the program sets next must replace them.
    leftDrag(target, fieldPoint(plot, 0.2, 0.2), fieldPoint(plot, 0.8, 0.7));
    // As a recompute with manual scaling sets them.
    plot.bottomAxis().setAutoScale(false);
    plot.leftAxis().setAutoScale(false);
    plot.bottomAxis().setRange(2, 4);
    plot.leftAxis().setRange(30, 60);
    plot.repaintNow();
    const AxesShown set = axesOf(plot);
    // The first zoom since the program set the axes, so 2 to 4 and 30 to 60 are what the last drag
    // has to bring back.
    leftDrag(target, fieldPoint(plot, 0.2, 0.2), fieldPoint(plot, 0.8, 0.7));
    ASSERT_NE(axesOf(plot), set);
    leftDrag(target, fieldPoint(plot, 0.7, 0.5), fieldPoint(plot, 0.3, 0.5));
    EXPECT_EQ(axesOf(plot), set);
}

TEST_F(PlotWidgetTest, ADragThatDoesNotZoomLeavesNoTrace)
{
    series.addPoint(0, 0);
    series.addPoint(10, 100);
    plot.repaintNow();
    // Taken from the whole widget as it appears on screen, so anything drawn over the plot during
    // a drag would be part of a later picture.
    const QImage before = plot.grab().toImage();
    QWidget* target = plot.childAt(plot.fieldRect().center());
    // Nothing has been zoomed, so the first two drags have nothing to bring back, and the third
    // runs to the right but upwards.
    const struct {
        const char* name;
        double fromAcross, fromDown, toAcross, toDown;
    } drags[] = {
        {"to the left, nothing zoomed", 0.8, 0.3, 0.2, 0.7},
        {"to the left and up", 0.8, 0.7, 0.2, 0.2},
        {"to the right and up", 0.2, 0.8, 0.7, 0.3},
    };
    for (const auto& d : drags) {
        leftDrag(target, fieldPoint(plot, d.fromAcross, d.fromDown), fieldPoint(plot, d.toAcross, d.toDown));
        // Lets pending painting finish, so the picture compared next shows the plot as it stays
        // after the drag.
        settle();
        EXPECT_EQ(plot.bottomAxis().min(), 0) << d.name;
        EXPECT_EQ(plot.leftAxis().max(), 100) << d.name;
        EXPECT_TRUE(plot.grab().toImage() == before) << d.name << ": the dragged rectangle stays on the plot";
    }
}

TEST_F(PlotWidgetTest, AfterAZoomAndItsUndoingTheMouseIsReportedInTheNewAxes)
{
    series.addPoint(0, 0);
    series.addPoint(10, 100);
    plot.repaintNow();
    QWidget* target = plot.childAt(plot.fieldRect().center());
    QSignalSpy moved(&plot, &PlotWidget::mouseMoved);
    const QPoint zoomEnd = fieldPoint(plot, 0.8, 0.7);
    const QPointF beforeZoom = *plot.valueAt(zoomEnd);
    leftDrag(target, fieldPoint(plot, 0.2, 0.2), zoomEnd);
    ASSERT_FALSE(moved.isEmpty());
    // The last report must use the zoomed axes although the mouse has not moved since: the same
    // pixel now stands for another value, so the plot has to report once more after zooming.
    const QPointF afterZoom = moved.back()[0].toPointF();
    EXPECT_EQ(afterZoom, *plot.valueAt(zoomEnd));
    EXPECT_NE(afterZoom, beforeZoom);

    const QPoint unzoomEnd = fieldPoint(plot, 0.2, 0.2);
    leftDrag(target, fieldPoint(plot, 0.9, 0.5), unzoomEnd);
    const QPointF afterUnzoom = moved.back()[0].toPointF();
    EXPECT_EQ(afterUnzoom, *plot.valueAt(unzoomEnd));
    // A fifth of the way across 0 to 10 is about 2. In the zoomed axes, about 2 to 8, the same
    // pixel would give about 3.2, so the limit of 3 tells the two apart.
    EXPECT_LT(afterUnzoom.x(), 3) << "a fifth of the way across the whole range";
}

TEST_F(PlotWidgetTest, ALeftClickDoesNotZoom)
{
    // There are no points, so this range stays although automatic scaling is on.
    plot.bottomAxis().setRange(0, 1);
    plot.repaintNow();
    const QPoint centre = plot.fieldRect().center();
    // Press and release on the same pixel span no rectangle. The click must leave the range alone
    // and also keep automatic scaling on.
    QTest::mouseClick(mouseTarget(centre), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(plot.bottomAxis().min(), 0);
    EXPECT_EQ(plot.bottomAxis().max(), 1);
    EXPECT_TRUE(plot.bottomAxis().autoMin());
}

TEST_F(PlotWidgetTest, PixelsMapToTheAxisRangesAtTheFieldCorners)
{
    plot.bottomAxis().setAutoScale(false);
    plot.leftAxis().setAutoScale(false);
    plot.bottomAxis().setRange(-2, 6);
    plot.leftAxis().setRange(10, 20);
    plot.repaintNow();
    // The frame lines: left and bottom on the field's edge, right and top just outside.
    const QRect field = plot.fieldRect();
    const QPointF bottomLeft = *plot.valueAt(QPoint(field.left(), field.bottom()));
    // QRect::right() is the last pixel inside, so right() + 1 lies a full width from left(), and
    // top() - 1 a full height from bottom(). Over these distances the pixels cover exactly -2 to 6
    // and 10 to 20.
    const QPointF topRight = *plot.valueAt(QPoint(field.right() + 1, field.top() - 1));
    EXPECT_NEAR(bottomLeft.x(), -2, 1e-12);
    EXPECT_NEAR(bottomLeft.y(), 10, 1e-12);
    EXPECT_NEAR(topRight.x(), 6, 1e-12);
    EXPECT_NEAR(topRight.y(), 20, 1e-12);
    const QPointF centre = *plot.valueAt(field.center());
    // The centre is a whole pixel and can miss the exact middle, so the tolerance is the value of
    // one pixel: the range of 8 divided by the width, and below, 10 divided by the height.
    EXPECT_NEAR(centre.x(), 2, 8.0 / field.width());
    EXPECT_NEAR(centre.y(), 15, 10.0 / field.height());

    // The bottom left corner of the widget, to the left of the field and below it.
    const QPointF outside = *plot.valueAt(QPoint(0, plot.height() - 1));
    EXPECT_LT(outside.x(), -2) << "nothing is clamped";
    EXPECT_LT(outside.y(), 10);
}

TEST_F(PlotWidgetTest, MouseMovesReportTheValueUnderTheMouse)
{
    plot.repaintNow();
    QSignalSpy moved(&plot, &PlotWidget::mouseMoved);
    // Off the centre by different amounts across and down, so a report of the centre or of
    // exchanged coordinates would not match.
    const QPoint pixel = plot.fieldRect().center() + QPoint(13, -7);
    QTest::mouseMove(mouseTarget(pixel), pixel);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toPointF(), *plot.valueAt(pixel));
}

TEST_F(PlotWidgetTest, AFieldWithoutAreaMapsNothing)
{
    // At this size the axes leave no room for a field. valueAt() then returns an empty optional,
    // which the other tests avoid by using it on plots with room, and a mouse move sends no
    // report.
    plot.resize(20, 20);
    plot.repaintNow();
    EXPECT_FALSE(plot.valueAt(QPoint(10, 10)).has_value());
    QSignalSpy moved(&plot, &PlotWidget::mouseMoved);
    QTest::mouseMove(mouseTarget(QPoint(10, 10)), QPoint(10, 10));
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(PlotWidgetTest, TheContextMenuOpensThePopupMenu)
{
    const QPoint pixel = plot.fieldRect().center();
    // Sent before a menu is set: the request must pass without effect.
    QContextMenuEvent withoutMenu(QContextMenuEvent::Mouse, pixel, plot.mapToGlobal(pixel));
    QCoreApplication::sendEvent(mouseTarget(pixel), &withoutMenu);

    QMenu menu;
    menu.addAction(QStringLiteral("&Settings..."));
    plot.setPopupMenu(&menu);
    QContextMenuEvent request(QContextMenuEvent::Mouse, pixel, plot.mapToGlobal(pixel));
    QCoreApplication::sendEvent(mouseTarget(pixel), &request);
    // sendEvent() has returned and the menu is still open, so opening it must not wait for the
    // user's choice.
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}
