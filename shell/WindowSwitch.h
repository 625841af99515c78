// Switches that act on many windows at once, over the windows that the session's window
// table registers with their roles.
#pragma once

class QWidget;

// What a window takes part in.
struct SwitchedWindow {
    QWidget* window = nullptr;
    // Disabled while a quasi-modal dialog is open.
    bool disabledWhileDialogOpen = false;
    // Closed (when visible) by CloseAnalysisWindows, in ascending order; 0: stays open.
    int closeOrder = 0;
};

// The session registers each window once, at its creation; forgetting drops them all.
void registerSwitchedWindow(const SwitchedWindow& entry);
void forgetSwitchedWindows();

// Disables the main window and the ten analysis windows while a quasi-modal dialog is
// open. There is no nesting count: one EnableAllWindows undoes any number of calls.
void DisableAllWindows();
void EnableAllWindows();

// Closes, through each window's own close, the analysis and settings windows that are
// visible.
void CloseAnalysisWindows();
