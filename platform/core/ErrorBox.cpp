// The error-box hook of the numeric core, one per thread.
#include "platform/core/ErrorBox.h"

#include <utility>

namespace {
// Each thread has its own: a computation on a worker thread never reaches the message
// boxes of the GUI thread, only what its own thread installed.
ErrorBoxHandler& handler()
{
    thread_local ErrorBoxHandler instance;
    return instance;
}
}

void showErrorBox(const std::string& text)
{
    if (handler())
        handler()(text);
}

ErrorBoxHandler setErrorBoxHandler(ErrorBoxHandler newHandler)
{
    return std::exchange(handler(), std::move(newHandler));
}
