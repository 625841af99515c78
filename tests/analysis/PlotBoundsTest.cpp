// Bounds typed into a settings dialog against the largest a plot shows whole, in every
// window that takes them: manual scaling, the sweeps' parameter interval and the
// graphical analysis's interval. Just inside, the axis shows them as typed; just beyond,
// the one message, and the plot and the model stay as they were.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SessionTest.h"
#include "analysis/bifurcation/Tbifsettings.h"
#include "analysis/bifurcation/Tmainbifurc.h"
#include "analysis/delay/Tdelay2Dmain.h"
#include "analysis/delay/Tdelay2dsettings.h"
#include "analysis/graphical/Tgranform.h"
#include "analysis/graphical/Tgranform2.h"
#include "analysis/lyapunov/TLuyapunovPlot.h"
#include "analysis/lyapunov/TLuyapunovSet.h"
#include "analysis/objects/Tmanifform1.h"
#include "analysis/objects/Tmanifsettings.h"
#include "analysis/phase/Tform2dsettings.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "analysis/plot/LinePlotWindow.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "platform/plot/PlotAxis.h"
#include "platform/plot/PlotWidget.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "shell/main/TForm1.h"

namespace {

// Maps that stay small whatever the parameter a (which they do not use) and the start.
const QByteArray PlaneMap = "x=0.1, y=0.2\r\na=1.4, b=0.3\r\n\r\nd\r\nx1 = 0.5*y\r\ny = b*x\r\nx = x1\r\n";
// One variable and one map line, for the rows of the graphical analysis. With b=0.5 the value
// halves at a step, 0.3, 0.15, 0.075, so the orbit stays small however wide the interval is.
const QByteArray LineMap = "x=0.3\r\na=3.2, b=0.5\r\n\r\nd\r\nx = b*x\r\n";

// Compared whole with the recorded errors, so a change of wording in the program has to be made
// here too. The limits named in the text are themselves refused: the test types 5e249 and expects
// this message.
const QString ScalingMessage =
    QStringLiteral("The bounds of the manual scaling must lie between -5E249 and 5E249 to be plotted.");
const QString IntervalMessage =
    QStringLiteral("The Min Value and the Max Value must lie between -5E249 and 5E249 to be plotted.");

void setText(QWidget* dialog, const char* name, const QString& text) { control<QLineEdit>(dialog, name)->setText(text); }

// QTableWidget::item returns null for a cell that was not given an item, so such a cell gets a new
// one, which the table then owns. An existing item is kept and has its text replaced.
void setCell(QTableWidget* table, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = table->item(row, column))
        item->setText(text);
    else
        table->setItem(row, column, new QTableWidgetItem(text));
}

// Manual scaling checked with the bounds -1 .. 2 on each axis the dialog has.
void manualScaling(QWidget* dialog)
{
    control<QCheckBox>(dialog, "ManScal")->setChecked(true);
    // The edits are looked up with findChild and skipped when absent, because a dialog need not
    // have bounds for both axes. The fourth letter tells the two kinds apart: "scminx"[3] is 'i'
    // and gets -1, "scmaxx"[3] is 'a' and gets 2.
    for (const char* bound : {"scminx", "scmaxx", "scminy", "scmaxy"}) {
        if (QLineEdit* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(bound)))
            edit->setText(bound[3] == 'i' ? QStringLiteral("-1") : QStringLiteral("2"));
    }
}

// A sweep of a over 0 .. 1 in four columns of one point.
void prepareSweep(QWidget* dialog, const char* points, const char* transient)
{
    // The two sweep dialogs name their spin boxes differently, so the names come from the caller.
    // PlaneMap does not use a, so an interval end of 4.9999e249 changes the columns' positions on
    // the axis but not the orbit computed in them.
    control<QSpinBox>(dialog, points)->setValue(1);
    control<QSpinBox>(dialog, transient)->setValue(0);
    control<QCheckBox>(dialog, "CheckBox1")->setChecked(true);
    setText(dialog, "resol", QStringLiteral("4"));
    setText(dialog, "bmintext", QStringLiteral("0"));
    setText(dialog, "bmaxtext", QStringLiteral("1"));
    manualScaling(dialog);
}

// Says which axes the last part of the test reads. Both belongs to the graphical analysis, whose
// one interval spans the horizontal and the vertical axis alike.
enum class Axis { Horizontal, Vertical, Both };

