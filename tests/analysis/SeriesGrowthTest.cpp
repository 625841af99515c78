// The commands that add to a series without a fresh run (the phase plot's Next Iteration
// Set, Next Iteration(s) of the cobweb and of the iterating objects) against the one
// limit of a series' points: a click that would pass it is refused before any step, with
// the limit named, and the series and the orbit stay as they were.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SliderPlotFixture.h"
#include "analysis/common/core/ModelRun.h"
#include "analysis/graphical/Tgrafanit.h"
#include "analysis/graphical/Tgranform.h"
#include "analysis/graphical/Tgranform2.h"
#include "analysis/objects/Tmanifform1.h"
#include "analysis/objects/Tmanifit.h"
#include "analysis/objects/Tmanifsettings.h"
#include "analysis/phase/Tform2dsettings.h"
#include "analysis/phase/Tplot2Dmain.h"

// The limit is inclusive: held plus added may equal it. With five places left, five more points
// are accepted and six are refused, and adding nothing to a full series is fine.
TEST(SeriesGrowth, TheLimitIsTheMostASeriesMayHold)
{
    const struct {
        std::int64_t held, added;
        bool refused;
    } cases[] = {
        {0, MaxSeriesPoints, false},
        {MaxSeriesPoints - 5, 5, false},
        {MaxSeriesPoints - 5, 6, true},
        {MaxSeriesPoints, 0, false},
        {MaxSeriesPoints, 1, true},
        {0, MaxSeriesPoints + 1, true},
    };
    for (const auto& c : cases) {
        const std::optional<Refusal> refusal = refuseSeriesGrowth(c.held, c.added, "plot it afresh");
        EXPECT_EQ(refusal.has_value(), c.refused) << c.held << " + " << c.added;
        if (refusal) {
            // The caller's remedy is placed after the colon, and the limit is written without
            // digit grouping.
            EXPECT_EQ(refusal->message, "The plot would hold more than 20000000 points: plot it afresh.");
        }
    }
}

namespace {

// Every model counts its calls; none of them fails.
const QByteArray PlaneModel = "x=0, y=5\r\na=2\r\n\r\nd\r\n" + countingCalls("x = x + a");
// At r=3.7 the logistic map keeps a start of 0.1 between 0 and 1, so the orbit can be continued
// for any number of clicks.
const QByteArray LineModel = "x=0.1\r\nr=3.7\r\n\r\nd\r\n" + countingCalls("x = r*x*(1-x)");
// Both variables halve at each step. There are no parameters, so their line in the model text
// stays empty.
const QByteArray ContractionModel = "x=1, y=1\r\n\r\n\r\nd\r\n" + countingCalls("x = 0.5*x\r\ny = 0.5*y");

// One row of the suite. Like any value built at registration, it holds functions that reach the
// forms later, when a test runs.
struct GrowingSeries {
    std::string name;
    const QByteArray* model;
    std::function<void()> freshRun;   // the settings' OK
    std::function<void()> click;      // one command that adds to the series
    std::function<LinePlotWindow*()> window;
    std::function<const PlotSeries&()> series;
    // The end of the expected message, after the colon and without the full stop.
    const char* remedy;
};

void PrintTo(const GrowingSeries& row, std::ostream* out) { *out << row.name; }

std::vector<GrowingSeries> growingSeries()
{
    // Sets fifty plotted points and no transient. How many points a click adds is not written down
    // anywhere here; the test measures it.
    const auto phaseRun = [] {
        forms().Form1->PhasePlot1->trigger();
        forms().form2dsettings->pointsPlotted->setValue(50);
        forms().form2dsettings->pointsNotPlotted->setValue(0);
        forms().form2dsettings->okbutton->click();
    };
    const auto phaseClick = [] { control<QAction>(forms().plot2Dmain, "NextIter")->trigger(); };
    const auto cobwebRun = [] {
        forms().Form1->VessinAnalysis1->trigger();
        forms().granform2->Button1->click();
    };
    // The step count is set in the form that keeps it, before the command that reads it is
    // triggered.
    const auto cobwebClick = [] {
        forms().grafanit->SpinEdit1->setValue(7);
        forms().granform->NextIterations1->trigger();
    };
    // The corners of the unit square fill rows 1 to 4 and columns 1 to 2. setItem hands each new
    // item to the table, which deletes the one it replaces.
    const auto objectsRun = [] {
        forms().Form1->Manifold1->trigger();
        Tmanifsettings& dialog = *forms().manifsettings;
        const char* corners[][2] = {{"0", "0"}, {"1", "0"}, {"1", "1"}, {"0", "1"}};
        for (int row = 1; row <= 4; ++row) {
            for (int column = 1; column <= 2; ++column)
                dialog.PointGrid->setItem(row, column, new QTableWidgetItem(corners[row - 1][column - 1]));
        }
        dialog.resol->setText(QStringLiteral("4"));
        dialog.okbutton->click();
    };
    const auto objectsClick = [] {
        forms().manifit->SpinEdit1->setValue(3);
        forms().manifform1->NextIterations1->trigger();
    };
    return {
        {"PhasePlot", &PlaneModel, phaseRun, phaseClick, [] { return static_cast<LinePlotWindow*>(forms().plot2Dmain); },
         []() -> const PlotSeries& { return forms().plot2Dmain->series(1); }, "plot it afresh"},
        {"Cobweb", &LineModel, cobwebRun, cobwebClick, [] { return static_cast<LinePlotWindow*>(forms().granform); },
         []() -> const PlotSeries& { return forms().granform->data; }, "clear the form or ask for fewer time steps"},
        {"Objects", &ContractionModel, objectsRun, objectsClick,
         [] { return static_cast<LinePlotWindow*>(forms().manifform1); },
         []() -> const PlotSeries& { return forms().manifform1->data; }, "clear the form or ask for fewer time steps"},
    };
}

// Flattens the points to x, y, x, y, so that one vector comparison covers their number, order and
// exact coordinates.
std::vector<double> pointsOf(const PlotSeries& series)
{
    std::vector<double> points;
    for (int i = 0; i < series.count(); ++i)
        points.insert(points.end(), {series.x(i), series.y(i)});
    return points;
}

class SeriesGrowthTest : public SliderPlotTest, public ::testing::WithParamInterface<GrowingSeries> {};

}

