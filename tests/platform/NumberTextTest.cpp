// Known texts of the number formats and the two file forms, and strict parsing.
#include <cfloat>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "CommaLocale.h"
#include "platform/core/Errors.h"
#include "platform/core/FpFaults.h"
#include "platform/core/NumberText.h"

namespace {

// Holds the number formats and the parsers to tables of values and texts, each table run through a
// loop. Values are long double, and the expected texts reach the limits of the 80-bit format. The
// parsers come in pairs that get the same texts: the try form returns nullopt where the plain form
// throws a ConversionError that quotes the text. The floating-point flags and the locale outlive a
// call, so tests that look at them set them up first. The tests sit inside the unnamed namespace,
// where nan means this constant and not the C library function.
const long double nan = std::numeric_limits<long double>::quiet_NaN();
const long double inf = std::numeric_limits<long double>::infinity();
const long double twoThirds = 2.0L / 3.0L;
const long double justBelowTen = 9.9999999999999999L;  // rounds up into a new digit

// The precision counts significant digits, the decimals count digits after the point. Both format
// tests share the type, and the general one leaves decimals at 0.
struct FormatCase {
    long double value;
    int precision;
    int decimals;  // fixed format only
    std::string text;
};

// The value is rounded to the precision first, and the notation is chosen from the result:
// 999999999999999.5 at 15 digits becomes 10^15, one digit too many for fixed notation, and gives
// 1E15. Trailing zeros are dropped, the exponent has neither padding nor a plus sign, and a
// negative zero loses its sign.
TEST(NumberText, GeneralFormat)
{
    // The L suffix matters in this table: 0.1 is a double, whose error shows at 18 digits, while
    // 0.1L is exact enough to print as 0.1.
    const std::vector<FormatCase> cases = {
        {0.25L, 15, 0, "0.25"},
        {-3, 15, 0, "-3"},
        {0, 15, 0, "0"},
        {-0.0L, 15, 0, "0"},
        {1, 15, 0, "1"},
        {-1, 15, 0, "-1"},
        {twoThirds, 15, 0, "0.666666666666667"},
        {twoThirds, 7, 0, "0.6666667"},
        {0.5L, 15, 0, "0.5"},
        {12.5L, 15, 0, "12.5"},
        {-1e-11L, 15, 0, "-1E-11"},
        {1.5e-7L, 15, 0, "1.5E-7"},
        {2e20L, 15, 0, "2E20"},
        {1e40L, 15, 0, "1E40"},
        {-1e40L, 15, 0, "-1E40"},
        {-1.23456789012345678e-5L, 15, 0, "-1.23456789012346E-5"},
        {1e4000L, 15, 0, "1E4000"},
        {LDBL_TRUE_MIN, 15, 0, "3.64519953188247E-4951"},
        {nan, 15, 0, "NAN"},
        {inf, 15, 0, "INF"},
        {-inf, 15, 0, "-INF"},
        {justBelowTen, 15, 0, "10"},
        {0.123456789L, 7, 0, "0.1234568"},
        {0.1L, 15, 0, "0.1"},
        {0.1, 15, 0, "0.1"},
        // Up to 18 digits are shown; more act as 18.
        {0.1, 18, 0, "0.100000000000000006"},
        {0.1, 40, 0, "0.100000000000000006"},
        {0.1L, 18, 0, "0.1"},
        // Fixed notation from 0.0001 (after rounding) up to below 10^precision.
        {0.0001L, 15, 0, "0.0001"},
        {0.00009999999999999999L, 15, 0, "0.0001"},
        {0.00009L, 15, 0, "9E-5"},
        {999999999999999.0L, 15, 0, "999999999999999"},
        {999999999999999.5L, 15, 0, "1E15"},
        {1e15L, 15, 0, "1E15"},
        {9999999, 7, 0, "9999999"},
        {9999999.5L, 7, 0, "1E7"},
        {1e7L, 7, 0, "1E7"},
        // A precision below 2 acts as 2.
        {0.123456L, 1, 0, "0.12"},
        {0.123456L, -5, 0, "0.12"},
        // Exact halves go away from zero.
        {0.125L, 2, 0, "0.13"},
        {-0.125L, 2, 0, "-0.13"},
        {10.5L, 2, 0, "11"},
        {0.0625L, 2, 0, "0.063"},
        {0.12499999999999999L, 2, 0, "0.12"},
    };
    // The message narrows the value to double, so a failing 1e4000L would be shown as infinite.
    for (const FormatCase& c : cases)
        EXPECT_EQ(formatGeneral(c.value, c.precision), c.text)
            << "value " << double(c.value) << " at " << c.precision << " digits";
}

// The value is rounded to the precision before the decimals are filled up: 123.456 at 4 digits is
// 123.5 and then 123.50. The fallback to scientific notation also looks at the rounded value, so
// 9999.96 at 4 digits becomes 10000 and gives 1E4. A negative value that rounds to zero loses its
// sign, and negative decimals act as 0.
TEST(NumberText, FixedFormat)
{
    const std::vector<FormatCase> cases = {
        {0.25L, 15, 2, "0.25"},
        {-3, 15, 2, "-3.00"},
        {0, 15, 2, "0.00"},
        {-0.001L, 15, 2, "0.00"},
        {-0.4L, 15, 0, "0"},
        {1, 15, 3, "1.000"},
        {twoThirds, 15, 4, "0.6667"},
        {twoThirds, 3, 5, "0.66700"},
        {123.456L, 4, 2, "123.50"},
        {12.5L, 15, 0, "13"},
        {-0.125L, 15, 2, "-0.13"},
        {justBelowTen, 15, 2, "10.00"},
        // An integer part longer than the precision falls back to scientific notation.
        {12345.6L, 4, 2, "1.235E4"},
        {9999.96L, 4, 1, "1E4"},
        {1e20L, 15, 2, "1E20"},
        {123, 1, 0, "1.2E2"},
        {5, 1, 2, "5.00"},
        {2.5L, 15, -3, "3"},
        {nan, 15, 2, "NAN"},
        {inf, 15, 2, "INF"},
        {-inf, 15, 2, "-INF"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.precision, c.decimals), c.text)
            << "value " << double(c.value) << " at " << c.precision << " digits, " << c.decimals
            << " decimals";
}

// One value with its text in both file forms, so that the two can be compared side by side.
struct FileFormCase {
    long double value;
    std::string seriesText;
    std::string defaultRealText;
};

// The series form has ten decimals up to 1e36L and two significant digits in scientific notation
// beyond. Unlike formatFixed it keeps the sign of a negative value that rounds to zero: -1e-11
// gives -0.0000000000, though a true negative zero has no sign.
TEST(NumberText, FileForms)
{
    // The next representable value after 1e36L is the first one past the limit, so the two rows
    // pin the switch of notation exactly.
    const long double justAboveLimit = std::nextafter(1e36L, inf);  // 1e36L lies below 10^36
    const std::vector<FileFormCase> cases = {
        {0.25L, "0.2500000000", " 2.50000000000000E-0001"},
        {-3, "-3.0000000000", "-3.00000000000000E+0000"},
        {0, "0.0000000000", " 0.00000000000000E+0000"},
        {-0.0L, "0.0000000000", " 0.00000000000000E+0000"},
        {1, "1.0000000000", " 1.00000000000000E+0000"},
        {-1, "-1.0000000000", "-1.00000000000000E+0000"},
        {twoThirds, "0.6666666667", " 6.66666666666667E-0001"},
        {0.5L, "0.5000000000", " 5.00000000000000E-0001"},
        {12.5L, "12.5000000000", " 1.25000000000000E+0001"},
        {-1e-11L, "-0.0000000000", "-1.00000000000000E-0011"},
        {1e20L, "100000000000000000000.0000000000", " 1.00000000000000E+0020"},
        {1e36L, "999999999999999999978714485678407680.0000000000", " 1.00000000000000E+0036"},
        {justAboveLimit, " 1.0E+0036", " 1.00000000000000E+0036"},
        {9.96e36L, " 1.0E+0037", " 9.96000000000000E+0036"},
        {1e40L, " 1.0E+0040", " 1.00000000000000E+0040"},
        {-1e40L, "-1.0E+0040", "-1.00000000000000E+0040"},
        {1e4000L, " 1.0E+4000", " 1.00000000000000E+4000"},
        {1e-4000L, "0.0000000000", " 1.00000000000000E-4000"},
        {LDBL_TRUE_MIN, "0.0000000000", " 3.64519953188247E-4951"},
        {LDBL_MAX, " 1.2E+4932", " 1.18973149535723E+4932"},
        {justBelowTen, "10.0000000000", " 1.00000000000000E+0001"},
        // Exact halves go away from zero: 2^-11 = 0.00048828125.
        {0.00048828125L, "0.0004882813", " 4.88281250000000E-0004"},
        {-0.00048828125L, "-0.0004882813", "-4.88281250000000E-0004"},
        {100000000000002.5L, "100000000000002.5000000000", " 1.00000000000003E+0014"},
        {nan, "Nan", "                    Nan"},
        {inf, "+Inf", "                   +Inf"},
        {-inf, "-Inf", "                   -Inf"},
    };
    for (const FileFormCase& c : cases) {
        EXPECT_EQ(formatSeriesValue(c.value), c.seriesText) << "value " << double(c.value);
        EXPECT_EQ(formatDefaultReal(c.value), c.defaultRealText) << "value " << double(c.value);
        // The width is the same for each value: a sign or blank, one digit, the point, 14 digits,
        // the E, its sign and four exponent digits make 23. Nan and Inf are padded on the left.
        EXPECT_EQ(formatDefaultReal(c.value).size(), 23U);
    }
}

struct ParseCase {
    std::string text;
    long double value;
};

// Spaces may stand on both sides. A value too small for the type becomes 0, while one too large is
// refused in the rejection test below.
TEST(NumberText, ParseRealAcceptsTheDecimalGrammar)
{
    const std::vector<ParseCase> cases = {
        {"0.25", 0.25L},      {"-3", -3},          {"  12.5  ", 12.5L},
        {".5", 0.5L},         {"5.", 5},           {"+7", 7},
        {"1e3", 1000},        {"1E-3", 1e-3L},     {"-2.5e+2", -250},
        {"0.1", 0.1L},        {"00012", 12},       {"0.123456789", 0.123456789L},
        {"1e4000", 1e4000L},  {"-0", -0.0L},       {"1e-5000", 0},
    };
    for (const ParseCase& c : cases) {
        // The comparison is exact, so the parser must round to the same long double as the
        // compiler does for the literal.
        EXPECT_EQ(parseReal(c.text), c.value) << "'" << c.text << "'";
        EXPECT_EQ(tryParseReal(c.text), c.value) << "'" << c.text << "'";
    }
}

TEST(NumberText, MessagesQuoteControlCharactersVisiblyAndLongTextsCut)
{
    const std::string eighty(80, '7');
    // 81 characters of two bytes each. The cut after 80 characters falls at byte 160, which is
    // where the expected text ends.
    const std::string alphas = [] {
        std::string text;
        for (int i = 0; i < 81; ++i)
            text += "\u03b1";
        return text;
    }();
    struct Case {
        std::string text;
        std::string quoted;
    };
    // The literal with the NUL is split in two because \05 would be read as one octal escape. Its
    // length is given since the NUL would otherwise end the string. 79 digits and an accented
    // letter are 80 characters in 81 bytes, so that text stays whole.
    const Case cases[] = {
        {"abc", "'abc'"},
        {"", "''"},
        {std::string("1\0" "5", 3), "'1\\x005'"},
        {"\t1\x7f", "'\\x091\\x7F'"},
        {eighty, "'" + eighty + "'"},
        {eighty + "8", "'" + eighty + "...'"},
        // Characters are counted, and never cut in two.
        {eighty.substr(1) + "\u00e9", "'" + eighty.substr(1) + "\u00e9'"},
        {eighty + "\u00e9", "'" + eighty + "...'"},
        {alphas, "'" + alphas.substr(0, 160) + "...'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quotedText(c.text), c.quoted) << c.text;
    // The number is far beyond the range of long double, and the message must not carry the whole
    // megabyte.
    try {
        parseReal(std::string(1 << 20, '1'));
        ADD_FAILURE() << "a megabyte of digits was accepted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.what(), "'" + std::string(80, '1') + "...' is not a valid floating point value");
    }
    try {
        // Reading up to the NUL would find a valid 1, so the refusal shows that the full length of
        // the string counts.
        parseInteger(std::string("1\0", 2));
        ADD_FAILURE() << "a NUL was accepted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.what(), std::string("'1\\x00' is not a valid integer value"));
    }
}

TEST(NumberText, ParseRealRejectsEverythingElse)
{
    // The C library's strtold would take 0x10, inf, nan and the leading tab; this grammar has none
    // of them and skips only spaces. 1e5000 is well formed but overflows.
    const std::vector<std::string> texts = {
        "",    " ",    "1,5", "0x10", "inf",  "nan",  "1e",  "--1",  "1.2.3", "1e5000",
        "-1e5000", ".", "e5", "1 2",  "+",    "1e+",  "\t1", "1.5x", "1e1.5", "+-1",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(tryParseReal(text), std::nullopt) << "'" << text << "'";
        try {
            parseReal(text);
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const ConversionError& error) {
            // The tab is a control character, which the message writes as \x09.
            EXPECT_EQ(error.what(), quotedText(text) + " is not a valid floating point value");
        }
    }
}

TEST(NumberText, ParseRealKeepsTheCallersFaultFlags)
{
    clearFpFaults();
    EXPECT_EQ(tryParseReal("1e5000"), std::nullopt);
    EXPECT_FALSE(fpFaultRaised()) << "an overflowing text raises no fault";

    // Raised by hand to stand for a fault of the caller's own earlier arithmetic. A parser that
    // cleared all flags to hide its own would lose it.
    std::feraiseexcept(FE_DIVBYZERO);
    EXPECT_EQ(tryParseReal("2"), 2);
    EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO)) << "a fault raised before stays raised";
    // The flags belong to the thread, so a raised one would carry over into the next test.
    clearFpFaults();
}

// The limit is the point halfway between DBL_MAX and 2^1024, not DBL_MAX itself.
// 1.7976931348623158e308 is above DBL_MAX but below that point and rounds down to it; the same
// number ending in 59 is above it and is refused.
TEST(NumberText, ParseDoubleRefusesWhatRoundsBeyondTheDoubleRange)
{
    const std::vector<std::pair<std::string, double>> good = {
        {"0.25", 0.25},
        {"1.7976931348623157e308", DBL_MAX},
        {"-1.7976931348623158e308", -DBL_MAX},   // below the halfway point: rounds to the largest
        {"1e-400", 0},
    };
    for (const auto& [text, value] : good) {
        EXPECT_EQ(parseDouble(text), value) << text;
        EXPECT_TRUE(fitsDouble(parseReal(text))) << text;
    }
    // 0.1L differs from the double 0.1, so a detour through double would show here.
    EXPECT_EQ(parseRealInDoubleRange("0.1"), 0.1L) << "the value keeps its extended precision";
    EXPECT_EQ(tryParseRealInDoubleRange("-2.5e300"), -2.5e300L);
    for (const std::string text : {"1e400", "-1E+400", "1.7976931348623159e308", "1e4000", "abc", "nan", ""}) {
        EXPECT_EQ(tryParseRealInDoubleRange(text), std::nullopt) << text;
        // The unary plus turns each lambda into a plain function pointer. Together with the cast
        // to long double this gives both the same type, which the braced list needs.
        for (auto parse : {+[](const std::string& t) { return static_cast<long double>(parseDouble(t)); },
                           +[](const std::string& t) { return parseRealInDoubleRange(t); }}) {
            try {
                parse(text);
                ADD_FAILURE() << "'" << text << "' was accepted";
            } catch (const ConversionError& error) {
                EXPECT_EQ(error.what(), "'" + text + "' is not a valid floating point value");
            }
        }
    }
    // The first value is exactly the halfway point. A tie goes to the even neighbour, here 2^1024,
    // so it no longer fits.
    for (long double outside : {0x1.fffffffffffff8p1023L, -1e400L, std::numeric_limits<long double>::quiet_NaN(),
                                std::numeric_limits<long double>::infinity()})
        EXPECT_FALSE(fitsDouble(outside)) << outside;
    // The largest double must pass through the narrowing without raising overflow.
    clearFpFaults();
    parseDouble("1.7976931348623157e308");
    EXPECT_FALSE(fpFaultRaised());
}

// Leading spaces are accepted but trailing ones are not, unlike in parseReal. The smallest int is
// written as a subtraction because 2147483648 alone does not fit an int.
TEST(NumberText, ParseInteger)
{
    const std::vector<std::pair<std::string, int>> good = {
        {"0", 0},     {"42", 42},   {"  -17", -17}, {"+5", 5},
        {"007", 7},   {"2147483647", 2147483647},   {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, value] : good) {
        EXPECT_EQ(parseInteger(text), value) << "'" << text << "'";
        EXPECT_EQ(tryParseInteger(text), value) << "'" << text << "'";
    }

    // The values just past both ends of the range are here, and one too long for 64 bits, so an
    // overflow must be noticed and not wrap around.
    const std::vector<std::string> bad = {
        "",    "  ",  "2147483648", "-2147483649", "99999999999999999999", "1.0",
        "12 ", "0x10", "1e3",       "- 1",         "+-1",                  "abc", "-",
    };
    for (const std::string& text : bad) {
        EXPECT_EQ(tryParseInteger(text), std::nullopt) << "'" << text << "'";
        try {
            parseInteger(text);
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(), "'" + text + "' is not a valid integer value");
        }
    }
}

TEST(NumberText, IgnoresACommaDecimalLocale)
{
    CommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a \",\" decimal separator can be made here";
    // Makes sure that the C library really uses the comma now; with a point the checks below would
    // pass without testing anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    EXPECT_EQ(formatGeneral(0.25L), "0.25");
    EXPECT_EQ(formatGeneral(1.5e-7L), "1.5E-7");
    EXPECT_EQ(formatFixed(-3, 15, 2), "-3.00");
    EXPECT_EQ(formatSeriesValue(0.25L), "0.2500000000");
    EXPECT_EQ(formatDefaultReal(0.25L), " 2.50000000000000E-0001");
    EXPECT_EQ(parseReal("0.25"), 0.25L);
    // The comma stays refused even where the locale makes it the decimal separator.
    EXPECT_EQ(tryParseReal("0,25"), std::nullopt);
}

} // namespace
