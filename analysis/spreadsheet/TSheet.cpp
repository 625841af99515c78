// The spreadsheet window.
#include "analysis/spreadsheet/TSheet.h"

#include <algorithm>

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/spreadsheet/core/SheetCore.h"
#include "analysis/spreadsheet/SheetTableModel.h"
#include "output/TBuild.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "stepping/core/Noise.h"

namespace {

// Lets the user choose a start, a row count and a step interval, and shows the model's states in a
// grid. Apply and the recompute branch both go through FillSheet, which reseeds, reads and checks
// the controls, and hands checked settings to fill. That computes the run, moves it into the table
// model and then adapts the column widths. Save As takes the same controls but goes straight to
// the data-series building, past the grid. The numbers here are pixels.
constexpr int RowHeight = 18;
constexpr int ColumnWidth = 64;
constexpr int SecondColumnWidth = 63;
constexpr int CellPadding = 4;

// Wide enough for the widest 7-digit value in this font, in either notation: a cell cut
// to "0...." or "-1.234568E-..." tells nothing.
int valueColumnWidth(const QFontMetrics& metrics)
{
    int widest = 0;
    for (const QString& text : {QStringLiteral("-0.0008888888"), QStringLiteral("-8.888888E-308")})
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // The padding counts once for each side of the text, so 8 pixels are added in all.
    return widest + 2 * CellPadding;
}

// The names become the headers of columns 1 onwards, so their order has to match that of the
// values in a run's row.
QStringList slotNames(const ModelState& s)
{
    QStringList names;
    for (const std::string& name : variableNames(s, true))
        names << QString::fromStdString(name);
    return names;
}

}

TSheet::TSheet() : MervikWindow(QStringLiteral("Sheet"), QStringLiteral("Time Series Sheet"))
{
    time_start = namedSpinEdit("time_start", 0, 50000, 0);
    time_iterations = namedSpinEdit("time_iterations", 1, 50000, 1000);
    iteratese = namedSpinEdit("iteratese", 1, 100, 1);
    GroupBox1 = new QGroupBox(QStringLiteral("Interval Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* settings = new QHBoxLayout(GroupBox1);
    settings->addWidget(new QLabel(QStringLiteral("Starting at")));
    settings->addWidget(time_start);
    settings->addWidget(new QLabel(QStringLiteral("Iterations")));
    settings->addWidget(time_iterations);
    settings->addWidget(new QLabel(QStringLiteral("Iterate")));
    settings->addWidget(iteratese);

    m_grid = new SheetTableModel(this);
    Grid = new QTableView;
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_grid);
    Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grid->setShowGrid(true);
    Grid->verticalHeader()->hide();
    // Fixed row heights let the view place any of 50000 rows without measuring them.
    Grid->verticalHeader()->setMinimumSectionSize(1);
    Grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // At least the documented widths, and wide enough for every value.
    const int valueWidth = valueColumnWidth(Grid->fontMetrics());
    // This default covers all columns; the next statement then sets column 1 by itself. If the
    // widest value needs 60 pixels, the columns get 64 and column 1 gets 63; if it needs 90, all
    // get 90.
    Grid->horizontalHeader()->setDefaultSectionSize(std::max(ColumnWidth, valueWidth));
    Grid->setColumnWidth(1, std::max(SecondColumnWidth, valueWidth));

    Button2 = namedButton(QStringLiteral("Apply"), "Button2");
    Button1 = namedButton(QStringLiteral("Cancel"), "Button1");

    MainMenu = new QMenuBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu);
    layout->addWidget(GroupBox1);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttonRow({Button2, Button1}));
    buildMenus();
    resize(432, 330);

    connect(Button2, &QPushButton::clicked, this, [this] { runCommand([this] { Button2Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { runCommand([this] { Button1Click(); }); });

    mainWindowLink().bindCommand({"Spreadsheet1", "ToolSpreadsheet", "Spreadsheet2"}, [this] { showInFront(*this); });
    // The branch is tied to the window being visible, and its action is the same FillSheet as
    // Apply, so it takes whatever the controls hold at that moment.
    setRecomputeBranch(
        RecomputeBranch::Spreadsheet, [this](int) { return isVisible(); }, [this] { FillSheet(); });
}

void TSheet::buildMenus()
{
    // The handler is a member function pointer captured by value, so the menu action can still
    // call it after this function has returned.
    auto item = [this](QMenu* menu, const QString& caption, const char* name, void (TSheet::*handler)()) {
        return namedMenuItem(menu, caption, name, [this, handler] { (this->*handler)(); });
    };
    QMenu* file = MainMenu->addMenu(QStringLiteral("File"));
    SaveAs1 = item(file, QStringLiteral("&Save As..."), "SaveAs1", &TSheet::SaveAs1Click);
    Close1 = item(file, QStringLiteral("&Close"), "Close1", &TSheet::Close1Click);
    QMenu* edit = MainMenu->addMenu(QStringLiteral("Edit"));
    Parameters1 = item(edit, QStringLiteral("Parameters..."), "Parameters1", &TSheet::Parameters1Click);
}

SheetSettings TSheet::readSettings() const
{
    SheetSettings settings;
    settings.start = spinEditValue(time_start);
    settings.iterations = spinEditValue(time_iterations);
    settings.iterate = spinEditValue(iteratese);
    return settings;
}

void TSheet::FillSheet()
{
    // Reseeding comes before the model runs, so that the noise of this fill starts from the seed.
    // It happens even when the settings are then refused.
    reseedIfFixed(state());
    const SheetSettings settings = readSettings();
    // Returning here leaves the model table untouched, so the previous fill and its edits stay on
    // show.
    if (showIfRefused(validateSheet(settings)))
        return;
    fill(settings);
}

// Expects settings that validateSheet has accepted, since it does not check them again. A failed
// run is shown too, with the rows it reached, and is reported through the outcome.
RunOutcome TSheet::fill(const SheetSettings& settings)
{
    ModelState& s = state();
    SheetRun run = computeSheet(s, settings);
    // Read before the run is moved into the table model below.
    const RunOutcome outcome = run.overflow ? RunOutcome::Failed : RunOutcome::Completed;
    const QStringList names = slotNames(s);
    m_grid->showRun(std::move(run), names);
    // Must follow showRun, which creates the columns whose widths are set here.
    widenColumnsForNames(names);
    return outcome;
}

void TSheet::widenColumnsForNames(const QStringList& names)
{
    // Long names that differ only at their ends would be cut alike; a column the user
    // made wider stays as it is.
    const QHeaderView* header = Grid->horizontalHeader();
    // The style's own header margin is used, so the width matches what the header really leaves
    // around its text.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Column 0 holds the time and is skipped, hence names[column - 1]. A name 90 pixels wide with
    // a margin of 4 needs a column of 98.
    for (int column = 1; column <= names.size(); ++column) {
        const int needed = header->fontMetrics().horizontalAdvance(names[column - 1]) + 2 * margin;
        if (Grid->columnWidth(column) < needed)
            Grid->setColumnWidth(column, needed);
    }
}

void TSheet::Button1Click() { close(); }

void TSheet::Close1Click() { close(); }

void TSheet::Parameters1Click() { openParameters(KeepRecomputeCode); }

void TSheet::SaveAs1Click()
{
    // These are the controls' present values, which differ from the fill on show if they were
    // changed without Apply.
    const SheetSettings settings = readSettings();
    BuildDataSeries(settings.start, settings.iterations, settings.iterate);
}
