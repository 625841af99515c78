// Builds and writes the gnuplot script of a line-plot EPS figure.
#include "output/core/GnuplotScript.h"

#include <optional>

#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"

namespace {

// Turns the settings of a line plot into gnuplot commands, one per line: terminal and output,
// labels, ranges, legend, sizes and finally one plot command. The settings have to come before the
// plot command, because gnuplot carries out a script in order. Each series looks up its style in a
// table by number, plot kind and checked boxes, and a series without a row is left out. Paths and
// user texts pass through gnuplotPath and gnuplotText, which quote them by different rules.
// Building only returns text, so a bad range throws before saveGnuplotScript can write anything.
const char* const LineEnd = "\r\n";

enum class Kinds { Any, NotGraphical, Graphical };
// None stands in no table row, and marksOf never returns Any, which is a wildcard for rows only.
enum class Marks { None, Line, Points, LineAndPoints, Any };

// One row of the style table. "{P}" in a style stands for the point-type text.
struct StyleRow {
    // Counts from 1, like the index of settings.series.
    int series;
    Kinds kinds;
    Marks marks;
    const char* usingPart;
    const char* bwStyle;
    const char* colourStyle;   // nullptr: the same as in black and white
};

// The using parts differ only in their blanks.
const char* const U1 = " u 1:2 title ";
const char* const U2 = " u 1:2 title  ";
const char* const U3 = " u 1:2  title ";
const char* const U4 = " u 1:2  title  ";

// For a given series, kind and marks at most one row fits, so the order is free; keep it so when
// adding rows, since the first match wins. Example: series 2 of a dots plot with points alone
// takes "p {P} lt 1 lw 2", which becomes "p pt 7 lt 1 lw 2".
const StyleRow StyleTable[] = {
    {1, Kinds::Any, Marks::LineAndPoints, U1, "lp lt 1 lw 2", "lp lt 1 lc 3 lw 2"},
    {1, Kinds::Any, Marks::Line, U1, "l lt 1 lw 2", "l lt 1 lc 3 lw 2"},
    {1, Kinds::Any, Marks::Points, U2, "p {P} lt 3 lw 2", nullptr},
    {2, Kinds::NotGraphical, Marks::LineAndPoints, U1, "lp lt 3 lw 2", "lp lt 3 lc 1 lw 2"},
    {2, Kinds::NotGraphical, Marks::Line, U1, "l lt 3 lw 2", "l lt 3 lc 1 lw 2"},
    {2, Kinds::NotGraphical, Marks::Points, U2, "p {P} lt 1 lw 2", nullptr},
    {2, Kinds::Graphical, Marks::LineAndPoints, U1, "l lt 1 lw 5 ", nullptr},
    {2, Kinds::Graphical, Marks::Line, U1, "l lt 1 lw 5", nullptr},
    {2, Kinds::Graphical, Marks::Points, U1, "p lt 1 lw 5 ", nullptr},
    {3, Kinds::NotGraphical, Marks::LineAndPoints, U1, "lp lt 2 lw 2", nullptr},
    {3, Kinds::NotGraphical, Marks::Line, U1, "l lt 2 lw 2", nullptr},
    {3, Kinds::NotGraphical, Marks::Points, U2, "p {P} lt 2", nullptr},
    {3, Kinds::Graphical, Marks::Any, U2, "l lt 0 lw 5", nullptr},
    {4, Kinds::Any, Marks::LineAndPoints, U3, "lp lt 4 lw 2", nullptr},
    {4, Kinds::Any, Marks::Line, U1, "l lt 4 lw 2", nullptr},
    {4, Kinds::Any, Marks::Points, U4, "p {P} lt 4 lw 2", nullptr},
    {5, Kinds::Any, Marks::LineAndPoints, U3, "lp lt 5 lw 2", nullptr},
    {5, Kinds::Any, Marks::Line, U3, "l lt 5 lw 2", nullptr},
    {5, Kinds::Any, Marks::Points, U2, "p {P} lt 5 lw 2", nullptr},
};

Marks marksOf(const GnuplotSeriesSettings& series)
{
    if (series.line)
        return series.points ? Marks::LineAndPoints : Marks::Line;
    return series.points ? Marks::Points : Marks::None;
}

// Any kind other than EpsKindGraphical counts as NotGraphical, so a newly added kind would take
// those rows.
bool kindMatches(Kinds kinds, int kind)
{
    switch (kinds) {
    case Kinds::Any: return true;
    case Kinds::Graphical: return kind == EpsKindGraphical;
    case Kinds::NotGraphical: return kind != EpsKindGraphical;
    }
    return false;
}

// The table row of series i as its boxes are set; nullptr when it gets no clause.
// The diagonal of the graphical analysis is plotted whatever its boxes say.
const StyleRow* styleRowOf(int i, const GnuplotScriptSettings& settings)
{
    // A series that is not present gets no clause, not even the diagonal, whose row accepts all
    // marks.
    const GnuplotSeriesSettings& series = settings.series[i];
    if (!series.present)
        return nullptr;
    const Marks marks = marksOf(series);
    for (const StyleRow& row : StyleTable) {
        if (row.series == i && kindMatches(row.kinds, settings.kind)
            && (row.marks == marks || row.marks == Marks::Any))
            return &row;
    }
    // Reached, for example, by series 1 with both boxes unchecked, as no row of it accepts None.
    return nullptr;
}

std::string styleText(const StyleRow& row, bool bw, const std::string& pointType)
{
    // Series 1 as a line gives "l lt 1 lw 2" in black and white and "l lt 1 lc 3 lw 2" in colour.
    // A row without a colour style uses the first form for both.
    std::string style = (bw || !row.colourStyle) ? row.bwStyle : row.colourStyle;
    // The 3 is the length of "{P}". Outside dots plots the point type is empty and only an extra
    // blank remains, which gnuplot ignores.
    if (const auto at = style.find("{P}"); at != std::string::npos)
        style.replace(at, 3, pointType);
    return style;
}

// The first flag set wins if several are, and with none set the legend is switched off.
std::string keyLine(const GnuplotScriptSettings& settings)
{
    if (settings.legendTopLeft)
        return "set key top left";
    if (settings.legendTopRight)
        return "set key top right";
    if (settings.legendBottomRight)
        return "set key bottom right";
    if (settings.legendBottomLeft)
        return "set key bottom left";
    return "set nokey";
}

}

