// The error message box as the numeric core sees it.
//
// The core shows a few fixed texts (a model that fails to load or to run). It reaches
// the user through this one hook, which the program points at its message boxes and
// tests point at a recorder. The hook belongs to the thread that installs it: a worker
// thread installs its own (a basin image's workers note their boxes for the GUI thread).
#pragma once

#include <functional>
#include <string>

using ErrorBoxHandler = std::function<void(const std::string& text)>;

// Shows text in an error box with an OK button (does nothing while no handler is set).
void showErrorBox(const std::string& text);

// Installs this thread's handler; returns the previous one.
ErrorBoxHandler setErrorBoxHandler(ErrorBoxHandler handler);
