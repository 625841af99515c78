// The model editor window: type buttons, OK and its refusals, saving, printing.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/TModelstring.h"
#include "analysis/objects/Tmanifsettings.h"
#include "analysis/statistics/TVarSet.h"
#include "stepping/TNoiseForm.h"

namespace {

// Tests the model editor on a model that is already in use. SetUp builds the template and accepts
// it, so a test starts with variables x and y, parameters a and b and auxiliary variables k and l,
// and with the editor on screen. Tests change the fields, press OK (Button2), Cancel (Button3) or
// a save or print command, and compare the window with state(). The texts in the fields and the
// model in use are separate until OK takes the texts over, and most checks turn on that
// difference.
class ModelEditorTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        forms().Form1->BuildModel1->trigger();
        editor()->Button2->click();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the accepted template.
        ASSERT_TRUE(recording.errors().isEmpty());
        // OK has hidden the editor, so it is shown again.
        editor()->show();
    }
    TModelstring* editor() { return forms().Modelstring; }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        // ASSERT_TRUE needs a function that returns void. After a failure here the test goes on
        // with empty bytes. The file is opened without the text flag, so CR LF reaches the
        // comparisons unchanged.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
};

TEST_F(ModelEditorTest, TypeButtonsActBeforeOk)
{
    editor()->continuous->click();
    // The type button sets ModelIsDiscrete at once, while ModelKind waits for OK. Cancel does not
    // take the button's effect back, so the two can disagree, as the checks after Button3 show.
    EXPECT_FALSE(state().ModelIsDiscrete);
    EXPECT_FALSE(editor()->rh->isHidden());
    EXPECT_FALSE(editor()->rhLabel->isHidden());
    EXPECT_TRUE(editor()->discr->isEnabled() && !editor()->discr->isChecked());
    editor()->Button3->click();
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_FALSE(state().ModelIsDiscrete);
    EXPECT_EQ(state().ModelKind, ModelKindDiscrete);

    editor()->show();
    editor()->discr->click();
    EXPECT_TRUE(state().ModelIsDiscrete);
    EXPECT_TRUE(editor()->rh->isHidden());
}

TEST_F(ModelEditorTest, OkOfAContinuousModelTakesTheStepSize)
{
    editor()->continuous->click();
    editor()->rh->setText(QStringLiteral("0.05"));
    editor()->Button2->click();
    EXPECT_EQ(state().ModelKind, ModelKindContinuous);
    EXPECT_EQ(state().RungeKuttaStepSize, 0.05L);
    EXPECT_FALSE(editor()->isVisible());
}

TEST_F(ModelEditorTest, RefusedOkLeavesTheModelInUse)
{
    // The rows run one after the other on the same model, which works only because a refused OK
    // changes nothing in it.
    struct Case {
        const char* label;
        QString inivals;
        QString stepSize;   // empty: the model stays discrete
        QString error;
    };
    // In the second row the name is all the text before the equals sign, so the comma becomes part
    // of it. In the fourth, 1e has an exponent without digits.
    const Case cases[] = {
        {"bad step size", "x=0.25, y=0.2", "0.01x", "'0.01x' is not a valid floating point value"},
        {"two names in one", "x,y=1", "", "'x,y' is not a valid name: use letters, digits and _, beginning with a letter or _"},
        {"keyword", "x=0.25, then=1", "", "'then' is a reserved word of Lua and cannot name a model value"},
        {"bad value", "x=0.25, y=1e", "", "'1e' is not a valid floating point value"},
        {"a variable named as a parameter", "x=0.25, a=1", "",
         "'a' is used twice: every variable, parameter and auxiliary plot variable needs a name of its own"},
    };
    for (const Case& c : cases) {
        recording.clear();
        // The pointer and the chunk are taken before OK, to show that the refusal comes before Lua
        // is given a new model.
        lua_State* const luaState = state().LuaState;
        const std::string chunk = state().ModelChunk;
        editor()->inivals->setText(c.inivals);
        if (!c.stepSize.isEmpty()) {
            editor()->continuous->click();
            editor()->rh->setText(c.stepSize);
        }
        editor()->Button2->click();
        EXPECT_EQ(recording.errors(), QStringList{c.error}) << c.label;
        EXPECT_TRUE(editor()->isVisible()) << c.label;
        EXPECT_EQ(state().ModelKind, ModelKindDiscrete) << c.label;
        EXPECT_EQ(state().RungeKuttaStepSize, 0.01L) << c.label;
        EXPECT_EQ(state().NumVariables, 2) << c.label;
        EXPECT_EQ(state().VariableNames[2], "y") << c.label;
        EXPECT_EQ(state().InitialValues[2], 0.2L) << c.label;
        EXPECT_EQ(state().LuaState, luaState) << c.label;
        EXPECT_EQ(state().ModelChunk, chunk) << c.label;
        // The step size field still holds 0.01x after the first row. Left continuous, the next row
        // could be refused for that text instead of its own.
        editor()->discr->click();
    }
}

