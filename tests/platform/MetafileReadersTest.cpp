// EMF and WMF files read back by independent converters (emf2svg-conv, wmf2svg): the SVG
// they make must show the scene's lines, shapes and texts where Qt painted them.
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include "platform/metafile/Metafile.h"

namespace {

// The most a position may be off after it was written, converted and mapped back.
constexpr double kTolerance = 0.25;  // picture pixels
const QSize kSceneSize(200, 150);
// FrameMapping takes its scale from this rectangle, so the scene must draw it, and nothing else
// that svgElements finds may have a black stroke.
const QRectF kFrame(20, 10, 160, 120);
const QPolygonF kBlueLine{{20, 130}, {60, 50}, {100, 90}, {140, 20}, {180, 60}};
const QRectF kRedSquare(60, 40, 30, 30);
const QPointF kDot(150, 100);

// A black frame, a blue polyline, a red hollow square drawn through a translation, a
// green line clipped to the frame, a fuchsia point and two tick texts.
QPicture scenePicture()
{
    QPicture picture;
    QPainter painter(&picture);
    // The background has no outline; a stroke in one of the tested colours would upset the element
    // counts in the scene test.
    painter.fillRect(QRect(QPoint(0, 0), kSceneSize), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(kFrame);
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawPolyline(kBlueLine);
    painter.save();
    // The square is painted at the origin and reaches (60, 40) only through the translation, so a
    // writer that dropped the painter's transform would put it in the wrong place.
    painter.translate(kRedSquare.topLeft());
    painter.setPen(QPen(Qt::red, 1));
    painter.drawRect(QRectF(QPointF(0, 0), kRedSquare.size()));
    painter.restore();
    painter.setClipRect(kFrame);
    painter.setPen(QPen(QColor(0, 128, 0), 1));
    // The line falls 0.7 for each unit of x, so it meets the frame's left edge at (20, 126) and
    // its right edge at (180, 14), and never its top or bottom.
    painter.drawPolyline(QPolygonF{{0, 140}, {100, 70}, {200, 0}});
    // Without this the clip would still hold for the texts, whose baseline at y = 145 lies below
    // the frame's bottom at 130.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(255, 0, 255), 3));
    painter.drawPoint(kDot);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text independent of the paint device's resolution.
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10, 145), QStringLiteral("0.5"));
    painter.drawText(QPointF(150, 145), QStringLiteral("100"));
    painter.end();
    return picture;
}

// One element of an SVG file, its tag and its attribute text.
struct SvgElement {
    QString tag;
    QString attributes;

    // Reads a numeric attribute by name. One that is missing or does not match gives 0, because
    // the empty capture converts to 0; svgTexts relies on this for texts placed by a matrix alone.
    double number(const QString& name) const
    {
        // The word boundary keeps a search for x from matching inside rx.
        const QRegularExpression pattern(QStringLiteral("\\b%1=\"([-0-9.eE]+)\"").arg(name));
        return pattern.match(attributes).captured(1).toDouble();
    }

    // The coordinates the element passes through (a rectangle: two opposite corners).
    QList<QPointF> points() const
    {
        // Two opposite corners are enough for FrameMapping and for the red square's check, which
        // read them as values 0 and 1.
        if (tag == QLatin1String("rect")) {
            const QPointF corner(number(QStringLiteral("x")), number(QStringLiteral("y")));
            return {corner, corner + QPointF(number(QStringLiteral("width")), number(QStringLiteral("height")))};
        }
        if (tag == QLatin1String("line"))
            return {QPointF(number(QStringLiteral("x1")), number(QStringLiteral("y1"))),
                    QPointF(number(QStringLiteral("x2")), number(QStringLiteral("y2")))};
        // Path data and point lists are read alike: the numbers are taken in order and paired, and
        // command letters are skipped. "M 0,5 L 10,5" gives (0, 5) and (10, 5). This holds for
        // absolute moves and lines; relative commands or single-number ones such as H would give
        // wrong points.
        const QRegularExpression data(QStringLiteral("\\b(?:d|points)=\"([^\"]*)\""));
        const QRegularExpression numbers(QStringLiteral("-?[0-9.]+(?:[eE]-?[0-9]+)?"));
        QList<double> values;
        for (const auto& match : numbers.globalMatch(data.match(attributes).captured(1)))
            values << match.captured().toDouble();
        QList<QPointF> result;
        // The bound drops a last number without a partner, and also keeps an empty list from being
        // read.
        for (qsizetype i = 0; i + 1 < values.size(); i += 2)
            result << QPointF(values[i], values[i + 1]);
        return result;
    }
};

