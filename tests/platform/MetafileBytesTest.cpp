// The bytes of the EMF and WMF files: headers, record framing, the object tables, the
// coordinate range, the text encodings, and writing to files.
#include <QCryptographicHash>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <string>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "platform/core/Errors.h"
#include "platform/metafile/Metafile.h"

namespace {

// Paints small pictures with QPainter, turns them into EMF and WMF bytes and decodes those bytes
// again at fixed offsets. The little-endian readers feed two walkers that split the bytes into
// records, and the tests then check the headers against those records. Two tests replay the
// creation, selection and deletion of objects with a table of live ones, as a player of the file
// would. The file and clipboard tests take the in-memory bytes as their reference, and the last
// test holds a large picture to checksums.
const QSize kSize(200, 150);

// The four readers check no range, so the caller must know that the bytes exist. They go through a
// pointer because fields need not be aligned: the WMF header has a 32-bit one at offset 34.
quint16 u16(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
qint16 i16(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<qint16>(bytes.constData() + at); }
quint32 u32(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
qint32 i32(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<qint32>(bytes.constData() + at); }

// A background, lines in three pens (one reaching far beyond the picture), a filled
// square and a text: enough to switch pens and brushes several times.
QPicture objectsPicture(const QString& text = QStringLiteral("0.5"))
{
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(0, 0), kSize), Qt::white);
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawPolyline(QPolygonF{{10, 10}, {50, 80}, {90, 30}});
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    // The line y = x enters the 200 x 150 picture at (0, 0) and leaves it through the bottom edge
    // at (150, 150), which is (2250, 2250) at 15 WMF units per pixel.
    painter.drawLine(QPointF(-5000, -5000), QPointF(5000, 5000));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::red);
    painter.drawRect(QRectF(120, 60, 20, 20));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QPointF(10, 140), text);
    // Ends the recording before the picture is handed out, while the painter still exists.
    painter.end();
    return picture;
}

// The first two 32-bit fields of a record and its place in the file. The size is in bytes and
// includes those 8 bytes.
struct EmfRecord {
    quint32 type;
    qsizetype offset;
    quint32 size;
};

// Steps from record to record by their sizes until fewer than 8 bytes are left. A record with an
// impossible size is still added, so that the tests see it, but ends the walk: a size of 0 would
// otherwise loop forever.
std::vector<EmfRecord> emfRecords(const QByteArray& emf)
{
    std::vector<EmfRecord> records;
    for (qsizetype at = 0; at + 8 <= emf.size();) {
        const EmfRecord record{u32(emf, at), at, u32(emf, at + 4)};
        records.push_back(record);
        if (record.size < 8 || record.size % 4 != 0)
            break;
        at += record.size;
    }
    return records;
}

// A WMF record starts with its size, then its function. The size counts 16-bit words and includes
// the three words of this header.
struct WmfRecord {
    quint16 function;
    qsizetype offset;
    quint32 words;
};

// The placeable header takes 22 bytes and the metafile header after it 18, so the first record
// starts at byte 40.
constexpr qsizetype kWmfRecordsStart = 22 + 18;

// Works like emfRecords, with sizes doubled from words to bytes. Three words are the smallest
// possible record; a smaller size is added to the list and ends the walk.
std::vector<WmfRecord> wmfRecords(const QByteArray& wmf)
{
    std::vector<WmfRecord> records;
    for (qsizetype at = kWmfRecordsStart; at + 6 <= wmf.size();) {
        const WmfRecord record{u16(wmf, at + 4), at, u32(wmf, at)};
        records.push_back(record);
        if (record.words < 3)
            break;
        at += 2 * qsizetype(record.words);
    }
    return records;
}

}

TEST(MetafileBytes, EmfRecordsFillTheFileAndTheHeaderCountsThem)
{
    const QByteArray emf = pictureToEmf(objectsPicture(), kSize);
    const std::vector<EmfRecord> records = emfRecords(emf);
    ASSERT_GE(records.size(), 3u);
    qsizetype total = 0;
    for (const EmfRecord& record : records) {
        EXPECT_EQ(record.size % 4, 0u) << "record type " << record.type;
        total += record.size;
    }
    // The sum equals the file size only if the walk went through to the end, with no bytes left
    // over and no last record reaching past it.
    EXPECT_EQ(total, emf.size());

    EXPECT_EQ(records.front().type, 1u);
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
    EXPECT_EQ(u32(emf, 44), 0x00010000u);
    EXPECT_EQ(u32(emf, 48), quint32(emf.size()));
    // The count includes the header, which is itself the first record, and the end record.
    EXPECT_EQ(u32(emf, 52), quint32(records.size()));
    EXPECT_EQ(records.back().type, 14u);
    EXPECT_EQ(records.back().size, 20u);
    // Type, size and two palette fields take the first 16 bytes of the end record, so the repeated
    // size is the last field of the file.
    EXPECT_EQ(u32(emf, records.back().offset + 16), 20u) << "the end record repeats its size";
}

