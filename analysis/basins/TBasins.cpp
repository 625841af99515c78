// The settings dialog of the basins of attraction: its own controls and their reading,
// and the cycle table that the phase plot's cycle finding fills.
#include "analysis/basins/TBasins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

#include "analysis/basins/core/BasinsCore.h"
#include "analysis/basins/TBoA.h"
#include "analysis/image/DomainGrid.h"
#include "analysis/image/StringGrid.h"
#include "analysis/phase/Tform2dsettings.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/core/NumberText.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"

namespace {

// Collects the settings of a basin run and keeps the table of cycles that a cycle search fills.
// The constructor registers the dialog as the current cycle table and the destructor withdraws it.
// A double click prepares the phase plot and opens the parameters dialog; the state found comes
// back through storeCycleState, and readOwnSettings later turns the table rows into the cycles of
// the run. All of them rely on one layout: row 0 is the header, column 0 the number, column 1 the
// period, and variable k has column k + 1.
constexpr int CycleDigits = 15;

BasinSettingsConfig basinsDialogRow()
{
    BasinSettingsConfig row;
    row.objectName = QStringLiteral("Basins");
    row.caption = QStringLiteral("Settings Basin of Atraction");
    row.clientSize = QSize(480, 355);
    row.cyclesCaption = QStringLiteral("Number of Stable Cycles");
    row.horizontalListName = "VarHorizontal";
    row.horizontalCaption = QStringLiteral("Variable on Horizontal Axis");
    row.verticalListName = "VarVerticle";
    row.transientCaption = QStringLiteral("Transient Iterations");
    row.transientDefault = 200;
    row.distanceCaption = QStringLiteral("Max Distance");
    row.distanceMinimum = 10;
    row.nonConvergencePanelName = "NcPanel";
    return row;
}

}

TBasins::TBasins() : BasinAnalysisDialog(basinsDialogRow())
{
    alldim = namedCheckBox("alldim", QStringLiteral("All dim."), false);
    lowerRow()->addWidget(alldim);
    lowerRow()->addStretch();
    // Mouse events over a scroll area's contents go to its viewport, so the dialog needs a filter
    // there to catch double clicks on the table.
    CycleGrid->viewport()->installEventFilter(this);
    setCycleTable(this);
}

TBasins::~TBasins()
{
    // A table that registered itself after this one stays registered.
    if (cycleTable() == this)
        setCycleTable(nullptr);
}

BasinAnalysisWindow<BasinsSettings>& TBasins::window() const { return *forms().BoA; }

void TBasins::readOwnSettings(BasinsSettings& settings, const ModelState& s) const
{
    settings.maxDistance = spinEditValue(MaxDistance);
    const StringGrid& grid = *CycleGrid;
    // Row order decides the cell classes: row 1 becomes cycles[0], which classifyCell reports as
    // class 1. Rows with an empty point are not skipped, so a grid of 4 rows gives 3 cycles.
    for (int c = 1; c < grid.rowCount(); ++c) {
        BasinCycle cycle;
        cycle.period = cellInteger(grid, 1, c);
        for (int k = 1; k <= s.NumVariables; ++k)
            cycle.point[k] = cellReal(grid, k + 1, c);
        settings.cycles.push_back(cycle);
    }
    settings.domain = readDomainGrid(*DomainGrid);
    settings.allDimensions = alldim->isChecked();
}

void TBasins::FormDblClick()
{
    forms().form2dsettings->prepareCycleFinding(spinEditValue(StartIterations));
    openParameters(RecomputeCode::CycleFinding, ParametersLock::None);
}

void TBasins::mouseDoubleClickEvent(QMouseEvent* event)
{
    BasinSettingsDialog::mouseDoubleClickEvent(event);
    runCommand([this] { FormDblClick(); });
}

bool TBasins::eventFilter(QObject* watched, QEvent* event)
{
    // The event still goes on to the base filter after the command, so it is not consumed here.
    if (watched == CycleGrid->viewport() && event->type() == QEvent::MouseButtonDblClick)
        runCommand([this] { FormDblClick(); });
    return BasinSettingsDialog::eventFilter(watched, event);
}

// With nothing selected currentIndex is -1, which gives slot 0, and validateBasins refuses that.
int TBasins::horizontalVariable() const { return VarHorizontal->currentIndex() + 1; }

int TBasins::verticalVariable() const { return VarVerticle->currentIndex() + 1; }

void TBasins::storeCycleState(const TStateVector& state, int count)
{
    // Only column 2, the first variable, decides whether a row is free. With NumCycles 3 and row 1
    // filled, the state goes to row 2; with rows 1 and 2 filled it goes to row 3, overwriting what
    // is there.
    const int last = spinEditValue(NumCycles);
    int row = 1;
    while (row < last && !CycleGrid->cell(2, row).isEmpty())
        ++row;
    // Slot i goes to column i + 1, so the period in column 1 is left as it was.
    for (int i = 1; i <= count && i <= MaxSlots; ++i)
        CycleGrid->setCell(i + 1, row, QString::fromStdString(formatGeneral(state[i], CycleDigits)));
}

void TBasins::fill()
{
    const ModelState& s = state();
    StringGrid& grid = *CycleGrid;
    grid.resizeKeeping(s.NumVariables + 2, grid.rowCount());
    grid.setCell(0, 0, QStringLiteral("Nr."));
    grid.setCell(1, 0, QStringLiteral("Cycle Period"));
    for (int k = 1; k <= s.NumVariables; ++k)
        grid.setCell(k + 1, 0, nameIn(s.VariableNames, k));
    for (int row = 1; row <= MaxCycles; ++row)
        grid.setCell(0, row, QString::number(row));
    fillAxesAndShow(variableNames(s, false));
}
