// Building a data series: a run of the loaded model written as one line of the whole
// state per point, without any window.
#pragma once

#include <functional>
#include <string>

#include "shell/core/ModelState.h"

class ProgressSink;

// What is written: PointCount lines, line k holding the state after
// max(StartTime - 1, 0) + k * StepsPerPoint model steps from InitialValues.
struct DataSeriesRun {
    int StartTime = 1;
    int PointCount = 0;
    int StepsPerPoint = 1;
};

// Receives each line, CR LF included; the text is reused for the next line.
using DataSeriesLineSink = std::function<void(const std::string& line)>;

// Runs the model from a copy of InitialValues (the shared values stay as they are) and
// hands over the lines of the run; each line holds slots 1 .. NumVariables +
// NumAuxPlotVars. The progress runs from 0 to PointCount, one position per line; Stop
// is never looked at.
//
// A failed step sets ComputationAborted (it stays set afterwards). In the leading steps
// the building stops at once and hands over no line; while a line is being stepped, its
// remaining steps are left out, that line is still handed over from the state the
// failed step left, and no further line follows. A flag left set by an earlier
// computation is cleared first. An exception from the sink ends the run.
void computeDataSeries(ModelState& s, const DataSeriesRun& run, const DataSeriesLineSink& writeLine,
                       ProgressSink& progress);

// The same run written into a text file, created or replaced as a whole (SafeFileWriter).
// A file that cannot be created or written throws FileError with the file system's
// message ("<path>: Permission denied", "No space left on device"); a file that was
// there before then keeps its old contents, as it does when the run ends in an exception.
// Returns the number of lines written: PointCount unless a step failed.
int writeDataSeries(ModelState& s, const std::string& path, const DataSeriesRun& run, ProgressSink& progress);
