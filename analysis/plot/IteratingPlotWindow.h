// The frame of the two line-plot windows that go on iterating with each click, the
// graphical analysis and the iterating objects: the common frame with "&Clear Form" and
// "&Next Iteration(s)" in the menu bar, and the Edit commands Parameters, Settings and
// the number of time steps per click (in the pop-up menu "# &Iterations...").
#pragma once

#include "analysis/plot/LinePlotWindow.h"

class IteratingPlotWindow : public LinePlotWindow {
    Q_OBJECT
public:
    // epsKind: the EPS dialog's plot kind; recomputeCode: the code the window stores in
    // the parameters dialog.
    IteratingPlotWindow(const QString& objectName, const QString& caption, int epsKind, int recomputeCode);

    QAction* ClearForm1 = nullptr;
    QAction* NextIterations1 = nullptr;

    // The window's own commands.
    virtual void NextIterations1Click() = 0;
    virtual void ClearForm1Click() = 0;
    // Shows the settings dialog as it was left and disables the window until it closes.
    void Settings1Click();
    // Opens the parameters dialog with the window's code, the other windows waiting.
    void Parameters1Click();
    // Shows the dialog with the number of time steps per click.
    void iterations1Click();

protected:
    virtual QWidget& settingsDialog() const = 0;
    virtual QWidget& stepsDialog() const = 0;
    // After a click: the "Overflow" label shows whether a step has failed, here or in the
    // computation before.
    void showClickOutcome();

private:
    QAction* addMenuBarCommand(const QString& caption, const QString& name, std::function<void()> handler);

    int m_recomputeCode;
};
