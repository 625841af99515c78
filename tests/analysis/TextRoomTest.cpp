// Every settings dialog and analysis window, opened at its own size with the example
// models, shows each of its texts whole: a number cut at the edge of its box reads as
// another number. Labels, edits, lists, buttons, group titles, table cells and header
// sections are measured with their fonts against the room they have.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "analysis/basins/TBasins.h"
#include "analysis/basins/TBoA.h"
#include "analysis/bifurcation/Tbifsettings.h"
#include "analysis/bifurcation/Tmainbifurc.h"
#include "analysis/delay/Tdelay2Dmain.h"
#include "analysis/delay/Tdelay2dsettings.h"
#include "analysis/graphical/Tgrafanit.h"
#include "analysis/graphical/Tgranform.h"
#include "analysis/graphical/Tgranform2.h"
#include "analysis/image/BasinImageWindow.h"
#include "analysis/image/StringGrid.h"
#include "analysis/lyapunov/TLuyapunovPlot.h"
#include "analysis/lyapunov/TLuyapunovSet.h"
#include "analysis/objects/Tmanifform1.h"
#include "analysis/objects/Tmanifit.h"
#include "analysis/objects/Tmanifsettings.h"
#include "analysis/parameterbasins/TBoC.h"
#include "analysis/phase/CycleTable.h"
#include "analysis/parameterbasins/TPerCycles.h"
#include "analysis/phase/Tform2dsettings.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "analysis/plot/IteratingPlotWindow.h"
#include "analysis/plot/LinePlotWindow.h"
#include "analysis/spreadsheet/TSheet.h"
#include "analysis/statistics/HistogramCanvas.h"
#include "analysis/statistics/TSeriesinfo.h"
#include "analysis/statistics/TVarSet.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/TBasEPSform.h"
#include "output/TTSEPSform.h"
#include "platform/MervikWindow.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/TParameters.h"
#include "shell/core/ModelState.h"
#include "TextRoom.h"

