// The iterating objects through their windows: the main window's command and the grid,
// OK with the attractor and the object, the generations of a click, the refusals that
// change nothing, the manual scaling and its reset, Save Data, Create EPS and the
// parameters dialog that recomputes nothing here.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <vector>

#include "analysis/objects/Tmanifform1.h"
#include "analysis/objects/Tmanifit.h"
#include "analysis/objects/Tmanifsettings.h"
#include "FixedNoise.h"
#include "output/TTSEPSform.h"
#include "platform/plot/PlotWidget.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/TModelstring.h"
#include "shell/TParameters.h"

namespace {

// x' = 0.5 x, y' = 0.5 y, with a third variable that counts the steps.
const QByteArray ContractionModel = "x=1, y=1, n=0\r\n\r\n\r\nd\r\nx = 0.5*x\r\ny = 0.5*y\r\nn = n + 1\r\n";

// Each test drives the real widgets through their actions and fields, then reads the plot series,
// the axes and the messages that SessionTest records. The windows are kept by forms(), so a value
// set in the dialog stays there from one run to the next within a test.
class IteratingObjectsWindowTest : public SessionTest {
protected:
    Tmanifform1* window() { return forms().manifform1; }
    Tmanifsettings* dialog() { return forms().manifsettings; }

    // Row 0 and column 0 hold the titles, so points and variables both count from 1. The table
    // takes ownership of the new item and deletes the one it replaces, so no pointer to an old
    // cell may be kept across this call.
    void setCell(int row, int column, const QString& text)
    {
        dialog()->PointGrid->setItem(row, column, new QTableWidgetItem(text));
    }
    QString cell(int row, int column) const
    {
        // A cell that was never filled has no item, so it reads as an empty string and a test
        // fails on the comparison instead of crashing.
        const QTableWidgetItem* item = forms().manifsettings->PointGrid->item(row, column);
        return item ? item->text() : QString();
    }
    // The main window's command, the unit square in x and y (n at 0) and OK.
    void runSquare(const char* resolution = "4")
    {
        // The command comes first because it lays out the grid for the loaded model. Column 3 is
        // filled below, so the model needs three variables. Success is not checked here, since one
        // test uses this method for an OK that is refused.
        forms().Form1->Manifold1->trigger();
        // The corners go round the square, so neighbouring rows are its sides and row 4 joins row
        // 1. With resolution 4 each side gives four points, 16 in all.
        const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int row = 1; row <= 4; ++row) {
            setCell(row, 1, QString::number(corners[row - 1][0]));
            setCell(row, 2, QString::number(corners[row - 1][1]));
            setCell(row, 3, QStringLiteral("0"));
        }
        dialog()->resol->setText(QString::fromLatin1(resolution));
        dialog()->okbutton->click();
    }
    std::vector<double> attractorValues() const
    {
        // The values are copied out, so a test can still compare them after another run has
        // refilled the series.
        std::vector<double> values;
        for (int i = 0; i < forms().manifform1->data1.count(); ++i)
            values.push_back(forms().manifform1->data1.x(i));
        return values;
    }
    void click(int generations)
    {
        // The number of generations is read from the other form's spin box when the action fires,
        // so it has to be set before the trigger.
        forms().manifit->SpinEdit1->setValue(generations);
        window()->NextIterations1->trigger();
    }
};

}

