// The axes grid of the EPS dialogs.
#include "output/EpsAxesGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/Command.h"
#include "platform/DialogParts.h"

namespace {

// Builds the controls for title, axis labels and ranges, lays them out, and ties the visibility of
// the range parts to the Autoscale boxes. The constructor creates the controls, axesGrid places
// them, and followAutoscale connects the boxes; both click handlers end in this helper. The parts
// must sit in the dialog's layout before it runs, because showing a widget without a parent opens
// it as a window of its own.
void showWhileUnchecked(const QCheckBox* autoscale, std::initializer_list<QWidget*> rangeParts)
{
    const bool ranged = !autoscale->isChecked();
    for (QWidget* part : rangeParts)
        part->setVisible(ranged);
}

}

EpsAxesGrid::EpsAxesGrid(bool autoscaled)
{
    Title = namedEdit("Title");
    ELabX = namedEdit("ELabX");
    ELabY = namedEdit("ELabY");
    Yrotate = namedCheckBox("Yrotate", QStringLiteral("Rotate"));
    // The start state is set before followAutoscale connects anything, so the dialogs call the two
    // click handlers themselves to bring the range parts in line.
    AutoscaleX = namedCheckBox("AutoscaleX", QStringLiteral("Autoscale"), autoscaled);
    AutoscaleY = namedCheckBox("AutoscaleY", QStringLiteral("Autoscale"), autoscaled);
    MinX = namedEdit("MinX");
    MaxX = namedEdit("MaxX");
    MinY = namedEdit("MinY");
    MaxY = namedEdit("MaxY");
    // Created without a parent; they get one when the dialog installs the layout that holds the
    // grid.
    m_minXLabel = new QLabel(QStringLiteral("Min"));
    m_maxXLabel = new QLabel(QStringLiteral("Max"));
    m_minYLabel = new QLabel(QStringLiteral("Min"));
    m_maxYLabel = new QLabel(QStringLiteral("Max"));
}

QGridLayout* EpsAxesGrid::axesGrid(int titleColumns)
{
    auto* grid = new QGridLayout;
    // Spans the "X:" and "Label" columns, so the title edit starts above the label edits. With
    // titleColumns 5 it covers columns 2 to 6 and leaves 7 and 8 to the dialog.
    grid->addWidget(new QLabel(QStringLiteral("Title")), 0, 0, 1, 2);
    grid->addWidget(Title, 0, 2, 1, titleColumns);
    grid->addWidget(new QLabel(QStringLiteral("X:")), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Label")), 1, 1);
    grid->addWidget(ELabX, 1, 2);
    grid->addWidget(AutoscaleX, 1, 4);
    grid->addWidget(m_minXLabel, 1, 5);
    grid->addWidget(MinX, 1, 6);
    grid->addWidget(m_maxXLabel, 1, 7);
    grid->addWidget(MaxX, 1, 8);
    grid->addWidget(new QLabel(QStringLiteral("Y:")), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Label")), 2, 1);
    grid->addWidget(ELabY, 2, 2);
    grid->addWidget(Yrotate, 2, 3);
    grid->addWidget(AutoscaleY, 2, 4);
    grid->addWidget(m_minYLabel, 2, 5);
    grid->addWidget(MinY, 2, 6);
    grid->addWidget(m_maxYLabel, 2, 7);
    grid->addWidget(MaxY, 2, 8);
    return grid;
}

void EpsAxesGrid::followAutoscale(QObject* owner)
{
    // The connection ends with owner, but the lambda uses this grid, so the grid must live as long
    // as owner does.
    QObject::connect(AutoscaleX, &QCheckBox::toggled, owner, [this] { runCommand([this] { AutoscaleXClick(); }); });
    QObject::connect(AutoscaleY, &QCheckBox::toggled, owner, [this] { runCommand([this] { AutoscaleYClick(); }); });
}

void EpsAxesGrid::AutoscaleXClick() { showWhileUnchecked(AutoscaleX, {m_minXLabel, MinX, m_maxXLabel, MaxX}); }

void EpsAxesGrid::AutoscaleYClick() { showWhileUnchecked(AutoscaleY, {m_minYLabel, MinY, m_maxYLabel, MaxY}); }

std::string EpsAxesGrid::text(const QLineEdit* edit) { return edit->text().toStdString(); }

bool EpsAxesGrid::rotated() const { return Yrotate->isChecked(); }
