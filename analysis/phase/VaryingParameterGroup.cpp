// The varying-parameter group of the phase and delay settings dialogs.
#include "analysis/phase/VaryingParameterGroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "analysis/common/core/ParameterSweep.h"
#include "platform/DialogParts.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"
#include "shell/core/ModelState.h"

// Holds the widgets that pick one model parameter with its two bounds, and separately the bounds
// that the slider runs over. fill() loads the widgets from the model, parChange() reloads both
// bounds when the user picks another parameter, and read() turns the texts into a checked choice
// without changing anything. take() then copies such a choice into VaryParMin and VaryParMax, so
// typing in the edits does not by itself move the slider's bounds.
VaryingParameterGroup::VaryingParameterGroup()
{
    GroupBox3 = new QGroupBox(QStringLiteral("Varying parameter"));
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    Label9 = namedLabel("Label9", QStringLiteral("Parameter"));
    par = namedList("par");
    Label10 = namedLabel("Label10", QStringLiteral("Min value"));
    parmin = namedEdit("parmin");
    Label11 = namedLabel("Label11", QStringLiteral("Max value"));
    parmax = namedEdit("parmax");
    Label12 = namedLabel("Label12", QStringLiteral("# steps in slidebar"));
    Edit1 = namedEdit("Edit1", QStringLiteral("100"));
    auto* layout = new QGridLayout(GroupBox3);
    int row = 0;
    for (auto [label, field] : {std::pair<QLabel*, QWidget*>{Label9, par}, {Label10, parmin}, {Label11, parmax},
                                {Label12, Edit1}}) {
        layout->addWidget(label, row, 0);
        layout->addWidget(field, row, 1);
        ++row;
    }
    // Only the user's choice refills the bounds; the program's filling sets them itself.
    QObject::connect(par, &QComboBox::activated, par, [this] { parChange(); });
}

void VaryingParameterGroup::fill(const ModelState& s)
{
    fillNameList(par, parameterNames(s));
    // ParameterValues is counted from 1, so slot 1 belongs to list index 0. Without parameters
    // both edits are emptied, and read() does not parse them.
    const QString value =
        s.NumParameters >= 1 ? QString::fromStdString(formatGeneral(s.ParameterValues[1])) : QString();
    // Both bounds start out equal, which is an empty range: sliderPosition() gives 0 for it until
    // the user enters different bounds.
    parmin->setText(value);
    parmax->setText(value);
}

int VaryingParameterGroup::parameter() const
{
    // A parameter file may have shortened the model's list since the dialog was filled.
    const int chosen = par->currentIndex() + 1;
    // With a list filled from four parameters and a model that now has two, index 3 gives 4, which
    // exceeds 2, so the result is 0. An empty selection has index -1 and gives 0 as well.
    return chosen >= 1 && chosen <= par->count() && chosen <= state().NumParameters ? chosen : 0;
}

VaryingParameterChoice VaryingParameterGroup::read() const
{
    VaryingParameterChoice choice;
    choice.parameter = parameter();
    if (choice.parameter >= 1) {
        choice.min = parseReal(parmin->text().toStdString());
        choice.max = parseReal(parmax->text().toStdString());
        if (const std::optional<Refusal> refusal = validateParameterBounds(choice.min, choice.max))
            throw CommandError(refusal->message);
    }
    return choice;
}

int VaryingParameterGroup::steps() const { return parseInteger(Edit1->text().toStdString()); }

void VaryingParameterGroup::take(const VaryingParameterChoice& choice)
{
    // The slider arithmetic takes doubles. read() has turned away bounds beyond their range, so a
    // choice from there stays finite in these casts.
    VaryParMin = static_cast<double>(choice.min);
    VaryParMax = static_cast<double>(choice.max);
}

void VaryingParameterGroup::parChange()
{
    const int chosen = parameter();
    // Guards the array access below; without a valid slot the edits keep their text.
    if (chosen < 1)
        return;
    const QString value = QString::fromStdString(formatGeneral(state().ParameterValues[chosen]));
    parmin->setText(value);
    parmax->setText(value);
}