TEST_F(IteratingObjectsWindowTest, TheCommandTitlesTheGridAndListsTheVariables)
{
    loadModel(ContractionModel);
    // The shape and the check box are moved away from what the command should set, so the checks
    // below show that it resets them itself.
    dialog()->shape->setCurrentIndex(1);
    dialog()->CheckBox1->setChecked(false);
    forms().Form1->ToolManif->trigger();
    ASSERT_TRUE(dialog()->isVisible());
    QTableWidget* grid = dialog()->PointGrid;
    // One column of point titles and one for each of the three variables.
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(cell(0, 0), "Point");
    EXPECT_EQ((QStringList{cell(0, 1), cell(0, 2), cell(0, 3)}), (QStringList{"x", "y", "n"}));
    EXPECT_EQ(dialog()->ParHorizontal->count(), 3);
    EXPECT_EQ(dialog()->ParHorizontal->currentIndex(), 0);
    EXPECT_EQ(dialog()->ParVerticle->currentIndex(), 1);
    // The polygon is selected without the shape's own handler: the circle's one row stays.
    EXPECT_EQ(dialog()->shape->currentText(), "polygon");
    EXPECT_EQ(dialog()->NumVert->value(), 1);
    EXPECT_FALSE(dialog()->NumVert->isHidden());
    EXPECT_TRUE(dialog()->radius->isHidden());
    EXPECT_TRUE(dialog()->CheckBox1->isChecked());
    EXPECT_FALSE(dialog()->SpinEdit1->isHidden());

    // This time the index really changes from 0 to 1, so the handler runs: the title row and one
    // row for the centre remain, and the radius appears.
    dialog()->shape->setCurrentIndex(1);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_FALSE(dialog()->radius->isHidden());
    dialog()->shape->setCurrentIndex(0);
    EXPECT_EQ(dialog()->NumVert->value(), 4);
    // Five vertices make six rows with the title row, and the new row gets its own number in
    // column 0.
    dialog()->NumVert->setValue(5);
    EXPECT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(cell(5, 0), "5");
    dialog()->CheckBox1->setChecked(false);
    EXPECT_TRUE(dialog()->Label1->isHidden());
    EXPECT_TRUE(dialog()->SpinEdit2->isHidden());
}

TEST_F(IteratingObjectsWindowTest, OkDrawsTheAttractorAndTheObjectAndEachClickAddsGenerations)
{
    loadModel(ContractionModel);
    runSquare();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(window()->isEnabled());
    EXPECT_TRUE(state().ShowAxisNumbers);
    EXPECT_FALSE(window()->label1->isVisible());

    const PlotSeries& object = window()->data;
    ASSERT_EQ(object.count(), 16);
    // Points 0 to 3 lie on the side from (0, 0) and points 4 to 7 on the side from (1, 0) to (1,
    // 1). Point 5 is one quarter up that second side, at (1, 0.25).
    EXPECT_EQ(object.x(5), 1);
    EXPECT_EQ(object.y(5), 0.25);
    // The attractor is the origin, approached from (1, 1) after a transient of 1000 steps.
    EXPECT_EQ(window()->data1.count(), 1000);
    // Halving is exact in binary floating point while the result stays a normal number, as 2^-1000
    // does, so exact equality is right here.
    EXPECT_EQ(window()->data1.x(0), std::ldexp(1.0, -1000));
    EXPECT_EQ(window()->data1.y(1), std::ldexp(1.0, -1001));
    EXPECT_TRUE(object.active());
    EXPECT_TRUE(window()->data1.active());
    EXPECT_TRUE(window()->graph->bottomAxis().autoMin());

    // Three generations of two steps each: every point six steps on.
    dialog()->interiter->setValue(1);
    // An interiter of 1 passes over one step between drawn generations. Point 5 starts at x = 1,
    // so it is drawn at 0.25 after two steps and at 1/64 after six.
    click(3);
    ASSERT_EQ(object.count(), 16 + 3 * 16);
    EXPECT_EQ(object.x(16 + 5), 0.25);
    EXPECT_EQ(object.x(48 + 5), 1.0 / 64);
    EXPECT_EQ(object.y(48 + 5), 0.25 / 64);
    // The point index counts from 0 but the variable index from 1, so this is n of the sixth
    // point, which counts the six steps.
    EXPECT_EQ(window()->object().value(5, 3), 6);

    // The axes are those selected at the click.
    dialog()->ParVerticle->setCurrentIndex(2);
    // With no steps passed over, one generation is a single step, and n goes from 6 to 7 on the
    // vertical axis.
    dialog()->interiter->setValue(0);
    click(1);
    EXPECT_EQ(object.y(object.count() - 1), 7);

    // Clear Form builds the object of the last OK again, in its plane.
    window()->ClearForm1->trigger();
    EXPECT_EQ(object.count(), 16);
    // Point 8 is the corner (1, 1). Its y is 1 while its n is 0, so the value tells which variable
    // is on the axis.
    EXPECT_EQ(object.y(8), 1) << "the vertical axis is y again";
    EXPECT_EQ(window()->object().value(5, 3), 0);
}

