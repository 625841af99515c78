// A line-plot window whose slider varies one parameter of the model and recomputes the
// plot at each position: the frame of the phase and delay plot windows.
//
// Status panels 2 and 3 show the slider's parameter and its value. Only the user's moves
// of the slider recompute: the program moves it with its signals blocked.
#pragma once

#include "analysis/common/core/RunOutcome.h"
#include "analysis/phase/VaryingParameterGroup.h"
#include "analysis/plot/LinePlotWindow.h"

class QScrollBar;

class ParameterSliderWindow : public LinePlotWindow {
    Q_OBJECT
public:
    explicit ParameterSliderWindow(const LinePlotConfig& config);

    QScrollBar* ScrollBar1 = nullptr;

    // Moves made by the program; neither recomputes.
    void setSliderMaximum(int steps);
    void setSliderPosition(int position);

    // The settings' OK has computed its first run with this choice: unless the run was
    // refused, the window is drawn, its slider started and the window brought to the
    // front.
    void finishFirstRun(RunOutcome outcome, const VaryingParameterChoice& choice);
    // The slider runs over the choice's bounds from now on, stands at 0, and the
    // parameter takes the value there; its name and value show in panels 2 and 3.
    // Without a parameter the slider is disabled.
    void startSlider(const VaryingParameterChoice& choice);
    // The recompute after a parameter change, before the plot is computed again: panel 3
    // shows the parameter's new value, the bounds widen to hold it and the slider moves
    // to its position.
    void followParameterChange();

    // The user moved the slider: the parameter takes the position's value, then the
    // window's last run is computed again and, unless it was refused, drawn, and panels
    // 2 and 3 show the parameter.
    void ScrollBar1Change(int position);

protected:
    // The dialog's group that holds the bounds.
    virtual VaryingParameterGroup& varyingParameter() = 0;
    // The window's last run again, setting the parameter once the run is checked.
    virtual RunOutcome computeWithParameter(const ParameterSetting& setting) = 0;

private:
    // The parameter that the slider varies: the one of the last OK, while the model
    // still has it; 0 for none.
    int sliderParameter() const;
    void showParameter(int parameter);

    int m_parameter = 0;
};
