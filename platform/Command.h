// The edge of every command: an error that leaves a handler is shown in the standard
// error box and ends that command, and never crosses the event loop.
#pragma once

#include <functional>

// Runs the handler; returns false when an error ended it (the error has been shown).
bool runCommand(const std::function<void()>& handler);
