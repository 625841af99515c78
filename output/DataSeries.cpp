// The data-series run of the model and its checked text file.
#include "output/DataSeries.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "shell/model/ProgressSink.h"
#include "stepping/ModelStep.h"

namespace {

// A text file written piece by piece; every write is checked, and the file is closed
// however the writing ends.
class CheckedTextFile {
public:
    // Binary mode keeps the CR LF of dataSeriesLine as it is. An existing file is emptied here,
    // before the first line is computed. m_path is declared before m_stream, so fail() can already
    // use it.
    explicit CheckedTextFile(const std::string& path) : m_path(path), m_stream(std::fopen(path.c_str(), "wb"))
    {
        if (!m_stream)
            fail(errno);
    }
    // Does the closing when close() was not reached, as when an exception from a write unwinds.
    ~CheckedTextFile()
    {
        if (m_stream)
            std::fclose(m_stream);
    }
    CheckedTextFile(const CheckedTextFile&) = delete;
    CheckedTextFile& operator=(const CheckedTextFile&) = delete;

    void write(const std::string& bytes)
    {
        if (std::fwrite(bytes.data(), 1, bytes.size(), m_stream) != bytes.size())
            fail(errno);
    }

    // Buffered bytes reach the disk here, so a full disk may show only now.
    void close()
    {
        // The member is nulled first because the stream is gone even when fclose fails; the
        // destructor must not close it again.
        std::FILE* stream = std::exchange(m_stream, nullptr);
        if (std::fclose(stream) != 0)
            fail(errno);
    }

private:
    [[noreturn]] void fail(int error) const { throw FileError(m_path + ": " + std::strerror(error)); }

    std::string m_path;
    std::FILE* m_stream;
};

}

std::string dataSeriesLine(const TStateVector& values, int count)
{
    std::string line;
    // A size hint: 3 values reserve 74 bytes, and a longer line still grows.
    line.reserve(static_cast<std::size_t>(count) * 24 + 2);
    // State vectors are read from index 1.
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
    // The auxiliary plot values follow the variables in the vector; the clamp keeps dataSeriesLine
    // within MaxSlots.
    const int slots = std::clamp(s.NumVariables + s.NumAuxPlotVars, 0, MaxSlots);
    TStateVector values = s.InitialValues;

    s.ComputationAborted = false;
    // Takes StartTime - 1 steps without output: 1 skips none, 4 skips three. An abort here returns
    // before any line is written.
    for (int step = 1; step < run.StartTime; ++step) {
        ModelStep(s, values);
        if (s.ComputationAborted)
            return;
    }

    progress.setRange(run.PointCount);
    for (int line = 1; line <= run.PointCount && !s.ComputationAborted; ++line) {
        progress.setProgress(line);
        // Steps come before the line, so with StartTime 1 and StepsPerPoint 1 the first line holds
        // the state after one step, not the initial values. After an abort the current line is
        // still written, then the outer loop ends.
        for (int step = 1; step <= run.StepsPerPoint && !s.ComputationAborted; ++step)
            ModelStep(s, values);
        writeLine(dataSeriesLine(values, slots));
        progress.letUserInterfaceRun();
    }
}

void writeDataSeries(ModelState& s, const std::string& path, const DataSeriesRun& run, ProgressSink& progress)
{
    CheckedTextFile file(path);
    computeDataSeries(s, run, [&file](const std::string& line) { file.write(line); }, progress);
    // Closed explicitly so that a failing last flush throws; leaving it to the destructor would
    // lose the error.
    file.close();
}
