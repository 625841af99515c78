// The iterating-objects window.
#include "analysis/objects/Tmanifform1.h"

#include <QCheckBox>

#include "analysis/objects/Tmanifit.h"
#include "analysis/objects/Tmanifsettings.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/plot/SeriesRedrawLock.h"
#include "output/core/GnuplotScript.h"
#include "platform/DialogParts.h"
#include "platform/plot/PlotWidget.h"
#include "platform/UiServices.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"

namespace {

// Navy diamonds of 3 x 3 pixels without a line.
void styleDiamonds(PlotSeries& series)
{
    const QColor navy(0, 0, 128);
    series.setLineAttr(LineAttr{navy, Qt::SolidLine, 1, false});
    series.setPointAttr(PointAttr{ptDiamond, 3, 3, navy, bsSolid, true});
}

}

Tmanifform1::Tmanifform1()
    : IteratingPlotWindow(QStringLiteral("manifform1"), QStringLiteral("Manifold Analysis"), EpsKindDots,
                          RecomputeCode::IteratingObjects)
{
    styleDiamonds(data);
    styleDiamonds(data1);
    data.setPlot(graph);
    data1.setPlot(graph);
    setDrawnSeries(&data);
    // The attractor goes before the object in this list, the order in which buildIteratingObject
    // fills the two series.
    setEpsSeries({&data1, &data, nullptr, nullptr, nullptr});

    mainWindowLink().bindCommand({"Manifold1", "ToolManif"}, [] { InitManifoldSettings(); });
}

void Tmanifform1::startRun(const IteratingObjectRun& run)
{
    // Kept before the build, so that ClearForm1Click repeats the last OK even when that build was
    // refused or threw.
    m_lastRun = run;
    buildIteratingObject(run);
}

RunOutcome Tmanifform1::buildIteratingObject(const IteratingObjectRun& run)
{
    Tmanifsettings& dialog = *forms().manifsettings;
    // This test has to come before the validation: readRun stops early when the bounds are not
    // numbers, so such a run has no vertices and would be refused for the wrong reason.
    if (!run.scaling) {
        ManualScalingGroup::refuse(dialog, *this);
        return RunOutcome::Refused;
    }
    ModelState& s = state();
    const IteratingObjectSettings& settings = run.settings;
    // OK has checked the run already, but ClearForm1Click passes a stored one, and the model may
    // have a different number of variables by then.
    if (showIfRefused(validateIteratingObject(settings, s)))
        return RunOutcome::Refused;
    // Built aside: a fault or a lack of memory here leaves the previous object.
    IteratingObject built = IteratingObject::build(settings, s.NumVariables, s.NumAuxPlotVars);

    // Cleared here because computeAttractor does so only when the attractor is shown; a flag left
    // from an earlier computation would make this build return Failed and keep advance from
    // stepping.
    s.ComputationAborted = false;
    m_object = std::move(built);
    data.clear();
    data1.clear();
    if (run.scaling->manual)
        Manualscal(*graph, run.scaling->xMax, run.scaling->xMin, run.scaling->yMax, run.scaling->yMin);
    else
        NotManualscal(*graph);
    // The series only ask for a repaint while their points go in; Plot paints them once.
    if (settings.showAttractor)
        computeAttractor(s, settings, [this](double x, double y) { data1.addPoint(x, y); });
    // The object as built goes in before any step: four vertices at resolution 100 put 400 points
    // into the series.
    m_object.addPoints(settings.horizontal, settings.vertical, [this](double x, double y) { data.addPoint(x, y); });
    plotComputation(data);
    return s.ComputationAborted ? RunOutcome::Failed : RunOutcome::Completed;
}

void Tmanifform1::NextIterations1Click()
{
    const Tmanifsettings& dialog = *forms().manifsettings;
    const int generations = forms().manifit->stepCount();
    const int rounds = dialog.stepsPerGeneration();
    // The axes come from the dialog as it stands now, not from m_lastRun, so they need their own
    // check against the model.
    const int h = dialog.horizontalVariable();
    const int v = dialog.verticalVariable();
    const std::int64_t points = m_object.ObjectPointCount();
    // The editor's OK may have left this window on a model without one of them.
    if (points > 0 && showIfRefused(refuseAxisVariables(h, v, state())))
        return;
    // Counted before the first step, so a refused click leaves the object where it was. With 400
    // points in the object and 400 in the series, 10 generations would make 4400. The product is
    // 64-bit because points is.
    if (data.count() + generations * points > MaxObjectSeriesPoints) {
        ui().showError(QStringLiteral("The plot would hold more than %1 points: clear the form or ask for fewer "
                                      "time steps.").arg(MaxObjectSeriesPoints));
        return;
    }
    {
        SeriesRedrawLock lock(data);
        for (int generation = 0; generation < generations; ++generation) {
            // Once a step has aborted, advance returns false without stepping: the unfinished
            // generation adds no points, and the finished ones stay in the series.
            if (m_object.advance(state(), rounds))
                m_object.addPoints(h, v, [this](double x, double y) { data.addPoint(x, y); });
        }
    }
    showClickOutcome();
}

void Tmanifform1::ClearForm1Click()
{
    // Before the first OK there is no run to repeat, and the click does nothing.
    if (m_lastRun)
        buildIteratingObject(*m_lastRun);
}

QWidget& Tmanifform1::settingsDialog() const { return *forms().manifsettings; }

QWidget& Tmanifform1::stepsDialog() const { return *forms().manifit; }

std::vector<SavedSeries> Tmanifform1::seriesToSave() const
{
    std::vector<SavedSeries> saved;
    if (forms().manifsettings->CheckBox1->isChecked())
        saved.push_back({QStringLiteral("Indicate File to Save Attractor"), &data1});
    saved.push_back({QStringLiteral("Indicate File to Save Moving object Coordinates"), &data});
    return saved;
}

void Tmanifform1::formClose() { forms().manifsettings->plotWindowClosed(); }
