// What a user waits for with big inputs, through the real windows offscreen, each beside
// the model steps it takes or the way it was done before: a time series or phase plot of
// a million points and its redraw, its picture for printing and its metafiles, Save Data
// of it, the statistics, the spreadsheet, the iterating objects, a basin image's files,
// start-up and Load Model.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPicture>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "analysis/image/core/ImageFiles.h"
#include "analysis/objects/Tmanifit.h"
#include "analysis/objects/Tmanifform1.h"
#include "analysis/objects/Tmanifsettings.h"
#include "analysis/phase/Tform2dsettings.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "analysis/spreadsheet/TSheet.h"
#include "analysis/statistics/TVarSet.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/SeriesFile.h"
#include "platform/UiServices.h"
#include "platform/metafile/LittleEndianBuffer.h"
#include "platform/metafile/Metafile.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"
#include "shell/Forms.h"
#include "shell/main/Session.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "stepping/core/ModelStep.h"

namespace {

// Answers the model file dialog with an example model and every save dialog with one
// file in a temporary folder; records errors (a benchmark must never wait for a box).
class BenchUi : public UiServices {
public:
    void showInformation(const QString&) override {}
    void showError(const QString& text) override { error = text.toStdString(); }
    bool confirm(const QString&) override { return true; }
    std::optional<FileChoice> openFile(const FileDialogRequest&) override { return FileChoice{model, 1}; }
    std::optional<FileChoice> saveFile(const FileDialogRequest&) override { return FileChoice{saveAs, 1}; }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }
    bool choosePrinter(QPrinter&) override { return false; }
    void openDocument(const QString&) override {}

    QString model;
    QString saveAs;
    std::string error;
};

BenchUi benchUi;
std::unique_ptr<Session> session;
QTemporaryDir* files = nullptr;

// The Lorenz system over t in [0, 10000]: a million points of h = 0.01.
constexpr int LorenzEnd = 10000;
constexpr int LorenzSteps = LorenzEnd * 100;
constexpr int Million = 1000000;

void load(const char* name)
{
    benchUi.model = QStringLiteral(MERVIK_SOURCE_DIR "/models/") + QString::fromLatin1(name);
    forms().Form1->LoadModel1->trigger();
}

void finish(benchmark::State& run)
{
    if (!benchUi.error.empty() || state().ComputationAborted)
        run.SkipWithError(benchUi.error.empty() ? "a step failed" : benchUi.error.c_str());
}

// The model's bare steps from its initial values.
void bareSteps(benchmark::State& run, const char* model, int steps)
{
    load(model);
    for (auto _ : run) {
        TStateVector x = state().InitialValues;
        for (int i = 0; i < steps; ++i)
            ModelStep(state(), x);
        benchmark::DoNotOptimize(x);
    }
    finish(run);
}

void lorenzTimeSeries()
{
    load("lorenz.mod");
    forms().Form1->TimeSeries1->trigger();
    Ttimeform2& dialog = *forms().timeform2;
    dialog.timeEdit1->setText(QStringLiteral("0"));
    dialog.timeedit2->setText(QString::number(LorenzEnd));
    dialog.Button1->click();
}

void lorenzPhasePlot()
{
    load("lorenz.mod");
    forms().Form1->PhasePlot1->trigger();
    Tform2dsettings& dialog = *forms().form2dsettings;
    dialog.varp2->setCurrentIndex(2);  // z
    dialog.timeedit1->setText(QStringLiteral("0"));
    dialog.timeedit2->setText(QString::number(LorenzEnd));
    dialog.okbutton->click();
}

// The time series' OK: a million points of the logistic map after 100 steps, drawn.
void BM_TimeSeriesLogistic(benchmark::State& run)
{
    load("logistic.mod");
    Ttimeform2& dialog = *forms().timeform2;
    for (auto _ : run) {
        forms().Form1->TimeSeries1->trigger();
        dialog.SpinEdit1->setValue(Million);
        dialog.SpinEdit2->setValue(100);
        dialog.Button1->click();
    }
    finish(run);
}
BENCHMARK(BM_TimeSeriesLogistic)->Unit(benchmark::kMillisecond);

void BM_LogisticSteps(benchmark::State& run) { bareSteps(run, "logistic.mod", Million + 100); }
BENCHMARK(BM_LogisticSteps)->Unit(benchmark::kMillisecond);

