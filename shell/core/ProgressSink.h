// How a long computation shows its progress and learns of Stop, without knowing the
// progress window.
//
// A sweep sets the range once, then per column (or cell) sets the position and asks
// stopPressed(); it leaves when that is true. The data-series building only sets the
// position and calls letUserInterfaceRun(): Stop has no effect there. The sink is the
// computation's only way to learn of Stop, so a core never looks at the program's state
// for it. The base class does nothing and never reports Stop, so a test can pass it to a
// compute core as it stands, or override takeStopRequest to press Stop where it wants.
#pragma once

class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // The gauge runs from 0 to count: the columns of a sweep or an image, the points of
    // a data series.
    virtual void setRange(int /*count*/) {}
    virtual void setProgress(int /*position*/) {}
    // Lets the user interface run once: the windows repaint and, during a sweep, Stop
    // can be pressed.
    virtual void letUserInterfaceRun() {}

    // Lets the user interface run, then takes a pending Stop (see takeStopRequest).
    bool stopPressed()
    {
        letUserInterfaceRun();
        return takeStopRequest();
    }

    // True when Stop was pressed and no computation has taken it yet; clears the
    // request, since the computation that sees it stops on it.
    virtual bool takeStopRequest() { return false; }
};
