#include "platform/core/ErrorBox.h"

#include <utility>

namespace {
ErrorBoxHandler& handler()
{
    static ErrorBoxHandler instance;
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
