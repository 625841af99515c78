// The data-series run of the model and its safely written text file.
#include "output/core/DataSeries.h"

#include <algorithm>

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
    std::string text;
    text.reserve(static_cast<std::size_t>(slots) * (DefaultRealWidth + 1) + 1);
    for (int line = 1; line <= run.PointCount && !s.ComputationAborted; ++line) {
        progress.setProgress(line);
        advanceModel(s, values, run.StepsPerPoint);
        text.clear();
        appendDataSeriesLine(text, values, slots);
        writeLine(text);
        progress.letUserInterfaceRun();
    }
}

void writeDataSeries(ModelState& s, const std::string& path, const DataSeriesRun& run, ProgressSink& progress)
{
    SafeFileWriter file(path);
    computeDataSeries(s, run, [&file](const std::string& line) { file.write(line); }, progress);
    file.commit();
}
