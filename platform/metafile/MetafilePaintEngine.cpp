// Recording of painter calls as metafile shapes and texts in device pixels.
#include "platform/metafile/MetafilePaintEngine.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QTextItem>
#include <cmath>
#include <numbers>

#include "platform/metafile/RectClipping.h"

namespace {

// Shapes smaller than this in both directions are drawn as a dot, as the screen shows them.
constexpr double kDotExtent = 0.5;

// The length by which the transform scales a unit vector (its mean scale).
double scaleOf(const QTransform& transform) { return std::sqrt(std::abs(transform.determinant())); }

// QColor::rgb() sets alpha to 255, so a half-transparent colour is recorded at full strength. A
// fully transparent one has already been turned into "no pen" or "no brush" by currentPen() and
// currentBrush().
QRgb opaque(const QColor& color) { return color.rgb(); }

MetafilePenStyle penStyle(Qt::PenStyle style)
{
    switch (style) {
    case Qt::DashLine: return MetafilePenStyle::Dash;
    case Qt::DotLine: return MetafilePenStyle::Dot;
    case Qt::DashDotLine: return MetafilePenStyle::DashDot;
    case Qt::DashDotDotLine: return MetafilePenStyle::DashDotDot;
    // The custom pattern itself is not carried over; plain dashes stand in for it.
    case Qt::CustomDashLine: return MetafilePenStyle::Dash;
    default: return MetafilePenStyle::Solid;
    }
}

MetafileLineCap capOf(Qt::PenCapStyle cap)
{
    switch (cap) {
    case Qt::FlatCap: return MetafileLineCap::Flat;
    case Qt::RoundCap: return MetafileLineCap::Round;
    default: return MetafileLineCap::Square;
    }
}

MetafileLineJoin joinOf(Qt::PenJoinStyle join)
{
    switch (join) {
    case Qt::RoundJoin: return MetafileLineJoin::Round;
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin: return MetafileLineJoin::Miter;
    default: return MetafileLineJoin::Bevel;
    }
}

// No value means "not a hatch": currentBrush() then records a solid fill, which is how gradients,
// textures and the dense patterns end up.
std::optional<MetafileHatch> hatchOf(Qt::BrushStyle style)
{
    switch (style) {
    case Qt::HorPattern: return MetafileHatch::Horizontal;
    case Qt::VerPattern: return MetafileHatch::Vertical;
    case Qt::FDiagPattern: return MetafileHatch::ForwardDiagonal;
    case Qt::BDiagPattern: return MetafileHatch::BackwardDiagonal;
    case Qt::CrossPattern: return MetafileHatch::Cross;
    case Qt::DiagCrossPattern: return MetafileHatch::DiagonalCross;
    default: return std::nullopt;
    }
}

// The colour a brush paints with; a gradient gives its first stop.
QColor brushColor(const QBrush& brush)
{
    if (const QGradient* gradient = brush.gradient(); gradient && !gradient->stops().isEmpty())
        return gradient->stops().first().second;
    return brush.color();
}

// Both extents must be below the limit: 0.4 by 0.3 is tiny, but a thin line of 0.4 by 10 is not.
bool isTiny(const QPolygonF& points)
{
    const QRectF extent = points.boundingRect();
    return extent.width() < kDotExtent && extent.height() < kDotExtent;
}

// The rectangle that four corners (a fifth closing one allowed) outline with edges
// parallel to the axes, if they do: rectangles reach the engine as such polygons.
std::optional<QRectF> asRectangle(const QPolygonF& polygon)
{
    const qsizetype corners = polygon.isClosed() ? polygon.size() - 1 : polygon.size();
    if (corners != 4)
        return std::nullopt;
    for (qsizetype i = 0; i < 4; ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % 4];
        // The comparison is exact, so an edge that is even slightly slanted keeps the shape a
        // polygon.
        if (a.x() != b.x() && a.y() != b.y())
            return std::nullopt;
    }
    const QRectF rect = polygon.boundingRect();
    // A flat outline is refused too and goes on as a polygon.
    if (rect.width() == 0 || rect.height() == 0)
        return std::nullopt;
    return rect;
}

}

// With all features claimed, QPainter does not emulate any of them and passes coordinates
// untransformed; each draw method therefore applies state->transform() itself.
MetafilePaintEngine::MetafilePaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

