// Basin images on worker threads against the same images on one thread, cell for cell:
// the classes, the model steps, the failed-step flag, the error box and the swept
// parameters; a Stop that leaves what one thread would have; the models that keep to
// one thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "analysis/basins/core/BasinsCore.h"
#include "analysis/parameterbasins/core/ParameterBasinsCore.h"
#include "BasinImageTestSupport.h"
#include "CoreModelTest.h"
#include "RecordingProgress.h"
#include "shell/core/LongCallWatcher.h"
#include "shell/core/ModelFile.h"

namespace {

constexpr int Workers = 6;

// One image and what came with it.
struct ImageRun {
    std::vector<std::string> rows;
    std::int64_t steps = 0;
    bool aborted = false;
    std::vector<std::string> boxes;
    RealTable parameters;
    bool completed = false;
};

BasinCycle cycle(int period, std::vector<long double> point)
{
    BasinCycle c;
    c.period = period;
    for (std::size_t k = 0; k < point.size(); ++k)
        c.point[static_cast<int>(k) + 1] = point[k];
    return c;
}

BasinsSettings basinsOver(ImageDomain domain, std::vector<BasinCycle> cycles, int transient = 40)
{
    BasinsSettings settings;
    settings.domain = domain;
    settings.cycles = std::move(cycles);
    settings.transient = transient;
    settings.epsilon = 0.01L;
    settings.maxDistance = 100;
    return settings;
}

ParameterBasinsSettings parameterBasinsOver(ImageDomain domain, std::vector<int> periods)
{
    ParameterBasinsSettings settings;
    settings.domain = domain;
    settings.periods = std::move(periods);
    settings.transient = 60;
    settings.epsilon = 0.001L;
    return settings;
}

// An image of the loaded model: `compute` fills it.
using Compute = std::function<bool(ModelState&, CellImage&, ProgressSink&)>;

Compute basins(const BasinsSettings& settings, std::chrono::nanoseconds interval = DefaultLoopInterval)
{
    return [settings, interval](ModelState& s, CellImage& image, ProgressSink& progress) {
        return computeBasinsImage(s, settings, image, progress, interval);
    };
}

Compute parameterBasins(const ParameterBasinsSettings& settings,
                        std::chrono::nanoseconds interval = DefaultLoopInterval)
{
    return [settings, interval](ModelState& s, CellImage& image, ProgressSink& progress) {
        return computeParameterBasinsImage(s, settings, image, progress, interval);
    };
}

class ThreadedImageTest : public CoreModelTest {
protected:
    void loadFile(const char* file)
    {
        const ModelFileFields fields = readModelFile(std::string(MERVIK_SOURCE_DIR "/models/") + file);
        std::string text;
        for (const std::string& line : fields.modelLines)
            text += line + "\r\n";
        load(fields.inivals, fields.params, fields.hvars, text,
             fields.discrete ? ModelKindDiscrete : ModelKindContinuous,
             fields.discrete ? 0.01L : std::stold(fields.stepSize));
    }

    ImageRun image(const ImageDomain& domain, int classes, const Compute& compute, int threads,
                   ProgressSink* progress = nullptr)
    {
        const ImageThreadsFixed fixed(threads);
        CellImage cells(domain, classes, cellColoursOf(model));
        ProgressSink quiet;
        boxes.clear();
        model.ComputationAborted = false;
        ImageRun run;
        run.completed = compute(model, cells, progress ? *progress : quiet);
        run.rows = classRows(cells);
        run.steps = cells.modelSteps;
        run.aborted = model.ComputationAborted;
        run.boxes = boxes;
        run.parameters = model.ParameterValues;
        return run;
    }

    // The image on one thread and on workers: the same in everything.
    void expectOneThreadsImage(const std::string& name, const ImageDomain& domain, int classes,
                               const Compute& compute)
    {
        const RealTable before = model.ParameterValues;
        const ImageRun single = image(domain, classes, compute, 1);
        const ImageRun threaded = image(domain, classes, compute, Workers);
        EXPECT_EQ(threaded.rows, single.rows) << name;
        EXPECT_EQ(threaded.steps, single.steps) << name;
        EXPECT_EQ(threaded.aborted, single.aborted) << name;
        EXPECT_EQ(threaded.boxes, single.boxes) << name;
        EXPECT_EQ(threaded.parameters, before) << name;
        EXPECT_EQ(single.parameters, before) << name;
        EXPECT_TRUE(threaded.completed && single.completed) << name;
    }

