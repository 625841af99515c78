// The shared part of the basin settings dialogs.
#include "analysis/image/BasinSettingsDialog.h"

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
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "shell/core/ModelState.h"

namespace {

// Builds the controls that the basin settings dialogs share and keeps the grids in step with them.
// The number of cycles sets the rows of CycleGrid, and the two axis lists set the row titles of
// DomainGrid. A derived dialog supplies the captions and limits through its config and calls
// fillAxesAndShow with the names to choose from, which fills everything and then shows the window.
constexpr int HorizontalRow = 1;
constexpr int VerticalRow = 2;

QHBoxLayout* labelled(const QString& caption, QWidget* field)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption));
    row->addWidget(field);
    return row;
}

}

BasinSettingsDialog::BasinSettingsDialog(const BasinSettingsConfig& config)
    : MervikWindow(config.objectName, config.caption)
{
    // Resizable, with the system menu and maximise.
    setFrameHints(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                  | Qt::WindowCloseButtonHint);
    closeOnEscape();

    NumCycles = namedSpinEdit("NumCycles", 1, MaxCycles, 1);
    Epsilon = namedEdit("Epsilon", QStringLiteral("0.001"));
    horizontalList = namedList(config.horizontalListName);
    verticalList = namedList(config.verticalListName);
    StartIterations = namedSpinEdit("StartIterations", 10, 10000, config.transientDefault);
    MaxDistance = namedSpinEdit("MaxDistance", config.distanceMinimum, 10000, 1000);
    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* settings = new QGridLayout(GroupBox1);
    settings->addLayout(labelled(config.cyclesCaption, NumCycles), 0, 0);
    settings->addLayout(labelled(QStringLiteral("Epsilon"), Epsilon), 0, 1);
    settings->addLayout(labelled(config.horizontalCaption, horizontalList), 1, 0);
    settings->addLayout(labelled(QStringLiteral("Vertical Axis"), verticalList), 1, 1);
    settings->addLayout(labelled(config.transientCaption, StartIterations), 2, 0);
    settings->addLayout(labelled(config.distanceCaption, MaxDistance), 2, 1);

    // Two rows match the initial single cycle; NumCyclesChange keeps this relation from then on.
    CycleGrid = new StringGrid("CycleGrid", 2, 2);
    DomainGrid = makeDomainGrid();
    colours = new CellColourControls(config.nonConvergencePanelName);
    Button2 = namedButton(QStringLiteral("Run"), "Button2");
    Button1 = namedButton(QStringLiteral("Cancel"), "Button1");

    m_lowerRow = new QHBoxLayout;
    m_lowerRow->addWidget(colours);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    // The stretch factor gives the cycle table the extra height when the dialog is enlarged.
    layout->addWidget(CycleGrid, 1);
    layout->addWidget(DomainGrid);
    layout->addLayout(m_lowerRow);
    layout->addLayout(buttonRow({Button2, Button1}));
    // The layout keeps the window from growing smaller than its controls need.
    resize(config.clientSize.expandedTo(layout->sizeHint()));

    // Connected only after all controls exist, because the handlers use CycleGrid and DomainGrid,
    // and setting up the controls could otherwise call them too early.
    connect(NumCycles, &QSpinBox::valueChanged, this, [this] { NumCyclesChange(); });
    // This signal also comes when code changes the selection, not only on a click, so refilling a
    // list can update the domain titles as well.
    connect(horizontalList, &QComboBox::currentIndexChanged, this, [this] { horizontalListClick(); });
    connect(verticalList, &QComboBox::currentIndexChanged, this, [this] { verticalListClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { runCommand([this] { Button2Click(); }); });
}

void BasinSettingsDialog::NumCyclesChange()
{
    // One row more than there are cycles: 3 cycles give 4 rows. The column count is passed on
    // unchanged.
    CycleGrid->resizeKeeping(CycleGrid->columnCount(), spinEditValue(NumCycles) + 1);
}

void BasinSettingsDialog::horizontalListClick()
{
    // The index is -1 while the list is empty or has no selection; the old title then stays.
    if (horizontalList->currentIndex() >= 0)
        setDomainTitle(*DomainGrid, HorizontalRow, horizontalList->currentText());
}

void BasinSettingsDialog::verticalListClick()
{
    if (verticalList->currentIndex() >= 0)
        setDomainTitle(*DomainGrid, VerticalRow, verticalList->currentText());
}

void BasinSettingsDialog::Button1Click() { close(); }

// The list counts from 0 and the name tables from 1: the first entry gives 1, and no selection
// gives 0.
int BasinSettingsDialog::horizontalChoice() const { return horizontalList->currentIndex() + 1; }

int BasinSettingsDialog::verticalChoice() const { return verticalList->currentIndex() + 1; }

void BasinSettingsDialog::fillAxesAndShow(const std::vector<std::string>& names)
{
    // A model with a single name has none for the vertical axis; it gets an empty title instead of
    // a read past the end of the vector.
    const auto nameAt = [&names](std::size_t i) {
        return i < names.size() ? QString::fromStdString(names[i]) : QString();
    };
    // The grid comes before the lists, whose change handlers write titles into it. The size of the
    // image control serves for the default resolutions.
    fillDomainGrid(*DomainGrid, nameAt(0), nameAt(1), imageWindow().imageControlSize());
    colours->fill();
    fillNameList(horizontalList, names, 0);
    fillNameList(verticalList, names, 1);
    // Shown last, so that the dialog appears with its fields already filled.
    showInFront(*this);
}
