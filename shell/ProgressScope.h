// Shows the progress window while a long computation runs, and hides it again on every
// way out, an error included.
//
// Use one on the stack around the computation and hand it to the compute core as its
// ProgressSink:
//
//     ProgressScope progress;                 // a sweep: Stop is live
//     computeBifurcation(state(), settings, sink, progress);
//
// While it is shown the window is application-modal: every window still repaints and
// resizes, but only Stop takes input, so nothing else can start inside the computation.
// A sweep's scope forgets a Stop that no computation took. Scopes nest: an inner one
// (a computation called from a command that already shows the window) leaves showing
// and hiding to the outer one.
#pragma once

#include "shell/core/ProgressSink.h"

class ProgressScope : public ProgressSink {
public:
    enum class Input {
        StopButton,   // sweeps and image analyses: the message loop runs, Stop is seen
        RepaintOnly,  // the data-series building: the window repaints, input waits
    };

    explicit ProgressScope(Input input = Input::StopButton);
    ~ProgressScope() override;
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void setRange(int count) override;
    void setProgress(int position) override;
    void letUserInterfaceRun() override;
    // Takes the program's Stop request, which the progress window's Stop sets.
    bool takeStopRequest() override;

    // True while a scope with a live Stop button is open (a sweep is running).
    static bool stopIsLive();

private:
    Input m_input;
    bool m_outermost;
    int m_repaintedPercentage = -1;
};
