// Save As of the EPS dialog with the real gnuplot: the script of the dialog's settings,
// gnuplot from the PATH (never from the start folder), and the EPS it writes.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "FakeProgram.h"
#include "GnuplotSessionTest.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/core/GnuplotScript.h"
#include "output/TTSEPSform.h"
#include "platform/plot/PlotSeries.h"
#include "platform/core/TextFile.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"

using EpsDialogGnuplotTest = GnuplotSessionTest;

// Checks in two stages: the script on disk must equal one built from settings filled in by hand,
// so a choice that gets lost between dialog and script shows up, and then the EPS is read as
// PostScript text.
TEST_F(EpsDialogGnuplotTest, SaveAsWritesTheScriptAndGnuplotWritesTheFigure)
{
    PlotSeries orbit;
    orbit.addPoint(0, 1);
    orbit.addPoint(1, 0.5);
    orbit.addPoint(2, 2);
    TTSEPSform* dialog = forms().TSEPSform;
    dialog->ShowTSEPSForm({EpsKindLines, {&orbit}, "0", "2", "-1", "3"});
    dialog->Title->setText("A \"quoted\" title");
    dialog->ES[1]->setText("orbit");
    dialog->AutoscaleY->click();
    dialog->LegTL->click();

    const QString eps = tempPath(QStringLiteral("fig.eps"));
    // The answer is queued before the click because click() runs the whole Save As, file request
    // included, before it returns.
    recording.answerFile(eps);
    dialog->Button2->click();

    GnuplotScriptSettings expected;
    expected.kind = EpsKindLines;
    expected.title = "A \"quoted\" title";
    expected.minX = "0";
    expected.maxX = "2";
    expected.minY = "-1";
    expected.maxY = "3";
    expected.autoscaleY = true;
    expected.legendTopLeft = true;
    // Rows count from 1: orbit is the first series in the hand-over and so lands in entry 1, drawn
    // with its line and without points.
    expected.series[1] = {true, true, false, "orbit"};
    // The settings name the data files of all five rows, although only one series was handed over.
    for (int i = 1; i <= 5; ++i)
        expected.dataFiles[i] = state().SeriesTempFile[i];
    expected.epsFile = eps.toStdString();
    EXPECT_EQ(readTextFile(state().GnuplotScriptFile), buildGnuplotScript(expected).text);
    EXPECT_TRUE(recording.messages.empty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(dialog->isVisible());
    // Tag holds the kind of the hand-over while the dialog is in use and goes back to 0 once the
    // figure is saved.
    EXPECT_EQ(dialog->Tag, 0);

    const QByteArray figure = waitForEps(eps);
    ASSERT_FALSE(figure.isEmpty()) << "gnuplot wrote no EPS file";
    EXPECT_TRUE(figure.startsWith("%!PS-Adobe-2.0 EPSF-2.0\n")) << figure.left(40).constData();
    EXPECT_TRUE(figure.contains("\n%%BoundingBox: "));
    // PostScript writes strings in parentheses, so plain quotes here show that the title came
    // through the quoting of the script unchanged.
    EXPECT_TRUE(figure.contains("(A \"quoted\" title)"));
    EXPECT_TRUE(figure.contains("(orbit)"));
}

TEST_F(EpsDialogGnuplotTest, AGnuplotLeftInTheStartFolderNeverRuns)
{
    // Mervik started in a folder that holds a program where gnuplot was once looked for.
    const QString planted = tempPath(QStringLiteral("gnuplot/pgnuplot"));
    writeFakeProgram(planted);
    loadModel("x=0.1\r\na=3.2\r\n\r\nd\r\nx=a*x*(1-x)\r\n");
    forms().Form1->TimeSeries1->trigger();
    forms().timeform2->Button1->click();
    forms().timeform->createEpsItem->trigger();

    const QString eps = tempPath(QStringLiteral("fig.eps"));
    recording.answerFile(eps);
    forms().TSEPSform->Button2->click();

    EXPECT_TRUE(recording.messages.empty()) << recording.errors().join("; ").toStdString();
    // Waiting for the figure comes before the check for args.txt, so that a program has really run
    // by the time its traces are looked for.
    EXPECT_FALSE(waitForEps(eps).isEmpty()) << "the installed gnuplot wrote no figure";
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("gnuplot/args.txt")))) << "the planted program ran";
}
