// Drawing a PlotSeries: its line and markers, at the cost of the pixels they light.
#include "platform/plot/PlotCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/plot/CurveGeometry.h"
#include "platform/plot/MarkerSet.h"
#include "platform/plot/PixelPolyline.h"
#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"

namespace {

// How far beyond the clip rectangle a segment is cut: far enough that rounding the cut
// end to a pixel does not move the part inside by a visible amount.
constexpr double CutMargin = 100;

bool opaque(const QPen& pen) { return pen.style() == Qt::NoPen || pen.color().alpha() == 255; }

bool opaque(const QBrush& brush) { return brush.style() == Qt::NoBrush || brush.color().alpha() == 255; }

// An opaque solid line of one pixel at most: on whole pixels it lights exactly the
// pixels of its segments, which the column reduction and the covered dots rely on.
bool thinSolid(const QPen& pen)
{
    return pen.style() == Qt::SolidLine && pen.widthF() <= 1 && pen.color().alpha() == 255;
}

// How a painter's output is made.
struct Target {
    AxisMapping x, y;
    QRectF clip;          // in the painter's coordinates
    bool bitmap = false;  // device pixels are the painter's pixels, moved at most
    QPointF offset;       // the device's translation
};

}

// Walks a series' points in order and hands them to the line and the markers: the line
// gets its segments cut to the kept rectangle, the markers the points inside it.
class PlotCurve::CurveWalk {
public:
    CurveWalk(const AxisMapping& x, const AxisMapping& y, const ValueRect& kept, PixelPolyline* line,
              MarkerSet* markers)
        : m_x(x), m_y(y), m_kept(kept), m_line(line), m_markers(markers)
    {
    }

    void point(double key, double value)
    {
        if (!std::isfinite(key) || !std::isfinite(value)) {
            // A point that cannot be drawn leaves a gap.
            m_open = false;
            m_havePrevious = false;
            return;
        }
        const QPointF point(key, value);
        const bool kept = m_kept.contains(point);
        const QPointF pixel = kept ? pixelOf(point) : QPointF();
        if (m_line)
            extendLine(point, kept, pixel);
        if (m_markers && kept)
            m_markers->add(pixel);
        m_havePrevious = true;
        m_previous = point;
        m_previousKept = kept;
    }

    // Whether the line goes on from the previous point inside the kept rectangle.
    bool lineContinues() const { return m_havePrevious && m_previousKept && m_open; }

    // The points from `first` to `last`, all finite, inside the kept rectangle and in the
    // pixel column `wholeX`, with y from `low` to `high`: their vertical segments light
    // the column between these, so four vertices draw them. Only while the line
    // continues, with reduced columns.
    void column(double wholeX, QPointF first, double low, double high, QPointF last)
    {
        m_line->columnTo(wholeX, m_y.pixel(first.y()), m_y.pixel(low), m_y.pixel(high), m_y.pixel(last.y()));
        m_previous = last;
    }

    void finish()
    {
        if (m_line)
            m_line->finish();
    }

    QPointF pixelOf(QPointF value) const { return {m_x.pixel(value.x()), m_y.pixel(value.y())}; }

private:
    void extendLine(QPointF point, bool kept, QPointF pixel)
    {
        if (!m_havePrevious) {
            if (kept)
                m_line->moveTo(pixel);
            m_open = kept;
        } else if (kept && m_previousKept) {
            m_line->lineTo(pixel);
        } else if (const std::optional<ClippedSegment> part = clipSegment(m_previous, point, m_kept)) {
            if (part->fromMoved || !m_open)
                m_line->moveTo(pixelOf(part->from));
            m_line->lineTo(kept && !part->toMoved ? pixel : pixelOf(part->to));
            m_open = !part->toMoved;
        } else {
            m_open = false;
        }
    }

    const AxisMapping& m_x;
    const AxisMapping& m_y;
    const ValueRect& m_kept;
    PixelPolyline* m_line;
    MarkerSet* m_markers;

    bool m_havePrevious = false;
    bool m_previousKept = false;
    bool m_open = false;  // the current polyline ends at the previous point
    QPointF m_previous;
};

PlotCurve::PlotCurve(QCPAxis* keyAxis, QCPAxis* valueAxis, const PlotSeries& series, const PlotWidget& plot)
    : QCPCurve(keyAxis, valueAxis), m_series(series), m_plot(plot)
{
    Q_ASSERT(keyAxis->orientation() == Qt::Horizontal);
}

