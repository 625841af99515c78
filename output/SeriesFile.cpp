// Series data files: the "x y" lines of a plotted series and the file that holds them.
#include "output/SeriesFile.h"

#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "platform/plot/PlotSeries.h"

std::string seriesFileText(const PlotSeries& series)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(series.count()) * 28);
    for (int i = 0; i < series.count(); ++i) {
        appendSeriesValue(text, series.x(i));
        text += ' ';
        appendSeriesValue(text, series.y(i));
        text += "\r\n";
    }
    return text;
}

void SaveSeriesToFile(const std::string& fileName, const PlotSeries& series)
{
    writeTextFile(fileName, seriesFileText(series));
}
