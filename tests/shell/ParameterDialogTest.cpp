// The parameters dialog through its controls: what it shows, Default, Accept with its
// check before any change, and every way of closing it.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "platform/core/NumberText.h"
#include "SessionTest.h"
#include "TextRoom.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/TModelstring.h"
#include "shell/TParameters.h"
#include "stepping/core/Noise.h"
#include "stepping/core/RandomGenerator.h"
#include "stepping/TNoiseForm.h"

namespace {

// The parameter a carries nine digits on purpose: the grid shows it as 0.1234568, so a test can
// tell whether a value came from the shown text or from the header.
const QByteArray DiscreteModel = "x=0.25, y=0.2\r\na=0.123456789, b=0.5\r\nk\r\nd\r\n"
                                 "x1=a*x+y\r\ny=b*y\r\nx=x1\r\nk=x\r\n";
// The step in the "c 0.005" line is what Default has to bring back. Like the discrete model it has
// two variables and two parameters, so the slots read by applied() cover both models.
const QByteArray ContinuousModel = "x=1, y=0\r\nw=2, u=1\r\n\r\nc 0.005\r\nx1 = u*y\r\ny = -w*x\r\nx = x1\r\n";

QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// What Accept may change, for comparing before and after.
struct Applied {
    long double a, b, x, y, step;
    std::uint32_t seed;
    // Compares member by member and exactly, with no tolerance: a refused or cancelled change must
    // leave the same numbers, not merely close ones.
    bool operator==(const Applied&) const = default;
};

// Slot 0 is skipped because the model's arrays count from 1: ParameterValues[1] is the first
// parameter of the header.
Applied applied()
{
    const ModelState& s = state();
    return {s.ParameterValues[1], s.ParameterValues[2], s.InitialValues[1], s.InitialValues[2],
            s.RungeKuttaStepSize, GeneratorSeed};
}

class ParameterDialogTest : public SessionTest {
protected:
    TParameters* dialog() { return forms().Parameters; }
    TForm1* main() { return forms().Form1; }
    // Goes through the main window's action rather than show(), so that filling the grids and
    // disabling the main window happen as they do for a user.
    void open() { main()->Change1->trigger(); }
    // Makes the dialog the active window, as the user's first click into it does
    // (offscreen, showing a window need not activate it).
    void activate()
    {
        // The activation reaches the dialog as events. Without processEvents() a test could read
        // the step field before the dialog has reacted to becoming active.
        QApplication::setActiveWindow(dialog());
        QApplication::processEvents();
    }
    // Column 1 holds the values and row 0 the captions, so row 1 is the first entry. The text is
    // set on the item itself, which works without opening a cell editor and regardless of the
    // item's flags.
    void setValue(QTableWidget* grid, int row, const QString& text) { grid->item(row, 1)->setText(text); }
    void clickAccept() { QTest::mouseClick(dialog()->accept, Qt::LeftButton); }
};

TEST_F(ParameterDialogTest, ShowsTheModelsValuesWithSevenDigits)
{
    loadModel(DiscreteModel);
    open();
    TParameters* d = dialog();
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Change Parameter Values");
    EXPECT_FALSE(main()->isEnabled());

    // Three rows are the caption row plus the two entries of the model.
    EXPECT_EQ(d->ParGrid->rowCount(), 3);
    EXPECT_EQ(d->IniGrid->rowCount(), 3);
    // The cells are flattened row by row into one list, so that one comparison covers captions,
    // names, values and their order. The second value shows the rounding: 0.123456789 becomes
    // 0.1234568.
    const QStringList parameters = {cell(d->ParGrid, 0, 0), cell(d->ParGrid, 0, 1), cell(d->ParGrid, 1, 0),
                                    cell(d->ParGrid, 1, 1), cell(d->ParGrid, 2, 0), cell(d->ParGrid, 2, 1)};
    EXPECT_EQ(parameters, QStringList({"Parameters", "Values", "a", "0.1234568", "b", "0.5"}));
    const QStringList initial = {cell(d->IniGrid, 0, 0), cell(d->IniGrid, 0, 1), cell(d->IniGrid, 1, 0),
                                 cell(d->IniGrid, 1, 1), cell(d->IniGrid, 2, 0), cell(d->IniGrid, 2, 1)};
    EXPECT_EQ(initial, QStringList({"Initial Conditions", "Values", "x(0)", "0.25", "y(0)", "0.2"}));

    // Only the value cells below the header row can be edited.
    EXPECT_TRUE(d->ParGrid->item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(d->ParGrid->item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(d->IniGrid->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(d->ParGrid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // A discrete model has no step size row.
    EXPECT_TRUE(d->Edit1->isHidden());
    EXPECT_TRUE(d->Label1->isHidden());
    // With the step row hidden the grids are 169 high; for a continuous model they are 137, which
    // leaves 32 for that row.
    EXPECT_EQ(d->IniGrid->height(), 169);
    EXPECT_EQ(d->ParGrid->height(), 169);

    QTest::mouseClick(d->showmodel, Qt::LeftButton);
    EXPECT_TRUE(forms().Modelstring->isVisible());
}

TEST_F(ParameterDialogTest, LongNamesAndValuesShowWhole)
{
    // Two names that differ only at their ends, and a value whose exponent is all that
    // tells it from another: a cut cell would read the same for both rows.
    loadModel("velocity_of_the_second_pendulum_1=-1.234568e-300, velocity_of_the_second_pendulum_2=2\r\n"
              "a=123456789012, damping_coefficient_b=-0.000012345678\r\n\r\nd\r\nx=1\r\n");
    open();
    QApplication::processEvents();
    // The value has exactly seven significant digits, so the display drops none of them and
    // changes just the e to E.
    EXPECT_EQ(cell(dialog()->IniGrid, 1, 1), "-1.234568E-300");
    // The events are processed before measuring, so that the check sees the dialog laid out for
    // the long texts and not a size from before.
    const QStringList cut = textsWithoutRoom(dialog());
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n  ").toStdString();

    // A model with short names gives the dialog its usual size again.
    const QSize wide = dialog()->size();
    // Accept closes the dialog and enables the main window, so the next model is loaded and opened
    // from the normal state.
    clickAccept();
    loadModel(DiscreteModel);
    open();
    QApplication::processEvents();
    EXPECT_LT(dialog()->width(), wide.width());
    EXPECT_EQ(dialog()->ParGrid->columnWidth(0), 110);
    EXPECT_EQ(dialog()->ParGrid->columnWidth(1), 90);
}

TEST_F(ParameterDialogTest, TheLongestStepSizeShowsWhole)
{
    loadModel(ContinuousModel);
    // Both texts have 15 significant digits. The second adds a sign and a three-digit exponent,
    // which makes it 22 characters long against 17 for the first.
    for (const char* step : {"0.333333333333333", "-1.23456789012346E-300"}) {
        SCOPED_TRACE(step);
        // Written straight into the state, since the point is the width of the field and not
        // whether a step of this size makes sense for a run.
        state().RungeKuttaStepSize = parseReal(step);
        open();
        activate();
        // The text must match before the width is judged; a field showing a shorter text would
        // pass the room check for the wrong reason.
        ASSERT_EQ(dialog()->Edit1->text(), step);
        EXPECT_TRUE(showsWhole(dialog()->Edit1, QString::fromLatin1(step)));
        dialog()->close();
    }
}

TEST_F(ParameterDialogTest, AcceptAppliesWhatTheGridsShow)
{
    loadModel(DiscreteModel);
    open();
    // Blanks around the number and an exponent are accepted: " -3e2 " has to arrive as -300.
    setValue(dialog()->ParGrid, 2, " -3e2 ");
    setValue(dialog()->IniGrid, 1, "7");
    clickAccept();

    const ModelState& s = state();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    // Untouched, a is the shown 0.1234568, not the header's 0.123456789.
    EXPECT_EQ(s.ParameterValues[1], parseReal("0.1234568"));
    EXPECT_EQ(s.ParameterValues[2], -300);
    EXPECT_EQ(s.InitialValues[1], 7);
    EXPECT_EQ(s.InitialValues[2], parseReal("0.2"));
    // The default copies stay the header's.
    EXPECT_EQ(s.DefaultParameterValues[1], parseReal("0.123456789"));
    // A successful Accept also closes the dialog and gives the main window back, which a refused
    // one does not.
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(main()->isEnabled());
}

TEST_F(ParameterDialogTest, AModelPutInUseWhileTheDialogIsOpenShowsInIt)
{
    // Show Model leaves the editor usable while the dialog waits: its OK may change the
    // names, their number and the model's kind under the open dialog.
    struct Change {
        const char* label;
        const char* inivals;
        const char* params;
        bool continuous;
        // Name and value alternate in these lists and the caption row is left out, so {"w", "-1"}
        // stands for one parameter row.
        QStringList parameterRows;
        QStringList initialRows;
        long double firstParameter;
    };
    const Change changes[] = {
        {"other names", "y=1, x=2", "c=5, a=2", false, {"c", "5", "a", "2"}, {"y(0)", "1", "x(0)", "2"}, 5},
        {"fewer parameters, continuous", "x=3, y=4", "w=-1", true, {"w", "-1"}, {"x(0)", "3", "y(0)", "4"}, -1},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.label);
        // Reloading gives each case the same start with two parameters, so the second case really
        // goes from two rows down to one.
        loadModel(DiscreteModel);
        open();
        TParameters* d = dialog();
        QTest::mouseClick(d->showmodel, Qt::LeftButton);
        TModelstring* editor = forms().Modelstring;
        editor->inivals->setText(QString::fromLatin1(change.inivals));
        editor->params->setText(QString::fromLatin1(change.params));
        editor->hvars->clear();
        if (change.continuous) {
            editor->continuous->click();
            editor->rh->setText(QStringLiteral("0.02"));
        }
        // From here the model in use is the edited one, while the parameters dialog has been open
        // all the time and was filled from the old one.
        QTest::mouseClick(editor->Button2, Qt::LeftButton);
        ASSERT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
        ASSERT_TRUE(d->isVisible());

        QStringList parameters;
        // Runs to the grid's own row count, not to the expected one, so a row left over from the
        // previous model would appear in the list and fail the comparison.
        for (int row = 1; row < d->ParGrid->rowCount(); ++row)
            parameters << cell(d->ParGrid, row, 0) << cell(d->ParGrid, row, 1);
        QStringList initial;
        for (int row = 1; row < d->IniGrid->rowCount(); ++row)
            initial << cell(d->IniGrid, row, 0) << cell(d->IniGrid, row, 1);
        EXPECT_EQ(parameters.join(' ').toStdString(), change.parameterRows.join(' ').toStdString());
        EXPECT_EQ(initial.join(' ').toStdString(), change.initialRows.join(' ').toStdString());
        EXPECT_EQ(d->Edit1->isHidden(), !change.continuous);
        if (change.continuous) {
            EXPECT_EQ(d->Edit1->text(), "0.02");
        }

        // Accept gives each name the value shown beside it.
        clickAccept();
        EXPECT_EQ(state().ParameterValues[1], change.firstParameter);
        // In the discrete case the step row is hidden and the step size stays at 0.01.
        EXPECT_EQ(state().RungeKuttaStepSize, change.continuous ? parseReal("0.02") : parseReal("0.01"));
        // Puts the kind and the step text back, because the continuous case leaves the editor on
        // continuous with 0.02.
        editor->discr->click();
        editor->rh->setText(QStringLiteral("0.01"));
    }
}

TEST_F(ParameterDialogTest, AFreshOpeningShowsTheStepSizeAndDefaultTheHeadersValues)
{
    loadModel(ContinuousModel);
    TParameters* d = dialog();
    ModelState& s = state();
    // A current step that differs from the header's 0.005 shows which of the two an opening
    // displays. Its 15 shown digits also differ from the seven the grids use.
    s.RungeKuttaStepSize = 1.0L / 3;
    open();
    EXPECT_FALSE(d->Edit1->isHidden());
    EXPECT_FALSE(d->Label1->isHidden());
    EXPECT_EQ(d->Label1->text(), "Stepsize Runge Kutta : ");
    EXPECT_EQ(d->Edit1->text(), "0.333333333333333");
    EXPECT_EQ(d->IniGrid->height(), 137);
    EXPECT_EQ(d->ParGrid->height(), 137);

    setValue(d->ParGrid, 1, "3");
    setValue(d->IniGrid, 1, "7");
    d->Edit1->setText("0.02");
    clickAccept();
    EXPECT_EQ(s.ParameterValues[1], 3);
    EXPECT_EQ(s.RungeKuttaStepSize, parseReal("0.02"));

    open();
    // The current value 3 is shown, not the header's 2, so the two sources stay distinguishable
    // when Default is pressed below.
    EXPECT_EQ(cell(d->ParGrid, 1, 1), "3");
    EXPECT_EQ(d->Edit1->text(), "0.02");
    // Every activation shows the current step size again.
    d->Edit1->setText("typed");
    activate();
    EXPECT_EQ(d->Edit1->text(), "0.02");

    // Default, pressed in the active dialog, shows the header's values and the editor's
    // step text, and applies nothing.
    activate();
    // The activation has to come before this click. It refreshes the step field from the state, so
    // arriving later it would replace Default's 0.005 with the current 0.02.
    QTest::mouseClick(d->par_default, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(cell(d->ParGrid, 1, 1), "2");
    EXPECT_EQ(cell(d->IniGrid, 1, 1), "1");
    EXPECT_EQ(d->Edit1->text(), "0.005");
    EXPECT_EQ(s.ParameterValues[1], 3);
    EXPECT_FALSE(s.UseDefaultValues);
    EXPECT_FALSE(main()->isEnabled());

    // Default has only filled the fields; it is this Accept that moves 2, 1 and 0.005 into the
    // state.
    clickAccept();
    EXPECT_EQ(s.ParameterValues[1], 2);
    EXPECT_EQ(s.InitialValues[1], 1);
    EXPECT_EQ(s.RungeKuttaStepSize, parseReal("0.005"));

    // The next opening shows the current values again.
    setValue(d->ParGrid, 1, "9");
    open();
    EXPECT_EQ(cell(d->ParGrid, 1, 1), "2");
}

TEST_F(ParameterDialogTest, AMessageBoxDoesNotResetTheTypedStepSizeButAnotherWindowDoes)
{
    loadModel(ContinuousModel);
    TParameters* d = dialog();
    open();
    activate();
    // The error box of a failed Accept: modal over the dialog, as its exec() makes it.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Mervik"),
                    QStringLiteral("'abc' is not a valid floating point value"), QMessageBox::Ok, d);
    // Made modal by hand and shown with show(), because exec() would wait here for an answer and
    // the loop below could not go on.
    box.setModal(true);
    struct Away {
        const char* label;
        QWidget* window;
        QString stepAfterReturn;
    };
    // The model's step is 0.005 and the typed one 0.02, so the text found on return tells whether
    // the activation refreshed the field.
    const Away ways[] = {
        {"message box", &box, QStringLiteral("0.02")},
        {"model editor", forms().Modelstring, QStringLiteral("0.005")},
    };
    for (const Away& away : ways) {
        SCOPED_TRACE(away.label);
        d->Edit1->setText(QStringLiteral("0.02"));
        // The other window takes the activation and gives it back when it closes.
        away.window->show();
        QApplication::setActiveWindow(away.window);
        QApplication::processEvents();
        away.window->hide();
        activate();
        EXPECT_EQ(d->Edit1->text(), away.stepAfterReturn);
    }
}

TEST_F(ParameterDialogTest, AcceptWithAnEntryThatIsNotANumberChangesNothing)
{
    struct Case {
        const char* label;
        // Runs after the fields have been given valid new values, so one bad entry stands among
        // good ones that must not be applied either.
        std::function<void(TParameters*)> spoil;
        QString message;
    };
    const Case cases[] = {
        {"parameter", [](TParameters* d) { d->ParGrid->item(1, 1)->setText("abc"); },
         "'abc' is not a valid floating point value"},
        {"initial value after good parameters", [](TParameters* d) { d->IniGrid->item(2, 1)->setText("1,5"); },
         "'1,5' is not a valid floating point value"},
        {"step size", [](TParameters* d) { d->Edit1->setText(""); }, "'' is not a valid floating point value"},
    };
    loadModel(ContinuousModel);
    forms().NoiseForm->fix_rnd->setChecked(true);
    // Accept with a fixed seed starts the generator from NoiseSeed. The generator's 5 differs from
    // 77, so an early reseeding by a refused Accept would show in applied().
    NoiseSeed = 77;
    GeneratorSeed = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        open();
        // Taken after the opening, so that the comparison covers what Accept does and nothing that
        // opening the dialog may do.
        const Applied before = applied();
        setValue(dialog()->ParGrid, 2, "42");
        setValue(dialog()->IniGrid, 1, "43");
        dialog()->Edit1->setText("0.5");
        // In the second case the parameters are valid and the bad entry is the last initial value.
        // If values were stored while being checked, the 42 would already be in
        // ParameterValues[2].
        c.spoil(dialog());
        recording.clear();
        clickAccept();

        EXPECT_EQ(recording.errors(), QStringList{c.message});
        EXPECT_EQ(applied(), before);
        EXPECT_TRUE(dialog()->isVisible());
        EXPECT_FALSE(main()->isEnabled());
        // A refused Accept leaves the dialog open and the main window disabled, so it is closed
        // here before the next case opens it again.
        dialog()->close();
    }
}

TEST_F(ParameterDialogTest, EveryWayOfClosingEnablesTheWindowsAndAppliesNothing)
{
    const std::function<void(TParameters*)> ways[] = {
        [](TParameters* d) { QTest::mouseClick(d->par_cancel, Qt::LeftButton); },
        [this](TParameters* d) {
            activate();
            // The key goes to the grid and not to the dialog, so Escape is tried while a child
            // widget is the one receiving it.
            QTest::keyClick(d->ParGrid, Qt::Key_Escape);
        },
        [](TParameters* d) { closeFromWindowSystem(d); },
    };
    loadModel(DiscreteModel);
    for (const auto& closeDialog : ways) {
        open();
        const Applied before = applied();
        // An edit that would be noticed: if a way of closing applied it, a would turn from
        // 0.123456789 into 5.
        setValue(dialog()->ParGrid, 1, "5");
        closeDialog(dialog());

        EXPECT_FALSE(dialog()->isVisible());
        EXPECT_TRUE(main()->isEnabled());
        EXPECT_EQ(applied(), before);
    }
}

}
