// The manual-scaling group of the settings dialogs.
#include "platform/ManualScalingGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <initializer_list>

#include "platform/DialogParts.h"
#include "platform/MervikWindow.h"
#include "platform/core/NumberText.h"
#include "platform/plot/core/PlotBounds.h"
#include "platform/UiServices.h"

namespace {

// A bound beyond the double range cannot be an axis' end.
std::optional<long double> boundIn(const QLineEdit* edit)
{
    return tryParseRealInDoubleRange(edit->text().toStdString());
}

}

std::optional<Refusal> refuseUnplottableScaling(const std::optional<ScalingChoice>& scaling)
{
    // An empty choice means that read() met a bound that is not a number, and an automatic one
    // carries no bounds, so neither has anything to check.
    if (!scaling || !scaling->manual)
        return std::nullopt;
    const std::string subject = "The bounds of the manual scaling";
    // The horizontal pair is checked first, and its refusal hides one for the vertical pair. A
    // group without horizontal edits leaves xMin and xMax at 0, and that pair is checked as well.
    if (std::optional<Refusal> refusal = refuseUnplottableBounds(subject, scaling->xMin, scaling->xMax))
        return refusal;
    return refuseUnplottableBounds(subject, scaling->yMin, scaling->yMax);
}

ManualScalingGroup::ManualScalingGroup(const QString& checkCaption, Axes axes)
{
    ManScal = namedCheckBox("ManScal", checkCaption);
    GroupBox2 = new QGroupBox(QStringLiteral("Scaling"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // A layout installed on the group box makes it the parent of every label and edit added below.
    // The check box stays outside the group, so disabling the group cannot lock the user out of
    // it.
    auto* layout = new QGridLayout(GroupBox2);
    // With VerticalOnly these four pointers stay null, and the other methods rely on that to tell
    // the two forms apart.
    if (axes == Axes::Both) {
        Label7 = namedLabel("Label7", QStringLiteral("Min. variable X-ax"));
        scminx = namedEdit("scminx");
        Label8 = namedLabel("Label8", QStringLiteral("Max. variable X-ax"));
        scmaxx = namedEdit("scmaxx");
        layout->addWidget(Label7, 0, 0);
        layout->addWidget(scminx, 0, 1);
        layout->addWidget(Label8, 1, 0);
        layout->addWidget(scmaxx, 1, 1);
    }
    Label5 = namedLabel("Label5", QStringLiteral("Min. variable Y-ax"));
    scminy = namedEdit("scminy");
    Label6 = namedLabel("Label6", QStringLiteral("Max. variable Y-ax"));
    scmaxy = namedEdit("scmaxy");
    layout->addWidget(Label5, 2, 0);
    layout->addWidget(scminy, 2, 1);
    layout->addWidget(Label6, 3, 0);
    layout->addWidget(scmaxy, 3, 1);
    // The toggled signal comes only on a change, so the starting state, unchecked and therefore
    // disabled, has to be applied by hand. The lambda keeps this object's address: the group must
    // stay where it was built for as long as the check box can send signals.
    ManScalClick();
    QObject::connect(ManScal, &QCheckBox::toggled, ManScal, [this] { ManScalClick(); });
}

void ManualScalingGroup::ManScalClick()
{
    const bool manual = ManScal->isChecked();
    GroupBox2->setEnabled(manual);
    // The list names the horizontal controls too; the null test skips them where they were not
    // created.
    for (QWidget* part : std::initializer_list<QWidget*>{Label5, Label6, scmaxy, scminy, Label7, Label8, scmaxx, scminx}) {
        if (part)
            part->setEnabled(manual);
    }
}

std::optional<ScalingChoice> ManualScalingGroup::read() const
{
    ScalingChoice choice;
    choice.manual = ManScal->isChecked();
    // With the box unchecked the edits are not read at all, so leftover text that is no number
    // does not stop an automatic run.
    if (!choice.manual)
        return choice;
    // The horizontal controls are created together, so testing one edit is enough for both.
    if (scmaxx) {
        const std::optional<long double> xMax = boundIn(scmaxx);
        const std::optional<long double> xMin = boundIn(scminx);
        if (!xMax || !xMin)
            return std::nullopt;
        choice.xMax = *xMax;
        choice.xMin = *xMin;
    }
    const std::optional<long double> yMax = boundIn(scmaxy);
    const std::optional<long double> yMin = boundIn(scminy);
    if (!yMax || !yMin)
        return std::nullopt;
    choice.yMax = *yMax;
    choice.yMin = *yMin;
    return choice;
}

void ManualScalingGroup::refuse(QWidget& settingsDialog, QWidget& plotWindow)
{
    // Being static, this uses only the two windows passed in and leaves the edits' texts as typed,
    // ready to be corrected.
    ui().showError(QStringLiteral("Enter numerical values for manual scaling"));
    showInFront(settingsDialog);
    plotWindow.setEnabled(false);
}