TEST(MetafileBytes, EmfBoundsAndFrameDescribeOnePictureSize)
{
    const QByteArray emf = pictureToEmf(objectsPicture(), kSize);
    // Both rectangles include their last row and column, so an extent is the right or bottom value
    // plus 1: a frame ending at 5291 is 5292 hundredths of a millimetre wide.
    const qint32 boundsRight = i32(emf, 16);
    const qint32 boundsBottom = i32(emf, 20);
    const qint32 frameRight = i32(emf, 32);
    const qint32 frameBottom = i32(emf, 36);
    EXPECT_EQ(i32(emf, 8), 0);
    EXPECT_EQ(i32(emf, 24), 0);
    // 200 x 150 pixels at 96 per inch: 52.92 x 39.69 mm.
    EXPECT_EQ(frameRight + 1, 5292);
    EXPECT_EQ(frameBottom + 1, 3969);
    // The reference device's pixels per millimetre carry the frame onto the bounds.
    const double pixelsPerMmX = double(i32(emf, 72)) / i32(emf, 80);
    const double pixelsPerMmY = double(i32(emf, 76)) / i32(emf, 84);
    // Dividing by 100 turns the frame into millimetres. The tolerance of one pixel leaves room for
    // the rounding of the frame and of the device size.
    EXPECT_NEAR((frameRight + 1) / 100.0 * pixelsPerMmX, boundsRight + 1, 1);
    EXPECT_NEAR((frameBottom + 1) / 100.0 * pixelsPerMmY, boundsBottom + 1, 1);
    EXPECT_EQ(i32(emf, 100), i32(emf, 80) * 1000) << "micrometres";
    EXPECT_EQ(i32(emf, 104), i32(emf, 84) * 1000);
}

TEST(MetafileBytes, EmfObjectsAreCreatedFreeSelectedLiveAndDeletedUnselected)
{
    const QByteArray emf = pictureToEmf(objectsPicture(), kSize);
    // The header's handle count includes index 0, which stands for the metafile itself. Objects
    // therefore use 1 up to handles - 1.
    const quint16 handles = u16(emf, 56);
    std::map<quint32, quint32> liveKind;  // index -> creating record type
    std::map<quint32, quint32> selected;  // creating record type -> index
    int created = 0;
    for (const EmfRecord& record : emfRecords(emf)) {
        // The index is the first field after type and size in the records that create, select or
        // delete. Shorter records have no such field, and reading it could run past the end.
        const quint32 index = record.size >= 12 ? u32(emf, record.offset + 8) : 0;
        switch (record.type) {
        case 95:  // pen
        case 39:  // brush
        case 82:  // font
            ++created;
            EXPECT_GT(index, 0u);
            EXPECT_LT(index, handles);
            EXPECT_FALSE(liveKind.count(index)) << "index " << index << " still in use";
            liveKind[index] = record.type;
            break;
        case 37:  // select
            // Stock objects have indexes that no record creates, so selecting one would fail here
            // too.
            ASSERT_TRUE(liveKind.count(index)) << "selects a deleted object " << index;
            // Keyed by kind, because a newly selected pen replaces the pen but leaves the brush
            // and the font selected.
            selected[liveKind[index]] = index;
            break;
        case 40:  // delete
            ASSERT_TRUE(liveKind.count(index));
            // A kind with no selection yet reads as 0 here, which no live object has.
            EXPECT_NE(selected[liveKind[index]], index) << "deletes the selected object";
            liveKind.erase(index);
            break;
        }
    }
    EXPECT_GE(created, 6) << "three pens (one empty), two brushes, a font";
}

TEST(MetafileBytes, WmfPlaceableHeaderHasItsKeyChecksumAndSize)
{
    const QByteArray wmf = pictureToWmf(objectsPicture(), kSize);
    EXPECT_EQ(u32(wmf, 0), 0x9AC6CDD7u);
    quint16 checksum = 0;
    // The checksum is the XOR of the ten 16-bit words before it, at bytes 0 to 18.
    for (qsizetype at = 0; at < 20; at += 2)
        checksum ^= u16(wmf, at);
    EXPECT_EQ(u16(wmf, 20), checksum);
    // 1440 units per inch, 96 pixels per inch: 15 units per pixel.
    EXPECT_EQ(u16(wmf, 14), 1440);
    EXPECT_EQ(i16(wmf, 6), 0);
    EXPECT_EQ(i16(wmf, 8), 0);
    // 200 x 15 and 150 x 15. Unlike the EMF bounds, these edges are the full width and height,
    // without the 1 taken off.
    EXPECT_EQ(i16(wmf, 10), 3000);
    EXPECT_EQ(i16(wmf, 12), 2250);
}

