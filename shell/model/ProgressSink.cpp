// Taking the Stop request of the progress window.
#include "shell/model/ProgressSink.h"

#include "shell/model/ModelState.h"

bool ProgressSink::takeStopRequest()
{
    const bool requested = state().StopRequested;
    state().StopRequested = false;
    return requested;
}
