// The program's pictures, drawn in code.
#include "shell/Artwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// Paints small pictures with QPainter on transparent surfaces and returns them as icons or
// pixmaps. Each public function creates its own surface and hands the result back by value;
// nothing is cached, so every call draws afresh. Tool images go through one chain of name
// comparisons with coordinates fixed to a 24 by 24 grid, while the background and the emblem scale
// with the size asked for. Pixmaps need a QGuiApplication to exist first.
constexpr int IconSize = 24;

// A new QPixmap holds undefined pixels, so without the fill the parts that a drawing leaves
// uncovered could show garbage.
QPixmap blankPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Samples a sine at 21 points, x from 2 to 22. The angle advances 0.55 per step, 11 radians in
// all, or about one and three quarter periods. y stays within 12 ± amplitude, so an amplitude of 7
// keeps it between 5 and 19.
QPainterPath wave(double phase, double amplitude)
{
    QPainterPath path;
    for (int i = 0; i <= 20; ++i) {
        const double x = 2 + i;
        const double y = 12 - amplitude * std::sin(phase + i * 0.55);
        if (i == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

// Leaves its pen and white brush set on p, so callers choose their own pen before drawing on the
// page.
void drawPage(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 2, 14, 20));
}

// Names match exactly, case included; an unknown one draws nothing and the icon stays transparent.
// A fresh painter has no brush, so the shapes of branches that set none are bare outlines.
void drawToolGlyph(QPainter& p, const QString& name)
{
    const QColor ink(30, 70, 160);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("ToolLoadModel")) {
        p.setPen(QPen(QColor(120, 90, 20), 1.2));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(2, 7, 20, 13));
        p.drawRect(QRectF(2, 5, 8, 3));
    } else if (name == QLatin1String("ToolBuildModel")) {
        drawPage(p);
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(12, 8), QPointF(12, 16));
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
    } else if (name == QLatin1String("ToolSaveModel")) {
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.setBrush(QColor(70, 110, 190));
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
    } else if (name == QLatin1String("ToolChange")) {
        p.setPen(QPen(ink, 1.5));
        for (int i = 0; i < 3; ++i) {
            const double y = 6 + i * 6;
            p.drawLine(QPointF(3, y), QPointF(21, y));
            p.setBrush(QColor(220, 80, 60));
            p.drawEllipse(QPointF(6 + i * 6, y), 2.5, 2.5);
        }
    } else if (name == QLatin1String("ToolEdit")) {
        drawPage(p);
        p.setPen(QPen(QColor(120, 120, 120), 1));
        for (int y = 7; y <= 17; y += 3)
            p.drawLine(QPointF(8, y), QPointF(16, y));
    } else if (name == QLatin1String("ToolTimeSeries")) {
        p.setPen(QPen(ink, 1.6));
        p.drawPath(wave(0, 7));
    } else if (name == QLatin1String("ToolPhasePlot")) {
        p.setPen(QPen(ink, 1.4));
        p.drawEllipse(QPointF(12, 12), 9, 6);
        p.drawEllipse(QPointF(12, 12), 5, 3);
    } else if (name == QLatin1String("ToolBifurcation")) {
        p.setPen(QPen(ink, 1.4));
        p.drawLine(QPointF(2, 12), QPointF(9, 12));
        p.drawLine(QPointF(9, 12), QPointF(22, 5));
        p.drawLine(QPointF(9, 12), QPointF(22, 19));
        // The inner branches start on the outer ones: at x = 15 the upper line has reached 12 - 6
        // * 7 / 13, about 8.8.
        p.drawLine(QPointF(15, 8.7), QPointF(22, 10));
        p.drawLine(QPointF(15, 15.3), QPointF(22, 14));
    } else if (name == QLatin1String("ToolLyapunov")) {
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
        p.setPen(QPen(QColor(200, 50, 50), 1.6));
        p.drawPath(wave(1.2, 6));
    } else if (name == QLatin1String("ToolDelayPlot")) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int i = 0; i < 9; ++i)
            p.drawEllipse(QPointF(4 + i * 2, 20 - 0.2 * (i * 2) * (i * 2) + 3 * i), 1.3, 1.3);
    } else if (name == QLatin1String("ToolBasins")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 60, 60));
        p.drawRect(QRectF(2, 2, 10, 10));
        p.drawRect(QRectF(12, 12, 10, 10));
        p.setBrush(QColor(50, 90, 200));
        p.drawRect(QRectF(12, 2, 10, 10));
        p.drawRect(QRectF(2, 12, 10, 10));
    } else if (name == QLatin1String("ToolParBasins")) {
        p.setPen(Qt::NoPen);
        const QColor colours[] = {QColor(220, 60, 60), QColor(50, 90, 200), QColor(60, 170, 80)};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colours[i]);
            p.drawRect(QRectF(2 + i * 7, 2, 6.5, 20));
        }
    } else if (name == QLatin1String("ToolGraphAna")) {
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.drawLine(QPointF(2, 22), QPointF(22, 2));
        p.setPen(QPen(ink, 1.4));
        QPainterPath parabola;
        parabola.moveTo(2, 22);
        // The control point lies off the curve, whose top is at y = 0.25 * 22 + 0.5 * -6 + 0.25 *
        // 22 = 8, well inside the icon.
        parabola.quadTo(12, -6, 22, 22);
        p.drawPath(parabola);
        p.setPen(QPen(QColor(200, 50, 50), 1));
        p.drawPolyline(QPolygonF({QPointF(6, 22), QPointF(6, 12), QPointF(10, 12), QPointF(10, 8), QPointF(15, 8)}));
    } else if (name == QLatin1String("ToolManif")) {
        p.setPen(QPen(ink, 1.4));
        p.drawEllipse(QPointF(8, 14), 5, 5);
        p.setPen(QPen(QColor(200, 50, 50), 1.4));
        p.drawEllipse(QPointF(16, 9), 6, 3);
    } else if (name == QLatin1String("ToolSpreadsheet")) {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 3, 20, 18));
        for (int x = 8; x < 22; x += 6)
            p.drawLine(QPointF(x, 3), QPointF(x, 21));
        for (int y = 9; y < 21; y += 6)
            p.drawLine(QPointF(2, y), QPointF(22, y));
    } else if (name == QLatin1String("ToolStatistics")) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        const double heights[] = {4, 9, 16, 11, 6};
        // y grows downwards, so each bar starts at 22 minus its height to stand on a common base
        // line; the tallest spans 6 to 22.
        for (int i = 0; i < 5; ++i)
            p.drawRect(QRectF(2 + i * 4, 22 - heights[i], 3.5, heights[i]));
    }
}

}

