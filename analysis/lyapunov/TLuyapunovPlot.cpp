// The largest-Lyapunov-exponent window.
#include "analysis/lyapunov/TLuyapunovPlot.h"

#include "analysis/lyapunov/TLuyapunovSet.h"
#include "shell/Forms.h"

namespace {

// A free function, since the base class constructor takes its result before any member of the
// window exists.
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

// The pop-up menu repeats Parameters and Settings without acting on them, as the
// window's form has it.
const SweepWindowConfig LyapunovSweep{.recomputeCode = RecomputeCode::Lyapunov,
                                      .recomputeBranch = RecomputeBranch::Lyapunov,
                                      .commandItems = {"LargestLuyapunovExponent1", "ToolLyapunov"},
                                      .lines = true, .popupItemsAct = false};

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

}

// The series are members of this class, so they are constructed after the base and can be handed
// to it only in the body.
TLuyapunovPlot::TLuyapunovPlot() : SweepAnalysisWindow(lyapunovRow(), LyapunovSweep, {validateLyapunov, computeLyapunov})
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
    // data1 fills the last three of the five slots, so a point added to it would turn up in all
    // three.
    setEpsSeries({&data, &null_line, &data1, &data1, &data1});
}

// Looked up at each call and dereferenced unchecked: the dialog must exist by then.
SweepSettingsDialog& TLuyapunovPlot::settingsDialog() const { return *forms().LuyapunovSet; }

// Clearing first keeps a single segment however often this runs: bounds 0 and 1.4 give (0, 0) and
// (1.4, 0). Exponents above the line mean that nearby trajectories separate on average, those
// below it that they approach each other.
void TLuyapunovPlot::beforeSweep(SweepBounds bounds)
{
    null_line.clear();
    null_line.addPoint(static_cast<double>(bounds.min), 0);
    null_line.addPoint(static_cast<double>(bounds.max), 0);
}
