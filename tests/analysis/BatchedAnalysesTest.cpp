// Every analysis that runs discrete orbits gives the same answer with step batches as
// with single model steps, to the bit: its points, cells, lines and statistics, the
// failed-step flag, LuaStatus and the error boxes. For the example maps and for maps
// that fail part way, fault part way, keep a global counter, or run endlessly and are
// stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "analysis/basins/core/BasinsCore.h"
#include "analysis/bifurcation/core/BifurcationCore.h"
#include "analysis/delay/core/DelayPlotCore.h"
#include "analysis/image/core/ImageSweep.h"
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

// Whether an analysis of the model makes any step in a batch.
enum class Batches { Made, None };

// The list in models() fills these fields by position, so their order matters: a new field belongs
// at the end, with a default. The text is the Lua body run for one step, and the three strings
// before it are what ParseModelHeader receives.
struct Model {
    std::string name;
    std::string inivals, params, hvars, text;
    // The expectation covers all analyses of the model together: Made needs at least one of them
    // to use a batch, None allows no batch in any.
    Batches batches = Batches::Made;
    bool endless = false;   // stops in a watched call: only for analyses that end on a failure
};

// The file name doubles as the model's name in failure messages. The header fields are passed on
// unparsed, so that an example goes through the same header parsing in run() as the models written
// out below.
Model exampleModel(const char* file)
{
    const ModelFileFields fields = readModelFile(std::string(MERVIK_SOURCE_DIR "/models/") + file);
    std::string text;
    // Each line gets its own line end, the last one too, so a trailing Lua comment in a model
    // cannot swallow whatever follows the text.
    for (const std::string& line : fields.modelLines)
        text += line + "\r\n";
    return {file, fields.inivals, fields.params, fields.hvars, text};
}

// A text of `count` statements, each declaring a local of its own.
std::string manyLocals(int count)
{
    // The names run from v1 to v180 for the one use below. Lua allows at most 200 locals in a
    // function, so this count leaves little room for locals that are added around the text.
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "local v" + std::to_string(i) + " = x*" + std::to_string(i) + "\r\n";
    return text;
}

