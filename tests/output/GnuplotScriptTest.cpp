// Golden texts of the line-plot gnuplot script, its quoting and its range checks.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "output/core/GnuplotScript.h"
#include "platform/core/Errors.h"

namespace {

// The dialog as it opens for a plot with the ranges 0..1 and -1..1: nothing typed,
// no box checked, no series present.
GnuplotScriptSettings openedDialog(int kind)
{
    // Sets data file names for all five series although none is present, so whether a clause
    // appears depends on the series flags alone. The paths are only text here: building a script
    // opens none of them.
    GnuplotScriptSettings s;
    s.kind = kind;
    s.minX = "0";
    s.maxX = "1";
    s.minY = "-1";
    s.maxY = "1";
    for (int i = 1; i <= 5; ++i)
        s.dataFiles[i] = "/t/merviks" + std::to_string(i) + ".tmp";
    s.epsFile = "/w/fig.eps";
    return s;
}

// Marks a series as having data; line and points stand for its two boxes. Both may be false, which
// means data without a chosen style.
void present(GnuplotScriptSettings& s, int i, bool line, bool points, const std::string& title = "")
{
    s.series[i] = {true, line, points, title};
}

// The text from "plot " to the end.
std::string plotPart(const std::string& script)
{
    // Searches from the end, so an earlier "plot " in a heading would do no harm. A script without
    // the word gives an empty string, which then fails the comparison.
    const auto at = script.rfind("plot ");
    return at == std::string::npos ? std::string() : script.substr(at);
}

// The opening lines for a colour figure, shared by the tests that compare a whole script. Black
// and white has a different terminal line.
const std::string Head = "set terminal postscript eps enhanced color \"Arial\" 30\r\n"
                         "set colorsequence classic\r\n"
                         "set encoding utf8\r\n"
                         "set output '/w/fig.eps'\r\n";

}

TEST(GnuplotScript, WorkedExampleOfAPhasePlot)
{
    GnuplotScriptSettings s = openedDialog(EpsKindDots);
    present(s, 1, false, true);
    const GnuplotScript script = buildGnuplotScript(s);
    // The whole text is compared, which fixes the order of the settings as well as their wording.
    // Blanks count too: the points clause has two after "title", and the last clause still ends in
    // a backslash.
    EXPECT_EQ(script.text, Head
                               + "set xrange [0:1]\r\n"
                                 "set yrange [-1:1]\r\n"
                                 "set nokey\r\n"
                                 "set pointsize 0.2\r\n"
                                 "plot '/t/merviks1.tmp' u 1:2 title  \"\" with p pt 7 lt 3 lw 2\\\r\n");
    EXPECT_EQ(script.plottedSeries, 1);
}

TEST(GnuplotScript, WorkedExampleOfATimeSeriesLine)
{
    GnuplotScriptSettings s = openedDialog(EpsKindLines);
    present(s, 1, true, false, "x");
    // A colour line names its colour separately: line type 1 with lc 3. The points clause above
    // has lt 3 and no lc.
    EXPECT_EQ(plotPart(buildGnuplotScript(s).text),
              "plot '/t/merviks1.tmp' u 1:2 title \"x\" with l lt 1 lc 3 lw 2\\\r\n");
}

TEST(GnuplotScript, EveryOptionInItsPlace)
{
    GnuplotScriptSettings s = openedDialog(EpsKindDots);
    s.title = "Title";
    s.xLabel = "x";
    s.yLabel = "y";
    s.rotateYLabel = true;
    // The limits 0 and 1 are still filled in, but autoscaling wins: "set autoscale xfix" takes the
    // place of the xrange line.
    s.autoscaleX = true;
    s.legendTopRight = true;
    s.squarePlot = true;
    // Raises the point size from 0.2 to 0.6.
    s.largeDots = true;
    // Series 2 stands alone, so its clause follows the word plot directly, without a comma.
    present(s, 2, false, true, "b");
    EXPECT_EQ(buildGnuplotScript(s).text, Head
                                              + "set title \"Title\"\r\n"
                                                "set xlabel \"x\"\r\n"
                                                "set ylabel rotate \"y\"\r\n"
                                                "set autoscale xfix\r\n"
                                                "set yrange [-1:1]\r\n"
                                                "set key top right\r\n"
                                                "set size square\r\n"
                                                "set pointsize 0.6\r\n"
                                                "plot '/t/merviks2.tmp' u 1:2 title  \"b\" with p pt 7 lt 1 lw 2\\\r\n");
}