    int threadsFor(const ImageDomain& domain)
    {
        const ImageThreadsFixed fixed(Workers);
        return imageThreadCount(model, CellImage(domain, 1, cellColoursOf(model)));
    }
};

TEST_F(ThreadedImageTest, WorkersGiveOneThreadsImageCellForCell)
{
    const ImageDomain square = domainOf(-2, 2, 23, -2, 2, 17);
    loadFile("newton.mod");
    ASSERT_EQ(threadsFor(square), Workers);
    expectOneThreadsImage("Newton's basins", square, 3,
                          basins(basinsOver(square, {cycle(1, {1, 0}), cycle(1, {-0.5L, 0.8660254L}),
                                                     cycle(1, {-0.5L, -0.8660254L})})));

    load("x=0, y=0", "a=1", "", "x1 = 1.5*x - 0.5*x^3\r\ny = 0.5*y\r\nx = x1");
    const ImageDomain wide = domainOf(-3, 3, 31, -1, 1, 9);
    expectOneThreadsImage("the cubic map's basins, with escaping cells", wide, 2,
                          basins(basinsOver(wide, {cycle(1, {1, 0}), cycle(1, {-1, 0})})));

    loadFile("henon.mod");
    expectOneThreadsImage("the Henon map's parameter basins", domainOf(1, 1.4L, 13, 0, 0.3L, 7), 4,
                          parameterBasins(parameterBasinsOver(domainOf(1, 1.4L, 13, 0, 0.3L, 7), {1, 2, 4, 8})));

    load("x=0.1", "r=3, d=0", "", "x = r*x*(1-x)");
    expectOneThreadsImage("the logistic map's periods", domainOf(2.8L, 4.2L, 29, 0, 1, 3), 4,
                          parameterBasins(parameterBasinsOver(domainOf(2.8L, 4.2L, 29, 0, 1, 3), {1, 2, 4, 3})));

    // A continuous model runs on workers too.
    load("x=1, y=0", "c=0.5", "", "local dx = y\r\nlocal dy = x - x^3 - c*y\r\nx, y = dx, dy", ModelKindContinuous,
         0.05L);
    const ImageDomain plane = domainOf(-1.5L, 1.5L, 11, -1, 1, 5);
    ASSERT_EQ(threadsFor(plane), Workers);
    expectOneThreadsImage("a damped double well", plane, 2,
                          basins(basinsOver(plane, {cycle(1, {1, 0}), cycle(1, {-1, 0})}, 60)));
}

TEST_F(ThreadedImageTest, FailedStepsShowTheBoxThatOneThreadShows)
{
    const ImageDomain wide = domainOf(-3, 3, 31, -1, 1, 9);
    const BasinsSettings cubic = basinsOver(wide, {cycle(1, {1, 0}), cycle(1, {-1, 0})});
    struct Case {
        const char* name;
        const char* failure;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"a Lua error in a region", "if x > 2.2 then error('high') end", {"Error in variable/function name"}},
        {"a fault in a region", "if x < -2.2 then x = x / 0 end", {}},
        // The cells on the left fail after a while, those on the right at once: only the
        // left one's box comes, first in the order, as on one thread, whichever worker
        // meets its failure first.
        {"two regions failing",
         "if x > 2.5 then error('right') end\r\n"
         "if x < -2.5 then for i = 1, 3e5 do end error('left') end",
         {"Error in variable/function name"}},
        {"every call failing", "error('always')", {"Error in variable/function name"}},
    };
    for (const Case& c : cases) {
        load("x=0, y=0", "a=1", "", std::string(c.failure) + "\r\nlocal x1 = 1.5*x - 0.5*x^3\r\ny = 0.5*y\r\nx = x1");
        ASSERT_EQ(threadsFor(wide), Workers) << c.name;
        expectOneThreadsImage(c.name, wide, 2, basins(cubic));
        EXPECT_EQ(boxes, c.boxes) << c.name;
    }
}