std::vector<Model> models()
{
    // The logistic map at a = 3.9 passes 0.97499 first in step 419.
    const std::string logistic = "x1 = a*x*(1-x)\r\ny = 0.5*y + x\r\nx = x1";
    // Opens a condition that each user closes with its own body and "end". It has to follow the
    // logistic text, so that x is already the new value. From a start between 0 and 1, x never
    // exceeds a/4, which is 0.975 at a = 3.9, so the threshold lies just under the peak and is
    // passed rarely. For a below 3.89996 it cannot be passed at all.
    const std::string high = "if x > 0.97499 then ";
    // The first name gets slot 1, so x is variable 1 and y, which sums up past values of x, is the
    // last variable that many analyses plot.
    const char* const xy = "x=0.1, y=0";
    // The logistic text uses only a, which is parameter 1 and the one that the sweeps vary. The
    // second parameter b also matters: without it the parameter basins, which need two parameters,
    // would skip these models.
    const char* const ab = "a=3.9, b=1";
    // Each entry gives name, variables, parameters, hvars and text, then Batches::None where no
    // analysis may batch the model. In the deep recursion entry b is 1, so once x passes the
    // threshold the model calls itself with b = -17000, and each call adds 1 until b is 0: 17001
    // nested calls if the stack allows it. The "local r =" keeps these from being tail calls,
    // which would use no stack.
    return {
        exampleModel("logistic.mod"),
        exampleModel("henon.mod"),
        exampleModel("predatorprey.mod"),
        exampleModel("newton.mod"),
        {"a Lua error part way", xy, ab, "", logistic + "\r\n" + high + "error('high') end"},
        {"a fault part way", xy, ab, "", logistic + "\r\n" + high + "y = y / 0 end"},
        {"a global counter", xy, ab, "", "n = (n or 0) + 1\r\n" + logistic + "\r\ny = y + n*0", Batches::None},
        {"endless part way", xy, ab, "", logistic + "\r\n" + high + "while true do end end", Batches::Made, true},

        // Errors of every kind of value, faults of every kind, part way.
        {"error(nil) part way", xy, ab, "", logistic + "\r\n" + high + "error() end"},
        {"an error that is a number", xy, ab, "", logistic + "\r\n" + high + "error(x) end"},
        {"an error that is a table", xy, ab, "", logistic + "\r\n" + high + "error(math) end"},
        {"an error at level 2", xy, ab, "", logistic + "\r\n" + high + "error('high', 2) end"},
        {"an error named like the batch's own", xy, ab, "", logistic + "\r\n" + high + "error('step batch: x', 0) end"},
        {"every call an error", xy, ab, "", "error('always')\r\n" + logistic, Batches::None},
        {"log(0) part way", xy, ab, "", logistic + "\r\n" + high + "y = math.log(0) end"},
        {"sqrt(-1) part way", xy, ab, "", logistic + "\r\n" + high + "y = math.sqrt(-1) end"},
        {"an overflow part way", xy, ab, "", logistic + "\r\n" + high + "y = 1e308 * 10 end"},
        {"1/-0 part way", xy, ab, "", logistic + "\r\ny = -0 * y\r\n" + high + "y = 1 / y end"},
        {"a memory error part way", xy, ab, "", logistic + "\r\n" + high + "local s = string.rep('ab', 2^30) end",
         Batches::None},

        // Values at the edges: zeros of either sign, NaNs and infinities without a fault,
        // numbers near the double limit, texts and values that read as 0.
        {"a zero constant of either sign", xy, ab, "", "local z = -0\r\n" + logistic + "\r\ny = y + 1e-3*math.atan2(z, -1)"},
        {"negative zeros", xy, ab, "k", logistic + "\r\ny = -1e-300*x*1e-300\r\nk = -0*x"},
        {"NaNs and infinities", xy, ab, "k",
         "k = y\r\n" + logistic + "\r\nif y ~= y then y = -math.huge else y = tonumber('nan') end"},
        {"numbers near the double limit", xy, ab, "k", logistic + "\r\ny = 1.7976931348623157e308*x\r\nk = -y"},
        {"squares beyond the double range", xy, ab, "", logistic + "\r\ny = 1e200*(x - 0.5)"},
        {"numeric texts", xy, ab, "k", logistic + "\r\ny = ' 0x10 '\r\nk = '1e-400'"},
        {"numbers through their texts", xy, ab, "", "x1 = a*x*(1-x)\r\ny = 0.5*y + x\r\nx = tostring(x1)",
         Batches::None},
        {"a text beyond the double range", xy, ab, "", logistic + "\r\n" + high + "y = '1e400' end"},
        {"results that read as 0", xy, ab, "k,l", logistic + "\r\nk = x > 0.5\r\nl = 'text'", Batches::None},
        {"arithmetic on integers and strings", xy, ab, "k",
         logistic + "\r\nk = (2^53 + 1) - 2^53 + y % 3 + math.floor(y) + math.fmod(7, 3) + '2' * '0x10' + #'abc'"
                    " + tonumber('0x10') + tonumber('z', 36)"},
        {"NaNs in the control flow", xy, ab, "",
         logistic + "\r\nlocal n = tonumber('nan')\r\nif n == n then y = 7 end\r\nif n ~= n then y = y + 1 end"},
        // An ordered comparison with a NaN is an invalid operation: every step faults.
        {"a NaN compared by order", xy, ab, "", logistic + "\r\nif tonumber('nan') < 1 then y = 7 end", Batches::None},

        // Texts that the batch could mistake: blocks, loops that break, shadowed names,
        // names of the batch's own, long brackets, a text that begins with a parenthesis.
        {"blocks, loops and shadowed names", xy, ab, "",
         logistic + "\r\ndo local a = 2 x = a*x/2 end\r\nlocal b = b*2\r\nwhile true do break end\r\n"
                    "repeat y = y*0.5 until true\r\nfor i = 1, 3 do if i == 2 then break end end\r\n"
                    "local model, _G, self = 1, 2, 3"},
        {"a variable declared again", xy, ab, "", logistic + "\r\nlocal x = x\r\nlocal y = y + 0"},
        {"long brackets and comments", xy, ab, "",
         "local s = [[ end return x ]] --[==[ end ]==]\r\n" + logistic + " -- return 0\r\n-- [[ the end"},
        {"a text that begins with a parenthesis", xy, ab, "", "(math.sin)(x)\r\n" + logistic},
        {"a library replaced as scratch", xy, ab, "", "math = nil\r\nstring = 0\r\n" + logistic},
        {"a text with many locals", xy, ab, "", manyLocals(180) + logistic},

        // Models that keep something from call to call, in ways a look at the globals
        // they name does not show.
        {"a counter through string.gsub and _G", xy, ab, "",
         "c = (tonumber((string.gsub('c', 'c', _G)), 16) + 1) % 7\r\n" + logistic + "\r\ny = y + c*1e-3\r\n" + high +
             "error('high') end",
         Batches::None},
        {"deep recursion part way", xy, ab, "",
         logistic + "\r\nif b < 0 then local r = model(x, y, a, b + 1)\r\n" + "elseif b > 0 and x > 0.97499 then local r = model(x, y, a, -17000) end",
         Batches::None},
        {"a global read by a computed name", xy, ab, "", "x2 = x\r\n" + logistic + "\r\ny = y + _G['x' .. '2']*0",
         Batches::None},
    };
}

