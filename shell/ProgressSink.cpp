// Taking the Stop request of the progress window.
#include "shell/ProgressSink.h"

#include "shell/ModelState.h"

bool ProgressSink::takeStopRequest()
{
    const bool requested = state().StopRequested;
    state().StopRequested = false;
    return requested;
}