bool MetafilePaintEngine::begin(QPaintDevice* device)
{
    m_scene = MetafileScene{};
    m_scene.size = QSize(device->width(), device->height());
    m_scene.dpiX = device->logicalDpiX();
    m_scene.dpiY = device->logicalDpiY();
    // A clip left by an earlier painter must not cut the new picture.
    m_clip.reset();
    m_clipEnabled = false;
    setActive(true);
    return true;
}

bool MetafilePaintEngine::end()
{
    setActive(false);
    return true;
}

// Leaves an empty scene behind, so a second call without new painting returns nothing drawn.
MetafileScene MetafilePaintEngine::takeScene() { return std::exchange(m_scene, MetafileScene{}); }

void MetafilePaintEngine::updateState(const QPaintEngineState& newState)
{
    // Pens, brushes, fonts and the transform are read from the state when something is
    // drawn; only the clip must be taken now, in the transform that is in force with it.
    const QPaintEngine::DirtyFlags flags = newState.state();
    if (flags & DirtyClipEnabled)
        m_clipEnabled = newState.isClipEnabled();
    if (flags & DirtyClipRegion)
        applyClip(newState.clipOperation(), newState.transform().mapRect(QRectF(newState.clipRegion().boundingRect())));
    if (flags & DirtyClipPath)
        applyClip(newState.clipOperation(), newState.transform().map(newState.clipPath()).boundingRect());
}

// Keeps the clip as one upright rectangle in device pixels, so later transform changes do not move
// it. It is updated even while clipping is switched off.
void MetafilePaintEngine::applyClip(Qt::ClipOperation operation, const QRectF& deviceRect)
{
    switch (operation) {
    case Qt::NoClip: m_clip.reset(); break;
    case Qt::ReplaceClip: m_clip = deviceRect; break;
    // With no clip yet, the new rectangle is taken whole. Two rectangles that do not meet leave an
    // empty one, which still counts as a clip and is not confused with having none.
    case Qt::IntersectClip: m_clip = m_clip ? m_clip->intersected(deviceRect) : deviceRect; break;
    }
}

// The result never reaches beyond the picture. A disabled clip is ignored here but stays stored,
// so enabling it again brings it back.
QRectF MetafilePaintEngine::effectiveClip() const
{
    const QRectF picture(QPointF(0, 0), QSizeF(m_scene.size));
    return m_clipEnabled && m_clip ? picture.intersected(*m_clip) : picture;
}

MetafilePen MetafilePaintEngine::currentPen() const
{
    const QPen& pen = state->pen();
    MetafilePen result;
    if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush || brushColor(pen.brush()).alpha() == 0) {
        result.style = MetafilePenStyle::Null;
        return result;
    }
    result.style = penStyle(pen.style());
    result.color = opaque(brushColor(pen.brush()));
    result.cap = capOf(pen.capStyle());
    result.join = joinOf(pen.joinStyle());
    // A cosmetic pen is as wide on every device, one pixel at least; another one's width
    // is scaled by the transform.
    result.width = pen.isCosmetic() ? std::max(pen.widthF(), 1.0) : pen.widthF() * scaleOf(state->transform());
    return result;
}

MetafileBrush MetafilePaintEngine::currentBrush() const
{
    const QBrush& brush = state->brush();
    MetafileBrush result;
    // The brush is returned as constructed; callers take the Null style to mean no fill.
    if (brush.style() == Qt::NoBrush || brushColor(brush).alpha() == 0)
        return result;
    result.color = opaque(brushColor(brush));
    if (const std::optional<MetafileHatch> hatch = hatchOf(brush.style())) {
        result.style = MetafileBrushStyle::Hatched;
        result.hatch = *hatch;
    } else {
        result.style = MetafileBrushStyle::Solid;
    }
    return result;
}

void MetafilePaintEngine::addLine(const QPolygonF& devicePoints)
{
    const MetafilePen pen = currentPen();
    if (pen.style == MetafilePenStyle::Null || devicePoints.isEmpty())
        return;
    if (isTiny(devicePoints)) {
        // A line of no length shows as a dot of the pen's width, unless its ends are flat.
        if (state->pen().capStyle() != Qt::FlatCap)
            addDot(devicePoints.boundingRect().center(), pen.width, pen.color);
        return;
    }
    // A line that leaves the clip and comes back yields several parts, each recorded as its own
    // polyline.
    for (const QPolygonF& part : clipPolyline(devicePoints, effectiveClip()))
        m_scene.items.push_back(MetafileShape{MetafileShapeKind::Polyline, part, pen, {}, false});
}

