// Numbers as text: exact decimal digits of long double values, the program's number
// formats built on them, and strict reading of reals and integers.
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <new>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/FpFaults.h"

namespace {

// The exact mantissa of a long double must fit a 64-bit integer (x86 extended precision).
static_assert(std::numeric_limits<long double>::digits <= 64);

// A non-negative decimal number d0.d1d2... x 10^exponent. `digits` has no leading or
// trailing zeros; it is empty for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

constexpr std::uint32_t WordBase = 1000000000;  // 10^9: one word of the big integer

// words := words * factor, on a little-endian big integer in base 10^9.
void multiply(std::vector<std::uint32_t>& words, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& word : words) {
        const std::uint64_t product = std::uint64_t(word) * factor + carry;
        word = std::uint32_t(product % WordBase);
        carry = product / WordBase;
    }
    for (; carry != 0; carry /= WordBase)
        words.push_back(std::uint32_t(carry % WordBase));
}

// The nine decimal digits of one word, leading zeros included.
void appendWord(std::string& text, std::uint32_t word)
{
    char digits[9];
    for (int i = 8; i >= 0; --i, word /= 10)
        digits[i] = char('0' + word % 10);
    text.append(digits, 9);
}

// The exact decimal expansion of a finite long double's magnitude. The value is an
// integer mantissa m times 2^e, so its expansion ends: m * 2^e for e >= 0, and
// m * 5^-e * 10^e for e < 0. About a microsecond for values in the double range, up to
// a few milliseconds at the ends of the long double range (thousands of digits).
Decimal exactDecimal(long double value)
{
    if (value == 0)
        return {};
    int binaryExponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &binaryExponent);
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    binaryExponent -= 64;
    for (; (mantissa & 1U) == 0; mantissa >>= 1)
        ++binaryExponent;

    std::vector<std::uint32_t> words;
    for (; mantissa != 0; mantissa /= WordBase)
        words.push_back(std::uint32_t(mantissa % WordBase));

    int decimalShift = 0;
    if (binaryExponent >= 0) {
        for (int left = binaryExponent; left > 0; left -= 28)
            multiply(words, std::uint32_t(1) << std::min(left, 28));
    } else {
        constexpr std::uint32_t powersOfFive[] = {1,       5,        25,        125,
                                                  625,     3125,     15625,     78125,
                                                  390625,  1953125,  9765625,   48828125,
                                                  244140625, 1220703125};
        for (int left = -binaryExponent; left > 0; left -= 13)
            multiply(words, powersOfFive[std::min(left, 13)]);
        decimalShift = binaryExponent;
    }

    Decimal exact;
    exact.digits = std::to_string(words.back());
    for (auto word = words.rbegin() + 1; word != words.rend(); ++word)
        appendWord(exact.digits, *word);
    exact.exponent = int(exact.digits.size()) - 1 + decimalShift;
    exact.digits.erase(exact.digits.find_last_not_of('0') + 1);
    return exact;
}

// Rounds so that the last kept digit stands for 10^place, halves away from zero: from
// exact digits that is "round up when the first dropped digit is 5 or more". A value
// below half of 10^place becomes zero.
Decimal roundAtPlace(Decimal number, int place)
{
    const int keep = number.exponent - place + 1;
    if (keep >= int(number.digits.size()))
        return number;
    if (keep < 0)
        return {};
    const bool roundUp = number.digits[keep] >= '5';
    number.digits.resize(keep);
    if (roundUp) {
        while (!number.digits.empty() && number.digits.back() == '9')
            number.digits.pop_back();
        if (number.digits.empty()) {
            number.digits.assign(1, '1');
            ++number.exponent;
        } else {
            ++number.digits.back();
        }
    }
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    if (number.digits.empty())
        number.exponent = 0;
    return number;
}

Decimal roundToSignificant(const Decimal& number, int significant)
{
    return roundAtPlace(number, number.exponent - significant + 1);
}

