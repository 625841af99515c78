// The cobweb's steps-per-click dialog.
#include "analysis/graphical/Tgrafanit.h"

Tgrafanit::Tgrafanit() : StepCountDialog(QStringLiteral("grafanit")) {}
