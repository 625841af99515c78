// The settings dialog of the basins of attraction; its Run computes the basin image.
#include "analysis/basins/TBasins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analysis/basins/BasinsCore.h"
#include "analysis/basins/TBoA.h"
#include "analysis/image/CellColourControls.h"
#include "analysis/image/DomainGrid.h"
#include "analysis/image/StringGrid.h"
#include "analysis/phase/Tform2dsettings.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/NumberText.h"
#include "shell/Forms.h"
#include "shell/model/ModelState.h"
#include "shell/model/Recompute.h"
#include "shell/TParameters.h"
#include "stepping/Noise.h"

namespace {

constexpr int CycleFindingPoints = 100;

QString nameOf(const NameTable& names, int slot)
{
    return slot >= 1 && slot <= MaxSlots ? QString::fromStdString(names[slot]) : QString();
}

// The phase plot's settings for a short orbit from which a cycle point can be read: 100
// points after the basins' transient, drawn as squares.
void prepareCycleFindingRun(int transient)
{
    QWidget* settings = forms().form2dsettings;
    if (!settings)
        return;
    if (auto* plotted = settings->findChild<QSpinBox*>(QStringLiteral("SpinEdit1")))
        plotted->setValue(CycleFindingPoints);
    if (auto* notPlotted = settings->findChild<QSpinBox*>(QStringLiteral("SpinEdit2")))
        notPlotted->setValue(transient);
    if (auto* squares = settings->findChild<QCheckBox*>(QStringLiteral("plotboxes")))
        squares->setChecked(true);
}

BasinsSettings readSettings(const TBasins& dialog, const ModelState& s)
{
    BasinsSettings settings;
    const StringGrid& grid = *dialog.CycleGrid;
    const int cycleCount = grid.rowCount() - 1;
    settings.horizontalVariable = dialog.VarHorizontal->currentIndex() + 1;
    settings.verticalVariable = dialog.VarVerticle->currentIndex() + 1;
    settings.transient = spinEditValue(dialog.StartIterations);
    settings.maxDistance = spinEditValue(dialog.MaxDistance);
    for (int c = 1; c <= cycleCount; ++c) {
        BasinCycle cycle;
        cycle.period = cellInteger(grid, 1, c);
        for (int k = 1; k <= s.NumVariables; ++k)
            cycle.point[k] = cellReal(grid, k + 1, c);
        settings.cycles.push_back(cycle);
    }
    settings.domain = readDomainGrid(*dialog.DomainGrid);
    settings.epsilon = parseReal(dialog.Epsilon->text().toStdString());
    settings.allDimensions = dialog.alldim->isChecked();
    return settings;
}

QHBoxLayout* labelled(const QString& caption, QWidget* field)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption));
    row->addWidget(field);
    return row;
}

}

TBasins::TBasins()
    : MervikWindow(QStringLiteral("Basins"), QStringLiteral("Settings Basin of Atraction"))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    closeOnEscape();

    NumCycles = namedSpinEdit("NumCycles", 1, MaxCycles, 1);
    Epsilon = namedEdit("Epsilon", QStringLiteral("0.001"));
    VarHorizontal = namedList("VarHorizontal");
    VarVerticle = namedList("VarVerticle");
    StartIterations = namedSpinEdit("StartIterations", 10, 10000, 200);
    MaxDistance = namedSpinEdit("MaxDistance", 10, 10000, 1000);
    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* settings = new QGridLayout(GroupBox1);
    settings->addLayout(labelled(QStringLiteral("Number of Stable Cycles"), NumCycles), 0, 0);
    settings->addLayout(labelled(QStringLiteral("Epsilon"), Epsilon), 0, 1);
    settings->addLayout(labelled(QStringLiteral("Variable on Horizontal Axis"), VarHorizontal), 1, 0);
    settings->addLayout(labelled(QStringLiteral("Vertical Axis"), VarVerticle), 1, 1);
    settings->addLayout(labelled(QStringLiteral("Transient Iterations"), StartIterations), 2, 0);
    settings->addLayout(labelled(QStringLiteral("Max Distance"), MaxDistance), 2, 1);

    CycleGrid = new StringGrid("CycleGrid", 2, 2);
    DomainGrid = makeDomainGrid();
    colours = new CellColourControls("NcPanel");
    alldim = namedCheckBox("alldim", QStringLiteral("All dim."), false);
    Button2 = namedButton(QStringLiteral("Run"), "Button2");
    Button1 = namedButton(QStringLiteral("Cancel"), "Button1");

    auto* lower = new QHBoxLayout;
    lower->addWidget(colours);
    lower->addWidget(alldim);
    lower->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(CycleGrid, 1);
    layout->addWidget(DomainGrid);
    layout->addLayout(lower);
    layout->addLayout(buttonRow({Button2, Button1}));
    setMinimumSize(480, 355);
    resize(480, 355);

    CycleGrid->viewport()->installEventFilter(this);
    connect(NumCycles, &QSpinBox::valueChanged, this, [this] { NumCyclesChange(); });
    connect(VarHorizontal, &QComboBox::currentIndexChanged, this, [this] { VarHorizontalClick(); });
    connect(VarVerticle, &QComboBox::currentIndexChanged, this, [this] { VarVerticleClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { runCommand([this] { Button2Click(); }); });
    setCycleTable(this);
}

