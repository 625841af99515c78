// The EPS dialog of the basin images through the real windows: its controls, the
// hand-over of a basin window's domain, the Autoscale boxes, and what Save As and Edit
// Plot write, start or refuse.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

#include "FakeProgram.h"
#include "SessionTest.h"
#include "output/core/ImageGnuplotScript.h"
#include "output/TBasEPSform.h"
#include "output/Tgpedit.h"
#include "platform/core/TextFile.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"

namespace {

// Each test drives the dialog's real controls and checks what comes out of it. SetUp() takes the
// dialog from the session's forms and puts a fake gnuplot on the path; handOver() then fills the
// ranges and shows the dialog. Save As and Edit Plot write the script file, which is compared with
// the script built from openedSettings(). File dialogs and messages end up in recording, so an
// answer has to be given before the click that asks for it; without one the save counts as
// cancelled.
class BasinEpsDialogTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        dialog = forms().BasEPSform;
        // The slash belongs to the value, because file names are appended directly, as in WorkDir
        // + "myplot.eps".
        state().WorkDir = files.path().toStdString() + "/";
        fakeGnuplot.emplace(tempPath(QStringLiteral("bin")));
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp(). Left to the member's destructor, the fake would
        // outlive the session, since destructors run after TearDown().
        fakeGnuplot.reset();
        SessionTest::TearDown();
    }

    QString gnuplot() const { return fakeGnuplot->program(); }
    static QString scriptFile() { return QString::fromStdString(state().GnuplotScriptFile); }

    // What a basin window's Create EPS hands over for the domain -2..2 x -1.5..1.5.
    void handOver() { dialog->ShowBasEPSForm({"-2", "2", "-1.5", "1.5"}); }

    // The script of the dialog as it opens, as written by hand.
    static ImageScriptSettings openedSettings(const std::string& epsFile)
    {
        // The ranges repeat the strings of handOver(), so the two must change together. Fields not
        // set here keep their defaults, which stand for the dialog's untouched controls.
        ImageScriptSettings s;
        s.minX = "-2";
        s.maxX = "2";
        s.minY = "-1.5";
        s.maxY = "1.5";
        s.imageFile = state().TempDir + "mervikdata.tmp";
        s.epsFile = epsFile;
        return s;
    }

    TBasEPSform* dialog = nullptr;
    std::optional<FakeGnuplotOnPath> fakeGnuplot;
};

}

TEST_F(BasinEpsDialogTest, HasItsControlsAndStartsDisabledWithTheRangesHidden)
{
    EXPECT_EQ(dialog->windowTitle(), "EPS plot");
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(control<QCheckBox>(dialog, "bw")->text(), "BlackWhite");
    EXPECT_EQ(control<QCheckBox>(dialog, "Yrotate")->text(), "Rotate");
    for (const char* name : {"AutoscaleX", "AutoscaleY"}) {
        EXPECT_EQ(control<QCheckBox>(dialog, name)->text(), "Autoscale");
        EXPECT_TRUE(control<QCheckBox>(dialog, name)->isChecked()) << name;
    }
    // The results are dropped because looking each field up by name and type is the whole check.
    for (const char* name : {"Title", "ELabX", "ELabY", "MinX", "MaxX", "MinY", "MaxY"})
        control<QLineEdit>(dialog, name);
    EXPECT_EQ(control<QPushButton>(dialog, "Button2")->text(), "Save As ...");
    EXPECT_EQ(control<QPushButton>(dialog, "Button3")->text(), "Edit Plot (Adv) ...");

    handOver();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->isVisible());
    // A child of a hidden window is never visible, so this tells something only now that the
    // dialog is shown: the ranges are filled but hidden, as both Autoscale boxes start checked.
    for (QLineEdit* range : {dialog->MinX, dialog->MaxX, dialog->MinY, dialog->MaxY})
        EXPECT_FALSE(range->isVisible()) << range->objectName().toStdString();
}

