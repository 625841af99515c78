// Taking the Stop request of the progress window.
#include "shell/core/ProgressSink.h"

#include "shell/core/ModelState.h"

bool ProgressSink::takeStopRequest()
{
    const bool requested = state().StopRequested;
    state().StopRequested = false;
    return requested;
}
