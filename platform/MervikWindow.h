// The base of every window but the main one.
//
// Each is a parentless top-level window, so disabling one never disables another, and
// it stays above the main window (not above other programs). A disabled window ignores
// close requests from the window system; a close by the program still goes through.
// Every close, however it comes, runs formClose() and hides the window; dialogs also
// close on Escape. A window opens centred on the screen the first time it is shown.
#pragma once

#include <QWidget>
#include <functional>

class QPushButton;
class QVBoxLayout;

class MervikWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind {
        StaysAboveMain,   // analysis windows and dialogs
        Ordinary,         // a window like the main one
    };

    MervikWindow(const QString& objectName, const QString& caption, Kind kind = Kind::StaysAboveMain);

    // The window that the others stay above.
    static void setMainWindow(QWidget* mainWindow);
    static QWidget* mainWindow();

    // A model has been put in use: every window forgets what it showed of the model
    // before (modelChanged).
    static void notifyModelChanged();

protected:
    // The window's own close logic; runs before the window hides.
    virtual void formClose() {}
    // Runs each time the window becomes active, and when it is shown (a window shown
    // offscreen may never become active), but not when it merely gets the activation
    // back from a message box over it: the user never left it.
    virtual void formActivate() {}
    // The window's reaction to a new model in use.
    virtual void modelChanged() {}
    // The title bar and border: `hints` with the window type that the window's kind needs.
    void setFrameHints(Qt::WindowFlags hints);
    // Lets Escape close the window (dialogs; plot windows do not).
    void closeOnEscape();
    // The frame of a settings dialog: a fixed size, a title bar with the close box only,
    // closed by Escape. Returns the column that holds the dialog's controls; the window
    // keeps the size they ask for, and at least the width its caption needs.
    QVBoxLayout* useDialogFrame();
    // The width a title bar needs to show this caption whole.
    static int captionRoom(const QString& caption);
    // The OK and Cancel buttons of a dialog.
    struct OkCancelButtons {
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    };
    // Ends the column with OK and Cancel at its right-hand side: OK (okCaption) is the
    // default button, and each button runs its handler as a command.
    OkCancelButtons addOkCancelRow(QVBoxLayout* column, const char* okName, const char* cancelName,
                                   std::function<void()> onOk, std::function<void()> onCancel,
                                   const QString& okCaption = QStringLiteral("OK"));
    // Enter and Return press this button (while it is enabled) when the control that has
    // the focus does not use the key itself, as in a dialog.
    void setDefaultButton(QPushButton* button);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Kind m_kind;
    QPushButton* m_defaultButton = nullptr;
    bool m_placed = false;
    bool m_activationCounts = true;   // false while a modal box has the activation
};

// Shows the window, brings it to the front and gives it the input focus.
void showInFront(QWidget& window);
