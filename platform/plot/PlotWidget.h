// The plot control of the analysis windows: a field with four axes, series, mouse zoom.
#pragma once

#include <optional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPicture>
#include <QPointer>
#include <QWidget>

#include "platform/plot/PlotAxis.h"

class PlotSeries;
class QCPCurve;
class QCustomPlot;
class QMenu;

// The field is framed by its four axes: left and bottom carry ticks and labels, right
// and top are plain lines. Grid lines are grey and hidden until an axis shows them.
// A left drag without modifier keys zooms into the dragged rectangle and switches the
// automatic scaling of both zoomed axes off; the right button opens the pop-up menu.
//
// Changes (ranges, colours, points of an active series) redraw at the next turn of the
// event loop, several changes in one redraw; repaintNow() redraws at once.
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

    // Redraws now: the paint runs before this returns.
    void repaintNow();
    // How many times the plot has been redrawn so far.
    int replotCount() const { return m_replotCount; }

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

    void requestReplot();
    QCPCurve* addCurve(PlotSeries* series);
    void removeCurve(PlotSeries* series);

    // Moves the automatic axis ends to the extents of the active series.
    void updateAutoRanges();
    // Lays the plot out for the widget's size and ranges without drawing it.
    void prepareLayout();
    bool startsZoom(const QMouseEvent& event) const;
    void zoomTo(const QRect& pixels);

    QCustomPlot* m_canvas;
    PlotAxis m_leftAxis;
    PlotAxis m_bottomAxis;
    PlotAxis m_rightAxis;
    PlotAxis m_topAxis;
    std::vector<PlotSeries*> m_series;
    QColor m_color = Qt::white;
    QColor m_fieldColor = Qt::white;
    QPointer<QMenu> m_popupMenu;
    int m_replotCount = 0;
    bool m_replotPending = false;
};
