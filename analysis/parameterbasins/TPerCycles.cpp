// The settings dialog of the parameter basins: its own controls and their reading.
#include "analysis/parameterbasins/TPerCycles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "analysis/image/DomainGrid.h"
#include "analysis/image/StringGrid.h"
#include "analysis/parameterbasins/core/ParameterBasinsCore.h"
#include "analysis/parameterbasins/TBoC.h"
#include "platform/DialogParts.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"

namespace {

BasinSettingsConfig parameterBasinsDialogRow()
{
    BasinSettingsConfig row;
    row.objectName = QStringLiteral("PerCycles");
    row.caption = QStringLiteral("Settings Parameter Basins for Periodic Cycles");
    row.clientSize = QSize(455, 368);
    row.cyclesCaption = QStringLiteral("Number of Periodic Cycles");
    row.horizontalListName = "ParHorizontal";
    row.horizontalCaption = QStringLiteral("Parameter on Hor. Axis");
    row.verticalListName = "ParVerticle";
    row.transientCaption = QStringLiteral("Transient  Iterations");
    row.transientDefault = 100;
    row.distanceCaption = QStringLiteral("Max. Distance");
    row.distanceMinimum = 1;
    row.nonConvergencePanelName = "NonConPanel";
    return row;
}

}

// The base constructor has to create the lists and grids first: the header's initialisers copy its
// list pointers into ParHorizontal and ParVerticle, and this body sizes its grids.
TPerCycles::TPerCycles() : BasinAnalysisDialog(parameterBasinsDialogRow())
{
    CycleGrid->setColumnWidth(0, 64);
    CycleGrid->setColumnWidth(1, 107);
    CycleGrid->setSmallestSize(QSize(433, 65));
    DomainGrid->setSmallestSize(QSize(433, 57));
    CheckText = namedLabel("CheckText", QStringLiteral("Check #Times"));
    // The range starts at 1, so a run set up here repeats a found period at least once, while
    // validateParameterBasins would also take 0.
    Check = namedSpinEdit("Check", 1, 100, 1);
    lowerRow()->addWidget(CheckText);
    lowerRow()->addWidget(Check);
    lowerRow()->addStretch();
}

BasinAnalysisWindow<ParameterBasinsSettings>& TPerCycles::window() const { return *forms().BoC; }

// The periods are appended, so settings must arrive with an empty list.
void TPerCycles::readOwnSettings(ParameterBasinsSettings& settings, const ModelState&) const
{
    settings.confirmations = spinEditValue(Check);
    settings.domain = readDomainGrid(*DomainGrid);
    // Row 0 holds the headings. Row c becomes periods[c - 1], and classifyCell adds the 1 back, so
    // a cell's class is the table row of its period: row 3 goes to index 2 and comes out as class
    // 3.
    for (int c = 1; c < CycleGrid->rowCount(); ++c)
        settings.periods.push_back(cellInteger(*CycleGrid, 1, c));
}

void TPerCycles::fill()
{
    StringGrid& grid = *CycleGrid;
    grid.setCell(0, 0, QStringLiteral("Nr."));
    grid.setCell(1, 0, QStringLiteral("Cycle Period"));
    // The loop covers all MaxCycles rows, whatever the grid's present row count, while
    // readOwnSettings reads just the rows that the grid has at that moment.
    for (int row = 1; row <= MaxCycles; ++row) {
        grid.setCell(0, row, QString::number(row));
        // Periods already in the table survive a new fill; a cell that was cleared gets its row
        // number again.
        if (grid.cell(1, row).isEmpty())
            grid.setCell(1, row, QString::number(row));
    }
    fillAxesAndShow(parameterNames(state()));
}