TEST(MetafileBytes, WmfMetaHeaderMatchesTheRecords)
{
    const QByteArray wmf = pictureToWmf(objectsPicture(), kSize);
    EXPECT_EQ(u16(wmf, 22), 1);       // in memory
    EXPECT_EQ(u16(wmf, 24), 9);       // header words
    EXPECT_EQ(u16(wmf, 26), 0x0300);  // version
    // The size is in words and leaves out the 22 bytes of the placeable header.
    EXPECT_EQ(u32(wmf, 28), quint32((wmf.size() - 22) / 2));

    const std::vector<WmfRecord> records = wmfRecords(wmf);
    qsizetype total = kWmfRecordsStart;
    quint32 largest = 0;
    for (const WmfRecord& record : records) {
        total += 2 * qsizetype(record.words);
        largest = std::max(largest, record.words);
    }
    EXPECT_EQ(total, wmf.size());
    // Also in words. Players use this field to size the buffer that has to hold any one record.
    EXPECT_EQ(u32(wmf, 34), largest);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().function, 0);
    EXPECT_EQ(records.back().words, 3u);
}

// Objects take the lowest free slot of the table as a reader plays the file.
TEST(MetafileBytes, WmfObjectTableHoldsEveryObjectAndSelectsOnlyLiveOnes)
{
    const QByteArray wmf = pictureToWmf(objectsPicture(), kSize);
    const quint16 tableSize = u16(wmf, 32);
    std::map<quint16, quint16> liveKind;  // slot -> creating record function
    std::map<quint16, quint16> selected;  // creating record function -> slot
    for (const WmfRecord& record : wmfRecords(wmf)) {
        // A record of three words is all header, so there is no index to read.
        const quint16 index = record.words > 3 ? u16(wmf, record.offset + 6) : 0;
        switch (record.function) {
        case 0x02FA:  // pen
        case 0x02FB:  // font
        case 0x02FC: {  // brush
            // A WMF creation record carries no index, so the slot has to be worked out as a player
            // does: with slots 0, 1 and 2 taken and 1 deleted, the next object goes into 1. Later
            // selections are only right if the writer counts the same way.
            quint16 slot = 0;
            while (liveKind.count(slot))
                ++slot;
            EXPECT_LT(slot, tableSize) << "object beyond the table";
            liveKind[slot] = record.function;
            break;
        }
        case 0x012D:  // select
            ASSERT_TRUE(liveKind.count(index)) << "selects a deleted object " << index;
            selected[liveKind[index]] = index;
            break;
        case 0x01F0:  // delete
            ASSERT_TRUE(liveKind.count(index));
            EXPECT_NE(selected[liveKind[index]], index) << "deletes the selected object";
            liveKind.erase(index);
            break;
        }
    }
    EXPECT_GE(tableSize, 3) << "a pen, a brush and a font at once";
}

TEST(MetafileBytes, WmfCoordinatesStayInsideThePicture)
{
    const QByteArray wmf = pictureToWmf(objectsPicture(), kSize);
    int checked = 0;
    QList<QPoint> lineEnds;
    for (const WmfRecord& record : wmfRecords(wmf)) {
        // Skips the size and the function, which take 6 bytes.
        const qsizetype params = record.offset + 6;
        QList<QPoint> points;
        switch (record.function) {
        case 0x0213:  // line to, y before x
        case 0x0214:  // move to
            points << QPoint(i16(wmf, params + 2), i16(wmf, params));
            lineEnds << points;
            break;
        case 0x0324:  // polygon
        case 0x0325:  // polyline
            // A count comes first, then the points with x before y, the other way round from the
            // line records. Point 1 has its x at params + 6 and its y at params + 8.
            for (int i = 0; i < i16(wmf, params); ++i)
                points << QPoint(i16(wmf, params + 2 + 4 * i), i16(wmf, params + 4 + 4 * i));
            break;
        case 0x041B:  // rectangle: bottom, right, top, left
            points << QPoint(i16(wmf, params + 6), i16(wmf, params + 4))
                   << QPoint(i16(wmf, params + 2), i16(wmf, params));
            break;
        case 0x020C:  // window extent: the picture, y before x
            EXPECT_EQ(i16(wmf, params), 2250);
            EXPECT_EQ(i16(wmf, params + 2), 3000);
            break;
        }
        for (QPoint p : points) {
            ++checked;
            // QRect(0, 0, 3001, 2251) contains 0 to 3000 and 0 to 2250, so points on the right and
            // bottom edges still count as inside.
            EXPECT_TRUE(QRect(0, 0, 3001, 2251).contains(p)) << p.x() << "," << p.y();
        }
    }
    // A fixed count keeps the test from passing with nothing checked, should the points come in
    // records that the switch does not know.
    EXPECT_EQ(checked, 9);
    // The diagonal from far outside is cut at the picture's top-left corner and bottom edge.
    EXPECT_EQ(lineEnds, (QList<QPoint>{{0, 0}, {2250, 2250}}));
}

