// The axes of a basin image.
#include "analysis/image/ImageAxes.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "platform/core/NumberText.h"

namespace {

// Builds the marks around a basin image as plain data and paints them in a separate step. The two
// axis functions turn a frame rectangle and a value range into positioned numbers, a title and
// lines, without needing a painter. Both split the frame into Divisions equal parts, which gives
// nine numbers and nine pairs of ticks. drawAxisMarks then paints the lines first and the texts
// over them in the painter's current font, which imageAxisFont can shrink beforehand to the room
// these offsets leave.
constexpr int Divisions = 8;
constexpr int TickLength = 5;
// Negative numbers move left by this much, so that their digits line up with the others.
constexpr int MinusShift = -3;

// Rounded to the nearest integer, halves to the even one.
int nearest(double value) { return static_cast<int>(std::nearbyint(value)); }

// The ends may be given in either order: at i = 1, 0 to 1.4 gives 0.175 and 1.4 to 0 gives 1.225.
long double valueAt(long double from, long double to, int i)
{
    return from + static_cast<long double>(i) * (to - from) / Divisions;
}

int shiftOf(long double value) { return value < 0 ? MinusShift : 0; }

}

QFont imageAxisFont(QFont font)
{
    // A negative number of the vertical axis starts 48 pixels left of the frame, and its
    // ticks take the 5 pixels beside the frame; the last number of the horizontal axis
    // starts 6 pixels left of the frame's right side, 36 pixels from the control's edge.
    const auto fits = [](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        return metrics.horizontalAdvance(QStringLiteral("-000.000")) <= 42
               && metrics.horizontalAdvance(QStringLiteral("000.000")) <= 35;
    };
    // Qt reports a point size of -1 for a font set in pixels, so the unit in use is found first
    // and the shrinking stays in it.
    const bool inPoints = font.pointSizeF() > 0;
    qreal size = inPoints ? font.pointSizeF() : font.pixelSize();
    constexpr qreal SmallestSize = 5;
    // Stops at size 5 even when the texts still do not fit, so a very wide font cannot shrink to
    // nothing.
    while (!fits(font) && size > SmallestSize) {
        size -= inPoints ? 0.5 : 1;
        if (inPoints)
            font.setPointSizeF(size);
        else
            font.setPixelSize(static_cast<int>(size));
    }
    return font;
}

QString axisNumber(long double value)
{
    const std::string text = std::fabs(value) >= 1000 ? formatGeneral(value, 3) : formatFixed(value, 3, 3);
    return QString::fromStdString(text);
}

AxisMarks horizontalImageAxis(const FrameRect& r, const QString& title, long double minimum, long double maximum,
                              bool showNumbers)
{
    AxisMarks marks;
    const int width = r.right - r.left;
    if (showNumbers) {
        for (int i = 0; i <= Divisions; ++i) {
            const long double v = valueAt(minimum, maximum, i);
            // The offset is rounded before left is added, while the ticks below round the sum.
            // With left 50, width 450 and i = 1, 56.25 becomes 56 and the number starts at 100; a
            // negative one starts at 97 (53.25 becomes 53).
            const int x = nearest(static_cast<double>(width) * i / Divisions + shiftOf(v)) + r.left - 6;
            marks.numbers.push_back({QPoint(x, r.bottom + 8), axisNumber(v)});
        }
    }
    marks.title = {QPoint(r.right - 5, r.bottom + 20), title};
    marks.lines.emplace_back(r.left, r.bottom, r.right, r.bottom);
    marks.lines.emplace_back(r.left, r.top, r.right, r.top);
    for (int i = 0; i <= Divisions; ++i) {
        const int x = nearest(i * (static_cast<double>(width) / Divisions) + r.left);
        marks.lines.emplace_back(x, r.bottom, x, r.bottom + TickLength);
        marks.lines.emplace_back(x, r.top, x, r.top - TickLength);
    }
    return marks;
}

AxisMarks verticalImageAxis(const FrameRect& r, const QString& title, long double minimum, long double maximum,
                            bool showNumbers)
{
    AxisMarks marks;
    const int height = r.bottom - r.top;
    if (showNumbers) {
        for (int i = 0; i <= Divisions; ++i) {
            // The ends are swapped because y grows downwards: i = 0 is the top of the frame and
            // carries the maximum.
            const long double v = valueAt(maximum, minimum, i);
            const int y = nearest(static_cast<double>(height) * i / Divisions) + r.top - 6;
            marks.numbers.push_back({QPoint(r.left - 45 + shiftOf(v), y), axisNumber(v)});
        }
    }
    marks.title = {QPoint(r.left - 45, r.top - 19), title};
    marks.lines.emplace_back(r.left, r.top, r.left, r.bottom);
    marks.lines.emplace_back(r.right, r.top, r.right, r.bottom);
    for (int i = 0; i <= Divisions; ++i) {
        const int y = nearest(i * (static_cast<double>(height) / Divisions) + r.top);
        marks.lines.emplace_back(r.left, y, r.left - TickLength, y);
        marks.lines.emplace_back(r.right, y, r.right + TickLength, y);
    }
    return marks;
}

void drawAxisMarks(QPainter& painter, const AxisMarks& marks)
{
    painter.setPen(QPen(Qt::black, 0));
    for (const QLine& line : marks.lines) {
        // Qt draws both end points: stop one pixel short of the second.
        const QPoint step((line.dx() > 0) - (line.dx() < 0), (line.dy() > 0) - (line.dy() < 0));
        if (step.isNull())
            continue;
        // From (10, 5) to (15, 5) the pixels 10 to 14 are drawn; a line of length 1 shrinks to its
        // first point.
        const QPoint last = line.p2() - step;
        if (last == line.p1())
            painter.drawPoint(last);
        else
            painter.drawLine(line.p1(), last);
    }
    const QFontMetrics metrics = painter.fontMetrics();
    const auto drawText = [&](const AxisText& text) {
        if (text.text.isEmpty())
            return;
        const QRect box(text.topLeft, QSize(metrics.horizontalAdvance(text.text), metrics.height()));
        painter.fillRect(box, Qt::white);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text.text);
    };
    for (const AxisText& number : marks.numbers)
        drawText(number);
    // Drawn last, so its white ground covers a number it overlaps.
    drawText(marks.title);
}
