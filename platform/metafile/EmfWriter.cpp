// Enhanced metafile records: a header that gives the picture's size in reference-device
// pixels and hundredths of a millimetre, graphics objects, lines, shapes, Unicode text.
#include "platform/metafile/EmfWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum RecordType : quint32 {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_RECTANGLE = 43,
    EMR_LINETO = 54,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_EXTCREATEPEN = 95,
};

constexpr quint32 kSignature = 0x464D4520;  // " EMF"
constexpr quint32 kVersion = 0x00010000;
constexpr quint32 kHeaderSize = 108;        // the header with both extensions
constexpr qsizetype kBytesOffset = 48;
constexpr qsizetype kRecordsOffset = 52;
constexpr qsizetype kHandlesOffset = 56;
constexpr quint32 MM_TEXT = 1;
constexpr quint32 TRANSPARENT = 1;
constexpr quint32 TA_BASELINE = 24;
constexpr quint32 GM_COMPATIBLE = 1;
constexpr quint8 DEFAULT_CHARSET = 1;
constexpr quint32 PS_GEOMETRIC = 0x00010000;
constexpr quint32 BS_SOLID = 0;
constexpr int kFaceNameLength = 32;  // UTF-16 units, the terminating zero included

// The reference device's extent in whole inches: at least `minimum`, and a multiple of
// five inches (127 mm) that holds the picture, so that its millimetre size is exact.
int referenceInches(int pixels, int dpi, int minimum)
{
    const int fiveInchSteps = (pixels + 5 * dpi - 1) / (5 * dpi);
    return std::max(minimum, 5 * fiveInchSteps);
}

bool fitsIn16Bits(const QList<QPoint>& points)
{
    return std::all_of(points.begin(), points.end(), [](QPoint p) {
        constexpr int low = std::numeric_limits<qint16>::min();
        constexpr int high = std::numeric_limits<qint16>::max();
        return p.x() >= low && p.x() <= high && p.y() >= low && p.y() <= high;
    });
}

GdiBox boundsOf(const QList<QPoint>& points)
{
    GdiBox bounds{points.first().x(), points.first().y(), points.first().x(), points.first().y()};
    for (QPoint p : points) {
        bounds.left = std::min(bounds.left, p.x());
        bounds.top = std::min(bounds.top, p.y());
        bounds.right = std::max(bounds.right, p.x());
        bounds.bottom = std::max(bounds.bottom, p.y());
    }
    return bounds;
}

}

EmfWriter::EmfWriter() : MetafileWriter(1) {}  // index 0 stands for the metafile itself

double EmfWriter::logicalUnitsPerPixel(const MetafileScene&) const { return kUnitsPerPixel; }

qsizetype EmfWriter::beginRecord(quint32 type)
{
    const qsizetype start = m_out.size();
    m_out.u32(type);
    m_out.u32(0);  // the size, once known
    return start;
}

void EmfWriter::endRecord(qsizetype start)
{
    m_out.padTo(4);
    m_out.patchU32(start + 4, quint32(m_out.size() - start));
    ++m_records;
}

void EmfWriter::simpleRecord(quint32 type, std::initializer_list<quint32> values)
{
    const qsizetype start = beginRecord(type);
    for (quint32 value : values)
        m_out.u32(value);
    endRecord(start);
}

void EmfWriter::box(const GdiBox& b)
{
    m_out.i32(b.left);
    m_out.i32(b.top);
    m_out.i32(b.right);
    m_out.i32(b.bottom);
}

void EmfWriter::beginPicture(const MetafileScene& scene)
{
    const int width = scene.size.width();
    const int height = scene.size.height();
    const int inchesWide = referenceInches(width, scene.dpiX, 40);
    const int inchesHigh = referenceInches(height, scene.dpiY, 30);
    m_hundredthsMmPerUnitX = float(2540.0 / (scene.dpiX * kUnitsPerPixel));
    m_hundredthsMmPerUnitY = float(2540.0 / (scene.dpiY * kUnitsPerPixel));

    const qsizetype start = beginRecord(EMR_HEADER);
    box(GdiBox{0, 0, width * kUnitsPerPixel - 1, height * kUnitsPerPixel - 1});
    box(GdiBox{0, 0, int(std::lround(width * 2540.0 / scene.dpiX)) - 1,
               int(std::lround(height * 2540.0 / scene.dpiY)) - 1});
    m_out.u32(kSignature);
    m_out.u32(kVersion);
    m_out.u32(0);  // bytes in the file, once known
    m_out.u32(0);  // records, once known
    m_out.u16(0);  // handles, once known
    m_out.u16(0);  // reserved
    m_out.u32(0);  // no description
    m_out.u32(0);
    m_out.u32(0);  // no palette
    m_out.i32(inchesWide * scene.dpiX * kUnitsPerPixel);
    m_out.i32(inchesHigh * scene.dpiY * kUnitsPerPixel);
    m_out.i32(inchesWide * 254 / 10);
    m_out.i32(inchesHigh * 254 / 10);
    m_out.u32(0);  // no pixel format
    m_out.u32(0);
    m_out.u32(0);  // no OpenGL
    m_out.i32(inchesWide * 25400);
    m_out.i32(inchesHigh * 25400);
    endRecord(start);

    simpleRecord(EMR_SETMAPMODE, {MM_TEXT});
    simpleRecord(EMR_SETBKMODE, {TRANSPARENT});
    simpleRecord(EMR_SETTEXTALIGN, {TA_BASELINE});
}