TEST_F(IteratingObjectsWindowTest, BadSettingsChangeNothing)
{
    loadModel(ContractionModel);
    runSquare();
    click(1);
    ASSERT_EQ(window()->data.count(), 32);

    // A grid cell that is not a number.
    window()->Settings1Click();
    // Opening the settings locks the plot window, and only a Cancel or an accepted OK gives it
    // back.
    EXPECT_FALSE(window()->isEnabled());
    setCell(2, 2, "abc");
    dialog()->okbutton->click();
    EXPECT_EQ(recording.errors().last(), "'abc' is not a valid floating point value");
    EXPECT_TRUE(dialog()->isVisible());
    // What the dialog holds after its Cancel is no part of the window's run: Clear Form
    // builds the object of the last OK again.
    setCell(2, 2, "");
    dialog()->canbutton->click();
    EXPECT_TRUE(window()->isEnabled());
    window()->ClearForm1->trigger();
    // The count stays at 1 although the cell is now empty: Clear Form does not read the grid.
    EXPECT_EQ(recording.errors().size(), 1);
    EXPECT_EQ(window()->data.count(), 16);
    // This puts a second generation back, so the 32 points and the value 0.5 checked at the end
    // show that the refusals below left both alone.
    click(1);
    // The cell is made valid again, so that the resolution is the only thing wrong in the loop.
    setCell(2, 2, "0");

    // Resolutions that are not integers, or below 1.
    for (const char* resolution : {"x", "0", "-3"}) {
        window()->Settings1Click();
        dialog()->resol->setText(QString::fromLatin1(resolution));
        dialog()->okbutton->click();
        EXPECT_TRUE(dialog()->isVisible()) << resolution;
        // A refused OK leaves the dialog open, so it is cancelled before the next round opens it
        // again.
        dialog()->canbutton->click();
    }
    const QStringList errors = recording.errors();
    EXPECT_EQ(errors[1], "'x' is not a valid integer value");
    EXPECT_EQ(errors[2], "The resolution must be at least 1.");
    // One message from the grid cell and one from each of the three resolutions.
    EXPECT_EQ(errors.size(), 4);

    EXPECT_EQ(window()->data.count(), 32);
    EXPECT_EQ(window()->object().ObjectPointCount(), 16);
    EXPECT_EQ(window()->object().value(5, 1), 0.5) << "the object keeps its last generation";
}

TEST_F(IteratingObjectsWindowTest, AOneVariableModelTakesItsVariableForBothAxes)
{
    loadModel("x=0.5\r\n\r\n\r\nd\r\nx = 0.5*x\r\n");
    forms().Form1->Manifold1->trigger();
    EXPECT_EQ(dialog()->ParVerticle->currentIndex(), 0);
    dialog()->shape->setCurrentIndex(1);
    setCell(1, 1, "2");
    dialog()->radius->setText("1");
    dialog()->resol->setText("4");
    // Return in the resolution field has to act as OK; no button is clicked in this test.
    QTest::keyClick(dialog()->resol, Qt::Key_Return);
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    const PlotSeries& object = window()->data;
    ASSERT_EQ(object.count(), 4);
    // The vertical coordinate is written last: x = 2 + sin(2 pi t / 4).
    EXPECT_EQ(object.x(0), 2);
    // Both axes write to the same variable. At t = 0 the horizontal value 2 + cos 0 = 3 is
    // replaced by the vertical 2 + sin 0 = 2, so the order of the two writes decides the result.
    EXPECT_EQ(object.y(0), 2);
    EXPECT_NEAR(object.x(1), 3, 1e-15);
    EXPECT_EQ(window()->data1.y(0), window()->data1.x(0));
}

