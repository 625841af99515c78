// The steps-per-click dialog.
#include "analysis/plot/StepCountDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include "platform/DialogParts.h"

// Builds a tool window with a spin box between two labels; nothing confirms the choice, so
// stepCount reads whatever the box holds at the moment of the call.
StepCountDialog::StepCountDialog(const QString& objectName)
    : MervikWindow(objectName, QStringLiteral("# time steps"))
{
    // A tool window with its close box only.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    closeOnEscape();
    Label1 = namedLabel("Label1", QStringLiteral("Select the"));
    // The lower limit of 1 keeps a click from taking no step at all.
    SpinEdit1 = namedSpinEdit("SpinEdit1", 1, 1000, 1);
    Label2 = namedLabel("Label2", QStringLiteral("time steps"));
    auto* layout = new QHBoxLayout(this);
    // Holds the window at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addWidget(SpinEdit1);
    layout->addWidget(Label2);
}

int StepCountDialog::stepCount() const { return spinEditValue(SpinEdit1); }