void PlotCurve::addMarkers(MarkerSet& markers, const AxisMapping& x, const AxisMapping& y, const ValueRect& kept,
                           int first) const
{
    const QCPCurveData* points = &*mDataContainer->constBegin();
    const int count = mDataContainer->size();
    // Each point that can be drawn is a marker, in no particular order; out of range or
    // not finite, it is left out before its pixel is computed (which could overflow).
    auto drawable = [&kept](double key, double value) {
        return std::isfinite(key) && std::isfinite(value) && kept.contains({key, value});
    };
    if (!markers.oncePerPixel()) {
        for (int index = first; index < count; ++index) {
            if (drawable(points[index].key, points[index].value))
                markers.add({x.pixel(points[index].key), y.pixel(points[index].value)});
        }
        return;
    }
    // The loop that a diagram of a hundred thousand points runs at every redraw: the
    // mappings and the bits in registers, quiet comparisons in place of the finiteness
    // tests (they fail for a NaN and an infinity too), one column for the points of one
    // x in a row, as a sweep adds them, and no test at all for the points of a block
    // that lies inside the kept rectangle as a whole.
    const AxisMapping mapX = x;
    const AxisMapping mapY = y;
    const ValueRect area = kept;
    MarkerSet::PixelBits bits = markers.pixelBits();
    // A column remembers its last two values: a fixed point or a cycle of two repeats
    // them exactly, and a repeated value lights the pixel it lit before.
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    double columnKey = none;
    long column = MarkerSet::PixelBits::Outside;
    double last = none;
    double beforeLast = none;
    auto mark = [&](double key, double value) {
        if (key != columnKey) {
            columnKey = key;
            column = bits.column(mapX.pixel(key));
            last = beforeLast = none;
        } else if (value == last || value == beforeLast) {
            return;
        }
        beforeLast = last;
        last = value;
        if (column != MarkerSet::PixelBits::Outside)
            bits.set(column, bits.row(mapY.pixel(value)));
    };
    constexpr int size = PlotSeries::BlockSize;
    for (int index = first; index < count;) {
        if (index % size == 0 && count - index >= size) {
            const PlotSeries::Block& block = m_series.m_blocks[static_cast<std::size_t>(index / size)];
            if (block.finite && block.minX >= area.xMin && block.maxX <= area.xMax && block.minY >= area.yMin
                && block.maxY <= area.yMax) {
                for (const int end = index + size; index < end; ++index)
                    mark(points[index].key, points[index].value);
                continue;
            }
        }
        const double key = points[index].key;
        const double value = points[index].value;
        if (std::isgreaterequal(key, area.xMin) && std::islessequal(key, area.xMax)
            && std::isgreaterequal(value, area.yMin) && std::islessequal(value, area.yMax))
            mark(key, value);
        ++index;
    }
}

void PlotCurve::walkPoints(CurveWalk& walk, const PixelPolyline& line, const AxisMapping& x, const ValueRect& kept,
                           bool columnsFromBlocks) const
{
    const QCPCurveData* points = &*mDataContainer->constBegin();
    const int count = mDataContainer->size();
    const int size = PlotSeries::BlockSize;
    auto column = [&](int index) { return line.wholeX(x.pixel(points[index].key)); };
    // The points from `from` to before `to`, finite and inside the kept rectangle, one
    // pixel column at a time: a binary search finds where each column ends (x grows).
    auto columns = [&](int from, int to, const PlotSeries::Block& block) {
        // Most blocks lie in one column: their summary is all they need.
        const double first = line.wholeX(x.pixel(block.firstX));
        if (first == line.wholeX(x.pixel(block.lastX))) {
            walk.column(first, {block.firstX, block.firstY}, block.minY, block.maxY, {block.lastX, block.lastY});
            return;
        }
        while (from < to) {
            const double current = column(from);
            int end = from + 1;
            for (int beyond = to; end < beyond;) {
                const int middle = end + (beyond - end) / 2;
                if (column(middle) == current)
                    end = middle + 1;
                else
                    beyond = middle;
            }
            double low = points[from].value;
            double high = low;
            for (int index = from + 1; index < end; ++index) {
                low = std::min(low, points[index].value);
                high = std::max(high, points[index].value);
            }
            walk.column(current, {points[from].key, points[from].value}, low, high,
                        {points[end - 1].key, points[end - 1].value});
            from = end;
        }
    };
    for (int index = 0; index < count;) {
        // A block of points inside the kept rectangle adds the first, lowest, highest and
        // last vertex of each pixel column it covers to the reduced line: the series'
        // summary spares reading its points, but where a column ends.
        if (columnsFromBlocks && index % size == 0 && count - index >= size && walk.lineContinues()) {
            const PlotSeries::Block& block = m_series.m_blocks[static_cast<std::size_t>(index / size)];
            if (block.finite && block.firstX >= kept.xMin && block.lastX <= kept.xMax && block.minY >= kept.yMin
                && block.maxY <= kept.yMax) {
                columns(index, index + size, block);
                index += size;
                continue;
            }
        }
        walk.point(points[index].key, points[index].value);
        ++index;
    }
}

void PlotCurve::draw(QCPPainter* painter) { drawFrom(painter, 0); }

