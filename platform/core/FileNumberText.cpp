// The two file forms of reals, written at the cost of a few integer operations: exact
// integer arithmetic on the value's binary mantissa and exponent for the magnitudes that
// data files hold, the exact decimal expansion (NumberText.cpp) for the rest.
//
// A text needs floor(|value| * 10^scale) for a scale that leaves one or two digits more
// than it keeps. The last of those digits decide the rounding exactly, halves away from
// zero: |value| * 10^scale ends in ".5" or more past the kept digits exactly when the
// dropped digits of its floor are 5, or 50, or more.
#include "platform/core/NumberText.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace {

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384
                  && std::endian::native == std::endian::little,
              "the fields of a long double are read as x86 extended precision");

using Wide = unsigned __int128;

// |value| = mantissa * 2^exponent; the exponent field and the sign bit as they are.
struct BinaryParts {
    std::uint64_t mantissa;
    int exponent;
    bool negative;
    bool finite;
};

BinaryParts binaryParts(long double value)
{
    std::uint64_t mantissa;
    std::uint16_t signAndExponent;
    std::memcpy(&mantissa, &value, sizeof mantissa);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + sizeof mantissa,
                sizeof signAndExponent);
    const int biased = signAndExponent & 0x7FFF;
    // Subnormals share the smallest normal exponent, without the integer bit.
    const int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
    return {mantissa, exponent, (signAndExponent & 0x8000) != 0, biased != 0x7FFF};
}

// The parts of a double as binaryParts gives them for the same value in extended
// precision, read from the double's own bits: a double converted to long double and
// handed over through memory is read back by integer loads that must wait for the x87
// store to land, which cost more than the rest of a series value's text.
BinaryParts binaryParts(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0x7FF)
        return {0, 0, negative, false};
    if (biased == 0 && fraction == 0)
        return {0, 1 - 16383 - 63, negative, true};
    if (biased == 0) {
        // A subnormal double is a normal extended value: its highest bit moves to bit 63.
        const int shift = std::countl_zero(fraction);
        return {fraction << shift, -1074 - shift, negative, true};
    }
    return {(std::uint64_t(1) << 52 | fraction) << 11, biased - 1023 - 52 - 11, negative, true};
}

constexpr int MaxSmallPower = 27;  // 5^27 is the largest power of five below 2^63

constexpr auto powersOfFive = [] {
    std::array<std::uint64_t, MaxSmallPower + 1> powers{};
    powers[0] = 1;
    for (int k = 1; k <= MaxSmallPower; ++k)
        powers[k] = powers[k - 1] * 5;
    return powers;
}();

constexpr std::uint64_t powerOfTen(int k)
{
    std::uint64_t power = 1;
    for (; k > 0; --k)
        power *= 10;
    return power;
}

// floor(log10(2^p)), exact for |p| up to 17000 (checked against the long double value).
int floorLog10OfPowerOfTwo(int p) { return static_cast<int>((std::int64_t(p) * 1292913986) >> 32); }

// The scales of the values below 1E-12 take a product of several words, up to one that
// takes in the whole double range; smaller values take the exact expansion.
constexpr int MaxScale = 360;
constexpr int MaxLimbs = 16;  // 64 bits of mantissa and 5^MaxScale (836 bits)

// floor(mantissa * 5^scale / 2^shift) for a scale up to MaxScale; nothing when it does
// not fit 64 bits.
std::optional<std::uint64_t> shiftedProductWithPowerOfFive(std::uint64_t mantissa, int scale, int shift)
{
    std::uint64_t limbs[MaxLimbs] = {mantissa};
    int count = 1;
    for (int left = scale; left > 0; left -= MaxSmallPower) {
        const std::uint64_t factor = powersOfFive[left < MaxSmallPower ? left : MaxSmallPower];
        std::uint64_t carry = 0;
        for (int i = 0; i < count; ++i) {
            const Wide product = Wide(limbs[i]) * factor + carry;
            limbs[i] = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0)
            limbs[count++] = carry;
    }
    const int word = shift / 64;
    const int bit = shift % 64;
    for (int i = word + 2; i < count; ++i)
        if (limbs[i] != 0)
            return std::nullopt;
    const std::uint64_t low = word < count ? limbs[word] : 0;
    const std::uint64_t high = word + 1 < count ? limbs[word + 1] : 0;
    if (bit == 0)
        return high == 0 ? std::optional<std::uint64_t>(low) : std::nullopt;
    if ((high >> bit) != 0)
        return std::nullopt;
    return (low >> bit) | (high << (64 - bit));
}

