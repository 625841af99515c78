// The gnuplot script editor "Gnuplot File Editor": the user changes the script that an
// EPS dialog wrote, then starts gnuplot on it, saves it under a name of their own or
// prints it.
#pragma once

#include <string>
#include <vector>

#include "platform/MervikWindow.h"
#include "platform/UiServices.h"

class QAction;
class QPlainTextEdit;
class QPushButton;

class Tgpedit : public MervikWindow {
    Q_OBJECT
public:
    Tgpedit();

    // Loads GnuplotScriptFile into the editor, replacing what it held, and shows it, not
    // modal. A file that cannot be read throws FileError and the editor does not appear.
    void ShowGnuplotEditor();

    // Create Plot: saves the text to GnuplotScriptFile and starts gnuplot on it; the
    // editor stays open. A write failure throws FileError and gnuplot is not started.
    void Button2Click();
    // Save Current Text As: saves the text to GnuplotScriptFile and to the chosen file,
    // replacing it; a file that cannot be written throws FileError. A cancel writes
    // nothing.
    void SaveClick();
    // Print Current Text: after the print dialog, every line as one line of text in the
    // editor's font on the shared printer.
    void Print1Click();
    // Gnuplot Help: opens gnuplot's help file or documentation when there is one.
    void HelpClick();

    // The text as lines; a line end after the last line adds no empty line.
    std::vector<std::string> lines() const;
    // The text as the script file takes it: every line followed by CR LF.
    std::string scriptText() const;

    QPlainTextEdit* StringBox = nullptr;
    QPushButton* Button2 = nullptr;   // Create Plot
    QPushButton* Button3 = nullptr;   // Cancel
    QAction* Save = nullptr;
    QAction* Print1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Help = nullptr;
    FileDialogRequest SaveModelDialog;

private:
    void buildControls();
    void bindCommands();
};