void MetafilePaintEngine::addShape(const QPolygonF& devicePoints, bool winding)
{
    if (devicePoints.size() < 2)
        return;
    // The fill rule can be dropped for a rectangle: a simple outline fills the same under either
    // rule.
    if (const std::optional<QRectF> rect = asRectangle(devicePoints)) {
        addRectangle(*rect);
        return;
    }
    addPolygon(devicePoints, winding);
}

// Needs at least one point, since the outline is closed from the first one; addShape() and
// addRectangle() see to that. A shape wholly inside the clip becomes one item with pen and brush.
// A tiny one takes the split path below, where addLine() can turn it into a dot.
void MetafilePaintEngine::addPolygon(const QPolygonF& devicePoints, bool winding)
{
    if (insideRect(devicePoints, effectiveClip()) && !isTiny(devicePoints)) {
        const MetafileShape shape{MetafileShapeKind::Polygon, devicePoints, currentPen(), currentBrush(), winding};
        // With neither outline nor fill there is nothing to see, so no item is stored.
        if (shape.pen.style != MetafilePenStyle::Null || shape.brush.style != MetafileBrushStyle::Null)
            m_scene.items.push_back(shape);
        return;
    }
    // Cut by the clip: the fill is cut to it, the outline drawn as the lines that remain.
    addFill(devicePoints, winding);
    // Repeating the first point draws the closing edge: four corners become five points.
    QPolygonF outline = devicePoints;
    if (outline.first() != outline.last())
        outline << outline.first();
    addLine(outline);
}

void MetafilePaintEngine::addFill(const QPolygonF& devicePoints, bool winding)
{
    const MetafileBrush brush = currentBrush();
    if (brush.style == MetafileBrushStyle::Null)
        return;
    const QPolygonF inside = clipPolygon(devicePoints, effectiveClip());
    // Fewer than three points enclose no area.
    if (inside.size() < 3)
        return;
    // The cut polygon has new edges along the clip; without a pen they are not drawn as if they
    // belonged to the outline.
    MetafilePen noPen;
    noPen.style = MetafilePenStyle::Null;
    m_scene.items.push_back(MetafileShape{MetafileShapeKind::Polygon, inside, noPen, brush, winding});
}

void MetafilePaintEngine::addRectangle(const QRectF& deviceRect)
{
    const QRectF rect = deviceRect.normalized();
    const QPolygonF corners{rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
    if (!insideRect(corners, effectiveClip()) || isTiny(corners)) {
        // This must go to addPolygon() and not addShape(), which would recognise the rectangle and
        // call back here without end.
        addPolygon(corners, false);
        return;
    }
    // A rectangle is stored as two points, top left and bottom right; normalized() above ensures
    // that order.
    const MetafileShape shape{MetafileShapeKind::Rectangle, QPolygonF{rect.topLeft(), rect.bottomRight()},
                              currentPen(), currentBrush(), false};
    if (shape.pen.style != MetafilePenStyle::Null || shape.brush.style != MetafileBrushStyle::Null)
        m_scene.items.push_back(shape);
}

// Records a filled square without outline, at least one pixel wide: side 3 around (10, 10) covers
// 8.5 to 11.5. Only the centre is tested against the clip, so a dot near the edge is kept whole.
void MetafilePaintEngine::addDot(QPointF deviceCenter, double side, QRgb color)
{
    if (!effectiveClip().contains(deviceCenter))
        return;
    const double half = std::max(side, 1.0) / 2;
    MetafileShape dot;
    dot.kind = MetafileShapeKind::Rectangle;
    dot.points = QPolygonF{deviceCenter - QPointF(half, half), deviceCenter + QPointF(half, half)};
    dot.pen.style = MetafilePenStyle::Null;
    dot.brush.style = MetafileBrushStyle::Solid;
    dot.brush.color = color;
    m_scene.items.push_back(dot);
}

void MetafilePaintEngine::drawPath(const QPainterPath& path)
{
    const QTransform& transform = state->transform();
    const bool winding = path.fillRule() == Qt::WindingFill;
    const QList<QPolygonF> subpaths = path.toSubpathPolygons(transform);
    // One closed subpath can be a single item with both fill and outline. Open or multiple
    // subpaths are split: fills first, then the lines on top of them.
    if (subpaths.size() == 1 && subpaths.first().size() > 2 && subpaths.first().isClosed()) {
        addShape(subpaths.first(), winding);
        return;
    }
    // toFillPolygons() joins overlapping subpaths into one polygon, so the hole of a ring stays
    // subject to the fill rule; filling each subpath alone would cover it.
    for (const QPolygonF& fill : path.toFillPolygons(transform))
        addFill(fill, winding);
    for (const QPolygonF& subpath : subpaths)
        addLine(subpath);
}

void MetafilePaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    const QPolygonF device = state->transform().map(QPolygonF(QList<QPointF>(points, points + pointCount)));
    // A polyline is neither closed nor filled. Of the other modes only WindingMode sets the
    // winding rule; a convex polygon fills the same under both.
    if (mode == PolylineMode)
        addLine(device);
    else
        addShape(device, mode == WindingMode);
}

