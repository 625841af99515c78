// The gnuplot script that turns the series of a line plot into an EPS figure.
//
// The EPS dialog reads its controls into GnuplotScriptSettings (the comments name the
// control each field comes from), buildGnuplotScript() turns them into the script text
// and saveGnuplotScript() writes it. Nothing here touches a widget or the shared state.
#pragma once

#include <string>

#include "platform/core/OneBased.h"

// The plot kinds a line-plot window hands over.
constexpr int EpsKindLines = 0;       // time series, Lyapunov exponent
constexpr int EpsKindDots = 1;        // phase and delay plot, bifurcation diagram, iterating objects
constexpr int EpsKindGraphical = 2;   // graphical analysis: cobweb, map, diagonal

struct GnuplotSeriesSettings {
    bool present = false;   // the series holds points (its row is shown: LS1 .. LS5)
    bool line = false;      // S1l .. S5l
    bool points = false;    // S1p .. S5p
    std::string title;      // ES1 .. ES5, the legend entry
};

struct GnuplotScriptSettings {
    int kind = EpsKindLines;   // the dialog's Tag
    bool bw = false;
    std::string title;         // Title
    std::string xLabel;        // ELabX
    std::string yLabel;        // ELabY
    bool rotateYLabel = false; // Yrotate
    bool autoscaleX = false;   // AutoscaleX
    bool autoscaleY = false;   // AutoscaleY
    // MinX .. MaxY: numbers, or empty to leave that end of the range automatic.
    std::string minX, maxX, minY, maxY;
    bool legendTopLeft = false;      // LegTL
    bool legendTopRight = false;     // LegTR
    bool legendBottomRight = false;  // LegBR
    bool legendBottomLeft = false;   // LegBL
    bool squarePlot = false;         // SquarePlot
    bool largeDots = false;          // CheckBoxLargeDots (kind 1 only)
    OneBased<GnuplotSeriesSettings, 5> series;
    OneBased<std::string, 5> dataFiles;   // SeriesTempFile1 .. SeriesTempFile5
    std::string epsFile;                  // the figure gnuplot writes
};

struct GnuplotScript {
    std::string text;        // every line ends with CR LF, but the plot line may end open
    int plottedSeries = 0;   // clauses of the plot line; 0 means the figure would be empty
};

// Builds the script for the settings. A range text of an axis that is not autoscaled
// must be empty or a number within the double range: otherwise ConversionError ("'abc'
// is not a valid floating point value"); an axis with both ends given needs its Min
// below its Max, else CommandError. A file name with a line break cannot be written
// into a script and throws CommandError.
GnuplotScript buildGnuplotScript(const GnuplotScriptSettings& settings);

// Writes the script text into file, replacing it; a failure throws FileError with the
// file system's message.
void saveGnuplotScript(const std::string& file, const std::string& text);

// The lines that begin every EPS script, the line plots' and the basin images': the
// PostScript terminal (monochrome with bw, else colour) in Arial 30, the classic line
// colours, UTF-8 text, the output file, and the title and axis label lines of the texts
// that are not empty (the y label rotated or not).
std::string gnuplotHeadLines(bool bw, const std::string& epsFile, const std::string& title,
                             const std::string& xLabel, const std::string& yLabel, bool rotateYLabel);

// "set xrange [min:max]" for axis "x": each end empty (gnuplot keeps it automatic) or a
// number within the double range, else ConversionError; with both ends given, min below
// max as gnuplot reads them (doubles), else CommandError "Min must be less than Max on
// the x axis.". No line end.
std::string gnuplotRangeLine(const char* axis, const std::string& min, const std::string& max);

// A file name as a single-quoted gnuplot string: every "'" doubled.
std::string gnuplotPath(const std::string& path);
// A text as a double-quoted gnuplot string: '"', '`' and '\' escaped, so the text comes
// out literally and never runs a command; control characters become blanks.
std::string gnuplotText(const std::string& text);
