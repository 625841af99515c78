// How one run of an analysis ended, as its window reports it to whoever started it.
#pragma once

enum class RunOutcome {
    Completed,   // everything was computed, and the result is drawn
    Stopped,     // Stop ended it; what was computed is drawn
    Failed,      // a model step failed and ended it; what was computed is drawn, marked "Overflow"
    Refused,     // the settings cannot be computed: their message was shown and nothing ran
};
