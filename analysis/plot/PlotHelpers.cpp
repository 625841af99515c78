// The shared plot helpers of the line-plot windows.
#include "analysis/plot/PlotHelpers.h"

#include <QLabel>
#include <QWidget>

#include "analysis/plot/PlotColours.h"
#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"
#include "shell/core/ModelState.h"

namespace {

// How far the label's bottom edge sits above the middle of the window's outer height.
constexpr int OverflowLabelLift = 65;

}

void PlotIni(bool Points, bool Lines, PlotSeries& Line)
{
    Line.clear();
    LineAttr line = Line.lineAttr();
    line.visible = Lines || !state().ModelIsDiscrete;
    Line.setLineAttr(line);
    PointAttr marker = Line.pointAttr();
    marker.kind = Points ? ptRectangle : ptCross;
    marker.hSize = marker.vSize = Points ? 5 : 0;
    marker.brushStyle = bsClear;
    Line.setPointAttr(marker);
    Line.setActive(false);
}

void Plot(QLabel& OverflowLabel, PlotWidget& Graph, PlotSeries& Line, QWidget& Form)
{
    // The window's layout keeps the graph filling the client area above the status bar.
    const QColor background = plotColours().GraphBGC.Color;
    Graph.setColor(background);
    Graph.setFieldColor(background);

    // Shown first: a window that has never been shown does not know its frame yet.
    Form.setVisible(true);
    const QSize outer = Form.frameGeometry().size();
    OverflowLabel.move(outer.width() / 2 - OverflowLabel.width(),
                       outer.height() / 2 - OverflowLabelLift - OverflowLabel.height());
    OverflowLabel.setVisible(state().ComputationAborted);
    OverflowLabel.raise();

    Line.setPlot(&Graph);
    Line.setActive(true);
    Graph.repaintNow();
}

void Manualscal(PlotWidget& Graph, long double XMax, long double XMin, long double YMax, long double YMin)
{
    Graph.leftAxis().setAutoScale(false);
    Graph.bottomAxis().setAutoScale(false);
    Graph.leftAxis().setRange(static_cast<double>(YMin), static_cast<double>(YMax));
    Graph.bottomAxis().setRange(static_cast<double>(XMin), static_cast<double>(XMax));
    Graph.bottomAxis().setNoTicksLabel(false);
    Graph.leftAxis().setNoTicksLabel(false);
}

void NotManualscal(PlotWidget& Graph)
{
    Graph.leftAxis().setAutoScale(true);
    Graph.bottomAxis().setAutoScale(true);
}