TEST_F(ThreadedImageTest, ModelsWhoseCellsCouldDependOnEachOtherKeepToOneThread)
{
    const ImageDomain wide = domainOf(-3, 3, 31, -1, 1, 9);
    const BasinsSettings cubic = basinsOver(wide, {cycle(1, {1, 0}), cycle(1, {-1, 0})});
    const std::string cubicMap = "x1 = 1.5*x - 0.5*x^3\r\ny = 0.5*y\r\nx = x1";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        // A counter that every call raises: its cells depend on the cells before them.
        {"a global counter", "calls = (calls or 0) + 1\r\n" + cubicMap + "\r\nn = calls"},
        // The same, through the globals table, which string.gsub reads by the text's
        // words.
        {"a counter kept through string.gsub and _G",
         "calls = tonumber((string.gsub('c', 'c', _G)), 16) % 13 + 1\r\n" + cubicMap + "\r\nn = calls"},
        // The address of a table: each worker's Lua state has its own.
        {"an address", cubicMap + "\r\nx = x + 0.05*(tostring(math):byte(-2) % 2)"},
        // A call that recurses once in a while: how deep a state lets it nest depends on
        // the calls before it.
        {"a model that calls itself", cubicMap + "\r\nif a > 1 and x > 2.8 then model(x, y, n, a - 1) end"},
        // A call that fills the memory budget: whether it fails depends on the garbage
        // of the calls before it.
        {"a model that builds strings", cubicMap + "\r\nif x < -2.5 then local s = string.rep('x', 2^30) end"},
    };
    for (const Case& c : cases) {
        load("x=0, y=0, n=0", "a=3", "", c.text);
        EXPECT_EQ(threadsFor(wide), 1) << c.name;
        expectOneThreadsImage(c.name, wide, 2, basins(cubic));
    }
    // Noise: the random generator's order is part of the result.
    load("x=0, y=0", "a=1", "", "x1 = 1.5*x - 0.5*x^3\r\ny = 0.5*y\r\nx = x1");
    model.NoiseEnabled = true;
    EXPECT_EQ(threadsFor(wide), 1);
    model.NoiseEnabled = false;
    // One column.
    EXPECT_EQ(threadsFor(domainOf(0, 0, 1, -1, 1, 9)), 2);
    EXPECT_EQ(threadsFor(domainOf(0, 1, 1, -1, 1, 9)), 2);
}

// Presses Stop during a given pass of the user interface and checks at every pass that
// the image holds the cells of one thread's order: all computed cells come before all
// blank ones, column by column from the top.
class CheckingProgress : public RecordingProgress {
public:
    const CellImage* image = nullptr;
    bool inOrder = true;
    // Presses Stop at the first pass that finds a cell in the image, whatever the
    // machine's load: a Stop that must come part way.
    bool stopAtFirstCell = false;

    void letUserInterfaceRun() override
    {
        RecordingProgress::letUserInterfaceRun();
        if (!image)
            return;
        bool blankSeen = false;
        bool cellSeen = false;
        for (int px = 0; px <= image->XResolution; ++px)
            for (int py = 0; py <= image->YResolution; ++py) {
                const bool blank = image->cellClass(px, py) == NotComputed;
                inOrder = inOrder && !(blankSeen && !blank);
                blankSeen = blankSeen || blank;
                cellSeen = cellSeen || !blank;
            }
        if (stopAtFirstCell && cellSeen) {
            stopRequested = true;
            stopAtFirstCell = false;
        }
    }
};

// The number of cells, in one thread's order, that the image holds before its first
// blank one; and whether all cells after it are blank.
std::pair<int, bool> prefixOf(const std::vector<std::string>& rows)
{
    const int columns = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    int prefix = 0;
    while (prefix < columns * height && rows[prefix % height][prefix / height] != ' ')
        ++prefix;
    bool restBlank = true;
    for (int cell = prefix; cell < columns * height; ++cell)
        restBlank = restBlank && rows[cell % height][cell / height] == ' ';
    return {prefix, restBlank};
}