TEST(GnuplotScript, BlackAndWhiteTerminalUnrotatedLabelAndAutoscaledY)
{
    GnuplotScriptSettings s = openedDialog(EpsKindLines);
    s.bw = true;
    s.yLabel = "y";
    s.autoscaleY = true;
    present(s, 1, true, false);
    const std::string text = buildGnuplotScript(s).text;
    // Only the first line is compared; it lacks the word color.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "set terminal postscript eps enhanced \"Arial\" 30");
    // One search string joins the three lines, so it also proves that nothing stands between
    // label, x range and y scaling.
    EXPECT_NE(text.find("\r\nset ylabel norotate \"y\"\r\nset xrange [0:1]\r\nset autoscale yfix\r\n"),
              std::string::npos);
    // The point size line belongs to the dots plot above; a lines plot has none.
    EXPECT_EQ(text.find("pointsize"), std::string::npos);
    // In black and white the same line loses its "lc 3".
    EXPECT_EQ(plotPart(text), "plot '/t/merviks1.tmp' u 1:2 title \"\" with l lt 1 lw 2\\\r\n");
}

TEST(GnuplotScript, LegendFromTheFirstCheckedBox)
{
    struct Case {
        bool tl, tr, br, bl;
        const char* line;
    };
    // Several boxes may be checked at once, and the first in the order top left, top right, bottom
    // right, bottom left decides. With both bottom boxes set the result is bottom right; with all
    // four it is top left.
    const Case cases[] = {
        {false, false, false, false, "set nokey"},
        {true, false, false, false, "set key top left"},
        {false, true, false, false, "set key top right"},
        {false, false, true, false, "set key bottom right"},
        {false, false, false, true, "set key bottom left"},
        {false, false, true, true, "set key bottom right"},
        {true, true, true, true, "set key top left"},
    };
    for (const Case& c : cases) {
        GnuplotScriptSettings s = openedDialog(EpsKindLines);
        s.legendTopLeft = c.tl;
        s.legendTopRight = c.tr;
        s.legendBottomRight = c.br;
        s.legendBottomLeft = c.bl;
        // The key line must come directly before the plot command, which holds here because a
        // lines plot with a free shape adds no further setting.
        EXPECT_NE(buildGnuplotScript(s).text.find(std::string("\r\n") + c.line + "\r\nplot "), std::string::npos)
            << c.line;
    }
}

