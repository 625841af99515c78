// The gnuplot script that turns a basin window's picture, written cell by cell into the
// image data file, into an EPS figure.
//
// The basin EPS dialog reads its controls into ImageScriptSettings (the comments name
// the control each field comes from) and buildImageGnuplotScript() turns them into the
// script text, with the same quoting as the line plots' script. Nothing here touches a
// widget or the shared state.
#pragma once

#include <string>

struct ImageScriptSettings {
    bool bw = false;             // bw
    std::string title;           // Title
    std::string xLabel;          // ELabX
    std::string yLabel;          // ELabY
    bool rotateYLabel = false;   // Yrotate
    // MinX .. MaxY, written whatever the "Autoscale" boxes show: numbers, or empty to
    // leave that end of the range automatic.
    std::string minX, maxX, minY, maxY;
    std::string imageFile;       // the image data file: x, y, red, green, blue per line
    std::string epsFile;         // the figure gnuplot writes
};

// Builds the script; every line ends with CR LF. A range text that is not empty and not
// a number throws ConversionError; an axis with both ends given needs its Min below its
// Max, and a file name must hold no line break, else CommandError.
std::string buildImageGnuplotScript(const ImageScriptSettings& settings);