// At 15 units per pixel, 4000 pixels would be 60000 units, which a signed 16-bit field reads as
// -5536. The width is 41.67 inches, so at most 786 units per inch fit. The lower limit of 32000
// makes sure that the range is used nearly in full and no more resolution is lost than needed.
TEST(MetafileBytes, WmfOfAWidePictureUsesFewerUnitsPerInchToStayIn16Bits)
{
    const QSize wide(4000, 100);
    QPicture picture;
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawLine(QPointF(0, 50), QPointF(4000, 50));
    painter.end();
    const QByteArray wmf = pictureToWmf(picture, wide);
    const quint16 unitsPerInch = u16(wmf, 14);
    const qint16 right = i16(wmf, 10);
    EXPECT_LT(unitsPerInch, 1440);
    EXPECT_GT(right, 32000);
    EXPECT_NEAR(double(right) / unitsPerInch, 4000.0 / 96, 0.01) << "physical width in inches";
}

TEST(MetafileBytes, EmfTextIsUtf16AndWmfTextIsLatin1)
{
    const QString text = QStringLiteral("\u03B1=0.5\u00B5");  // alpha, beyond Latin-1; micro, within it
    const QByteArray emf = pictureToEmf(objectsPicture(text), kSize);
    // The size counts UTF-16 units of two bytes each. The bytes are in the order of the machine,
    // which matches the file on a little-endian one.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_TRUE(emf.contains(utf16));
    const QByteArray wmf = pictureToWmf(objectsPicture(text), kSize);
    // The alpha has no Latin-1 code and becomes a question mark; the micro sign is the single byte
    // B5.
    EXPECT_TRUE(wmf.contains(QByteArray("?=0.5\xB5")));
}

TEST(MetafileBytes, FontsKeepTheirSizeAndAngle)
{
    QPicture picture;
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels, not points, keeps the expected heights free of the screen's resolution.
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.translate(20, 100);
    painter.rotate(-90);  // reading upwards, as a vertical axis label
    painter.drawText(QPointF(0, 0), QStringLiteral("x"));
    painter.end();

    const QByteArray emf = pictureToEmf(picture, kSize);
    int emfFonts = 0;
    for (const EmfRecord& record : emfRecords(emf)) {
        if (record.type != 82)
            continue;
        ++emfFonts;
        // A negative height means the em height and not the height of the character cell. 12
        // pixels give -192 here and, at 15 units per pixel, -180 in the WMF.
        EXPECT_EQ(i32(emf, record.offset + 12), -12 * 16) << "em height in sixteenths of a pixel";
        // The painter's -90 turns counterclockwise, since its y axis points down; the escapement
        // counts counterclockwise as positive, hence +900.
        EXPECT_EQ(i32(emf, record.offset + 20), 900) << "escapement in tenths of a degree";
        EXPECT_EQ(i32(emf, record.offset + 28), 700) << "weight";
    }
    EXPECT_EQ(emfFonts, 1);

    const QByteArray wmf = pictureToWmf(picture, kSize);
    int wmfFonts = 0;
    for (const WmfRecord& record : wmfRecords(wmf)) {
        if (record.function != 0x02FB)
            continue;
        ++wmfFonts;
        EXPECT_EQ(i16(wmf, record.offset + 6), -12 * 15) << "em height in twips";
        EXPECT_EQ(i16(wmf, record.offset + 10), 900);
        EXPECT_EQ(i16(wmf, record.offset + 14), 700);
    }
    EXPECT_EQ(wmfFonts, 1);
}

