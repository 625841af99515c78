// The dialog for the number of generations that one "Next Iteration(s)" click adds to
// the iterating objects.
#pragma once

#include "analysis/plot/StepCountDialog.h"

class Tmanifit : public StepCountDialog {
    Q_OBJECT
public:
    Tmanifit();
};
