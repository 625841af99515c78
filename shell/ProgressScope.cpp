// Showing, driving and hiding the progress window around a computation.
#include "shell/ProgressScope.h"

#include <QCoreApplication>

#include "shell/Forms.h"
#include "shell/Gauge.h"
#include "shell/core/ModelState.h"
#include "shell/TComputing.h"

namespace {

// Both counters are shared by every scope in the program: the constructor raises them and the
// destructor lowers them. With a StopButton scope inside a RepaintOnly one they stand at 2 and 1,
// and at 1 and 0 once the inner scope has gone.
int openScopes = 0;
int openStopScopes = 0;

}

ProgressScope::ProgressScope(Input input) : m_input(input), m_outermost(openScopes == 0)
{
    ++openScopes;
    if (m_input == Input::StopButton) {
        ++openStopScopes;
        state().StopRequested = false;
    }
    TComputing* window = forms().Computing;
    if (!m_outermost || !window)
        return;
    // Nested scopes have returned by now, so they leave the gauge where the outer computation put
    // it.
    window->Bar->setProgress(0);
    window->computationStarted();
}

ProgressScope::~ProgressScope()
{
    --openScopes;
    if (m_input == Input::StopButton)
        --openStopScopes;
    TComputing* window = forms().Computing;
    if (!m_outermost || !window)
        return;
    window->computationEnded();
}

void ProgressScope::setRange(int count)
{
    if (TComputing* window = forms().Computing) {
        window->Bar->setMinValue(0);
        window->Bar->setMaxValue(count);
    }
}

void ProgressScope::setProgress(int position)
{
    if (TComputing* window = forms().Computing)
        window->Bar->setProgress(position);
}

void ProgressScope::letUserInterfaceRun()
{
    if (m_input == Input::StopButton) {
        QCoreApplication::processEvents();
        return;
    }
    // Only a changed percentage is worth a pass of the loop; input stays queued.
    TComputing* window = forms().Computing;
    const int percentage = window ? window->Bar->percentage() : 0;
    // The remembered value starts at -1, so a first reading of 0 still runs the loop once. Without
    // a window the reading stays 0 and later calls return here.
    if (percentage == m_repaintedPercentage)
        return;
    m_repaintedPercentage = percentage;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool ProgressScope::takeStopRequest()
{
    ModelState& s = state();
    // Reading also clears the request, so one press of Stop is reported once.
    const bool requested = s.StopRequested;
    s.StopRequested = false;
    return requested;
}

bool ProgressScope::stopIsLive() { return openStopScopes > 0; }