// The time series' OK for the Lorenz system: a million points, a line through them.
void BM_TimeSeriesLorenz(benchmark::State& run)
{
    for (auto _ : run)
        lorenzTimeSeries();
    finish(run);
}
BENCHMARK(BM_TimeSeriesLorenz)->Unit(benchmark::kMillisecond);

void BM_LorenzSteps(benchmark::State& run) { bareSteps(run, "lorenz.mod", LorenzSteps); }
BENCHMARK(BM_LorenzSteps)->Unit(benchmark::kMillisecond);

// A resize of the window that shows the Lorenz time series: one redraw.
void BM_TimeSeriesResize(benchmark::State& run)
{
    lorenzTimeSeries();
    Ttimeform& window = *forms().timeform;
    int k = 0;
    for (auto _ : run) {
        window.resize(window.size() + QSize(k++ % 2 ? -20 : 20, 0));
        QApplication::processEvents();
    }
    if (!window.isVisible())
        run.SkipWithError("the window is not shown");
}
BENCHMARK(BM_TimeSeriesResize)->Unit(benchmark::kMillisecond);

// The picture that Print, the metafile copy and the metafile files record: every vertex
// and dot of the series, as the library's picture commands.
void BM_TimeSeriesPicture(benchmark::State& run)
{
    lorenzTimeSeries();
    for (auto _ : run) {
        QPicture picture = forms().timeform->graph->toPicture();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_TimeSeriesPicture)->Unit(benchmark::kMillisecond);

// The phase plot's OK for the Lorenz system (x against z), and its redraw: a line
// through a million points whose x does not grow, each segment rasterised.
void BM_PhaseLorenz(benchmark::State& run)
{
    for (auto _ : run)
        lorenzPhasePlot();
    finish(run);
}
BENCHMARK(BM_PhaseLorenz)->Unit(benchmark::kMillisecond);

void BM_PhaseLorenzRedraw(benchmark::State& run)
{
    lorenzPhasePlot();
    for (auto _ : run)
        forms().plot2Dmain->graph->repaintNow();
}
BENCHMARK(BM_PhaseLorenzRedraw)->Unit(benchmark::kMillisecond);

// The phase plot's OK for the Hénon map: a million dots after 1000 steps.
void BM_PhaseHenon(benchmark::State& run)
{
    load("henon.mod");
    Tform2dsettings& dialog = *forms().form2dsettings;
    for (auto _ : run) {
        forms().Form1->PhasePlot1->trigger();
        dialog.pointsPlotted->setValue(Million);
        // Unconnected, as the dialog first shows them: a continuous model's phase plot
        // leaves "Connect Points" checked, and a line through the attractor's jumps
        // costs five times the steps to draw.
        dialog.connectPoints->setChecked(false);
        dialog.okbutton->click();
    }
    finish(run);
}
BENCHMARK(BM_PhaseHenon)->Unit(benchmark::kMillisecond);

void BM_HenonSteps(benchmark::State& run) { bareSteps(run, "henon.mod", Million + 1000); }
BENCHMARK(BM_HenonSteps)->Unit(benchmark::kMillisecond);

// The points of the Lorenz time series, kept apart from the windows: every benchmark of
// a data file writes the same million lines.
PlotSeries& lorenzPoints()
{
    static PlotSeries points;
    if (points.count() == 0) {
        lorenzTimeSeries();
        const PlotSeries& shown = forms().timeform->series(1);
        for (int i = 0; i < shown.count(); ++i)
            points.addPoint(shown.x(i), shown.y(i));
    }
    return points;
}

std::string dataFile() { return files->filePath(QStringLiteral("series.dat")).toStdString(); }

// Save Data (and the EPS dialog's data files): a million lines of time and value.
void BM_SaveData(benchmark::State& run)
{
    const PlotSeries& points = lorenzPoints();
    for (auto _ : run)
        SaveSeriesToFile(dataFile(), points);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond);

// The same file the way it was written before: each double converted to long double
// for its text, the whole text composed first and then written.
void BM_SaveDataWhole(benchmark::State& run)
{
    const PlotSeries& points = lorenzPoints();
    for (auto _ : run) {
        std::string text;
        text.reserve(static_cast<std::size_t>(points.count()) * 28);
        for (int i = 0; i < points.count(); ++i) {
            appendSeriesValue(text, static_cast<long double>(points.x(i)));
            text += ' ';
            appendSeriesValue(text, static_cast<long double>(points.y(i)));
            text += "\r\n";
        }
        writeTextFile(dataFile(), text);
    }
}
BENCHMARK(BM_SaveDataWhole)->Unit(benchmark::kMillisecond);

// The statistics' OK: 100000 values of the logistic map (the most it takes), sorted for
// the median and the histogram.
void BM_Statistics(benchmark::State& run)
{
    load("logistic.mod");
    TVarSet& dialog = *forms().VarSet;
    for (auto _ : run) {
        forms().Form1->Statistics1->trigger();
        dialog.SpinEdit1->setValue(100000);
        dialog.Button2->click();
        QApplication::processEvents();
    }
    finish(run);
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond);

// The spreadsheet's Apply: 50000 rows of the Lorenz system (the most it takes), shown.
void BM_Sheet(benchmark::State& run)
{
    load("lorenz.mod");
    forms().Form1->Spreadsheet1->trigger();
    TSheet& sheet = *forms().Sheet;
    sheet.time_iterations->setValue(50000);
    for (auto _ : run) {
        sheet.Button2->click();
        QApplication::processEvents();
    }
    finish(run);
}
BENCHMARK(BM_Sheet)->Unit(benchmark::kMillisecond);

// The iterating objects of the Hénon map: a square of 4 x 250000 points above an
// attractor of a million; one click of Next Iteration(s) steps every point once.
void BM_ObjectsNext(benchmark::State& run)
{
    load("henon.mod");
    forms().Form1->Manifold1->trigger();
    Tmanifsettings& dialog = *forms().manifsettings;
    dialog.NumVert->setValue(4);
    const double corners[4][2] = {{0, 0}, {0.1, 0}, {0.1, 0.1}, {0, 0.1}};
    for (int row = 1; row <= 4; ++row) {
        dialog.PointGrid->setItem(row, 1, new QTableWidgetItem(QString::number(corners[row - 1][0])));
        dialog.PointGrid->setItem(row, 2, new QTableWidgetItem(QString::number(corners[row - 1][1])));
    }
    dialog.resol->setText(QStringLiteral("250000"));
    dialog.CheckBox1->setChecked(true);
    dialog.SpinEdit1->setValue(Million);
    dialog.okbutton->click();
    forms().manifit->SpinEdit1->setValue(1);
    Tmanifform1& window = *forms().manifform1;
    for (auto _ : run) {
        run.PauseTiming();
        window.ClearForm1Click();
        run.ResumeTiming();
        window.NextIterations1->trigger();
        QApplication::processEvents();
    }
    if (window.data.count() != 2 * Million)
        run.SkipWithError("the object is incomplete");
    finish(run);
}
BENCHMARK(BM_ObjectsNext)->Unit(benchmark::kMillisecond);

void BM_ObjectSteps(benchmark::State& run) { bareSteps(run, "henon.mod", Million); }
BENCHMARK(BM_ObjectSteps)->Unit(benchmark::kMillisecond);

// Start-up: every window of the program built, and Load Model.
void BM_StartUp(benchmark::State& run)
{
    for (auto _ : run) {
        session.reset();
        session = std::make_unique<Session>();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_LoadModel(benchmark::State& run)
{
    for (auto _ : run)
        load("lorenz.mod");
    finish(run);
}
BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond);

// The metafile files and the clipboard's copy (EMF and SVG) of the Lorenz time series'
// picture, recorded once: the picture's playback, the scene and the writer.
const QPicture& lorenzPicture()
{
    static QPicture picture;
    if (picture.isNull()) {
        lorenzTimeSeries();
        picture = forms().timeform->graph->toPicture();
    }
    return picture;
}

QSize lorenzPictureSize() { return lorenzPicture().boundingRect().size(); }

void BM_PictureToEmf(benchmark::State& run)
{
    const QPicture& picture = lorenzPicture();
    for (auto _ : run)
        benchmark::DoNotOptimize(pictureToEmf(picture, lorenzPictureSize()));
}
BENCHMARK(BM_PictureToEmf)->Unit(benchmark::kMillisecond);

void BM_PictureToWmf(benchmark::State& run)
{
    const QPicture& picture = lorenzPicture();
    for (auto _ : run)
        benchmark::DoNotOptimize(pictureToWmf(picture, lorenzPictureSize()));
}
BENCHMARK(BM_PictureToWmf)->Unit(benchmark::kMillisecond);

void BM_PictureToSvg(benchmark::State& run)
{
    const QPicture& picture = lorenzPicture();
    for (auto _ : run)
        benchmark::DoNotOptimize(pictureToSvg(picture, lorenzPictureSize()));
}
BENCHMARK(BM_PictureToSvg)->Unit(benchmark::kMillisecond);

// The metafile writers' buffer: the numbers of a million rectangle records (type, size
// and four coordinates), as the writers append them now and as they did before, through
// QByteArray::append of each number's bytes.
constexpr int Records = Million;

void BM_MetafileNumbers(benchmark::State& run)
{
    for (auto _ : run) {
        LittleEndianBuffer buffer;
        for (int i = 0; i < Records; ++i) {
            buffer.u32(43);
            buffer.u32(24);
            for (int k = 0; k < 4; ++k)
                buffer.i32(i + k);
        }
        benchmark::DoNotOptimize(buffer.data().constData());
    }
}
BENCHMARK(BM_MetafileNumbers)->Unit(benchmark::kMillisecond);

void BM_MetafileNumbersBefore(benchmark::State& run)
{
    const auto append = [](QByteArray& bytes, auto value) {
        const auto littleEndian = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&littleEndian), sizeof littleEndian);
    };
    for (auto _ : run) {
        QByteArray bytes;
        for (int i = 0; i < Records; ++i) {
            append(bytes, quint32(43));
            append(bytes, quint32(24));
            for (int k = 0; k < 4; ++k)
                append(bytes, qint32(i + k));
        }
        benchmark::DoNotOptimize(bytes.constData());
    }
}
BENCHMARK(BM_MetafileNumbersBefore)->Unit(benchmark::kMillisecond);

}

