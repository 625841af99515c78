// The cost of the two parameter sweeps as the user runs them (the settings dialog's OK,
// offscreen, with the real progress window and plot) beside the bare model steps they
// take, in the same run.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "analysis/bifurcation/core/BifurcationCore.h"
#include "analysis/bifurcation/Tbifsettings.h"
#include "analysis/bifurcation/Tmainbifurc.h"
#include "analysis/lyapunov/core/LyapunovCore.h"
#include "analysis/lyapunov/TLuyapunovPlot.h"
#include "analysis/lyapunov/TLuyapunovSet.h"
#include "platform/UiServices.h"
#include "shell/Forms.h"
#include "shell/main/Session.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/core/ProgressSink.h"
#include "stepping/core/ModelStep.h"

namespace {

// The sweeps of both benchmarks: 1000 columns of the logistic map over [2.8, 4].
constexpr int Intervals = 999;
constexpr int Columns = Intervals + 1;
constexpr int Transient = 300;
constexpr int Plotted = 100;        // points per column of the bifurcation diagram
constexpr int Iterations = 100;     // rounds per column of the Lyapunov exponent

// Answers the model file dialog with the example logistic map and records errors
// (a benchmark must never wait for a message box).
class BenchUi : public UiServices {
public:
    void showInformation(const QString&) override {}
    void showError(const QString& text) override { error = text.toStdString(); }
    bool confirm(const QString&) override { return true; }
    std::optional<FileChoice> openFile(const FileDialogRequest&) override
    {
        return FileChoice{QStringLiteral(MERVIK_SOURCE_DIR "/models/logistic.mod"), 1};
    }
    std::optional<FileChoice> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }
    bool choosePrinter(QPrinter&) override { return false; }
    void openDocument(const QString&) override {}

    std::string error;
};

BenchUi benchUi;

void setRange(QLineEdit* min, QLineEdit* max)
{
    min->setText(QStringLiteral("2.8"));
    max->setText(QStringLiteral("4"));
}

void manualResolution(QCheckBox* check, QLineEdit* resol)
{
    check->setChecked(true);
    resol->setText(QString::number(Intervals));
}

// Ends a benchmark of sweeps: skipped when a message was shown or a step failed.
void finish(benchmark::State& run, int stepsPerColumn)
{
    if (!benchUi.error.empty() || state().ComputationAborted)
        run.SkipWithError(benchUi.error.empty() ? "a step failed" : benchUi.error.c_str());
    run.SetItemsProcessed(run.iterations() * Columns * stepsPerColumn);
}

// The settings of both cores: the range, the resolution and the transient.
template <class Settings>
Settings sweepSettings()
{
    Settings settings;
    settings.min = 2.8L;
    settings.max = 4;
    settings.resolution = Intervals;
    settings.transient = Transient;
    return settings;
}

// Where the points of the core runs go: nowhere.
class DiscardingSink : public SweepSink {
public:
    void addPoint(double x, double y) override { benchmark::DoNotOptimize(x + y); }
};

// A compute core alone, without a window: no message loop, progress or plot.
template <class Settings>
void runCore(benchmark::State& run, const Settings& settings,
             SweepEnd (*compute)(ModelState&, const Settings&, SweepSink&, ProgressSink&), int stepsPerColumn)
{
    DiscardingSink sink;
    ProgressSink progress;
    for (auto _ : run)
        compute(state(), settings, sink, progress);
    finish(run, stepsPerColumn);
}

// The bare model steps of a sweep: per column the parameter set, a fresh state and then
// `steps` on it.
template <class Steps>
void runBareSteps(benchmark::State& run, int stepsPerColumn, Steps steps)
{
    ModelState& s = state();
    const long double saved = s.ParameterValues[1];
    for (auto _ : run) {
        for (int i = 0; i < Columns; ++i) {
            s.ParameterValues[1] = i * (1.2L / Intervals) + 2.8L;
            TStateVector values = s.InitialValues;
            steps(s, values);
            benchmark::DoNotOptimize(values);
        }
    }
    s.ParameterValues[1] = saved;
    finish(run, stepsPerColumn);
}

