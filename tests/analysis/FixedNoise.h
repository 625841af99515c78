// Window tests with noise: switches it on through the noise dialog, with a fixed seed
// that the reseeding run handlers restart from.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "stepping/TNoiseForm.h"

inline void switchOnFixedNoise(const char* standardDeviation, const char* seed)
{
    forms().Form1->AddNoise1->trigger();
    TNoiseForm& noise = *forms().NoiseForm;
    noise.CheckBox1->setChecked(true);
    noise.Edit1->setText(QString::fromLatin1(standardDeviation));
    noise.Edit3->setText(QString::fromLatin1(seed));
    noise.fix_rnd->setChecked(true);
    noise.Button1->click();
    ASSERT_TRUE(state().NoiseEnabled);
}
