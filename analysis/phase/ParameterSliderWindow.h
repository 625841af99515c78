// A line-plot window whose slider varies one parameter of the model and recomputes the
// plot at each position: the frame of the phase and delay plot windows.
//
// Status panels 2 and 3 show the slider's parameter and its value. Only the user's moves
// of the slider recompute: the program moves it with its signals blocked.
#pragma once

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

    // The settings' OK has drawn the window with this choice: the slider runs over its
    // bounds from now on, stands at 0, and the parameter takes the value there; its name
    // and value show in panels 2 and 3. Without a parameter the slider is disabled.
    void startSlider(const VaryingParameterChoice& choice);
    // The recompute after a parameter change, before the plot is computed again: panel 3
    // shows the parameter's new value, the bounds widen to hold it and the slider moves
    // to its position.
    void followParameterChange();

    // The user moved the slider: the parameter takes the position's value, then the plot
    // is computed and drawn, and panels 2 and 3 show the parameter.
    void ScrollBar1Change(int position);

protected:
    // The dialog's group that names the parameter and holds the bounds.
    virtual VaryingParameterGroup& varyingParameter() = 0;
    // The window's computation, setting the parameter once the settings are checked;
    // false when the run was refused before anything changed.
    virtual bool computeWithParameter(const ParameterSetting& setting) = 0;

private:
    void showParameter(int parameter);
};
