// Every analysis that runs discrete orbits gives the same answer with step batches as
// with single model steps, to the bit: its points, cells, lines and statistics, the
// failed-step flag, LuaStatus and the error boxes. For the example maps and for maps
// that fail part way, fault part way, keep a global counter, or run endlessly and are
// stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "analysis/basins/core/BasinsCore.h"
#include "analysis/bifurcation/core/BifurcationCore.h"
#include "analysis/delay/core/DelayPlotCore.h"
#include "analysis/graphical/core/GraphicalAnalysisCore.h"
#include "analysis/lyapunov/core/LyapunovCore.h"
#include "analysis/objects/core/IteratingObjectsCore.h"
#include "analysis/parameterbasins/core/ParameterBasinsCore.h"
#include "analysis/phase/core/PhasePlotCore.h"
#include "analysis/spreadsheet/core/SheetCore.h"
#include "analysis/statistics/core/SeriesStatsCore.h"
#include "analysis/timeseries/core/TimeSeriesCore.h"
#include "output/core/DataSeries.h"
#include "platform/core/ErrorBox.h"
#include "shell/core/LongCallWatcher.h"
#include "shell/core/LuaModel.h"
#include "shell/core/ModelFile.h"
#include "shell/core/ModelHeader.h"
#include "shell/core/ModelState.h"
#include "shell/core/ProgressSink.h"
#include "stepping/core/StepBatch.h"

namespace {

struct Model {
    std::string name;
    std::string inivals, params, text;
    bool endless = false;   // stops in a watched call: only for analyses that end on a failure
};

Model exampleModel(const char* file)
{
    const ModelFileFields fields = readModelFile(std::string(MERVIK_SOURCE_DIR "/models/") + file);
    std::string text;
    for (const std::string& line : fields.modelLines)
        text += line + "\r\n";
    return {file, fields.inivals, fields.params, text};
}

std::vector<Model> models()
{
    // The logistic map at a = 3.9 passes 0.97499 first in step 419.
    const std::string logistic = "x1 = a*x*(1-x)\r\ny = 0.5*y + x\r\nx = x1";
    return {
        exampleModel("logistic.mod"),
        exampleModel("henon.mod"),
        exampleModel("predatorprey.mod"),
        exampleModel("newton.mod"),
        {"a Lua error part way", "x=0.1, y=0", "a=3.9, b=1", logistic + "\r\nif x > 0.97499 then error('high') end"},
        {"a fault part way", "x=0.1, y=0", "a=3.9, b=1", logistic + "\r\nif x > 0.97499 then y = y / 0 end"},
        {"a global counter", "x=0.1, y=0", "a=3.9, b=1", "n = (n or 0) + 1\r\n" + logistic + "\r\ny = y + n*0"},
        {"endless part way", "x=0.1, y=0", "a=3.9, b=1", logistic + "\r\nif x > 0.97499 then while true do end end",
         true},
    };
}

// Everything an analysis gave, in order.
struct Outcome {
    std::vector<long double> values;
    std::vector<std::string> boxes;
    bool aborted = false;
    int luaStatus = 0;
    std::int64_t batchedSteps = 0;

