// Every real field of every dialog against the same hostile texts, through the real
// windows: each text is taken as its dialog takes it or refused with a message that
// leaves the model as it was, and no value of the model ever becomes NaN, infinite or
// too large for the doubles in which the model computes.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FakeProgram.h"
#include "SessionTest.h"
#include "analysis/basins/TBasins.h"
#include "analysis/bifurcation/Tbifsettings.h"
#include "analysis/bifurcation/Tmainbifurc.h"
#include "analysis/delay/Tdelay2dsettings.h"
#include "analysis/graphical/Tgranform2.h"
#include "analysis/lyapunov/TLuyapunovPlot.h"
#include "analysis/lyapunov/TLuyapunovSet.h"
#include "analysis/objects/Tmanifsettings.h"
#include "analysis/parameterbasins/TPerCycles.h"
#include "analysis/delay/Tdelay2Dmain.h"
#include "analysis/phase/Tform2dsettings.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/TBasEPSform.h"
#include "output/TTSEPSform.h"
#include "shell/Forms.h"
#include "shell/TModelstring.h"
#include "shell/TParameters.h"
#include "shell/core/ModelState.h"
#include "shell/main/TForm1.h"
#include "stepping/TNoiseForm.h"

namespace {

// The texts 1e400 and -1e400 are finite in an 80-bit long double and infinite only once cast to
// double, so a check for finite long doubles alone would let them through. The other four are no
// finite number at all, the empty text included.
const QString HostileTexts[] = {"1e400", "-1e400", "nan", "inf", "", "abc"};

// Which of the three model texts a row needs: time fields and the step size are tried on the flow,
// parameter ranges on the map, and the graphical analysis on a map of one variable.
enum class Model { Map, OneVariableMap, Flow };

// The Hénon map; a logistic map with a second parameter it does not use; a harmonic
// oscillator.
QByteArray modelFile(Model model)
{
    switch (model) {
    case Model::Map:
        return "x=0.1, y=0.2\r\na=1.4, b=0.3\r\n\r\nd\r\nx1 = 1 - a*x*x + y\r\ny = b*x\r\nx = x1\r\n";
    case Model::OneVariableMap:
        return "x=0.3\r\na=3.2, b=0\r\n\r\nd\r\nx = a*x*(1-x)\r\n";
    case Model::Flow:
        return "x=1, y=0\r\na=1, b=0.5\r\n\r\nc 0.01\r\nx1 = y\r\ny = -a*x\r\nx = x1\r\n";
    }
    return {};
}

// Finds a child control by its type and object name together, so a control of that name but
// another class counts as missing. The failure is added with ADD_FAILURE because GoogleTest's
// fatal assertions cannot be used in a function that returns a value.
template <typename T>
T* named(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control " << name << " in " << window->objectName().toStdString();
    return found;
}

QLineEdit* edit(QWidget* window, const char* name) { return named<QLineEdit>(window, name); }

void setText(QWidget* window, const char* name, const QString& text) { edit(window, name)->setText(text); }

void click(QWidget* window, const char* name) { named<QAbstractButton>(window, name)->click(); }

void check(QWidget* window, const char* name) { named<QCheckBox>(window, name)->setChecked(true); }

void setValue(QWidget* window, const char* name, int value) { named<QSpinBox>(window, name)->setValue(value); }

// Row and column as the table widget counts them (row first).
void setCell(QWidget* window, const char* grid, int row, int column, const QString& text)
{
    // Rows and columns count from 0 in the widget, while the callers here start at 1 and leave row
    // 0 and column 0 of the grids alone.
    QTableWidget* table = named<QTableWidget>(window, grid);
    // A QTableWidget returns null for a cell that has never been given an item. The new item then
    // belongs to the table, which deletes it.
    if (QTableWidgetItem* item = table->item(row, column))
        item->setText(text);
    else
        table->setItem(row, column, new QTableWidgetItem(text));
}

// Manual scaling checked, every bound a number.
void manualScaling(QWidget* dialog, bool horizontal)
{
    // The box is checked first and then every bound is filled, so that a field under test is the
    // only unreadable one when the dialog is accepted.
    check(dialog, "ManScal");
    std::vector<const char*> bounds{"scminy", "scmaxy"};
    // Only some of the dialogs are asked for horizontal bounds. Asking for them where the controls
    // do not exist would add a failure from named().
    if (horizontal)
        bounds.insert(bounds.end(), {"scminx", "scmaxx"});
    // The fourth letter tells the ends apart: "scminy" has 'i' at index 3 and gets 0, "scmaxy" has
    // 'a' and gets 1. The range is therefore 0 to 1 in each direction and never empty.
    for (const char* bound : bounds)
        setText(dialog, bound, bound[3] == 'i' ? QStringLiteral("0") : QStringLiteral("1"));
}

// One row of the parameterized test. The test calls open, type and ok in this order, first with
// validText and then once for each hostile text, so all three must be repeatable within one
// session.
struct RealField {
    std::string name;        // dialog and control, for the test's name
    const char* validText;   // a text that the dialog takes, so that its refusals are the text's
    // The model is loaded once, before the first open, and stays loaded through all the texts of
    // the row.
    Model model;
    std::function<void()> open;                    // the dialog shown, every other field readable
    std::function<void(const QString&)> type;      // the text into the field
    // The recording is passed along because saving a figure has to queue the answer to the file
    // dialog before the button is clicked.
    std::function<void(RecordingUi&)> ok;          // the dialog's OK (Run, Accept, Save As ...)
    // The default lets most rows leave this out; only the ranges of the two EPS dialogs set it.
    bool emptyIsAutomatic = false;                 // "" leaves that end of a range automatic
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const RealField& field, std::ostream* out) { *out << field.name; }

// Takes a function that returns the window, not the window itself. The rows are built while
// GoogleTest registers its tests, before any SetUp has run, so the form may be looked up only when
// the text is typed.
std::function<void(const QString&)> intoEdit(std::function<QWidget*()> window, const char* name)
{
    return [window, name](const QString& text) { setText(window(), name, text); };
}

// The counterpart of intoEdit for a grid cell, with the same late lookup of the window. Row and
// column are captured by value.
std::function<void(const QString&)> intoCell(std::function<QWidget*()> window, const char* grid, int row, int column)
{
    return [window, grid, row, column](const QString& text) { setCell(window(), grid, row, column, text); };
}

// Ignores the recording: these dialogs need no prepared answer, and the test reads their messages
// from the recording afterwards.
std::function<void(RecordingUi&)> clicking(std::function<QWidget*()> window, const char* button)
{
    return [window, button](RecordingUi&) { click(window(), button); };
}

// Save As into a new file of the temporary folder.
std::function<void(RecordingUi&)> savingEps(std::function<QWidget*()> window)
{
    return [window](RecordingUi& recording) {
        // A refused text can leave the file answer of its round unused. Clearing first means that
        // exactly one answer is waiting at each click.
        recording.fileAnswers.clear();
        // The file name is appended to TempDir without a separator, so TempDir has to end in one
        // for the figure to land inside the folder.
        recording.answerFile(QString::fromStdString(state().TempDir) + QStringLiteral("figure.eps"));
        click(window(), "Button2");
    };
}

// These accessors are plain functions so that they convert to the std::function that intoEdit,
// intoCell and clicking expect. Each reads the form pointer anew at every call.
QWidget* timeSettings() { return forms().timeform2; }
QWidget* phaseSettings() { return forms().form2dsettings; }
QWidget* delaySettings() { return forms().delay2dsettings; }
QWidget* bifurcationSettings() { return forms().bifsettings; }
QWidget* lyapunovSettings() { return forms().LuyapunovSet; }
QWidget* graphicalSettings() { return forms().granform2; }
QWidget* objectSettings() { return forms().manifsettings; }
QWidget* basinSettings() { return forms().Basins; }
QWidget* parameterBasinSettings() { return forms().PerCycles; }
QWidget* parameters() { return forms().Parameters; }
QWidget* noise() { return forms().NoiseForm; }
QWidget* editor() { return forms().Modelstring; }
QWidget* lineEps() { return forms().TSEPSform; }
QWidget* imageEps() { return forms().BasEPSform; }

void openTimeSeries()
{
    // The dialog is opened through its menu action, as a user would do it, and the scaling is
    // filled in afterwards. Every later open puts the bounds back to 0 and 1, so a hostile bound
    // from the round before does not linger.
    forms().Form1->TimeSeries1->trigger();
    manualScaling(timeSettings(), false);
}

void openPhasePlot()
{
    // Both directions get bounds here, because this dialog has horizontal edits as well.
    forms().Form1->PhasePlot1->trigger();
    manualScaling(phaseSettings(), true);
}

void openDelayPlot()
{
    forms().Form1->DelayPlot1->trigger();
    manualScaling(delaySettings(), true);
}

// A sweep of one point in each of four columns, and manual scaling.
void prepareSweep(QWidget* dialog, const char* points, const char* transient)
{
    // One point and no transient for each of four columns keep the sweep short that an accepted
    // text starts. The two spin boxes have different names in the two dialogs, hence the
    // parameters.
    setValue(dialog, points, 1);
    setValue(dialog, transient, 0);
    // The box and the resolution go together: the number of columns is given by hand instead of
    // being left to the dialog.
    check(dialog, "CheckBox1");
    setText(dialog, "resol", QStringLiteral("4"));
    manualScaling(dialog, false);
}

void openBifurcation()
{
    forms().Form1->BifurcationDiagram1->trigger();
    prepareSweep(bifurcationSettings(), "NumPP", "NumNPP");
}

void openLyapunov()
{
    forms().Form1->LargestLuyapunovExponent1->trigger();
    prepareSweep(lyapunovSettings(), "NumIt", "Initialit");
}

// The square of the corners (0, 0) .. (1, 1), or the circle around its first corner.
void openObjects(int shape)
{
    // Shape 0 is used for the polygon and shape 1 for the circle. All four rows are filled in
    // either case, so the grid is readable whichever shape is chosen.
    forms().Form1->Manifold1->trigger();
    QWidget* dialog = objectSettings();
    named<QComboBox>(dialog, "shape")->setCurrentIndex(shape);
    // Stored from index 0 while the grid is filled from 1: row 3, column 2 takes corners[2][1],
    // which is "1".
    const char* corners[][2] = {{"0", "0"}, {"1", "0"}, {"1", "1"}, {"0", "1"}};
    for (int row = 1; row <= 4; ++row) {
        for (int column = 1; column <= 2; ++column)
            setCell(dialog, "PointGrid", row, column, QString::fromLatin1(corners[row - 1][column - 1]));
    }
    manualScaling(dialog, true);
}

// An image of 2 x 2 cells and one cycle of period 1 at the origin.
void prepareImage(QWidget* dialog, bool cyclePoint)
{
    // Column 3 of the domain grid holds the number of cells and columns 1 and 2 the minimum and
    // maximum, which the DomainMinimum and DomainMaximum rows of the table overwrite.
    setCell(dialog, "DomainGrid", 1, 3, QStringLiteral("2"));
    setCell(dialog, "DomainGrid", 2, 3, QStringLiteral("2"));
    // The first column of the cycle grid is the period; the coordinates of the point follow it.
    setCell(dialog, "CycleGrid", 1, 1, QStringLiteral("1"));
    // Only the basins of attraction ask for a cycle's coordinates here; the parameter basins get
    // the period alone.
    if (cyclePoint) {
        setCell(dialog, "CycleGrid", 1, 2, QStringLiteral("0"));
        setCell(dialog, "CycleGrid", 1, 3, QStringLiteral("0"));
    }
}

void openBasins()
{
    forms().Form1->BasinofAttraction1->trigger();
    prepareImage(basinSettings(), true);
}

void openParameterBasins()
{
    forms().Form1->ParameterBasinsforPeriodicCycles1->trigger();
    prepareImage(parameterBasinSettings(), false);
}

void openLineEps()
{
    // This export starts from a plot, so the time series is run first with the settings as they
    // stand. That happens again at each open, before the test clears its recording.
    forms().Form1->TimeSeries1->trigger();
    click(timeSettings(), "Button1");
    forms().timeform->createEpsItem->trigger();
}

// The four range texts are handed straight to the dialog, so no image has to be computed before
// the export is tried.
void openImageEps() { forms().BasEPSform->ShowBasEPSForm({"-2", "2", "-1.5", "1.5"}); }

// Builds all the rows: a hand-written table first, then the scaling bounds of six dialogs, then
// the ranges of both EPS dialogs. It runs at registration, so it may only store functions and must
// not touch a form or the model.
std::vector<RealField> realFields()
{
    // Shared by all rows of a dialog. Creating them is harmless here because the window is looked
    // up only at the click.
    const auto timeOk = clicking(timeSettings, "Button1");
    const auto phaseOk = clicking(phaseSettings, "okbutton");
    const auto delayOk = clicking(delaySettings, "okbutton");
    const auto bifurcationOk = clicking(bifurcationSettings, "Button1");
    const auto lyapunovOk = clicking(lyapunovSettings, "Button1");
    const auto graphicalOk = clicking(graphicalSettings, "Button1");
    const auto objectsOk = clicking(objectSettings, "okbutton");
    const auto basinsRun = clicking(basinSettings, "Button2");
    const auto parameterBasinsRun = clicking(parameterBasinSettings, "Button2");
    const auto accept = clicking(parameters, "accept");
    const auto noiseOk = clicking(noise, "Button1");
    const auto editorOk = clicking(editor, "Button2");
    // RealField::open takes no argument, so the shape is bound here. The radius is tried on a
    // circle and a grid point on a polygon.
    const auto openObjectPolygon = [] { openObjects(0); };
    const auto openObjectCircle = [] { openObjects(1); };
    const auto openParameters = [] { forms().Form1->Change1->trigger(); };
    const auto openNoise = [] { forms().Form1->AddNoise1->trigger(); };
    const auto openEditor = [] { forms().Form1->EditModel1->trigger(); };
    const auto openGraphical = [] { forms().Form1->VessinAnalysis1->trigger(); };

    // Each valid text is chosen to go with what open leaves in the other fields. The two editor
    // rows for initial values and parameters put the text into a whole line, so 1e400 is typed as
    // "x=1e400, y=0.2" and the empty text as "x=, y=0.2": just one value of the line is hostile.
    std::vector<RealField> fields = {
        {"TimeSeries_timeEdit1", "1", Model::Flow, openTimeSeries, intoEdit(timeSettings, "timeEdit1"), timeOk},
        {"TimeSeries_timeedit2", "20", Model::Flow, openTimeSeries, intoEdit(timeSettings, "timeedit2"), timeOk},
        {"PhasePlot_timeedit1", "1", Model::Flow, openPhasePlot, intoEdit(phaseSettings, "timeedit1"), phaseOk},
        {"PhasePlot_timeedit2", "20", Model::Flow, openPhasePlot, intoEdit(phaseSettings, "timeedit2"), phaseOk},
        {"PhasePlot_parmin", "1.2", Model::Map, openPhasePlot, intoEdit(phaseSettings, "parmin"), phaseOk},
        {"PhasePlot_parmax", "1.4", Model::Map, openPhasePlot, intoEdit(phaseSettings, "parmax"), phaseOk},
        {"DelayPlot_timeedit1", "1", Model::Flow, openDelayPlot, intoEdit(delaySettings, "timeedit1"), delayOk},
        {"DelayPlot_timeedit2", "20", Model::Flow, openDelayPlot, intoEdit(delaySettings, "timeedit2"), delayOk},
        {"DelayPlot_delayedit", "1", Model::Flow, openDelayPlot, intoEdit(delaySettings, "delayedit"), delayOk},
        {"DelayPlot_parmin", "1.2", Model::Map, openDelayPlot, intoEdit(delaySettings, "parmin"), delayOk},
        {"DelayPlot_parmax", "1.4", Model::Map, openDelayPlot, intoEdit(delaySettings, "parmax"), delayOk},
        {"Bifurcation_bmintext", "1", Model::Map, openBifurcation, intoEdit(bifurcationSettings, "bmintext"),
         bifurcationOk},
        {"Bifurcation_bmaxtext", "1.4", Model::Map, openBifurcation, intoEdit(bifurcationSettings, "bmaxtext"),
         bifurcationOk},
        {"Lyapunov_bmintext", "1", Model::Map, openLyapunov, intoEdit(lyapunovSettings, "bmintext"), lyapunovOk},
        {"Lyapunov_bmaxtext", "1.4", Model::Map, openLyapunov, intoEdit(lyapunovSettings, "bmaxtext"), lyapunovOk},
        {"Lyapunov_Epsilon", "0.001", Model::Map, openLyapunov, intoEdit(lyapunovSettings, "Epsilon"), lyapunovOk},
        {"Graphical_Edit1", "0", Model::OneVariableMap, openGraphical, intoEdit(graphicalSettings, "Edit1"),
         graphicalOk},
        {"Graphical_Edit2", "1", Model::OneVariableMap, openGraphical, intoEdit(graphicalSettings, "Edit2"),
         graphicalOk},
        {"Graphical_Edit3", "0.5", Model::OneVariableMap, openGraphical, intoEdit(graphicalSettings, "Edit3"),
         graphicalOk},
        {"Objects_radius", "0.5", Model::Map, openObjectCircle, intoEdit(objectSettings, "radius"), objectsOk},
        {"Objects_PointGrid", "0.5", Model::Map, openObjectPolygon, intoCell(objectSettings, "PointGrid", 2, 1),
         objectsOk},
        {"Basins_Epsilon", "0.01", Model::Map, openBasins, intoEdit(basinSettings, "Epsilon"), basinsRun},
        {"Basins_DomainMinimum", "-1", Model::Map, openBasins, intoCell(basinSettings, "DomainGrid", 1, 1), basinsRun},
        {"Basins_DomainMaximum", "2", Model::Map, openBasins, intoCell(basinSettings, "DomainGrid", 2, 2), basinsRun},
        {"Basins_CyclePoint", "0.5", Model::Map, openBasins, intoCell(basinSettings, "CycleGrid", 1, 3), basinsRun},
        {"ParameterBasins_Epsilon", "0.01", Model::Map, openParameterBasins,
         intoEdit(parameterBasinSettings, "Epsilon"), parameterBasinsRun},
        {"ParameterBasins_DomainMinimum", "-1", Model::Map, openParameterBasins,
         intoCell(parameterBasinSettings, "DomainGrid", 2, 1), parameterBasinsRun},
        {"ParameterBasins_DomainMaximum", "2", Model::Map, openParameterBasins,
         intoCell(parameterBasinSettings, "DomainGrid", 1, 2), parameterBasinsRun},
        {"Parameters_ParGrid", "0.3", Model::Map, openParameters, intoCell(parameters, "ParGrid", 2, 1), accept},
        {"Parameters_IniGrid", "0.1", Model::Map, openParameters, intoCell(parameters, "IniGrid", 1, 1), accept},
        {"Parameters_Edit1", "0.02", Model::Flow, openParameters, intoEdit(parameters, "Edit1"), accept},
        {"Noise_Edit1", "0.5", Model::Map, openNoise, intoEdit(noise, "Edit1"), noiseOk},
        {"Noise_Edit2", "0.5", Model::Map, openNoise, intoEdit(noise, "Edit2"), noiseOk},
        {"Editor_inivals", "0.1", Model::Map, openEditor,
         [](const QString& text) { setText(editor(), "inivals", "x=" + text + ", y=0.2"); }, editorOk},
        {"Editor_params", "0.3", Model::Map, openEditor,
         [](const QString& text) { setText(editor(), "params", "a=1.4, b=" + text); }, editorOk},
        {"Editor_rh", "0.02", Model::Flow, openEditor, intoEdit(editor, "rh"), editorOk},
    };
    // The dialogs with manual scaling. A row is multiplied by its bounds below, giving four fields
    // where horizontal is set and two where it is not.
    const struct {
        const char* dialog;
        Model model;
        std::function<void()> open;
        std::function<QWidget*()> window;
        std::function<void(RecordingUi&)> ok;
        bool horizontal;
    } scaled[] = {
        {"TimeSeries", Model::Map, openTimeSeries, timeSettings, timeOk, false},
        {"PhasePlot", Model::Map, openPhasePlot, phaseSettings, phaseOk, true},
        {"DelayPlot", Model::Map, openDelayPlot, delaySettings, delayOk, true},
        {"Bifurcation", Model::Map, openBifurcation, bifurcationSettings, bifurcationOk, false},
        {"Lyapunov", Model::Map, openLyapunov, lyapunovSettings, lyapunovOk, false},
        {"Objects", Model::Map, openObjectPolygon, objectSettings, objectsOk, true},
    };
    for (const auto& dialog : scaled) {
        for (const char* bound : {"scminx", "scmaxx", "scminy", "scmaxy"}) {
            // The last letter names the direction: "scminx" has 'x' at index 5 and is left out for
            // a dialog with vertical bounds only.
            if (bound[5] == 'x' && !dialog.horizontal)
                continue;
            // The valid bound has to stay on its side of the other one, which manualScaling has
            // set to 0 or 1: a minimum of -1 gives -1 to 1, a maximum of 2 gives 0 to 2.
            fields.push_back({std::string(dialog.dialog) + "_" + bound, bound[3] == 'i' ? "-1" : "2", dialog.model,
                              dialog.open, intoEdit(dialog.window, bound), dialog.ok});
        }
    }
    for (const char* range : {"MinX", "MaxX", "MinY", "MaxY"}) {
        // The other end of the range is whatever the figure brought along, so the valid text lies
        // far outside it: -1e300 for a minimum, 1e300 for a maximum. Both still fit a double,
        // whose limit is about 1.8e308.
        const char* wide = range[1] == 'i' ? "-1e300" : "1e300";
        // The final true marks the empty text as acceptable, since it leaves this end of the range
        // automatic.
        fields.push_back({std::string("LineEps_") + range, wide, Model::Map, openLineEps, intoEdit(lineEps, range),
                          savingEps(lineEps), true});
        fields.push_back({std::string("ImageEps_") + range, wide, Model::Map, openImageEps, intoEdit(imageEps, range),
                          savingEps(imageEps), true});
    }
    return fields;
}

// Every real of the model that a dialog can set.
std::vector<long double> modelValues()
{
    const ModelState& s = state();
    // Collected as long doubles, as the model holds them. A conversion to double at this point
    // would hide the difference between 1e400 and infinity from sameValues.
    std::vector<long double> values{s.RungeKuttaStepSize, s.NoiseStdDev, s.NoiseProbability};
    // Variables and parameters are counted from 1, so the loops include the count itself and skip
    // slot 0.
    for (int i = 1; i <= s.NumVariables; ++i)
        values.push_back(s.InitialValues[i]);
    for (int i = 1; i <= s.NumParameters; ++i)
        values.push_back(s.ParameterValues[i]);
    return values;
}

bool fitDoubles(const std::vector<long double>& values)
{
    for (long double value : values) {
        // The cast is the point of the check: 1e400 is finite as an 80-bit long double and becomes
        // infinite as a double.
        if (!std::isfinite(static_cast<double>(value)))
            return false;
    }
    return true;
}

// The same values, a NaN matching a NaN.
bool sameValues(const std::vector<long double>& a, const std::vector<long double>& b)
{
    // With both end iterators std::equal also compares the lengths, so a model whose number of
    // variables or parameters has changed counts as different.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](long double x, long double y) {
        return x == y || (std::isnan(x) && std::isnan(y));
    });
}