TEST_F(IteratingObjectsWindowTest, ManualScalingIsRefusedUnlessItsBoundsAreNumbersAndEndsWithTheWindow)
{
    loadModel(ContractionModel);
    forms().Form1->Manifold1->trigger();
    // The box is ticked with no bounds entered. runSquare triggers the command once more, and the
    // tick has to outlive that for its OK to be refused.
    dialog()->scaling.ManScal->setChecked(true);
    EXPECT_TRUE(dialog()->scaling.GroupBox2->isEnabled());
    runSquare();
    EXPECT_EQ(recording.errors(), QStringList{"Enter numerical values for manual scaling"});
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(window()->isEnabled());
    EXPECT_EQ(window()->data.count(), 0);

    dialog()->scaling.scminx->setText("-2");
    dialog()->scaling.scmaxx->setText("2");
    dialog()->scaling.scminy->setText("-3");
    dialog()->scaling.scmaxy->setText("3");
    // The square is still in the grid from the refused attempt, so only the bounds were needed for
    // this OK to draw its 16 points.
    dialog()->okbutton->click();
    EXPECT_EQ(window()->data.count(), 16);
    const PlotWidget& graph = *window()->graph;
    EXPECT_FALSE(graph.bottomAxis().autoMin());
    EXPECT_EQ(graph.bottomAxis().min(), -2);
    EXPECT_EQ(graph.leftAxis().max(), 3);

    // Closing the window ends manual scaling, so the next run has to scale both ends of both axes
    // automatically.
    window()->closeItem->trigger();
    EXPECT_FALSE(dialog()->scaling.ManScal->isChecked());
    EXPECT_FALSE(dialog()->scaling.GroupBox2->isEnabled());
    EXPECT_FALSE(dialog()->scaling.scminx->isEnabled());
    runSquare();
    EXPECT_TRUE(graph.bottomAxis().autoMin() && graph.bottomAxis().autoMax());
    EXPECT_TRUE(graph.leftAxis().autoMin() && graph.leftAxis().autoMax());
}

TEST_F(IteratingObjectsWindowTest, ClicksBeforeABuildOrAfterAFailureAddNothing)
{
    loadModel(ContractionModel);
    // The count is compared with its earlier value because the plot may already have been drawn
    // before the click.
    const int paints = window()->graph->replotCount();
    window()->NextIterations1->trigger();
    EXPECT_EQ(window()->data.count(), 0);
    EXPECT_GT(window()->graph->replotCount(), paints) << "it repaints";

    // From x = 0 the first step gives 0.5. The second finds 0.5 > 0.4 and divides by zero, so
    // exactly one generation can succeed.
    loadModel("x=0, y=0\r\n\r\n\r\nd\r\nif x > 0.4 then x = x/0 end\r\nx = x + 0.5\r\n");
    forms().Form1->Manifold1->trigger();
    for (int row = 1; row <= 4; ++row) {
        setCell(row, 1, "0");
        setCell(row, 2, "0");
    }
    // The attractor is left out because its own run would meet the same division by zero during
    // the OK.
    dialog()->CheckBox1->setChecked(false);
    dialog()->okbutton->click();
    // Four sides at the resolution the dialog already holds give 400 points, even though all four
    // corners lie at the origin.
    ASSERT_EQ(window()->data.count(), 400);
    click(3);
    EXPECT_EQ(window()->data.count(), 800) << "one generation, then the step from 0.5 fails";
    EXPECT_TRUE(window()->label1->isVisible()) << "the click shows the failure";
    // After a failure further clicks add nothing, even when they ask for a single generation.
    click(1);
    EXPECT_EQ(window()->data.count(), 800);
}

TEST_F(IteratingObjectsWindowTest, AClickThatWouldOverfillThePlotIsRefused)
{
    loadModel(ContractionModel);
    forms().Form1->Manifold1->trigger();
    dialog()->NumVert->setValue(10);
    for (int row = 1; row <= 10; ++row) {
        for (int column = 1; column <= 3; ++column)
            setCell(row, column, QString::number(row * column));
    }
    dialog()->resol->setText("10000");
    dialog()->CheckBox1->setChecked(false);
    dialog()->okbutton->click();
    ASSERT_EQ(window()->data.count(), 100000);
    // Ten sides of 10000 points make 100000 a generation, so 1000 generations would add 100
    // million. The refusal has to come before the first step, or the points would have moved
    // although nothing was drawn.
    click(1000);
    ASSERT_EQ(recording.errors().size(), 1);
    EXPECT_TRUE(recording.errors()[0].startsWith("The plot would hold more than 20000000 points"));
    EXPECT_EQ(window()->data.count(), 100000);
    EXPECT_EQ(window()->object().value(0, 3), 0 + 1 * 3) << "no point has moved";
}

