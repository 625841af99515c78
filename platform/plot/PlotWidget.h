// The plot control of the analysis windows: a field with four axes, series, mouse zoom.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPicture>
#include <QPointer>
#include <QWidget>

#include "platform/plot/PlotAxis.h"

class PlotCanvas;
class PlotSeries;
class QCPCurve;
class QMenu;

// The field is framed by its four axes: left and bottom carry ticks and labels, right
// and top are plain lines. Grid lines are grey and hidden until an axis shows them.
// A left drag without modifier keys to the right and down zooms into the dragged
// rectangle and switches the automatic scaling of both zoomed axes off; a left drag to
// the left (down or up) brings back the axes the plot had before its first zoom, without
// touching the series. The mouse position is reported again for the new axes after
// either. The right button opens the pop-up menu.
//
// Changes (ranges, colours, points of an active series, the widget's size) redraw at the
// next turn of the event loop, several changes in one redraw; repaintNow() redraws at
// once and takes the place of a redraw still waiting. So a window that draws its plot
// when it is resized draws it once per resize. showChangesNow() draws only what changed:
// a series whose redraw lock is released shows its new points that way.
class PlotWidget : public QWidget {
    Q_OBJECT
public:
    explicit PlotWidget(QWidget* parent = nullptr);
    ~PlotWidget() override;

    PlotAxis& leftAxis() { return m_leftAxis; }
    PlotAxis& bottomAxis() { return m_bottomAxis; }
    PlotAxis& rightAxis() { return m_rightAxis; }
    PlotAxis& topAxis() { return m_topAxis; }
    const PlotAxis& leftAxis() const { return m_leftAxis; }
    const PlotAxis& bottomAxis() const { return m_bottomAxis; }
    const PlotAxis& rightAxis() const { return m_rightAxis; }
    const PlotAxis& topAxis() const { return m_topAxis; }

    // The widget's background and the plotting field's; both start white.
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor fieldColor() const { return m_fieldColor; }
    void setFieldColor(const QColor& color);

    // The menu that the right button opens; the window owns it.
    void setPopupMenu(QMenu* menu);

    // The plotting field in widget pixels, laid out for the current size and ranges.
    QRect fieldRect();
    // The axis values under a widget pixel as the plot maps it; positions outside the
    // field give values outside the ranges. Nothing while the field has no area.
    std::optional<QPointF> valueAt(const QPoint& pixel) const;

    // On bitmaps the plot draws what the pixels need: a line whose x grows with the
    // index (a time series) a few vertices per pixel column, one-pixel dots on such a
    // line not at all, a marker once per pixel. The picture is the same as with every
    // point, at the cost of the pixels. Set, the plot draws every vertex and every
    // marker (slower, same picture: for comparisons). Not set at first.
    bool drawsEveryPoint() const { return m_drawsEveryPoint; }
    void setDrawsEveryPoint(bool on);

    // Redraws now: the paint runs before this returns.
    void repaintNow();
    // Shows every change now, as repaintNow() would, but draws only the points added
    // since the picture on screen was drawn where that gives the same picture: the axes,
    // the widget and the other series unchanged, the points of one series drawn last, as
    // markers alone (PlotCurve::drawAddedPoints). Anything else redraws the whole plot.
    void showChangesNow();
    // How many times the whole plot has been redrawn so far, and how many times points
    // were drawn over its picture instead.
    int replotCount() const { return m_replotCount; }
    int addedPointsDrawCount() const { return m_addedPointsDrawCount; }

    // The drawing at the widget's current size, as a bitmap and as a vector picture
    // whose bounding rectangle is the whole widget (pens scale with the picture).
    QImage toImage();
    QPicture toPicture();

signals:
    // The mouse moved over the plot; `value` is valueAt() of its position.
    void mouseMoved(QPointF value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PlotAxis;
    friend class PlotSeries;

    // Asks for a redraw at the next turn of the event loop.
    void requestReplot();
    // Asks for one on behalf of a series' new points: when the loop comes round, it is
    // drawn only if a series still shows its new points (it may have been locked since).
    void requestPointsReplot();
    void queueReplot();
    void replotQueued();
    // Every redraw shows every change so far.
    void forgetShownChanges();
    // Draws the points added since the picture on screen over it, when that is all that
    // changed and it gives the same picture; false, having drawn nothing, otherwise.
    bool drawAddedPointsOnly();
    QCPCurve* addCurve(PlotSeries* series);
    void removeCurve(PlotSeries* series);

    // Moves the automatic axis ends to the extents of the active series.
    void updateAutoRanges();
    // Lays the plot out for the widget's size and ranges without drawing it.
    void prepareLayout();
    // Lays the field and the axes out for the viewport, ranges and tick counts as they stand.
    void layOut();
    // Gives each labelled axis as many ticks as leave its labels apart (at most the
    // library's number) for the viewport and ranges as they stand; lays the plot out to
    // find them when these have changed since.
    void fitTickCounts();
    bool startsZoom(const QMouseEvent& event) const;
    // A left drag ended: `drag` runs from where it started (its top-left corner) to where
    // it ended (its bottom-right one), so it is reversed for a drag to the left or up.
    void dragEnded(const QRect& drag);
    void zoomTo(const QRect& pixels);
    void unzoom();
    // The program has set an axis: the axes it set are what a drag to the left brings back.
    void forgetZoomOrigin() { m_zoomOrigin.reset(); }

    // What the picture on screen was drawn for; the series keep their own point counts.
    struct ShownPicture {
        bool valid = false;
        QRect viewport;
        double pixelRatio = 1;
        std::array<std::pair<double, double>, 4> ranges;  // bottom, left, top, right
        bool operator==(const ShownPicture&) const = default;
    };
    ShownPicture shownPictureNow() const;

    PlotCanvas* m_canvas;
    PlotAxis m_leftAxis;
    PlotAxis m_bottomAxis;
    PlotAxis m_rightAxis;
    PlotAxis m_topAxis;
    std::vector<PlotSeries*> m_series;
    // The bottom and left axes before the first zoom since the program last set them.
    struct ZoomOrigin {
        PlotAxis::Setting bottom, left;
    };
    std::optional<ZoomOrigin> m_zoomOrigin;
    QColor m_color = Qt::white;
    QColor m_fieldColor = Qt::white;
    QPointer<QMenu> m_popupMenu;
    ShownPicture m_shown;
    // What the tick counts were fitted to.
    struct TickFit {
        QRect viewport;
        std::pair<double, double> x, y;  // the bottom and left ranges
        bool xLabels = false, yLabels = false;
        bool operator==(const TickFit&) const = default;
    };
    std::optional<TickFit> m_tickFit;
    int m_replotCount = 0;
    int m_addedPointsDrawCount = 0;
    bool m_drawsEveryPoint = false;
    bool m_replotQueued = false;   // a queued redraw is on its way
    bool m_changesPending = false; // a change other than new points waits for it
};
