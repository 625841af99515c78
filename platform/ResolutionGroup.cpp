// The resolution part of the sweep dialogs.
#include "platform/ResolutionGroup.h"

#include <QCheckBox>
#include <QLineEdit>

#include "platform/DialogParts.h"
#include "platform/core/NumberText.h"

ResolutionGroup::ResolutionGroup(const QString& checkCaption)
{
    CheckBox1 = namedCheckBox("CheckBox1", checkCaption);
    resol = namedEdit("resol");
    resol->hide();
    // The lambda holds `this`, so the group must stay at its address while the box can still emit.
    QObject::connect(CheckBox1, &QCheckBox::toggled, CheckBox1, [this] { CheckBox1Click(); });
}

// Hiding leaves the text in place, so checking the box again shows the earlier number.
void ResolutionGroup::CheckBox1Click() { resol->setVisible(CheckBox1->isChecked()); }

void ResolutionGroup::offer(int resolution)
{
    if (resol->text().isEmpty())
        resol->setText(QString::number(resolution));
}

std::optional<int> ResolutionGroup::read() const
{
    // The box decides, not the text: a number left in the hidden edit is ignored.
    if (!CheckBox1->isChecked())
        return std::nullopt;
    return parseInteger(resol->text().toStdString());
}