// Each row of the style table, with only that one series present.
TEST(GnuplotScript, StyleTable)
{
    struct Case {
        int series, kind;
        bool line, points, bw;
        const char* clause;   // after the data file's quoted path
    };
    // The kinds are given as numbers. Points of series 1 get "pt 7" in the rows with kind 1, as
    // EpsKindDots does above, and series 2 gets the "lw 5" of graphical analysis in the rows with
    // kind 2. The bw column matters for lines of series 1 and 2, which lose their lc part. Series
    // 3 of kind 2 has a clause even with both boxes clear. Uneven blanks belong to the expected
    // text.
    const Case cases[] = {
        {1, 0, true, true, true, " u 1:2 title \"\" with lp lt 1 lw 2"},
        {1, 0, true, true, false, " u 1:2 title \"\" with lp lt 1 lc 3 lw 2"},
        {1, 2, true, false, true, " u 1:2 title \"\" with l lt 1 lw 2"},
        {1, 1, true, false, false, " u 1:2 title \"\" with l lt 1 lc 3 lw 2"},
        {1, 0, false, true, false, " u 1:2 title  \"\" with p  lt 3 lw 2"},
        {1, 1, false, true, true, " u 1:2 title  \"\" with p pt 7 lt 3 lw 2"},
        {2, 0, true, true, true, " u 1:2 title \"\" with lp lt 3 lw 2"},
        {2, 1, true, true, false, " u 1:2 title \"\" with lp lt 3 lc 1 lw 2"},
        {2, 0, true, false, true, " u 1:2 title \"\" with l lt 3 lw 2"},
        {2, 0, true, false, false, " u 1:2 title \"\" with l lt 3 lc 1 lw 2"},
        {2, 1, false, true, false, " u 1:2 title  \"\" with p pt 7 lt 1 lw 2"},
        {2, 2, true, true, false, " u 1:2 title \"\" with l lt 1 lw 5 "},
        {2, 2, true, false, false, " u 1:2 title \"\" with l lt 1 lw 5"},
        {2, 2, false, true, true, " u 1:2 title \"\" with p lt 1 lw 5 "},
        {3, 0, true, true, false, " u 1:2 title \"\" with lp lt 2 lw 2"},
        {3, 1, true, false, false, " u 1:2 title \"\" with l lt 2 lw 2"},
        {3, 0, false, true, false, " u 1:2 title  \"\" with p  lt 2"},
        {3, 2, false, false, false, " u 1:2 title  \"\" with l lt 0 lw 5"},
        {3, 2, true, false, false, " u 1:2 title  \"\" with l lt 0 lw 5"},
        {4, 0, true, true, false, " u 1:2  title \"\" with lp lt 4 lw 2"},
        {4, 1, true, false, false, " u 1:2 title \"\" with l lt 4 lw 2"},
        {4, 1, false, true, false, " u 1:2  title  \"\" with p pt 7 lt 4 lw 2"},
        {5, 2, true, true, false, " u 1:2  title \"\" with lp lt 5 lw 2"},
        {5, 0, true, false, false, " u 1:2  title \"\" with l lt 5 lw 2"},
        {5, 0, false, true, false, " u 1:2 title  \"\" with p  lt 5 lw 2"},
    };
    for (const Case& c : cases) {
        GnuplotScriptSettings s = openedDialog(c.kind);
        s.bw = c.bw;
        present(s, c.series, c.line, c.points);
        // Must match the names that openedDialog gives the data files.
        const std::string file = "'/t/merviks" + std::to_string(c.series) + ".tmp'";
        // The comparison is exact up to the line end, so a blank after "lw 5" counts as well.
        EXPECT_EQ(plotPart(buildGnuplotScript(s).text), "plot " + file + c.clause + "\\\r\n")
            << "series " << c.series << " kind " << c.kind;
    }
}

TEST(GnuplotScript, LaterClausesBeginWithTheComma)
{
    GnuplotScriptSettings s = openedDialog(EpsKindLines);
    // Series 1 and 3 leave a gap at 2. The comma depends on whether a clause has already been
    // written, not on the series number. The backslash ending the first clause continues the
    // command on the line that starts with the comma.
    present(s, 1, true, false);
    present(s, 3, true, false);
    EXPECT_EQ(plotPart(buildGnuplotScript(s).text), "plot '/t/merviks1.tmp' u 1:2 title \"\" with l lt 1 lc 3 lw 2\\\r\n"
                                                    ",'/t/merviks3.tmp' u 1:2 title \"\" with l lt 2 lw 2\\\r\n");
}

TEST(GnuplotScript, GraphicalAnalysisAlwaysPlotsTheDiagonal)
{
    GnuplotScriptSettings s = openedDialog(EpsKindGraphical);
    // Series 1 has data but neither box checked, so it gets no clause, and series 2 becomes the
    // first one, without a comma.
    present(s, 1, false, false);
    present(s, 2, true, true);
    // Both boxes are clear here too, yet series 3 is the diagonal in this kind and is still drawn,
    // with lt 0.
    present(s, 3, false, false);
    EXPECT_EQ(plotPart(buildGnuplotScript(s).text), "plot '/t/merviks2.tmp' u 1:2 title \"\" with l lt 1 lw 5 \\\r\n"
                                                    ",'/t/merviks3.tmp' u 1:2 title  \"\" with l lt 0 lw 5\\\r\n");
}

