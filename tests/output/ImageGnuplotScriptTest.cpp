// Golden texts of the basin image's gnuplot script, with the line plots' quoting and
// range checks.
#include <gtest/gtest.h>

#include "output/core/ImageGnuplotScript.h"
#include "platform/core/Errors.h"

namespace {

// The dialog as a basin window of the domain -2..2 x -1.5..1.5 opens it: nothing typed,
// no box changed.
ImageScriptSettings openedDialog()
{
    // The texts stand here as a user would type them, since the settings hold the ranges as
    // strings and the checks on them run when the script is built.
    ImageScriptSettings s;
    s.minX = "-2";
    s.maxX = "2";
    s.minY = "-1.5";
    s.maxY = "1.5";
    // The tests create neither of these files; they compare only the returned text.
    s.imageFile = "/t/mervikdata.tmp";
    s.epsFile = "/w/basin.eps";
    return s;
}

// The part of the script that titles, labels and colour leave alone. Its ranges and image path
// repeat the values of openedDialog(), so both must change together.
const std::string Tail = "set tics out\r\n"
                         "set xrange [-2:2]\r\n"
                         "set yrange [-1.5:1.5]\r\n"
                         "unset key\r\n"
                         "set size square\r\n"
                         "plot '/t/mervikdata.tmp' with rgbimage\r\n";

}

TEST(ImageGnuplotScript, AsTheDialogOpens)
{
    // The text is compared whole, so an empty title or label that still wrote a line of its own
    // would fail here.
    EXPECT_EQ(buildImageGnuplotScript(openedDialog()),
              "set terminal postscript eps enhanced color \"Arial\" 30\r\n"
              "set colorsequence classic\r\n"
              "set encoding utf8\r\n"
              "set output '/w/basin.eps'\r\n"
                  + Tail);
}

TEST(ImageGnuplotScript, TitleLabelsAndBlackAndWhite)
{
    ImageScriptSettings s = openedDialog();
    // Black and white takes only the word "color" out of the terminal line.
    s.bw = true;
    // An apostrophe needs no escape here, because titles go into double quotes; paths go into
    // single quotes, where it does.
    s.title = "Newton's basins";
    s.xLabel = "x";
    s.yLabel = "y";
    // rotateYLabel is left at its default, which has to give "norotate".
    EXPECT_EQ(buildImageGnuplotScript(s),
              "set terminal postscript eps enhanced \"Arial\" 30\r\n"
              "set colorsequence classic\r\n"
              "set encoding utf8\r\n"
              "set output '/w/basin.eps'\r\n"
              "set title \"Newton's basins\"\r\n"
              "set xlabel \"x\"\r\n"
              "set ylabel norotate \"y\"\r\n"
                  + Tail);
}

TEST(ImageGnuplotScript, TheYLabelRotatesOnlyWhenThereIsOne)
{
    struct Case {
        const char* yLabel;
        bool rotate;
        const char* expectedLine;   // nullptr: no ylabel line
    };
    const Case cases[] = {
        {"y", true, "set ylabel rotate \"y\"\r\n"},
        {"y", false, "set ylabel norotate \"y\"\r\n"},
        {"", true, nullptr},
        {"", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.yLabel) + (c.rotate ? " rotated" : " not rotated"));
        ImageScriptSettings s = openedDialog();
        s.yLabel = c.yLabel;
        s.rotateYLabel = c.rotate;
        const std::string script = buildImageGnuplotScript(s);
        // Without a label the bare word is searched for, which rules out the rotated and the
        // unrotated form alike.
        if (c.expectedLine)
            EXPECT_NE(script.find(c.expectedLine), std::string::npos) << script;
        else
            EXPECT_EQ(script.find("ylabel"), std::string::npos) << script;
    }
}

TEST(ImageGnuplotScript, QuotesPathsAndTextsAsTheLinePlotsDo)
{
    ImageScriptSettings s = openedDialog();
    // Inside gnuplot's double quotes a backquote runs a shell command and a backslash starts an
    // escape, so quotes, backquotes and backslashes each get a backslash in front: c\d comes out
    // as c\\d.
    s.title = "a \"b\" `rm -rf x` c\\d";
    // A raw line break would end the gnuplot command in the middle of the label, so a space takes
    // its place.
    s.xLabel = "line\nbreak";
    s.imageFile = "/t/it's/mervikdata.tmp";
    // In gnuplot's single quotes a doubled apostrophe stands for one, so o'clock is written
    // o''clock.
    s.epsFile = "/w/o'clock.eps";
    const std::string script = buildImageGnuplotScript(s);
    EXPECT_NE(script.find("set output '/w/o''clock.eps'\r\n"), std::string::npos) << script;
    EXPECT_NE(script.find("set title \"a \\\"b\\\" \\`rm -rf x\\` c\\\\d\"\r\n"), std::string::npos) << script;
    EXPECT_NE(script.find("set xlabel \"line break\"\r\n"), std::string::npos) << script;
    EXPECT_NE(script.find("plot '/t/it''s/mervikdata.tmp' with rgbimage\r\n"), std::string::npos) << script;
}

TEST(ImageGnuplotScript, RangesAreNumbersOrEmpty)
{
    ImageScriptSettings s = openedDialog();
    // An empty limit leaves its side of the range open, giving [:2], and a valid one keeps its
    // spelling: 1e3 does not become 1000.
    s.minX = "";
    s.maxY = "1e3";
    const std::string script = buildImageGnuplotScript(s);
    EXPECT_NE(script.find("set xrange [:2]\r\n"), std::string::npos) << script;
    EXPECT_NE(script.find("set yrange [-1.5:1e3]\r\n"), std::string::npos) << script;

    // No number at all, a number with text after it that would close the range and begin a second
    // command, and a number beyond the largest double, about 1.8e308.
    for (const char* bad : {"abc", "1]; system('x')", "1e999"}) {
        SCOPED_TRACE(bad);
        ImageScriptSettings refused = openedDialog();
        refused.maxY = bad;
        EXPECT_THROW(buildImageGnuplotScript(refused), ConversionError);
    }
    // Equal limits are refused as well as reversed ones.
    for (auto [min, max] : {std::pair{"1.5", "1.5"}, {"2", "-2"}}) {
        ImageScriptSettings empty = openedDialog();
        empty.minY = min;
        empty.maxY = max;
        // EXPECT_THROW would not show the message, which has to name the axis at fault.
        try {
            buildImageGnuplotScript(empty);
            ADD_FAILURE() << "accepted " << min << ".." << max;
        } catch (const CommandError& error) {
            EXPECT_STREQ(error.what(), "Min must be less than Max on the y axis.");
        }
    }
    ImageScriptSettings broken = openedDialog();
    // Unlike a label, a path with a line break is refused: a space in its place would name another
    // file.
    broken.epsFile = "/w/a\nb.eps";
    EXPECT_THROW(buildImageGnuplotScript(broken), CommandError);
}
