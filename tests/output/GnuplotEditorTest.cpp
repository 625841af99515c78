// The gnuplot script editor through the real windows: what it loads, what Create Plot
// and Save Current Text As write and start, its printing and its help.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <optional>

#include "FakeProgram.h"
#include "PdfText.h"
#include "SessionTest.h"
#include "output/TTSEPSform.h"
#include "output/Tgpedit.h"
#include "platform/Command.h"
#include "platform/plot/PlotSeries.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"

namespace {

// Drives the real editor window with a fake gnuplot placed on the PATH. A time series dialog
// writes the script file named in the shared model state, the editor loads that file, and Create
// Plot or Save Current Text As writes it back. The tests compare the file's bytes with the text
// box and read from the fake which arguments it was started with. Messages, file choices and print
// requests go through the session's recording instead of real dialogs.
class GnuplotEditorTest : public SessionTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the lines below already use the forms, the model state
        // and the temporary folder.
        SessionTest::SetUp();
        editor = forms().gpedit;
        // Both folders carry their closing slash. The Save As test compares the dialog's initial
        // folder with WorkDir exactly, slash included.
        state().WorkDir = files.path().toStdString() + "/";
        state().StartDir = files.path().toStdString() + "/";
        // The optional delays building the fake until the temporary folder can be asked for its
        // path.
        fakeGnuplot.emplace(tempPath(QStringLiteral("bin")));
        // Both points lie inside the ranges 0..1 that editPlot passes for the two axes.
        orbit.addPoint(0, 1);
        orbit.addPoint(1, 0.5);
    }

    void TearDown() override
    {
        // Torn down in the reverse order of SetUp, so the fake goes while the base fixture still
        // stands.
        fakeGnuplot.reset();
        SessionTest::TearDown();
    }

    QString gnuplot() const { return fakeGnuplot->program(); }
    // Looked up in the model state on each call, so the tests follow whatever name the program
    // itself uses for the script.
    static QString scriptFile() { return QString::fromStdString(state().GnuplotScriptFile); }
    static QByteArray scriptBytes() { return readFile(scriptFile()); }

    // A time series' Create EPS with the title typed, then Edit Plot (Adv).
    void editPlot(const QString& title)
    {
        TTSEPSform* dialog = forms().TSEPSform;
        // The dialog is given the address of orbit, so the series is a fixture member that lives
        // as long as the test body.
        dialog->ShowTSEPSForm({EpsKindLines, {&orbit}, "0", "1", "0", "1"});
        dialog->Title->setText(title);
        // This click writes the script file and then opens the editor on it; the tests rely on
        // both having happened when editPlot returns.
        dialog->Button3->click();
    }

    Tgpedit* editor = nullptr;
    std::optional<FakeGnuplotOnPath> fakeGnuplot;
    PlotSeries orbit;
};

}

TEST_F(GnuplotEditorTest, HasItsControlsAndStartsDisabled)
{
    EXPECT_EQ(editor->windowTitle(), "Gnuplot File Editor");
    // No script has been opened yet. The next test shows that an opening enables the window.
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_EQ(control<QPushButton>(editor, "Button2")->text(), "Create Plot");
    EXPECT_EQ(control<QPushButton>(editor, "Button3")->text(), "Cancel");
    EXPECT_EQ(control<QAction>(editor, "Save")->text(), "&Save Current Text As...");
    EXPECT_EQ(control<QAction>(editor, "Print1")->text(), "&Print Current Text...");
    EXPECT_EQ(control<QAction>(editor, "Close1")->text(), "&Close");
    EXPECT_EQ(control<QAction>(editor, "Help")->text(), "Gnuplot &Help");
    const QFont font = control<QPlainTextEdit>(editor, "StringBox")->font();
    EXPECT_EQ(font.family(), "Times New Roman");
    EXPECT_EQ(font.pointSize(), 12);
    const QMenu* file = editor->findChild<QMenuBar*>()->actions().front()->menu();
    // A fatal check, because the loop below dereferences the menu.
    ASSERT_NE(file, nullptr);
    QStringList items;
    // Separators become "-", so a single list comparison covers the order of the items and their
    // grouping.
    for (const QAction* item : file->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
    EXPECT_EQ(items, (QStringList{"Save", "-", "Print1", "-", "Close1"}));
}

TEST_F(GnuplotEditorTest, EachOpeningShowsTheFreshlyWrittenScript)
{
    editPlot("first");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isEnabled());
    // Compared as bytes, so the line ends that scriptText() returns must match those in the file
    // too.
    EXPECT_EQ(QByteArray::fromStdString(editor->scriptText()), scriptBytes());
    EXPECT_TRUE(editor->StringBox->toPlainText().contains("set output '" + tempPath("myplot.eps") + "'"));

    // This edit reaches neither button that writes. If the editor kept its old text, the word
    // "edited" would show up again after the second opening.
    editor->StringBox->setPlainText("edited, never saved");
    editor->Button3->click();
    EXPECT_FALSE(editor->isVisible());
    editPlot("second");
    EXPECT_EQ(QByteArray::fromStdString(editor->scriptText()), scriptBytes());
    EXPECT_TRUE(editor->StringBox->toPlainText().contains("set title \"second\""));
    EXPECT_FALSE(editor->StringBox->toPlainText().contains("edited"));
}