namespace {

// The files of a basin image of 1000 x 1000 cells, two cycles, every kind of class:
// Create EPS writes its image data file, Save Data a file per cycle.
const CellImage& basinImage()
{
    static const CellImage image = [] {
        ImageDomain domain;
        domain.horizontal = {-3, 3, 999};
        domain.vertical = {-1, 1, 999};
        CellImage made(domain, 2, cellColoursOf(ModelState()));
        for (int px = 0; px < made.columns(); ++px)
            for (int py = 0; py < made.rows(); ++py)
                made.setCellClass(px, py, static_cast<CellClass>((px * 7 + py * 3) % 5 - 2));
        return made;
    }();
    return image;
}

void BM_ImageDataFile(benchmark::State& run)
{
    for (auto _ : run)
        writeImageDataFile(dataFile(), basinImage());
}
BENCHMARK(BM_ImageDataFile)->Unit(benchmark::kMillisecond);

void BM_CycleFile(benchmark::State& run)
{
    for (auto _ : run)
        writeClassFile(dataFile(), basinImage(), 1);
}
BENCHMARK(BM_CycleFile)->Unit(benchmark::kMillisecond);

// Both files the way they were written before: every line with texts of its own, each
// value formatted again for every cell of its column or row.
template <typename Line>
void writeCellsBefore(const CellImage& image, Line line)
{
    SafeFileWriter file(dataFile());
    std::string column;
    for (int px = 0; px <= image.XResolution; ++px) {
        column.clear();
        for (int py = 0; py <= image.YResolution; ++py)
            line(column, px, py);
        file.write(column);
    }
    file.commit();
}

void appendPointBefore(std::string& text, const CellImage& image, int px, int py)
{
    text += formatDefaultReal(image.x(px));
    text += ' ';
    text += formatDefaultReal(image.y(py));
}

void BM_ImageDataFileBefore(benchmark::State& run)
{
    const CellImage& image = basinImage();
    for (auto _ : run) {
        writeCellsBefore(image, [&image](std::string& text, int px, int py) {
            const Rgb rgb = rgbOf(image.colour(px, py));
            appendPointBefore(text, image, px, py);
            text += ' ' + std::to_string(rgb.red) + ' ' + std::to_string(rgb.green) + ' ' + std::to_string(rgb.blue)
                    + "\r\n";
        });
    }
}
BENCHMARK(BM_ImageDataFileBefore)->Unit(benchmark::kMillisecond);

void BM_CycleFileBefore(benchmark::State& run)
{
    const CellImage& image = basinImage();
    for (auto _ : run) {
        writeCellsBefore(image, [&image](std::string& text, int px, int py) {
            if (image.cellClass(px, py) != 1)
                return;
            appendPointBefore(text, image, px, py);
            text += "\r\n";
        });
    }
}
BENCHMARK(BM_CycleFileBefore)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    setUi(&benchUi);
    // The data files go where $TMPDIR says: /dev/shm measures the program's own cost.
    QTemporaryDir folder;
    files = &folder;
    session = std::make_unique<Session>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    session.reset();
    return 0;
}
