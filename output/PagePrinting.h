// The printed page of the print preview: the handed-over picture stretched into its
// rectangle on the printable area.
#pragma once

#include <QSize>

#include "output/core/PrintGeometry.h"
#include "output/PrintHandOver.h"

class QPainter;

// Draws the picture that the hand-over prints (the bitmap when printBitmap is set, else
// the vector picture; never the preview image) stretched into the rectangle that `rect`
// gives on a printable area of `printable` device pixels, whose top-left corner is the
// painter's origin. Nothing is drawn outside that rectangle. The printer and a test's
// image are painted through this one function.
void drawPrintedPicture(QPainter& painter, QSize printable, const PageRectMM& rect, const PrintHandOver& handOver);
