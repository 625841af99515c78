#include "analysis/spreadsheet/TSheet.h"

TSheet::TSheet()
    : MervikWindow(QStringLiteral("Sheet"), QStringLiteral("Time Series Sheet"))
{

}
