#include "platform/plot/PlotTicker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/NumberText.h"

namespace {

constexpr int labelDecimals = 5;
constexpr int labelPrecision = 15;

// Digits before the point of |value|, at least 1.
int integerDigits(double value)
{
    const double magnitude = std::fabs(value);
    return magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
}

}

QString PlotTicker::labelText(double value)
{
    if (!std::isfinite(value))
        return QString::fromStdString(formatGeneral(value));
    // From 2^53 on a double has no fraction, and the number text's precision cap would
    // turn the label scientific: write the integer's digits directly ("%.0f" has no
    // decimal separator, so the locale does not matter).
    if (std::fabs(value) >= 0x1p53) {
        char digits[400];
        std::snprintf(digits, sizeof digits, "%.0f", value);
        return QString::fromLatin1(digits);
    }
    // One more significant digit than the integer part needs keeps big values out of
    // the fixed format's scientific fallback, also when rounding adds a digit.
    const int precision = std::max(labelPrecision, integerDigits(value) + 1);
    std::string text = formatFixed(value, precision, labelDecimals);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    // A tick that is zero up to rounding noise (-1e-17) reads "0", not "-0".
    if (text == "-0")
        text = "0";
    return QString::fromStdString(text);
}

QString PlotTicker::getTickLabel(double tick, const QLocale&, QChar, int)
{
    return labelText(tick);
}
