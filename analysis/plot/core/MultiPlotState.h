// Which of the five series of a MultiPlot window is current and which hold a curve.
#pragma once

#include <array>

// Series K is "in use" from the run that computed it until it is removed or the window
// is reset; its menu item reads "Remove" while in use and "Add" while free. The current
// series is the one the next run writes into.
class MultiPlotState {
public:
    static constexpr int SeriesCount = 5;

    enum class Click {
        Added,                   // the item was free: its series is now current
        Removed,                 // item 1 was in use: freed, the current series stays
        RemovedAndCurrentReset,  // item 2..5 was in use: freed, series 1 is current
    };

    // 1..5; 0 before the first reset, when runs write into a spare series.
    int current() const { return m_current; }
    bool inUse(int item) const { return m_inUse[static_cast<unsigned>(item - 1)]; }

    // The analysis command of the main window: series 1 current, items 2..5 free (with
    // allItems also item 1).
    void reset(bool allItems);
    // A run into the current series is about to start.
    void markCurrentInUse();
    // Series 1 becomes current; which items are in use stays.
    void makeFirstCurrent() { m_current = 1; }
    // A click on item 1..5. The caller empties the series of a removed item.
    Click click(int item);

private:
    int m_current = 0;
    std::array<bool, SeriesCount> m_inUse{true, false, false, false, false};
};

// The caption of an item: "Remove" while its series is in use, "Add" while it is free.
const char* multiPlotCaption(bool inUse);