// floor(mantissa * 2^exponent * 10^scale) when it is below 2^64 and the scale is one
// handled here; nothing otherwise.
std::optional<std::uint64_t> scaledFloor(std::uint64_t mantissa, int exponent, int scale)
{
    if (scale >= 0) {
        // mantissa * 5^scale * 2^(exponent + scale)
        const int shift = exponent + scale;
        if (scale > MaxSmallPower) {
            if (scale > MaxScale || shift >= 0)
                return std::nullopt;
            return shiftedProductWithPowerOfFive(mantissa, scale, -shift);
        }
        const Wide product = Wide(mantissa) * powersOfFive[scale];
        if (shift >= 0) {
            if (shift >= 64 || (product >> (64 - shift)) != 0)
                return std::nullopt;
            return static_cast<std::uint64_t>(product << shift);
        }
        if (-shift >= 128)
            return 0;
        const Wide floor = product >> -shift;
        if ((floor >> 64) != 0)
            return std::nullopt;
        return static_cast<std::uint64_t>(floor);
    }
    // mantissa * 2^(exponent - t) / 5^t; floors of successive divisions compose.
    const int t = -scale;
    if (t > MaxSmallPower)
        return std::nullopt;
    const int shift = exponent - t;
    if (shift < 0)
        return -shift >= 64 ? 0 : (mantissa >> -shift) / powersOfFive[t];
    if (shift >= 64)
        return std::nullopt;
    const Wide floor = (Wide(mantissa) << shift) / powersOfFive[t];
    if ((floor >> 64) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(floor);
}

constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                              "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                              "8081828384858687888990919293949596979899";

// Exactly `count` decimal digits of the value, leading zeros included, ending at `end`.
void writeDigitsBackwards(char* end, std::uint64_t value, int count)
{
    for (; count >= 2; count -= 2, value /= 100) {
        end -= 2;
        std::memcpy(end, DigitPairs + 2 * (value % 100), 2);
    }
    if (count == 1)
        *--end = char('0' + value % 10);
}

// Four digits of a value below 10^4.
void writeFourDigits(char* out, std::uint32_t value)
{
    std::memcpy(out, DigitPairs + 2 * (value / 100), 2);
    std::memcpy(out + 2, DigitPairs + 2 * (value % 100), 2);
}

// Digits as the fraction of value / 10^6 in 57 bits, rounded up: each pair of digits is
// the integer part of that fraction times 100 once more, with no division. The error of
// the rounding, below 2^-57 * 10^8 at first and a hundred times more with each pair,
// stays below the distance to the next digit for every value below 10^8 (checked for
// all of them).
constexpr int FractionBits = 57;
constexpr std::uint64_t MillionthsScale = (std::uint64_t(1) << FractionBits) / 1000000 + 1;
constexpr std::uint64_t FractionMask = (std::uint64_t(1) << FractionBits) - 1;

// Writes the next pair of digits of a fraction and moves to the one after.
void writeNextPair(char* out, std::uint64_t& fraction)
{
    fraction = (fraction & FractionMask) * 100;
    std::memcpy(out, DigitPairs + 2 * (fraction >> FractionBits), 2);
}

// Eight digits of a value below 10^8.
void writeEightDigits(char* out, std::uint32_t value)
{
    std::uint64_t fraction = value * MillionthsScale;
    std::memcpy(out, DigitPairs + 2 * (fraction >> FractionBits), 2);
    writeNextPair(out + 2, fraction);
    writeNextPair(out + 4, fraction);
    writeNextPair(out + 6, fraction);
}

int digitCount(std::uint64_t value)
{
    int count = 1;
    for (; value >= 10; value /= 10)
        ++count;
    return count;
}

// The default real form of a finite value in `out` (23 characters); false where the
// value lies beyond the scales handled here.
bool writeDefaultReal(char* out, const BinaryParts& parts)
{
    out[0] = parts.negative && parts.mantissa != 0 ? '-' : ' ';
    std::uint64_t digits = 0;  // 15 significant digits
    int exponent = 0;
    if (parts.mantissa != 0) {
        const int highestBit = parts.exponent + 63 - std::countl_zero(parts.mantissa);
        // The decimal exponent is this one or the next.
        const int estimate = floorLog10OfPowerOfTwo(highestBit);
        const std::optional<std::uint64_t> floor = scaledFloor(parts.mantissa, parts.exponent, 15 - estimate);
        if (!floor)
            return false;
        // Both roundings, then a choice without a branch: which one applies depends on
        // where the value lies in its binary octave, as good as random.
        const bool oneMore = *floor >= powerOfTen(16);
        const std::uint64_t tens = *floor / 10;
        const std::uint64_t hundreds = tens / 10;
        const std::uint64_t roundedTens = tens + (*floor - tens * 10 >= 5);
        const std::uint64_t roundedHundreds = hundreds + (tens - hundreds * 10 >= 5);
        digits = oneMore ? roundedHundreds : roundedTens;
        exponent = estimate + oneMore;
        if (digits == powerOfTen(15)) {  // rounded up to the next power of ten
            digits = powerOfTen(14);
            ++exponent;
        }
    }
    // The first seven digits as d.dddddd, then eight.
    const auto firstSeven = static_cast<std::uint32_t>(digits / powerOfTen(8));
    std::uint64_t fraction = firstSeven * MillionthsScale;
    out[1] = char('0' + (fraction >> FractionBits));
    out[2] = '.';
    writeNextPair(out + 3, fraction);
    writeNextPair(out + 5, fraction);
    writeNextPair(out + 7, fraction);
    writeEightDigits(out + 9, static_cast<std::uint32_t>(digits % powerOfTen(8)));
    out[17] = 'E';
    out[18] = exponent < 0 ? '-' : '+';
    writeFourDigits(out + 19, static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent));
    return true;
}

