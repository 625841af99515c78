// The data-series run of the model and its safely written text file.
#include "output/core/DataSeries.h"

#include <algorithm>

#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "shell/core/ProgressSink.h"
#include "stepping/core/ModelOrbit.h"

std::string dataSeriesLine(const TStateVector& values, int count)
{
    std::string line;
    line.reserve(static_cast<std::size_t>(count) * 24 + 2);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            line += ' ';
        line += formatDefaultReal(values[i]);
    }
    return line + "\r\n";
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
    for (int line = 1; line <= run.PointCount && !s.ComputationAborted; ++line) {
        progress.setProgress(line);
        advanceModel(s, values, run.StepsPerPoint);
        writeLine(dataSeriesLine(values, slots));
        progress.letUserInterfaceRun();
    }
}

void writeDataSeries(ModelState& s, const std::string& path, const DataSeriesRun& run, ProgressSink& progress)
{
    SafeFileWriter file(path);
    computeDataSeries(s, run, [&file](const std::string& line) { file.write(line); }, progress);
    file.commit();
}
