// The parameter basins through their windows: the main-window command, the candidate
// table, Run, the refusals, the parameters that come back after every kind of run, and
// the recompute after Accept.
#include <QCheckBox>
#include <QTableWidget>

#include "analysis/image/CellColourControls.h"
#include "BasinsFixture.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"

namespace {

using Rows = std::vector<std::string>;

class ParameterBasinsWindowTest : public BasinsTest {};

// Values in every parameter slot, with more digits than any dialog shows.
void fillParameterValues()
{
    // Slots count from 1. Slot 1 gets 3.1 plus 1e-17, a tail that survives where long double is
    // wider than double, but not a trip through double or through dialog text. An exact comparison
    // after a run therefore notices a restore that took such a detour.
    for (int i = 1; i <= MaxSlots; ++i)
        state().ParameterValues[i] = 3 + 0.1L * i + 1e-17L;
}

}

TEST_F(ParameterBasinsWindowTest, TheMainWindowCommandFillsTheDialogForTheModel)
{
    loadModel(LogisticModel);
    forms().Form1->ToolParBasins->trigger();
    TPerCycles& dialog = *perCycles();
    ASSERT_TRUE(dialog.isVisible());
    const StringGrid& grid = *dialog.CycleGrid;
    EXPECT_EQ(grid.columnCount(), 2);
    // One heading row and one candidate. Cells are addressed by column first, then row.
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 0), "Nr.");
    EXPECT_EQ(grid.cell(1, 0), "Cycle Period");
    EXPECT_EQ(grid.cell(1, 1), "1");
    // Row 100 lies far beyond the two rows shown: the default periods are filled in up front, and
    // the row count limits what is visible.
    EXPECT_EQ(grid.cell(0, 100), "100");
    EXPECT_EQ(grid.cell(1, 100), "100");
    const StringGrid& domain = *dialog.DomainGrid;
    EXPECT_EQ(domain.cell(0, 1), "r");
    EXPECT_EQ(domain.cell(0, 2), "d");
    EXPECT_EQ(domain.cell(3, 2), "450");
    EXPECT_EQ(dialog.ParHorizontal->count(), 2);
    EXPECT_EQ(dialog.ParVerticle->currentIndex(), 1);
    EXPECT_EQ(dialog.colours->nonConvergencePanel->objectName(), "NonConPanel");
    EXPECT_EQ(dialog.colours->nonConvergencePanel->colour(), QColor(Qt::white));

    // The candidates follow the spin edit; what was typed stays, shown or not.
    dialog.NumCycles->setValue(4);
    EXPECT_EQ(grid.rowCount(), 5);
    dialog.CycleGrid->setCell(1, 3, QStringLiteral("7"));
    dialog.NumCycles->setValue(2);
    EXPECT_EQ(grid.rowCount(), 3);
    // Row 3 is hidden at this point. Opening the dialog again, by the other command, must not
    // refill the table, or the typed 7 would turn back into the default 3.
    forms().Form1->ParameterBasinsforPeriodicCycles1->trigger();
    dialog.NumCycles->setValue(4);
    EXPECT_EQ(grid.cell(1, 3), "7");
    EXPECT_EQ(grid.cell(1, 4), "4");
}

