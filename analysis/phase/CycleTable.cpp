// The basins dialog's cycle table, as the phase plot reaches it.
#include "analysis/phase/CycleTable.h"

namespace {
CycleTable* registered = nullptr;
}

CycleTable* cycleTable() { return registered; }

void setCycleTable(CycleTable* table) { registered = table; }
