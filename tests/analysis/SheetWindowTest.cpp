// The spreadsheet through its window: the main window's command, the grid after Apply,
// its size from one fill to the next, the "Overflow" mark after Accept, the user's
// edits, Save As through the data-series building, the reseed and the number texts.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "analysis/spreadsheet/SheetTableModel.h"
#include "analysis/spreadsheet/TSheet.h"
#include "SessionTest.h"
#include "TextRoom.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "stepping/core/Noise.h"
#include "stepping/core/RandomGenerator.h"
#include "stepping/TNoiseForm.h"

namespace {

// x counts the steps taken; the step from x = a fails with a division by zero.
const QByteArray CountingModel = "x=0\r\na=1000\r\n\r\nd\r\nif x == a then x = x/0 end\r\nx = x + 1\r\n";

// Drives the sheet through its boxes, buttons and menu actions and reads the cells from the table
// model behind the view. A model has to be loaded before the sheet is filled.
class SheetWindowTest : public SessionTest {
protected:
    TSheet* sheet() { return forms().Sheet; }
    const SheetTableModel& grid() { return sheet()->grid(); }

    // The arguments are s, N and k of the window. A spin box clamps what it is given, so they must
    // lie within the ranges checked in the first test, or other settings would be applied.
    void apply(int start, int iterations, int iterate)
    {
        sheet()->time_start->setValue(start);
        sheet()->time_iterations->setValue(iterations);
        sheet()->iteratese->setValue(iterate);
        sheet()->Button2->click();
    }

    // Row 0 holds the captions, so the data start at row 1. cell() takes the column before the
    // row.
    QStringList row(int r)
    {
        QStringList cells;
        for (int c = 0; c < grid().gridColumns(); ++c)
            cells << grid().cell(c, r);
        return cells;
    }
};

}

TEST_F(SheetWindowTest, TheCommandShowsTheWindowWithItsSettingsAndTheEmptyDesignGrid)
{
    loadModel(CountingModel);
    forms().Form1->Spreadsheet1->trigger();
    ASSERT_TRUE(sheet()->isVisible());
    EXPECT_EQ(sheet()->windowTitle(), "Time Series Sheet");
    // Each entry gives the box, its minimum, its maximum and its initial value.
    const std::tuple<QSpinBox*, int, int, int> boxes[] = {{sheet()->time_start, 0, 50000, 0},
                                                          {sheet()->time_iterations, 1, 50000, 1000},
                                                          {sheet()->iteratese, 1, 100, 1}};
    for (const auto& [box, minimum, maximum, value] : boxes) {
        EXPECT_EQ(box->minimum(), minimum) << box->objectName().toStdString();
        EXPECT_EQ(box->maximum(), maximum);
        EXPECT_EQ(box->value(), value);
    }
    // Until the first fill the grid has its design size, 6 by 100, with empty captions and no link
    // to the model's one variable.
    EXPECT_EQ(grid().gridColumns(), 6);
    EXPECT_EQ(grid().gridRows(), 100);
    EXPECT_EQ(row(0), QStringList(6, QString()));
    // The documented widths at least, and room for the widest value.
    EXPECT_GE(sheet()->Grid->columnWidth(0), 64);
    EXPECT_GE(sheet()->Grid->columnWidth(1), 63);
    // The sample text has a sign, leading zeros and seven significant digits, and the column must
    // be wider than that text alone.
    EXPECT_GT(sheet()->Grid->columnWidth(1),
              sheet()->Grid->fontMetrics().horizontalAdvance(QStringLiteral("-0.0001234568")));
    EXPECT_EQ(sheet()->Grid->verticalHeader()->defaultSectionSize(), 18);

    // The button and the menu's Close both hide the window, and either of the main window's
    // commands shows the same one again.
    sheet()->Button1->click();
    EXPECT_FALSE(sheet()->isVisible());
    forms().Form1->ToolSpreadsheet->trigger();
    EXPECT_TRUE(sheet()->isVisible());
    sheet()->Close1->trigger();
    EXPECT_FALSE(sheet()->isVisible());
}