// One row of the suite. The forms are reached through functions because googletest builds the rows
// while it registers the tests, before a fixture has set up a session; a form pointer stored here
// would be taken too early.
struct BoundField {
    std::string name;                         // window and control, for the test's name
    const QByteArray* model;
    // Leaves the settings dialog filled in but not confirmed; the test presses OK itself.
    std::function<void()> open;               // the main window's command and readable settings
    std::function<QWidget*()> dialog;
    const char* ok;                           // the dialog's OK button
    std::function<LinePlotWindow*()> window;
    const char* settingsItem;                 // the window's Edit > Settings...
    std::function<const PlotSeries&()> series;
    // Object name of the line edit under test. The test also derives from it whether the bound is
    // a lower or an upper one.
    const char* field;
    Axis axis;                                // where the field's bound lands
    QString message;
};

// Found by googletest through argument-dependent lookup. Without it a failing row would be printed
// as the raw bytes of the struct.
void PrintTo(const BoundField& field, std::ostream* out) { *out << field.name; }

// Builds 24 rows: four bounds for each of the three windows that scale both axes by hand, two for
// each of the three that scale the vertical axis alone, two interval ends for each of the two
// sweeps, and two for the graphical analysis.
std::vector<BoundField> boundFields()
{
    const auto timeSeries = [] {
        forms().Form1->TimeSeries1->trigger();
        manualScaling(forms().timeform2);
    };
    const auto phasePlot = [] {
        forms().Form1->PhasePlot1->trigger();
        manualScaling(forms().form2dsettings);
    };
    const auto delayPlot = [] {
        forms().Form1->DelayPlot1->trigger();
        manualScaling(forms().delay2dsettings);
    };
    const auto bifurcation = [] {
        forms().Form1->BifurcationDiagram1->trigger();
        prepareSweep(forms().bifsettings, "NumPP", "NumNPP");
    };
    const auto lyapunov = [] {
        forms().Form1->LargestLuyapunovExponent1->trigger();
        prepareSweep(forms().LuyapunovSet, "NumIt", "Initialit");
    };
    // The corners of the unit square go into rows 1 to 4 and columns 1 to 2; row 0 and column 0
    // are left alone. The corners are listed in order around the square, not row by row of a grid.
    const auto objects = [] {
        forms().Form1->Manifold1->trigger();
        QWidget* dialog = forms().manifsettings;
        QTableWidget* corners = control<QTableWidget>(dialog, "PointGrid");
        const char* square[][2] = {{"0", "0"}, {"1", "0"}, {"1", "1"}, {"0", "1"}};
        for (int row = 1; row <= 4; ++row) {
            for (int column = 1; column <= 2; ++column)
                setCell(corners, row, column, QString::fromLatin1(square[row - 1][column - 1]));
        }
        manualScaling(dialog);
    };
    // No manual scaling here: the bounds tested in this dialog are the interval itself, and the
    // other end keeps the value the dialog shows.
    const auto graphical = [] { forms().Form1->VessinAnalysis1->trigger(); };

    // These lambdas capture nothing and ask forms() at the moment of the call, so they can be
    // stored before the forms are there.
    const auto timeDialog = [] { return static_cast<QWidget*>(forms().timeform2); };
    const auto phaseDialog = [] { return static_cast<QWidget*>(forms().form2dsettings); };
    const auto delayDialog = [] { return static_cast<QWidget*>(forms().delay2dsettings); };
    const auto bifurcationDialog = [] { return static_cast<QWidget*>(forms().bifsettings); };
    const auto lyapunovDialog = [] { return static_cast<QWidget*>(forms().LuyapunovSet); };
    const auto objectsDialog = [] { return static_cast<QWidget*>(forms().manifsettings); };
    const auto graphicalDialog = [] { return static_cast<QWidget*>(forms().granform2); };

    const auto timeWindow = [] { return static_cast<LinePlotWindow*>(forms().timeform); };
    const auto phaseWindow = [] { return static_cast<LinePlotWindow*>(forms().plot2Dmain); };
    const auto delayWindow = [] { return static_cast<LinePlotWindow*>(forms().delay2Dmain); };
    const auto bifurcationWindow = [] { return static_cast<LinePlotWindow*>(forms().mainbifurc); };
    const auto lyapunovWindow = [] { return static_cast<LinePlotWindow*>(forms().LuyapunovPlot); };
    const auto objectsWindow = [] { return static_cast<LinePlotWindow*>(forms().manifform1); };
    const auto graphicalWindow = [] { return static_cast<LinePlotWindow*>(forms().granform); };

    // The return type has to be written out. A deduced one would drop the reference, copy the
    // series, and leave std::function returning a reference to a temporary.
    const auto timeSeries1 = []() -> const PlotSeries& { return forms().timeform->series(1); };
    const auto phaseSeries1 = []() -> const PlotSeries& { return forms().plot2Dmain->series(1); };
    const auto delaySeries = []() -> const PlotSeries& { return forms().delay2Dmain->delayData; };
    const auto bifurcationSeries1 = []() -> const PlotSeries& { return forms().mainbifurc->series(1); };
    const auto lyapunovSeries = []() -> const PlotSeries& { return forms().LuyapunovPlot->data; };
    const auto objectsSeries = []() -> const PlotSeries& { return forms().manifform1->data; };
    const auto graphicalMap = []() -> const PlotSeries& { return forms().granform->map; };

    std::vector<BoundField> fields;
    // The windows with manual scaling. The flag horizontal is false where the rows for scminx and
    // scmaxx are left out; the sweeps get their horizontal rows from the parameter interval
    // further down.
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<QWidget*()> dialog;
        const char* ok;
        std::function<LinePlotWindow*()> window;
        const char* settingsItem;
        std::function<const PlotSeries&()> series;
        bool horizontal;
    } scaled[] = {
        {"TimeSeries", timeSeries, timeDialog, "Button1", timeWindow, "Settings2", timeSeries1, false},
        {"PhasePlot", phasePlot, phaseDialog, "okbutton", phaseWindow, "Settings2", phaseSeries1, true},
        {"DelayPlot", delayPlot, delayDialog, "okbutton", delayWindow, "Settings2", delaySeries, true},
        {"Bifurcation", bifurcation, bifurcationDialog, "Button1", bifurcationWindow, "Settings2",
         bifurcationSeries1, false},
        {"Lyapunov", lyapunov, lyapunovDialog, "Button1", lyapunovWindow, "Settings2", lyapunovSeries, false},
        {"Objects", objects, objectsDialog, "okbutton", objectsWindow, "Settings1", objectsSeries, true},
    };
    for (const auto& w : scaled) {
        for (const char* bound : {"scminx", "scmaxx", "scminy", "scmaxy"}) {
            // The sixth letter names the axis: "scminx"[5] is 'x', "scmaxy"[5] is 'y'.
            const bool horizontal = bound[5] == 'x';
            if (horizontal && !w.horizontal)
                continue;
            // The name becomes part of the test's name, such as PhasePlot_scminx. It must be
            // unique and hold nothing but letters, digits and underscores, or googletest rejects
            // it.
            fields.push_back({std::string(w.name) + "_" + bound, &PlaneMap, w.open, w.dialog, w.ok, w.window,
                              w.settingsItem, w.series, bound, horizontal ? Axis::Horizontal : Axis::Vertical,
                              ScalingMessage});
        }
    }
    // The parameter runs along the horizontal axis of both sweeps, so its interval ends are looked
    // for there, and a refusal speaks of the Min and Max Value instead of the scaling.
    for (const char* bound : {"bmintext", "bmaxtext"}) {
        fields.push_back({std::string("Bifurcation_") + bound, &PlaneMap, bifurcation, bifurcationDialog, "Button1",
                          bifurcationWindow, "Settings2", bifurcationSeries1, bound, Axis::Horizontal,
                          IntervalMessage});
        fields.push_back({std::string("Lyapunov_") + bound, &PlaneMap, lyapunov, lyapunovDialog, "Button1",
                          lyapunovWindow, "Settings2", lyapunovSeries, bound, Axis::Horizontal, IntervalMessage});
    }
    // Edit1 is the lower end and Edit2 the upper one. Their names do not say so, which is why the
    // test singles out Edit1.
    for (const char* bound : {"Edit1", "Edit2"}) {
        fields.push_back({std::string("Graphical_") + bound, &LineMap, graphical, graphicalDialog, "Button1",
                          graphicalWindow, "Settings1", graphicalMap, bound, Axis::Both, IntervalMessage});
    }
    return fields;
}

