// The frame, ticks, numbers and titles drawn around a basin image: where each goes, and
// the drawing itself.
#pragma once

#include <QFont>
#include <QLine>
#include <QPoint>
#include <QString>
#include <vector>

class QPainter;

// The rectangle the cells are stretched into, in pixels of the image control; the cells
// cover left..right - 1 and top..bottom - 1.
struct FrameRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const FrameRect&) const = default;
};

struct AxisText {
    QPoint topLeft;
    QString text;
    bool operator==(const AxisText&) const = default;
};

// What one axis draws. Each line runs from its first point up to, but not including, its
// second.
struct AxisMarks {
    std::vector<AxisText> numbers;   // nine, or none when numbers are not shown
    AxisText title;
    std::vector<QLine> lines;        // two frame lines, then the ticks in pairs
};

// A tick number: the fixed format with three digits and three decimals, from 1000 in
// magnitude the general format with three digits.
QString axisNumber(long double value);

// The horizontal axis below (and the ticks above) the rectangle, from minimum on the
// left to maximum on the right.
AxisMarks horizontalImageAxis(const FrameRect& rect, const QString& title, long double minimum, long double maximum,
                              bool showNumbers);
// The vertical axis left (and the ticks right) of the rectangle, maximum at the top.
AxisMarks verticalImageAxis(const FrameRect& rect, const QString& title, long double minimum, long double maximum,
                            bool showNumbers);

// The font of the numbers and titles: this one, made smaller where needed, so that the
// widest numbers below 1E10 ("-100.000", and "100.000" as the last) fit the margins
// beside the frame and the room between two ticks of the designed image.
QFont imageAxisFont(QFont font);

// Draws the marks in black one-pixel lines, the texts on an opaque white ground.
void drawAxisMarks(QPainter& painter, const AxisMarks& marks);
