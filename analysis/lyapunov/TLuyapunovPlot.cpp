// The largest-Lyapunov-exponent window.
#include "analysis/lyapunov/TLuyapunovPlot.h"

#include "analysis/lyapunov/TLuyapunovSet.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/common/SweepWindowParts.h"
#include "platform/plot/PlotWidget.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"

namespace {

LinePlotConfig lyapunovRow()
{
    LinePlotConfig row;
    row.objectName = QStringLiteral("LuyapunovPlot");
    row.caption = QStringLiteral("Largest Lyapunov Exponent Diagram");
    row.printSource = PrintSource::TimePlot;
    row.epsKind = 0;
    row.overflowLabelBorder = true;
    return row;
}

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

}

TLuyapunovPlot::TLuyapunovPlot() : LinePlotWindow(lyapunovRow())
{
    data.setLineAttr(LineAttr{Blue, Qt::SolidLine, 1, true});
    data.setPointAttr(PointAttr{ptCross, 0, 0, Blue, bsClear, true});
    null_line.setLineAttr(LineAttr{Red, Qt::SolidLine, 1, true});
    null_line.setPointAttr(PointAttr{ptCross, 0, 0, Red, bsClear, false});
    data1.setLineAttr(LineAttr{Blue, Qt::SolidLine, 1, false});
    data1.setPointAttr(PointAttr{ptCross, 1, 1, Blue, bsClear, true});
    for (PlotSeries* series : {&data, &null_line, &data1})
        series->setPlot(graph);

    setDrawnSeries(&data);
    setSavedSeries({{QStringLiteral("Indicate File to Save Data"), &data}});
    setEpsSeries({&data, &null_line, &data1, &data1, &data1});

    // The pop-up menu repeats both commands without acting on them, as the window's
    // form has it.
    addWindowCommand(QStringLiteral("&Parameters..."), QStringLiteral("Show1"), QStringLiteral("Parameters2"),
                     [this] { Show1Click(); }, PopupItem::WithoutAction);
    addWindowCommand(QStringLiteral("&Settings..."), QStringLiteral("Settings2"), QStringLiteral("Settings1"),
                     [this] { Settings2Click(); }, PopupItem::WithoutAction);

    mainWindowLink().bindCommand({"LargestLuyapunovExponent1", "ToolLyapunov"}, [] { InitLyapunovSettings(); });
    setRecomputeBranch(
        RecomputeBranch::Lyapunov, [this](int code) { return code == RecomputeCode::Lyapunov && isVisible(); },
        [this] {
            repaint();
            ComputeLyapunov();
            plotComputation(data);
        });
}

void TLuyapunovPlot::Show1Click() { openParameters(RecomputeCode::Lyapunov); }

void TLuyapunovPlot::Settings2Click()
{
    showInFront(*forms().LuyapunovSet);
    ModelState& s = state();
    clampIndex(s.SweepParIndex, s.NumParameters);
}