// The digit that stands for 10^place.
char digitAt(const Decimal& number, int place)
{
    const int index = number.exponent - place;
    return index >= 0 && index < int(number.digits.size()) ? number.digits[index] : '0';
}

// Positional notation: the integer digits (at least "0"), then exactly `decimals`
// decimals after a "." when `decimals` > 0.
std::string positional(const Decimal& number, int decimals)
{
    std::string text;
    for (int place = std::max(number.exponent, 0); place >= 0; --place)
        text += digitAt(number, place);
    if (decimals > 0) {
        text += '.';
        for (int place = -1; place >= -decimals; --place)
            text += digitAt(number, place);
    }
    return text;
}

// The decimals that a positional text needs to show every digit.
int decimalsNeeded(const Decimal& number)
{
    return std::max(0, int(number.digits.size()) - 1 - number.exponent);
}

// Scientific notation of the general format: "1.5E-7", "2E20".
std::string scientific(const Decimal& number)
{
    std::string text(1, number.digits[0]);
    if (number.digits.size() > 1)
        text += '.' + number.digits.substr(1);
    return text + 'E' + std::to_string(number.exponent);
}

// "E" form of the file formats: exponent sign and exactly four digits ("+0040").
std::string fourDigitExponent(int exponent)
{
    std::string digits = std::to_string(std::abs(exponent));
    digits.insert(0, 4 - std::min<std::size_t>(4, digits.size()), '0');
    return (exponent < 0 ? "-" : "+") + digits;
}

int clampedPrecision(int precision) { return std::clamp(precision, 2, 18); }

// The general and fixed formats' texts for NaN and the infinities.
std::string nonFiniteText(long double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// The file forms' texts for NaN and the infinities.
std::string nonFiniteFileText(long double value)
{
    if (std::isnan(value))
        return "Nan";
    return value < 0 ? "-Inf" : "+Inf";
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips the decimal digits from `position`; returns how many there were.
std::size_t skipDigits(const std::string& text, std::size_t& position)
{
    const std::size_t start = position;
    while (position < text.size() && isDigit(text[position]))
        ++position;
    return position - start;
}

void skipSign(const std::string& text, std::size_t& position)
{
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        ++position;
}

// Sign, digits with an optional "." (at least one digit on either side), and an
// optional exponent with at least one digit; nothing else.
bool isDecimalReal(const std::string& text)
{
    std::size_t position = 0;
    skipSign(text, position);
    std::size_t mantissaDigits = skipDigits(text, position);
    if (position < text.size() && text[position] == '.') {
        ++position;
        mantissaDigits += skipDigits(text, position);
    }
    if (mantissaDigits == 0)
        return false;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        skipSign(text, position);
        if (skipDigits(text, position) == 0)
            return false;
    }
    return position == text.size();
}

// The "C" locale as an object, so that reading never depends on the process's locale.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (locale == locale_t(nullptr))
        throw std::bad_alloc();
    return locale;
}

// Correctly rounded conversion of a text that isDecimalReal accepted; nothing for a
// magnitude beyond the long double range (a value below it becomes 0 or subnormal).
// The caller's fault flags are kept: the library signals overflow through them.
std::optional<long double> convertDecimalReal(const std::string& text)
{
    std::fexcept_t savedFlags;
    std::fegetexceptflag(&savedFlags, FpFaultFlags);
    char* end = nullptr;
    const long double value = strtold_l(text.c_str(), &end, cLocale());
    std::fesetexceptflag(&savedFlags, FpFaultFlags);
    if (end != text.c_str() + text.size() || std::isinf(value))
        return std::nullopt;
    return value;
}

} // namespace

std::string formatGeneral(long double value, int precision)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return "0";
    const int digits = clampedPrecision(precision);
    const Decimal rounded = roundToSignificant(exactDecimal(value), digits);
    const std::string sign = value < 0 ? "-" : "";
    if (rounded.exponent >= -4 && rounded.exponent < digits)
        return sign + positional(rounded, decimalsNeeded(rounded));
    return sign + scientific(rounded);
}