// A text and the start of its baseline, in the reader's own units.
struct SvgText {
    QString text;
    QPointF anchor;
};

// Collects the drawn elements in document order. Their coordinates stay in the reader's units
// until FrameMapping converts them.
QList<SvgElement> svgElements(const QString& svg)
{
    QList<SvgElement> result;
    // The boundary after the tag name keeps linearGradient from passing as a line.
    const QRegularExpression element(QStringLiteral("<(rect|line|path|polyline|polygon)\\b([^>]*)>"));
    for (const auto& match : element.globalMatch(svg))
        result << SvgElement{match.captured(1), match.captured(2)};
    return result;
}

QList<SvgText> svgTexts(const QString& svg)
{
    QList<SvgText> result;
    // The text may stand bare or in a CDATA section, so the capture stops at the next "<" or "]"
    // and later loses its outer spaces.
    const QRegularExpression text(QStringLiteral("<text\\b([^>]*)>\\s*(?:<!\\[CDATA\\[)?([^<\\]]*)"));
    const QRegularExpression matrix(QStringLiteral("matrix\\(([^)]*)\\)"));
    for (const auto& match : text.globalMatch(svg)) {
        const SvgElement element{QStringLiteral("text"), match.captured(1)};
        QPointF anchor(element.number(QStringLiteral("x")), element.number(QStringLiteral("y")));
        // An SVG matrix is "a b c d e f", where e and f are the translation. Only these two are
        // added to x and y, which is exact when x and y are 0 or the matrix does nothing but move.
        const QStringList transform = matrix.match(element.attributes).captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (transform.size() == 6)
            anchor += QPointF(transform[4].toDouble(), transform[5].toDouble());
        result << SvgText{match.captured(2).trimmed(), anchor};
    }
    return result;
}

// A set ignores order and repeats, so a label that stands on both axes counts once.
QSet<QString> textSet(const QList<SvgText>& texts)
{
    QSet<QString> result;
    for (const SvgText& text : texts)
        result << text.text;
    return result;
}

// A metafile format, its writer and the converter that reads it. The converters write
// colours in their own ways: "#0000FF" in attributes, or CSS names in a style.
struct Reader {
    const char* name;
    const char* suffix;
    // The fields below hold what differs between the formats: how the file is written, the
    // converter's command line and how a colour looks in its SVG. The tests themselves are the
    // same for both.
    std::function<void(const QString&, const QPicture&, QSize)> write;
    std::function<QStringList(const QString& input, const QString& output)> arguments;
    QString program;
    std::function<QString(const char* property, QRgb color)> colorMarker;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it, it
// would print the struct's bytes. It must stay in the namespace of Reader.
void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

// QColor::name() gives lower-case digits, while the marker needs capitals: blue as a stroke
// becomes stroke="#0000FF".
QString hexMarker(const char* property, QRgb color)
{
    return QStringLiteral("%1=\"%2\"").arg(QLatin1String(property), QColor(color).name().toUpper());
}

QString cssNameMarker(const char* property, QRgb color)
{
    // A new colour in the tests needs its entry here. An unknown one gives an empty name, and the
    // marker "stroke:" would then match elements of other colours too.
    static const QHash<QRgb, QString> names{
        {qRgb(0, 0, 0), QStringLiteral("black")},    {qRgb(0, 0, 255), QStringLiteral("blue")},
        {qRgb(255, 0, 0), QStringLiteral("red")},    {qRgb(0, 128, 0), QStringLiteral("green")},
        {qRgb(255, 0, 255), QStringLiteral("fuchsia")},
    };
    return QStringLiteral("%1:%2").arg(QLatin1String(property), names.value(color));
}

const Reader kEmfReader{"EMF", "emf", writeEmfFile,
                        [](const QString& input, const QString& output) {
                            return QStringList{QStringLiteral("-i"), input, QStringLiteral("-o"), output};
                        },
                        QStringLiteral("emf2svg-conv"), hexMarker};
// This converter takes its input as the last argument, without a flag.
const Reader kWmfReader{"WMF", "wmf", writeWmfFile,
                        [](const QString& input, const QString& output) {
                            return QStringList{QStringLiteral("-o"), output, input};
                        },
                        QStringLiteral("wmf2svg"), cssNameMarker};

class MetafileReaders : public ::testing::TestWithParam<Reader> {
protected:
    // Writes the picture in the reader's format and returns the reader's SVG.
    QString readBack(const QPicture& picture, QSize size)
    {
        // The checks here are EXPECT, since a fatal ASSERT cannot be used in a function that
        // returns a value. After a failure the function goes on and may return an empty string.
        const Reader& reader = GetParam();
        const QString input = m_folder.filePath(QStringLiteral("picture.") + QLatin1String(reader.suffix));
        const QString output = m_folder.filePath(QStringLiteral("picture.svg"));
        reader.write(input, picture, size);
        QProcess process;
        process.start(reader.program, reader.arguments(input, output));
        // False also when the program could not be started, not only after 30 seconds.
        EXPECT_TRUE(process.waitForFinished(30000)) << reader.program.toStdString() << " did not end";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QFile svg(output);
        EXPECT_TRUE(svg.open(QIODevice::ReadOnly)) << "no SVG written";
        return QString::fromUtf8(svg.readAll());
    }

