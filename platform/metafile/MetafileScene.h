// What a picture paints, reduced to the few things a metafile holds: outlines, filled
// shapes and text in device pixels, each with the pen, brush or font it is drawn with.
#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRgb>
#include <QSize>
#include <QString>
#include <variant>
#include <vector>

// The line styles both metafile formats know.
enum class MetafilePenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };
enum class MetafileLineCap { Round, Square, Flat };
enum class MetafileLineJoin { Round, Bevel, Miter };

struct MetafilePen {
    MetafilePenStyle style = MetafilePenStyle::Solid;
    double width = 1;  // device pixels
    QRgb color = 0;
    MetafileLineCap cap = MetafileLineCap::Square;
    MetafileLineJoin join = MetafileLineJoin::Bevel;
};

// Hatched brushes keep their pattern; every other pattern fills solid.
enum class MetafileBrushStyle { Solid, Null, Hatched };
enum class MetafileHatch { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

struct MetafileBrush {
    MetafileBrushStyle style = MetafileBrushStyle::Null;
    QRgb color = 0;
    MetafileHatch hatch = MetafileHatch::Horizontal;
};

struct MetafileFont {
    QString family;
    double pixelHeight = 12;  // em height in device pixels
    int weight = 400;         // 100 (thin) to 900 (black), 400 normal, 700 bold
    bool italic = false;
    double angle = 0;         // degrees, counter-clockwise as seen on the screen
};

enum class MetafileShapeKind {
    Polyline,   // an open line through the points, drawn with the pen
    Polygon,    // a closed shape, filled with the brush and outlined with the pen
    Rectangle,  // points holds two opposite corners; filled and outlined like a polygon
};

struct MetafileShape {
    MetafileShapeKind kind = MetafileShapeKind::Polyline;
    QPolygonF points;
    MetafilePen pen;
    MetafileBrush brush;
    bool winding = false;  // fill rule of a polygon: winding, or odd-even when false
};

// A line of text; the reference point is the start of its baseline.
struct MetafileText {
    QPointF baseline;
    QString text;
    QList<double> advances;  // device pixels from each UTF-16 unit to the next
    MetafileFont font;
    QRgb color = 0;
};

using MetafileItem = std::variant<MetafileShape, MetafileText>;

struct MetafileScene {
    QSize size;        // the picture in device pixels
    int dpiX = 96;     // device pixels per inch
    int dpiY = 96;
    std::vector<MetafileItem> items;  // in painting order
};