std::string gnuplotHeadLines(bool bw, const std::string& epsFile, const std::string& title,
                             const std::string& xLabel, const std::string& yLabel, bool rotateYLabel)
{
    std::string out;
    auto line = [&out](const std::string& text) { out += text + LineEnd; };
    // The terminal is chosen before "set output", the order gnuplot expects, so that the file is
    // opened for the right terminal.
    line(std::string(bw ? "set terminal postscript eps enhanced" : "set terminal postscript eps enhanced color")
         + " \"Arial\" 30");
    // gnuplot 5 changed its default line colours; the classic ones match the screen.
    line("set colorsequence classic");
    // Makes gnuplot read bytes outside ASCII in the title and labels as UTF-8.
    line("set encoding utf8");
    line("set output " + gnuplotPath(epsFile));
    if (!title.empty())
        line("set title " + gnuplotText(title));
    if (!xLabel.empty())
        line("set xlabel " + gnuplotText(xLabel));
    if (!yLabel.empty())
        line(std::string(rotateYLabel ? "set ylabel rotate " : "set ylabel norotate ") + gnuplotText(yLabel));
    return out;
}

std::string gnuplotRangeLine(const char* axis, const std::string& min, const std::string& max)
{
    // An empty limit stays unset and is not compared: "" and "5" give "set xrange [:5]", which
    // leaves the lower end to gnuplot. Equal limits such as "5" and "5" are refused, and so is a
    // NaN, because the test asks for low < high and negates it.
    std::optional<double> low, high;
    if (!min.empty())
        low = parseDouble(min);
    if (!max.empty())
        high = parseDouble(max);
    // gnuplot opens the EPS file (emptying a figure already there) before it finds a
    // range without width, then gives up.
    if (low && high && !(*low < *high))
        throw CommandError(std::string("Min must be less than Max on the ") + axis + " axis.");
    // The user's own text goes into the script, not the parsed number, so no digits are lost.
    return std::string("set ") + axis + "range [" + min + ":" + max + "]";
}

std::string gnuplotPath(const std::string& path)
{
    // Commands end at the line end, so a break inside the quotes would cut the command in two.
    if (path.find_first_of("\r\n") != std::string::npos)
        throw CommandError("A file name for gnuplot must not hold a line break: " + path);
    std::string quoted = "'";
    // Single quotes keep backslashes as they are, and a quote inside is doubled: it's.eps becomes
    // 'it''s.eps'.
    for (char c : path) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

std::string gnuplotText(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass as control
        // characters; the cast keeps them.
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F) {
            quoted += ' ';
            continue;
        }
        // Inside double quotes gnuplot interprets backslashes and runs text between backquotes as
        // a command, so these are escaped: a"b becomes "a\"b".
        if (c == '"' || c == '`' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

GnuplotScript buildGnuplotScript(const GnuplotScriptSettings& settings)
{
    GnuplotScript script;
    std::string& out = script.text;
    auto line = [&out](const std::string& text) { out += text + LineEnd; };

    out += gnuplotHeadLines(settings.bw, settings.epsFile, settings.title, settings.xLabel, settings.yLabel,
                            settings.rotateYLabel);
    // With autoscale on, the Min and Max texts are never looked at, so an invalid text there does
    // not throw. The "fix" forms end the axis exactly at the data instead of the next tic mark.
    line(settings.autoscaleX ? "set autoscale xfix" : gnuplotRangeLine("x", settings.minX, settings.maxX));
    line(settings.autoscaleY ? "set autoscale yfix" : gnuplotRangeLine("y", settings.minY, settings.maxY));
    line(keyLine(settings));
    if (settings.squarePlot)
        line("set size square");
    // Stays empty except for dots plots, whose styles then name a point type.
    std::string pointType;
    if (settings.kind == EpsKindDots) {
        line(settings.largeDots ? "set pointsize 0.6" : "set pointsize 0.2");
        pointType = "pt 7";
    }

    // Every clause line ends with the continuation backslash, the last one too.
    out += "plot ";
    for (int i = 1; i <= settings.series.size(); ++i) {
        const StyleRow* row = styleRowOf(i, settings);
        if (!row)
            continue;
        // The comma depends on the clauses written so far, not on i: if series 1 is left out, the
        // clause of series 2 starts without one.
        if (script.plottedSeries > 0)
            out += ",";
        out += gnuplotPath(settings.dataFiles[i]) + row->usingPart + gnuplotText(settings.series[i].title)
               + " with " + styleText(*row, settings.bw, pointType) + "\\" + LineEnd;
        // A count of 0 tells the caller that the plot command has no clauses.
        ++script.plottedSeries;
    }
    return script;
}

// Adds no line ends, so the caller's text must already contain them.
void saveGnuplotScript(const std::string& file, const std::string& text) { writeTextFile(file, text); }