    // Keeps the elements whose attribute text holds the colour's marker, in their order. The
    // property is "stroke" for lines and "fill" for solid shapes.
    QList<SvgElement> elementsWith(const QList<SvgElement>& elements, const char* property, QRgb color)
    {
        const QString marker = GetParam().colorMarker(property, color);
        QList<SvgElement> result;
        for (const SvgElement& element : elements) {
            if (element.attributes.contains(marker))
                result << element;
        }
        return result;
    }

    // Every test has its own fixture and so its own folder, which lets the file names be fixed;
    // the folder is removed with the fixture.
    QTemporaryDir m_folder;
};

// Maps the reader's coordinates back to picture pixels through the frame it drew.
class FrameMapping {
public:
    // The frame must be a rect element, whose points() are two opposite corners. With fewer points
    // the scale would not be usable, so the caller asserts the tag first.
    explicit FrameMapping(const SvgElement& frame)
    {
        const QList<QPointF> corners = frame.points();
        m_origin = corners.value(0);
        // A frame read as (40, 20) to (360, 260) gives the scale 320 / 160 = 2 and 240 / 120 = 2.
        // The point (140, 100) then maps to (20 + 100 / 2, 10 + 80 / 2) = (70, 50).
        m_scale = QPointF((corners.value(1).x() - m_origin.x()) / kFrame.width(),
                          (corners.value(1).y() - m_origin.y()) / kFrame.height());
    }
    QPointF toPicture(QPointF p) const
    {
        return kFrame.topLeft() + QPointF((p.x() - m_origin.x()) / m_scale.x(), (p.y() - m_origin.y()) / m_scale.y());
    }

private:
    QPointF m_origin;
    QPointF m_scale;
};

void expectNear(QPointF actual, QPointF expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), kTolerance) << what;
    EXPECT_NEAR(actual.y(), expected.y(), kTolerance) << what;
}

}

