// One axis of a PlotWidget: range, automatic scaling, ticks and grid.
#include "platform/plot/PlotAxis.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include <qcustomplot.h>

#include "platform/plot/PlotWidget.h"
#include "platform/plot/core/PlotBounds.h"

namespace {

// The plot library shows no range that reaches its largest one. The settings dialogs
// refuse typed bounds beyond LargestPlotBound and the series' extents stay within it, so
// this is the safety net for any other way in: a wider range keeps its part within half
// of that on either side of zero.
std::pair<double, double> withinLargestRange(double min, double max)
{
    const double limit = LargestPlotBound / 2;
    return {std::clamp(min, -limit, limit), std::clamp(max, -limit, limit)};
}

// A range of zero width (or too narrow for the plot) becomes one of ±10 % about its
// value, or ±1 about zero.
std::pair<double, double> widened(double min, double max)
{
    // Halving before adding keeps the sum of two huge ends from overflowing.
    const double centre = min / 2 + max / 2;
    double half = std::fabs(centre) / 10;
    // A centre of 5 gives 4.5 to 5.5; a centre of 0 gives no width at all, hence the fallback to
    // 1.
    if (!QCPRange::validRange(centre - half, centre + half))
        half = 1;
    return {centre - half, centre + half};
}

}

PlotAxis::PlotAxis(PlotWidget& plot, QCPAxis* axis) : m_plot(plot), m_axis(axis) {}

void PlotAxis::setAutoMin(bool on)
{
    m_autoMin = on;
    m_plot.forgetZoomOrigin();
    m_plot.requestReplot();
}

void PlotAxis::setAutoMax(bool on)
{
    m_autoMax = on;
    m_plot.forgetZoomOrigin();
    m_plot.requestReplot();
}

void PlotAxis::setAutoScale(bool on)
{
    m_autoMin = on;
    m_autoMax = on;
    m_plot.forgetZoomOrigin();
    m_plot.requestReplot();
}

double PlotAxis::min() const { return m_axis->range().lower; }

double PlotAxis::max() const { return m_axis->range().upper; }

void PlotAxis::setRange(double min, double max)
{
    m_plot.forgetZoomOrigin();
    if (applyRange(min, max))
        m_plot.requestReplot();
}

void PlotAxis::restore(const Setting& setting)
{
    m_autoMin = setting.autoMin;
    m_autoMax = setting.autoMax;
    applyRange(setting.min, setting.max);
}

bool PlotAxis::applyRange(double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        return false;
    if (min > max)
        std::swap(min, max);
    if (!QCPRange::validRange(min, max))
        std::tie(min, max) = withinLargestRange(min, max);
    if (!QCPRange::validRange(min, max))
        std::tie(min, max) = widened(min, max);
    if (!QCPRange::validRange(min, max))
        return false;
    if (min == m_axis->range().lower && max == m_axis->range().upper)
        return false;
    m_axis->setRange(min, max);
    return true;
}

void PlotAxis::followData(double dataMin, double dataMax)
{
    // An end without its flag passes its current value. If the data lies wholly beyond it, the
    // ends swap: a fixed minimum of 10 with a data maximum of 5 shows 5 to 10.
    if (m_autoMin || m_autoMax)
        applyRange(m_autoMin ? dataMin : min(), m_autoMax ? dataMax : max());
}

int PlotAxis::margin() const { return m_axis->padding(); }

void PlotAxis::setMargin(int pixels)
{
    m_axis->setPadding(pixels);
    m_plot.requestReplot();
}

bool PlotAxis::ticks() const { return m_axis->ticks(); }

void PlotAxis::setTicks(bool shown)
{
    m_axis->setTicks(shown);
    m_plot.requestReplot();
}

bool PlotAxis::noTicksLabel() const { return !m_axis->tickLabels(); }

void PlotAxis::setNoTicksLabel(bool hidden)
{
    m_axis->setTickLabels(!hidden);
    m_plot.requestReplot();
}

bool PlotAxis::gridVisible() const { return m_axis->grid()->visible(); }

void PlotAxis::setGridVisible(bool shown)
{
    m_axis->grid()->setVisible(shown);
    m_plot.requestReplot();
}
