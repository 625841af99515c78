// The iterating-objects window: the generations of an object of initial states in the
// plane of two variables, above the model's attractor. It keeps the settings of its
// last build.
#pragma once

#include <optional>

#include "analysis/common/core/RunOutcome.h"
#include "analysis/objects/Tmanifsettings.h"
#include "analysis/objects/core/IteratingObjectsCore.h"
#include "analysis/plot/IteratingPlotWindow.h"

class Tmanifform1 : public IteratingPlotWindow {
    Q_OBJECT
public:
    Tmanifform1();

    PlotSeries data;    // the object: every generation so far
    PlotSeries data1;   // the attractor

    // The settings dialog's OK: the window keeps the run and builds it.
    void startRun(const IteratingObjectRun& run);
    // Builds the object and the attractor from a run and draws the window. Scaling
    // bounds that are not numbers give the message, show the dialog again and disable
    // the window; a run that cannot be built shows why. Either way, and when the build
    // fails on an arithmetic fault or a lack of memory, the previous object and picture
    // stay.
    RunOutcome buildIteratingObject(const IteratingObjectRun& run);

    // Adds the chosen number of generations, each "# unplotted iter" + 1 steps of every
    // point, in the plane of the axis variables selected now. A click that would take the
    // object's series beyond seriesPointLimit is refused before any step.
    void NextIterations1Click() override;
    // Builds the object of the last OK again.
    void ClearForm1Click() override;

    const IteratingObject& object() const { return m_object; }

protected:
    QWidget& settingsDialog() const override;
    QWidget& stepsDialog() const override;
    std::vector<SavedSeries> seriesToSave() const override;
    // The manual scaling goes off.
    void formClose() override;

private:
    IteratingObject m_object;
    std::optional<IteratingObjectRun> m_lastRun;
};
