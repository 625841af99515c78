// The statistics window's client area: the histogram painted straight onto it, from
// the picture it was last given, at every paint.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "analysis/statistics/core/Histogram.h"

class HistogramCanvas : public QWidget {
    Q_OBJECT
public:
    explicit HistogramCanvas(QWidget* parent = nullptr);

    // What the next paints show: the histogram (nothing: none) and, over it, the red
    // "Overflow" mark of a failed run.
    void showPicture(std::optional<HistogramPicture> picture, bool overflow);
    bool overflowShown() const { return m_overflow; }

    // Where a label's text is painted, and the width the picture reserves for it.
    QRect labelBounds(const PixelText& label) const;
    int labelWidth(const std::string& text) const;
    // Where the tick labels of the picture shown are painted.
    std::vector<QRect> labelRects() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintHistogram(QPainter& painter, const HistogramPicture& picture) const;
    void paintOverflowMark(QPainter& painter) const;

    std::optional<HistogramPicture> m_picture;
    bool m_overflow = false;
};
