// Series data files: one point per line, x and y in the fixed form with ten decimals.
#pragma once

#include <string>

class PlotSeries;

// The file's text: "x y" and CR LF per point, in the series' own order.
std::string seriesFileText(const PlotSeries& series);

// Creates or replaces the file with the series' points; throws FileError with the file
// system's message when it cannot be written.
void SaveSeriesToFile(const std::string& fileName, const PlotSeries& series);
