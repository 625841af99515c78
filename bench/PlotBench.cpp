// The cost of redrawing a plot as the time-series window draws it, for a growing number
// of points: the drawing should follow the pixels, not the points.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"

namespace {

// The time-series window's graph: the window's client area less its status bar.
constexpr int FieldWidth = 566;
constexpr int FieldHeight = 292;

// A plot on the offscreen platform with one series of the logistic map x = 3.7 x (1 - x)
// against the step number, drawn as a discrete time series is: a line through one-pixel
// dots, the left axis scaled to the data, the bottom axis fixed to the time window.
struct LogisticPlot {
    LogisticPlot(int points, bool everyPoint)
    {
        plot.resize(FieldWidth, FieldHeight);
        plot.show();
        plot.setDrawsEveryPoint(everyPoint);
        series.setLineAttr(LineAttr{QColor(0, 0, 255), Qt::SolidLine, 1, true});
        series.setPointAttr(PointAttr{ptCross, 0, 0, QColor(0, 0, 255), bsClear, true});
        plot.bottomAxis().setAutoScale(false);
        plot.bottomAxis().setRange(0, points - 1);
        double x = 0.1;
        for (int step = 0; step < points; ++step) {
            series.addPoint(step, x);
            x = 3.7 * x * (1 - x);
        }
        series.setPlot(&plot);
        plot.repaintNow();
    }

    PlotWidget plot;
    PlotSeries series;
};

void replot(benchmark::State& run, bool everyPoint)
{
    LogisticPlot drawing(static_cast<int>(run.range(0)), everyPoint);
    for (auto _ : run)
        drawing.plot.repaintNow();
}

// One redraw of the whole plot: axes, labels and the series.
void BM_Replot(benchmark::State& run) { replot(run, false); }

// The same drawing every vertex and every dot: the cost that the pixels spare.
void BM_ReplotEveryPoint(benchmark::State& run) { replot(run, true); }

}

BENCHMARK(BM_Replot)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplotEveryPoint)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // No display is needed: the plot draws into its buffers on the offscreen platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
