// Series data files: the "x y" lines of a plotted series and the file that holds them.
#include "output/SeriesFile.h"

#include <algorithm>

#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "platform/plot/PlotSeries.h"

namespace {

// The lines of the points from `first` to before `end`.
void appendSeriesLines(std::string& text, const PlotSeries& series, int first, int end)
{
    for (int i = first; i < end; ++i) {
        appendSeriesValue(text, series.x(i));
        text += ' ';
        appendSeriesValue(text, series.y(i));
        text += "\r\n";
    }
}

// Points per piece of a file: about 64 KiB of text, composed in one reused buffer and
// handed to the file while the rest is composed, so that a long series never holds its
// whole text in memory and its first megabytes start to the disk early.
constexpr int LinesPerPiece = 2048;

}

std::string seriesFileText(const PlotSeries& series)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(series.count()) * 28);
    appendSeriesLines(text, series, 0, series.count());
    return text;
}

void SaveSeriesToFile(const std::string& fileName, const PlotSeries& series)
{
    SafeFileWriter file(fileName);
    std::string piece;
    for (int first = 0; first < series.count(); first += LinesPerPiece) {
        piece.clear();
        appendSeriesLines(piece, series, first, std::min(first + LinesPerPiece, series.count()));
        file.write(piece);
    }
    file.commit();
}
