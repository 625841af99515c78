// One run of the program: the shared state at its start values and the 35 windows,
// created in their fixed order and kept until the end.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/ErrorBox.h"

class QWidget;

class Session {
public:
    // Creates every window and shows the main window. Throws CommandError when the
    // main window's creation fails (no temporary folder).
    Session();
    // Removes the temporary files and destroys the windows.
    ~Session();

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    ErrorBoxHandler m_previousErrorBox;
    std::vector<std::unique_ptr<QWidget>> m_windows;   // in the order of creation
};