TEST_F(IteratingObjectsWindowTest, SaveDataAndCreateEpsHandOverTheAttractorAndTheObject)
{
    loadModel(ContractionModel);
    runSquare();
    // Requests are counted from here, so any made earlier do not matter.
    std::size_t asked = recording.fileRequests.size();
    window()->saveDataItem->trigger();
    ASSERT_EQ(recording.fileRequests.size(), asked + 2);
    EXPECT_EQ(recording.fileRequests[asked].title, "Indicate File to Save Attractor");
    EXPECT_EQ(recording.fileRequests[asked + 1].title, "Indicate File to Save Moving object Coordinates");

    // The box is read when the command runs: unticking it after the OK drops the attractor's file
    // although the series still has its points.
    dialog()->CheckBox1->setChecked(false);
    asked = recording.fileRequests.size();
    window()->saveDataItem->trigger();
    ASSERT_EQ(recording.fileRequests.size(), asked + 1);
    EXPECT_EQ(recording.fileRequests.back().title, "Indicate File to Save Moving object Coordinates");

    TTSEPSform& eps = *forms().TSEPSform;
    window()->createEpsItem->trigger();
    EXPECT_EQ(eps.Tag, 1);
    // The rows count from 1. The first two, for the attractor and the object, show even with the
    // box unticked; the other three are hidden.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(eps.LS[k]->isHidden(), k > 2) << k;
}

TEST_F(IteratingObjectsWindowTest, TheParametersDialogLeavesThisWindowUsableAndRecomputesNothing)
{
    loadModel("x=1, y=1\r\na=0.5\r\n\r\nd\r\nx = a*x\r\ny = a*y\r\n");
    forms().Form1->Manifold1->trigger();
    for (int row = 1; row <= 4; ++row) {
        setCell(row, 1, QString::number(row));
        setCell(row, 2, "1");
    }
    dialog()->okbutton->click();
    ASSERT_EQ(window()->data.count(), 400);
    control<QAction>(window(), "Parameters2")->trigger();
    TParameters& parameters = *forms().Parameters;
    EXPECT_TRUE(parameters.isVisible());
    EXPECT_EQ(parameters.Tag, 9);
    EXPECT_TRUE(window()->isEnabled());
    EXPECT_FALSE(forms().Form1->isEnabled());
    // Row 1, column 1 is the value of a, which goes from 0.5 to 2.
    parameters.ParGrid->item(1, 1)->setText("2");
    parameters.accept->click();
    EXPECT_EQ(window()->data.count(), 400);
    // The new value takes effect from the next click, on the points as they stand.
    click(1);
    // Point 400 is the first of the new generation. It comes from (1, 1), so it lies at 2 with the
    // new value and would lie at 0.5 with the old one.
    EXPECT_EQ(window()->data.x(400), 2);
    EXPECT_EQ(window()->data.y(400), 2);
}

TEST_F(IteratingObjectsWindowTest, AFixedSeedRestartsTheNoiseAtOkButNotAtClearForm)
{
    loadModel(ContractionModel);
    switchOnFixedNoise("0.1", "4321");

    runSquare();
    const std::vector<double> first = attractorValues();
    ASSERT_EQ(first.size(), 1000u);
    // Without noise this value would be 2^-1010, so anything above 1e-6 can only come from the
    // noise.
    EXPECT_GT(std::abs(first[10]), 1e-6) << "noise was added";
    runSquare();
    // The same seed gives the same noise at each OK, so the two runs agree exactly, not just
    // nearly.
    EXPECT_EQ(attractorValues(), first);
    // Clear Form goes on with the noise sequence where it stands, so the attractor is computed
    // with other numbers.
    window()->ClearForm1->trigger();
    EXPECT_NE(attractorValues(), first);
}

TEST_F(IteratingObjectsWindowTest, AClickRefusesAnAxisVariableTheModelNoLongerHas)
{
    // The editor's OK may leave the window on a model without the vertical variable:
    // its slot would only repeat what the points held before, a flat line.
    loadModel(ContractionModel);
    runSquare();
    ASSERT_EQ(window()->data.count(), 16);
    TModelstring* editor = forms().Modelstring;
    // The new model has only x, while the vertical axis was chosen as y for the model before it.
    editor->inivals->setText(QStringLiteral("x=1"));
    editor->StringBox->setPlainText(QStringLiteral("x = 0.5*x\n"));
    editor->Button2->click();
    ASSERT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    ASSERT_TRUE(window()->isVisible());

    click(1);
    EXPECT_EQ(recording.errors(), QStringList{QStringLiteral("Choose the variables of both axes.")});
    EXPECT_EQ(window()->data.count(), 16);
    // Point 1 starts at x = 0.25, and a step would have halved it to 0.125.
    EXPECT_EQ(window()->object().value(1, 1), 0.25) << "no point has moved";
}
