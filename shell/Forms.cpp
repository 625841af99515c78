// The running session's windows, filled by the session's window table.
#include "shell/Forms.h"

Forms& forms()
{
    static Forms theForms;
    return theForms;
}
