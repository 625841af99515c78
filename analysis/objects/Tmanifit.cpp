// The iterating objects' steps-per-click dialog.
#include "analysis/objects/Tmanifit.h"

Tmanifit::Tmanifit() : StepCountDialog(QStringLiteral("manifit")) {}
