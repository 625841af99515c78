// The EPS dialog of the line plots through the real windows: the reset from a hand-over,
// the series files, the check-box handlers, and what Save As and Edit Plot write or
// refuse.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "output/core/GnuplotScript.h"
#include "output/SeriesFile.h"
#include "output/TTSEPSform.h"
#include "platform/plot/PlotSeries.h"
#include "platform/core/TextFile.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"

namespace {

// A series of a plot window: points, its line shown or not, its markers' width.
void fill(PlotSeries& series, int points, bool lineVisible, int markerWidth)
{
    // The points lie on y = x / 2, so three of them end at (2, 1), the upper ends of the ranges
    // that handOver passes.
    for (int i = 0; i < points; ++i)
        series.addPoint(i, 0.5 * i);
    LineAttr line;
    line.visible = lineVisible;
    series.setLineAttr(line);
    PointAttr marker;
    // The width decides the points box of the row: 5 ticks it in any case, while 1 ticks it only
    // if the line is hidden, since the series would otherwise draw nothing.
    marker.hSize = markerWidth;
    series.setPointAttr(marker);
}

// Drives the one EPS dialog of the session with three series that differ in line and marker width,
// the two attributes from which the dialog sets its row boxes. The series are passed by address,
// so they are members and live as long as the test.
class EpsDialogTest : public SessionTest {
protected:
    void SetUp() override
    {
        // The session comes first, as the dialog is then taken from its forms().
        SessionTest::SetUp();
        dialog = forms().TSEPSform;
        fill(lineAndMarkers, 3, true, 5);
        fill(markersOnly, 1, false, 1);
        fill(lineOnly, 2, true, 1);
    }

    // What a plot window's Create EPS does: kind, series and ranges, then the dialog.
    void handOver(int kind, const PlotSeries* s1, const PlotSeries* s2 = nullptr, const PlotSeries* s3 = nullptr,
                  const PlotSeries* s4 = nullptr, const PlotSeries* s5 = nullptr)
    {
        // The ranges travel as texts, just as the edit fields show them. A slot left null stands
        // for a row without a series, and its controls stay hidden.
        EpsHandOver handOver{kind, {s1, s2, s3, s4, s5}, "0", "2", "-1", "1"};
        dialog->ShowTSEPSForm(handOver);
    }

    static QString seriesFile(int i) { return QString::fromStdString(state().SeriesTempFile[i]); }
    static QString scriptFile() { return QString::fromStdString(state().GnuplotScriptFile); }

    // The settings the dialog shows after handOver(kind, &lineOnly), as written by hand.
    static GnuplotScriptSettings lineOnlySettings(int kind, const std::string& epsFile)
    {
        // Built without reading the dialog, so that comparing the scripts also catches a field the
        // dialog passes on wrongly.
        GnuplotScriptSettings s;
        s.kind = kind;
        s.minX = "0";
        s.maxX = "2";
        s.minY = "-1";
        s.maxY = "1";
        // lineOnly has a visible line and markers of width 1, which gives line yes and points no;
        // its name is empty because the tests using this leave the name field blank.
        s.series[1] = {true, true, false, ""};
        for (int i = 1; i <= 5; ++i)
            s.dataFiles[i] = state().SeriesTempFile[i];
        s.epsFile = epsFile;
        return s;
    }

    // Belongs to forms(); the test only borrows it.
    TTSEPSform* dialog = nullptr;
    PlotSeries lineAndMarkers, markersOnly, lineOnly;
};

}

TEST_F(EpsDialogTest, HasItsControlsAndStartsDisabled)
{
    EXPECT_EQ(dialog->windowTitle(), "EPS plot");
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_FALSE(dialog->isVisible());
    // A doubled ampersand is Qt's way to show a single one; a lone & would mark a shortcut key
    // instead.
    const std::pair<const char*, const char*> boxes[] = {
        {"SquarePlot", "Square plot"}, {"bw", "Black&&White"},      {"Yrotate", "Rotate"},
        {"AutoscaleX", "Autoscale"},   {"AutoscaleY", "Autoscale"}, {"CheckBoxLargeDots", "Large"},
        {"LegTL", ""},                 {"LegTR", ""},               {"LegBL", ""},
        {"LegBR", ""},
    };
    for (const auto& [name, caption] : boxes)
        EXPECT_EQ(control<QCheckBox>(dialog, name)->text(), caption) << name;
    EXPECT_EQ(control<QPushButton>(dialog, "Button2")->text(), "Save As ...");
    EXPECT_EQ(control<QPushButton>(dialog, "Button3")->text(), "Edit Plot (Adv) ...");
    // The results are dropped: what counts here is the lookup by name and type, done for the first
    // and last of the numbered rows.
    for (const char* name : {"Title", "ELabX", "ELabY", "MinX", "MaxX", "MinY", "MaxY", "ES1", "ES5"})
        control<QLineEdit>(dialog, name);
    for (const char* name : {"S1l", "S5l", "S1p", "S5p"})
        control<QCheckBox>(dialog, name);
    EXPECT_EQ(control<QLabel>(dialog, "LS5")->text(), "Ser 5");
}

