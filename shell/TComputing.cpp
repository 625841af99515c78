// The progress window: its gauge, its Stop button and how it closes.
#include "shell/TComputing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/Gauge.h"
#include "shell/core/ModelState.h"

TComputing::TComputing()
    : MervikWindow(QStringLiteral("Computing"), QStringLiteral("Program is computing..."))
{
    setFrameHints(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Bar = new Gauge;
    Bar->setObjectName(QStringLiteral("Bar"));
    StopButton = new QPushButton(QStringLiteral("Stop"));
    StopButton->setObjectName(QStringLiteral("StopButton"));
    StopButton->setDefault(true);
    connect(StopButton, &QPushButton::clicked, this, &TComputing::StopButtonClick);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Bar);
    layout->addWidget(StopButton, 0, Qt::AlignHCenter);
    StopButton->setFocus();
    m_previousWatcher = setLongCallWatcher(&m_longCalls);
}

// This body runs before the members are destroyed, so m_longCalls is no longer registered when it
// goes. If two such windows overlap, the newer must be destroyed first, or the wrong watcher is
// put back.
TComputing::~TComputing() { setLongCallWatcher(m_previousWatcher); }

void TComputing::computationStarted()
{
    // Modality can only change while the window is hidden.
    hide();
    setWindowModality(Qt::ApplicationModal);
    m_computationRunning = true;
    qApp->installEventFilter(this);
    show();
    bringToFront();
}

void TComputing::computationEnded()
{
    qApp->removeEventFilter(this);
    m_computationRunning = false;
    hide();
    setWindowModality(Qt::NonModal);
}

void TComputing::bringToFront()
{
    m_frontPending = false;
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

bool TComputing::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::ZOrderChange && type != QEvent::WindowActivate)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    // A message box or file dialog of the computation belongs in front of this window.
    if (!window || window == this || !window->isWindow() || window->isModal() || m_frontPending)
        return false;
    const Qt::WindowType kind = window->windowType();
    if (kind == Qt::Popup || kind == Qt::ToolTip)
        return false;
    // Once the other window has come up (a window system carries out a raise only
    // when the request reaches it).
    m_frontPending = true;
    QMetaObject::invokeMethod(this, &TComputing::bringToFront, Qt::QueuedConnection);
    return false;
}

void TComputing::StopButtonClick() { state().StopRequested = true; }

void TComputing::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // click() emits clicked, so the keys take the same path as the mouse, through
        // StopButtonClick.
        StopButton->click();
        break;
    default:
        MervikWindow::keyPressEvent(event);
    }
}

void TComputing::closeEvent(QCloseEvent* event)
{
    // Code that ends a computation must call setComputationRunning(false) before it closes the
    // window; otherwise the close is ignored here.
    if (m_computationRunning) {
        event->ignore();
        return;
    }
    MervikWindow::closeEvent(event);
}
