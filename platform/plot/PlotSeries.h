// A data series of a PlotWidget: points in insertion order with their line and markers.
#pragma once

#include <QColor>
#include <QSharedPointer>
#include <vector>

class PlotWidget;
class QCPCurve;
class QCPCurveData;
template <class DataType> class QCPDataContainer;

// Marker shapes: an upright cross (+), a rectangle, a diamond.
enum PointKind { ptCross, ptRectangle, ptDiamond };
// A marker's inside: empty, or filled with its colour.
enum BrushStyle { bsClear, bsSolid };

// The line drawn through the points in their order.
struct LineAttr {
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    int width = 1;
    bool visible = true;
};

// The marker drawn at each point, outlined in its colour and filled with it when solid.
// Sizes are the marker's full width and height in pixels; a marker smaller than one
// pixel both ways is a one-pixel dot.
struct PointAttr {
    PointKind kind = ptCross;
    int hSize = 0;
    int vSize = 0;
    QColor brushColor = Qt::black;
    BrushStyle brushStyle = bsClear;
    bool visible = true;
};

class PlotSeries {
public:
    PlotSeries();
    ~PlotSeries();
    PlotSeries(const PlotSeries&) = delete;
    PlotSeries& operator=(const PlotSeries&) = delete;

    // Points, indexed from 0 in the order they were added.
    void clear();
    void addPoint(double x, double y);
    int count() const;
    double x(int index) const;
    double y(int index) const;

    // Extents of the points that a plot can scale to: both coordinates finite and within
    // ±LargestPlotBound, so that a range spanning them is one the library shows. Points
    // beyond (a run that blew up) are drawn where they fall but do not stretch the axes.
    // 0 while the series has no such point.
    double minX() const { return m_extents.minX; }
    double maxX() const { return m_extents.maxX; }
    double minY() const { return m_extents.minY; }
    double maxY() const { return m_extents.maxY; }
    bool hasExtents() const { return m_extents.any; }

    // Whether every x is at least the one before it (true for fewer than two points), as
    // for the points of a time series. Such a line is drawn one pixel column at a time.
    bool xGrowsWithIndex() const { return m_xGrows; }

    const LineAttr& lineAttr() const { return m_lineAttr; }
    void setLineAttr(const LineAttr& attr);
    const PointAttr& pointAttr() const { return m_pointAttr; }
    void setPointAttr(const PointAttr& attr);

    // The plot that draws the series (none at first; null detaches it).
    PlotWidget* plot() const { return m_plot; }
    void setPlot(PlotWidget* plot);

    // An inactive series is neither drawn nor used for automatic scaling.
    bool active() const { return m_active; }
    void setActive(bool active);

    // While locked, added points are not drawn; releasing a lock that was on shows every
    // point added meanwhile at once (PlotWidget::showChangesNow). A flag, not a count:
    // any number of locks end with one release. Points added between a release and the
    // next lock wait for that lock's release, so a release followed by one point and a
    // new lock costs one redraw, not two.
    bool redrawLocked() const { return m_redrawLocked; }
    void setRedrawLocked(bool locked);

private:
    friend class PlotCurve;
    friend class PlotWidget;

    struct Extents {
        bool any = false;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
    };

    // A summary of BlockSize consecutive points (the last block may be shorter): its
    // first and last point, its smallest and largest x and y and whether all its points
    // are finite. A plot draws a block that falls into one pixel column of a line from
    // these, without reading its points, and knows from them that a block's markers need
    // no test against the field.
    static constexpr int BlockSize = 64;
    struct Block {
        double firstX = 0, firstY = 0, lastX = 0, lastY = 0;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool finite = true;
    };

    // Whether a change of the points shows on screen now.
    bool drawsChanges() const { return m_plot && m_active && !m_redrawLocked; }
    // Whether points were added for the plot's next redraw that it has not drawn yet.
    bool awaitsRedraw() const { return m_unshownPoints && drawsChanges(); }
    void applyStyle();
    // The plot is going away: forget it and its curve.
    void detachFromDestroyedPlot();

    QSharedPointer<QCPDataContainer<QCPCurveData>> m_points;
    Extents m_extents;
    std::vector<Block> m_blocks;
    LineAttr m_lineAttr;
    PointAttr m_pointAttr;
    PlotWidget* m_plot = nullptr;
    QCPCurve* m_curve = nullptr;
    bool m_active = true;
    bool m_redrawLocked = false;
    bool m_xGrows = true;
    bool m_unshownPoints = false;  // set by addPoint, cleared by every redraw of the plot
    int m_shownCount = -1;         // the points in the picture on screen; -1 when unknown
};