QByteArray EmfWriter::endPicture()
{
    simpleRecord(EMR_EOF, {0, 16, 20});  // no palette entries; the record's own size last
    m_out.patchU32(kBytesOffset, quint32(m_out.size()));
    m_out.patchU32(kRecordsOffset, m_records);
    m_out.patchU16(kHandlesOffset, quint16(objectTableSize()));
    return m_out.data();
}

// A geometric pen, so that readers keep its width, ends and joins. The record keeps room
// for one dash entry although it gives none: some readers take that room for granted.
void EmfWriter::createPen(int index, const GdiPen& pen)
{
    simpleRecord(EMR_EXTCREATEPEN, {quint32(index), 0, 0, 0, 0,  // no pattern bitmap
                                    PS_GEOMETRIC | pen.style, quint32(pen.width), BS_SOLID, pen.color, 0,
                                    0, 0});  // no dash entries, and the unused room for one
}

void EmfWriter::createBrush(int index, const GdiBrush& brush)
{
    simpleRecord(EMR_CREATEBRUSHINDIRECT, {quint32(index), brush.style, brush.color, brush.hatch});
}

void EmfWriter::createFont(int index, const GdiFont& font)
{
    const qsizetype start = beginRecord(EMR_EXTCREATEFONTINDIRECTW);
    m_out.u32(quint32(index));
    m_out.i32(font.height);
    m_out.i32(0);  // width: the font's own
    m_out.i32(font.escapement);
    m_out.i32(font.escapement);  // orientation of each character: along the line
    m_out.i32(font.weight);
    m_out.u8(font.italic ? 1 : 0);
    m_out.u8(0);  // underline
    m_out.u8(0);  // strike-out
    m_out.u8(DEFAULT_CHARSET);
    m_out.u32(0);  // default output precision, clip precision, quality, pitch and family
    const QString face = font.face.left(kFaceNameLength - 1);
    for (QChar c : face)
        m_out.u16(c.unicode());
    m_out.zeros(2 * (kFaceNameLength - face.size()));
    endRecord(start);
}

void EmfWriter::selectObject(int index) { simpleRecord(EMR_SELECTOBJECT, {quint32(index)}); }

void EmfWriter::deleteObject(int index) { simpleRecord(EMR_DELETEOBJECT, {quint32(index)}); }

void EmfWriter::setTextColor(quint32 color) { simpleRecord(EMR_SETTEXTCOLOR, {color}); }

void EmfWriter::setPolyFillMode(quint16 mode) { simpleRecord(EMR_SETPOLYFILLMODE, {mode}); }

void EmfWriter::line(QPoint from, QPoint to)
{
    simpleRecord(EMR_MOVETOEX, {quint32(from.x()), quint32(from.y())});
    simpleRecord(EMR_LINETO, {quint32(to.x()), quint32(to.y())});
}

void EmfWriter::pointsRecord(quint32 type16, quint32 type32, const QList<QPoint>& points)
{
    const bool small = fitsIn16Bits(points);
    const qsizetype start = beginRecord(small ? type16 : type32);
    box(boundsOf(points));
    m_out.u32(quint32(points.size()));
    for (QPoint p : points) {
        if (small) {
            m_out.i16(qint16(p.x()));
            m_out.i16(qint16(p.y()));
        } else {
            m_out.i32(p.x());
            m_out.i32(p.y());
        }
    }
    endRecord(start);
}

void EmfWriter::polyline(const QList<QPoint>& points) { pointsRecord(EMR_POLYLINE16, EMR_POLYLINE, points); }

void EmfWriter::polygon(const QList<QPoint>& points) { pointsRecord(EMR_POLYGON16, EMR_POLYGON, points); }

void EmfWriter::rectangle(const GdiBox& b)
{
    const qsizetype start = beginRecord(EMR_RECTANGLE);
    box(b);
    endRecord(start);
}

void EmfWriter::text(QPoint reference, const QString& text, const QList<qint32>& advances)
{
    constexpr quint32 kStringOffset = 76;  // the fixed part of the record and its text object
    const quint32 dxOffset = kStringOffset + quint32((text.size() * 2 + 3) / 4 * 4);

    const qsizetype start = beginRecord(EMR_EXTTEXTOUTW);
    box(GdiBox{});  // bounds: not used by readers
    m_out.u32(GM_COMPATIBLE);
    m_out.f32(m_hundredthsMmPerUnitX);
    m_out.f32(m_hundredthsMmPerUnitY);
    m_out.i32(reference.x());
    m_out.i32(reference.y());
    m_out.u32(quint32(text.size()));
    m_out.u32(kStringOffset);
    m_out.u32(0);   // options: no clipping, no opaque box
    box(GdiBox{});  // the rectangle those options would use
    m_out.u32(dxOffset);
    for (QChar c : text)
        m_out.u16(c.unicode());
    m_out.padTo(4);
    for (qint32 advance : advances)
        m_out.i32(advance);
    endRecord(start);
}