    void add(long double v) { values.push_back(v); }
};

class RecordingSink : public SweepSink {
public:
    explicit RecordingSink(Outcome& outcome) : m_outcome(outcome) {}
    void addPoint(double x, double y) override
    {
        m_outcome.add(x);
        m_outcome.add(y);
    }
    void showPointsSoFar() override { m_outcome.add(-1e300L); }

private:
    Outcome& m_outcome;
};

struct Analysis {
    const char* name;
    int variablesNeeded;
    int parametersNeeded;
    bool endsOnAFailure;   // an endless model stops it once, not once per cell
    std::function<void(ModelState&, Outcome&)> run;
};

BifurcationSettings bifurcation(const ModelState& s, bool onPrevious)
{
    BifurcationSettings settings;
    settings.parameter = 1;
    settings.variable = s.NumVariables;
    settings.min = s.ParameterValues[1] * 0.98L;
    settings.max = s.ParameterValues[1];
    settings.resolution = 12;
    settings.points = 150;
    settings.transient = 40;
    settings.initializeOnPrevious = onPrevious;
    return settings;
}

ImageDomain smallDomain(long double low, long double high)
{
    ImageDomain domain;
    domain.horizontal = {low, high, 11};
    domain.vertical = {low, high, 9};
    return domain;
}

void addImage(const CellImage& image, Outcome& outcome)
{
    for (int px = 0; px <= image.XResolution; ++px)
        for (int py = 0; py <= image.YResolution; ++py)
            outcome.add(image.cellClass(px, py));
    outcome.add(static_cast<long double>(image.modelSteps));
}

const std::vector<Analysis> Analyses = {
    {"time series", 1, 0, true,
     [](ModelState& s, Outcome& o) {
         for (int k : {1, 3}) {
             TimeSeriesSettings settings;
             settings.variable = s.NumVariables;
             settings.pointsPlotted = 1500;
             settings.pointsNotPlotted = 30;
             settings.timeStep = k;
             RecordingSink sink(o);
             computeTimeSeriesPoints(s, settings, *timeSeriesWindow(settings, s.RungeKuttaStepSize), sink);
         }
     }},
    {"phase plot and its continuation", 1, 0, true,
     [](ModelState& s, Outcome& o) {
         PhaseOrbit orbit;
         orbit.PhasePoints = 700;
         orbit.PhaseTransient = 50;
         orbit.yVariable = s.NumVariables;
         RecordingSink sink(o);
         for (PhaseRun run : {PhaseRun::Fresh, PhaseRun::Continuation}) {
             const SettledAxes axes = computePhasePlot(s, orbit, run, true, sink);
             o.add(axes.horizontal ? axes.horizontal->min : -7);
             o.add(axes.vertical ? axes.vertical->max : -7);
         }
         for (int i = 1; i <= MaxSlots; ++i)
             o.add(orbit.PhaseState[i]);
     }},
    {"delay plot", 1, 0, true,
     [](ModelState& s, Outcome& o) {
         RecordingSink sink(o);
         computeDelayPlot(s, 1, DelayCounts{7, 2500, 20}, sink);
     }},
    {"bifurcation diagram", 1, 1, true,
     [](ModelState& s, Outcome& o) {
         RecordingSink sink(o);
         ProgressSink progress;
         for (bool onPrevious : {false, true})
             o.add(static_cast<int>(computeBifurcation(s, bifurcation(s, onPrevious), sink, progress)));
     }},
    {"Lyapunov exponent", 1, 1, true,
     [](ModelState& s, Outcome& o) {
         LyapunovSettings settings;
         settings.min = s.ParameterValues[1] * 0.98L;
         settings.max = s.ParameterValues[1];
         settings.resolution = 6;
         settings.transient = 100;
         settings.iterations = 50;
         RecordingSink sink(o);
         ProgressSink progress;
         o.add(static_cast<int>(computeLyapunov(s, settings, sink, progress)));
     }},
    {"statistics", 1, 0, true,
     [](ModelState& s, Outcome& o) {
         SeriesStatsSettings settings;
         settings.points = 2000;
         settings.transient = 30;
         const SeriesStatsRun run = computeSeriesStats(s, settings);
         o.values.insert(o.values.end(), run.sample.begin(), run.sample.end());
         o.add(run.failed);
     }},
    {"spreadsheet", 1, 0, true,
     [](ModelState& s, Outcome& o) {
         for (int iterate : {1, 4}) {
             SheetSettings settings;
             settings.start = 20;
             settings.iterations = 400;
             settings.iterate = iterate;
             const SheetRun run = computeSheet(s, settings);
             o.values.insert(o.values.end(), run.values.begin(), run.values.end());
             o.add(run.rowsWritten);
             o.add(run.overflow);
         }
     }},
    {"data series", 1, 0, true,
     [](ModelState& s, Outcome& o) {
         ProgressSink progress;
         for (int stepsPerPoint : {1, 3, 0}) {
             computeDataSeries(
                 s, DataSeriesRun{9, 900, stepsPerPoint},
                 [&o](const std::string& line) {
                     for (char c : line)
                         o.add(c);
                 },
                 progress);
         }
     }},
    {"attractor of the iterating objects", 1, 0, true,
     [](ModelState& s, Outcome& o) {
         IteratingObjectSettings settings;
         settings.vertical = s.NumVariables;
         settings.attractorPoints = 1500;
         settings.attractorTransient = 40;
         computeAttractor(s, settings, [&o](double x, double y) {
             o.add(x);
             o.add(y);
         });
     }},
    {"graphical analysis", 1, 0, true,
     [](ModelState& s, Outcome& o) {
         GraphicalAnalysis cobweb;
         const auto add = [&o](double x, double y) {
             o.add(x);
             o.add(y);
         };
         cobweb.run(s, GraphInterval{0, 1, 0.3}, 12, GraphPictureSinks{add, add, add});
         cobweb.nextIterations(s, 12, 30, add);
     }},
    {"basins of attraction", 2, 0, false,
     [](ModelState& s, Outcome& o) {
         BasinsSettings settings;
         settings.transient = 60;
         settings.maxDistance = 3;
         settings.epsilon = 0.05L;
         for (long double p : {0.3L, 0.8L})
             settings.cycles.push_back(BasinCycle{2, [p] {
                                                      TStateVector point{};
                                                      point[1] = p;
                                                      point[2] = p;
                                                      return point;
                                                  }()});
         settings.domain = smallDomain(-1.5L, 1.5L);
         CellImage image(settings.domain, 2, cellColoursOf(s));
         ProgressSink progress;
         computeBasinsImage(s, settings, image, progress);
         addImage(image, o);
     }},
    {"parameter basins", 1, 2, false,
     [](ModelState& s, Outcome& o) {
         ParameterBasinsSettings settings;
         settings.transient = 80;
         settings.periods = {1, 2, 4, 3};
         settings.domain = smallDomain(s.ParameterValues[1] * 0.7L, s.ParameterValues[1] * 1.02L);
         CellImage image(settings.domain, 4, cellColoursOf(s));
         ProgressSink progress;
         computeParameterBasinsImage(s, settings, image, progress);
         addImage(image, o);
         o.add(s.ParameterValues[1]);
         o.add(s.ParameterValues[2]);
     }},
};

// Stops a call that has run for 10 ms.
class StoppingWatcher : public LongCallWatcher {
public:
    bool tick(std::chrono::milliseconds elapsed) override { return elapsed >= std::chrono::milliseconds(10); }
};

class BatchedAnalysesTest : public ::testing::Test {
protected:
    void SetUp() override { m_previousWatcher = setLongCallWatcher(&m_watcher); }
    void TearDown() override { setLongCallWatcher(m_previousWatcher); }

