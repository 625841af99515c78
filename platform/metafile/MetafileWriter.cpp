// Playing a metafile scene into graphics-device calls: logical coordinates, and pens,
// brushes, fonts and the text colour switched only where they change.
#include "platform/metafile/MetafileWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// Points per line record; a longer line continues in the next record from its last point.
constexpr qsizetype kMaxLinePoints = 8000;
// Corners per polygon record (the Windows metafile counts them in 16 bits); a polygon
// with more keeps an evenly spread selection of its corners.
constexpr qsizetype kMaxPolygonPoints = 32000;

constexpr quint16 kBsSolid = 0;
constexpr quint16 kBsNull = 1;
constexpr quint16 kBsHatched = 2;
constexpr quint16 kAlternate = 1;
constexpr quint16 kWinding = 2;

// QRgb keeps red in bits 16 to 23, while the device wants red in the lowest byte, so the channels
// are repacked and alpha is dropped: 0xFF102030 becomes 0x00302010.
quint32 colorRef(QRgb color) { return quint32(qRed(color)) | quint32(qGreen(color)) << 8 | quint32(qBlue(color)) << 16; }

quint16 capBits(MetafileLineCap cap)
{
    switch (cap) {
    case MetafileLineCap::Round: return 0x0000;   // PS_ENDCAP_ROUND
    case MetafileLineCap::Square: return 0x0100;  // PS_ENDCAP_SQUARE
    case MetafileLineCap::Flat: return 0x0200;    // PS_ENDCAP_FLAT
    }
    return 0;
}

quint16 joinBits(MetafileLineJoin join)
{
    switch (join) {
    case MetafileLineJoin::Round: return 0x0000;  // PS_JOIN_ROUND
    case MetafileLineJoin::Bevel: return 0x1000;  // PS_JOIN_BEVEL
    case MetafileLineJoin::Miter: return 0x2000;  // PS_JOIN_MITER
    }
    return 0;
}

GdiPen gdiPen(const MetafilePen& pen, double scale)
{
    // The pen styles are listed in the order of their values PS_SOLID (0) to PS_NULL (5).
    GdiPen result;
    // The three parts occupy separate bits, so they combine without clashing: a dashed pen with a
    // flat cap and miter join gives 0x0001 | 0x0200 | 0x2000 = 0x2201.
    result.style = quint16(pen.style) | capBits(pen.cap) | joinBits(pen.join);
    // A visible pen keeps at least one logical unit, however thin it scales; at 15 units per
    // pixel, a width of 1.5 becomes 23.
    result.width = pen.style == MetafilePenStyle::Null ? 0 : std::max(1, int(std::lround(pen.width * scale)));
    result.color = colorRef(pen.color);
    return result;
}

GdiBrush gdiBrush(const MetafileBrush& brush)
{
    GdiBrush result;
    switch (brush.style) {
    case MetafileBrushStyle::Solid: result.style = kBsSolid; break;
    case MetafileBrushStyle::Null: result.style = kBsNull; break;
    case MetafileBrushStyle::Hatched: result.style = kBsHatched; break;
    }
    result.color = colorRef(brush.color);
    // The hatches are listed in the order of their values HS_HORIZONTAL (0) to HS_DIAGCROSS (5).
    result.hatch = brush.style == MetafileBrushStyle::Hatched ? quint16(brush.hatch) : 0;
    return result;
}

GdiFont gdiFont(const MetafileFont& font, double scale)
{
    GdiFont result;
    // The minimum of 1 matters because a height of 0 would select a default size instead of a tiny
    // font.
    result.height = -std::max(1, int(std::lround(font.pixelHeight * scale)));
    // The remainder keeps the sign of the angle, so negative results are moved into 0 to 3599:
    // -45.5 degrees gives -455, then 3145.
    const int tenths = int(std::lround(font.angle * 10)) % 3600;
    result.escapement = tenths < 0 ? tenths + 3600 : tenths;
    result.weight = std::clamp(font.weight, 100, 900);
    result.italic = font.italic;
    result.face = font.family.left(31);
    return result;
}

}

// Slots below the first index are marked used for good, so they are never handed out but still
// count in the object table size.
MetafileWriter::MetafileWriter(int firstObjectIndex)
    : m_firstObjectIndex(firstObjectIndex), m_objectsInUse(std::size_t(firstObjectIndex), true)
{
}

QByteArray MetafileWriter::write(const MetafileScene& scene)
{
    // The scale must be set before any item is written, since points, pen widths, font heights and
    // advances are all converted with it.
    m_scale = logicalUnitsPerPixel(scene);
    beginPicture(scene);
    for (const MetafileItem& item : scene.items) {
        if (const auto* shape = std::get_if<MetafileShape>(&item))
            writeShape(*shape);
        else
            writeText(std::get<MetafileText>(item));
    }
    return endPicture();
}

QPoint MetafileWriter::logical(QPointF devicePoint) const
{
    return QPoint(int(std::lround(devicePoint.x() * m_scale)), int(std::lround(devicePoint.y() * m_scale)));
}

