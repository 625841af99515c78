// The time-series window.
#include "analysis/timeseries/Ttimeform.h"

#include "analysis/common/core/RepeatedRun.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/plot/PlotSeriesSink.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "platform/DialogParts.h"
#include "platform/plot/PlotWidget.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"

namespace {

// Computes time series into a plot window and repeats the last one after a parameter change. A run
// arrives from the settings dialog through startRun, or recompute fetches it again; both pass it
// to ComputeTimeSeries, which sets the axes and fills the current series, and both draw afterwards
// with plotComputation. The constructor ties the window to the main window's command and to the
// recompute mechanism.
LinePlotConfig timeSeriesRow()
{
    LinePlotConfig row;
    row.objectName = QStringLiteral("timeform");
    row.caption = QStringLiteral("Timeseries Plot");
    row.printSource = PrintSource::TimePlot;
    row.epsKind = 0;
    row.multiPlot = true;
    row.pictureFolderFollowsWorkDir = true;
    row.names.backgroundColour = QStringLiteral("changeBG");
    row.names.lineColour = QStringLiteral("changeLc");
    row.names.grid = QStringLiteral("showgrid");
    row.names.copyBitmap = QStringLiteral("CopyBMP");
    row.names.copyMetafile = QStringLiteral("CopyWMF");
    return row;
}

}

std::optional<Refusal> validateTimeSeriesRun(const TimeSeriesRun& run, const ModelState& s, TimeSeriesStart start)
{
    // The settings are checked before the scaling, so when both are wrong the user is told about
    // the settings. The slot limit counts the auxiliary plot variables as well.
    if (std::optional<Refusal> refusal =
            validateTimeSeries(run.settings, s.RungeKuttaStepSize, s.NumVariables + s.NumAuxPlotVars, start))
        return refusal;
    return refuseUnplottableScaling(run.scaling);
}

Ttimeform::Ttimeform() : LinePlotWindow(timeSeriesRow())
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(colours);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(11);
    setFont(font);

    addWindowCommand(QStringLiteral("&Parameters..."), QStringLiteral("View1"), QStringLiteral("parameter"),
                     [this] { View1Click(); });
    addWindowCommand(QStringLiteral("&Settings..."), QStringLiteral("Settings2"), QStringLiteral("settings"),
                     [this] { Settings2Click(); });

    // The command resets the multi-plot before it opens the settings; multiPlotAdd opens the same
    // settings without that reset.
    mainWindowLink().bindCommand({"TimeSeries1", "ToolTimeSeries", "TimeSeries2"}, [this] {
        resetMultiPlot(false);
        InitTimeSettings();
    });
    // The first function limits the branch to its own code and to a visible window, so a hidden
    // one is not recomputed.
    setRecomputeBranch(
        RecomputeBranch::TimeSeries,
        [this](int code) { return code == RecomputeCode::TimeSeries && isVisible(); },
        [this] {
            // repaint() paints at once, where update() would wait for the event loop, so the
            // window is redrawn before the computation begins.
            repaint();
            recompute();
        });
}

void Ttimeform::startRun(const TimeSeriesRun& run)
{
    // Stored before the computation, so a run that is refused or fails is still the one
    // runToRepeat passes on.
    m_lastRun = run;
    markCurrentInUse();
    // Only a refusal stops here. A failed run goes on to be drawn and shown like a completed one.
    if (ComputeTimeSeries(run) == RunOutcome::Refused)
        return;  // the scaling was refused and the dialog is back
    plotComputation();
    showInFront(*this);
}

void Ttimeform::recompute()
{
    PlotSeries& series = *data();
    series.clear();
    const TimeSeriesRun run = runToRepeat();
    // The kept run passed its check with the old parameters; a changed step size, for example,
    // alters its step counts, so it is checked again.
    if (const std::optional<Refusal> refusal = validateTimeSeriesRun(run, state(), TimeSeriesStart::Recompute)) {
        // ComputeTimeSeries makes this call itself on the other path, so the series gets its point
        // and line options either way.
        PlotIni(run.points, run.lines, series);
        showRefusal(*refusal);
    } else {
        ComputeTimeSeries(run);
    }
    markCurrentInUse();
    plotComputation();
}

TimeSeriesRun Ttimeform::runToRepeat() const
{
    // m_lastRun is empty until the first startRun, so the call also hands over a way to read a run
    // from the settings dialog.
    return repeatedRun(m_lastRun, state(), [](const ModelState& s) { return forms().timeform2->readRun(s); });
}

RunOutcome Ttimeform::ComputeTimeSeries(const TimeSeriesRun& run)
{
    PlotSeries& series = *data();
    PlotIni(run.points, run.lines, series);
    ModelState& s = state();
    // Set ahead of both refusals below, so the model state names this variable even when nothing
    // is computed.
    s.TimeVarIndex = run.settings.variable;
    if (!run.scaling) {
        ManualScalingGroup::refuse(*forms().timeform2, *this);
        return RunOutcome::Refused;
    }
    // Worked out for each run, since the continuous step counts depend on the current step size.
    const std::optional<TimeSeriesWindow> timeAxis = timeSeriesWindow(run.settings, s.RungeKuttaStepSize);
    if (!timeAxis)
        return RunOutcome::Refused;
    if (run.scaling->manual) {
        // The upper bound comes before the lower one in both pairs.
        Manualscal(*graph, timeAxis->end, timeAxis->start, run.scaling->yMax, run.scaling->yMin);
    } else {
        graph->leftAxis().setAutoScale(true);
        // Only the vertical axis scales itself. The horizontal one keeps the full time range, so a
        // run that stops early does not shrink it.
        graph->bottomAxis().setAutoScale(false);
        graph->bottomAxis().setRange(static_cast<double>(timeAxis->start), static_cast<double>(timeAxis->end));
    }
    PlotSeriesSink sink(series);
    computeTimeSeriesPoints(s, run.settings, *timeAxis, sink);
    return s.ComputationAborted ? RunOutcome::Failed : RunOutcome::Completed;
}

void Ttimeform::View1Click() { openParameters(RecomputeCode::TimeSeries); }

void Ttimeform::Settings2Click()
{
    showInFront(*forms().timeform2);
    setEnabled(false);
}

void Ttimeform::formClose()
{
    forms().timeform2->plotWindowClosed();
    // This flag is in the shared model state and would outlast the window, so closing sets it to
    // true.
    state().ShowAxisNumbers = true;
    EnableAllWindows();
}

void Ttimeform::multiPlotAdd() { InitTimeSettings(); }
