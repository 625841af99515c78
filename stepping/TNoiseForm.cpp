#include "stepping/TNoiseForm.h"

TNoiseForm::TNoiseForm()
    : MervikWindow(QStringLiteral("NoiseForm"), QStringLiteral("Noise"))
{
    closeOnEscape();
    CheckBox1 = new QCheckBox(QStringLiteral("     Enable Noise Addition"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    fix_rnd = new QCheckBox(QStringLiteral("     Fix Random Seed For Each Run"), this);
    fix_rnd->setObjectName(QStringLiteral("fix_rnd"));
}