TEST_F(EpsDialogTest, ShowsTheRowsOfTheSeriesWithPointsAndWritesOnlyTheirFiles)
{
    ASSERT_TRUE(QFile::exists(QString::fromStdString(state().TempDir)));
    // Row 2 gets no series below. With text already in its file, a file that was emptied,
    // rewritten or deleted can be told from one left alone.
    writeTextFile(state().SeriesTempFile[2], "left from before\r\n");
    handOver(EpsKindLines, &lineAndMarkers, nullptr, &markersOnly, &lineOnly);

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    struct Row {
        bool shown, line, points;
    };
    const Row rows[] = {
        {true, true, true},     // line and markers wider than 1
        {false, false, false},  // empty
        {true, false, true},    // no line: the points are drawn
        {true, true, false},    // line, one-pixel markers
        {false, false, false},  // empty
    };
    for (int i = 1; i <= 5; ++i) {
        const Row& row = rows[i - 1];
        // isHidden() asks about the widget's own state, so the answer does not depend on whether
        // its parent window is showing.
        for (QWidget* part : std::initializer_list<QWidget*>{dialog->LS[i], dialog->ES[i], dialog->Sl[i], dialog->Sp[i]})
            EXPECT_EQ(!part->isHidden(), row.shown) << part->objectName().toStdString();
        EXPECT_EQ(dialog->Sl[i]->isChecked(), row.line) << i;
        EXPECT_EQ(dialog->Sp[i]->isChecked(), row.points) << i;
    }
    EXPECT_EQ(readTextFile(state().SeriesTempFile[1]), seriesFileText(lineAndMarkers));
    EXPECT_EQ(readTextFile(state().SeriesTempFile[3]), seriesFileText(markersOnly));
    EXPECT_EQ(readTextFile(state().SeriesTempFile[4]), seriesFileText(lineOnly));
    EXPECT_EQ(readTextFile(state().SeriesTempFile[2]), "left from before\r\n") << "an empty series' file is not touched";
    // Row 5 is the other half of the check on row 2: where no file was, none is created for a
    // missing series.
    EXPECT_FALSE(QFile::exists(seriesFile(5)));
    // The axes show the caller's ranges.
    EXPECT_FALSE(dialog->MinX->isHidden());
    EXPECT_EQ(dialog->MaxY->text(), "1");
}

TEST_F(EpsDialogTest, EachKindShowsItsOwnRowsAndBoxes)
{
    struct Case {
        int kind;
        bool large, lineHeading, lineBoxes, thirdPoints;
        QStringList names;
    };
    const QStringList numbered = {"Ser 1", "Ser 2", "Ser 3", "Ser 4", "Ser 5"};
    const Case cases[] = {
        {EpsKindGraphical, false, true, true, false, {"Data", "Map", "X=Y", "Ser 4", "Ser 5"}},
        {EpsKindLines, false, true, true, true, numbered},   // after kind 2: the names come back
        {EpsKindDots, true, false, false, true, numbered},
    };
    // The same series fills all five rows in each case, so whatever differs between the cases
    // comes from the kind alone.
    for (const Case& c : cases) {
        handOver(c.kind, &lineAndMarkers, &lineAndMarkers, &lineAndMarkers, &lineAndMarkers, &lineAndMarkers);
        EXPECT_EQ(!dialog->CheckBoxLargeDots->isHidden(), c.large) << c.kind;
        EXPECT_EQ(!control<QLabel>(dialog, "lineHeading")->isHidden(), c.lineHeading) << c.kind;
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(dialog->LS[i]->text(), c.names[i - 1]) << c.kind;
            EXPECT_EQ(!dialog->Sl[i]->isHidden(), c.lineBoxes) << c.kind;
            EXPECT_TRUE(dialog->Sl[i]->isChecked()) << "hidden line boxes still say what the series draws";
        }
        EXPECT_EQ(!dialog->Sp[3]->isHidden(), c.thirdPoints) << c.kind;
        // The markers of width 5 would tick this box for an ordinary series. For the graphical
        // kind row 3 is X=Y, and there it must be clear as well as hidden.
        EXPECT_EQ(dialog->Sp[3]->isChecked(), c.thirdPoints) << "the diagonal never takes points";
    }
}