    // The analysis on a freshly loaded model, in a state of its own.
    static Outcome run(const Model& m, const Analysis& analysis, bool batches)
    {
        ModelState s;
        applyModelHeader(s, ParseModelHeader(m.inivals, m.params, ""));
        s.ModelKind = ModelKindDiscrete;
        s.ModelChunk = BuildModelChunk(s, m.text);
        Outcome outcome;
        const ErrorBoxHandler previous =
            setErrorBoxHandler([&outcome](const std::string& text) { outcome.boxes.push_back(text); });
        CreateLuaModel(s);
        const std::int64_t batchedBefore = stepsMadeInBatches();
        if (batches) {
            analysis.run(s, outcome);
        } else {
            const StepBatchesOff single;
            analysis.run(s, outcome);
        }
        outcome.batchedSteps = stepsMadeInBatches() - batchedBefore;
        outcome.aborted = s.ComputationAborted;
        outcome.luaStatus = s.LuaStatus;
        setErrorBoxHandler(previous);
        if (s.LuaState)
            lua_close(s.LuaState);
        return outcome;
    }

private:
    StoppingWatcher m_watcher;
    LongCallWatcher* m_previousWatcher = nullptr;
};

TEST_F(BatchedAnalysesTest, EachAnalysisGivesWithBatchesWhatItGivesInSingleSteps)
{
    for (const Model& m : models()) {
        ModelState header;
        applyModelHeader(header, ParseModelHeader(m.inivals, m.params, ""));
        bool anyBatch = false;
        for (const Analysis& analysis : Analyses) {
            if (header.NumVariables < analysis.variablesNeeded || header.NumParameters < analysis.parametersNeeded
                || (m.endless && !analysis.endsOnAFailure))
                continue;
            const std::string name = m.name + ", " + analysis.name;
            const Outcome single = run(m, analysis, false);
            const Outcome batched = run(m, analysis, true);
            EXPECT_EQ(single.batchedSteps, 0) << name;
            ASSERT_EQ(batched.values.size(), single.values.size()) << name;
            for (std::size_t i = 0; i < single.values.size(); ++i)
                ASSERT_EQ(batched.values[i], single.values[i]) << name << ", value " << i;
            EXPECT_EQ(batched.boxes, single.boxes) << name;
            EXPECT_EQ(batched.aborted, single.aborted) << name;
            EXPECT_EQ(batched.luaStatus, single.luaStatus) << name;
            anyBatch = anyBatch || batched.batchedSteps > 0;
        }
        EXPECT_EQ(anyBatch, m.name != "a global counter") << m.name;
    }
}

}