TEST(MetafileFiles, WriteExactlyTheBytesOfThePicture)
{
    QTemporaryDir folder;
    const QString emfName = folder.filePath(QStringLiteral("plot.emf"));
    const QString wmfName = folder.filePath(QStringLiteral("plot.wmf"));
    writeEmfFile(emfName, objectsPicture(), kSize);
    writeWmfFile(wmfName, objectsPicture(), kSize);
    QFile emf(emfName);
    QFile wmf(wmfName);
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
    // The picture is painted anew for each call, so equal bytes also need a writer whose output
    // depends on nothing but the picture and the size.
    EXPECT_EQ(emf.readAll(), pictureToEmf(objectsPicture(), kSize));
    EXPECT_EQ(wmf.readAll(), pictureToWmf(objectsPicture(), kSize));
}

TEST(MetafileFiles, AFileThatCannotBeCreatedThrowsTheFileSystemsMessage)
{
    QTemporaryDir folder;
    // The temporary folder is new and empty, so its subfolder is surely missing and opening the
    // file fails with ENOENT.
    const QString name = folder.filePath(QStringLiteral("no such folder/plot.emf"));
    try {
        writeEmfFile(name, objectsPicture(), kSize);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), name.toStdString() + ": " + std::strerror(ENOENT));
    }
    EXPECT_THROW(writeWmfFile(name, objectsPicture(), kSize), FileError);
    EXPECT_FALSE(QFile::exists(name));
}

TEST(MetafileClipboard, OffersTheEnhancedMetafileAndItsSvg)
{
    // The pointer takes ownership of the returned object, which has no parent here to delete it.
    const std::unique_ptr<QMimeData> data(pictureMimeData(objectsPicture(), kSize));
    const QByteArray emf = pictureToEmf(objectsPicture(), kSize);
    EXPECT_EQ(data->data(QStringLiteral("image/emf")), emf);
    EXPECT_EQ(data->data(QStringLiteral("image/x-emf")), emf);
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg"));
    // The label must stay a text element; letters drawn as outlines would not match.
    EXPECT_TRUE(svg.contains(">0.5</text>"));
}

namespace {

// A picture without text (its bytes depend on no font): a long polyline that leaves the
// picture now and then, dots, rectangles, polygons and pens and brushes that change.
QPicture shapesPicture()
{
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(0, 0), kSize), Qt::white);
    QPolygonF orbit;
    double x = 0.1;
    for (int i = 0; i < 20000; ++i) {
        // The sequence looks random but repeats exactly on each run. It stays between about 0.095
        // and 0.975, so y runs from about 10 to 151 and now and then passes the bottom edge at
        // 150, while x starts at -5, left of the picture.
        x = 3.9 * x * (1 - x);
        orbit << QPointF(i * 0.01 - 5, 160 * x - 5);
    }
    painter.setPen(QPen(Qt::blue, 1));
    painter.drawPolyline(orbit);
    for (int i = 0; i < 3000; ++i) {
        // The width cycles through 1, 2 and 3, so the pen changes before each point and many
        // objects are created and dropped.
        painter.setPen(QPen(i % 7 == 0 ? Qt::red : Qt::darkGreen, i % 3 + 1));
        painter.drawPoint(QPointF(orbit[i].y(), orbit[i + 1].y()));
    }
    painter.setBrush(QBrush(Qt::magenta, Qt::DiagCrossPattern));
    // The fractions make the WMF writer round: 120.25 pixels are 1803.75 units.
    painter.drawRect(QRectF(120.25, 60.5, 20, 20));
    painter.setBrush(Qt::yellow);
    // The corner at x = -20 lies outside, so a filled shape crosses the left edge too.
    painter.drawPolygon(QPolygonF{{10, 10}, {190, 20}, {100, 140}, {-20, 90}});
    painter.drawEllipse(QRectF(30, 30, 50, 40));
    painter.end();
    return picture;
}

}

TEST(MetafileFiles, TheBytesOfAPictureOfManyShapesStayThoseOfBefore)
{
    // The checksums of the files as the writers gave them before their records went into
    // the buffer a number at a time.
    const QPicture picture = shapesPicture();
    // One changed byte changes the whole sum. The sums belong to shapesPicture as it stands, so an
    // edit there needs new ones as well.
    EXPECT_EQ(QCryptographicHash::hash(pictureToEmf(picture, kSize), QCryptographicHash::Sha256).toHex().toStdString(),
              "e269912d4178b5f019c05770a53476ea85ed7f130c15f58cc26219bc386ceafe");
    EXPECT_EQ(QCryptographicHash::hash(pictureToWmf(picture, kSize), QCryptographicHash::Sha256).toHex().toStdString(),
              "dd5ec81fcf485a9d0fcf06c1e3607e329436052240aa4b3b73c0a8e296273e3b");
}