namespace {

// x grows from 2 to 3.4E165 in seven steps: statistics of seven values with 165-digit
// numbers.
const QByteArray GrowingSample = "x=2\r\n\r\n\r\nd\r\nx=10*x^2\r\n";

// Reads the model from the source tree, so the working directory does not matter. A file that
// cannot be opened is reported, and the test goes on with an empty text.
QByteArray exampleModel(const char* file)
{
    QFile model(QStringLiteral(MERVIK_SOURCE_DIR "/models/") + QString::fromLatin1(file));
    EXPECT_TRUE(model.open(QIODevice::ReadOnly)) << file;
    return model.readAll();
}

QAbstractButton* button(QWidget* window, const char* name) { return control<QAbstractButton>(window, name); }

void checkBox(QWidget* window, const char* name, bool checked)
{
    control<QCheckBox>(window, name)->setChecked(checked);
}

void setText(QWidget* window, const char* name, const char* text)
{
    control<QLineEdit>(window, name)->setText(QString::fromLatin1(text));
}

// Types a text into a table's cell through its editor, as the user does.
void typeIntoCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setCurrentCell(row, column);
    // An untouched cell of a QTableWidget has no item, and editItem needs one. The table owns the
    // item it is given.
    if (!grid->item(row, column))
        grid->setItem(row, column, new QTableWidgetItem);
    grid->editItem(grid->item(row, column));
    QWidget* editor = grid->indexWidget(grid->model()->index(row, column));
    // ASSERT_NE leaves this function only; the caller goes on with its next cell.
    ASSERT_NE(editor, nullptr) << "no editor opened";
    QTest::keyClicks(editor, text);
    // Return commits the text and closes the editor; the events are then processed so that the
    // table has settled before another cell is opened.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// A small domain, so that the image is quick.
void smallDomain(StringGrid* grid)
{
    // setCell takes the column first and the row second: this fills column 3 of rows 1 and 2.
    grid->setCell(3, 1, QStringLiteral("8"));
    grid->setCell(3, 2, QStringLiteral("8"));
}

// One analysis: the main window's command, what its dialog is given before OK, the
// button that runs it, and the windows it shows.
struct Analysis {
    const char* name;
    // The command, the dialog and the shown windows are fetched through functions because the test
    // builds a new session for each case; a pointer stored in these constants would not follow it.
    QAction* (*command)();
    std::function<QWidget*()> dialog;
    std::function<void()> prepare;   // settings that keep the run short, and the texts looked at
    // Null when there is nothing to run; the test then measures the dialog alone.
    const char* runButton;
    std::function<std::vector<QWidget*>()> shown;   // what the run leaves on the screen
};

// The analysis points to one of the constants below, which outlive the list of cases.
struct Case {
    const char* model;   // in models/, or the growing sample
    const Analysis* analysis;
};

// With nothing to prepare, the function is an empty lambda and not an empty std::function: the
// test calls it without a check, and calling an empty one throws.
const Analysis TimeSeries{
    "time series",
    [] { return forms().Form1->TimeSeries1; },
    [] { return static_cast<QWidget*>(forms().timeform2); },
    [] {},
    "Button1",
    [] { return std::vector<QWidget*>{forms().timeform}; },
};

const Analysis PhasePlot{
    "phase plot",
    [] { return forms().Form1->PhasePlot1; },
    [] { return static_cast<QWidget*>(forms().form2dsettings); },
    [] {},
    "okbutton",
    [] { return std::vector<QWidget*>{forms().plot2Dmain}; },
};

const Analysis DelayPlot{
    "delay plot",
    [] { return forms().Form1->DelayPlot1; },
    [] { return static_cast<QWidget*>(forms().delay2dsettings); },
    [] {},
    "okbutton",
    [] { return std::vector<QWidget*>{forms().delay2Dmain}; },
};

const Analysis Bifurcation{
    "bifurcation diagram",
    [] { return forms().Form1->BifurcationDiagram1; },
    [] { return static_cast<QWidget*>(forms().bifsettings); },
    [] {
        QWidget* dialog = forms().bifsettings;
        // The box is checked before the resolution is filled in; a resolution of 20 keeps the
        // sweep short.
        checkBox(dialog, "CheckBox1", true);
        setText(dialog, "resol", "20");
    },
    "Button1",
    [] { return std::vector<QWidget*>{forms().mainbifurc}; },
};

// Its dialog uses the same object names as the bifurcation dialog for the box and the resolution,
// so the same helpers serve both.
const Analysis Lyapunov{
    "largest Lyapunov exponent",
    [] { return forms().Form1->LargestLuyapunovExponent1; },
    [] { return static_cast<QWidget*>(forms().LuyapunovSet); },
    [] {
        QWidget* dialog = forms().LuyapunovSet;
        checkBox(dialog, "CheckBox1", true);
        setText(dialog, "resol", "20");
    },
    "Button1",
    [] { return std::vector<QWidget*>{forms().LuyapunovPlot}; },
};

const Analysis GraphicalAnalysis{
    "graphical analysis",
    [] { return forms().Form1->VessinAnalysis1; },
    [] { return static_cast<QWidget*>(forms().granform2); },
    [] {},
    "Button1",
    [] { return std::vector<QWidget*>{forms().granform}; },
};

const Analysis IteratingObjects{
    "iterating objects",
    [] { return forms().Form1->Manifold1; },
    [] { return static_cast<QWidget*>(forms().manifsettings); },
    [] {
        Tmanifsettings* dialog = forms().manifsettings;
        dialog->resol->setText(QStringLiteral("10"));
        QTableWidget* grid = dialog->PointGrid;
        // Row 0 and column 0 are left alone. The other cells get a number made of their place: row
        // 2, column 1 becomes 0.21.
        for (int row = 1; row < grid->rowCount(); ++row)
            for (int column = 1; column < grid->columnCount(); ++column)
                typeIntoCell(grid, row, column, QStringLiteral("0.%1").arg(row * 10 + column));
    },
    "okbutton",
    [] { return std::vector<QWidget*>{forms().manifform1}; },
};

const Analysis Basins{
    "basins of attraction",
    [] { return forms().Form1->BasinofAttraction1; },
    [] { return static_cast<QWidget*>(forms().Basins); },
    [] {
        TBasins* dialog = forms().Basins;
        // The number of cycles is set before the table is filled, and the loops below fill as many
        // rows as it says; change the three together.
        dialog->NumCycles->setValue(3);
        smallDomain(dialog->DomainGrid);
        StringGrid* grid = dialog->CycleGrid;
        for (int row = 1; row <= 3; ++row)
            grid->setCell(1, row, QStringLiteral("1"));
        // What the cycle-finding double click writes for one of Newton's roots.
        TStateVector root{};
        // Variables count from 1, so element 0 stays zero, as do those after 2. The fifteen
        // decimals of the second value make a long number for the cells.
        root[1] = -0.5L;
        root[2] = -0.866025403784439L;
        // The row is not passed on: the cycle table itself decides where each state goes, and the
        // loop only makes one call per cycle.
        for (int row = 1; row <= 3; ++row)
            cycleTable()->storeCycleState(root, state().NumVariables);
    },
    "Button2",
    [] { return std::vector<QWidget*>{forms().BoA}; },
};

const Analysis ParameterBasins{
    "parameter basins",
    [] { return forms().Form1->ParameterBasinsforPeriodicCycles1; },
    [] { return static_cast<QWidget*>(forms().PerCycles); },
    [] {
        TPerCycles* dialog = forms().PerCycles;
        dialog->NumCycles->setValue(4);
        smallDomain(dialog->DomainGrid);
    },
    "Button2",
    [] { return std::vector<QWidget*>{forms().BoC}; },
};

const Analysis Statistics{
    "series statistics",
    [] { return forms().Form1->Statistics1; },
    [] { return static_cast<QWidget*>(forms().VarSet); },
    [] {
        TVarSet* dialog = forms().VarSet;
        dialog->SpinEdit2->setValue(0);
        // Seven is as far as the growing sample goes: from 2 it passes 40, 16000 and 2.56E9 and
        // reaches 3.4E165 in step 7, while step 8 would give about 1.2E332, beyond a double.
        dialog->SpinEdit1->setValue(7);
    },
    "Button2",
    [] { return std::vector<QWidget*>{forms().Seriesinfo}; },
};

// The dialog and the shown window are the same here, so it is measured twice: as opened, and again
// after the run has filled it.
const Analysis Spreadsheet{
    "spreadsheet",
    [] { return forms().Form1->Spreadsheet1; },
    [] { return static_cast<QWidget*>(forms().Sheet); },
    [] {},
    "Button2",
    [] { return std::vector<QWidget*>{forms().Sheet}; },
};

const Analysis ParametersDialog{
    "parameters dialog",
    [] { return forms().Form1->Change1; },
    [] { return static_cast<QWidget*>(forms().Parameters); },
    [] {},
    nullptr,
    [] { return std::vector<QWidget*>{}; },
};

// The test asserts that the command is enabled, so a model may stand only in the lists of analyses
// that its command allows. The plane list lacks logistic.mod, the parameter list newton.mod, and
// the two-parameter list both.
const char* const AllModels[] = {"logistic.mod", "henon.mod",   "lorenz.mod",
                                 "predatorprey.mod", "pendulum.mod", "newton.mod"};
const char* const PlaneModels[] = {"henon.mod", "lorenz.mod", "predatorprey.mod", "pendulum.mod", "newton.mod"};
const char* const ParameterModels[] = {"logistic.mod", "henon.mod", "lorenz.mod", "predatorprey.mod",
                                       "pendulum.mod"};
const char* const TwoParameterModels[] = {"henon.mod", "lorenz.mod", "predatorprey.mod", "pendulum.mod"};

std::vector<Case> cases()
{
    // Makes 24 + 10 + 20 + 4 + 2 + 3 = 63 cases. Each of them builds a session of its own, so
    // another model or analysis adds noticeably to the running time.
    std::vector<Case> all;
    for (const Analysis* analysis : {&TimeSeries, &Statistics, &Spreadsheet, &ParametersDialog})
        for (const char* model : AllModels)
            all.push_back({model, analysis});
    for (const Analysis* analysis : {&Bifurcation, &Lyapunov})
        for (const char* model : ParameterModels)
            all.push_back({model, analysis});
    for (const Analysis* analysis : {&PhasePlot, &DelayPlot, &IteratingObjects, &Basins})
        for (const char* model : PlaneModels)
            all.push_back({model, analysis});
    for (const char* model : TwoParameterModels)
        all.push_back({model, &ParameterBasins});
    // The delay plot takes logistic.mod besides the plane models, and the graphical analysis runs
    // with this model alone.
    all.push_back({"logistic.mod", &DelayPlot});
    all.push_back({"logistic.mod", &GraphicalAnalysis});
    // The growing sample overflows after seven steps: the "Overflow" label shows.
    for (const Analysis* analysis : {&Statistics, &TimeSeries, &DelayPlot})
        all.push_back({nullptr, analysis});
    return all;
}

QString rectText(const QRect& rect)
{
    // QRect's right() and bottom() name the last pixel inside, hence the 1 added: a rectangle at
    // 10 that is 5 wide has right() 14 and is printed as ending at 15.
    return QStringLiteral("(%1, %2) to (%3, %4)")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.right() + 1)
        .arg(rect.bottom() + 1);
}

