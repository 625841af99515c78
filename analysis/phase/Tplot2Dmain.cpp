// The phase plot window.
#include "analysis/phase/Tplot2Dmain.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>

#include "analysis/phase/Tform2dsettings.h"
#include "analysis/plot/PlotHelpers.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"

namespace {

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

// Resets a flag on every way out of the run it marks.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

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
    setRecomputeBranch(
        RecomputeBranch::PhasePlot,
        [this](int code) { return code == RecomputeCode::PhasePlot && isVisible(); },
        [this] {
            repaint();
            followParameterChange();
            markCurrentInUse();
            ComputePhasePlot();
            plotComputation(*data());
        });
    // Cycle finding runs whether the window shows or not, always into series 1.
    setRecomputeBranch(
        RecomputeBranch::CycleFinding, [](int code) { return code == RecomputeCode::CycleFinding; },
        [this] {
            makeFirstSeriesCurrent();
            markCurrentInUse();
            ComputePhasePlot();
            plotComputation(*data());
            showInFront(*this);
        });
}

void Tplot2Dmain::Show1Click() { openParameters(RecomputeCode::PhasePlot); }

void Tplot2Dmain::Settings2Click()
{
    showInFront(*forms().form2dsettings);
    setEnabled(false);
    if (forms().Parameters->Tag == RecomputeCode::CycleFinding)
        FillPhaseSettings();
}

void Tplot2Dmain::NextIterClick()
{
    const FlagScope continuation(m_continuing);
    ComputePhasePlot();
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
    if (!forms().form2dsettings->scaling.ManScal->isChecked())
        NotManualscal(*graph);
}

VaryingParameterGroup& Tplot2Dmain::varyingParameter() { return forms().form2dsettings->varying; }

bool Tplot2Dmain::computeWithParameter(const ParameterSetting& setting) { return ComputePhasePlot(setting); }
