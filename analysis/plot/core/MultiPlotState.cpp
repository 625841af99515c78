// The bookkeeping behind the MultiPlot menu.
#include "analysis/plot/core/MultiPlotState.h"

// Keeps which of the five series the next run writes into: a run marks the current one used, and a
// click claims a free one or frees a used one.
void MultiPlotState::reset(bool allItems)
{
    m_current = 1;
    for (int item = allItems ? 1 : 2; item <= SeriesCount; ++item)
        m_inUse[static_cast<unsigned>(item - 1)] = false;
}

void MultiPlotState::markCurrentInUse()
{
    // Before the first reset the current series is 0, which has no array slot.
    if (m_current >= 1)
        m_inUse[static_cast<unsigned>(m_current - 1)] = true;
}

MultiPlotState::Click MultiPlotState::click(int item)
{
    bool& used = m_inUse[static_cast<unsigned>(item - 1)];
    if (!used) {
        m_current = item;
        return Click::Added;
    }
    used = false;
    if (item == 1)
        return Click::Removed;
    m_current = 1;
    return Click::RemovedAndCurrentReset;
}

const char* multiPlotCaption(bool inUse) { return inUse ? "Remove" : "Add"; }