TEST_F(ModelEditorTest, OkOfAModelThatFailsToLoadKeepsTheEditorOpen)
{
    // The parenthesis is never closed, so the header is accepted and compiling the body fails.
    editor()->StringBox->setPlainText(QStringLiteral("x1 = (a*x\n"));
    editor()->Button2->click();
    EXPECT_EQ(recording.errors(), QStringList{"Error in syntax"});
    EXPECT_TRUE(editor()->isVisible());
    // 3 is Lua's LUA_ERRSYNTAX. Unlike a refused header, this failure does reach the state: the
    // status changes, and the kind stays set although the chunk did not compile.
    EXPECT_EQ(state().LuaStatus, 3);
    EXPECT_EQ(state().ModelKind, ModelKindDiscrete);
}

TEST_F(ModelEditorTest, OkOfAOneVariableModelEnablesGraphicalAnalysisToo)
{
    editor()->inivals->setText(QStringLiteral("x=0.5"));
    // k and l belonged to the template's body and the new body does not assign them, so they leave
    // the header as well.
    editor()->hvars->clear();
    editor()->StringBox->setPlainText(QStringLiteral("x = a*x*(1-x)"));
    editor()->Button2->click();
    EXPECT_TRUE(recording.errors().isEmpty());
    EXPECT_TRUE(forms().Form1->VessinAnalysis1->isEnabled());
    // The phase plot is still on from the two-variable template accepted in SetUp.
    EXPECT_TRUE(forms().Form1->PhasePlot1->isEnabled());   // only enabling
}

TEST_F(ModelEditorTest, OkRenamesTheVariablesInTheDialogsOpenBesideIt)
{
    // The editor stays usable beside these settings: a list or a column that kept the
    // names of the model before would send the choice to another variable.
    const auto items = [](QComboBox* list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        return names;
    };
    QTableWidget* points = forms().manifsettings->PointGrid;
    struct Dialog {
        const char* label;
        QAction* command;
        QComboBox* list;
        // Called only after the second OK, so it reads the list as it is then. The lambdas hold
        // items and points by reference, and both live until the end of the test.
        std::function<QStringList()> shown;
        QStringList names;
    };
    // The statistics list offers the auxiliary variable k as well, the others the variables only.
    // The third row chooses in one axis list and reads the other, and the fourth chooses in that
    // other one, so a choice is made in both.
    const Dialog dialogs[] = {
        {"noise", forms().Form1->AddNoise1, forms().NoiseForm->Variable,
         [&] { return items(forms().NoiseForm->Variable); }, {"v", "u", "w"}},
        {"statistics", forms().Form1->Statistics1, forms().VarSet->Variable,
         [&] { return items(forms().VarSet->Variable); }, {"v", "u", "w", "k"}},
        {"iterating objects' axis", forms().Form1->Manifold1, forms().manifsettings->ParVerticle,
         [&] { return items(forms().manifsettings->ParHorizontal); }, {"v", "u", "w"}},
        {"iterating objects' points", forms().Form1->Manifold1, forms().manifsettings->ParHorizontal,
         [&] {
             QStringList titles;
             // item() returns null for a cell that was never filled. Such a cell counts as an
             // empty title and shows up as a difference.
             for (int column = 0; column < points->columnCount(); ++column)
                 titles << (points->item(0, column) ? points->item(0, column)->text() : QString());
             return titles;
         },
         {"Point", "v", "u", "w"}},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.label);
        // Each row starts again from the template's names. Otherwise the second OK would change
        // nothing from the second row on and the check would prove little.
        editor()->inivals->setText(QStringLiteral("x=0.25, y=0.2"));
        editor()->hvars->setText(QStringLiteral("k,l"));
        editor()->Button2->click();
        dialog.command->trigger();
        // Position 1 is y now and has to be u after the next OK.
        dialog.list->setCurrentIndex(1);
        editor()->show();
        // Only the header changes; the body still uses x and y. Lua compiles it all the same,
        // because names that are not declared are taken as globals and looked up when the chunk
        // runs.
        editor()->inivals->setText(QStringLiteral("v=1, u=2, w=3"));
        editor()->hvars->setText(QStringLiteral("k"));
        editor()->Button2->click();
        ASSERT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();

        EXPECT_EQ(dialog.shown().join(' ').toStdString(), dialog.names.join(' ').toStdString());
        EXPECT_EQ(dialog.list->currentIndex(), 1) << "the choice keeps its place";
        // Two rows use the same dialog, so it is closed before the next command opens it.
        dialog.list->window()->close();
    }
}

