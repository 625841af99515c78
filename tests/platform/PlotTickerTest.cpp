// The tick labels of a plot axis at every magnitude.
#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>

#include "platform/plot/PlotTicker.h"

namespace {

// The same value can need different digits depending on the step: 1.234567 at step 1 is cut to
// five decimals, while 1.0000001 at step 1e-7 keeps seven.
struct LabelCase {
    double value;
    double step;  // between the axis's ticks
    const char* text;
};

// Runs the ticker as an axis would, without asking for sub-ticks, and hands back the tick
// positions only if the caller passes a place for them. The C locale fixes the decimal point.
QVector<QString> labelsOf(double lower, double upper, QVector<double>* ticks = nullptr)
{
    PlotTicker ticker;
    QVector<double> positions;
    QVector<QString> labels;
    ticker.generate(QCPRange(lower, upper), QLocale::c(), 'g', 6, positions, nullptr, &labels);
    if (ticks)
        *ticks = positions;
    return labels;
}

}

TEST(PlotTicker, LabelsAreReadableAtEveryMagnitude)
{
    // Several cases sit on either side of a boundary: -0.000006 rounds to -0.00001 but 0.000004 to
    // 0, and 1e14 is written out while 1e15 takes an exponent.
    const LabelCase cases[] = {
        {0, 1, "0"},
        {-1e-17, 1, "0"},  // a zero tick with rounding noise
        {0.5, 0.1, "0.5"},
        {123.45678, 0.01, "123.45678"},
        {100, 20, "100"},
        {-2.25, 0.25, "-2.25"},
        {0.00001, 0.00001, "0.00001"},
        {1.234567, 1, "1.23457"},
        {-0.000006, 1, "-0.00001"},
        {0.000004, 1, "0"},
        {0.1 + 0.2, 0.1, "0.3"},
        {12345.678901, 1, "12345.6789"},
        {123456789012.123456, 1, "123456789012.123"},  // 15 significant digits at most
        {1e14, 2e13, "100000000000000"},
        {1e15, 2e14, "1E15"},
        {2.4999999999999999e23, 5e22, "2.5E23"},  // as the plot computes 2.5E23
        {1e20, 2e19, "1E20"},
        {-3e15, 1e15, "-3E15"},
        {-1e307, 2e306, "-1E307"},
        {1.0000001000000001, 1e-7, "1.0000001"},
        {1.0000005000000001, 1e-7, "1.0000005"},
        {3e-7, 1e-7, "3E-7"},
        {-1.2e-23, 1e-7, "0"},  // zero with noise on a fine axis
        {0.00002, 0.00001, "0.00002"},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(PlotTicker::labelText(c.value, c.step).toStdString(), c.text) << c.value << " step " << c.step;
}

TEST(PlotTicker, GeneratedTicksCarryTheseLabels)
{
    QVector<double> ticks;
    // The range spans 1000000, which plain 'g' formatting with six digits would write as 1e+06,
    // the same as its neighbour 1000002.
    const QVector<QString> labels = labelsOf(999990, 1000010, &ticks);
    // At least two ticks are needed, since the step is taken from the first two.
    ASSERT_GT(ticks.size(), 1);
    ASSERT_EQ(labels.size(), ticks.size());
    for (int i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(labels[i], PlotTicker::labelText(ticks[i], ticks[1] - ticks[0]));
    EXPECT_TRUE(labels.contains(QStringLiteral("1000000")));
}

TEST(PlotTicker, TicksOfANarrowRangeKeepTheirDigits)
{
    // These ticks differ only in the seventh decimal; with five decimals each would read 1.
    const QVector<QString> nearOne = labelsOf(1.00000005, 1.00000055);
    for (const char* text : {"1.0000001", "1.0000002", "1.0000003", "1.0000004", "1.0000005"})
        EXPECT_TRUE(nearOne.contains(QString::fromLatin1(text))) << text;

    // A range of width 1E-6 about zero, where five decimals would write "0" under every tick.
    const QVector<QString> nearZero = labelsOf(-5e-7, 5e-7);
    EXPECT_TRUE(nearZero.contains(QStringLiteral("0")));
    // Either label will do, so the test does not fix the step the ticker picks.
    EXPECT_TRUE(nearZero.contains(QStringLiteral("2E-7")) || nearZero.contains(QStringLiteral("4E-7")));
    // A set drops duplicates, so equal sizes mean that no two labels are alike.
    EXPECT_EQ(QSet<QString>(nearZero.begin(), nearZero.end()).size(), nearZero.size()) << "labels tell ticks apart";
}

TEST(PlotTicker, LabelsOfHugeRangesAreShort)
{
    // The second range is 2e307 wide, still within what a double can hold.
    for (const auto& [lower, upper] : {std::pair{0.0, 5e23}, std::pair{-1e307, 1e307}, std::pair{1e100, 1e200}}) {
        for (const QString& label : labelsOf(lower, upper))
            EXPECT_LE(label.size(), 21) << label.toStdString();
    }
}
