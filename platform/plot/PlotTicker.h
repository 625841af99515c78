// Tick positions and tick label texts of a plot axis.
#pragma once

#include <QString>
#include <qcustomplot.h>

// Places ticks like the library's default ticker and writes their labels in fixed
// notation with at most five decimals, no trailing zeros and never an exponent
// ("0.5", "100", "-2.25", "0.00001", "1000000"), "." as decimal separator.
class PlotTicker : public QCPAxisTicker {
public:
    static QString labelText(double value);

protected:
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;
};
