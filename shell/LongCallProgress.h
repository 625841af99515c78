// The progress window's side of a long call of the model's Lua code.
//
// During a sweep (the window is up with a live Stop) the message loop runs every few
// milliseconds of the call, so that Stop works at once; the sweep then takes the Stop
// request as it does between its columns. Outside sweeps a call runs undisturbed for
// OfferDelay; after that the window ("Computing") is shown with Stop, the message loop
// runs every few milliseconds, and Stop ends the call. The window goes when the call
// ends.
#pragma once

#include <optional>

#include "shell/core/LongCallWatcher.h"
#include "shell/ProgressScope.h"

class LongCallProgress : public LongCallWatcher {
public:
    static constexpr std::chrono::milliseconds OfferDelay{2000};

    bool tick(std::chrono::milliseconds elapsed) override;
    void callEnded() override;

private:
    // The window as this call shows it (shown already when a data series is built).
    std::optional<ProgressScope> m_offer;
};
