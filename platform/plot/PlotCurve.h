// The library curve that draws a PlotSeries, clipped to the field and its frame.
#pragma once

#include <qcustomplot.h>

// The frame lines lie on the ends of the ranges: the left and bottom ones on the field
// rectangle's edge, the right and top ones one pixel outside it. Points at the ends of
// a range (a manual range [Start, End], an automatic one that fits the data exactly)
// are drawn there, above the frame, instead of being clipped away. The library draws
// with the clip rectangle moved up by one pixel, which takes care of the top line; the
// rectangle is widened by one pixel to the right and downwards for the other two.
class PlotCurve : public QCPCurve {
public:
    PlotCurve(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPCurve(keyAxis, valueAxis) {}

protected:
    QRect clipRect() const override { return QCPCurve::clipRect().adjusted(0, 0, 1, 1); }
};