// Neighbouring points that round to the same logical position are merged, so the result can be
// shorter than the input and callers check its size afterwards.
QList<QPoint> MetafileWriter::logicalPoints(const QPolygonF& devicePoints) const
{
    QList<QPoint> points;
    points.reserve(devicePoints.size());
    for (const QPointF& p : devicePoints) {
        const QPoint q = logical(p);
        if (points.isEmpty() || points.last() != q)
            points << q;
    }
    return points;
}

void MetafileWriter::writeShape(const MetafileShape& shape)
{
    QList<QPoint> points = logicalPoints(shape.points);
    switch (shape.kind) {
    case MetafileShapeKind::Polyline:
        if (points.size() < 2)
            return;
        usePen(shape.pen);
        if (points.size() == 2) {
            line(points[0], points[1]);
            return;
        }
        // Stepping by one less than the limit makes neighbouring records share a point, leaving no
        // gap. With 10000 points the records cover indices 0 to 7999 and 7999 to 9999; exactly
        // 8000 points give one record, not a second with a lone point.
        for (qsizetype start = 0; start + 1 < points.size(); start += kMaxLinePoints - 1)
            polyline(points.mid(start, kMaxLinePoints));
        return;
    case MetafileShapeKind::Polygon: {
        // The device closes polygons itself, so a repeated first point is dropped before testing
        // for three corners.
        if (points.size() > 1 && points.first() == points.last())
            points.removeLast();
        if (points.size() < 3)
            return;
        if (points.size() > kMaxPolygonPoints) {
            QList<QPoint> kept;
            // Scaling the index spreads the selection over the whole outline: of 48000 corners it
            // keeps 0, 1, 3, 4, 6 and so on up to 47998.
            for (qsizetype i = 0; i < kMaxPolygonPoints; ++i)
                kept << points[i * points.size() / kMaxPolygonPoints];
            points = kept;
        }
        usePen(shape.pen);
        useBrush(shape.brush);
        useFillMode(shape.winding);
        polygon(points);
        return;
    }
    case MetafileShapeKind::Rectangle: {
        const QPoint a = logical(shape.points.value(0));
        const QPoint b = logical(shape.points.value(1));
        // A rectangle that rounds to no width or height is skipped before any pen or brush is
        // created for it.
        if (a.x() == b.x() || a.y() == b.y())
            return;
        usePen(shape.pen);
        useBrush(shape.brush);
        rectangle(GdiBox{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())});
        return;
    }
    }
}

void MetafileWriter::writeText(const MetafileText& text)
{
    useFont(text.font);
    useTextColor(text.color);
    // Rounded positions rather than rounded advances, so that no error builds up.
    QList<qint32> advances;
    // With scale 1 and three advances of 1.4, the ends round to 1, 3 and 4, giving 1, 2, 1;
    // rounding each advance alone would total only 3.
    double position = 0;
    for (double advance : text.advances) {
        advances << qint32(std::lround((position + advance) * m_scale) - std::lround(position * m_scale));
        position += advance;
    }
    this->text(logical(text.baseline), text.text, advances);
}

// The new object is selected before the old one is deleted, so a selected object is never deleted.
// The old slot is therefore still taken during the search: with pen 0 and brush 1, a second pen
// gets 2, and the freed 0 goes to the next object created.
template <typename Create>
void MetafileWriter::replaceObject(int& current, Create create)
{
    const auto freeSlot = std::find(m_objectsInUse.begin() + m_firstObjectIndex, m_objectsInUse.end(), false);
    // The index is taken before push_back, which may invalidate the iterator.
    const int index = int(freeSlot - m_objectsInUse.begin());
    if (freeSlot == m_objectsInUse.end())
        m_objectsInUse.push_back(true);
    else
        *freeSlot = true;
    create(index);
    selectObject(index);
    if (current >= 0) {
        deleteObject(current);
        m_objectsInUse[std::size_t(current)] = false;
    }
    current = index;
}

void MetafileWriter::usePen(const MetafilePen& pen)
{
    const GdiPen wanted = gdiPen(pen, m_scale);
    // The comparison uses converted values, so pens differing only by rounding or alpha share one
    // object. An empty m_pen equals nothing, which makes the first use create one.
    if (m_pen == wanted)
        return;
    m_pen = wanted;
    replaceObject(m_penIndex, [&](int index) { createPen(index, wanted); });
}

void MetafileWriter::useBrush(const MetafileBrush& brush)
{
    const GdiBrush wanted = gdiBrush(brush);
    if (m_brush == wanted)
        return;
    m_brush = wanted;
    replaceObject(m_brushIndex, [&](int index) { createBrush(index, wanted); });
}

void MetafileWriter::useFont(const MetafileFont& font)
{
    const GdiFont wanted = gdiFont(font, m_scale);
    if (m_font == wanted)
        return;
    m_font = wanted;
    replaceObject(m_fontIndex, [&](int index) { createFont(index, wanted); });
}

void MetafileWriter::useTextColor(QRgb color)
{
    // Text colour is device state rather than an object, so a change needs no slot or deletion.
    if (m_textColor == colorRef(color))
        return;
    m_textColor = colorRef(color);
    setTextColor(*m_textColor);
}

void MetafileWriter::useFillMode(bool winding)
{
    const quint16 mode = winding ? kWinding : kAlternate;
    if (m_fillMode == mode)
        return;
    m_fillMode = mode;
    setPolyFillMode(mode);
}