// What the window shows and the model holds, to tell that a refusal changed nothing.
struct Picture {
    int points = 0;
    double firstX = 0, firstY = 0;
    double left = 0, right = 0, bottom = 0, top = 0;
    std::vector<long double> model;

    // Compares member by member and the doubles exactly. That is wanted here: a refused run must
    // not have redrawn or recomputed anything, so not even rounding may differ.
    bool operator==(const Picture&) const = default;
};

// Asks the row for its series and window afresh at each call, and copies what it reads, so an
// earlier Picture does not change along with the plot.
Picture pictureOf(const BoundField& field)
{
    Picture picture;
    const PlotSeries& series = field.series();
    picture.points = series.count();
    // An empty series has no point 0 to read; its first point stays (0, 0).
    if (picture.points > 0) {
        picture.firstX = series.x(0);
        picture.firstY = series.y(0);
    }
    const PlotWidget& graph = *field.window()->graph;
    picture.left = graph.bottomAxis().min();
    picture.right = graph.bottomAxis().max();
    picture.bottom = graph.leftAxis().min();
    picture.top = graph.leftAxis().max();
    const ModelState& s = state();
    // Variables and parameters are counted from 1. For PlaneMap the vector holds four values, the
    // two starts followed by the two parameters, so a parameter that a sweep left altered shows up
    // as a difference.
    for (int i = 1; i <= s.NumVariables; ++i)
        picture.model.push_back(s.InitialValues[i]);
    for (int i = 1; i <= s.NumParameters; ++i)
        picture.model.push_back(s.ParameterValues[i]);
    return picture;
}

