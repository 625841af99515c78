// What a plot draws, pixel by pixel: markers, lines, colours, the frame, far points.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cfenv>
#include <limits>
#include <QPainter>
#include <QPicture>

#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"

namespace {

// Pixels are matched by exact equality with this red, so a pixel blended with its background does
// not count as ink of the series.
const QColor seriesColor(255, 0, 0);

// A shown plot over [0, 4] × [0, 4] with one red series, its points drawn as markers.
class PlotPictureTest : public ::testing::Test {
protected:
    // Both axes leave automatic scaling before their range is set, so [0, 4] stays put whatever
    // points a test adds; pixelOf depends on that.
    PlotPictureTest()
    {
        plot.resize(400, 300);
        plot.show();
        for (PlotAxis* axis : {&plot.bottomAxis(), &plot.leftAxis()}) {
            axis->setAutoScale(false);
            axis->setRange(0, 4);
        }
        series.setPlot(&plot);
        LineAttr line;
        line.color = seriesColor;
        line.visible = false;
        series.setLineAttr(line);
        // With this marker each drawn point is one red pixel, so tests can count points by
        // counting pixels.
        setMarker(ptCross, 0, 0, bsClear);
        QCoreApplication::processEvents();
    }

    // Builds the attributes afresh, so whatever is not set here returns to its default. Called
    // after showLine, it therefore undoes the hiding of the markers.
    void setMarker(PointKind kind, int hSize, int vSize, BrushStyle brush)
    {
        PointAttr marker;
        marker.kind = kind;
        marker.hSize = hSize;
        marker.vSize = vSize;
        marker.brushColor = seriesColor;
        marker.brushStyle = brush;
        series.setPointAttr(marker);
    }

    // Changes only the two visibility flags and writes the rest back as read, so the line keeps
    // its red. With the markers hidden, all red ink comes from the line.
    void showLine()
    {
        LineAttr line = series.lineAttr();
        line.visible = true;
        series.setLineAttr(line);
        PointAttr marker = series.pointAttr();
        marker.visible = false;
        series.setPointAttr(marker);
    }

    // The pixel of a value in [0, 4] × [0, 4], from the field's rectangle.
    QPoint pixelOf(double x, double y)
    {
        // Rows count downwards, so y is subtracted from the bottom. QRect::right() is left + width
        // - 1 and bottom() is top + height - 1. Hence x = 0 gives left() and x = 4 gives right() +
        // 1, while y = 0 gives bottom() and y = 4 gives top() - 1.
        const QRect field = plot.fieldRect();
        return {field.left() + qRound(x / 4 * field.width()), field.bottom() - qRound(y / 4 * field.height())};
    }

