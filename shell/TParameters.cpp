// The parameters dialog: two grids of names and values, the step size, Default, Accept
// with the recompute, and the parameter-file commands.
#include "shell/TParameters.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/TextGrid.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "platform/UiServices.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/ParameterFile.h"
#include "shell/core/Recompute.h"
#include "shell/TModelstring.h"
#include "shell/WindowSwitch.h"
#include "stepping/core/Noise.h"

namespace {

// The grids show (and Accept applies) values with this many significant digits.
constexpr int GridDigits = 7;
// Continuous models get the lower grids because the step size row below them is shown only for
// that kind; formActivate chooses between the two.
constexpr int GridHeightDiscrete = 169;
constexpr int GridHeightContinuous = 137;

constexpr int StepFieldWidth = 110;
constexpr int NameColumnWidth = 110;
constexpr int ValueColumnWidth = 90;

// A grid of two columns: the header row and the name column are fixed, the value
// column is editable. Row 0 holds the header texts. Its height is fixed; its columns
// widen for a long name or value, since a cut one could read as another.
QTableWidget* valueGrid(QWidget* parent, const char* name)
{
    auto* grid = new TextGrid(1, 2, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->setColumnWidth(0, NameColumnWidth);
    grid->setColumnWidth(1, ValueColumnWidth);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->setFixedHeight(GridHeightDiscrete);
    return grid;
}

void setFixedCell(QTableWidget* grid, int row, int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Enabled alone, without the selectable and editable flags, makes the cell read-only. The grid
    // takes ownership of the item and deletes the one it replaces, so refilling does not leak.
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(grid->palette().button());
    grid->setItem(row, column, item);
}

void setValueCell(QTableWidget* grid, int row, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    grid->setItem(row, 1, item);
}

// Header row, then one row per entry: its name (with the suffix) and its value.
void fillGrid(QTableWidget* grid, const QString& title, const NameTable& names, const QString& suffix,
              const RealTable& values, int count)
{
    grid->setRowCount(count + 1);
    // The columns start from their usual widths again: the names of a model before may
    // have widened them.
    grid->clearContents();
    grid->setColumnWidth(0, NameColumnWidth);
    grid->setColumnWidth(1, ValueColumnWidth);
    setFixedCell(grid, 0, 0, title);
    setFixedCell(grid, 0, 1, QStringLiteral("Values"));
    for (int i = 1; i <= count; ++i) {
        setFixedCell(grid, i, 0, QString::fromStdString(names[i]) + suffix);
        setValueCell(grid, i, QString::fromStdString(formatGeneral(values[i], GridDigits)));
    }
}

// The numbers in the value column, rows 1..count; a row the grid lacks reads as empty.
// Throws ConversionError at the first text that is not a number.
std::vector<long double> gridValues(const QTableWidget* grid, int count)
{
    std::vector<long double> values;
    for (int i = 1; i <= count; ++i) {
        const QTableWidgetItem* item = grid->item(i, 1);
        values.push_back(parseRealInDoubleRange(item ? item->text().toStdString() : std::string()));
    }
    return values;
}

}

TParameters::TParameters()
    : MervikWindow(QStringLiteral("Parameters"), QStringLiteral("Change Parameter Values"))
{
    setFrameHints(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint);
    closeOnEscape();
    buildControls();
    OpenDialogRRP = {QStringLiteral("Load Parameters"), QStringLiteral("Model parameters (*.par)"),
                     QStringLiteral("par"), QString()};
    SaveDialogRRP = {QStringLiteral("Save Parameters As"), QStringLiteral("Parameters file (*.par)"),
                     QStringLiteral("par"), QString()};

    connect(showmodel, &QPushButton::clicked, this, [this] { runCommand([this] { showmodelClick(); }); });
    connect(par_default, &QPushButton::clicked, this, [this] { runCommand([this] { par_defaultClick(); }); });
    connect(accept, &QPushButton::clicked, this, [this] { runCommand([this] { acceptClick(); }); });
    connect(par_cancel, &QPushButton::clicked, this, &QWidget::close);
}

void TParameters::buildControls()
{
    IniGrid = valueGrid(this, "IniGrid");
    ParGrid = valueGrid(this, "ParGrid");
    Label1 = new QLabel(QStringLiteral("Stepsize Runge Kutta : "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Wide enough for any step size in the 15-digit form: a cut one reads as another.
    fitWidthTo(Edit1, QStringLiteral("-8.88888888888888E-308"));
    Edit1->setFixedWidth(std::max(StepFieldWidth, Edit1->minimumWidth()));
    Label1->hide();
    Edit1->hide();
    showmodel = namedButton(QStringLiteral("Show Model"), "showmodel", this);
    par_default = namedButton(QStringLiteral("Default"), "par_default", this);
    accept = namedButton(QStringLiteral("Accept"), "accept", this);
    setDefaultButton(accept);
    par_cancel = namedButton(QStringLiteral("Cancel"), "par_cancel", this);

    auto* grids = new QHBoxLayout;
    grids->addWidget(IniGrid);
    grids->addWidget(ParGrid);
    auto* step = new QHBoxLayout;
    step->addWidget(Label1);
    step->addWidget(Edit1);
    step->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showmodel);
    buttons->addWidget(par_default);
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(par_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grids);
    layout->addLayout(step);
    layout->addLayout(buttons);
}

void TParameters::fillFromModel(bool defaults)
{
    const ModelState& s = state();
    fillGrid(ParGrid, QStringLiteral("Parameters"), s.ParameterNames, QString(),
             defaults ? s.DefaultParameterValues : s.ParameterValues, s.NumParameters);
    fillGrid(IniGrid, QStringLiteral("Initial Conditions"), s.VariableNames, QStringLiteral("(0)"),
             defaults ? s.DefaultInitialValues : s.InitialValues, s.NumVariables);
    if (!s.ModelIsDiscrete)
        Edit1->setText(forms().Modelstring->stepSizeText());
}

void TParameters::ShowParameters()
{
    ModelState& s = state();
    fillFromModel(s.UseDefaultValues);
    s.UseDefaultValues = false;
    show();
    raise();
    activateWindow();
}

void TParameters::showStepRow(bool continuous)
{
    Label1->setVisible(continuous);
    Edit1->setVisible(continuous);
    const int height = continuous ? GridHeightContinuous : GridHeightDiscrete;
    IniGrid->setFixedHeight(height);
    ParGrid->setFixedHeight(height);
}

void TParameters::formActivate()
{
    const ModelState& s = state();
    const bool continuous = !s.ModelIsDiscrete;
    showStepRow(continuous);
    if (continuous)
        Edit1->setText(QString::fromStdString(formatGeneral(s.RungeKuttaStepSize, 15)));
}

void TParameters::modelChanged()
{
    if (!isVisible())
        return;
    // The editor's step text is the step size the new model takes.
    fillFromModel(false);
    showStepRow(!state().ModelIsDiscrete);
}

void TParameters::par_defaultClick()
{
    // Only the display changes: the defaults go into the grids, and the values in use stay as they
    // are until Accept.
    state().UseDefaultValues = true;
    // As the main window's Change command; the dialog is active already, so the step
    // field keeps the editor's step text.
    ShowParameters();
    DisableAllWindows();
}

void TParameters::acceptClick()
{
    ModelState& s = state();
    const std::vector<long double> parameters = gridValues(ParGrid, s.NumParameters);
    const std::vector<long double> initialValues = gridValues(IniGrid, s.NumVariables);
    std::optional<long double> stepSize;
    if (!s.ModelIsDiscrete)
        stepSize = editReal(Edit1);

    reseedIfFixed(s);
    for (int i = 1; i <= s.NumParameters; ++i)
        s.ParameterValues[i] = parameters[static_cast<std::size_t>(i - 1)];
    for (int i = 1; i <= s.NumVariables; ++i)
        s.InitialValues[i] = initialValues[static_cast<std::size_t>(i - 1)];
    if (stepSize)
        s.RungeKuttaStepSize = *stepSize;
    EnableAllWindows();
    hide();
    RecomputeAfterParameterChange(s, Tag);
}

void TParameters::showmodelClick() { mainWindowLink().EditModel1Click(); }

void TParameters::formClose() { EnableAllWindows(); }

void TParameters::StoreParameterFile()
{
    FileDialogRequest& request = SaveDialogRRP;
    request.initialFolder = QString::fromStdString(state().WorkDir);
    const std::optional<FileChoice> choice = ui().saveFile(request);
    if (!choice)
        return;
    // Saves the values in the state, not the texts in the grids, so edits must be accepted before
    // they reach the file.
    writeTextFile(choice->fileName.toStdString(), parameterFileText(state()));
}

void TParameters::LoadParameterFile()
{
    FileDialogRequest& request = OpenDialogRRP;
    request.initialFolder = QString::fromStdString(state().WorkDir);
    const std::optional<FileChoice> choice = ui().openFile(request);
    if (!choice)
        return;
    // The whole file is read into a separate set before it is applied; if reading or parsing
    // throws, applyParameterSet is not reached. The grids are not refilled here but at the next
    // ShowParameters.
    const ParameterSet set = readParameterSet(readTextFile(choice->fileName.toStdString()), state());
    applyParameterSet(set, state());
}

// Opens the dialog and settles what Accept will recompute. KeepRecomputeCode leaves the code from
// an earlier opening in Tag. With OtherWindows the lock is set once the dialog is shown, and
// acceptClick or formClose lifts it.
void openParameters(int recomputeCode, ParametersLock lock)
{
    TParameters& dialog = *forms().Parameters;
    if (recomputeCode != KeepRecomputeCode)
        dialog.Tag = recomputeCode;
    dialog.ShowParameters();
    if (lock == ParametersLock::OtherWindows)
        DisableAllWindows();
}
