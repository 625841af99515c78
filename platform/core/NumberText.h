// Numbers as text: every number the program shows, writes or reads goes through here.
//
// "." is always the decimal separator, whatever the locale. Values are rounded from
// their exact binary value, halves away from zero. NaN and infinities show as "NAN",
// "INF" and "-INF" in the general and fixed formats; the two file forms have their own
// texts for them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// General format with `precision` significant digits (a precision below 2 acts as 2,
// one above 18 as 18): fixed notation without trailing zeros while the rounded magnitude
// lies in [0.0001, 10^precision), zero (also -0) as "0", otherwise scientific notation
// such as "1.5E-7" or "2E20" (no "+", no leading zeros in the exponent).
std::string formatGeneral(long double value, int precision = 15);

// Fixed format: rounded to at most `precision` significant digits and at most
// `decimals` decimals, whichever keeps fewer, written with exactly `decimals` decimals
// (zeros fill the places beyond the significant digits). A value whose integer part has
// more than `precision` digits falls back to the general format's scientific notation.
// A value that rounds to zero has no minus sign ("0.00"); decimals below 0 act as 0.
std::string formatFixed(long double value, int precision, int decimals);

// The series data file form: exactly ten decimals ("0.2500000000", "-3.0000000000"),
// a negative value keeping its "-" even when it rounds to zero ("-0.0000000000");
// magnitudes of 1e36 and above with two significant digits as " 1.0E+0040" /
// "-1.0E+0040"; "Nan", "+Inf", "-Inf".
std::string formatSeriesValue(long double value);
void appendSeriesValue(std::string& text, long double value);
// The same text of a double (the plot series' values), without its conversion.
void appendSeriesValue(std::string& text, double value);

// The default real form, 23 characters: sign column (blank or "-"), 15 significant
// digits as d.dddddddddddddd, "E", exponent sign and four exponent digits
// (" 2.50000000000000E-0001"); "Nan", "+Inf", "-Inf" right-aligned to 23 characters.
constexpr std::size_t DefaultRealWidth = 23;
std::string formatDefaultReal(long double value);
void appendDefaultReal(std::string& text, long double value);

// The same two texts from the value's exact decimal expansion, as the general and fixed
// formats make them: from a microsecond in the double range to milliseconds at the ends
// of the long double range. The fast forms above take them for the magnitudes beyond
// their integer arithmetic, and the tests check the fast forms against them.
std::string exactSeriesValue(long double value);
std::string exactDefaultReal(long double value);

// Strict reading of a decimal real: optional blanks around it, optional sign, digits
// with an optional "." (".5" and "5." are fine) and an optional exponent; the result is
// correctly rounded. Anything else, and a magnitude beyond the long double range, throws
// ConversionError "'<text>' is not a valid floating point value"; a value too small for
// the range reads as 0 or a subnormal. The caller's floating-point fault flags are kept.
long double parseReal(const std::string& text);
std::optional<long double> tryParseReal(const std::string& text);

// Whether the value becomes a finite double: its magnitude does not round beyond the
// largest double.
bool fitsDouble(long double value);

// parseReal for a value that ends up as a double, in the model (Lua computes in doubles),
// in the plot or in gnuplot: a magnitude that rounds beyond the double range ("1e400")
// throws the same ConversionError. The value keeps its extended precision.
long double parseRealInDoubleRange(const std::string& text);
std::optional<long double> tryParseRealInDoubleRange(const std::string& text);

// parseRealInDoubleRange rounded to the double that other programs read.
double parseDouble(const std::string& text);

// Strict reading of a 32-bit signed integer: optional leading blanks, optional sign,
// decimal digits. Anything else throws ConversionError
// "'<text>' is not a valid integer value".
int parseInteger(const std::string& text);
std::optional<int> tryParseInteger(const std::string& text);
