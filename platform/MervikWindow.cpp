// The base of every window but the main one: its frame, closing, keys and OK/Cancel row.
#include "platform/MervikWindow.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QSpacerItem>
#include <QApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/Command.h"
#include "platform/DialogParts.h"

namespace {
QPointer<QWidget> theMainWindow;

// Beside the caption a title bar holds the window's icon and up to three buttons, with
// room between them (a window manager's title bar was seen to need 100 pixels more
// than the bold caption).
constexpr int TitleBarControlsWidth = 120;

// A window that stays above the main one has a dialog's type: an X11 window manager
// learns of the transient parent only for such types (no WM_TRANSIENT_FOR is written
// for a plain window), and without it the first click on the main window would bury
// the window behind it, a quasi-modal dialog as well as a plot.
Qt::WindowFlags frameType(MervikWindow::Kind kind)
{
    return kind == MervikWindow::Kind::StaysAboveMain ? Qt::Dialog : Qt::Window;
}

// A window is disabled while a dialog of the program is open that holds it. A window
// manager still raises and focuses such a window when the user clicks it, and it would
// then hide the dialog and take no input: the program would look frozen. So whenever a
// disabled window of the program is activated or raised, the program's open dialogs
// come back in front of it, and the last of them gets the focus.
class HeldWindowWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::WindowActivate && type != QEvent::ZOrderChange)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        // A modal box (a message, a file dialog, the progress window) keeps the windows
        // behind it in their place itself.
        if (!window || !window->isWindow() || window->isEnabled() || QApplication::activeModalWidget()
            || m_frontPending)
            return false;
        // Once the window system has carried out the raise that the click began.
        m_frontPending = true;
        QMetaObject::invokeMethod(this, &HeldWindowWatch::bringDialogsToFront, Qt::QueuedConnection);
        return false;
    }

private:
    // A dialog has a fixed size; plot windows and the main window can be resized.
    static bool isOpenDialog(const QWidget* window)
    {
        return window->inherits("MervikWindow") && window->isVisible() && window->isEnabled()
               && window->minimumSize() == window->maximumSize();
    }

    void bringDialogsToFront()
    {
        m_frontPending = false;
        if (QApplication::activeModalWidget())
            return;
        QWidget* last = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (isOpenDialog(window)) {
                window->raise();
                last = window;
            }
        }
        if (last)
            last->activateWindow();
    }

    bool m_frontPending = false;
};

}

MervikWindow::MervikWindow(const QString& objectName, const QString& caption, Kind kind)
    : QWidget(nullptr, frameType(kind) | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint),
      m_kind(kind)
{
    setObjectName(objectName);
    setWindowTitle(caption);
}

void MervikWindow::setFrameHints(Qt::WindowFlags hints) { setWindowFlags(frameType(m_kind) | hints); }

void MervikWindow::setMainWindow(QWidget* mainWindow)
{
    theMainWindow = mainWindow;
    // One watch for the application's life.
    static QPointer<HeldWindowWatch> watch;
    if (mainWindow && !watch) {
        watch = new HeldWindowWatch;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
    }
}

QWidget* MervikWindow::mainWindow() { return theMainWindow; }

void MervikWindow::notifyModelChanged()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* mervikWindow = qobject_cast<MervikWindow*>(window))
            mervikWindow->modelChanged();
    }
}

void MervikWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous() && !isEnabled()) {
        event->ignore();
        return;
    }
    formClose();
    // Accepting hides the window; the object lives on unless Qt::WA_DeleteOnClose is set.
    event->accept();
}

void MervikWindow::closeOnEscape()
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

QVBoxLayout* MervikWindow::useDialogFrame()
{
    setFrameHints(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint);
    closeOnEscape();
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    // A dialog narrower than its caption would show it cut ("Settings G...al Analysis").
    column->addSpacerItem(new QSpacerItem(captionRoom(windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    return column;
}

int MervikWindow::captionRoom(const QString& caption)
{
    // Window managers write captions in a bold face of about the application's size.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + TitleBarControlsWidth;
}

MervikWindow::OkCancelButtons MervikWindow::addOkCancelRow(QVBoxLayout* column, const char* okName,
                                                          const char* cancelName, std::function<void()> onOk,
                                                          std::function<void()> onCancel, const QString& okCaption)
{
    OkCancelButtons buttons;
    buttons.ok = namedButton(okCaption, okName);
    buttons.cancel = namedButton(QStringLiteral("Cancel"), cancelName);
    setDefaultButton(buttons.ok);
    column->addLayout(buttonRow({buttons.ok, buttons.cancel}));
    connect(buttons.ok, &QPushButton::clicked, this, [onOk = std::move(onOk)] { runCommand(onOk); });
    connect(buttons.cancel, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] { runCommand(onCancel); });
    return buttons;
}

void MervikWindow::setDefaultButton(QPushButton* button)
{
    m_defaultButton = button;
    button->setDefault(true);
}

void MervikWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && m_defaultButton && m_defaultButton->isEnabled()
        && m_defaultButton->isVisible()) {
        m_defaultButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void showInFront(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

void MervikWindow::showEvent(QShowEvent* event)
{
    // A transient parent needs native windows on both sides, hence the handle tests. It affects
    // stacking but not QWidget parentage, so enabling stays independent.
    if (m_kind == Kind::StaysAboveMain && theMainWindow && windowHandle()
        && theMainWindow->windowHandle() && theMainWindow != this)
        windowHandle()->setTransientParent(theMainWindow->windowHandle());
    // Later shows keep the position the user chose. On an available area of 1920 by 1040 at the
    // origin, a 400 by 300 window goes to (759, 369).
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QWidget::showEvent(event);
    m_activationCounts = true;
    // The activation that follows a show can call formActivate again through changeEvent, so
    // overrides must tolerate repeated calls.
    formActivate();
}

void MervikWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        // When activation is lost to a modal box this becomes false, and the next gain skips
        // formActivate once.
        m_activationCounts = QApplication::activeModalWidget() == nullptr;
        return;
    }
    if (m_activationCounts)
        formActivate();
    m_activationCounts = true;
}
