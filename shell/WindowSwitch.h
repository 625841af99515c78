// Switches that act on many windows at once.
#pragma once

// Disables the main window and the ten analysis windows while a quasi-modal dialog is
// open. There is no nesting count: one EnableAllWindows undoes any number of calls.
void DisableAllWindows();
void EnableAllWindows();

// Closes, through each window's own close, the analysis and settings windows that are
// visible.
void CloseAnalysisWindows();
