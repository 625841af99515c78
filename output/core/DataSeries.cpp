// The data-series run of the model and its safely written text file.
#include "output/core/DataSeries.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "shell/core/ProgressSink.h"
#include "stepping/core/ModelOrbit.h"

namespace {

// Appends one line: the first count slots of values in the default real form, separated
// by one blank, then CR LF.
void appendDataSeriesLine(std::string& text, const TStateVector& values, int count)
{
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            text += ' ';
        appendDefaultReal(text, values[i]);
    }
    text += "\r\n";
}

}

void computeDataSeries(ModelState& s, const DataSeriesRun& run, const DataSeriesLineSink& writeLine,
                       ProgressSink& progress)
{
    const int slots = std::clamp(s.NumVariables + s.NumAuxPlotVars, 0, MaxSlots);
    TStateVector values = s.InitialValues;

    s.ComputationAborted = false;
    if (!advanceModel(s, values, run.StartTime - 1))
        return;

    progress.setRange(run.PointCount);
    if (run.PointCount < 1)
        return;
    std::string text;
    text.reserve(static_cast<std::size_t>(slots) * (DefaultRealWidth + 1) + 1);
    // Line by line: the gauge at the line, its steps, the line (also after a failed step,
    // with the state that step kept, which ends the series), the user interface.
    int line = 1;
    progress.setProgress(line);
    const auto endLine = [&](const TStateVector& state) {
        text.clear();
        appendDataSeriesLine(text, state, slots);
        writeLine(text);
        progress.letUserInterfaceRun();
        if (s.ComputationAborted || line == run.PointCount)
            return false;
        progress.setProgress(++line);
        return true;
    };
    if (run.StepsPerPoint < 1) {
        while (endLine(values)) {
        }
        return;
    }
    std::vector<int> seen(static_cast<std::size_t>(slots));
    std::iota(seen.begin(), seen.end(), 1);
    int step = 0;
    visitOrbit(s, values, static_cast<std::int64_t>(run.PointCount) * run.StepsPerPoint, seen,
               [&](const TStateVector& state) {
                   if (++step < run.StepsPerPoint && !s.ComputationAborted)
                       return true;
                   step = 0;
                   return endLine(state);
               });
}

int writeDataSeries(ModelState& s, const std::string& path, const DataSeriesRun& run, ProgressSink& progress)
{
    SafeFileWriter file(path);
    int lines = 0;
    computeDataSeries(
        s, run,
        [&file, &lines](const std::string& line) {
            file.write(line);
            ++lines;
        },
        progress);
    file.commit();
    return lines;
}