// The bits of a value: -0 and 0, or two NaNs, are told apart.
std::string bitsOf(long double value)
{
    // Ten bytes are the whole value in the x87 extended format. A long double takes more room than
    // that in memory, and the padding bytes hold no defined value, so including them would make
    // equal numbers look different.
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    std::string hex;
    // The bytes lie in little-endian order, so going from 9 down to 0 puts sign and exponent
    // first. For example, 1 gives 3fff8000000000000000, and -0 gives 8000 followed by sixteen
    // zeros.
    for (int i = 9; i >= 0; --i) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

// Everything an analysis gave, in order.
struct Outcome {
    // One flat sequence for points, cell classes, counts, flags and characters alike. The position
    // in it is the only label, so both runs must add their results in the same order.
    std::vector<long double> values;
    std::vector<std::string> boxes;
    // The what() text of an exception that ended the analysis, empty if there was none. Results
    // added before the throw stay in values and are compared as well.
    std::string thrown;
    bool aborted = false;
    int luaStatus = 0;
    // Not a result: the two runs are meant to differ here. The test uses it only to see whether
    // batches were made.
    std::int64_t batchedSteps = 0;

    // Doubles, integers, flags and characters all widen to long double without rounding, so
    // comparing the stored bits loses no difference between the original values.
    void add(long double v) { values.push_back(v); }
};

// Writes to an Outcome it does not own, which must outlive the sink. Several computations may
// share one sink, and their points then follow each other in one sequence.
class RecordingSink : public SweepSink {
public:
    explicit RecordingSink(Outcome& outcome) : m_outcome(outcome) {}
    void addPoint(double x, double y) override
    {
        m_outcome.add(x);
        m_outcome.add(y);
    }
    // Leaves a marker among the points, so the moment of each call counts too: a batched run that
    // showed its points earlier or later than single steps would differ from this position on.
    void showPointsSoFar() override { m_outcome.add(-1e300L); }

private:
    Outcome& m_outcome;
};

// A row of the table below. The two counts are minimums that the test checks against the model's
// header before it runs the analysis.
struct Analysis {
    const char* name;
    int variablesNeeded;
    int parametersNeeded;
    bool endsOnAFailure;   // an endless model stops it once, not once per cell
    // Receives a state with the model already loaded and must put everything worth comparing into
    // the Outcome. A result that is not added goes unchecked.
    std::function<void(ModelState&, Outcome&)> run;
};

BifurcationSettings bifurcation(const ModelState& s, bool onPrevious)
{
    BifurcationSettings settings;
    settings.parameter = 1;
    // Slots count from 1, so NumVariables itself is the index of the last variable.
    settings.variable = s.NumVariables;
    settings.min = s.ParameterValues[1] * 0.98L;
    settings.max = s.ParameterValues[1];
    settings.resolution = 12;
    settings.points = 150;
    settings.transient = 40;
    settings.initializeOnPrevious = onPrevious;
    return settings;
}

// Both axes share one range but get different counts, 11 and 9, so the two indices of a cell are
// not interchangeable.
ImageDomain smallDomain(long double low, long double high)
{
    ImageDomain domain;
    domain.horizontal = {low, high, 11};
    domain.vertical = {low, high, 9};
    return domain;
}

void addImage(const CellImage& image, Outcome& outcome)
{
    // Both limits are inclusive: the cells run from 0 up to and including the resolution.
    for (int px = 0; px <= image.XResolution; ++px)
        for (int py = 0; py <= image.YResolution; ++py)
            outcome.add(image.cellClass(px, py));
    // The number of steps is compared as well, so batches that ran past the step where a cell was
    // decided would fail here, even with the same picture, if the surplus were counted.
    outcome.add(static_cast<long double>(image.modelSteps));
}

// The lambdas capture nothing from outside, so a row can run again for each model and in both
// modes. Settings that they leave alone keep their defaults.
const std::vector<Analysis> Analyses = {
    {"time series", 1, 0, true,
     [](ModelState& s, Outcome& o) {
         // Both passes use the same state, so the second starts from whatever the first left in
         // it, including a failure.
         for (int k : {1, 3}) {
             TimeSeriesSettings settings;
             settings.variable = s.NumVariables;
             // Well beyond step 419, where the threshold models first fail, so the failure falls
             // inside the run and not after it.
             settings.pointsPlotted = 1500;
             settings.pointsNotPlotted = 30;
             settings.timeStep = k;
             RecordingSink sink(o);
             // The settings have to yield a window, since the result is dereferenced at once.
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
         // The order matters: the continuation takes the same orbit object that the fresh run has
         // just filled.
         for (PhaseRun run : {PhaseRun::Fresh, PhaseRun::Continuation}) {
             const SettledAxes axes = computePhasePlot(s, orbit, run, true, sink);
             // The -7 stands for an axis without a value, so it is also compared whether an axis
             // was settled at all.
             o.add(axes.horizontal ? axes.horizontal->min : -7);
             o.add(axes.vertical ? axes.vertical->max : -7);
         }
         // Goes over every slot, not just those of the model's variables, so a batch that left
         // something in an unused slot would show up.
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
         // The first sweep's end result is recorded before the second begins, and both draw into
         // the same sink and work on the same state.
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
         // The raw sample is compared, not figures derived from it, so a difference in one step
         // cannot vanish in an average. If the run fails, the length of the sample is compared
         // too.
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
             // The row count and the overflow flag show where the table ended, which the values
             // alone might not tell.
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
                     // Compares the formatted text character by character, each as its code, for
                     // example 65 for 'A'. A mismatch is therefore reported as two character
                     // codes, and the boundary between two calls leaves no mark of its own.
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
         // One function serves all three picture sinks, so their points land in a single sequence
         // and the order of calls across the three is compared too.
         const auto add = [&o](double x, double y) {
             o.add(x);
             o.add(y);
         };
         cobweb.run(s, GraphInterval{0, 1, 0.3}, 12, GraphPictureSinks{add, add, add});
         // Has to follow run() on the same object, whose state it works from.
         cobweb.nextIterations(s, 12, 30, add);
     }},
    {"basins of attraction", 2, 0, false,
     [](ModelState& s, Outcome& o) {
         BasinsSettings settings;
         settings.transient = 60;
         settings.maxDistance = 3;
         settings.epsilon = 0.05L;
         // Two points on the diagonal, (0.3, 0.3) and (0.8, 0.8). Slots 1 and 2 are set and the
         // rest stay zero, which is why this analysis asks for two variables.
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
         // Both axes take their range from parameter 1. For a = 3.9 it is 2.73 to 3.978, so it
         // also reaches beyond the model's own value, where x can climb to 0.9945 and pass the
         // threshold more easily.
         settings.domain = smallDomain(s.ParameterValues[1] * 0.7L, s.ParameterValues[1] * 1.02L);
         CellImage image(settings.domain, 4, cellColoursOf(s));
         ProgressSink progress;
         computeParameterBasinsImage(s, settings, image, progress);
         addImage(image, o);
         // Read after the image is done, so both modes must leave the same parameter values behind
         // in the state.
         o.add(s.ParameterValues[1]);
         o.add(s.ParameterValues[2]);
     }},
};

// Stops a call that has run for 10 ms.
class StoppingWatcher : public LongCallWatcher {
public:
    // Returning true asks for the call to be stopped. Without this the model with "while true do
    // end" would never return and the test would hang.
    bool tick(std::chrono::milliseconds elapsed) override { return elapsed >= std::chrono::milliseconds(10); }
};

class BatchedAnalysesTest : public ::testing::Test {
protected:
    // The previous watcher is put back in TearDown because the installed one is a member of the
    // fixture. The pointer would dangle once the fixture is destroyed after the test.
    void SetUp() override { m_previousWatcher = setLongCallWatcher(&m_watcher); }
    void TearDown() override { setLongCallWatcher(m_previousWatcher); }

    // The analysis on a freshly loaded model, in a state of its own.
    static Outcome run(const Model& m, const Analysis& analysis, bool batches)
    {
        // A new state for each run, with its own Lua state, matters for models that keep something
        // in globals: a counter left over from one run would change the results of the next.
        ModelState s;
        applyModelHeader(s, ParseModelHeader(m.inivals, m.params, m.hvars));
        s.ModelKind = ModelKindDiscrete;
        s.ModelChunk = BuildModelChunk(s, m.text);
        Outcome outcome;
        // The handler refers to the local outcome, so it must be replaced before this function
        // returns. It is installed before CreateLuaModel, so boxes shown while the model loads are
        // recorded as well.
        const ErrorBoxHandler previous =
            setErrorBoxHandler([&outcome](const std::string& text) { outcome.boxes.push_back(text); });
        CreateLuaModel(s);
        // The counter runs on across runs, so only the difference from this reading belongs to the
        // analysis.
        const std::int64_t batchedBefore = stepsMadeInBatches();
        // Single steps on one thread, against batches on the threads of a basin image
        // (StepBatchesOff holds for its own thread only).
        // What the analysis throws (a fault in its own arithmetic) ends it, as it ends
        // the command.
        const auto runAnalysis = [&] {
            // Catching here also lets the lines after the analysis run, which put the error box
            // handler back and close the Lua state.
            try {
                analysis.run(s, outcome);
            } catch (const std::exception& e) {
                outcome.thrown = e.what();
            }
        };
        if (batches) {
            // The guards need names: an unnamed temporary would be gone at the semicolon, before
            // the analysis starts.
            const ImageThreadsFixed threads(4);
            runAnalysis();
        } else {
            const StepBatchesOff single;
            const ImageThreadsFixed oneThread(1);
            runAnalysis();
        }
        outcome.batchedSteps = stepsMadeInBatches() - batchedBefore;
        outcome.aborted = s.ComputationAborted;
        outcome.luaStatus = s.LuaStatus;
        setErrorBoxHandler(previous);
        // There may be no Lua state to close, and lua_close must not be given a null pointer. The
        // status and the abort flag have been copied by now.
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
        // Only the header is applied here, without loading the text, because the variable and
        // parameter counts are all that the selection needs.
        ModelState header;
        applyModelHeader(header, ParseModelHeader(m.inivals, m.params, m.hvars));
        bool anyBatch = false;
        for (const Analysis& analysis : Analyses) {
            // A model with x, y, a and b meets the counts of all twelve analyses. The endless one
            // leaves out the two cell images, where each cell could wait for the watcher, and so
            // runs ten.
            if (header.NumVariables < analysis.variablesNeeded || header.NumParameters < analysis.parametersNeeded
                || (m.endless && !analysis.endsOnAFailure))
                continue;
            const std::string name = m.name + ", " + analysis.name;
            const Outcome single = run(m, analysis, false);
            const Outcome batched = run(m, analysis, true);
            // Guards the comparison itself: if the reference run had used batches, the checks
            // below would set batches against batches.
            EXPECT_EQ(single.batchedSteps, 0) << name;
            EXPECT_EQ(batched.values.size(), single.values.size()) << name;
            // The lengths may differ, as the check above does not end the test, so the loop stays
            // within the shorter sequence.
            for (std::size_t i = 0; i < std::min(single.values.size(), batched.values.size()); ++i) {
                // Comparing with == would not do: it takes 0 and -0 as equal and a NaN as
                // different from itself.
                if (bitsOf(batched.values[i]) == bitsOf(single.values[i]))
                    continue;
                ADD_FAILURE() << name << ", value " << i << ": " << batched.values[i] << " against "
                              << single.values[i];
                // Only the first difference is reported, since in an orbit the later values follow
                // from the earlier ones and would mostly differ too.
                break;
            }
            EXPECT_EQ(batched.boxes, single.boxes) << name;
            EXPECT_EQ(batched.thrown, single.thrown) << name;
            EXPECT_EQ(batched.aborted, single.aborted) << name;
            EXPECT_EQ(batched.luaStatus, single.luaStatus) << name;
            anyBatch = anyBatch || batched.batchedSteps > 0;
        }
        // Works in both directions. A Made model that was never batched would otherwise pass by
        // comparing single steps with single steps, and a None model that was batched would go
        // unnoticed as long as its results agreed.
        EXPECT_EQ(anyBatch, m.batches == Batches::Made) << m.name;
    }
}

}
