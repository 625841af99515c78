// The settings dialog of the parameter basins; its Run computes the parameter-basin
// image.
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
#include "platform/core/NumberText.h"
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

ParameterBasinsSettings readSettings(const TPerCycles& dialog)
{
    ParameterBasinsSettings settings;
    const StringGrid& grid = *dialog.CycleGrid;
    const int cycleCount = grid.rowCount() - 1;
    settings.horizontalParameter = dialog.ParHorizontal->currentIndex() + 1;
    settings.verticalParameter = dialog.ParVerticle->currentIndex() + 1;
    settings.transient = spinEditValue(dialog.StartIterations);
    settings.confirmations = spinEditValue(dialog.Check);
    settings.domain = readDomainGrid(*dialog.DomainGrid);
    for (int c = 1; c <= cycleCount; ++c)
        settings.periods.push_back(cellInteger(grid, 1, c));
    settings.epsilon = editReal(dialog.Epsilon);
    return settings;
}

}

TPerCycles::TPerCycles() : BasinSettingsDialog(parameterBasinsDialogRow())
{
    CycleGrid->setColumnWidth(0, 64);
    CycleGrid->setColumnWidth(1, 107);
    CycleGrid->setSmallestSize(QSize(433, 65));
    DomainGrid->setSmallestSize(QSize(433, 57));
    CheckText = namedLabel("CheckText", QStringLiteral("Check #Times"));
    Check = namedSpinEdit("Check", 1, 100, 1);
    lowerRow()->addWidget(CheckText);
    lowerRow()->addWidget(Check);
    lowerRow()->addStretch();
}

BasinImageWindow& TPerCycles::imageWindow() const { return *forms().BoC; }

bool TPerCycles::computeFromFields() { return ComputeParameterBasins(); }

void InitPerCyclesSettings()
{
    TPerCycles& dialog = *forms().PerCycles;
    StringGrid& grid = *dialog.CycleGrid;
    grid.setCell(0, 0, QStringLiteral("Nr."));
    grid.setCell(1, 0, QStringLiteral("Cycle Period"));
    for (int row = 1; row <= MaxCycles; ++row) {
        grid.setCell(0, row, QString::number(row));
        if (grid.cell(1, row).isEmpty())
            grid.setCell(1, row, QString::number(row));
    }
    dialog.fillAxesAndShow(parameterNames(state()));
}

bool ComputeParameterBasins()
{
    TPerCycles& dialog = *forms().PerCycles;
    ModelState& s = state();
    // A model that cannot have parameter basins is refused before its cells are read.
    if (refused(validateParameterBasinsModel(s)))
        return false;
    const ParameterBasinsSettings settings = readSettings(dialog);
    if (refused(validateParameterBasins(settings, s)))
        return false;
    CellImage image(settings.domain, static_cast<int>(settings.periods.size()), cellColoursOf(s));
    dialog.computeInto(std::move(image), nameIn(s.ParameterNames, settings.horizontalParameter),
                       nameIn(s.ParameterNames, settings.verticalParameter),
                       [&](CellImage& cells, ProgressSink& progress) {
                           computeParameterBasinsImage(s, settings, cells, progress);
                       });
    return true;
}
