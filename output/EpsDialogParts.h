// What the two EPS dialogs, the line plots' and the basin images', do alike beside their
// axes grid: their two ways out, Save As through gnuplot and Edit Plot through the
// script editor.
#pragma once

#include <functional>
#include <string>

#include "platform/UiServices.h"

// Writes the dialog's script for this EPS file into GnuplotScriptFile (or throws).
using EpsScriptWriter = std::function<void(const std::string& epsFile)>;

// Save As: asks for the EPS file (the dialog opens in WorkDir), writes the script for it
// and starts gnuplot on the script file. True when gnuplot started, after which the
// dialog closes; false after a cancel (nothing written) or when gnuplot could not be
// started (its message has been shown).
bool saveEpsFigure(FileDialogRequest request, const EpsScriptWriter& writeScript);

// Edit Plot (Adv): the script for WorkDir + "myplot.eps", opened in the script editor.
void editEpsScript(const EpsScriptWriter& writeScript);
