// Clipping of lines and filled shapes to the painter's clip rectangle.
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <gtest/gtest.h>

#include "platform/metafile/RectClipping.h"

namespace {

// Borders count as inside: the expected parts below start and end exactly on x or y = 0 and 10.
const QRectF kClip(0, 0, 10, 10);

struct LineCase {
    const char* name;
    QPolygonF line;
    QList<QPolygonF> parts;
};

// Shoelace formula: the cross products of successive corners sum to twice the signed area, and the
// absolute value makes the winding irrelevant. An empty polygon gives 0.
double area(const QPolygonF& polygon)
{
    double twice = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i];
        // The modulo joins the last corner to the first; a polygon that already repeats its first
        // corner only adds a zero term.
        const QPointF b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

}

TEST(MetafileClipping, LinesKeepTheirPartsInsideTheRectangle)
{
    // The outside case surrounds part of the clip without touching it. The line that leaves at (5,
    // 10) and returns at (8, 10) must give two parts, not one joined along the border.
    const LineCase cases[] = {
        {"inside", QPolygonF{{1, 1}, {5, 5}, {9, 1}}, {QPolygonF{{1, 1}, {5, 5}, {9, 1}}}},
        {"outside", QPolygonF{{-5, -5}, {-1, 20}, {20, 20}}, {}},
        {"through", QPolygonF{{-10, 5}, {20, 5}}, {QPolygonF{{0, 5}, {10, 5}}}},
        {"out and back in", QPolygonF{{5, 5}, {5, 15}, {8, 15}, {8, 5}},
         {QPolygonF{{5, 5}, {5, 10}}, QPolygonF{{8, 10}, {8, 5}}}},
        {"along the border", QPolygonF{{0, 0}, {10, 0}}, {QPolygonF{{0, 0}, {10, 0}}}},
        {"in from outside", QPolygonF{{-10, -10}, {5, 5}, {6, 5}}, {QPolygonF{{0, 0}, {5, 5}, {6, 5}}}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(clipPolyline(c.line, kClip), c.parts) << c.name;
}

TEST(MetafileClipping, ShapesKeepTheAreaInsideTheRectangle)
{
    // A square over the clip's corner keeps a quarter; a triangle beyond it keeps nothing.
    EXPECT_DOUBLE_EQ(area(clipPolygon(QPolygonF{{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, kClip)), 16);
    EXPECT_TRUE(clipPolygon(QPolygonF{{11, 11}, {20, 11}, {15, 20}}, kClip).isEmpty());
    // A diamond larger than the clip covers all of it.
    EXPECT_DOUBLE_EQ(area(clipPolygon(QPolygonF{{5, -20}, {30, 5}, {5, 30}, {-20, 5}}, kClip)), 100);
    EXPECT_TRUE(insideRect(QPolygonF{{0, 0}, {10, 10}}, kClip));
    EXPECT_FALSE(insideRect(QPolygonF{{0, 0}, {10, 10.5}}, kClip));
}