    // Members are destroyed in reverse order, so the series goes first, while the plot it is
    // attached to still exists.
    PlotWidget plot;
    PlotSeries series;
};

int countPixels(const QImage& image, const QColor& color, QRect area = {})
{
    // The default area is a null rectangle and stands for the whole image; any area of zero width
    // and height is read the same way.
    if (area.isNull())
        area = image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

// Unites one-pixel rectangles, so the result is the tightest box around the colour, or a null
// rectangle if the colour is absent.
QRect boundsOf(const QImage& image, const QColor& color)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Whether a pixel within one of `pixel` has the colour.
bool colorNear(const QImage& image, QPoint pixel, const QColor& color)
{
    // The 3 × 3 block allows for rounding that differs by a pixel between pixelOf and the plot's
    // own drawing.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(pixel + QPoint(dx, dy)) == color)
                return true;
    return false;
}

}

TEST_F(PlotPictureTest, ZeroSizedCrossesAreOnePixelDots)
{
    series.addPoint(1, 1);
    series.addPoint(2, 3);
    series.addPoint(3, 2);
    EXPECT_EQ(countPixels(plot.toImage(), seriesColor), 3);
}

TEST_F(PlotPictureTest, PointsAtTheRangeEndsAreDrawnOnTheFrameAndPointsBeyondAreNot)
{
    for (const double x : {0.0, 4.0})
        for (const double y : {0.0, 4.0})
            series.addPoint(x, y);
    // Each of these two points leaves the range along one axis only: x = 5 is beyond 4, and y = -1
    // is below 0. The four corner points alone must show.
    series.addPoint(5, 2);
    series.addPoint(2, -1);
    EXPECT_EQ(countPixels(plot.toImage(), seriesColor), 4);
}

namespace {

// The sizes are the full width and height of the ink. The two flags tell whether the centre and
// the top left pixel of its bounding box are red, which separates the shapes: a cross fills only
// the centre, a hollow rectangle only the corner.
struct MarkerCase {
    const char* name;
    PointKind kind;
    int hSize, vSize;
    BrushStyle brush;
    bool centreDrawn;
    bool cornerDrawn;
};

}

TEST_F(PlotPictureTest, MarkersHaveTheirKindSizeAndFill)
{
    // The two squares differ in nothing but the brush, so the centre pixel shows the fill. The 9 ×
    // 3 case would fail with width and height swapped, since the tolerance is one pixel. A hollow
    // diamond touches its box only at the tips, so neither pixel is red.
    const MarkerCase cases[] = {
        {"hollow square", ptRectangle, 5, 5, bsClear, false, true},
        {"solid square", ptRectangle, 5, 5, bsSolid, true, true},
        {"cross", ptCross, 5, 5, bsClear, true, false},
        {"wide rectangle", ptRectangle, 9, 3, bsClear, false, true},
        {"diamond", ptDiamond, 7, 7, bsClear, false, false},
    };
    series.addPoint(2, 2);
    for (const MarkerCase& c : cases) {
        setMarker(c.kind, c.hSize, c.vSize, c.brush);
        const QImage image = plot.toImage();
        const QRect bounds = boundsOf(image, seriesColor);
        EXPECT_NEAR(bounds.width(), c.hSize, 1) << c.name;
        EXPECT_NEAR(bounds.height(), c.vSize, 1) << c.name;
        EXPECT_EQ(image.pixelColor(bounds.center()) == seriesColor, c.centreDrawn) << c.name;
        EXPECT_EQ(image.pixelColor(bounds.topLeft()) == seriesColor, c.cornerDrawn) << c.name;
    }
}

TEST_F(PlotPictureTest, OnlyActiveSeriesAreDrawn)
{
    series.addPoint(2, 2);
    series.setActive(false);
    // Inactive series keep their points: the same dot has to come back below without being added
    // again.
    EXPECT_EQ(countPixels(plot.toImage(), seriesColor), 0);
    series.setActive(true);
    EXPECT_EQ(countPixels(plot.toImage(), seriesColor), 1);
}

TEST_F(PlotPictureTest, TheLineJoinsThePointsInTheirOrder)
{
    // The points are (1, 1), (3, 1) and (1, 3), and each check looks at the middle of a possible
    // segment. Sorted by x they would run (1, 1), (1, 3), (3, 1): ink would appear at (1, 2) and
    // be missing at (2, 1).
    showLine();
    series.addPoint(1, 1);
    series.addPoint(3, 1);
    series.addPoint(1, 3);
    const QImage image = plot.toImage();
    EXPECT_TRUE(colorNear(image, pixelOf(2, 1), seriesColor)) << "first to second";
    EXPECT_TRUE(colorNear(image, pixelOf(2, 2), seriesColor)) << "second to third";
    EXPECT_FALSE(colorNear(image, pixelOf(1, 2), seriesColor)) << "no segment joins first and third";
}

TEST_F(PlotPictureTest, ColoursFrameAndGrid)
{
    const QImage plain = plot.toImage();
    const QRect field = plot.fieldRect();
    EXPECT_EQ(plain.pixelColor(field.center()), QColor(Qt::white));
    EXPECT_EQ(plain.pixelColor(1, 1), QColor(Qt::white));
    const int middle = field.center().y();
    EXPECT_EQ(plain.pixelColor(field.left(), middle), QColor(Qt::black)) << "left frame line";
    EXPECT_EQ(plain.pixelColor(field.right() + 1, middle), QColor(Qt::black)) << "right frame line";
    EXPECT_EQ(plain.pixelColor(field.center().x(), field.top() - 1), QColor(Qt::black)) << "top frame line";
    const QColor grey(128, 128, 128);
    // Only the field is searched, so grey pixels in the margins, where the labels stand, cannot
    // disturb the count.
    EXPECT_EQ(countPixels(plain, grey, field), 0) << "grid hidden at first";

    plot.setColor(QColor(0, 0, 255));
    plot.setFieldColor(QColor(255, 255, 0));
    plot.leftAxis().setGridVisible(true);
    // The rectangle measured before is used again here, so the checks rely on colours and grid
    // leaving the layout unchanged.
    const QImage coloured = plot.toImage();
    // One pixel off the centre, because the centre is the value 2, where a grid line may run.
    EXPECT_EQ(coloured.pixelColor(field.center() + QPoint(1, 1)), QColor(255, 255, 0));
    EXPECT_EQ(coloured.pixelColor(1, 1), QColor(0, 0, 255));
    EXPECT_GT(countPixels(coloured, grey, field), 0);
}

TEST_F(PlotPictureTest, TheBitmapHasTheWidgetsSize)
{
    plot.resize(321, 234);
    series.addPoint(2, 2);
    // No events are processed after the resize, so the image has to follow the widget's present
    // size. The single red pixel shows that the dot was not stretched.
    const QImage image = plot.toImage();
    EXPECT_EQ(image.size(), QSize(321, 234));
    EXPECT_EQ(countPixels(image, seriesColor), 1);
}

TEST_F(PlotPictureTest, ThePicturePlaysBackTheDrawingAtAnyScale)
{
    showLine();
    series.addPoint(0.5, 0.5);
    series.addPoint(3.5, 3.5);
    const QPicture picture = plot.toPicture();
    // The picture covers the whole widget, margins included, so at scale 3 it fills a page of
    // three times the widget's size.
    EXPECT_EQ(picture.boundingRect(), plot.rect());

    for (const int scale : {1, 3}) {
        QImage page(plot.size() * scale, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, picture);
        painter.end();
        // The line from (0.5, 0.5) to (3.5, 3.5) passes through (2, 2); its widget pixel times the
        // scale is the place on the page.
        EXPECT_TRUE(colorNear(page, pixelOf(2, 2) * scale, seriesColor)) << scale;
        EXPECT_TRUE(colorNear(page, QPoint(plot.fieldRect().left(), plot.fieldRect().center().y()) * scale,
                              QColor(Qt::black)))
            << "frame at scale " << scale;
    }
}

namespace {

// The columns of a row of the picture drawn in the series' colour.
std::vector<int> seriesColumns(const QImage& image, int row)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, row) == seriesColor)
            columns.push_back(x);
    return columns;
}

}