class HostileRealsTest : public SessionTest, public ::testing::WithParamInterface<RealField> {
protected:
    void SetUp() override
    {
        // The base class goes first because the fake program is put into a folder that tempPath
        // supplies.
        SessionTest::SetUp();
        fakeGnuplot.emplace(tempPath(QStringLiteral("bin")));
    }

    void TearDown() override
    {
        // The reverse of SetUp: the fake program is released while the session and its temporary
        // folder still exist.
        fakeGnuplot.reset();
        SessionTest::TearDown();
    }

    // An optional, because its constructor needs a path that is available only once the base SetUp
    // has run.
    std::optional<FakeGnuplotOnPath> fakeGnuplot;   // an accepted figure starts no real gnuplot
};

}

TEST_P(HostileRealsTest, EachTextIsTakenOrRefusedAndTheModelStaysFinite)
{
    const RealField& field = GetParam();
    loadModel(modelFile(field.model));
    field.open();
    // The first round takes the valid text through the same functions as the hostile ones. Without
    // it a refusal later on could come from some other field that open left unreadable.
    field.type(QString::fromLatin1(field.validText));
    field.ok(recording);
    // Fatal, since the rounds that follow prove nothing if the dialog refuses even this text. The
    // recording has not been cleared, so a message during the opening fails here too.
    ASSERT_TRUE(recording.messages.empty()) << field.validText << ": " << recording.errors().join("; ").toStdString();
    ASSERT_TRUE(fitDoubles(modelValues()));
    for (const QString& text : HostileTexts) {
        SCOPED_TRACE("text \"" + text.toStdString() + "\"");
        // Opened anew for each text, because an accepted dialog may have closed and the other
        // fields have to be readable again.
        field.open();
        field.type(text);
        // Taken after opening and typing, so that only what OK does to the model is compared.
        const std::vector<long double> before = modelValues();
        // Drops whatever the opening reported; the messages counted below come from OK alone.
        recording.clear();
        field.ok(recording);
        // Silence means that the text was taken, which is allowed just for an empty end of an
        // automatic range. Such a field may also refuse the empty text, as long as the model stays
        // unchanged.
        if (recording.messages.empty()) {
            EXPECT_TRUE(text.isEmpty() && field.emptyIsAutomatic) << "taken without a message";
        } else {
            EXPECT_TRUE(sameValues(modelValues(), before))
                << "refused, yet the model changed: " << recording.errors().join("; ").toStdString();
        }
        // Checked after acceptance and refusal alike. The model is not reloaded between the texts,
        // so a bad value let in by one would show in the following rounds as well.
        EXPECT_TRUE(fitDoubles(modelValues()));
    }
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores, as in "LineEps_MinX".
INSTANTIATE_TEST_SUITE_P(EveryDialog, HostileRealsTest, ::testing::ValuesIn(realFields()),
                         [](const ::testing::TestParamInfo<RealField>& info) { return info.param.name; });

namespace {

using ParameterBoundsTest = SessionTest;

}

// The parameter that a sweep or a slider varies runs between two bounds, which go to the
// model and the plot as doubles: a slider bound that a double cannot hold would make the
// parameter NaN, and every later run with it.
TEST_F(ParameterBoundsTest, ABoundBeyondTheDoubleRangeGetsTheRangeRefusalBeforeAnythingChanges)
{
    // The texts min and max are the refused pair; the accepted pair, 3.5 and 4, is the same for
    // all cases. The flag slider marks the plots that leave the parameter at Min instead of
    // sweeping it.
    struct Case {
        QAction* command;
        QWidget* dialog;
        LinePlotWindow* window;
        const char *minEdit, *maxEdit, *ok;
        const char *min, *max;
        bool slider;
    };
    // The second variable copies the first and gives the plots of two variables something to draw.
    // Parameter 1 starts at 3.7, the value looked for after each step.
    loadModel("x=0.5, y=0\r\na=3.7\r\n\r\nd\r\nx = a*x*(1-x)\r\ny = x\r\n");
    // Here the form pointers can be taken directly, because the body runs after SetUp. The refused
    // bounds cover both ends together, the upper end alone, the lower end alone, and 1e4000, which
    // is still finite as an 80-bit long double.
    const Case cases[] = {
        {forms().Form1->PhasePlot1, forms().form2dsettings, forms().plot2Dmain, "parmin", "parmax", "okbutton",
         "1e400", "1e400", true},
        {forms().Form1->DelayPlot1, forms().delay2dsettings, forms().delay2Dmain, "parmin", "parmax", "okbutton", "3.7",
         "1e400", true},
        {forms().Form1->BifurcationDiagram1, forms().bifsettings, forms().mainbifurc, "bmintext", "bmaxtext",
         "Button1", "-1e400", "4", false},
        {forms().Form1->LargestLuyapunovExponent1, forms().LuyapunovSet, forms().LuyapunovPlot, "bmintext",
         "bmaxtext", "Button1", "3.5", "1e4000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog->objectName().toStdString());
        c.command->trigger();
        // A sweep also needs its number of columns; the dialogs with a slider are not asked for
        // one.
        if (!c.slider) {
            check(c.dialog, "CheckBox1");
            setText(c.dialog, "resol", QStringLiteral("10"));
        }
        setText(c.dialog, c.minEdit, QString::fromLatin1(c.min));
        setText(c.dialog, c.maxEdit, QString::fromLatin1(c.max));
        recording.clear();
        click(c.dialog, c.ok);
        // Compares the whole list, so a second message would fail as well. In the first case Min
        // equals Max, and still the range refusal is the one expected.
        EXPECT_EQ(recording.errors(),
                  QStringList{"The Min Value and the Max Value must lie between -1.7E308 and 1.7E308."});
        // The suffix matters: 3.7 as a double is a different number from 3.7L in extended
        // precision, so the stored value must be compared with the long double.
        EXPECT_EQ(state().ParameterValues[1], 3.7L);
        EXPECT_TRUE(c.dialog->isVisible()) << "the dialog stays for a better bound";
        EXPECT_FALSE(c.window->isVisible());

        // The model still runs.
        setText(c.dialog, c.minEdit, QStringLiteral("3.5"));
        setText(c.dialog, c.maxEdit, QStringLiteral("4"));
        recording.clear();
        click(c.dialog, c.ok);
        EXPECT_TRUE(recording.messages.empty()) << recording.errors().join("; ").toStdString();
        // The window must hold drawn data, not merely open.
        EXPECT_GT(c.window->drawnSeries().count(), 0);
        if (c.slider) {
            // Accepting the dialog puts the slider at its lower end, so the parameter is now 3.5
            // and no longer 3.7.
            EXPECT_EQ(c.window->statusPanel(3), "3.5") << "the parameter at Min";
            // Put back by hand, because the cases share one model and the next expects to find 3.7
            // after its refusal.
            state().ParameterValues[1] = 3.7L;
        }
        // For the two sweeps this shows that the run itself has restored the parameter after
        // varying it from 3.5 to 4.
        EXPECT_EQ(state().ParameterValues[1], 3.7L);
        c.window->close();
    }
}
