// Offering Stop for a long call of the model's Lua code.
#include "shell/LongCallProgress.h"

#include <QCoreApplication>

#include "shell/core/ModelState.h"

bool LongCallProgress::tick(std::chrono::milliseconds elapsed)
{
    if (!m_offer && ProgressScope::stopIsLive()) {
        QCoreApplication::processEvents();
        return state().StopRequested;
    }
    if (elapsed < OfferDelay)
        return false;
    // A Stop button scope forgets a Stop that nothing took, and shows the window unless
    // it is up already.
    if (!m_offer)
        m_offer.emplace();
    m_offer->letUserInterfaceRun();
    return m_offer->takeStopRequest();
}

void LongCallProgress::callEnded() { m_offer.reset(); }