TEST_F(SheetWindowTest, ApplyListsTheTimeAndTheStateRowByRow)
{
    loadModel(CountingModel);
    forms().Form1->Spreadsheet2->trigger();
    sheet()->Button2->click();   // the defaults: s = 0, N = 1000, k = 1
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_EQ(grid().gridColumns(), 2);
    // One row for each of the 1000 times, plus the caption row.
    EXPECT_EQ(grid().gridRows(), 1001);
    EXPECT_EQ(row(0), (QStringList{"Time", "x"}));
    EXPECT_EQ(row(1), (QStringList{"0", "0"}));
    EXPECT_EQ(row(2), (QStringList{"1", "1"}));
    EXPECT_EQ(row(1000), (QStringList{"999", "999"}));

    // Row r shows the time s + (r - 1) * k, so row 100 is at 10 + 99 * 5 = 505. x equals the time
    // because it counts the steps.
    apply(10, 1000, 5);
    EXPECT_EQ(row(1), (QStringList{"10", "10"}));
    EXPECT_EQ(row(2), (QStringList{"15", "15"}));
    EXPECT_EQ(row(3), (QStringList{"20", "20"}));
    EXPECT_EQ(row(100), (QStringList{"505", "505"}));

    // The grid follows each fill: fewer rows, and more columns for a larger model.
    apply(0, 10, 1);
    EXPECT_EQ(grid().gridRows(), 11);
    loadModel("x=0, y=0.5\r\n\r\nk\r\nd\r\nx = x + 1\r\ny = y / 2\r\nk = x + y\r\n");
    EXPECT_EQ(row(0), (QStringList{"Time", "x"}));   // a new model leaves the grid alone
    forms().Form1->Spreadsheet1->trigger();
    apply(0, 10, 1);
    EXPECT_EQ(grid().gridColumns(), 4);
    EXPECT_EQ(row(0), (QStringList{"Time", "x", "y", "k"}));
    // After one step x is 1 and y is 0.5 / 2 = 0.25. k is computed last and adds the new values,
    // giving 1.25.
    EXPECT_EQ(row(2), (QStringList{"1", "1", "0.25", "1.25"}));
    // Header sections count from zero with Time as section 0, so k is section 3.
    EXPECT_EQ(sheet()->Grid->model()->headerData(3, Qt::Horizontal).toString(), "k");
}

TEST_F(SheetWindowTest, AcceptRefillsTheVisibleSheetAndMarksTheRowAFailedStepLedTo)
{
    loadModel(CountingModel);
    forms().Form1->Spreadsheet1->trigger();
    // 50 rows stay far below a = 1000, so this fill is complete and leaves numbers in the rows
    // that the failed refill must later blank.
    apply(0, 50, 1);
    EXPECT_EQ(row(50), (QStringList{"49", "49"}));

    forms().Parameters->Tag = RecomputeCode::IteratingObjects;
    sheet()->Parameters1->trigger();
    ASSERT_TRUE(forms().Parameters->isVisible());
    EXPECT_FALSE(sheet()->isEnabled());
    EXPECT_FALSE(forms().Form1->isEnabled());
    // Row 1, column 1 is the value of a, the x at which the next step fails.
    forms().Parameters->ParGrid->item(1, 1)->setText(QStringLiteral("20"));
    QTest::mouseClick(forms().Parameters->accept, Qt::LeftButton);
    EXPECT_EQ(forms().Parameters->Tag, RecomputeCode::IteratingObjects);
    EXPECT_TRUE(sheet()->isEnabled());

    // Rows 0 .. 20 as before; the step from 20 fails on the way to row 22.
    EXPECT_EQ(grid().gridRows(), 51);
    EXPECT_EQ(row(21), (QStringList{"20", "20"}));
    EXPECT_EQ(row(22), (QStringList{"21", "Overflow"}));
    // The rows after the mark held 22 to 49 from the previous fill and must not keep those
    // numbers.
    for (int r = 23; r <= 50; ++r)
        EXPECT_EQ(row(r), (QStringList{"", ""})) << r;
    // The failure shows in the shared flag and in the grid, but no error box is raised.
    EXPECT_TRUE(state().ComputationAborted);
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();

    // A failure among the leading steps marks the first row.
    apply(30, 5, 1);
    // The time is still written, although the run failed at 20 and never reached 30.
    EXPECT_EQ(row(1), (QStringList{"30", "Overflow"}));
    EXPECT_EQ(row(2), (QStringList{"", ""}));

    // Hidden, the sheet is not refilled.
    sheet()->Button1->click();
    forms().Form1->Change1->trigger();
    // With a = 1000 a refill would succeed and replace the mark, so its presence afterwards proves
    // that the hidden sheet was left alone.
    forms().Parameters->ParGrid->item(1, 1)->setText(QStringLiteral("1000"));
    QTest::mouseClick(forms().Parameters->accept, Qt::LeftButton);
    EXPECT_EQ(row(1), (QStringList{"30", "Overflow"}));
}

