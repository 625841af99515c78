// The dialog for the number of cobweb steps that one "Next Iteration(s)" click draws.
#pragma once

#include "analysis/plot/StepCountDialog.h"

class Tgrafanit : public StepCountDialog {
    Q_OBJECT
public:
    Tgrafanit();
};