// The histogram's tick labels, painted on the statistics window: apart from one another
// and left of the statistics.
QStringList histogramLabelsWithoutRoom(const TSeriesinfo& window)
{
    QStringList cut;
    const std::vector<QRect> labels = window.canvas->labelRects();
    // The area ends at the left edge of GroupBox1, where the statistics begin. A label may touch
    // the area's edge but not cross it.
    const QRect area(0, 0, window.GroupBox1->x(), window.canvas->height());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!area.contains(labels[i]))
            cut << QStringLiteral("histogram label at %1 leaves the histogram's area").arg(rectText(labels[i]));
        // Starting at i + 1 reports each pair once and never compares a label with itself. Labels
        // that merely adjoin share no pixel and pass.
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (labels[i].intersects(labels[j]))
                cut << QStringLiteral("histogram labels at %1 and %2 overlap")
                           .arg(rectText(labels[i]), rectText(labels[j]));
    }
    return cut;
}

// Gathers the texts without room of a window into one list, so that a single failure names them
// all and the remaining windows are still measured.
class TextRoomTest : public SessionTest {
protected:
    void expectRoom(QWidget* window, const std::string& where)
    {
        // Pending layout and paint events are handled first, since sizes read before them may not
        // be the final ones.
        QApplication::processEvents();
        TextRoomOptions options;
        options.scrollingTables = {QStringLiteral("Grid")};   // the spreadsheet's rows
        QStringList cut = textsWithoutRoom(window, options);
        if (auto* statistics = qobject_cast<TSeriesinfo*>(window))
            cut << histogramLabelsWithoutRoom(*statistics);
        EXPECT_TRUE(cut.isEmpty()) << where << ", " << window->objectName().toStdString() << ":\n  "
                                   << cut.join(QStringLiteral("\n  ")).toStdString();
    }

