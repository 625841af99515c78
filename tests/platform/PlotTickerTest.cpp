#include <gtest/gtest.h>

#include <QLocale>

#include "platform/plot/PlotTicker.h"

namespace {

struct LabelCase {
    double value;
    const char* text;
};

}

TEST(PlotTicker, LabelsAreFixedWithAtMostFiveDecimalsAndNoExponent)
{
    const LabelCase cases[] = {
        {0, "0"},
        {0.5, "0.5"},
        {100, "100"},
        {-2.25, "-2.25"},
        {0.00001, "0.00001"},
        {1000000, "1000000"},
        {1.234567, "1.23457"},
        {-0.000006, "-0.00001"},
        {0.000004, "0"},
        {-1e-17, "0"},  // a zero tick with rounding noise
        {0.1 + 0.2, "0.3"},
        {12345.678901, "12345.6789"},
        {1e20, "100000000000000000000"},
        {-3e15, "-3000000000000000"},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(PlotTicker::labelText(c.value).toStdString(), c.text) << c.value;
}

TEST(PlotTicker, GeneratedTicksCarryTheseLabels)
{
    PlotTicker ticker;
    QVector<double> ticks;
    QVector<QString> labels;
    ticker.generate(QCPRange(999990, 1000010), QLocale::c(), 'g', 6, ticks, nullptr, &labels);
    ASSERT_FALSE(labels.isEmpty());
    ASSERT_EQ(labels.size(), ticks.size());
    for (int i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(labels[i], PlotTicker::labelText(ticks[i]));
    EXPECT_TRUE(labels.contains(QStringLiteral("1000000")));
}