QIcon programIcon()
{
    QPixmap pixmap = blankPixmap(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 45, 110));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(QPen(QColor(255, 200, 80), 1.6));
    QPainterPath path;
    // A few turns of a spiral: an orbit winding onto its attractor.
    for (int i = 0; i <= 120; ++i) {
        // t ends at 14.4 radians, about 2.3 turns, while the radius shrinks from 12 to about 2.1.
        const double t = i * 0.12;
        const double r = 12 * std::exp(-0.12 * t);
        const QPointF point(16 + r * std::cos(t), 16 + 0.7 * r * std::sin(t));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    p.drawPath(path);
    return QIcon(pixmap);
}

QPixmap backgroundPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double rMin = 2.8;
    const double rMax = 4.0;
    for (int column = 0; column < width; ++column) {
        // Runs from 2.8 in the first column to 4.0 in the last; the divisor requires a width of at
        // least 2.
        const double r = rMin + (rMax - rMin) * column / (width - 1);
        const QColor colour = QColor::fromHsvF(0.6 - 0.45 * column / width, 0.45, 0.75, 0.55);
        p.setPen(colour);
        double x = 0.5;
        // These 300 steps are not drawn: they let x settle, so that the column shows only the
        // long-term values. At r = 2.8 that is the single value 1 - 1 / 2.8, about 0.64.
        for (int i = 0; i < 300; ++i)
            x = r * x * (1 - x);
        for (int i = 0; i < 120; ++i) {
            x = r * x * (1 - x);
            // Flips x so that 0 lands on the bottom row and 1 on the top one. The colour is
            // translucent, so values visited often come out stronger.
            p.drawPoint(QPointF(column, (1 - x) * (height - 1)));
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap luaEmblem(int size)
{
    QPixmap pixmap = blankPixmap(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    const double r = size * 0.4;
    p.drawEllipse(QPointF(size * 0.45, size * 0.55), r, r);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(size * 0.6, size * 0.4), r * 0.25, r * 0.25);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(qMax(8, size / 4));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(size * 0.05, size * 0.55, size * 0.8, size * 0.3), Qt::AlignCenter, QStringLiteral("Lua"));
    p.setBrush(QColor(0, 0, 128));
    // The text needed a white pen; left on, it would outline the small disc.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(size * 0.88, size * 0.12), r * 0.25, r * 0.25);
    return pixmap;
}

QIcon toolIcon(const QString& buttonName)
{
    QPixmap pixmap = blankPixmap(IconSize, IconSize);
    QPainter p(&pixmap);
    drawToolGlyph(p, buttonName);
    return QIcon(pixmap);
}
