// The cost of the two basin images against their model steps: each image computed
// through its settings dialog, offscreen, with the real progress window and picture,
// beside as many bare model steps as the image makes.
#include <QApplication>
#include <QSpinBox>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "BenchModel.h"
#include "analysis/basins/TBasins.h"
#include "analysis/basins/TBoA.h"
#include "analysis/image/StringGrid.h"
#include "analysis/image/core/ImageSweep.h"
#include "analysis/parameterbasins/TBoC.h"
#include "analysis/parameterbasins/TPerCycles.h"
#include "platform/UiServices.h"
#include "shell/Forms.h"
#include "shell/main/Session.h"
#include "shell/core/ModelState.h"
#include "stepping/core/ModelStep.h"

namespace {

// A user who answers nothing: the benchmarks must not wait on a dialog.
class SilentUi : public UiServices {
public:
    void showInformation(const QString&) override {}
    void showError(const QString&) override { ++errors; }
    bool confirm(const QString&) override { return false; }
    std::optional<FileChoice> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<FileChoice> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }
    bool choosePrinter(QPrinter&) override { return false; }
    void openDocument(const QString&) override {}
    int errors = 0;
};

SilentUi silentUi;

// x' = 1.5x - 0.5x^3 (attracting fixed points 1 and -1), y' = 0.5y.
const char* CubicMap = "x1 = 1.5*x - 0.5*x^3\r\ny = 0.5*y\r\nx = x1";
const char* Logistic = "x = r*x*(1-x)";

// The domain, `cells` x `cells` cells.
void setDomain(StringGrid& grid, const char* xMin, const char* xMax, const char* yMin, const char* yMax, int cells)
{
    const QString intervals = QString::number(cells - 1);
    const QString texts[2][3] = {{QString::fromLatin1(xMin), QString::fromLatin1(xMax), intervals},
                                 {QString::fromLatin1(yMin), QString::fromLatin1(yMax), intervals}};
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= 3; ++column)
            grid.setCell(column, row, texts[row - 1][column - 1]);
}

// The cubic map's basins of its two fixed points over [-3, 3] x [-1, 1].
bool prepareBasins(benchmark::State& run, int cells = 200)
{
    if (!loadBenchModel(run, "x=0, y=0", "a=1", CubicMap))
        return false;
    TBasins& dialog = *forms().Basins;
    dialog.fill();
    setDomain(*dialog.DomainGrid, "-3", "3", "-1", "1", cells);
    dialog.StartIterations->setValue(50);
    dialog.NumCycles->setValue(2);
    const char* cycles[2][3] = {{"1", "1", "0"}, {"1", "-1", "0"}};
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= 3; ++column)
            dialog.CycleGrid->setCell(column, row, QString::fromLatin1(cycles[row - 1][column - 1]));
    return true;
}

// The logistic map's periods 1 to 4 over r in [2.5, 4], beside a parameter it does not use.
bool prepareParameterBasins(benchmark::State& run, int cells = 200)
{
    if (!loadBenchModel(run, "x=0.1", "r=3, d=0", Logistic))
        return false;
    TPerCycles& dialog = *forms().PerCycles;
    dialog.fill();
    setDomain(*dialog.DomainGrid, "2.5", "4", "0", "1", cells);
    dialog.NumCycles->setValue(4);
    return true;
}

// The dialog's settings computed by its window, as Run does without showing the window.
template <typename Dialog, typename Window>
bool computeFromDialog(Dialog& dialog, Window& window)
{
    const auto settings = dialog.checkedSettings();
    return settings && window.run(*settings) == RunOutcome::Completed;
}
bool computeBasins() { return computeFromDialog(*forms().Basins, *forms().BoA); }
bool computeParameterBasins() { return computeFromDialog(*forms().PerCycles, *forms().BoC); }

// Computes the image once per iteration; reports its threads and model steps. Argument
// 1 of the image benchmarks: the threads, 0 for as many as the processors
// (imageThreadCount).
template <typename Window>
void runImage(benchmark::State& run, bool (*compute)(), Window* window)
{
    std::optional<ImageThreadsFixed> threads;
    if (run.range(1) > 0)
        threads.emplace(static_cast<int>(run.range(1)));
    std::int64_t steps = 0;
    for (auto _ : run) {
        if (!compute()) {
            run.SkipWithError("the image was refused or stopped");
            return;
        }
        steps = window->cellImage()->modelSteps;
    }
    run.counters["threads"] = static_cast<double>(imageThreadCount(state(), *window->cellImage()));
    run.counters["steps"] = static_cast<double>(steps);
    if (silentUi.errors != 0)
        run.SkipWithError("an error was shown");
}

// The model steps of one image, counted once.
std::int64_t stepsOf(bool (*compute)(), const CellImage* (*image)())
{
    compute();
    return image()->modelSteps;
}

// As many bare model steps as the image makes, from a state on its attractor.
void runSteps(benchmark::State& run, std::int64_t steps, const TStateVector& start)
{
    ModelState& s = state();
    for (auto _ : run) {
        TStateVector values = start;
        for (std::int64_t i = 0; i < steps; ++i)
            ModelStep(s, values);
        benchmark::DoNotOptimize(values);
    }
    run.counters["steps"] = static_cast<double>(steps);
    if (s.ComputationAborted)
        run.SkipWithError("a step failed");
}

const CellImage* basinImage() { return forms().BoA->cellImage(); }
const CellImage* parameterBasinImage() { return forms().BoC->cellImage(); }

// Arguments: the cells of a side, the threads (0: all the processors allow).
void BM_Basins(benchmark::State& run)
{
    if (prepareBasins(run, static_cast<int>(run.range(0))))
        runImage(run, &computeBasins, forms().BoA);
}
BENCHMARK(BM_Basins)->Args({200, 1})->Args({400, 1})->Args({400, 0})->Unit(benchmark::kMillisecond);

void BM_BasinsSteps(benchmark::State& run)
{
    if (!prepareBasins(run))
        return;
    TStateVector start = state().InitialValues;
    start[1] = 1.5L;
    start[2] = 0.5L;
    runSteps(run, stepsOf(&computeBasins, &basinImage), start);
}
BENCHMARK(BM_BasinsSteps)->Unit(benchmark::kMillisecond);

void BM_ParameterBasins(benchmark::State& run)
{
    if (prepareParameterBasins(run, static_cast<int>(run.range(0))))
        runImage(run, &computeParameterBasins, forms().BoC);
}
BENCHMARK(BM_ParameterBasins)->Args({200, 1})->Args({400, 1})->Args({400, 0})->Unit(benchmark::kMillisecond);

void BM_ParameterBasinsSteps(benchmark::State& run)
{
    if (!prepareParameterBasins(run))
        return;
    const std::int64_t steps = stepsOf(&computeParameterBasins, &parameterBasinImage);
    state().ParameterValues[1] = 3.7L;
    runSteps(run, steps, state().InitialValues);
}
BENCHMARK(BM_ParameterBasinsSteps)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    setUi(&silentUi);
    {
        const Session session;
        benchmark::RunSpecifiedBenchmarks();
    }
    setUi(nullptr);
    benchmark::Shutdown();
    return 0;
}