TBasins::~TBasins()
{
    if (cycleTable() == this)
        setCycleTable(nullptr);
}

void TBasins::NumCyclesChange()
{
    CycleGrid->resizeKeeping(CycleGrid->columnCount(), spinEditValue(NumCycles) + 1);
}

void TBasins::VarHorizontalClick()
{
    if (VarHorizontal->currentIndex() >= 0)
        setDomainTitle(*DomainGrid, 1, VarHorizontal->currentText());
}

void TBasins::VarVerticleClick()
{
    if (VarVerticle->currentIndex() >= 0)
        setDomainTitle(*DomainGrid, 2, VarVerticle->currentText());
}

void TBasins::Button1Click() { close(); }

void TBasins::Button2Click()
{
    reseedIfFixed(state());
    if (!ComputeBasins())
        return;
    TBoA& window = *forms().BoA;
    window.setEnabled(true);
    showInFront(window);
}

void TBasins::FormDblClick()
{
    prepareCycleFindingRun(spinEditValue(StartIterations));
    openParameters(RecomputeCode::CycleFinding, ParametersLock::None);
}

void TBasins::mouseDoubleClickEvent(QMouseEvent* event)
{
    MervikWindow::mouseDoubleClickEvent(event);
    runCommand([this] { FormDblClick(); });
}

bool TBasins::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CycleGrid->viewport() && event->type() == QEvent::MouseButtonDblClick)
        runCommand([this] { FormDblClick(); });
    return MervikWindow::eventFilter(watched, event);
}

int TBasins::horizontalVariable() const { return VarHorizontal->currentIndex() + 1; }

int TBasins::verticalVariable() const { return VarVerticle->currentIndex() + 1; }

void TBasins::storeCycleState(const TStateVector& state, int count)
{
    const int last = spinEditValue(NumCycles);
    int row = 1;
    while (row < last && !CycleGrid->cell(2, row).isEmpty())
        ++row;
    for (int i = 1; i <= count && i <= MaxSlots; ++i)
        CycleGrid->setCell(i + 1, row, QString::fromStdString(formatGeneral(state[i], 15)));
}

void InitBasinsSettings()
{
    TBasins& dialog = *forms().Basins;
    const ModelState& s = state();
    StringGrid& grid = *dialog.CycleGrid;
    grid.resizeKeeping(s.NumVariables + 2, grid.rowCount());
    grid.setCell(0, 0, QStringLiteral("Nr."));
    grid.setCell(1, 0, QStringLiteral("Cycle Period"));
    for (int k = 1; k <= s.NumVariables; ++k)
        grid.setCell(k + 1, 0, nameOf(s.VariableNames, k));
    for (int row = 1; row <= MaxCycles; ++row)
        grid.setCell(0, row, QString::number(row));
    fillDomainGrid(*dialog.DomainGrid, nameOf(s.VariableNames, 1), nameOf(s.VariableNames, 2),
                   forms().BoA->imageControlSize());
    dialog.colours->fill();
    fillNameList(dialog.VarHorizontal, variableNames(s, false), 0);
    fillNameList(dialog.VarVerticle, variableNames(s, false), 1);
    showInFront(dialog);
}

bool ComputeBasins()
{
    TBasins& dialog = *forms().Basins;
    ModelState& s = state();
    // A model that cannot have basins is refused before its cells are read.
    if (const std::optional<Refusal> refusal = validateBasinsModel(s)) {
        showRefusal(*refusal);
        return false;
    }
    const BasinsSettings settings = readSettings(dialog, s);
    if (const std::optional<Refusal> refusal = validateBasins(settings, s)) {
        showRefusal(*refusal);
        return false;
    }
    CellImage image(settings.domain, static_cast<int>(settings.cycles.size()), cellColoursOf(s));
    forms().BoA->computeImage(std::move(image), nameOf(s.VariableNames, settings.horizontalVariable),
                              nameOf(s.VariableNames, settings.verticalVariable),
                              [&](CellImage& cells, ProgressSink& progress) {
                                  computeBasinsImage(s, settings, cells, progress);
                              });
    dialog.hide();
    return true;
}
