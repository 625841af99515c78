#include "output/TTSEPSform.h"

TTSEPSform::TTSEPSform()
    : MervikWindow(QStringLiteral("TSEPSform"), QStringLiteral("EPS plot"))
{
    closeOnEscape();
}
