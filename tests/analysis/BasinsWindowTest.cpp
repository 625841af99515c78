// The basins of attraction through their windows: the main-window command, Run, the
// refusals that change nothing, Stop, the recompute after Accept, the colour panels and
// the cycle finding's double click and table.
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include "analysis/image/CellColourControls.h"
#include "analysis/image/core/ImageSweep.h"
#include "analysis/phase/CycleTable.h"
#include "analysis/phase/Tform2dsettings.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "BasinsFixture.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "stepping/core/Noise.h"
#include "stepping/core/RandomGenerator.h"

namespace {

using Rows = std::vector<std::string>;

class BasinsWindowTest : public BasinsTest {};

}

TEST_F(BasinsWindowTest, TheMainWindowCommandFillsTheDialogForTheModel)
{
    // Three variables, so that the cycle grid needs more columns than a plane has axes and the
    // axis lists have a choice to offer.
    loadModel("x=0, y=0, z=0\r\na=1\r\n\r\nd\r\nx = x\r\n");
    forms().Form1->ToolBasins->trigger();
    TBasins& dialog = *basins();
    ASSERT_TRUE(dialog.isVisible());
    const StringGrid& cycles = *dialog.CycleGrid;
    // The row number, the period and one column for each of the three variables.
    EXPECT_EQ(cycles.columnCount(), 5);
    // The title row counts as a row: one title row and one cycle.
    EXPECT_EQ(cycles.rowCount(), 2) << "one cycle: the spin edit's value";
    const QStringList header{cycles.cell(0, 0), cycles.cell(1, 0), cycles.cell(2, 0), cycles.cell(3, 0),
                             cycles.cell(4, 0)};
    EXPECT_EQ(header, (QStringList{"Nr.", "Cycle Period", "x", "y", "z"}));
    EXPECT_EQ(cycles.cell(0, 1), "1");
    // Row 100 can be read although the grid shows two rows: the texts exist beyond the visible
    // count.
    EXPECT_EQ(cycles.cell(0, 100), "100") << "every row a cycle can take is numbered";
    const StringGrid& domain = *dialog.DomainGrid;
    EXPECT_EQ(domain.cell(0, 1), "x");
    EXPECT_EQ(domain.cell(0, 2), "y");
    EXPECT_EQ(domain.cell(1, 1), "0");
    EXPECT_EQ(domain.cell(2, 2), "1.4");
    EXPECT_EQ(domain.cell(3, 1), "450") << "one cell per pixel of the image control";
    EXPECT_EQ(domain.cell(3, 2), "450");
    EXPECT_EQ(dialog.VarHorizontal->count(), 3);
    EXPECT_EQ(dialog.VarHorizontal->currentIndex(), 0);
    EXPECT_EQ(dialog.VarVerticle->currentIndex(), 1);
    EXPECT_EQ(dialog.colours->CcPanel->colour(), QColor(Qt::red));
    EXPECT_EQ(dialog.colours->nonConvergencePanel->colour(), QColor(Qt::white));
    EXPECT_EQ(dialog.colours->DcPanel->colour(), QColor(Qt::black));

    // Values typed earlier stay; the lists and titles follow the choice.
    dialog.DomainGrid->setCell(2, 1, QStringLiteral("7"));
    // Index 2 is the third variable; the title of the vertical row in the domain grid has to
    // follow at once.
    dialog.VarVerticle->setCurrentIndex(2);
    EXPECT_EQ(domain.cell(0, 2), "z");
    // Opening the dialog again for the same model puts the axis choice back to x and y but leaves
    // the typed maximum of 7 alone.
    forms().Form1->BasinofAttraction1->trigger();
    EXPECT_EQ(domain.cell(2, 1), "7");
    EXPECT_EQ(domain.cell(0, 2), "y");
}