TEST_F(ThreadedImageTest, AStopLeavesTheCellsOfOneThreadStoppedThere)
{
    // Slow cells, and the user interface runs all the time: Stop comes part way.
    load("x=0.1", "r=3, d=0", "",
         "local t = 0\r\nfor i = 1, 3000 do t = t + i end\r\nx = r*x*(1-x)\r\nif r > 3.9 and d > 0.5 then error('corner') end");
    const ImageDomain domain = domainOf(2.8L, 4.0L, 23, 0, 1, 7);
    const ParameterBasinsSettings settings = parameterBasinsOver(domain, {1, 2, 4});
    const RealTable before = model.ParameterValues;
    const ImageRun full = image(domain, 3, parameterBasins(settings), 1);
    ASSERT_EQ(full.boxes.size(), 1u);
    // Passes at fixed counts meet the image wherever the load has left it; 0 stands for
    // the pass that first finds a cell.
    bool partial = false;
    for (int pass : {1, 2, 5, 20, 80, 160, 240, 0}) {
        CheckingProgress progress;
        progress.stopAtPass = pass;
        progress.stopAtFirstCell = pass == 0;
        CellImage cells(domain, 3, cellColoursOf(model));
        progress.image = &cells;
        const ImageThreadsFixed fixed(Workers);
        boxes.clear();
        const bool completed = computeParameterBasinsImage(model, settings, cells, progress, std::chrono::nanoseconds(0));
        const std::vector<std::string> rows = classRows(cells);
        const auto [prefix, restBlank] = prefixOf(rows);
        EXPECT_TRUE(restBlank) << "stopped at pass " << pass;
        EXPECT_TRUE(progress.inOrder) << "stopped at pass " << pass;
        for (int cell = 0; cell < prefix; ++cell)
            EXPECT_EQ(rows[cell % 8][cell / 8], full.rows[cell % 8][cell / 8]) << pass << ", cell " << cell;
        EXPECT_EQ(completed, prefix == 24 * 8) << pass;
        EXPECT_FALSE(progress.stopRequested) << "the Stop is taken, pass " << pass;
        EXPECT_EQ(model.ParameterValues, before) << pass;
        // The box comes when its cell is in the image, and only then: the first cell that
        // fails is (22, 0), where r first passes 3.9.
        EXPECT_EQ(boxes.size(), prefix > 22 * 8 ? 1u : 0u) << pass;
        partial = partial || (prefix > 0 && !completed);
    }
    EXPECT_TRUE(partial) << "some Stop came part way";
}

TEST_F(ThreadedImageTest, AnEndlessCellWaitsForStopAndEndsTheImageThere)
{
    // The cells of the columns from x = 0.5 on run for ever: the first of them in the
    // order holds the image, as it holds one thread, until Stop ends its call.
    load("x=0, y=0", "a=1", "", "if x > 0.5 then while true do end end\r\nlocal x1 = 0.5*x\r\ny = 0.5*y\r\nx = x1");
    const ImageDomain domain = domainOf(0, 1, 5, 0, 1, 3);
    ASSERT_EQ(threadsFor(domain), Workers);
    RecordingProgress progress;
    progress.stopAtPass = 40;   // some 40 ms: every other cell is long done
    CellImage cells(domain, 1, cellColoursOf(model));
    const ImageThreadsFixed fixed(Workers);
    EXPECT_FALSE(computeBasinsImage(model, basinsOver(domain, {cycle(1, {0, 0})}), cells, progress,
                                    std::chrono::milliseconds(1)));
    // Columns x = 0, 0.2, 0.4 converge; the cell (3, 0) is the one that was stopped.
    EXPECT_EQ(classRows(cells), (std::vector<std::string>{"111D  ", "111   ", "111   ", "111   "}));
    EXPECT_EQ(boxes, std::vector<std::string>{StoppedCallText});
    EXPECT_TRUE(model.ComputationAborted) << "as the stopped cell left it";
    EXPECT_FALSE(progress.stopRequested);
}

TEST_F(ThreadedImageTest, AStopAlreadyPendingEndsTheImageBeforeItsFirstCell)
{
    load("x=0, y=0", "a=1", "", "local x1 = 0.5*x\r\ny = 0.5*y\r\nx = x1");
    const ImageDomain domain = domainOf(0, 1, 5, 0, 1, 3);
    RecordingProgress progress;
    progress.stopRequested = true;
    CellImage cells(domain, 1, cellColoursOf(model));
    const ImageThreadsFixed fixed(Workers);
    EXPECT_FALSE(computeBasinsImage(model, basinsOver(domain, {cycle(1, {0, 0})}), cells, progress));
    EXPECT_EQ(classRows(cells), (std::vector<std::string>(4, "      ")));
    EXPECT_EQ(cells.modelSteps, 0);
    EXPECT_FALSE(progress.stopRequested);
}

}