TEST_F(ParameterBasinsWindowTest, RunPaintsThePeriodsAndLeavesTheBasinsDialogAlone)
{
    prepareLogisticParameterBasins();
    // Unticked beforehand, so that a run which ticks the box while setting itself up is caught by
    // the check after the run.
    basins()->alldim->setChecked(false);
    perCycles()->Button2->click();
    const TBoC& window = *parameterWindow();
    ASSERT_NE(window.cellImage(), nullptr);
    // r = 0.5, 1.5, 2.5: period 1; r = 3.5: period 4; r = 4.5 runs away.
    EXPECT_EQ(classRows(*window.cellImage()), (Rows{"1114D", "1114D"}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(perCycles()->isVisible());
    EXPECT_FALSE(basins()->alldim->isChecked());
    EXPECT_TRUE(recording.errors().isEmpty()) << "an overflow shows no box";
}

TEST_F(ParameterBasinsWindowTest, TheParametersComeBackAfterARunAStopAndARefusal)
{
    prepareLogisticParameterBasins();
    fillParameterValues();
    // A copy from before the first run. The three endings below are each compared with it exactly,
    // not within a tolerance.
    const RealTable before = state().ParameterValues;

    perCycles()->Button2->click();
    EXPECT_EQ(state().ParameterValues, before);

    // 300 by 300 cells keep the run busy long enough for the stop to arrive before the last cell,
    // which is the one checked below.
    setDomain(*perCycles()->DomainGrid, "0.5", "4.5", "300", "0", "1", "300");
    // Arranged before the click, because the click returns when the run is over.
    pressStopLater();
    perCycles()->Button2->click();
    ASSERT_NE(parameterWindow()->cellImage(), nullptr);
    EXPECT_EQ(parameterWindow()->cellImage()->cellClass(300, 300), NotComputed);
    EXPECT_FALSE(state().StopRequested);
    EXPECT_EQ(state().ParameterValues, before);

    // The entry starts like a number, but the trailing letter refuses the whole text. The newest
    // message is the last in the list.
    perCycles()->Epsilon->setText(QStringLiteral("1e-3x"));
    perCycles()->Button2->click();
    EXPECT_EQ(recording.errors().back(), "'1e-3x' is not a valid floating point value");
    EXPECT_EQ(state().ParameterValues, before);
}

TEST_F(ParameterBasinsWindowTest, AModelWithOneParameterIsRefused)
{
    // Line by line: initial values, parameters, plot variables (none here), d for a discrete
    // model, then the equation. With r as the sole parameter there is nothing for a second axis.
    loadModel("x=0.1\r\nr=3\r\n\r\nd\r\nx = r*x*(1-x)\r\n");
    forms().Form1->ParameterBasinsforPeriodicCycles1->trigger();
    perCycles()->Button2->click();
    EXPECT_EQ(recording.errors(), QStringList{"Parameter basins need a model with at least two parameters."});
    EXPECT_FALSE(parameterWindow()->isVisible());
    EXPECT_EQ(parameterWindow()->cellImage(), nullptr);
}

TEST_F(ParameterBasinsWindowTest, AcceptRecomputesTheVisibleImage)
{
    prepareLogisticParameterBasins();
    perCycles()->Button2->click();
    // The command opens the parameters dialog and tags it with the computation that Accept has to
    // repeat, so it must come before Accept.
    parameterWindow()->Parameters1->trigger();
    TParameters& parameters = *forms().Parameters;
    EXPECT_EQ(parameters.Tag, RecomputeCode::ParameterBasins);
    // From x = 2 the orbits run away, but for r = 0.5, which has its fixed point at -1.
    parameters.IniGrid->item(1, 1)->setText(QStringLiteral("2"));
    parameters.accept->click();
    // With the original start value the rows read 1114D. Columns two to four change class, which
    // shows that the new start value reached the recompute.
    EXPECT_EQ(classRows(*parameterWindow()->cellImage()), (Rows{"1DDDD", "1DDDD"}));
    EXPECT_FALSE(forms().Computing->isVisible());
}

TEST_F(ParameterBasinsWindowTest, AcceptComputesTheLastRunAgainNotWhatTheDialogHoldsNow)
{
    prepareLogisticParameterBasins();
    perCycles()->Button2->click();
    // Typed after the run, never confirmed by Run: the recompute does not read it.
    perCycles()->Epsilon->setText(QStringLiteral("abc"));
    // Neither typed text is a number. Reading Epsilon again would raise a message, as in the
    // refusal test above, and the empty error list below rules that out.
    perCycles()->CycleGrid->setCell(1, 1, QStringLiteral("x"));
    parameterWindow()->Parameters1->trigger();
    TParameters& parameters = *forms().Parameters;
    parameters.IniGrid->item(1, 1)->setText(QStringLiteral("2"));
    parameters.accept->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_EQ(classRows(*parameterWindow()->cellImage()), (Rows{"1DDDD", "1DDDD"}));
}
