// The progress window: its gauge, its Stop button and how it closes.
#include "shell/TComputing.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/Gauge.h"
#include "shell/core/ModelState.h"

TComputing::TComputing()
    : MervikWindow(QStringLiteral("Computing"), QStringLiteral("Program is computing..."))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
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

TComputing::~TComputing() { setLongCallWatcher(m_previousWatcher); }

void TComputing::StopButtonClick() { state().StopRequested = true; }

void TComputing::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        StopButton->click();
        break;
    default:
        MervikWindow::keyPressEvent(event);
    }
}

void TComputing::closeEvent(QCloseEvent* event)
{
    if (m_computationRunning) {
        event->ignore();
        return;
    }
    MervikWindow::closeEvent(event);
}