void PrintTo(const Picture& p, std::ostream* out)
{
    *out << p.points << " points from (" << p.firstX << ", " << p.firstY << "), axes " << p.left << " .. "
         << p.right << " and " << p.bottom << " .. " << p.top;
}

// The parameter comes in through WithParamInterface, since SessionTest already brings the
// googletest base class; TestWithParam would add a second one.
class PlotBoundsTest : public SessionTest, public ::testing::WithParamInterface<BoundField> {
protected:
    // Edit > Settings... of the window, the field's text, OK.
    void runAgainWith(const BoundField& field, const QString& text)
    {
        // Earlier messages are dropped, so errors() afterwards tells of this attempt alone and can
        // be compared with a list of exactly one message.
        recording.clear();
        control<QAction>(field.window(), field.settingsItem)->trigger();
        setText(field.dialog(), field.field, text);
        control<QPushButton>(field.dialog(), field.ok)->click();
    }
};

}

TEST_P(PlotBoundsTest, ABoundJustBeyondIsRefusedAndOneJustInsideIsShownAsTyped)
{
    const BoundField& field = GetParam();
    loadModel(*field.model);
    // The first run uses the harmless bounds and gives the picture that the refusals are measured
    // against.
    field.open();
    control<QPushButton>(field.dialog(), field.ok)->click();
    ASSERT_EQ(recording.errors(), QStringList{});
    const Picture before = pictureOf(field);
    // With an empty plot the later comparisons would prove little, as an unchanged picture would
    // then say nothing about the points.
    ASSERT_GT(before.points, 0);

    // scminx, scminy and bmintext contain "min"; Edit1 has to be named. The remaining fields are
    // upper bounds and are tested with positive numbers.
    const bool lower = QByteArray(field.field).contains("min") || QByteArray(field.field) == "Edit1";
    const QString sign = lower ? QStringLiteral("-") : QString();
    // The limit itself, a value a little past it, and one far past it. 1e300 is still a finite
    // double, so its refusal comes from the limit and not from an overflow on reading.
    for (const char* beyond : {"5e249", "5.0001e249", "1e300"}) {
        runAgainWith(field, sign + QString::fromLatin1(beyond));
        EXPECT_EQ(recording.errors(), QStringList{field.message}) << beyond;
        EXPECT_TRUE(field.dialog()->isVisible()) << "the settings wait for other bounds";
        EXPECT_EQ(pictureOf(field), before) << beyond;
    }

    // The same number as the text typed below. The axis is compared with it exactly, so the bound
    // may not be widened, rounded or clipped on its way to the plot.
    const double inside = lower ? -4.9999e249 : 4.9999e249;
    runAgainWith(field, sign + QStringLiteral("4.9999e249"));
    EXPECT_EQ(recording.errors(), QStringList{});
    EXPECT_FALSE(field.dialog()->isVisible());
    const PlotWidget& graph = *field.window()->graph;
    std::vector<const PlotAxis*> axes;
    // Axis::Both passes this condition and the next, so both axes are checked for the graphical
    // analysis.
    if (field.axis != Axis::Vertical)
        axes.push_back(&graph.bottomAxis());
    if (field.axis != Axis::Horizontal)
        axes.push_back(&graph.leftAxis());
    for (const PlotAxis* axis : axes)
        EXPECT_EQ(lower ? axis->min() : axis->max(), inside) << "the whole range, not a cut of it";
}

INSTANTIATE_TEST_SUITE_P(EveryTypedBound, PlotBoundsTest, ::testing::ValuesIn(boundFields()),
                         [](const ::testing::TestParamInfo<BoundField>& info) { return info.param.name; });