TEST_F(PlotPictureTest, PointsFarOutsideDrawOnlyWhereTheirSegmentsCrossTheField)
{
    showLine();
    // Down out of the field and back, then up out of it and back.
    const double xs[] = {0.5, 1, 1.5, 2, 2.5, 3, 3.5};
    // The first segment needs a drop of only 2 out of 1e30 to reach the bottom edge, so it crosses
    // at x = 0.5 almost exactly; the way back crosses at 2. Upwards the crossings are at 2 and
    // 3.5. Ink on an edge at x = 1 or 3 would mean that far points had been moved onto the edge.
    const double ys[] = {2, -1e30, -1e30, 2, 1e300, 1e300, 2};
    for (int i = 0; i < 7; ++i)
        series.addPoint(xs[i], ys[i]);
    const QImage image = plot.toImage();
    const QRect field = plot.fieldRect();
    // The segments to the far points run all but vertically; none runs along an edge.
    auto nearColumnOf = [&](int column, std::initializer_list<double> xValues) {
        for (const double x : xValues)
            if (std::abs(column - pixelOf(x, 0).x()) <= 1)
                return true;
        return false;
    };
    const std::vector<int> bottom = seriesColumns(image, field.bottom());
    const std::vector<int> top = seriesColumns(image, field.top() - 1);
    // The loops below accept an empty list, so the crossings must first be shown to exist.
    EXPECT_FALSE(bottom.empty());
    EXPECT_FALSE(top.empty());
    for (const int column : bottom)
        EXPECT_TRUE(nearColumnOf(column, {0.5, 2})) << "bottom edge at " << column;
    for (const int column : top)
        EXPECT_TRUE(nearColumnOf(column, {2, 3.5})) << "top edge at " << column;
}

TEST_F(PlotPictureTest, AManualRangeFarFromThePointsDrawsNothing)
{
    showLine();
    // Comes after showLine so that markers and line are both visible, and neither may leave ink.
    setMarker(ptRectangle, 5, 5, bsClear);
    // x runs from 0 to 4 and y cycles through 0 to 3 in steps of 0.5, all inside the fixture's
    // ranges. Only the new left range can hide them.
    for (int i = 0; i <= 40; ++i)
        series.addPoint(i * 0.1, (i % 7) * 0.5);
    // Min = Max = 1E23: the range is widened about its value and lies far above the points.
    plot.leftAxis().setRange(1e23, 1e23);
    EXPECT_EQ(countPixels(plot.toImage(), seriesColor), 0);
}