TEST_F(SheetWindowTest, EditsStayInTheGridAndSaveAsWritesTheSeriesAfresh)
{
    loadModel(CountingModel);
    forms().Form1->Spreadsheet1->trigger();
    apply(0, 3, 1);
    QAbstractItemModel& model = *sheet()->Grid->model();
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    // The view's model does not count the caption row, so its row 0 is row 1 of the grid.
    model.setData(model.index(0, 1), QStringLiteral("typed"));
    EXPECT_EQ(row(1), (QStringList{"0", "typed"}));

    // With s = 0 the file's first line holds the state of row 2.
    const QString file = tempPath("sheet.txt");
    recording.answerFile(file);
    sheet()->SaveAs1->trigger();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_EQ(recording.fileRequests.back().filter, "*.txt (*.txt)");
    // The file comes from a new run and not from the cells: the typed text is absent, and the
    // lines hold 1, 2, 3 where the grid's rows are at 0, 1, 2.
    EXPECT_EQ(readFile(file),
              " 1.00000000000000E+0000\r\n 2.00000000000000E+0000\r\n 3.00000000000000E+0000\r\n");
    // Saving does not refill the grid either, so the edit is still there.
    EXPECT_EQ(row(1), (QStringList{"0", "typed"}));

    // With k = 1 and s >= 1, line for row.
    sheet()->time_start->setValue(5);
    recording.answerFile(file);
    sheet()->SaveAs1->trigger();
    EXPECT_EQ(readFile(file),
              " 5.00000000000000E+0000\r\n 6.00000000000000E+0000\r\n 7.00000000000000E+0000\r\n");
    EXPECT_EQ(grid().gridRows(), 4);

    // The request count shows that the dialog was really opened, so the unchanged file is due to
    // the cancel.
    const std::size_t asked = recording.fileRequests.size();
    recording.cancelFile();
    sheet()->SaveAs1->trigger();
    EXPECT_EQ(recording.fileRequests.size(), asked + 1);
    EXPECT_EQ(readFile(file),
              " 5.00000000000000E+0000\r\n 6.00000000000000E+0000\r\n 7.00000000000000E+0000\r\n");

    // The next fill writes over the edit.
    sheet()->Button2->click();
    EXPECT_EQ(row(1), (QStringList{"5", "5"}));
}

TEST_F(SheetWindowTest, EveryFillRestartsTheGeneratorWhenTheSeedIsFixed)
{
    loadModel(CountingModel);
    forms().Form1->Spreadsheet1->trigger();
    // Two different values tell the fixed seed from the generator's current one. The counting
    // model draws no random numbers, so GeneratorSeed changes here only if the fill resets it.
    NoiseSeed = 4321;
    GeneratorSeed = 7;
    sheet()->Button2->click();
    EXPECT_EQ(GeneratorSeed, 7u);
    // With the seed fixed, the fill copies NoiseSeed into the generator; before, it left the 7
    // alone.
    forms().NoiseForm->fix_rnd->setChecked(true);
    sheet()->Button2->click();
    EXPECT_EQ(GeneratorSeed, 4321u);
}

TEST(SheetGridText, ValuesShowInTheGeneralFormatWithSevenDigits)
{
    // The run is put together by hand, without a model or a window. With one variable there is one
    // value per row, so the values, rowsWritten and the row count in the settings all have to be
    // seven.
    SheetRun run;
    run.settings = {0, 7, 1};
    run.variables = 1;
    run.values = {0.000123456789L, 0.00001234L, 123456789, 2.5L, 1200, 0, -0.5L};
    run.rowsWritten = 7;
    SheetTableModel model;
    model.showRun(run, {QStringLiteral("x")});
    // 0.000123456789 is rounded to seven digits but keeps its plain form, while the smaller
    // 0.00001234 changes to an exponent. 123456789 has more than seven digits before the point and
    // changes too. Trailing zeros after the point are dropped.
    const char* expected[] = {"0.0001234568", "1.234E-5", "1.234568E8", "2.5", "1200", "0", "-0.5"};
    // Row 0 is the caption, so row r shows value r - 1.
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(model.cell(1, r), expected[r - 1]);
}

TEST_F(SheetWindowTest, LongNamesAndExponentsShowWhole)
{
    // Two names that differ only at their ends, and values whose exponents are all that
    // tells them apart: cut alike, the columns and cells would read as the same.
    loadModel("velocity_of_the_second_pendulum_1=-1.234568e-300, velocity_of_the_second_pendulum_2=-4.940656e-308"
              "\r\na=1\r\n\r\nd\r\nvelocity_of_the_second_pendulum_1 = velocity_of_the_second_pendulum_1\r\n");
    forms().Form1->Spreadsheet1->trigger();
    apply(0, 3, 1);
    QApplication::processEvents();
    ASSERT_EQ(row(1), QStringList({"0", "-1.234568E-300", "-4.940656E-308"}));
    TextRoomOptions options;
    options.scrollingTables = {QStringLiteral("Grid")};
    const QStringList cut = textsWithoutRoom(sheet(), options);
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n  ").toStdString();

    // A column the user made wider keeps its width.
    sheet()->Grid->setColumnWidth(1, 400);
    apply(0, 3, 1);
    EXPECT_EQ(sheet()->Grid->columnWidth(1), 400);
}
