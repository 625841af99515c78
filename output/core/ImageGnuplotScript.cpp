// Builds the gnuplot script of a basin image's EPS figure.
#include "output/core/ImageGnuplotScript.h"

#include "output/core/GnuplotScript.h"

std::string buildImageGnuplotScript(const ImageScriptSettings& settings)
{
    // These lines go first so that the terminal and output file are set before the plot line draws
    // anything.
    std::string out = gnuplotHeadLines(settings.bw, settings.epsFile, settings.title, settings.xLabel,
                                       settings.yLabel, settings.rotateYLabel);
    auto line = [&out](const std::string& text) { out += text + "\r\n"; };
    line("set tics out");
    // Either range call can throw; the script is still a local string then, so the caller gets no
    // partial text.
    line(gnuplotRangeLine("x", settings.minX, settings.maxX));
    line(gnuplotRangeLine("y", settings.minY, settings.maxY));
    line("unset key");
    line("set size square");
    line("plot " + gnuplotPath(settings.imageFile) + " with rgbimage");
    return out;
}