TEST_F(BasinEpsDialogTest, TheHandOverSetsTheRangesAndNothingElse)
{
    handOver();
    dialog->Title->setText("basins");
    dialog->bw->setChecked(true);
    // click() emits clicked() as a user's click does; setChecked() would emit only toggled().
    dialog->AutoscaleY->click();
    dialog->close();

    dialog->ShowBasEPSForm({"0", "1", "0.25", "0.75"});
    EXPECT_EQ(dialog->MinX->text(), "0");
    EXPECT_EQ(dialog->MaxX->text(), "1");
    EXPECT_EQ(dialog->MinY->text(), "0.25");
    EXPECT_EQ(dialog->MaxY->text(), "0.75");
    EXPECT_EQ(dialog->Title->text(), "basins");
    EXPECT_TRUE(dialog->bw->isChecked());
    EXPECT_FALSE(dialog->AutoscaleY->isChecked());
    // The Y ranges stay shown because the unchecked AutoscaleY survived both the close and the
    // second hand-over.
    EXPECT_TRUE(dialog->MinY->isVisible());
}

TEST_F(BasinEpsDialogTest, AutoscaleOnlyShowsOrHidesTheRangesThatTheScriptTakes)
{
    handOver();
    dialog->AutoscaleX->click();
    EXPECT_TRUE(dialog->MinX->isVisible());
    EXPECT_TRUE(dialog->MaxX->isVisible());
    EXPECT_FALSE(dialog->MinY->isVisible());
    // Typed while the field is visible, then hidden by the next click. The script must still read
    // -3:2, with -3 from here and 2 from the hand-over, so Autoscale does not decide which range
    // is written.
    dialog->MinX->setText("-3");
    dialog->AutoscaleX->click();
    EXPECT_FALSE(dialog->MinX->isVisible());

    dialog->Button3->click();
    const std::string script = readTextFile(state().GnuplotScriptFile);
    EXPECT_NE(script.find("set xrange [-3:2]\r\n"), std::string::npos) << script;
}

TEST_F(BasinEpsDialogTest, SaveAsWritesTheScriptStartsGnuplotAndCloses)
{
    handOver();
    const QString eps = tempPath("basin.eps");
    // Queued before the click, because the file dialog is asked for while click() is still
    // running.
    recording.answerFile(eps);
    dialog->Button2->click();

    ASSERT_EQ(recording.fileRequests.size(), 1u);
    const FileDialogRequest& request = recording.fileRequests.front();
    EXPECT_EQ(request.title, "EPS Plot");
    EXPECT_EQ(request.filter, "Encapsulated PostScript (*.eps)");
    EXPECT_EQ(request.defaultSuffix, "eps");
    EXPECT_EQ(request.initialFolder.toStdString(), state().WorkDir);
    EXPECT_EQ(readTextFile(state().GnuplotScriptFile), buildImageGnuplotScript(openedSettings(eps.toStdString())));
    EXPECT_EQ(recordedArguments(gnuplot()), (QStringList{QStringLiteral("1"), scriptFile()}));
    EXPECT_TRUE(recording.messages.empty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(BasinEpsDialogTest, ACancelledSaveWritesAndStartsNothing)
{
    handOver();
    // No answer is queued, so the file dialog comes back cancelled. The script must not exist
    // then, which means it is written only once the EPS name is known.
    dialog->Button2->click();
    EXPECT_FALSE(QFile::exists(scriptFile()));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BasinEpsDialogTest, ARangeThatIsNoNumberIsRefusedBeforeTheFileDialog)
{
    handOver();
    // The text starts with a valid number and goes on with a gnuplot command, so a check that read
    // only the leading 1.5 would let the rest into the script.
    dialog->MaxY->setText("1.5]; system('touch x')");
    // Queued although no dialog should open: if the range were checked too late, the save would go
    // through and the script would exist, instead of ending unnoticed as a cancelled save.
    recording.answerFile(tempPath("basin.eps"));
    dialog->Button2->click();
    EXPECT_EQ(recording.errors(), QStringList{"'1.5]; system('touch x')' is not a valid floating point value"});
    EXPECT_TRUE(recording.fileRequests.empty());
    EXPECT_FALSE(QFile::exists(scriptFile()));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BasinEpsDialogTest, EditPlotOpensTheScriptForMyplotInTheEditor)
{
    handOver();
    dialog->Button3->click();
    // Edit Plot asks for no file name, so the script gets myplot.eps in the working folder. Unlike
    // Save As, it leaves the dialog open.
    const std::string expected = buildImageGnuplotScript(openedSettings(state().WorkDir + "myplot.eps"));
    EXPECT_EQ(readTextFile(state().GnuplotScriptFile), expected);
    EXPECT_TRUE(dialog->isVisible());
    Tgpedit* editor = forms().gpedit;
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->scriptText(), expected);
}
