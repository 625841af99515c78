// The Build Data Series dialog, and the command that writes a run of the model into a
// text file the user names.
#pragma once

#include "platform/MervikWindow.h"
#include "platform/UiServices.h"

class QPushButton;
class QSpinBox;

class TBuild : public MervikWindow {
    Q_OBJECT
public:
    TBuild();

    QSpinBox* Length = nullptr;      // points of the series; keeps its value for the run
    QPushButton* Button2 = nullptr;  // Ok
    QPushButton* Button1 = nullptr;  // Cancel

    // The save dialog of every data-series building, the spreadsheet's too.
    FileDialogRequest SaveDialogAsc;

    // Ok: hides the dialog, then builds Length points, one step apart, from the first
    // step on.
    void Button2Click();
    // Cancel: hides the dialog.
    void Button1Click();
};

// Asks for the output file through SaveDialogAsc (starting in WorkDir); a cancel writes
// nothing. Otherwise shows the progress window (it repaints; Stop has no effect) and
// writes the run through writeDataSeries. A file error ends the command with its message;
// a failed model step, after the file is written, with the number of lines it holds.
void BuildDataSeries(int StartTime, int PointCount, int StepsPerPoint);