bool PlotCurve::drawAddedPoints(QCPAbstractPaintBuffer& buffer, int first)
{
    QCPPainter* painter = buffer.startPainting();
    if (!painter)
        return false;
    bool drawn = false;
    if (painter->isActive()) {
        // As the library's layer sets the painter up for each of its children.
        painter->save();
        painter->setClipRect(clipRect().translated(0, -1));
        applyDefaultAntialiasingHint(painter);
        drawn = drawFrom(painter, first);
        painter->restore();
    }
    delete painter;
    buffer.donePainting();
    return drawn;
}

bool PlotCurve::drawFrom(QCPPainter* painter, int first)
{
    if (first >= mDataContainer->size())
        return first == mDataContainer->size();
    if (!mKeyAxis || !mValueAxis)
        return first == 0;
    Target target;
    target.x = AxisMapping::of(*mKeyAxis);
    target.y = AxisMapping::of(*mValueAxis);
    target.clip = painter->hasClipping() ? painter->clipBoundingRect() : QRectF(clipRect());
    const QTransform& device = painter->deviceTransform();
    target.bitmap =
        !painter->modes().testFlag(QCPPainter::pmVectorized) && device.type() <= QTransform::TxTranslate;
    target.offset = QPointF(device.dx(), device.dy());

    const bool lineShown = mLineStyle != lsNone && mPen.style() != Qt::NoPen && mPen.color().alpha() != 0;
    applyDefaultAntialiasingHint(painter);
    const bool lineOnPixels = target.bitmap && !painter->antialiasing();
    applyScattersAntialiasingHint(painter);
    mScatterStyle.applyTo(painter, mPen);
    const bool markersShown = !mScatterStyle.isNone();
    const bool markersOnPixels = target.bitmap && !painter->antialiasing();
    const bool dots = mScatterStyle.shape() == QCPScatterStyle::ssDot;
    // Markers of one colour at one pixel draw the same pixels, whatever their order.
    const bool oneColourOnPixels = markersOnPixels && mScatterStyle.shape() != QCPScatterStyle::ssPixmap
                                   && opaque(painter->pen()) && opaque(painter->brush());
    // Only such markers, without a line, draw the same picture when the later points
    // are drawn over the earlier ones' picture.
    if (first > 0 && (lineShown || !markersShown || !oneColourOnPixels))
        return false;
    const bool shortcuts = !m_plot.drawsEveryPoint();
    const bool markersOncePerPixel = shortcuts && oneColourOnPixels;

    // A thin reduced line on whole pixels lights each run of vertices in a pixel column
    // from its highest to just above its lowest vertex: one-pixel dots of the line's
    // colour add nothing there, only the lowest vertex of each run needs its dot.
    const bool thinLine = lineShown && lineOnPixels && thinSolid(mPen);
    const bool reduceColumns = shortcuts && thinLine && m_series.xGrowsWithIndex();
    const bool dotsCovered =
        reduceColumns && dots && markersOncePerPixel && painter->pen().color() == mPen.color();

    PixelPolyline line(lineOnPixels, reduceColumns, target.offset);
    const double reach = mScatterStyle.size() + 1;
    MarkerSet markers(target.clip.adjusted(-reach, -reach, reach, reach), markersOnPixels, markersOncePerPixel,
                      target.offset);
    const ValueRect kept =
        ValueRect::of(target.clip.adjusted(-CutMargin, -CutMargin, CutMargin, CutMargin), target.x, target.y);
    if (lineShown) {
        CurveWalk walk(target.x, target.y, kept, &line, markersShown && !dotsCovered ? &markers : nullptr);
        walkPoints(walk, line, target.x, kept, reduceColumns && (!markersShown || dotsCovered));
        walk.finish();
    } else if (markersShown) {
        addMarkers(markers, target.x, target.y, kept, first);
    }
    if (dotsCovered) {
        for (const QPointF& pixel : line.runBottoms())
            markers.add(pixel);
    }

    if (lineShown) {
        painter->setPen(mPen);
        painter->setBrush(Qt::NoBrush);
        applyDefaultAntialiasingHint(painter);
        const QVector<QPointF>& vertices = line.vertices();
        int start = 0;
        for (const int end : line.ends()) {
            if (end - start >= 2)
                painter->drawPolyline(vertices.constData() + start, end - start);
            start = end;
        }
    }
    if (markersShown) {
        applyScattersAntialiasingHint(painter);
        mScatterStyle.applyTo(painter, mPen);
        const QVector<QPointF> positions = markers.positions();
        // On whole pixels a one-pixel dot is the pixel itself, drawn in one call.
        if (dots && markersOnPixels) {
            painter->drawPoints(positions.constData(), static_cast<int>(positions.size()));
        } else {
            for (const QPointF& position : positions)
                mScatterStyle.drawShape(painter, position);
        }
    }
    return true;
}
