// The progress sink of a compute core's test: records what the core told the gauge and
// how often it let the user interface run, and holds a Stop request of its own, which the
// test presses (at once, while a given gauge position is computed, or during a given pass
// of the user interface) and the core takes.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "shell/core/ProgressSink.h"

class RecordingProgress : public ProgressSink {
public:
    void setRange(int count) override { ranges.push_back(count); }
    void setProgress(int position) override
    {
        positions.push_back(position);
        if (stopAtPosition && position == *stopAtPosition)
            stopRequested = true;
    }
    void letUserInterfaceRun() override
    {
        if (++passes == stopAtPass)
            stopRequested = true;
    }
    bool takeStopRequest() override { return std::exchange(stopRequested, false); }

    bool stopRequested = false;          // pressed and not yet taken
    std::optional<int> stopAtPosition;   // pressed when the gauge reaches this position
    int stopAtPass = 0;                  // pressed during this pass (from 1); 0: never
    std::vector<int> ranges;
    std::vector<int> positions;
    int passes = 0;
};