    // The dialogs that a window opens from its menus: the EPS dialog, the number of
    // steps per click.
    void expectRoomInDialogsOf(QWidget* window, const std::string& where)
    {
        // Stays null for a window that is neither a line plot nor a basin image. The check for an
        // iterating window below stands apart from these two, so one window can have both its EPS
        // dialog and its steps dialog measured.
        QWidget* dialog = nullptr;
        if (auto* plot = qobject_cast<LinePlotWindow*>(window)) {
            plot->createEpsItem->trigger();
            dialog = forms().TSEPSform;
        } else if (auto* image = qobject_cast<BasinImageWindow*>(window)) {
            image->CreateEPS1->trigger();
            dialog = forms().BasEPSform;
        }
        if (dialog) {
            // Without this check a menu command that opened nothing would pass, with a hidden
            // dialog measured in its place. The ASSERT leaves this function only; the test goes on
            // with the next window.
            ASSERT_TRUE(dialog->isVisible()) << where;
            expectRoom(dialog, where);
            dialog->close();
        }
        if (qobject_cast<IteratingPlotWindow*>(window)) {
            control<QAction>(window, "Timesteps1")->trigger();
            // The graphical analysis has a steps dialog of its own; any other iterating window is
            // taken to use manifit. The cast gives both branches a common type.
            QWidget* steps = window == forms().granform ? static_cast<QWidget*>(forms().grafanit) : forms().manifit;
            ASSERT_TRUE(steps->isVisible()) << where;
            expectRoom(steps, where);
        }
    }
};

}

