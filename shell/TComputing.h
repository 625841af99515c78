// The progress window of long computations: a gauge and the Stop button.
#pragma once

#include "platform/MervikWindow.h"
#include "shell/LongCallProgress.h"

class Gauge;
class QPushButton;

class TComputing : public MervikWindow {
    Q_OBJECT
public:
    // The window also watches long calls of the model's Lua code, for as long as it lives.
    TComputing();
    ~TComputing() override;

    Gauge* Bar = nullptr;
    QPushButton* StopButton = nullptr;

    // Asks the running computation to stop; it looks at the request at its own points.
    void StopButtonClick();

    // A computation starts: the window shows application-modal, in front of the
    // program's other windows with the keyboard focus, and stays in front until
    // computationEnded hides it: a window that the program shows, raises or activates
    // meanwhile goes back behind it. While a computation runs a close leaves the window
    // up: hiding it would end the modality that keeps the other windows from taking
    // input. Otherwise a close hides it.
    void computationStarted();
    void computationEnded();

protected:
    // Enter and Escape press Stop, whichever control has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Sees the program's other windows come up while a computation runs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bringToFront();

    bool m_computationRunning = false;
    bool m_frontPending = false;
    LongCallProgress m_longCalls;
    LongCallWatcher* m_previousWatcher = nullptr;
};