TEST_F(EpsDialogTest, ShowingAgainResetsTheBoxesButKeepsTheTexts)
{
    handOver(EpsKindDots, &lineAndMarkers);
    for (QCheckBox* box : {dialog->SquarePlot, dialog->CheckBoxLargeDots, dialog->AutoscaleX, dialog->AutoscaleY,
                           dialog->LegBR, dialog->bw, dialog->Yrotate})
        box->setChecked(true);
    // Changed the other way round: the markers of the series tick this box, so the reset has to
    // tick it again, not just clear everything.
    dialog->Sp[1]->setChecked(false);
    dialog->Title->setText("Title");
    dialog->ELabX->setText("x");
    dialog->ELabY->setText("y");
    dialog->ES[1]->setText("orbit");

    // Same kind and same series as before, so the differences seen below come from the reset
    // itself.
    handOver(EpsKindDots, &lineAndMarkers);
    for (QCheckBox* box : {dialog->SquarePlot, dialog->CheckBoxLargeDots, dialog->AutoscaleX, dialog->AutoscaleY,
                           dialog->LegBR})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(dialog->Sp[1]->isChecked());
    // Black and white and the rotation are kept like the texts, unlike the five boxes above.
    EXPECT_TRUE(dialog->bw->isChecked());
    EXPECT_TRUE(dialog->Yrotate->isChecked());
    EXPECT_EQ(dialog->Title->text(), "Title");
    EXPECT_EQ(dialog->ELabX->text(), "x");
    EXPECT_EQ(dialog->ELabY->text(), "y");
    EXPECT_EQ(dialog->ES[1]->text(), "orbit");
    // Both autoscale boxes were ticked and had hidden these fields. Clearing the boxes is not
    // enough, the reset must also bring the fields back.
    EXPECT_FALSE(dialog->MinX->isHidden());
    EXPECT_FALSE(dialog->MaxY->isHidden());
}

TEST_F(EpsDialogTest, AutoscaleHidesTheRangeOfItsAxisOnly)
{
    handOver(EpsKindLines, &lineOnly);
    dialog->AutoscaleX->click();
    EXPECT_TRUE(dialog->MinX->isHidden());
    EXPECT_TRUE(dialog->MaxX->isHidden());
    EXPECT_FALSE(dialog->MinY->isHidden());
    dialog->AutoscaleY->click();
    EXPECT_TRUE(dialog->MaxY->isHidden());
    // Only x goes back to a fixed range; y is still on autoscale, so its fields must remain
    // hidden.
    dialog->AutoscaleX->click();
    EXPECT_FALSE(dialog->MinX->isHidden());
    EXPECT_FALSE(dialog->MaxX->isHidden());
    EXPECT_TRUE(dialog->MinY->isHidden());
}

TEST_F(EpsDialogTest, AtMostOneLegendBoxIsChecked)
{
    handOver(EpsKindLines, &lineOnly);
    // Collects the names of all ticked boxes, so that a second one left ticked makes the
    // comparison fail.
    const auto checked = [this] {
        QStringList names;
        for (QCheckBox* box : {dialog->LegTL, dialog->LegTR, dialog->LegBL, dialog->LegBR}) {
            if (box->isChecked())
                names << box->objectName();
        }
        return names;
    };
    // click() acts as the user does and emits clicked, which setChecked() would not.
    dialog->LegTL->click();
    EXPECT_EQ(checked(), QStringList{"LegTL"});
    dialog->LegTR->click();
    EXPECT_EQ(checked(), QStringList{"LegTR"});
    dialog->LegBL->click();
    dialog->LegBR->click();
    EXPECT_EQ(checked(), QStringList{"LegBR"});
    // Clicking the ticked box once more clears it: having no legend is allowed, so the four are
    // not a strict radio group.
    dialog->LegBR->click();
    EXPECT_TRUE(checked().isEmpty());
}

TEST_F(EpsDialogTest, EditPlotWritesTheScriptForMyplotInTheWorkingFolder)
{
    handOver(EpsKindLines, &lineOnly);
    dialog->Title->setText("Orbit \"one\"");
    dialog->LegTR->click();
    dialog->Button3->click();

    // Edit Plot asks for no file and uses a fixed name. The name is appended directly, so WorkDir
    // must end with a separator.
    GnuplotScriptSettings expected = lineOnlySettings(EpsKindLines, state().WorkDir + "myplot.eps");
    expected.title = "Orbit \"one\"";
    expected.legendTopRight = true;
    EXPECT_EQ(readTextFile(state().GnuplotScriptFile), buildGnuplotScript(expected).text);
    EXPECT_TRUE(dialog->isVisible());
    // Unlike a successful Save As, Edit Plot keeps the dialog open and its hand-over in force.
    EXPECT_EQ(dialog->Tag, EpsKindLines);
    EXPECT_TRUE(recording.messages.empty());
}