std::string formatFixed(long double value, int precision, int decimals)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const int digits = clampedPrecision(precision);
    decimals = std::max(decimals, 0);
    const Decimal exact = exactDecimal(value);
    const std::string sign = value < 0 ? "-" : "";
    const Decimal atPrecision = roundToSignificant(exact, digits);
    if (atPrecision.exponent >= digits)
        return sign + scientific(atPrecision);

    // The coarser of the two last places wins: the precision's or the decimals'.
    const Decimal rounded = roundAtPlace(exact, std::max(exact.exponent - digits + 1, -decimals));
    return (rounded.digits.empty() ? "" : sign) + positional(rounded, decimals);
}

std::string exactSeriesValue(long double value)
{
    if (!std::isfinite(value))
        return nonFiniteFileText(value);
    const Decimal exact = exactDecimal(value);
    if (exact.exponent >= 36) {
        const Decimal rounded = roundToSignificant(exact, 2);
        return std::string(value < 0 ? "-" : " ") + rounded.digits[0] + '.'
               + digitAt(rounded, rounded.exponent - 1) + 'E' + fourDigitExponent(rounded.exponent);
    }
    // A negative value keeps its sign even when it rounds to zero.
    std::string text = positional(roundAtPlace(exact, -10), 10);
    if (value < 0)
        text.insert(text.begin(), '-');
    return text;
}

std::string exactDefaultReal(long double value)
{
    constexpr std::size_t width = DefaultRealWidth;
    if (!std::isfinite(value)) {
        const std::string text = nonFiniteFileText(value);
        return std::string(width - text.size(), ' ') + text;
    }
    const Decimal rounded = roundToSignificant(exactDecimal(value), 15);
    std::string mantissa = rounded.digits;
    mantissa.resize(15, '0');
    std::string text(1, value < 0 ? '-' : ' ');
    text += mantissa[0];
    text += '.';
    text.append(mantissa, 1, std::string::npos);
    text += 'E';
    text += fourDigitExponent(rounded.exponent);
    return text;
}

std::optional<long double> tryParseReal(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const std::string core = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (!isDecimalReal(core))
        return std::nullopt;
    return convertDecimalReal(core);
}

namespace {

[[noreturn]] void refuseReal(const std::string& text)
{
    throw ConversionError(quotedText(text) + " is not a valid floating point value");
}

}

long double parseReal(const std::string& text)
{
    if (auto value = tryParseReal(text))
        return *value;
    refuseReal(text);
}

bool fitsDouble(long double value)
{
    // Halfway between the largest double and 2^1024: from here on a value rounds to
    // infinity. Compared in long double, where it is exact.
    constexpr long double overflowThreshold = 0x1.fffffffffffff8p1023L;
    return value < overflowThreshold && value > -overflowThreshold;
}

std::optional<long double> tryParseRealInDoubleRange(const std::string& text)
{
    const std::optional<long double> value = tryParseReal(text);
    if (value && !fitsDouble(*value))
        return std::nullopt;
    return value;
}

long double parseRealInDoubleRange(const std::string& text)
{
    if (auto value = tryParseRealInDoubleRange(text))
        return *value;
    refuseReal(text);
}

double parseDouble(const std::string& text)
{
    // Within the range the conversion cannot overflow.
    return static_cast<double>(parseRealInDoubleRange(text));
}

std::optional<int> tryParseInteger(const std::string& text)
{
    std::size_t position = text.find_first_not_of(' ');
    if (position == std::string::npos)
        return std::nullopt;
    const bool negative = text[position] == '-';
    skipSign(text, position);
    const std::size_t firstDigit = position;
    // The magnitude stops growing just past the 32-bit range, so it cannot overflow.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<int>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; position < text.size() && isDigit(text[position]); ++position)
        magnitude = std::min(magnitude * 10 + (text[position] - '0'), limit + 1);
    if (position == firstDigit || position != text.size())
        return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

int parseInteger(const std::string& text)
{
    if (auto value = tryParseInteger(text))
        return *value;
    throw ConversionError(quotedText(text) + " is not a valid integer value");
}
