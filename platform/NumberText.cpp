/*
 * Turns numbers into text and text into numbers through the C library: snprintf writes the long
 * doubles, strtold and strtol read. The readers come in pairs, a try form that returns nothing for
 * bad text and a form that calls it and throws ConversionError, so both accept the same texts.
 */
#include "platform/NumberText.h"

#include <cstdio>

#include "platform/Errors.h"

// Provisional implementation; replaced by the exact one.
std::string formatGeneral(long double value, int precision)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Lg", precision, value);
    return buffer;
}

std::string formatFixed(long double value, int, int decimals)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
    return buffer;
}

std::string formatSeriesValue(long double value) { return formatFixed(value, 18, 10); }

std::string formatDefaultReal(long double value)
{
    char buffer[64];
    // The blank in the format keeps a place for the sign: 1.5 becomes " 1.50000000000000E+00".
    std::snprintf(buffer, sizeof buffer, "% .14LE", value);
    return buffer;
}

std::optional<long double> tryParseReal(const std::string& text)
{
    char* end = nullptr;
    const long double value = std::strtold(text.c_str(), &end);
    // Reading must reach the end, so "12abc" is refused. Empty text is tested separately because
    // it ends at once and would pass as 0.
    if (text.empty() || *end != '\0')
        return std::nullopt;
    return value;
}

long double parseReal(const std::string& text)
{
    if (auto value = tryParseReal(text))
        return *value;
    throw ConversionError("'" + text + "' is not a valid floating point value");
}

std::optional<int> tryParseInteger(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0')
        return std::nullopt;
    return static_cast<int>(value);
}

int parseInteger(const std::string& text)
{
    if (auto value = tryParseInteger(text))
        return *value;
    throw ConversionError("'" + text + "' is not a valid integer value");
}