TEST_F(TextRoomTest, EveryDialogAndWindowShowsItsTextsWhole)
{
    for (const Case& c : cases()) {
        const std::string where = std::string(c.analysis->name) + " of " + (c.model ? c.model : "the growing sample");
        // Names the case in failures raised inside helpers whose own messages do not, such as
        // typeIntoCell.
        SCOPED_TRACE(where);
        // The old session is destroyed before the new one is built. The assignment below would by
        // itself construct the new one first, and two sessions would exist side by side for a
        // moment.
        session.reset();
        recording.clear();
        session = std::make_unique<Session>();
        loadModel(c.model ? exampleModel(c.model) : GrowingSample);
        QAction* command = c.analysis->command();
        // A failed ASSERT here ends the whole test, so the cases after it are not run.
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
        QWidget* dialog = c.analysis->dialog();
        ASSERT_TRUE(dialog->isVisible());
        // Comes after the dialog has opened and before it is measured, so the texts that were
        // filled in are measured as well.
        c.analysis->prepare();
        expectRoom(dialog, where);
        if (c.analysis->runButton)
            button(dialog, c.analysis->runButton)->click();
        // An error during the run is reported by itself, since the windows measured next might
        // then lack their results.
        EXPECT_TRUE(recording.errors().isEmpty()) << where << ": " << recording.errors().join("; ").toStdString();
        for (QWidget* window : c.analysis->shown()) {
            EXPECT_TRUE(window->isVisible()) << where << ", " << window->objectName().toStdString();
            expectRoom(window, where);
            expectRoomInDialogsOf(window, where);
        }
    }
}

TEST_F(TextRoomTest, EveryDialogOfFixedSizeIsAsWideAsItsCaption)
{
    // A title bar too narrow cut "Settings Graphical Analysis" and "Print Options" to
    // "Settings G...al Analysis" and "Print ... tions" under a window manager, whose bold
    // caption took more than 98 pixels beside it for the icon and the buttons.
    QFont bold = QApplication::font();
    // The bold application font stands in for the caption font of the window manager, which Qt
    // does not draw.
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Slightly more than the 98 pixels named above: a caption 170 pixels wide asks for a dialog of
    // at least 270.
    constexpr int buttonsWidth = 100;
    int dialogs = 0;
    // topLevelWidgets() also lists hidden windows, so no dialog has to be opened for this.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<MervikWindow*>(window);
        if (!dialog || !dialog->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint) || !dialog->layout())
            continue;
        // A dialog that was never shown may not have been laid out yet; activating the layout
        // brings its width up to date before it is read.
        dialog->layout()->activate();
        EXPECT_GE(dialog->width(), metrics.horizontalAdvance(dialog->windowTitle()) + buttonsWidth)
            << dialog->objectName().toStdString() << ": " << dialog->windowTitle().toStdString();
        ++dialogs;
    }
    // Keeps the test from passing with nothing checked, should the cast or the flag test above no
    // longer match the dialogs.
    EXPECT_GE(dialogs, 9);
}
