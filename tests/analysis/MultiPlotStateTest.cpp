// The MultiPlot bookkeeping through sequences of resets, runs and item clicks.
#include <gtest/gtest.h>
#include <string>

#include "analysis/plot/core/MultiPlotState.h"

namespace {

// Events: "R" the main window's reset of items 2..5, "B" the reset of all five (the
// bifurcation window's), "O" a run (the settings OK), "1".."5" a click on that item.
struct Sequence {
    const char* events;
    int current;
    const char* captions;  // R = "Remove", A = "Add", items 1..5
};

void play(MultiPlotState& multiPlot, const std::string& events)
{
    for (char event : events) {
        if (event == 'R')
            multiPlot.reset(false);
        else if (event == 'B')
            multiPlot.reset(true);
        else if (event == 'O')
            multiPlot.markCurrentInUse();
        else
            multiPlot.click(event - '0');
    }
}

std::string captions(const MultiPlotState& multiPlot)
{
    std::string text;
    for (int item = 1; item <= MultiPlotState::SeriesCount; ++item)
        text += multiPlotCaption(multiPlot.inUse(item))[0];
    return text;
}

}

TEST(MultiPlotState, ClickSequences)
{
    const Sequence sequences[] = {
        {"", 0, "RAAAA"},          // as designed, before the first reset
        {"O", 0, "RAAAA"},         // a run into the spare series marks nothing
        {"R", 1, "RAAAA"},
        {"RO3", 3, "RAAAA"},       // Add makes the series current; the run marks it
        {"RO3O", 3, "RARAA"},
        {"RO33", 3, "RAAAA"},      // Add again after a cancelled dialog
        {"RO3O1", 3, "AARAA"},     // Remove 1 while 3 is current: 3 stays current
        {"RO3O1O", 3, "AARAA"},
        {"RO4O3O4", 1, "RARAA"},   // Remove 4 while 3 is current: 1 becomes current
        {"RO3O3", 1, "RAAAA"},     // Remove the current series 3
        {"RO1", 1, "AAAAA"},       // Remove 1 while 1 is current
        {"RO1O", 1, "RAAAA"},
        {"RO2O3O4O5O", 5, "RRRRR"},
        {"RO2O3O1R", 1, "AAAAA"},  // the reset leaves item 1 as it was
        {"RO2O3OR", 1, "RAAAA"},
        {"RO2OB", 1, "AAAAA"},
        {"BO", 1, "RAAAA"},
    };
    for (const Sequence& sequence : sequences) {
        MultiPlotState multiPlot;
        play(multiPlot, sequence.events);
        EXPECT_EQ(multiPlot.current(), sequence.current) << sequence.events;
        EXPECT_EQ(captions(multiPlot), sequence.captions) << sequence.events;
    }
}

TEST(MultiPlotState, ClicksTellWhatHappened)
{
    MultiPlotState multiPlot;
    multiPlot.reset(false);
    multiPlot.markCurrentInUse();
    EXPECT_EQ(multiPlot.click(2), MultiPlotState::Click::Added);
    multiPlot.markCurrentInUse();
    EXPECT_EQ(multiPlot.click(1), MultiPlotState::Click::Removed);
    EXPECT_EQ(multiPlot.click(2), MultiPlotState::Click::RemovedAndCurrentReset);
}
