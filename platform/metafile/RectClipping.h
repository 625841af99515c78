// Clipping of lines and shapes to a rectangle, so that a metafile never holds what the
// painter's clip hid and never holds coordinates beyond the picture.
#pragma once

#include <QList>
#include <QPolygonF>
#include <QRectF>

// The parts of an open line that lie inside `clip` (edges included), each a line of at
// least two points, in the order of the line.
QList<QPolygonF> clipPolyline(const QPolygonF& line, const QRectF& clip);

// The part of a filled polygon that lies inside `clip`, as one polygon (closed implicitly;
// empty when nothing is inside). Parts that the clip separates stay joined by edges
// along the clip's border, which enclose no area.
QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& clip);

// True when every point lies inside `clip` (edges included).
bool insideRect(const QPolygonF& points, const QRectF& clip);
