// Tick positions and tick label texts of a plot axis.
#pragma once

#include <QString>
#include <qcustomplot.h>

// Places ticks like the library's default ticker and writes their labels with at most
// 15 significant digits, "." as decimal separator: in fixed notation with at most five
// decimals and no trailing zeros ("0.5", "100", "-2.25", "0.00001"); from 10^15 in
// magnitude on, and on an axis whose ticks are less than 10^-5 apart, in the general
// format ("2.5E23", "1.0000001", "3E-7"). A tick that is zero up to rounding noise
// reads "0".
class PlotTicker : public QCPAxisTicker {
public:
    // The label of a tick on an axis whose ticks are `step` apart.
    static QString labelText(double value, double step);

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;

private:
    double m_step = 1;  // of the ticks being labelled
};