TEST_P(MetafileReaders, ShowTheSceneWhereQtPaintedIt)
{
    const QString svg = readBack(scenePicture(), kSceneSize);
    const QList<SvgElement> elements = svgElements(svg);

    const QList<SvgElement> frames = elementsWith(elements, "stroke", qRgb(0, 0, 0));
    // The tick texts are black too, but svgElements does not collect text elements. The assertions
    // stop the test here because the later positions depend on this one frame.
    ASSERT_EQ(frames.size(), 1) << svg.toStdString();
    ASSERT_EQ(frames.first().tag, QStringLiteral("rect"));
    const FrameMapping mapping(frames.first());

    const QList<SvgElement> blue = elementsWith(elements, "stroke", qRgb(0, 0, 255));
    ASSERT_EQ(blue.size(), 1);
    const QList<QPointF> bluePoints = blue.first().points();
    // Asserted before the loop, which uses the same index for both lists.
    ASSERT_EQ(bluePoints.size(), kBlueLine.size());
    for (qsizetype i = 0; i < bluePoints.size(); ++i)
        expectNear(mapping.toPicture(bluePoints[i]), kBlueLine[i], "blue line");

    const QList<SvgElement> red = elementsWith(elements, "stroke", qRgb(255, 0, 0));
    ASSERT_EQ(red.size(), 1);
    expectNear(mapping.toPicture(red.first().points().value(0)), kRedSquare.topLeft(), "red square");
    // The second point is the opposite corner only when the reader kept the square as a rect
    // element.
    expectNear(mapping.toPicture(red.first().points().value(1)), kRedSquare.bottomRight(), "red square");

    // The clip cut the green line at the frame's left and right edges.
    const QList<SvgElement> green = elementsWith(elements, "stroke", qRgb(0, 128, 0));
    ASSERT_EQ(green.size(), 1);
    // Starts null, so the first union simply takes over the first point's rectangle.
    QRectF greenExtent;
    for (QPointF p : green.first().points())
        greenExtent |= QRectF(mapping.toPicture(p), QSizeF(0.001, 0.001));
    EXPECT_NEAR(greenExtent.left(), kFrame.left(), kTolerance);
    EXPECT_NEAR(greenExtent.right(), kFrame.right(), kTolerance);
    EXPECT_GE(greenExtent.top(), kFrame.top() - kTolerance);
    EXPECT_LE(greenExtent.bottom(), kFrame.bottom() + kTolerance);

    // The point comes back as a filled shape, so it is looked up by its fill.
    const QList<SvgElement> dots = elementsWith(elements, "fill", qRgb(255, 0, 255));
    ASSERT_EQ(dots.size(), 1);
    const QList<QPointF> dot = dots.first().points();
    ASSERT_FALSE(dot.isEmpty());
    // The mean of the mapped points; a rect's two opposite corners average to its centre. The
    // leeway is a whole pixel here, wider than kTolerance.
    QPointF center;
    for (QPointF p : dot)
        center += mapping.toPicture(p) / double(dot.size());
    EXPECT_NEAR(center.x(), kDot.x(), 1);
    EXPECT_NEAR(center.y(), kDot.y(), 1);

    const QList<SvgText> texts = svgTexts(svg);
    // The texts are then read by index, in the order in which the scene painted them.
    ASSERT_EQ(texts.size(), 2) << svg.toStdString();
    EXPECT_EQ(texts[0].text, QStringLiteral("0.5"));
    expectNear(mapping.toPicture(texts[0].anchor), QPointF(10, 145), "text 0.5");
    EXPECT_EQ(texts[1].text, QStringLiteral("100"));
    expectNear(mapping.toPicture(texts[1].anchor), QPointF(150, 145), "text 100");
}

TEST_P(MetafileReaders, ShowAPlotWithAllItsTickLabels)
{
    QCustomPlot plot;
    plot.resize(400, 300);
    // The plot owns the curve once it is constructed on the plot's axes.
    auto* curve = new QCPCurve(plot.xAxis, plot.yAxis);
    // The 21 points end at (1, 100), the corner of the ranges set below, so none lies outside the
    // axes.
    for (int i = 0; i <= 20; ++i)
        curve->addData(i * 0.05, i * i / 4.0);
    curve->setPen(QPen(Qt::blue));
    plot.xAxis->setRange(0, 1);
    plot.yAxis->setRange(0, 100);
    QPicture picture;
    QCPPainter painter(&picture);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);  // tick labels as text, not cached pixmaps
    plot.toPainter(&painter, plot.width(), plot.height());
    // Recording must end before the picture is played back by the writers.
    painter.end();

    const QString svg = readBack(picture, plot.size());
    // Six labels from 0 to 1 and five more from 20 to 100; the second axis has a "0" as well,
    // which the set merges.
    const QSet<QString> expected{"0", "0.2", "0.4", "0.6", "0.8", "1", "20", "40", "60", "80", "100"};
    EXPECT_EQ(textSet(svgTexts(svg)), expected);
    const QList<SvgElement> curves = elementsWith(svgElements(svg), "stroke", qRgb(0, 0, 255));
    ASSERT_EQ(curves.size(), 1);
    // The curve must arrive as one element that still has its 21 points, neither split nor
    // thinned.
    EXPECT_EQ(curves.first().points().size(), 21);

    // Qt's own SVG of the same picture, the clipboard's second form, holds the same texts.
    EXPECT_EQ(textSet(svgTexts(QString::fromUtf8(pictureToSvg(picture, plot.size())))), expected);
}

// Runs the tests once for each reader. The last argument puts EMF or WMF into the test names,
// which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, MetafileReaders, ::testing::Values(kEmfReader, kWmfReader),
                         [](const ::testing::TestParamInfo<Reader>& info) { return std::string(info.param.name); });
