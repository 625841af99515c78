// The data-series run without windows: which steps each line holds, failed steps in the
// leading steps and inside a line, the progress, and the checked file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

#include "CoreModelTest.h"
#include "output/core/DataSeries.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "RecordingProgress.h"
#include "shell/core/LuaModel.h"
#include "shell/core/ModelFile.h"
#include "shell/core/ModelHeader.h"
#include "shell/core/ModelState.h"
#include "shell/core/ProgressSink.h"

namespace {

// The counting model: x1 = x + 1 from x = 0, and the auxiliary k = 2 * x of the state
// before the step. After n steps the line reads x = n, k = 2 (n - 1).
const char* const CountingModel = "x1=x+1\r\nk=2*x\r\nx=x1";
// The same, failing (a Lua error) on every step that starts from x = 2: the third step.
const char* const FailingModel = "x1=x+1\r\nk=2*x\r\nif x == 2 then error('no') end\r\nx=x1";

// The line of the counting model after n steps, n = 1 .. 6.
std::string afterSteps(int n)
{
    static const char* const lines[] = {
        " 1.00000000000000E+0000  0.00000000000000E+0000\r\n",
        " 2.00000000000000E+0000  2.00000000000000E+0000\r\n",
        " 3.00000000000000E+0000  4.00000000000000E+0000\r\n",
        " 4.00000000000000E+0000  6.00000000000000E+0000\r\n",
        " 5.00000000000000E+0000  8.00000000000000E+0000\r\n",
        " 6.00000000000000E+0000  1.00000000000000E+0001\r\n",
    };
    return lines[n - 1];
}

class DataSeriesTest : public CoreModelTest {
protected:
    void load(const char* modelText)
    {
        applyModelHeader(model, ParseModelHeader("x=0", "a=1", "k"));
        model.ModelKind = ModelKindDiscrete;
        model.ModelChunk = BuildModelChunk(model, modelText);
        CreateLuaModel(model);
        ASSERT_EQ(model.LuaStatus, 0);
    }

    // The lines of a run, joined.
    std::string run(const DataSeriesRun& settings, ProgressSink& progress)
    {
        std::string text;
        computeDataSeries(model, settings, [&text](const std::string& line) { text += line; }, progress);
        return text;
    }
    std::string run(const DataSeriesRun& settings)
    {
        ProgressSink quiet;
        return run(settings, quiet);
    }

};

}