TEST_F(EpsDialogTest, SaveAsRefusesBadRangesAndEmptyPlotsBeforeAskingForTheFile)
{
    struct Case {
        std::function<void()> spoil;
        QString message;
    };
    // A text must be a number as a whole, so the leading 1 of the second case does not help it.
    // 1e400 is well formed but beyond the largest double, about 1.8e308. In the last case the
    // points box is clear already, so clearing the line box leaves nothing to draw.
    const Case cases[] = {
        {[this] { dialog->MinX->setText("abc"); }, "'abc' is not a valid floating point value"},
        {[this] { dialog->MaxY->setText("1;!ls"); }, "'1;!ls' is not a valid floating point value"},
        {[this] { dialog->MaxX->setText("1e400"); }, "'1e400' is not a valid floating point value"},
        {[this] { dialog->Sl[1]->setChecked(false); },
         "There is nothing to plot: check the Line or Pnts box of a series."},
    };
    for (const Case& c : cases) {
        // A fresh hand-over restores the ranges and boxes that the previous case spoiled;
        // otherwise the first bad MinX would be reported again in the later cases.
        handOver(EpsKindLines, &lineOnly);
        recording.clear();
        c.spoil();
        dialog->Button2->click();
        EXPECT_EQ(recording.errors(), QStringList{c.message});
        EXPECT_TRUE(recording.fileRequests.empty());
        EXPECT_FALSE(QFile::exists(scriptFile()));
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(EpsDialogTest, EditPlotShowsABadRangeAndWritesNothing)
{
    handOver(EpsKindLines, &lineOnly);
    dialog->MinY->setText("x");
    dialog->Button3->click();
    EXPECT_EQ(recording.errors(), QStringList{"'x' is not a valid floating point value"});
    // The ranges are checked before the script is written, so a refusal leaves no file behind.
    EXPECT_FALSE(QFile::exists(scriptFile()));
}

TEST_F(EpsDialogTest, SaveAsAsksForTheEpsFileInTheWorkingFolder)
{
    handOver(EpsKindLines, &lineOnly);
    recording.cancelFile();
    dialog->Button2->click();
    // Stops the test if nothing was asked, since the next line takes entry 0.
    ASSERT_EQ(recording.fileRequests.size(), 1u);
    const FileDialogRequest& asked = recording.fileRequests[0];
    EXPECT_EQ(asked.title, "EPS Plot");
    EXPECT_EQ(asked.filter, "Encapsulated PostScript (*.eps)");
    EXPECT_EQ(asked.defaultSuffix, "eps");
    EXPECT_EQ(asked.initialFolder.toStdString(), state().WorkDir);
    // Cancelled: nothing written, the dialog stays with its hand-over.
    EXPECT_FALSE(QFile::exists(scriptFile()));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Tag, EpsKindLines);
}

TEST_F(EpsDialogTest, SaveAsWithoutGnuplotSaysSoAndStaysOpen)
{
    state().StartDir = files.path().toStdString() + "/";
    const QByteArray path = qgetenv("PATH");
    // The environment belongs to the whole process, so PATH points to a folder without gnuplot
    // only during the click and is put back before the checks.
    qputenv("PATH", tempPath(QStringLiteral("nothing")).toUtf8());
    handOver(EpsKindDots, &lineOnly);
    const QString eps = tempPath(QStringLiteral("fig.eps"));
    recording.answerFile(eps);
    dialog->Button2->click();
    qputenv("PATH", path);

    // The script is there with the chosen EPS path even though gnuplot could not be started.
    EXPECT_EQ(readTextFile(state().GnuplotScriptFile),
              buildGnuplotScript(lineOnlySettings(EpsKindDots, eps.toStdString())).text);
    ASSERT_EQ(recording.errors().size(), 1);
    EXPECT_TRUE(recording.errors()[0].startsWith("gnuplot was not found"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(EpsDialogTest, EveryCloseEndsTheHandOver)
{
    const std::function<void()> ways[] = {
        [this] { dialog->close(); },
        [this] {
            QApplication::setActiveWindow(dialog);   // offscreen, showing activates nothing
            // The key goes to a text field inside the dialog, as when the user presses Escape
            // while typing.
            QTest::keyClick(dialog->Title, Qt::Key_Escape);
        },
    };
    for (const auto& close : ways) {
        // Each way of closing needs its own hand-over: it shows the dialog again and sets Tag to
        // the kind, so the 0 below is the work of this close.
        handOver(EpsKindGraphical, &lineOnly);
        close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->Tag, 0);
    }
}
