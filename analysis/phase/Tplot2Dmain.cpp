// The phase plot window.
#include "analysis/phase/Tplot2Dmain.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>

#include "analysis/common/core/RepeatedRun.h"
#include "analysis/phase/Tform2dsettings.h"
#include "analysis/plot/PlotHelpers.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "platform/DialogParts.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"

namespace {

// Runs the phase plot in its window and keeps the last run's settings, so that recompute(),
// computeWithParameter() and NextIterClick() can repeat or continue it. Each computation goes
// through ComputePhasePlot(), which checks the run against the present model before anything is
// computed; it does not call plotComputation() itself, so callers that need a drawing ask for it.
// The constructor ties the window's commands, the main window's entries and two recompute branches
// to these methods.
LinePlotConfig phasePlotRow()
{
    LinePlotConfig row;
    row.objectName = QStringLiteral("plot2Dmain");
    row.caption = QStringLiteral("Phase Plot");
    row.printSource = PrintSource::PhasePlot;
    row.epsKind = 1;
    row.multiPlot = true;
    row.statusPanelWidths = {100, 100, 30, 40};
    row.pictureSuffix = QStringLiteral("wmf");
    row.names.createEps = QStringLiteral("N5");
    return row;
}

}

Tplot2Dmain::Tplot2Dmain() : ParameterSliderWindow(phasePlotRow())
{
    addWindowCommand(QStringLiteral("&Parameters..."), QStringLiteral("Show1"), QStringLiteral("Show2"),
                     [this] { Show1Click(); });
    addWindowCommand(QStringLiteral("&Settings..."), QStringLiteral("Settings2"), QStringLiteral("Settings1"),
                     [this] { Settings2Click(); });
    NextIter = menuBar->addAction(QStringLiteral("&Next Iteration Set"));
    NextIter->setObjectName(QStringLiteral("NextIter"));
    bindCommand(NextIter, [this] { NextIterClick(); });

    mainWindowLink().bindCommand({"PhasePlot1", "ToolPhasePlot", "PhasePlot2"}, [this] {
        resetMultiPlot(false);
        FillPhaseSettings();
    });
    // The visibility test runs when a code arrives, not when the branch is registered, so a hidden
    // window lets a parameter change pass.
    setRecomputeBranch(
        RecomputeBranch::PhasePlot,
        [this](int code) { return code == RecomputeCode::PhasePlot && isVisible(); },
        [this] {
            // repaint() paints at once, before recompute() starts; update() would only queue the
            // painting.
            repaint();
            recompute();
        });
    // Cycle finding runs whether the window shows or not.
    setRecomputeBranch(
        RecomputeBranch::CycleFinding, [](int code) { return code == RecomputeCode::CycleFinding; },
        [this] { findCycle(); });
}

void Tplot2Dmain::startRun(const PhaseRunSettings& run, const VaryingParameterChoice& choice)
{
    // Stored before the computation, so later repeats start from this run even when
    // ComputePhasePlot() refuses it.
    m_lastRun = run;
    markCurrentInUse();
    // For parameter 3 with bounds 0.5 and 2, lowerBound() gives {3, 0.5} and the run is computed
    // at 0.5. For a model without parameters it gives nothing, and no parameter is set first.
    finishFirstRun(ComputePhasePlot(run, PhaseRun::Fresh, choice.lowerBound()), choice);
}

void Tplot2Dmain::recompute()
{
    followParameterChange();
    markCurrentInUse();
    ComputePhasePlot(runToRepeat(), PhaseRun::Fresh);
    plotComputation(*data());
}

void Tplot2Dmain::findCycle()
{
    // Comes first because marking and computing both act on whichever series is current.
    makeFirstSeriesCurrent();
    markCurrentInUse();
    // When the read throws, the assignment does not happen and m_lastRun still holds the former
    // run.
    m_lastRun = readPhaseRun(*forms().form2dsettings, state());
    ComputePhasePlot(*m_lastRun, PhaseRun::Fresh);
    plotComputation(*data());
    showInFront(*this);
}

RunOutcome Tplot2Dmain::ComputePhasePlot(const PhaseRunSettings& run, PhaseRun kind,
                                         const std::optional<ParameterSetting>& parameterFirst)
{
    // The check and the computation share this one value, so what was validated is exactly what is
    // computed. The caller's run stays unchanged.
    const PhaseRunSettings now = phaseRunNow(run);
    if (showIfRefused(validatePhaseRun(now, kind, state())))
        return RunOutcome::Refused;
    return computePhaseRun(now, kind, parameterFirst);
}

PhaseRunSettings Tplot2Dmain::runToRepeat() const
{
    // Handed over as a function, so the dialog's fields are parsed only if repeatedRun() calls it;
    // a text that is not a number can throw at that point.
    const auto readFields = [](const ModelState& s) { return readPhaseRun(*forms().form2dsettings, s); };
    return repeatedRun(m_lastRun, state(), readFields);
}

void Tplot2Dmain::Show1Click() { openParameters(RecomputeCode::PhasePlot); }

void Tplot2Dmain::Settings2Click()
{
    showInFront(*forms().form2dsettings);
    setEnabled(false);
    // The refill puts the axis lists and the parameter group back to the model's first entries,
    // but FillPhaseSettings() does not write the point counts or the check boxes that
    // prepareCycleFinding() set.
    if (forms().Parameters->Tag == RecomputeCode::CycleFinding)
        FillPhaseSettings();
}

void Tplot2Dmain::NextIterClick()
{
    // A continuation takes over the orbit; of the run's settings only the slider's steps.
    ComputePhasePlot(runToRepeat(), PhaseRun::Continuation);
}

void Tplot2Dmain::formClose()
{
    forms().form2dsettings->plotWindowClosed();
    forms().Parameters->Tag = RecomputeCode::None;
    state().ShowAxisNumbers = true;
    EnableAllWindows();
}

void Tplot2Dmain::multiPlotAdd() { openParameters(RecomputeCode::PhasePlot, ParametersLock::None); }

void Tplot2Dmain::multiPlotCurrentReset()
{
    // The order of the tests guards the dereferences: first a last run, then its scaling, then the
    // flag. If one is missing, the graph is treated as not manually scaled.
    const bool manual = m_lastRun && m_lastRun->scaling && m_lastRun->scaling->manual;
    if (!manual)
        NotManualscal(*graph);
}

VaryingParameterGroup& Tplot2Dmain::varyingParameter() { return forms().form2dsettings->varying; }

// The slider's value travels beside the run as parameterFirst and is not written into m_lastRun,
// so each slider step repeats the same settings.
RunOutcome Tplot2Dmain::computeWithParameter(const ParameterSetting& setting)
{
    return ComputePhasePlot(runToRepeat(), PhaseRun::Fresh, setting);
}