TEST_F(ModelEditorTest, SaveAsksOnceAndThenWritesToTheChosenFile)
{
    const QString path = tempPath("chosen.mod");
    recording.answerFile(path);
    editor()->SaveToolButton1->click();
    ASSERT_EQ(recording.fileRequests.size(), 1u);
    EXPECT_EQ(recording.fileRequests[0].title, "Save Model As");
    EXPECT_EQ(recording.fileRequests[0].defaultSuffix, "mod");
    EXPECT_EQ(recording.fileRequests[0].initialFolder.toStdString(), state().WorkDir);
    // Saving from the editor records the file, so the second save below asks nothing. Only the
    // editor's title follows; the main window keeps Newmodel.
    EXPECT_EQ(state().ModelFileName, path.toStdString());
    EXPECT_EQ(editor()->windowTitle(), "chosen");
    EXPECT_EQ(forms().Form1->windowTitle(), "Mervik - Newmodel");

    // OK is not pressed after this change, so the file written next shows that saving takes the
    // text in the editor and not the model in use.
    editor()->StringBox->setPlainText(QStringLiteral("x=y\ny=x\n"));
    editor()->SaveToolButton1->click();
    EXPECT_EQ(recording.fileRequests.size(), 1u);
    EXPECT_EQ(readFile(path), "x=0.25, y=0.2\r\na=0.1, b=0.5\r\nk,l\r\nd\r\nx=y\r\ny=x\r\n");
}

TEST_F(ModelEditorTest, SaveAsAlwaysAsksAndACancelChangesNothing)
{
    recording.answerFile(tempPath("a.mod"));
    editor()->Save->trigger();
    recording.cancelFile();
    // The file is known by now, yet this command asks again. Its cancelled request is counted, and
    // the name and title stay those of the first save.
    editor()->Save->trigger();
    EXPECT_EQ(recording.fileRequests.size(), 2u);
    EXPECT_EQ(state().ModelFileName, tempPath("a.mod").toStdString());
    EXPECT_EQ(editor()->windowTitle(), "a");
}

TEST_F(ModelEditorTest, SavingAModelFileOfAWindowsProgramKeepsEveryCharacter)
{
    // "-- H\u00e9non \u2013 \u201cmap\u201d" in Windows-1252.
    const QString windows = writeFile("windows.mod", "x=0.1\r\na=3.7\r\n\r\nd\r\n-- H\xe9non \x96 \x93map\x94\r\nx=a*x*(1-x)\r\n");
    const QString comment = QStringLiteral("-- H\u00e9non \u2013 \u201cmap\u201d");
    recording.answerFile(windows);
    forms().Form1->LoadModel1->trigger();
    ASSERT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_EQ(editor()->StringBox->toPlainText(), comment + "\nx=a*x*(1-x)\n");
    const QString saved = tempPath("saved.mod");
    recording.answerFile(saved);
    editor()->Save->trigger();
    // The file is written as UTF-8 whatever it was read as: the accented letter takes two bytes
    // here and one in the loaded file.
    EXPECT_EQ(readFile(saved), "x=0.1\r\na=3.7\r\n\r\nd\r\n" + comment.toUtf8() + "\r\nx=a*x*(1-x)\r\n");

    // A UTF-8 file saves byte for byte as it was.
    recording.answerFile(saved);
    forms().Form1->LoadModel1->trigger();
    EXPECT_EQ(editor()->StringBox->toPlainText(), comment + "\nx=a*x*(1-x)\n");
    const QString again = tempPath("again.mod");
    recording.answerFile(again);
    editor()->Save->trigger();
    // This load finds UTF-8, and saving it must not convert the characters a second time.
    EXPECT_EQ(readFile(again), readFile(saved));
}