TEST_F(PlotPictureTest, DrawingRaisesNoFloatingPointFlag)
{
    // The model step and the commands test these flags; a redraw in the middle of a
    // computation must not leave one behind.
    const double huge = std::numeric_limits<double>::max();
    const double values[] = {huge, -huge, 1e300, 2, -1e-310, std::nan(""), INFINITY, 3, -huge, 1};
    // Dots come first because showLine hides the markers and nothing in this test shows them
    // again.
    for (const bool line : {false, true}) {
        if (line)
            showLine();  // else dots alone
        series.clear();
        for (int i = 0; i < 10; ++i)
            series.addPoint(i * 0.4, values[i]);
        // With x at both huge and -huge, a plain difference of the two overflows to infinity,
        // which would raise FE_OVERFLOW.
        series.addPoint(huge, 1);
        series.addPoint(-huge, -huge);
        // A whole block of points inside the field but for a NaN and, after it, values
        // far beyond the field.
        for (int i = 0; i < 200; ++i)
            series.addPoint(1 + i * 0.01, i == 70 ? std::nan("") : i > 80 && i < 90 ? huge : 2);
        for (const bool automatic : {false, true}) {
            plot.bottomAxis().setAutoScale(automatic);
            plot.leftAxis().setAutoScale(automatic);
            // The flags stay set until cleared. Clearing them here, after the points and scaling
            // are set, leaves only what the three ways of drawing raise.
            std::feclearexcept(FE_ALL_EXCEPT);
            plot.repaintNow();
            plot.toImage();
            plot.toPicture();
            // FE_INEXACT is left out because ordinary rounding sets it, and FE_UNDERFLOW is not
            // tested either.
            EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0)
                << "line " << line << ", automatic " << automatic;
        }
    }
}

namespace {

// The columns of the ink below the field, where the bottom axis writes its tick labels,
// as runs: a run ends at a blank of more than `gap` columns (the room between the
// characters of one label is smaller).
std::vector<std::pair<int, int>> labelRuns(const QImage& image, const QRect& field, int gap)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        // Starting some rows below the field keeps the frame out of the ink; the scan of a column
        // stops at its first dark pixel.
        for (int y = field.bottom() + 8; y < image.height() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 128;
        if (!ink)
            continue;
        // With a gap of 3 and a run ending at column 10, ink at 14 leaves three blank columns and
        // extends the run, while ink at 15 starts a new one.
        if (!runs.empty() && x - runs.back().second <= gap + 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

}

TEST(PlotTickLabels, NeighbouringLabelsStayApartOnADeeplyZoomedAxisAndInASmallPlot)
{
    struct Case {
        const char* name;
        QSize size;
        double min, max;
        const char* longest;  // the widest label the axis could write
        std::size_t labels;   // at least
    };
    // The least number of labels matters as much as the width: an axis without labels would pass
    // the width check.
    const Case cases[] = {
        // Ticks less than 1E-5 apart take fifteen digits: at five ticks they ran together.
        {"a zoomed axis", {566, 300}, 133.06914015675, 133.06914015676, "-133.069140156755", 2},
        {"a zoomed axis in a small plot", {200, 150}, 133.06914015675, 133.06914015676, "-133.069140156755", 1},
        {"a narrow plot", {150, 200}, 100, 200, "200", 2},
        {"labels of five decimals", {566, 300}, 0.12345, 0.12355, "0.12355", 5},
    };
    for (const Case& c : cases) {
        PlotWidget plot;
        plot.resize(c.size);
        plot.bottomAxis().setAutoScale(false);
        plot.bottomAxis().setRange(c.min, c.max);
        // The plot is never shown, so toImage has to lay it out; the field's rectangle is read
        // only afterwards.
        const QImage image = plot.toImage();
        const int longest = QFontMetrics(plot.font()).horizontalAdvance(QString::fromLatin1(c.longest));
        const std::vector<std::pair<int, int>> runs = labelRuns(image, plot.fieldRect(), 3);
        EXPECT_GE(runs.size(), c.labels) << c.name;
        // Both ends of a run belong to it, hence the + 1. A run wider than the longest label must
        // hold more than one.
        for (const auto& [from, to] : runs)
            EXPECT_LE(to - from + 1, longest) << c.name << ": labels run together at " << from << " to " << to;
    }
}