// The whole OK of the settings dialog: 1000 columns of 300 + 100 steps, 100000 points,
// drawn in ten stages, the vertical axis following the points or fixed to [0, 1].
void runBifurcation(benchmark::State& run, bool fixedAxes)
{
    forms().Form1->BifurcationDiagram1->trigger();
    Tbifsettings& dialog = *forms().bifsettings;
    setRange(dialog.bmintext, dialog.bmaxtext);
    manualResolution(dialog.resolution.CheckBox1, dialog.resolution.resol);
    dialog.NumPP->setValue(Plotted);
    dialog.NumNPP->setValue(Transient);
    dialog.scaling.ManScal->setChecked(fixedAxes);
    dialog.scaling.scminy->setText(QStringLiteral("0"));
    dialog.scaling.scmaxy->setText(QStringLiteral("1"));
    for (auto _ : run)
        dialog.Button1->click();
    if (forms().mainbifurc->series(1).count() != Columns * Plotted)
        run.SkipWithError("the diagram is incomplete");
    finish(run, Transient + Plotted);
}

void BM_Bifurcation(benchmark::State& run) { runBifurcation(run, false); }
BENCHMARK(BM_Bifurcation)->Unit(benchmark::kMillisecond);

void BM_BifurcationFixedAxes(benchmark::State& run) { runBifurcation(run, true); }
BENCHMARK(BM_BifurcationFixedAxes)->Unit(benchmark::kMillisecond);

void BM_BifurcationCore(benchmark::State& run)
{
    BifurcationSettings settings = sweepSettings<BifurcationSettings>();
    settings.points = Plotted;
    runCore(run, settings, computeBifurcation, Transient + Plotted);
}
BENCHMARK(BM_BifurcationCore)->Unit(benchmark::kMillisecond);

void BM_BifurcationSteps(benchmark::State& run)
{
    runBareSteps(run, Transient + Plotted, [](ModelState& s, TStateVector& values) {
        for (int k = 0; k < Transient + Plotted; ++k)
            ModelStep(s, values);
    });
}
BENCHMARK(BM_BifurcationSteps)->Unit(benchmark::kMillisecond);

// The whole OK of the settings dialog: 1000 columns of 300 + 2 * 100 steps.
void BM_Lyapunov(benchmark::State& run)
{
    forms().Form1->LargestLuyapunovExponent1->trigger();
    TLuyapunovSet& dialog = *forms().LuyapunovSet;
    setRange(dialog.bmintext, dialog.bmaxtext);
    manualResolution(dialog.resolution.CheckBox1, dialog.resolution.resol);
    dialog.NumIt->setValue(Iterations);
    dialog.Initialit->setValue(Transient);
    for (auto _ : run)
        dialog.Button1->click();
    if (forms().LuyapunovPlot->data.count() != Columns)
        run.SkipWithError("the diagram is incomplete");
    finish(run, Transient + 2 * Iterations);
}
BENCHMARK(BM_Lyapunov)->Unit(benchmark::kMillisecond);

void BM_LyapunovCore(benchmark::State& run)
{
    LyapunovSettings settings = sweepSettings<LyapunovSettings>();
    settings.iterations = Iterations;
    runCore(run, settings, computeLyapunov, Transient + 2 * Iterations);
}
BENCHMARK(BM_LyapunovCore)->Unit(benchmark::kMillisecond);

void BM_LyapunovSteps(benchmark::State& run)
{
    runBareSteps(run, Transient + 2 * Iterations, [](ModelState& s, TStateVector& x) {
        for (int k = 0; k < Transient; ++k)
            ModelStep(s, x);
        TStateVector y = x;
        for (int k = 0; k < Iterations; ++k) {
            ModelStep(s, x);
            ModelStep(s, y);
        }
        benchmark::DoNotOptimize(y);
    });
}
BENCHMARK(BM_LyapunovSteps)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    setUi(&benchUi);
    auto session = std::make_unique<Session>();
    forms().Form1->LoadModel1->trigger();
    if (state().ModelKind != ModelKindDiscrete) {
        std::fprintf(stderr, "the example model did not load: %s\n", benchUi.error.c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    session.reset();
    return 0;
}