TEST_P(SeriesGrowthTest, AClickBeyondTheLimitIsRefusedBeforeAnyStep)
{
    const GrowingSeries& row = GetParam();
    loadModel(*row.model);
    row.freshRun();
    row.click();
    // This reference is used up to the end of the test, so the window has to keep the same series
    // object through the clicks and the fresh run.
    const PlotSeries& series = row.series();
    const int first = series.count();
    row.click();
    // Measured on the second click, so that anything peculiar to the first one after a run does
    // not count.
    const int perClick = series.count() - first;
    // A click that added nothing would make the limit equal to the present count, and no later
    // click could pass it.
    ASSERT_GT(perClick, 0);
    ASSERT_EQ(row.window()->seriesPointLimit, MaxSeriesPoints);

    // Room for exactly one more click.
    const int limit = series.count() + perClick;
    // Lowering the window's own limit spares the test 20 million points. With 60 points and 10 per
    // click it would be 70: the next click fills it exactly, and the one after would need 80.
    row.window()->seriesPointLimit = limit;
    row.click();
    ASSERT_EQ(series.count(), limit);
    EXPECT_EQ(recording.errors(), QStringList{});

    const std::vector<double> before = pointsOf(series);
    // The counter shows whether the model was stepped. An unchanged series alone would not, since
    // points could be computed and then thrown away.
    const int calls = modelCalls();
    row.click();
    EXPECT_EQ(recording.errors(),
              QStringList{QStringLiteral("The plot would hold more than %1 points: %2.").arg(limit).arg(row.remedy)});
    EXPECT_EQ(pointsOf(series), before) << "the series stays";
    EXPECT_EQ(modelCalls(), calls) << "no step was taken";

    // The refusal leaves nothing behind: with room again, the same click goes on.
    recording.clear();
    // Room for one click again. Had the refused click moved the orbit or left a flag set, the
    // message or the count below would differ.
    row.window()->seriesPointLimit = limit + perClick;
    row.click();
    EXPECT_EQ(recording.errors(), QStringList{});
    EXPECT_EQ(series.count(), limit + perClick);

    // A fresh run starts the series again.
    row.freshRun();
    // The fresh run must replace the old points; appended ones would have taken the count past
    // this limit.
    EXPECT_LT(series.count(), limit);
    EXPECT_EQ(recording.errors(), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(EveryGrowingSeries, SeriesGrowthTest, ::testing::ValuesIn(growingSeries()),
                         [](const ::testing::TestParamInfo<GrowingSeries>& info) { return info.param.name; });