// The series form of a finite value in `out`; its length, or 0 where the value's
// magnitude is 2^63 or more.
std::size_t writeSeriesValue(char* out, const BinaryParts& parts)
{
    std::uint64_t integer = 0;
    std::uint64_t fractionBits = 0;  // the fraction is fractionBits / 2^fractionShift
    int fractionShift = 0;
    if (parts.mantissa != 0) {
        if (parts.exponent + 64 - std::countl_zero(parts.mantissa) > 63)
            return 0;
        if (parts.exponent >= 0) {
            integer = parts.mantissa << parts.exponent;
        } else if (parts.exponent > -64) {
            integer = parts.mantissa >> -parts.exponent;
            fractionBits = parts.mantissa & ((std::uint64_t(1) << -parts.exponent) - 1);
            fractionShift = -parts.exponent;
        } else {
            fractionBits = parts.mantissa;
            fractionShift = -parts.exponent;
        }
    }
    // Eleven decimals of the fraction: fractionBits * 5^11 * 2^11 / 2^fractionShift.
    constexpr int kept = 10;
    std::uint64_t elevenDecimals = 0;
    if (fractionBits != 0) {
        const Wide product = Wide(fractionBits) * powersOfFive[kept + 1];
        const int shift = fractionShift - (kept + 1);
        elevenDecimals = shift >= 128 ? 0 : static_cast<std::uint64_t>(shift >= 0 ? product >> shift : product << -shift);
    }
    std::uint64_t decimals = elevenDecimals / 10 + (elevenDecimals % 10 >= 5);
    if (decimals == powerOfTen(kept)) {
        decimals = 0;
        ++integer;
    }
    char* cursor = out;
    if (parts.negative && parts.mantissa != 0)
        *cursor++ = '-';
    const int integerDigits = digitCount(integer);
    cursor += integerDigits;
    writeDigitsBackwards(cursor, integer, integerDigits);
    *cursor++ = '.';
    std::memcpy(cursor, DigitPairs + 2 * (decimals / powerOfTen(8)), 2);
    writeEightDigits(cursor + 2, static_cast<std::uint32_t>(decimals % powerOfTen(8)));
    return static_cast<std::size_t>(cursor + kept - out);
}

template <typename Real>
void appendSeriesText(std::string& text, Real value)
{
    constexpr std::size_t longestFastText = 32;  // "-", 19 integer digits, ".", 10 decimals
    const BinaryParts parts = binaryParts(value);
    const std::size_t start = text.size();
    text.resize(start + longestFastText);
    const std::size_t length = parts.finite ? writeSeriesValue(text.data() + start, parts) : 0;
    text.resize(start + length);
    if (length == 0)
        text += exactSeriesValue(value);
}

}

// The texts are written in place: a copy from a buffer of small stores would wait for
// them to land.
void appendDefaultReal(std::string& text, long double value)
{
    const BinaryParts parts = binaryParts(value);
    const std::size_t start = text.size();
    text.resize(start + DefaultRealWidth);
    if (!parts.finite || !writeDefaultReal(text.data() + start, parts))
        text.replace(start, DefaultRealWidth, exactDefaultReal(value));
}

void appendSeriesValue(std::string& text, long double value) { appendSeriesText(text, value); }

void appendSeriesValue(std::string& text, double value) { appendSeriesText(text, value); }

std::string formatDefaultReal(long double value)
{
    std::string text;
    appendDefaultReal(text, value);
    return text;
}

std::string formatSeriesValue(long double value)
{
    std::string text;
    appendSeriesValue(text, value);
    return text;
}
