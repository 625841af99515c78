// The fast file forms of reals against the exact decimal expansion, digit for digit:
// ties, values that round up to a new power of ten, the ends of every range and
// millions of random values.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/NumberText.h"

namespace {

const long double inf = std::numeric_limits<long double>::infinity();

// The value with these fields: sign, 15-bit biased exponent and 64-bit mantissa.
long double fromFields(bool negative, unsigned biasedExponent, std::uint64_t mantissa)
{
    unsigned char bytes[sizeof(long double)] = {};
    const auto signAndExponent = static_cast<std::uint16_t>((negative ? 0x8000U : 0U) | (biasedExponent & 0x7FFFU));
    std::memcpy(bytes, &mantissa, sizeof mantissa);
    std::memcpy(bytes + sizeof mantissa, &signAndExponent, sizeof signAndExponent);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Compares both fast forms with the exact ones and counts the values that differ,
// keeping a few of them for the message.
class Comparison {
public:
    void check(long double value)
    {
        ++m_checked;
        const std::string series = formatSeriesValue(value);
        const std::string defaultReal = formatDefaultReal(value);
        const std::string exactSeries = exactSeriesValue(value);
        const std::string exactDefault = exactDefaultReal(value);
        if (series == exactSeries && defaultReal == exactDefault)
            return;
        if (m_mismatches++ < 10) {
            char hex[64];
            std::snprintf(hex, sizeof hex, "%La", value);
            m_examples += std::string(hex) + ": \"" + series + "\" for \"" + exactSeries + "\", \"" + defaultReal
                          + "\" for \"" + exactDefault + "\"\n";
        }
    }

    // The value and its neighbours, `steps` representable values either way.
    void checkAround(long double value, int steps = 2)
    {
        check(value);
        long double below = value;
        long double above = value;
        for (int i = 0; i < steps; ++i) {
            below = std::nextafter(below, -inf);
            above = std::nextafter(above, inf);
            check(below);
            check(above);
        }
    }

    void checkBothSigns(long double value)
    {
        check(value);
        check(-value);
    }

    int checked() const { return m_checked; }
    int mismatches() const { return m_mismatches; }
    const std::string& examples() const { return m_examples; }

private:
    int m_checked = 0;
    int m_mismatches = 0;
    std::string m_examples;
};

#define EXPECT_ALL_MATCH(comparison)                                                                            \
    EXPECT_EQ((comparison).mismatches(), 0) << "of " << (comparison).checked() << " values:\n"              \
                                            << (comparison).examples()

long double parsed(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

}

TEST(FileNumberText, TheEndsOfEveryRange)
{
    Comparison comparison;
    const long double ends[] = {0,
                                1,
                                0.5L,
                                LDBL_MAX,
                                LDBL_MIN,
                                LDBL_TRUE_MIN,
                                DBL_MAX,
                                DBL_MIN,
                                DBL_TRUE_MIN,
                                FLT_MAX,
                                FLT_MIN,
                                std::ldexp(1.0L, 63),  // the fast series form ends below it
                                std::ldexp(1.0L, 64),
                                std::ldexp(1.0L, -64),
                                std::ldexp(1.0L, -16382),
                                1e36L,  // the series form's short exponent starts at 10^36
                                1e15L,
                                1e16L,
                                1e17L,
                                1e42L,  // where the fast default real form ends
                                1e43L,
                                1e-12L,
                                1e-13L,
                                1e-345L,
                                1e-346L,
                                std::numeric_limits<long double>::quiet_NaN(),
                                inf};
    for (const long double end : ends) {
        comparison.checkAround(end, 3);
        comparison.checkAround(-end, 3);
    }
    comparison.check(-0.0L);
    EXPECT_ALL_MATCH(comparison);
    EXPECT_EQ(formatSeriesValue(-0.0L), "0.0000000000");
    EXPECT_EQ(formatDefaultReal(-0.0L), " 0.00000000000000E+0000");
    EXPECT_EQ(formatSeriesValue(-LDBL_TRUE_MIN), "-0.0000000000");
}

TEST(FileNumberText, PowersOfTenAcrossTheLongDoubleRange)
{
    // Every power of ten where the fast forms compute, every seventh one beyond, where
    // they hand over to the exact expansion (up to milliseconds a value there).
    Comparison comparison;
    for (int exponent = -4900; exponent <= 4900; ++exponent) {
        if (exponent >= -400 && exponent <= 100)
            comparison.checkAround(parsed("1E" + std::to_string(exponent)), 1);
        else if (exponent % 7 == 0)
            comparison.check(parsed("1E" + std::to_string(exponent)));
    }
    EXPECT_ALL_MATCH(comparison);
}

TEST(FileNumberText, ExactHalvesRoundAwayFromZero)
{
    Comparison comparison;
    std::mt19937_64 random(24);
    // An odd multiple of 2^-11 ends in its eleventh decimal with a 5: a tie of the series
    // form.
    for (std::int64_t k = 1; k < 40000; k += 2)
        comparison.checkBothSigns(std::ldexp(static_cast<long double>(k), -11));
    for (int i = 0; i < 20000; ++i)
        comparison.checkBothSigns(std::ldexp(static_cast<long double>(random() >> 12 | 1), -11));
    // k * 2^-j with k odd has j decimals ending in 5; with 16 significant digits it is a
    // tie of the default real form's 15.
    for (int j = 0; j <= 22; ++j) {
        const long double scale = std::ldexp(1.0L, -j);
        const long double fivePower = std::pow(5.0L, j);
        const auto low = static_cast<std::uint64_t>(std::ceil(1e15L / fivePower));
        const auto high = static_cast<std::uint64_t>(1e16L / fivePower);
        for (int i = 0; i < 2000; ++i) {
            std::uint64_t k = low + random() % (high - low);
            k |= 1;
            if (j == 0)
                k = k / 10 * 10 + 5;
            comparison.checkBothSigns(static_cast<long double>(k) * scale);
        }
    }
    // Ties in the ten and hundred thousands: 16-digit integers ending in 5, times 10^q.
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t k = (1000000000000000ULL + random() % 9000000000000000ULL) / 10 * 10 + 5;
        for (long double power = 1; power <= 1000; power *= 10)
            comparison.checkBothSigns(static_cast<long double>(k) * power);
    }
    EXPECT_ALL_MATCH(comparison);
    EXPECT_EQ(formatSeriesValue(std::ldexp(3.0L, -11)), "0.0014648438");
    EXPECT_EQ(formatDefaultReal(1000000000000005.0L), " 1.00000000000001E+0015");
}

TEST(FileNumberText, ValuesThatRoundUpToANewPowerOfTen)
{
    Comparison comparison;
    for (int exponent = -360; exponent <= 45; ++exponent)
        comparison.checkAround(parsed("9.999999999999995E" + std::to_string(exponent)), 3);
    std::string nines = "0";
    for (int digits = 0; digits <= 19; ++digits) {
        comparison.checkAround(parsed(nines + ".99999999995"), 3);
        comparison.checkAround(-parsed(nines + ".99999999995"), 3);
        nines = digits == 0 ? "9" : nines + "9";
    }
    EXPECT_ALL_MATCH(comparison);
    EXPECT_EQ(formatSeriesValue(9.99999999995L), "10.0000000000");
    EXPECT_EQ(formatDefaultReal(-9.9999999999999999e-5L), "-1.00000000000000E-0004");
}

TEST(FileNumberText, RandomBitPatterns)
{
    Comparison comparison;
    std::mt19937_64 random(4101);
    auto pattern = [&](int lowestExponent, int highestExponent) {
        const unsigned biased =
            static_cast<unsigned>(16383 + lowestExponent + int(random() % unsigned(highestExponent - lowestExponent + 1)));
        // The integer bit is set in every normal value.
        return fromFields(random() & 1, biased, random() | (std::uint64_t(1) << 63));
    };
    // The magnitudes that data files hold, 2^-70 to 2^70, two million of them.
    for (int i = 0; i < (1 << 21); ++i)
        comparison.check(pattern(-70, 70));
    // Down to below the smallest double, and up to where the fast forms end.
    for (int i = 0; i < (1 << 15); ++i)
        comparison.check(pattern(-1200, 150));
    // Any double.
    for (int i = 0; i < (1 << 14); ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        comparison.check(value);
    }
    // Any long double, subnormals included.
    for (int i = 0; i < 512; ++i)
        comparison.check(pattern(-16382, 16383));
    for (int i = 0; i < 32; ++i)
        comparison.check(fromFields(random() & 1, 0, random() >> 1));
    EXPECT_ALL_MATCH(comparison);
}

TEST(FileNumberText, AppendingKeepsWhatIsThere)
{
    std::string text = "x";
    appendSeriesValue(text, 0.25L);
    appendDefaultReal(text, -3);
    appendSeriesValue(text, 1e40L);
    appendDefaultReal(text, std::numeric_limits<long double>::quiet_NaN());
    EXPECT_EQ(text, "x0.2500000000-3.00000000000000E+0000 1.0E+0040                    Nan");
}

namespace {

// The text of a double written straight from its bits, against the text of the same
// value converted to extended precision; the first few that differ for the message.
std::string doubleMismatches(const std::vector<double>& values)
{
    std::string examples;
    int mismatches = 0;
    for (const double value : values) {
        std::string direct = "x";
        appendSeriesValue(direct, value);
        std::string extended = "x";
        appendSeriesValue(extended, static_cast<long double>(value));
        if (direct != extended && mismatches++ < 10) {
            char hex[64];
            std::snprintf(hex, sizeof hex, "%a", value);
            examples += std::string(hex) + ": \"" + direct + "\" for \"" + extended + "\"\n";
        }
    }
    return examples;
}

}

TEST(FileNumberText, ADoubleHasTheTextOfItsExtendedValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0, -0.0, 0.25, -3, 1e40, -1e40, 1e36, 9.99999999995, -9.99999999995,
                                  0.00000000005, -0.00000000005, 0.5e-10, 0x1p63, -0x1p63, 0x1p62, 0x1.fffffffffffffp62,
                                  DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN,
                                  0x0.fffffffffffffp-1022, std::ldexp(3.0, -1074), nan, -nan, infinity, -infinity};
    // Doubles of every exponent a data file meets, subnormals included, and their
    // neighbours; the magnitudes beyond 2^63 take the exact expansion either way.
    std::mt19937_64 random(20270103);
    for (int i = 0; i < 200000; ++i) {
        const int exponent = static_cast<int>(random() % 1140) - 1075;
        const double value = std::ldexp(static_cast<double>(random() >> 11) * 0x1p-53, exponent + 1);
        values.push_back(random() & 1 ? -value : value);
        values.push_back(std::nextafter(value, infinity));
    }
    for (std::uint64_t bits = 1; bits < 64; ++bits) {
        double subnormal;
        const std::uint64_t pattern = (std::uint64_t(1) << bits) - 1;
        std::memcpy(&subnormal, &pattern, sizeof subnormal);
        values.push_back(subnormal);
    }
    EXPECT_EQ(doubleMismatches(values), "");
}
