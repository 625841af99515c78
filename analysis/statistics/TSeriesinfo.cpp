#include "analysis/statistics/TSeriesinfo.h"

TSeriesinfo::TSeriesinfo()
    : MervikWindow(QStringLiteral("Seriesinfo"), QStringLiteral("Series Information"))
{

}
