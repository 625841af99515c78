// Windows metafile records behind the 22-byte placeable header: the window that maps the
// picture, graphics objects, lines, shapes and 8-bit (Latin-1) text.
#include "platform/metafile/WmfWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum RecordFunction : quint16 {
    META_EOF = 0x0000,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETPOLYFILLMODE = 0x0106,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_RECTANGLE = 0x041B,
    META_EXTTEXTOUT = 0x0A32,
};

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kSizeOffset = kPlaceableSize + 6;
constexpr qsizetype kObjectsOffset = kPlaceableSize + 10;
constexpr qsizetype kMaxRecordOffset = kPlaceableSize + 12;
constexpr quint16 MEMORYMETAFILE = 1;
constexpr quint16 kHeaderWords = 9;
constexpr quint16 kVersion = 0x0300;
constexpr quint16 MM_ANISOTROPIC = 8;
constexpr quint16 TRANSPARENT = 1;
constexpr quint16 TA_BASELINE = 24;
constexpr quint8 ANSI_CHARSET = 0;
constexpr int kFaceNameLength = 32;  // bytes, the terminating zero included

qint16 clamp16(qint32 value)
{
    return qint16(std::clamp<qint32>(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

// Logical units per inch: 1440, or fewer when the picture would not fit in 16 bits.
int unitsPerInch(const MetafileScene& scene)
{
    const int longestSide = std::max({scene.size.width(), scene.size.height(), 1});
    const int fitting = int(double(std::numeric_limits<qint16>::max()) * scene.dpiX / longestSide);
    return std::clamp(fitting, 1, WmfWriter::kPreferredUnitsPerInch);
}

}

WmfWriter::WmfWriter() : MetafileWriter(0) {}

double WmfWriter::logicalUnitsPerPixel(const MetafileScene& scene) const
{
    return double(unitsPerInch(scene)) / scene.dpiX;
}

qsizetype WmfWriter::beginRecord(quint16 function)
{
    const qsizetype start = m_out.size();
    m_out.u32(0);  // the size in 16-bit words, once known
    m_out.u16(function);
    return start;
}

void WmfWriter::endRecord(qsizetype start)
{
    m_out.padTo(2);
    const quint32 words = quint32((m_out.size() - start) / 2);
    m_out.patchU32(start, words);
    m_maxRecordWords = std::max(m_maxRecordWords, words);
}

void WmfWriter::simpleRecord(quint16 function, std::initializer_list<qint32> words)
{
    const qsizetype start = beginRecord(function);
    for (qint32 word : words)
        m_out.u16(quint16(word));
    endRecord(start);
}

void WmfWriter::coordinate(qint32 value) { m_out.i16(clamp16(value)); }

void WmfWriter::beginPicture(const MetafileScene& scene)
{
    const double scale = logicalUnitsPerPixel(scene);
    const qint16 width = clamp16(qint32(std::lround(scene.size.width() * scale)));
    const qint16 height = clamp16(qint32(std::lround(scene.size.height() * scale)));

    m_out.u32(kPlaceableKey);
    m_out.u16(0);  // no handle
    for (qint16 edge : {qint16(0), qint16(0), width, height})
        m_out.i16(edge);
    m_out.u16(quint16(unitsPerInch(scene)));
    m_out.u32(0);  // reserved
    quint16 checksum = 0;
    for (qsizetype i = 0; i < kPlaceableSize - 2; i += 2)
        checksum ^= quint16(quint8(m_out.data()[i]) | quint8(m_out.data()[i + 1]) << 8);
    m_out.u16(checksum);

    m_out.u16(MEMORYMETAFILE);
    m_out.u16(kHeaderWords);
    m_out.u16(kVersion);
    m_out.u32(0);  // size in words, once known
    m_out.u16(0);  // number of objects, once known
    m_out.u32(0);  // largest record in words, once known
    m_out.u16(0);  // unused

    simpleRecord(META_SETMAPMODE, {MM_ANISOTROPIC});
    simpleRecord(META_SETWINDOWORG, {0, 0});
    simpleRecord(META_SETWINDOWEXT, {height, width});
    simpleRecord(META_SETBKMODE, {TRANSPARENT});
    simpleRecord(META_SETTEXTALIGN, {TA_BASELINE});
}

QByteArray WmfWriter::endPicture()
{
    simpleRecord(META_EOF, {});
    m_out.patchU32(kSizeOffset, quint32((m_out.size() - kPlaceableSize) / 2));
    m_out.patchU16(kObjectsOffset, quint16(objectTableSize()));
    m_out.patchU32(kMaxRecordOffset, m_maxRecordWords);
    return m_out.data();
}

void WmfWriter::createPen(int, const GdiPen& pen)
{
    simpleRecord(META_CREATEPENINDIRECT,
                 {pen.style, clamp16(pen.width), 0, qint32(pen.color & 0xFFFF), qint32(pen.color >> 16)});
}

void WmfWriter::createBrush(int, const GdiBrush& brush)
{
    simpleRecord(META_CREATEBRUSHINDIRECT,
                 {brush.style, qint32(brush.color & 0xFFFF), qint32(brush.color >> 16), brush.hatch});
}

void WmfWriter::createFont(int, const GdiFont& font)
{
    const qsizetype start = beginRecord(META_CREATEFONTINDIRECT);
    m_out.i16(clamp16(font.height));
    m_out.i16(0);  // width: the font's own
    m_out.i16(qint16(font.escapement));
    m_out.i16(qint16(font.escapement));  // orientation of each character: along the line
    m_out.i16(qint16(font.weight));
    m_out.u8(font.italic ? 1 : 0);
    m_out.u8(0);  // underline
    m_out.u8(0);  // strike-out
    m_out.u8(ANSI_CHARSET);
    m_out.u32(0);  // default output precision, clip precision, quality, pitch and family
    const QByteArray face = font.face.toLatin1().left(kFaceNameLength - 1);
    m_out.bytes(face);
    m_out.zeros(kFaceNameLength - face.size());
    endRecord(start);
}

// The index is implicit in this format: the reader gives each new object the lowest free
// slot of its table, as the writer base does.
void WmfWriter::selectObject(int index) { simpleRecord(META_SELECTOBJECT, {index}); }

void WmfWriter::deleteObject(int index) { simpleRecord(META_DELETEOBJECT, {index}); }

void WmfWriter::setTextColor(quint32 color)
{
    simpleRecord(META_SETTEXTCOLOR, {qint32(color & 0xFFFF), qint32(color >> 16)});
}

void WmfWriter::setPolyFillMode(quint16 mode) { simpleRecord(META_SETPOLYFILLMODE, {mode}); }

void WmfWriter::line(QPoint from, QPoint to)
{
    simpleRecord(META_MOVETO, {clamp16(from.y()), clamp16(from.x())});
    simpleRecord(META_LINETO, {clamp16(to.y()), clamp16(to.x())});
}

void WmfWriter::pointsRecord(quint16 function, const QList<QPoint>& points)
{
    const qsizetype start = beginRecord(function);
    m_out.i16(qint16(points.size()));
    for (QPoint p : points) {
        coordinate(p.x());
        coordinate(p.y());
    }
    endRecord(start);
}

void WmfWriter::polyline(const QList<QPoint>& points) { pointsRecord(META_POLYLINE, points); }

void WmfWriter::polygon(const QList<QPoint>& points) { pointsRecord(META_POLYGON, points); }

void WmfWriter::rectangle(const GdiBox& box)
{
    simpleRecord(META_RECTANGLE, {clamp16(box.bottom), clamp16(box.right), clamp16(box.top), clamp16(box.left)});
}

// The character advances are left out: given them, readers place each character on its
// own, and a tick label "0.5" no longer reads as one text.
void WmfWriter::text(QPoint reference, const QString& text, const QList<qint32>&)
{
    const QByteArray latin1 = text.toLatin1();
    const qsizetype start = beginRecord(META_EXTTEXTOUT);
    coordinate(reference.y());
    coordinate(reference.x());
    m_out.i16(qint16(latin1.size()));
    m_out.u16(0);  // options: no clipping, no opaque box, so no rectangle follows
    m_out.bytes(latin1);
    endRecord(start);
}
