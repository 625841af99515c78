// The basin image's EPS figure made by the real gnuplot from a 2 x 2 image data file:
// through Save As, and through the script editor with an edited output file.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "GnuplotSessionTest.h"
#include "output/TBasEPSform.h"
#include "output/Tgpedit.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"

namespace {

// SetUp() writes a small image data file and opens the dialog on its domain, so each test only has
// to click and wait for the figure. One test goes straight through Save As, the other changes the
// output name in the editor's text first; both hand the resulting bytes to expectImageFigure().
class BasinEpsGnuplotTest : public GnuplotSessionTest {
protected:
    void SetUp() override
    {
        GnuplotSessionTest::SetUp();
        state().WorkDir = files.path().toStdString() + "/";
        // Cells (xmin, ymax), (xmin, ymin), (xmax, ymax), (xmax, ymin): red, blue, blue, white.
        QFile image(QString::fromStdString(state().imageDataFile()));
        // A failed assertion here also skips the test body. The file is flushed and closed when
        // image goes out of scope at the end of SetUp(), before a click lets gnuplot read it.
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        image.write(" 0.00000000000000E+0000  1.00000000000000E+0000 255 0 0\r\n"
                    " 0.00000000000000E+0000  0.00000000000000E+0000 0 0 255\r\n"
                    " 1.00000000000000E+0000  1.00000000000000E+0000 0 0 255\r\n"
                    " 1.00000000000000E+0000  0.00000000000000E+0000 255 255 255\r\n");
        dialog = forms().BasEPSform;
        dialog->ShowBasEPSForm({"0", "1", "0", "1"});
        // An apostrophe ends a single-quoted gnuplot string unless it is doubled, so this title
        // reaches the figure whole only if the script quotes it properly.
        dialog->Title->setText("Basins of x'");
    }

    static void expectImageFigure(const QByteArray& eps)
    {
        ASSERT_FALSE(eps.isEmpty()) << "gnuplot wrote no EPS file";
        EXPECT_TRUE(eps.startsWith("%!PS-Adobe-2.0 EPSF-2.0\n")) << eps.left(40).constData();
        EXPECT_TRUE(eps.contains("\n%%BoundingBox: "));
        // contains() takes plain text and no format string, so four percent signs are really
        // looked for.
        EXPECT_TRUE(eps.contains("%%%%BeginImage"));
        EXPECT_TRUE(eps.contains("colorimage"));
        EXPECT_TRUE(eps.contains("(Basins of x')"));
    }

    TBasEPSform* dialog = nullptr;
};

}

TEST_F(BasinEpsGnuplotTest, SaveAsMakesTheFigureOfTheImageFile)
{
    // The blank and the apostrophe put the output file name to the same quoting test as the title.
    const QString eps = tempPath(QStringLiteral("basin's figure.eps"));
    recording.answerFile(eps);
    dialog->Button2->click();
    EXPECT_TRUE(recording.messages.empty()) << recording.errors().join("; ").toStdString();
    expectImageFigure(waitForEps(eps));
}

TEST_F(BasinEpsGnuplotTest, CreatePlotWritesToTheOutputFileTypedInTheEditor)
{
    dialog->Button3->click();
    Tgpedit* editor = forms().gpedit;
    ASSERT_TRUE(editor->isVisible());
    const QString myplot = tempPath(QStringLiteral("myplot.eps"));
    const QString edited = tempPath(QStringLiteral("edited.eps"));
    QString text = editor->StringBox->toPlainText();
    // replace() does nothing when the text is not found, and the plot would then go to myplot.eps;
    // this stops the test at the real cause.
    ASSERT_TRUE(text.contains("set output '" + myplot + "'"));
    text.replace("set output '" + myplot + "'", "set output '" + edited + "'");
    editor->StringBox->setPlainText(text);
    editor->Button2->click();
    EXPECT_TRUE(recording.messages.empty()) << recording.errors().join("; ").toStdString();
    expectImageFigure(waitForEps(edited));
    // Looked at after the edited figure has arrived: gnuplot ran the editor's text, not the script
    // as the dialog first wrote it.
    EXPECT_FALSE(QFile::exists(myplot));
}
