// The library curve that draws a PlotSeries: its line and markers, clipped to the field
// and its frame, with the work following the pixels rather than the points.
#pragma once

#include <qcustomplot.h>

class MarkerSet;
class PixelPolyline;
class PlotSeries;
class PlotWidget;
struct AxisMapping;
struct ValueRect;

// The frame lines lie on the ends of the ranges: the left and bottom ones on the field
// rectangle's edge, the right and top ones one pixel outside it. Points at the ends of
// a range (a manual range [Start, End], an automatic one that fits the data exactly)
// are drawn there, above the frame, instead of being clipped away. The library draws
// with the clip rectangle moved up by one pixel, which takes care of the top line; the
// rectangle is widened by one pixel to the right and downwards for the other two.
//
// On a bitmap (screen, picture files, clipboard) the vertices and markers sit on whole
// pixels; a line whose x grows with its index is reduced to a few vertices per pixel
// column, one-pixel dots on it are drawn only where it leaves their pixel out, and a
// marker is drawn once per pixel: the picture of every point at the cost of the pixels. Vector pictures (metafiles, printing) keep every point
// where it is, as they may be played back larger. Segments are cut to the field before
// they are drawn, so points far outside it (up to the largest doubles) draw only the
// part of their segments that crosses the field.
class PlotCurve : public QCPCurve {
public:
    PlotCurve(QCPAxis* keyAxis, QCPAxis* valueAxis, const PlotSeries& series, const PlotWidget& plot);

    // Draws the points from `first` on into the paint buffer that holds the picture of
    // the earlier ones, as the whole drawing would have drawn them. Only markers without
    // a line, of one opaque colour on whole pixels, draw the same pixels in any order:
    // for any other curve nothing is drawn and the answer is false.
    bool drawAddedPoints(QCPAbstractPaintBuffer& buffer, int first);

protected:
    QRect clipRect() const override { return QCPCurve::clipRect().adjusted(0, 0, 1, 1); }
    void draw(QCPPainter* painter) override;

private:
    class CurveWalk;

    // The drawing of the points from `first` on (0: the whole curve); false, having drawn
    // nothing, when later points cannot be drawn on their own.
    bool drawFrom(QCPPainter* painter, int first);
    // The markers of a curve without a line.
    void addMarkers(MarkerSet& markers, const AxisMapping& x, const AxisMapping& y, const ValueRect& kept,
                    int first) const;
    // Hands the points to the walk in order; with `columnsFromBlocks` (a reduced line
    // of a series whose x grows, no markers to place) whole blocks of points at once.
    void walkPoints(CurveWalk& walk, const PixelPolyline& line, const AxisMapping& x,
                    const ValueRect& kept, bool columnsFromBlocks) const;

    const PlotSeries& m_series;
    const PlotWidget& m_plot;
};