TEST_F(DataSeriesTest, LineKHoldsTheStateAfterTheLeadingAndKTimesTheStepsPerPoint)
{
    struct Case {
        DataSeriesRun settings;
        std::vector<int> steps;   // the step count of each line
    };
    const Case cases[] = {
        {{1, 3, 1}, {1, 2, 3}},
        {{0, 3, 1}, {1, 2, 3}},
        {{5, 2, 1}, {5, 6}},
        {{1, 2, 3}, {3, 6}},
    };
    load(CountingModel);
    for (const Case& c : cases) {
        std::string expected;
        for (int n : c.steps)
            expected += afterSteps(n);
        // A failure left from an earlier computation does not stop this one.
        model.ComputationAborted = true;
        EXPECT_EQ(run(c.settings), expected) << c.settings.StartTime << "," << c.settings.PointCount << ","
                                             << c.settings.StepsPerPoint;
        EXPECT_FALSE(model.ComputationAborted);
        EXPECT_EQ(model.InitialValues[1], 0) << "the shared initial values stay";
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DataSeriesTest, OneVariableWithoutAuxiliaryVariablesGivesOneValuePerLine)
{
    ModelState& s = model;
    applyModelHeader(model, ParseModelHeader("x=-0.5", "a=1", ""));
    s.ModelKind = ModelKindDiscrete;
    s.ModelChunk = BuildModelChunk(s, "x=x/2");
    CreateLuaModel(model);
    EXPECT_EQ(run({1, 2, 1}), "-2.50000000000000E-0001\r\n-1.25000000000000E-0001\r\n");
}

TEST_F(DataSeriesTest, AFailedStepInsideALineEndsTheSeriesAfterThatLine)
{
    struct Case {
        DataSeriesRun settings;
        std::string expected;
    };
    // The third step fails and leaves the state after two steps.
    const Case cases[] = {
        {{1, 5, 1}, afterSteps(1) + afterSteps(2) + afterSteps(2)},
        // Line 2 would take steps 3 and 4: the failed third ends it, the fourth is not made.
        {{1, 5, 2}, afterSteps(2) + afterSteps(2)},
    };
    load(FailingModel);
    for (const Case& c : cases) {
        boxes.clear();
        EXPECT_EQ(run(c.settings), c.expected) << c.settings.StepsPerPoint;
        EXPECT_TRUE(model.ComputationAborted);
        EXPECT_EQ(boxes.size(), 1u) << "one failed step, one error box";
    }
}

TEST_F(DataSeriesTest, AFailedLeadingStepStopsBeforeAnyLine)
{
    load(FailingModel);
    RecordingProgress progress;
    EXPECT_EQ(run({5, 3, 1}, progress), "");
    EXPECT_TRUE(model.ComputationAborted);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(progress.ranges.empty());
}

TEST_F(DataSeriesTest, ProgressCountsTheLinesAndStopIsNotLookedAt)
{
    load(CountingModel);
    RecordingProgress progress;
    progress.stopRequested = true;
    const std::string lines = run({3, 4, 2}, progress);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 4);
    EXPECT_EQ(progress.ranges, std::vector<int>{4});
    EXPECT_EQ(progress.positions, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(progress.passes, 4);
    EXPECT_TRUE(progress.stopRequested) << "the request stays for a computation that looks at it";
}

TEST_F(DataSeriesTest, WritesTheFileAndReplacesAnOldOne)
{
    load(CountingModel);
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("series.txt")).toStdString();
    writeTextFile(path, std::string(1000, 'x'));
    ProgressSink quiet;
    writeDataSeries(model, path, {1, 3, 1}, quiet);
    EXPECT_EQ(readTextFile(path), afterSteps(1) + afterSteps(2) + afterSteps(3));
}

TEST_F(DataSeriesTest, AFileThatCannotBeWrittenEndsTheCommandWithTheSystemsMessage)
{
    load(CountingModel);
    QTemporaryDir folder;
    // A folder without write permission; the superuser writes anywhere, but not into /sys.
    const QString locked = folder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const std::string lockedFolder = geteuid() == 0 ? std::string("/sys") : locked.toStdString();

    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {lockedFolder + "/series.txt", "Permission denied"},
        {folder.filePath(QStringLiteral("missing/series.txt")).toStdString(), "No such file or directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        ProgressSink quiet;
        try {
            writeDataSeries(model, c.path, {1, 3, 1}, quiet);
            ADD_FAILURE() << c.path << " was written";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), c.path + ": " + c.message);
        }
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DataSeriesTest, TheExampleModelsWriteTheTextsOfTheExactExpansion)
{
    for (const char* file :
         {"logistic.mod", "henon.mod", "lorenz.mod", "predatorprey.mod", "pendulum.mod", "newton.mod"}) {
        const ModelFileFields fields = readModelFile(std::string(MERVIK_SOURCE_DIR "/models/") + file);
        std::string text;
        for (const std::string& line : fields.modelLines)
            text += line + "\r\n";
        TStateVector values = CoreModelTest::load(
            fields.inivals, fields.params, fields.hvars, text,
            fields.discrete ? ModelKindDiscrete : ModelKindContinuous,
            fields.discrete ? 0.01L : parseReal(fields.stepSize));
        constexpr int lines = 3000;
        const std::string written = run({1, lines, 1});

        // The same steps, each line composed from the exact expansion of its values.
        std::string expected;
        const int perLine = model.NumVariables + model.NumAuxPlotVars;
        for (int line = 1; line <= lines; ++line) {
            step(values);
            for (int i = 1; i <= perLine; ++i)
                expected += (i > 1 ? " " : "") + exactDefaultReal(values[i]);
            expected += "\r\n";
        }
        EXPECT_FALSE(model.ComputationAborted) << file;
        EXPECT_EQ(written, expected) << file;
    }
}