TEST_F(ModelEditorTest, PrintsTheLinesPagedIntoAPdf)
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("x%1 = a*x").arg(i);
    editor()->StringBox->setPlainText(lines.join(QLatin1Char('\n')));
    const QString pdf = tempPath("model.pdf");
    // Takes the place of the print dialog: it sets the printer up for a file and returns true, as
    // if the user had accepted. It has to be in place before the button is clicked.
    recording.printerAnswer = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    editor()->PrintToolButton1->click();
    EXPECT_EQ(recording.printerRequests, 1);
    EXPECT_TRUE(recording.errors().isEmpty());
    const QByteArray bytes = readFile(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // Counts the page objects of the PDF. The word boundary leaves out /Pages, the node that lists
    // them. Latin-1 maps each byte to one character, so binary parts of the file do no harm to the
    // search.
    const qsizetype pages = QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
    EXPECT_GE(pages, 3);   // 200 lines of a 12-point font do not fit on two pages
    EXPECT_LE(pages, 8);
}

TEST_F(ModelEditorTest, ACancelledPrintDialogPrintsNothing)
{
    editor()->Print1->trigger();
    EXPECT_EQ(recording.printerRequests, 1);
    EXPECT_TRUE(recording.errors().isEmpty());
}

TEST_F(ModelEditorTest, TheUserCannotTypePastTheLimit)
{
    const int limit = TModelstring::MaxModelTextLength;
    const QString x(1, QLatin1Char('x'));
    // A file may hold a longer text than the user can type: none of it may be lost.
    const std::string fileLine(49, 'x');
    // Each line has 49 characters and its line end, so the text comes to 3000 x 50 = 150000
    // characters. It is over the limit, and the last case expects it whole, without the typed
    // letter.
    const std::vector<std::string> longFile(3000, fileLine);
    const QString longText = QString::fromStdString(fileLine + "\n").repeated(3000);
    struct Case {
        const char* label;
        QString before;      // empty: the long file is loaded
        int cursor;          // where the user types; -1: at the end
        QString typed;
        QString after;
    };
    // Typed text is cut to the room that is left. In the second case the text has limit - 8
    // characters, so 8 of the 10 digits go in after the first x: 1 + 8 + (limit - 11) + 2 is the
    // limit again. The yz at the end shows that nothing is pushed out.
    const Case cases[] = {
        {"at the end", x.repeated(limit - 1), -1, "abc", x.repeated(limit - 1) + "a"},
        {"in the middle", x.repeated(limit - 10) + "yz", 1, "0123456789", "x01234567" + x.repeated(limit - 11) + "yz"},
        {"into a longer loaded text", QString(), -1, "a", longText},
    };
    for (const Case& c : cases) {
        if (c.before.isEmpty())
            editor()->setModelLines(longFile);
        else
            editor()->StringBox->setPlainText(c.before);
        QTextCursor cursor = editor()->StringBox->textCursor();
        if (c.cursor < 0)
            cursor.movePosition(QTextCursor::End);
        else
            cursor.setPosition(c.cursor);
        // textCursor() returns a copy, so the new position counts only once it is set back.
        editor()->StringBox->setTextCursor(cursor);
        editor()->StringBox->insertPlainText(c.typed);
        // Compared inside EXPECT_TRUE, so a failure prints the label and not the long texts.
        EXPECT_TRUE(editor()->StringBox->toPlainText() == c.after) << c.label;
    }
}

TEST_F(ModelEditorTest, CancelAndCloseHideTheEditorAndKeepItsText)
{
    editor()->inivals->setText(QStringLiteral("z=3"));
    editor()->Button3->click();
    EXPECT_FALSE(editor()->isVisible());
    editor()->show();
    editor()->Close1->trigger();
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(editor()->inivals->text(), "z=3");
    // z=3 was never accepted with OK, so the field keeps it while the model in use still has x.
    EXPECT_EQ(state().VariableNames[1], "x");
}

}

TEST_F(ModelEditorTest, TheStepSizeShowsWhole)
{
    // The step size field is shown only for a continuous model.
    editor()->continuous->click();
    ASSERT_TRUE(editor()->rh->isVisible());
    // The first size is read before the loop changes it. A size of 1 by 1 is raised to the
    // window's minimum, which gives the narrowest field a user can get.
    for (const QSize size : {editor()->size(), QSize(1, 1)}) {  // as it opens, and as small as it goes
        editor()->resize(size);
        // The layout has to be brought up to date before the field is measured.
        QCoreApplication::processEvents();
        for (const char* text : {"0.01", "0.001", "1E-5", "0.00001"})
            EXPECT_TRUE(showsWhole(editor()->rh, QString::fromLatin1(text))) << text << " at " << editor()->width();
    }
}