TEST_F(GnuplotEditorTest, CreatePlotWithoutEditsKeepsTheFileAndStartsGnuplotOnIt)
{
    editPlot("orbit");
    // Taken before the click: loading the script and writing it back unedited must not change a
    // single byte.
    const QByteArray written = scriptBytes();
    editor->Button2->click();
    EXPECT_TRUE(recording.messages.empty()) << recording.errors().join("; ").toStdString();
    EXPECT_EQ(scriptBytes(), written);
    // The script's path must arrive whole, as one entry of the recorded list.
    EXPECT_EQ(recordedArguments(gnuplot()), (QStringList{QStringLiteral("1"), scriptFile()}));
    EXPECT_TRUE(editor->isVisible()) << "the editor stays open for the next try";
}

TEST_F(GnuplotEditorTest, TheTextIsSavedLineByLine)
{
    editPlot("orbit");
    struct Case {
        const char* label;
        QString text;
        QByteArray expected;
    };
    // Every line is written with CR LF, and a line end closes a line instead of opening another:
    // "a\nb\n" is two lines, while "a\n\n" is "a" and one empty line. The non-breaking space has
    // its own row because Qt's toPlainText() turns it into an ordinary blank. Its expected literal
    // is split after \xA0 since a hex escape would also swallow the following b.
    const Case cases[] = {
        {"a line end after the last line adds no line", "a\nb\n", "a\r\nb\r\n"},
        {"the last line gets its line end", "a\nb", "a\r\nb\r\n"},
        {"an empty last line stays", "a\n\n", "a\r\n\r\n"},
        {"an empty text gives an empty file", "", ""},
        {"a non-breaking space stays", QStringLiteral("set title \"a\u00A0b\""), "set title \"a\xC2\xA0" "b\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All cases run in the same open editor, so each save must also replace what the case
        // before it left in the file.
        editor->StringBox->setPlainText(c.text);
        editor->Button2->click();
        EXPECT_EQ(scriptBytes(), c.expected);
    }
}

TEST_F(GnuplotEditorTest, SaveAsReplacesTheChosenFileAndTheScript)
{
    editPlot("orbit");
    // The old content is longer than the new text, so a file that was overwritten but not
    // shortened would keep a visible tail.
    const QString chosen = writeFile("mine.gp", "an older, longer script\r\nset output 'old.eps'\r\n");
    editor->StringBox->setPlainText("set output 'new.eps'\nplot x");
    // The answer must be waiting before the action is triggered, since the file is asked for
    // during trigger().
    recording.answerFile(chosen);
    editor->Save->trigger();

    // Fatal, because front() on an empty list would be undefined.
    ASSERT_EQ(recording.fileRequests.size(), 1u);
    const FileDialogRequest& request = recording.fileRequests.front();
    EXPECT_EQ(request.title, "Save Model As");
    EXPECT_EQ(request.filter, "Gnuplot file (*.gp)");
    EXPECT_EQ(request.defaultSuffix, "gp");
    EXPECT_EQ(request.initialFolder.toStdString(), state().WorkDir);
    EXPECT_EQ(readFile(chosen), "set output 'new.eps'\r\nplot x\r\n");
    // The chosen file is not the only target: the script file takes the edited text as well.
    EXPECT_EQ(scriptBytes(), readFile(chosen));
    EXPECT_TRUE(recording.messages.empty());
}

TEST_F(GnuplotEditorTest, ACancelledSaveWritesNothing)
{
    editPlot("orbit");
    const QByteArray written = scriptBytes();
    editor->StringBox->setPlainText("changed");
    // No file answer was prepared, which the recording treats as a cancelled dialog.
    editor->Save->trigger();
    EXPECT_EQ(scriptBytes(), written);
}

TEST_F(GnuplotEditorTest, SaveAsReportsAFileThatCannotBeWritten)
{
    editPlot("orbit");
    // The folder is never created, so the file cannot be opened for writing.
    const QString unwritable = tempPath("no such folder/mine.gp");
    recording.answerFile(unwritable);
    editor->Save->trigger();
    ASSERT_EQ(recording.errors().size(), 1);
    // Only the path and colon are compared; the reason after them is left open.
    EXPECT_TRUE(recording.errors().front().startsWith(unwritable + ": ")) << recording.errors().front().toStdString();
}

TEST_F(GnuplotEditorTest, AScriptThatCannotBeReadIsReportedAndTheEditorStaysHidden)
{
    QFile::remove(scriptFile());
    // The editor is opened directly, without editPlot, which would write the script again.
    // runCommand turns the failure into a false result and one recorded error.
    EXPECT_FALSE(runCommand([this] { editor->ShowGnuplotEditor(); }));
    ASSERT_EQ(recording.errors().size(), 1);
    EXPECT_TRUE(recording.errors().front().startsWith(scriptFile() + ": ")) << recording.errors().front().toStdString();
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(GnuplotEditorTest, PrintCurrentTextPrintsEveryLine)
{
    editPlot("orbit");
    editor->StringBox->setPlainText("set output 'first.eps'\nplot 'second line'");
    const QString pdf = tempPath("script.pdf");
    // Stands in for the print dialog: it redirects the printer to a PDF file and accepts by
    // returning true. The path is captured by reference, so it must outlive the trigger below.
    recording.printerAnswer = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    editor->Print1->trigger();
    EXPECT_EQ(recording.printerRequests, 1);
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    // The text is read back from the PDF, so both lines must really have been printed.
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("set output 'first.eps'")) << text.toStdString();
    EXPECT_TRUE(text.contains("plot 'second line'")) << text.toStdString();
}

TEST_F(GnuplotEditorTest, HelpOpensTheHelpFileBelowTheStartFolder)
{
    QDir().mkpath(tempPath(QStringLiteral("gnuplot")));
    // Found because SetUp points StartDir at this temporary folder.
    const QString help = writeFile("gnuplot/wgnuplot.hlp", "help");
    editor->Help->trigger();
    EXPECT_EQ(recording.openedDocuments, QStringList{help});
}
