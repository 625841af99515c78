// What differs between the two windows that share BasinImageWindow.
#pragma once

#include <QString>
#include <vector>

#include "analysis/image/core/CellImage.h"
#include "shell/core/Recompute.h"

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
    // The main window's items that fill the settings dialog, and the parameters dialog's
    // Tag after which the visible window computes its last run again.
    std::vector<const char*> commandItems;
    int recomputeCode = RecomputeCode::None;
    RecomputeBranch recomputeBranch = RecomputeBranch::Basins;
};
