// The Build Data Series dialog through the real windows: the menu command, Ok with its
// save dialog and file, a cancelled save dialog, a file error, and the ways to close.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "output/TBuild.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/Gauge.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/TComputing.h"

namespace {

// The counting model: after n steps x = n and k = 2 (n - 1).
const QByteArray CountingModelFile = "x=0\r\na=1\r\nk\r\nd\r\nx1=x+1\r\nk=2*x\r\nx=x1\r\n";

// SetUp() loads the counting model, whose values can be worked out by hand, and each test opens
// the dialog from the menu or calls BuildDataSeries() directly. The save dialog's answer is queued
// in recording before Ok is clicked; afterwards the tests check the written file, the recorded
// messages and the state of the progress window.
class BuildDialogTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        dialog = forms().Build;
        loadModel(CountingModelFile);
        // Drops whatever loading the model recorded, so that the tests count requests and messages
        // from zero.
        recording.clear();
    }

    void openFromMenu() { forms().Form1->DataSeries1->trigger(); }

    TBuild* dialog = nullptr;
    bool progressShown = false;
};

}

TEST_F(BuildDialogTest, ShowsItsControlsFromTheMenu)
{
    EXPECT_FALSE(dialog->isVisible());
    openFromMenu();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Build Data Series");
    EXPECT_EQ(control<QGroupBox>(dialog, "GroupBox1")->title(), "Settings");
    const QSpinBox* length = control<QSpinBox>(dialog, "Length");
    EXPECT_EQ(length->minimum(), 2);
    EXPECT_EQ(length->maximum(), 1000000);
    EXPECT_EQ(length->value(), 10000);
    EXPECT_EQ(control<QPushButton>(dialog, "Button2")->text(), "Ok");
    EXPECT_EQ(control<QPushButton>(dialog, "Button1")->text(), "Cancel");
}

TEST_F(BuildDialogTest, OkWritesLengthLinesFromTheFirstStepOn)
{
    openFromMenu();
    const QString file = tempPath(QStringLiteral("series.txt"));
    recording.answerFile(file);
    // Runs at the first repaint pass of the building.
    QTimer::singleShot(0, dialog, [this] { progressShown = forms().Computing->isVisible(); });
    // The click returns only when the series is built, so the timer queued above can fire in time
    // only if the building lets events through. Otherwise progressShown stays false.
    dialog->Button2->click();

    EXPECT_TRUE(progressShown);
    EXPECT_EQ(forms().Computing->Bar->maxValue(), 10000);
    EXPECT_EQ(forms().Computing->Bar->progress(), 10000);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(recording.fileRequests.size(), 1u);
    const FileDialogRequest& asked = recording.fileRequests[0];
    EXPECT_EQ(asked.title, "");
    EXPECT_EQ(asked.filter, "*.txt (*.txt)");
    EXPECT_EQ(asked.defaultSuffix, "txt");
    EXPECT_EQ(asked.initialFolder.toStdString(), state().WorkDir);

    const QByteArray written = readFile(file);
    EXPECT_EQ(written.count('\n'), 10000);
    // The model sets k from x before x moves on, so step 1 gives x = 1 and k = 0. Step 10000 gives
    // x = 10000 and k = 2 * 9999 = 19998, the last line checked below.
    EXPECT_TRUE(written.startsWith(" 1.00000000000000E+0000  0.00000000000000E+0000\r\n"));
    EXPECT_TRUE(written.endsWith("\r\n 1.00000000000000E+0004  1.99980000000000E+0004\r\n"));
    EXPECT_TRUE(recording.messages.empty());
    EXPECT_FALSE(forms().Computing->isVisible());
}

TEST_F(BuildDialogTest, TheLengthIsKeptForTheNextBuild)
{
    openFromMenu();
    dialog->Length->setValue(3);
    // The length has to be kept even though this first build is cancelled and writes no file.
    recording.cancelFile();
    dialog->Button2->click();
    openFromMenu();
    EXPECT_EQ(dialog->Length->value(), 3);

    const QString file = tempPath(QStringLiteral("three.txt"));
    recording.answerFile(file);
    dialog->Button2->click();
    EXPECT_EQ(readFile(file).count('\n'), 3);
}

TEST_F(BuildDialogTest, ACancelledSaveDialogWritesNothing)
{
    openFromMenu();
    recording.cancelFile();
    dialog->Button2->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(recording.fileRequests.size(), 1u);
    EXPECT_TRUE(recording.messages.empty());
    EXPECT_FALSE(forms().Computing->isVisible());
}