TEST_F(BasinsWindowTest, RunComputesTheImageAndShowsTheWindow)
{
    prepareCubicBasins();
    // The image window stays disabled until a run has given it something to show.
    EXPECT_FALSE(basinWindow()->isEnabled());
    basins()->Button2->click();
    TBoA& window = *basinWindow();
    ASSERT_NE(window.cellImage(), nullptr);
    // Columns are 6 / 4 = 1.5 apart: -3, -1.5, 0, 1.5 and 3. With a = 0.5 the variable y dies out,
    // so both rows are alike.
    EXPECT_EQ(classRows(*window.cellImage()), (Rows{"D2.1D", "D2.1D"}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(basins()->isVisible());
    EXPECT_FALSE(forms().Computing->isVisible());
    EXPECT_TRUE(recording.errors().isEmpty());
    // The bitmap has one pixel per cell, whatever size it is drawn at: resolutions 4 and 1 give 5
    // by 2.
    EXPECT_EQ(window.CellBitmap().size(), QSize(5, 2));
    EXPECT_EQ(window.CellBitmap().pixel(1, 0), qRgb(0, 0, 255)) << "cycle 2 is blue by default";
    // Column 3 is x = 1.5, which settles on cycle 1; column 2, checked next, is x = 0, which stays
    // on the repelling point and takes the non-convergence colour.
    EXPECT_EQ(window.CellBitmap().pixel(3, 1), qRgb(255, 0, 0));
    EXPECT_EQ(window.CellBitmap().pixel(2, 0), qRgb(255, 255, 255));
}

TEST_F(BasinsWindowTest, TheTopRowOfThePictureIsTheDomainsMaximum)
{
    // x on the vertical axis from 0 (does not converge) to 1.5 (cycle 1, red).
    prepareCubicBasins();
    // The axes swap places while the cycle grid keeps its columns in the order of the model's
    // variables, so the cycles need no retyping.
    basins()->VarHorizontal->setCurrentIndex(1);
    basins()->VarVerticle->setCurrentIndex(0);
    // Resolution 1 on both axes gives two by two cells: the top row is x = 1.5, the bottom row x =
    // 0.
    setDomain(*basins()->DomainGrid, "-1", "1", "1", "0", "1.5", "1");
    basins()->Button2->click();
    const TBoA& window = *basinWindow();
    // The probes below lie one or two pixels inside this rectangle, so that they hit cells and not
    // the frame or an edge.
    const FrameRect r = window.ImageRect();
    const QImage& picture = window.Image1->picture();
    EXPECT_EQ(picture.pixel(r.left + 2, r.top + 1), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(r.right - 2, r.top + 1), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(r.left + 2, r.bottom - 2), qRgb(255, 255, 255));
    // Two rows share the height equally, so the colour has to change at the middle; two pixels to
    // either side leave room for rounding.
    EXPECT_EQ(picture.pixel(r.left + 2, (r.top + r.bottom) / 2 - 2), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(r.left + 2, (r.top + r.bottom) / 2 + 2), qRgb(255, 255, 255));
}

TEST_F(BasinsWindowTest, ABadEntryChangesNothing)
{
    // A first good run supplies the image and the picture that the refused runs are compared with.
    prepareCubicBasins();
    basins()->Button2->click();
    const TBoA& window = *basinWindow();
    // QImage shares its pixels until one side writes to them, so this copy keeps the old picture
    // even if the window draws anew.
    const QImage picture = window.Image1->picture();
    struct Case {
        void (*change)(TBasins&);
        const char* message;
    };
    // Two kinds of refusal are mixed here: texts that do not read as a number, where an empty cell
    // is an error and not a zero, and numbers that read well but cannot be computed with.
    const Case cases[] = {
        {[](TBasins& d) { d.Epsilon->setText(QStringLiteral("abc")); }, "'abc' is not a valid floating point value"},
        {[](TBasins& d) { d.Epsilon->setText(QStringLiteral("0")); }, "Epsilon must be greater than 0."},
        {[](TBasins& d) { d.CycleGrid->setCell(3, 2, QString()); }, "'' is not a valid floating point value"},
        {[](TBasins& d) { d.CycleGrid->setCell(1, 1, QStringLiteral("1.5")); }, "'1.5' is not a valid integer value"},
        {[](TBasins& d) { d.DomainGrid->setCell(3, 2, QStringLiteral("0")); }, "The resolution must be at least 1."},
        {[](TBasins& d) { d.DomainGrid->setCell(1, 1, QStringLiteral("x")); }, "'x' is not a valid floating point value"},
        {[](TBasins& d) {
             // A resolution of 9999 makes 10000 cells per axis, together 100 million, twice the
             // limit.
             d.DomainGrid->setCell(3, 1, QStringLiteral("9999"));
             d.DomainGrid->setCell(3, 2, QStringLiteral("9999"));
         },
         "An image of 10000 x 10000 cells is too large: at most 50000000 cells can be computed."},
    };
    for (const Case& c : cases) {
        // Filling the dialog again undoes the change of the case before, so that a case meets one
        // bad entry; the image of the first run survives the reload of the model.
        prepareCubicBasins();
        recording.clear();
        c.change(*basins());
        basins()->Button2->click();
        EXPECT_EQ(recording.errors(), QStringList{QString::fromLatin1(c.message)});
        // Fatal on failure, because the next lines dereference the image.
        ASSERT_NE(window.cellImage(), nullptr);
        EXPECT_EQ(classRows(*window.cellImage()), (Rows{"D2.1D", "D2.1D"})) << c.message;
        // The classes alone could come from another domain; the minimum of -3 ties the image to
        // the first run.
        EXPECT_EQ(window.cellImage()->DomainXMin, -3) << c.message;
        EXPECT_EQ(window.Image1->picture(), picture) << c.message;
        EXPECT_TRUE(basins()->isVisible()) << "the dialog stays for a correction";
        EXPECT_FALSE(forms().Computing->isVisible());
    }
}

TEST_F(BasinsWindowTest, AModelWithOneVariableIsRefused)
{
    loadModel("x=0\r\na=1\r\n\r\nd\r\nx = x\r\n");
    forms().Form1->BasinofAttraction1->trigger();
    // There is no second variable to preselect, so the vertical list stands at no choice.
    EXPECT_EQ(basins()->VarVerticle->currentIndex(), -1);
    basins()->Button2->click();
    EXPECT_EQ(recording.errors(), QStringList{"Basins of attraction need a model with at least two variables."});
    EXPECT_FALSE(basinWindow()->isVisible());
    // The refusal comes before an image is made, so the window still has none.
    EXPECT_EQ(basinWindow()->cellImage(), nullptr);
}

TEST_F(BasinsWindowTest, StopDrawsThePartialImageAndIsTaken)
{
    // The posted Stop is seen at the first pass of the message loop; workers on every
    // core could finish the whole image before a loaded machine gets there.
    const ImageThreadsFixed oneThread(1);
    prepareCubicBasins();
    // 301 by 301 cells, enough work for the Stop to arrive long before the last one.
    setDomain(*basins()->DomainGrid, "-3", "3", "300", "-1", "1", "300");
    // The event must be posted before the click: the click returns when the computation has ended,
    // and the key press is delivered while it runs.
    pressStopLater();
    basins()->Button2->click();
    const CellImage* image = basinWindow()->cellImage();
    ASSERT_NE(image, nullptr);
    // Cells are computed column by column from the top left, so the first cell is done and the
    // last, at the bottom right, is not.
    EXPECT_NE(image->cellClass(0, 0), NotComputed);
    EXPECT_EQ(image->cellClass(300, 300), NotComputed);
    // A cell that was not computed is drawn white.
    EXPECT_EQ(basinWindow()->CellBitmap().pixel(300, 300), qRgb(255, 255, 255));
    // The run has taken the request; left standing, it would end the next computation before its
    // first cell.
    EXPECT_FALSE(state().StopRequested);
    EXPECT_TRUE(basinWindow()->isVisible());
    EXPECT_FALSE(forms().Computing->isVisible());
}

TEST_F(BasinsWindowTest, AFailingModelShowsOneErrorBoxForTheWholeImage)
{
    loadModel("x=0, y=0\r\n\r\n\r\nd\r\nif x > 0.6 then error('out of range') end\r\nx = 0.5*x\r\ny = 0.5*y\r\n");
    forms().Form1->BasinofAttraction1->trigger();
    // The columns are 0, 0.25, 0.5, 0.75 and 1. The last two lie beyond 0.6, so four cells fail at
    // their first step, yet one box appears.
    setDomain(*basins()->DomainGrid, "0", "1", "4", "0", "1", "1");
    setCycle(1, "1", "0", "0");
    basins()->Button2->click();
    EXPECT_EQ(classRows(*basinWindow()->cellImage()), (Rows{"111DD", "111DD"}));
    EXPECT_EQ(recording.errors(), QStringList{"Error in variable/function name"});
}

TEST_F(BasinsWindowTest, AcceptRecomputesTheVisibleImage)
{
    prepareCubicBasins();
    basins()->Button2->click();
    basinWindow()->Parameters1->trigger();
    TParameters& parameters = *forms().Parameters;
    // The tag tells the parameter dialog which computation its Accept button has to start.
    EXPECT_EQ(parameters.Tag, RecomputeCode::Basins);
    EXPECT_FALSE(forms().Form1->isEnabled()) << "the other windows wait for the dialog";
    // The rows start at y = 1 and y = -1, so y triples with each step in both, and even the column
    // x = 0, which did not converge before, now diverges.
    parameters.ParGrid->item(1, 1)->setText(QStringLiteral("3"));   // y' = 3y runs away
    parameters.accept->click();
    EXPECT_EQ(classRows(*basinWindow()->cellImage()), (Rows{"DDDDD", "DDDDD"}));

    // Hidden, the window is not recomputed.
    basinWindow()->close();
    basinWindow()->Parameters1->trigger();
    // With a back at 0.5 a recompute would bring the first image back, so the unchanged D rows
    // show that none took place.
    parameters.ParGrid->item(1, 1)->setText(QStringLiteral("0.5"));
    parameters.accept->click();
    EXPECT_EQ(classRows(*basinWindow()->cellImage()), (Rows{"DDDDD", "DDDDD"}));
}

TEST_F(BasinsWindowTest, AcceptComputesTheLastRunAgainNotWhatTheDialogHoldsNow)
{
    prepareCubicBasins();
    basins()->Button2->click();
    // Typed after the run, never confirmed by Run: the recompute does not read it.
    basins()->Epsilon->setText(QStringLiteral("abc"));
    // A valid domain that differs from the run's: if the recompute read the dialog, the image
    // would have three columns and start at 0.
    setDomain(*basins()->DomainGrid, "0", "1", "2", "0", "1", "2");
    basinWindow()->Parameters1->trigger();
    TParameters& parameters = *forms().Parameters;
    parameters.ParGrid->item(1, 1)->setText(QStringLiteral("3"));   // y' = 3y runs away
    parameters.accept->click();
    // Reading the epsilon field would have raised an error about 'abc'.
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    const CellImage& image = *basinWindow()->cellImage();
    EXPECT_EQ(classRows(image), (Rows{"DDDDD", "DDDDD"}));
    EXPECT_EQ(image.DomainXMin, -3);
    EXPECT_EQ(basins()->Epsilon->text(), "abc") << "the dialog keeps what was typed";
}

TEST_F(BasinsWindowTest, ARunTellsHowItEnded)
{
    prepareCubicBasins();
    // The settings are read from the dialog once; the later runs use altered copies and hand them
    // to the window directly, without the Run button.
    const std::optional<BasinsSettings> settings = basins()->checkedSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(basinWindow()->run(*settings), RunOutcome::Completed);

    BasinsSettings large = *settings;
    large.domain.horizontal.resolution = 300;
    large.domain.vertical.resolution = 300;
    const ImageThreadsFixed oneThread(1);   // so that the posted Stop comes before the end
    // Posted just before the run, because it ends the first computation that lets events through.
    pressStopLater();
    EXPECT_EQ(basinWindow()->run(large), RunOutcome::Stopped);

    BasinsSettings unusable = *settings;
    unusable.epsilon = 0;
    EXPECT_EQ(basinWindow()->run(unusable), RunOutcome::Refused);
    EXPECT_EQ(recording.errors(), QStringList{"Epsilon must be greater than 0."});
    // 300 is the resolution of the stopped run, not the 4 of the first: a stopped run leaves its
    // partial image in place, and the refused one does not replace it.
    EXPECT_EQ(basinWindow()->cellImage()->XResolution, 300) << "the refused run changed nothing";
}

TEST_F(BasinsWindowTest, ARefusedRunDoesNotReseed)
{
    prepareCubicBasins();
    // Two different seeds make a reseed visible: with the fixed-seed option on, a run copies
    // NoiseSeed into GeneratorSeed, so 7 turns into 1234.
    NoiseSeed = 1234;
    GeneratorSeed = 7;
    state().FixRandomSeed = true;
    basins()->Epsilon->setText(QStringLiteral("0"));
    basins()->Button2->click();
    // The settings have to be checked before the generator is touched; in the other order this
    // would already be 1234.
    EXPECT_EQ(GeneratorSeed, 7u);
    basins()->Epsilon->setText(QStringLiteral("0.001"));
    basins()->Button2->click();
    EXPECT_EQ(GeneratorSeed, 1234u) << "a run reseeds (no noise drew since)";
}

TEST_F(BasinsWindowTest, CloseReleasesTheImageAndTheCloseBoxKeepsIt)
{
    prepareCubicBasins();
    basins()->Button2->click();
    // The title bar's close box just hides the window, and its image can still be read afterwards.
    // The Close command, tried next, also gives up the image and the bitmap.
    closeFromWindowSystem(basinWindow());
    EXPECT_FALSE(basinWindow()->isVisible());
    EXPECT_NE(basinWindow()->cellImage(), nullptr);
    // A new run brings the hidden window back, so that the Close command is tried on a visible
    // one.
    basins()->Button2->click();
    basinWindow()->Close1->trigger();
    EXPECT_FALSE(basinWindow()->isVisible());
    EXPECT_EQ(basinWindow()->cellImage(), nullptr);
    EXPECT_TRUE(basinWindow()->CellBitmap().isNull());

    // Settings... shows the dialog as it was left.
    basins()->Button2->click();
    // Typed without a run, so a dialog that was filled from the last run's settings would show
    // 0.001 instead.
    basins()->Epsilon->setText(QStringLiteral("0.5"));
    basinWindow()->PlotSettings1->trigger();
    EXPECT_TRUE(basins()->isVisible());
    EXPECT_EQ(basins()->Epsilon->text(), "0.5");
}

TEST_F(BasinsWindowTest, ThePanelsChooseTheColoursOfLaterImages)
{
    prepareCubicBasins();
    CellColourControls& colours = *basins()->colours;
    // The spin edit selects the cycle whose colour the panel shows and changes: from here on it is
    // cycle 2.
    colours.SpinEdit1->setValue(2);
    EXPECT_EQ(colours.CcPanel->colour(), QColor(Qt::blue));
    // The answers are used up in the order of the clicks below; the empty one stands for a
    // cancelled colour dialog.
    recording.colourAnswers.push_back(QColor(0, 255, 0));
    recording.colourAnswers.push_back(std::nullopt);
    recording.colourAnswers.push_back(QColor(10, 20, 30));
    colours.CcPanelClick();
    colours.DcPanelClick();   // cancelled
    colours.nonConvergencePanelClick();
    EXPECT_EQ(state().CycleColors[2], 0x00FF00u);
    EXPECT_EQ(state().CycleColors[1], WinRed);
    EXPECT_EQ(state().DivergenceColor, WinBlack);
    // Colours are stored with red in the lowest byte: 10, 20, 30 is 0x0A, 0x14, 0x1E, written from
    // blue down to red as 0x1E140A.
    EXPECT_EQ(state().NonConvergenceColor, 0x1E140Au);
    EXPECT_EQ(colours.CcPanel->colour(), QColor(0, 255, 0));
    EXPECT_EQ(colours.nonConvergencePanel->colour(), QColor(10, 20, 30));
    ASSERT_EQ(recording.colourRequests.size(), 3u);
    // The second request comes from the divergence panel, whose own colour is black; it still
    // opens with the green just chosen for cycle 2.
    EXPECT_EQ(recording.colourRequests[1], QColor(0, 255, 0)) << "the dialog opens with its last colour";

    basins()->Button2->click();
    // Column 1 is x = -1.5, on cycle 2, and column 2 is x = 0, without convergence: the two
    // colours that were changed.
    EXPECT_EQ(basinWindow()->CellBitmap().pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(basinWindow()->CellBitmap().pixel(2, 0), qRgb(10, 20, 30));
    // A later change of a colour does not repaint the image.
    recording.colourAnswers.push_back(QColor(1, 2, 3));
    colours.CcPanelClick();
    EXPECT_EQ(basinWindow()->CellBitmap().pixel(1, 0), qRgb(0, 255, 0));
}

TEST_F(BasinsWindowTest, ADoubleClickFindsACycleThroughThePhasePlot)
{
    prepareCubicBasins();
    // Rows 1 and 2 are filled by the preparation, so the third is the free row that the found
    // cycle will go to.
    basins()->NumCycles->setValue(3);
    // An unusual number, so that finding it again in the phase plot's settings shows that it was
    // carried over.
    basins()->StartIterations->setValue(321);
    // The view receives its mouse events through the viewport, so the click has to be sent there
    // and not to the grid itself.
    QTest::mouseDClick(basins()->CycleGrid->viewport(), Qt::LeftButton);
    Tform2dsettings& phaseSettings = *forms().form2dsettings;
    EXPECT_EQ(control<QSpinBox>(&phaseSettings, "SpinEdit1")->value(), 100);
    EXPECT_EQ(control<QSpinBox>(&phaseSettings, "SpinEdit2")->value(), 321);
    EXPECT_TRUE(control<QCheckBox>(&phaseSettings, "plotboxes")->isChecked());
    TParameters& parameters = *forms().Parameters;
    ASSERT_TRUE(parameters.isVisible());
    EXPECT_EQ(parameters.Tag, RecomputeCode::CycleFinding);
    // Unlike the recompute of the basins, where the parameter dialog locks the main window.
    EXPECT_TRUE(forms().Form1->isEnabled()) << "the other windows stay usable";
    // The dialog has registered itself as the table that the end of the next phase plot is stored
    // in.
    EXPECT_EQ(cycleTable(), basins());

    // From x = 1.5 the orbit settles on the fixed point (1, 0); its end fills row 3.
    parameters.IniGrid->item(1, 1)->setText(QStringLiteral("1.5"));
    parameters.accept->click();
    EXPECT_TRUE(forms().plot2Dmain->isVisible());
    const StringGrid& grid = *basins()->CycleGrid;
    // The cubic's slope at 1 is 0, so the orbit from 1.5 closes in on 1 very fast and the cell
    // reads plainly 1; y starts at 0 and stays there.
    EXPECT_EQ(grid.cell(2, 3), "1");
    EXPECT_EQ(grid.cell(3, 3), "0");
    EXPECT_EQ(grid.cell(1, 3), "") << "the period is the user's";
    EXPECT_EQ(grid.cell(2, 1), "1") << "the rows before keep their cycles";
}

TEST_F(BasinsWindowTest, CycleFindingStoresTheStateInTheFirstFreeRow)
{
    prepareCubicBasins();
    basins()->VarHorizontal->setCurrentIndex(1);
    // The lists count from 0 and the variables from 1: index 1 is variable 2. The vertical list
    // already stood there, so both axes now name y.
    EXPECT_EQ(cycleTable()->horizontalVariable(), 2);
    EXPECT_EQ(cycleTable()->verticalVariable(), 2);
    StringGrid& grid = *basins()->CycleGrid;
    TStateVector end;
    end[1] = 0.1L;
    end[2] = -2.5e-7L;

    basins()->NumCycles->setValue(3);
    // Emptying the two values makes row 2 free although its period is still filled in: the period
    // does not count. Row 3 is empty too, so the lower number decides.
    grid.setCell(2, 2, QString());
    grid.setCell(3, 2, QString());
    cycleTable()->storeCycleState(end, 2);
    EXPECT_EQ(grid.cell(2, 2), "0.1");
    EXPECT_EQ(grid.cell(3, 2), "-2.5E-7");
    EXPECT_EQ(grid.cell(1, 2), "1") << "the period is the user's";

    // Rows 1 and 2 filled: row 3 takes it, filled or not.
    grid.setCell(2, 3, QStringLiteral("9"));
    // One new value is enough to tell this store from the one before.
    end[1] = 4;
    cycleTable()->storeCycleState(end, 2);
    EXPECT_EQ(grid.cell(2, 3), "4");
    EXPECT_EQ(grid.cell(2, 2), "0.1");

    // With a single row in use there is no free one, and the filled row 1 is overwritten.
    basins()->NumCycles->setValue(1);
    end[1] = 5;
    cycleTable()->storeCycleState(end, 2);
    EXPECT_EQ(grid.cell(2, 1), "5");
    // Raising the count again brings row 3 back into view with the text it had.
    basins()->NumCycles->setValue(3);
    EXPECT_EQ(grid.cell(2, 3), "4") << "rows beyond the count keep their texts";
}

TEST_F(BasinsWindowTest, TheDialogGivesItsSettingsAndGridsTheRoomTheyNeed)
{
    loadModel(CubicModel);
    forms().Form1->BasinofAttraction1->trigger();
    // Qt settles layouts through posted events, so the heights are final once these have been
    // handled; the loop does the same after a change of the row count.
    QCoreApplication::processEvents();
    EXPECT_GE(basins()->GroupBox1->height(), basins()->GroupBox1->minimumSizeHint().height());
    for (int cycles : {1, 5, 10}) {
        basins()->NumCycles->setValue(cycles);
        QCoreApplication::processEvents();
        const StringGrid& grid = *basins()->CycleGrid;
        // Every row of a small table shows; none is cut or scrolled away.
        EXPECT_GE(grid.viewport()->height(), grid.verticalHeader()->length()) << cycles;
        // The header's length is the sum of the row heights, so a viewport at least that tall
        // shows the whole table. The domain grid is checked again for each count, because a
        // growing cycle grid could take its room.
        EXPECT_GE(basins()->DomainGrid->viewport()->height(), basins()->DomainGrid->verticalHeader()->length());
    }
}
