// What differs between the two windows that share BasinImageWindow.
#pragma once

#include <QString>

#include "analysis/image/core/CellImage.h"

struct BasinImageConfig {
    QString objectName;
    QString caption;
    // The File menu's captions differ in their accelerators.
    QString saveAsCaption = QStringLiteral("&Save As...");
    QString printCaption = QStringLiteral("&Print...");
    QString closeCaption = QStringLiteral("&Close");
    bool separatorAfterClose = true;
    QString parametersCaption = QStringLiteral("Parameters...");
    // Save Data asks for the classes from this one to the last cycle.
    CellClass lowestSavedClass = Divergence;
};
