#include "shell/TModelstring.h"

TModelstring::TModelstring()
    : MervikWindow(QStringLiteral("Modelstring"), QStringLiteral("Model"))
{
    closeOnEscape();
}