TEST(GnuplotScript, SeriesWithoutPointsGetNoClause)
{
    GnuplotScriptSettings s = openedDialog(EpsKindGraphical);
    // Set directly, because present() would mark the series as having data. The missing data must
    // outweigh the two checked boxes.
    s.series[1] = {false, true, true, ""};   // stale boxes of an empty row
    EXPECT_EQ(buildGnuplotScript(s).plottedSeries, 0) << "not even the diagonal: its data file was not written";
}

TEST(GnuplotScript, NoSeriesLeavesTheBarePlotWord)
{
    GnuplotScriptSettings s = openedDialog(EpsKindLines);
    // Here every series has data but no style, the other way to end up with nothing to plot.
    for (int i = 1; i <= 5; ++i)
        present(s, i, false, false);
    const GnuplotScript script = buildGnuplotScript(s);
    // The count lets a caller recognise an empty plot without searching the text.
    EXPECT_EQ(script.plottedSeries, 0);
    // The word plot keeps its trailing blank, and neither a backslash nor a line end follows.
    EXPECT_TRUE(script.text.ends_with("\r\nset nokey\r\nplot ")) << script.text;
}

TEST(GnuplotScript, QuotesPathsAndTexts)
{
    // Inside single quotes gnuplot reads a doubled apostrophe as one and leaves backslashes alone,
    // so the Windows path on the next line passes unchanged.
    EXPECT_EQ(gnuplotPath("/w/it's.eps"), "'/w/it''s.eps'");
    EXPECT_EQ(gnuplotPath("C:\\T\\a.tmp"), "'C:\\T\\a.tmp'");
    // Double quotes need more: the quote, the backquote and the backslash each get a backslash in
    // front, so a\b becomes a\\b.
    EXPECT_EQ(gnuplotText("say \"hi\" `ls` a\\b"), "\"say \\\"hi\\\" \\`ls\\` a\\\\b\"");
    // Control characters become one blank each, which is why the carriage return and the tab leave
    // two. A raw line end would cut the command short.
    EXPECT_EQ(gnuplotText("two\nlines\r\tand a tab"), "\"two lines  and a tab\"");
    EXPECT_EQ(gnuplotText("Zäh ist'"), "\"Zäh ist'\"");
    // A path is refused instead, because replacing its line end would name a different file.
    EXPECT_THROW(gnuplotPath("/w/a\nsystem('x')"), CommandError);
}