void MetafilePaintEngine::drawLines(const QLineF* lines, int lineCount)
{
    const QTransform& transform = state->transform();
    for (int i = 0; i < lineCount; ++i)
        addLine(QPolygonF{transform.map(lines[i].p1()), transform.map(lines[i].p2())});
}

void MetafilePaintEngine::drawRects(const QRectF* rects, int rectCount)
{
    // Each rectangle is mapped as a closed five-point polygon. If only moved or scaled, addShape()
    // finds the rectangle again; if rotated by an odd angle, it stays a polygon.
    for (int i = 0; i < rectCount; ++i)
        addShape(state->transform().map(QPolygonF(rects[i])), false);
}

// The path is one closed subpath, so drawPath() flattens the curve to a polygon and records fill
// and outline together.
void MetafilePaintEngine::drawEllipse(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    drawPath(path);
}

// A point becomes a square as wide as the pen, whatever the pen's cap.
void MetafilePaintEngine::drawPoints(const QPointF* points, int pointCount)
{
    const MetafilePen pen = currentPen();
    if (pen.style == MetafilePenStyle::Null)
        return;
    const QTransform& transform = state->transform();
    for (int i = 0; i < pointCount; ++i)
        addDot(transform.map(points[i]), pen.width, pen.color);
}

void MetafilePaintEngine::drawTextItem(const QPointF& position, const QTextItem& textItem)
{
    const QString text = textItem.text();
    const QTransform& transform = state->transform();
    const QPointF baseline = transform.map(position);
    // Text is kept or dropped as a whole, by whether its starting point lies in the picture; the
    // painter's clip is not consulted.
    if (text.isEmpty() || !QRectF(QPointF(0, 0), QSizeF(m_scene.size)).contains(baseline))
        return;
    const QFont font = textItem.font();
    // The lengths of the mapped x and y unit vectors, which rotation leaves alone: scaling by 2
    // across and 3 down gives 2 for the advances and 3 for the height.
    const double alongScale = std::hypot(transform.m11(), transform.m12());
    const double acrossScale = std::hypot(transform.m21(), transform.m22());

    MetafileText item;
    item.baseline = baseline;
    item.text = text;
    item.color = opaque(brushColor(state->pen().brush()));
    // QFontInfo names the family actually in use, which may differ from the one requested.
    item.font.family = QFontInfo(font).family();
    // pixelSize() is -1 for a font set in points; 12 points at 96 dpi then give 16 pixels.
    const double pixelHeight = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_scene.dpiY / 72.0;
    item.font.pixelHeight = pixelHeight * acrossScale;
    item.font.weight = font.weight();
    item.font.italic = font.italic();
    // Device y runs downwards, so atan2 counts clockwise; the minus sign turns that into
    // counter-clockwise degrees. Text rotated by -90 in Qt, reading upwards, gets 90.
    item.font.angle = -std::atan2(transform.m12(), transform.m11()) * 180 / std::numbers::pi;

    // The advances of the characters as this font sets them, stretched to the width the
    // painter gave the text, so that a reader's own font keeps each character in place.
    const QFontMetricsF metrics(font, paintDevice());
    const double natural = metrics.horizontalAdvance(text);
    // A natural width of 50 in an item 60 wide gives 1.2; zero natural width must not be divided
    // by.
    const double stretch = natural > 0 ? textItem.width() / natural : 1;
    double previous = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        // Measuring growing prefixes takes kerning into account: prefix widths 7 and 12 give
        // advances 7 and 5. There is one advance per UTF-16 unit, and together they add up to the
        // item's width times alongScale.
        const double next = metrics.horizontalAdvance(text.left(i));
        item.advances << (next - previous) * stretch * alongScale;
        previous = next;
    }
    m_scene.items.push_back(item);
}
