// The settings dialog of the parameter basins; its Run computes the parameter-basin
// image.
#include "analysis/parameterbasins/TPerCycles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analysis/image/CellColourControls.h"
#include "analysis/image/DomainGrid.h"
#include "analysis/image/StringGrid.h"
#include "analysis/parameterbasins/ParameterBasinsCore.h"
#include "analysis/parameterbasins/TBoC.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/NumberText.h"
#include "shell/Forms.h"
#include "shell/model/ModelState.h"
#include "stepping/Noise.h"

namespace {

QString nameOf(const NameTable& names, int index)
{
    return index >= 1 && index <= MaxSlots ? QString::fromStdString(names[index]) : QString();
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
    settings.epsilon = parseReal(dialog.Epsilon->text().toStdString());
    return settings;
}

QHBoxLayout* labelled(QLabel* label, QWidget* field)
{
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(field);
    return row;
}

QHBoxLayout* labelled(const QString& caption, QWidget* field) { return labelled(new QLabel(caption), field); }

}

TPerCycles::TPerCycles()
    : MervikWindow(QStringLiteral("PerCycles"), QStringLiteral("Settings Parameter Basins for Periodic Cycles"))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    closeOnEscape();

    NumCycles = namedSpinEdit("NumCycles", 1, MaxCycles, 1);
    Epsilon = namedEdit("Epsilon", QStringLiteral("0.001"));
    ParHorizontal = namedList("ParHorizontal");
    ParVerticle = namedList("ParVerticle");
    StartIterations = namedSpinEdit("StartIterations", 10, 10000, 100);
    MaxDistance = namedSpinEdit("MaxDistance", 1, 10000, 1000);
    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* settings = new QGridLayout(GroupBox1);
    settings->addLayout(labelled(QStringLiteral("Number of Periodic Cycles"), NumCycles), 0, 0);
    settings->addLayout(labelled(QStringLiteral("Epsilon"), Epsilon), 0, 1);
    settings->addLayout(labelled(QStringLiteral("Parameter on Hor. Axis"), ParHorizontal), 1, 0);
    settings->addLayout(labelled(QStringLiteral("Vertical Axis"), ParVerticle), 1, 1);
    settings->addLayout(labelled(QStringLiteral("Transient  Iterations"), StartIterations), 2, 0);
    settings->addLayout(labelled(QStringLiteral("Max. Distance"), MaxDistance), 2, 1);

    CycleGrid = new StringGrid("CycleGrid", 2, 2);
    CycleGrid->setColumnWidth(0, 64);
    CycleGrid->setColumnWidth(1, 107);
    CycleGrid->setMinimumSize(433, 65);
    DomainGrid = makeDomainGrid();
    DomainGrid->setMinimumSize(433, 57);
    colours = new CellColourControls("NonConPanel");
    CheckText = namedLabel("CheckText", QStringLiteral("Check #Times"));
    Check = namedSpinEdit("Check", 1, 100, 1);
    Button2 = namedButton(QStringLiteral("Run"), "Button2");
    Button1 = namedButton(QStringLiteral("Cancel"), "Button1");

    auto* lower = new QHBoxLayout;
    lower->addWidget(colours);
    lower->addLayout(labelled(CheckText, Check));
    lower->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(CycleGrid, 1);
    layout->addWidget(DomainGrid);
    layout->addLayout(lower);
    layout->addLayout(buttonRow({Button2, Button1}));
    setMinimumSize(455, 368);
    resize(455, 368);

    connect(NumCycles, &QSpinBox::valueChanged, this, [this] { NumCyclesChange(); });
    connect(ParHorizontal, &QComboBox::currentIndexChanged, this, [this] { ParHorizontalClick(); });
    connect(ParVerticle, &QComboBox::currentIndexChanged, this, [this] { ParVerticleClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { runCommand([this] { Button2Click(); }); });
}

void TPerCycles::NumCyclesChange()
{
    CycleGrid->resizeKeeping(CycleGrid->columnCount(), spinEditValue(NumCycles) + 1);
}

void TPerCycles::ParHorizontalClick()
{
    if (ParHorizontal->currentIndex() >= 0)
        setDomainTitle(*DomainGrid, 1, ParHorizontal->currentText());
}

void TPerCycles::ParVerticleClick()
{
    if (ParVerticle->currentIndex() >= 0)
        setDomainTitle(*DomainGrid, 2, ParVerticle->currentText());
}

void TPerCycles::Button1Click() { close(); }

void TPerCycles::Button2Click()
{
    reseedIfFixed(state());
    if (!ComputeParameterBasins())
        return;
    TBoC& window = *forms().BoC;
    window.setEnabled(true);
    showInFront(window);
}

void InitPerCyclesSettings()
{
    TPerCycles& dialog = *forms().PerCycles;
    const ModelState& s = state();
    StringGrid& grid = *dialog.CycleGrid;
    grid.setCell(0, 0, QStringLiteral("Nr."));
    grid.setCell(1, 0, QStringLiteral("Cycle Period"));
    for (int row = 1; row <= MaxCycles; ++row) {
        grid.setCell(0, row, QString::number(row));
        if (grid.cell(1, row).isEmpty())
            grid.setCell(1, row, QString::number(row));
    }
    fillDomainGrid(*dialog.DomainGrid, nameOf(s.ParameterNames, 1), nameOf(s.ParameterNames, 2),
                   forms().BoC->imageControlSize());
    dialog.colours->fill();
    fillNameList(dialog.ParHorizontal, parameterNames(s), 0);
    fillNameList(dialog.ParVerticle, parameterNames(s), 1);
    showInFront(dialog);
}

bool ComputeParameterBasins()
{
    TPerCycles& dialog = *forms().PerCycles;
    ModelState& s = state();
    // A model that cannot have parameter basins is refused before its cells are read.
    if (const std::optional<Refusal> refusal = validateParameterBasinsModel(s)) {
        showRefusal(*refusal);
        return false;
    }
    const ParameterBasinsSettings settings = readSettings(dialog);
    if (const std::optional<Refusal> refusal = validateParameterBasins(settings, s)) {
        showRefusal(*refusal);
        return false;
    }
    CellImage image(settings.domain, static_cast<int>(settings.periods.size()), cellColoursOf(s));
    forms().BoC->computeImage(std::move(image), nameOf(s.ParameterNames, settings.horizontalParameter),
                              nameOf(s.ParameterNames, settings.verticalParameter),
                              [&](CellImage& cells, ProgressSink& progress) {
                                  computeParameterBasinsImage(s, settings, cells, progress);
                              });
    dialog.hide();
    return true;
}
