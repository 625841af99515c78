// What the phase plot's cycle-finding mode needs of the basins dialog, which registers
// itself here: its two axis variables and the table of cycles into which a run stores
// the orbit's final state.
#pragma once

#include "shell/core/ModelState.h"

class CycleTable {
public:
    virtual ~CycleTable() = default;

    // The 1-based state slots of the dialog's horizontal and vertical axis variables.
    virtual int horizontalVariable() const = 0;
    virtual int verticalVariable() const = 0;
    // Writes variables 1 .. count of state into the row that the next found cycle takes
    // (the first row whose point is empty, within the table's bounds); the period column
    // stays as it is.
    virtual void storeCycleState(const TStateVector& state, int count) = 0;
};

// The registered table; null until the basins dialog registers one (runs in
// cycle-finding mode then store nothing).
CycleTable* cycleTable();
void setCycleTable(CycleTable* table);
