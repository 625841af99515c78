// The dialog that sets the noise added to one variable.
#pragma once

#include <QCheckBox>

#include "platform/MervikWindow.h"

class TNoiseForm : public MervikWindow {
    Q_OBJECT
public:
    TNoiseForm();

    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* fix_rnd = nullptr;
};
