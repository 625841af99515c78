// How a run of an analysis ended: what its window does next follows from this value
// (draw what was computed, or leave the picture to the refusal's recovery).
#pragma once

enum class RunOutcome {
    Completed,   // every point or cell was computed
    Stopped,     // the user pressed Stop; what was computed stays
    Failed,      // a model step failed (the "Overflow" mark); what was computed stays
    Refused,     // nothing was computed: the settings were refused (the user told why),
                 // or there was no run to repeat
};