TEST(GnuplotScript, EscapesEveryTitleLabelAndSeriesTitle)
{
    GnuplotScriptSettings s = openedDialog(EpsKindLines);
    // Each field carries a character that needs escaping, so a field written without gnuplotText
    // or gnuplotPath would be noticed.
    s.title = "t\"";
    s.xLabel = "x`";
    s.yLabel = "y\\";
    s.epsFile = "/w/a'b.eps";
    present(s, 1, true, false, "s\"`");
    const std::string text = buildGnuplotScript(s).text;
    for (const char* expected : {"set output '/w/a''b.eps'\r\n", "set title \"t\\\"\"\r\n", "set xlabel \"x\\`\"\r\n",
                              "set ylabel norotate \"y\\\\\"\r\n", " title \"s\\\"\\`\" with "})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST(GnuplotScript, RangeTextsMustBeNumbersWithMinBelowMax)
{
    struct Case {
        const char *minX, *maxX, *minY, *maxY;
        bool autoscaleX, autoscaleY;
        const char* error;   // nullptr: accepted
    };
    // A limit goes into the script as typed, so the whole text must be a number; otherwise the
    // rest of "1];system('x')" would become a command. It must also fit a double: 1e400 is
    // refused, while 1e-400 is accepted as a minimum below 1. Min and max are compared as doubles,
    // so 1.00000000000000000001 equals 1, and -0 equals 0. An empty end is open and skips the
    // comparison, and an autoscaled axis skips every check, even for "abc".
    const Case cases[] = {
        {"0", "1", "-1", "abc", false, false, "'abc' is not a valid floating point value"},
        {"1,5", "2", "0", "1", false, false, "'1,5' is not a valid floating point value"},
        {"0", "1];system('x')", "0", "1", false, false, "'1];system('x')' is not a valid floating point value"},
        // gnuplot reads doubles, and refuses the range only after it has emptied the figure.
        {"0", "1e400", "0", "1", false, false, "'1e400' is not a valid floating point value"},
        {"0", "1", "-1.8e308", "1", false, false, "'-1.8e308' is not a valid floating point value"},
        {"-1.7976931348623157e308", "1.7976931348623157e308", "1e-400", "1", false, false, nullptr},
        {"abc", "", "0", "1", true, false, nullptr},
        {"", "1E-3", "-2.5e2", "", false, false, nullptr},
        // gnuplot empties the figure, then finds that the range has no width.
        {"1", "1", "0", "1", false, false, "Min must be less than Max on the x axis."},
        {"0", "1", "2", "-2", false, false, "Min must be less than Max on the y axis."},
        {"1", "1.00000000000000000001", "0", "1", false, false, "Min must be less than Max on the x axis."},
        {"0", "1", "-0", "0", false, false, "Min must be less than Max on the y axis."},
        {"1", "1", "2", "-2", true, true, nullptr},
        {"1", "", "", "-2", false, false, nullptr},
        {"-4.9e-324", "4.9e-324", "0", "1", false, false, nullptr},
    };
    for (const Case& c : cases) {
        GnuplotScriptSettings s = openedDialog(EpsKindLines);
        s.minX = c.minX;
        s.maxX = c.maxX;
        s.minY = c.minY;
        s.maxY = c.maxY;
        s.autoscaleX = c.autoscaleX;
        s.autoscaleY = c.autoscaleY;
        if (c.error) {
            // If nothing is thrown, the line after the call records the failure. An exception of
            // another type is not caught here and fails the test as well.
            try {
                buildGnuplotScript(s);
                ADD_FAILURE() << "accepted " << c.error;
            } catch (const CommandError& error) {
                EXPECT_STREQ(error.what(), c.error);
            }
        } else {
            EXPECT_NO_THROW(buildGnuplotScript(s)) << c.minX << " " << c.maxX;
        }
    }
    // An empty minimum leaves its side of the colon blank, giving [:1].
    GnuplotScriptSettings open = openedDialog(EpsKindLines);
    open.minX = "";
    EXPECT_NE(buildGnuplotScript(open).text.find("\r\nset xrange [:1]\r\n"), std::string::npos);
}

TEST(GnuplotScript, SavingReplacesTheFileAndReportsFailures)
{
    QTemporaryDir folder;
    const std::string file = folder.filePath("mervikgp.tmp").toStdString();
    // A hundred bytes first, then seven: had the file not been shortened, 93 of the old ones would
    // remain behind the new text.
    saveGnuplotScript(file, std::string(100, 'x'));
    saveGnuplotScript(file, "plot \r\n");
    QFile written(QString::fromStdString(file));
    // Opened without text mode, so the CR LF is compared as it was written.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("plot \r\n"));

    // Saving must not create the missing folder; it has to fail.
    const std::string missing = folder.filePath("missing/mervikgp.tmp").toStdString();
    try {
        saveGnuplotScript(missing, "x");
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const FileError& error) {
        // The message is the full path, a colon and the system's own reason, so it tells the user
        // which file was meant.
        EXPECT_EQ(std::string(error.what()), missing + ": No such file or directory");
    }
}
