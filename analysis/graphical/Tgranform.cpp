// The graphical-analysis window.
#include "analysis/graphical/Tgranform.h"

#include "analysis/common/core/ModelRun.h"
#include "analysis/graphical/Tgrafanit.h"
#include "analysis/graphical/Tgranform2.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/plot/SeriesRedrawLock.h"
#include "output/core/GnuplotScript.h"
#include "platform/DialogParts.h"
#include "platform/plot/PlotWidget.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"

namespace {

// A line without markers.
void styleLine(PlotSeries& series, const QColor& colour, Qt::PenStyle style, int width)
{
    series.setLineAttr(LineAttr{colour, style, width, true});
    // The marker is read back and changed in one field, so its other attributes stay as the series
    // had them.
    PointAttr marker = series.pointAttr();
    marker.visible = false;
    series.setPointAttr(marker);
}

}

Tgranform::Tgranform()
    : IteratingPlotWindow(QStringLiteral("granform"), QStringLiteral("Graphical Analysis"), EpsKindGraphical,
                          RecomputeCode::GraphicalAnalysis)
{
    styleLine(map, QColor(255, 0, 0), Qt::SolidLine, 2);
    styleLine(yequalx, QColor(0, 128, 0), Qt::DashLine, 1);
    styleLine(data, QColor(0, 0, 255), Qt::SolidLine, 1);
    styleLine(data1, QColor(0, 0, 255), Qt::SolidLine, 1);
    for (PlotSeries* series : {&map, &yequalx, &data, &data1})
        series->setPlot(graph);
    setDrawnSeries(&map);
    setSavedSeries({{QStringLiteral("Indicate File to Save Data"), &data}});
    setEpsSeries({&data, &map, &yequalx, &data1, &data1});

    mainWindowLink().bindCommand({"VessinAnalysis1", "ToolGraphAna"}, [] { showInFront(*forms().granform2); });
    setRecomputeBranch(
        RecomputeBranch::GraphicalAnalysis,
        [this](int code) { return code == RecomputeCode::GraphicalAnalysis && isVisible(); },
        [this] {
            repaint();
            rerun();
        });
}

void Tgranform::startRun(const GraphAnalysisSettings& settings)
{
    // The settings are kept even if the computation is refused, so Clear Form or a parameter
    // change tries them again against the model as it then is.
    m_lastRun = settings;
    if (ComputeGraphAnalysis(settings) == RunOutcome::Refused)
        return;
    plotMap();
    showInFront(*this);
}

void Tgranform::rerun()
{
    // Before the first OK there is no run to repeat and nothing happens. After a refusal the
    // window is not redrawn.
    if (m_lastRun && ComputeGraphAnalysis(*m_lastRun) != RunOutcome::Refused)
        plotMap();
}

RunOutcome Tgranform::ComputeGraphAnalysis(const GraphAnalysisSettings& settings)
{
    ModelState& s = state();
    // Checked before anything is touched, because rerun comes here with old settings while the
    // model may have changed.
    if (showIfRefused(validateGraphAnalysis(settings, s)))
        return RunOutcome::Refused;
    const GraphInterval interval = graphInterval(settings);
    s.GraphIterateOrder = settings.iterateOrder;
    // PlotIni prepares the map series alone, with points off and lines on, so the diagonal and the
    // cobweb are emptied by hand. Without that, a repeated run would add its points to those of
    // the last one.
    PlotIni(false, true, map);
    yequalx.clear();
    data.clear();
    // The plot is square in data units: both axes show [a, b].
    Manualscal(*graph, interval.b, interval.a, interval.b, interval.a);
    GraphPictureSinks sinks;
    sinks.map = [this](double x, double y) { map.addPoint(x, y); };
    sinks.diagonal = [this](double x, double y) { yequalx.addPoint(x, y); };
    sinks.cobweb = [this](double x, double y) { data.addPoint(x, y); };
    // nextIterations is given no starting point, so the clicks that follow carry on from what
    // m_analysis holds after this run.
    m_analysis.run(s, interval, settings.iterateOrder, sinks);
    return s.ComputationAborted ? RunOutcome::Failed : RunOutcome::Completed;
}

void Tgranform::plotMap() { plotComputation(map); }

void Tgranform::NextIterations1Click()
{
    // The model may have been changed since the picture was computed, so each click checks it
    // again.
    if (showIfRefused(graphAnalysisModelRefusal(state())))
        return;
    const int steps = forms().grafanit->stepCount();
    // The points this click would add are counted beforehand. A click that would pass the limit is
    // refused whole: no cobweb step is drawn and GraphIterateOrder keeps its value.
    if (showIfRefused(refuseSeriesGrowth(data.count(), m_analysis.nextIterationsPoints(steps),
                                         "clear the form or ask for fewer time steps", seriesPointLimit)))
        return;
    // k is the dialog's present value, not that of the last run, so it can differ from the order
    // of the map graph on screen. Clear Form goes back to the last run's order for both the graph
    // and GraphIterateOrder.
    const int k = forms().granform2->iterateOrder();
    state().GraphIterateOrder = k;
    {
        // The inner block ends the lock's life once all points are in, before showClickOutcome
        // runs.
        SeriesRedrawLock lock(data);
        m_analysis.nextIterations(state(), k, steps, [this](double x, double y) { data.addPoint(x, y); });
    }
    showClickOutcome();
}

void Tgranform::ClearForm1Click() { rerun(); }

QWidget& Tgranform::settingsDialog() const { return *forms().granform2; }

QWidget& Tgranform::stepsDialog() const { return *forms().grafanit; }

void Tgranform::formClose() { forms().granform2->plotWindowClosed(); }
