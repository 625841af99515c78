// Tick positions and label texts of a plot axis.
#include "platform/plot/PlotTicker.h"

#include <cmath>
#include <string>

#include "platform/core/NumberText.h"

namespace {

constexpr int labelDecimals = 5;
constexpr int labelPrecision = 15;
// From here on a fixed label would need more than 15 digits.
constexpr double largestFixedLabel = 1e15;
// Below this step five decimals cannot tell the ticks apart.
constexpr double smallestFixedStep = 1e-5;
// A tick closer to zero than this part of the step is zero with rounding noise.
constexpr double zeroNoise = 1e-9;

}

QString PlotTicker::labelText(double value, double step)
{
    if (!std::isfinite(value))
        return QString::fromStdString(formatGeneral(value));
    if (std::fabs(value) < std::fabs(step) * zeroNoise)
        return QStringLiteral("0");
    if (std::fabs(value) >= largestFixedLabel || std::fabs(step) < smallestFixedStep)
        return QString::fromStdString(formatGeneral(value, labelPrecision));
    std::string text = formatFixed(value, labelPrecision, labelDecimals);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return QString::fromStdString(text);
}

QVector<double> PlotTicker::createTickVector(double tickStep, const QCPRange& range)
{
    m_step = tickStep;
    return QCPAxisTicker::createTickVector(tickStep, range);
}

QString PlotTicker::getTickLabel(double tick, const QLocale&, QChar, int) { return labelText(tick, m_step); }