TEST_F(BuildDialogTest, AFileErrorIsShownAndTheProgressWindowHidden)
{
    openFromMenu();
    // The folder "missing" is never created, so opening the file for writing fails.
    const QString file = tempPath(QStringLiteral("missing/series.txt"));
    recording.answerFile(file);
    dialog->Button2->click();
    EXPECT_EQ(recording.errors(), QStringList{file + QStringLiteral(": No such file or directory")});
    EXPECT_FALSE(forms().Computing->isVisible());
    // Hiding is not enough: the modality must be reset too, or the window would still be modal the
    // next time it is shown.
    EXPECT_EQ(forms().Computing->windowModality(), Qt::NonModal);
}

TEST_F(BuildDialogTest, AFailedStepIsToldWithTheLineTheFileEndsWith)
{
    // An overflow shows no box of its own, a Lua error its own box; either way the file
    // ends early, and only the message tells how early.
    struct Case {
        const char* label;
        QByteArray model;
        int start;          // the spreadsheet's "Starting at"; the Build dialog starts at 1
        // Includes the line of the failed step itself, which is still written; 0 if the failure
        // comes before the starting step.
        int linesWritten;
        // The beginnings of the messages expected ahead of the closing one, in order.
        QStringList boxesBefore;
    };
    // Overflow: step 1 gives 1e200 and step 2 overflows, so 2 lines. Lua error: x is 3 after three
    // steps and the fourth stops, so 4 lines. Leading steps: the same overflow at step 2 comes
    // before the start at 5, so no line. Last line: step 10 fails, and the message appears
    // although all 10 lines are there.
    const Case cases[] = {
        {"overflow", "x=1\r\na=1e200\r\n\r\nd\r\nx=a*x\r\n", 1, 2, {}},
        {"Lua error", "x=0\r\na=1\r\n\r\nd\r\nif x >= 3 then error('stop') end\r\nx=x+a\r\n", 1, 4,
         {"Error in variable/function name"}},
        {"in the leading steps", "x=1\r\na=1e200\r\n\r\nd\r\nx=a*x\r\n", 5, 0, {}},
        {"at the last line", "x=0\r\na=1\r\n\r\nd\r\nif x >= 9 then error('stop') end\r\nx=x+a\r\n", 1, 10,
         {"Error in variable/function name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        loadModel(c.model);
        recording.clear();
        // The cases share one file name, so each build must replace the earlier content: the third
        // expects 0 lines where the second left 4.
        const QString file = tempPath(QStringLiteral("short.txt"));
        recording.answerFile(file);
        BuildDataSeries(c.start, 10, 1);

        EXPECT_EQ(readFile(file).count('\n'), c.linesWritten);
        const QStringList errors = recording.errors();
        // Must hold before the indexing below, which would otherwise run past the end of the list.
        ASSERT_EQ(errors.size(), c.boxesBefore.size() + 1) << errors.join("; ").toStdString();
        for (int i = 0; i < c.boxesBefore.size(); ++i)
            EXPECT_TRUE(errors[i].startsWith(c.boxesBefore[i])) << errors[i].toStdString();
        // Failing before the first line has a wording of its own, since there is no last line to
        // point to.
        const std::string told =
            c.linesWritten == 0
                ? "A model step failed before the first line, so the file holds none of the 10 lines."
                : "A model step failed at line " + std::to_string(c.linesWritten)
                      + " of 10, so the file ends with that line, which holds the state the failed step left.";
        EXPECT_EQ(errors.back().toStdString(), told);
    }
}

TEST_F(BuildDialogTest, CancelEscapeAndTheCloseBoxHideTheDialog)
{
    const std::function<void()> ways[] = {
        [this] { dialog->Button1->click(); },
        [this] {
            QApplication::setActiveWindow(dialog);   // offscreen, showing activates nothing
            // The key goes to the spin box, not to the dialog, so Escape must also work while the
            // length is being edited.
            QTest::keyClick(dialog->Length, Qt::Key_Escape);
        },
        [this] { dialog->close(); },
    };
    for (const auto& close : ways) {
        // Opening again on each pass also shows that the way used before left the dialog fit to be
        // reopened.
        openFromMenu();
        ASSERT_TRUE(dialog->isVisible());
        close();
        EXPECT_FALSE(dialog->isVisible());
    }
    // Holds for all three ways together: none of them may get as far as the save dialog.
    EXPECT_TRUE(recording.fileRequests.empty());
}
