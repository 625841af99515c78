// The series statistics without a window: the eight numbers of known samples, the
// histogram's bins and picture, and runs through a counting model with failed steps.
#include <gtest/gtest.h>
#include <numeric>
#include <optional>
#include <vector>

#include "analysis/statistics/core/Histogram.h"
#include "analysis/statistics/core/SeriesStatsCore.h"
#include "CoreModelTest.h"
#include "platform/core/NumberText.h"
#include "RefusalCheck.h"

namespace {

using Sample = std::vector<long double>;

struct Expected {
    // The variance divides by n - 1, the third and fourth moments by n. For 1, 2, 3, 10 the
    // deviations from 4 are -3, -2, -1 and 6: the variance is 50 / 3, the skewness (180 / 4) /
    // stdDev^3 = 0.6614 and the kurtosis (1394 / 4) / stdDev^4 = 1.2546, with no 3 subtracted.
    long double mean, median, variance, stdDev;
    // Empty for a sample whose values are all equal: the standard deviation is 0 and would be the
    // divisor.
    std::optional<long double> skewness, kurtosis;
};

struct StatisticsCase {
    Sample sample;
    Expected expected;
};

// Known answers, computed by hand from the formulas.
const StatisticsCase StatisticsCases[] = {
    // Two values: the median is the mean, the variance (a - b)^2 / 2, no skew, kurtosis 1/4.
    {{4, 1}, {2.5L, 2.5L, 4.5L, 2.1213203435596426L, 0, 0.25L}},
    {{-0.5L, 7}, {3.25L, 3.25L, 28.125L, 5.3033008588991064L, 0, 0.25L}},
    {{1, 2, 3, 10}, {4, 2.5L, 50.0L / 3, 4.0824829046386302L, 0.66136223055145809L, 1.2546L}},
    // Odd n: the middle value.
    {{3, 1, 2}, {2, 2, 1, 1, 0, 2.0L / 3}},
    // A constant sample has no defined skewness and kurtosis.
    {{2, 2, 2}, {2, 2, 0, 0, std::nullopt, std::nullopt}},
    {{0.1L, 0.1L, 0.1L}, {0.1L, 0.1L, 0, 0, std::nullopt, std::nullopt}},
};

// EXPECT_NEAR compares as double. Near 5.3 neighbouring doubles lie about 9e-16 apart, so this
// allows a last-digit difference. Near 28 they are 3.6e-15 apart, which is why the variance gets a
// hundred times as much.
constexpr long double Close = 1e-15L;

// Labels measured as six pixels per character.
int sixPerCharacter(const std::string& text) { return 6 * static_cast<int>(text.size()); }

}

TEST(SeriesStatistics, KnownSamplesGiveTheirEightNumbers)
{
    for (const StatisticsCase& c : StatisticsCases) {
        // A copy, because summariseSample sorts the vector it is given. The test relies on that
        // order, and so does a histogram made from the same sample.
        Sample sample = c.sample;
        const SeriesStatistics stats = summariseSample(sample);
        SCOPED_TRACE(formatGeneral(c.sample.front()) + " ... " + formatGeneral(c.sample.back()));
        Sample sorted = c.sample;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sample, sorted);
        EXPECT_EQ(stats.minimum, sorted.front());
        EXPECT_EQ(stats.maximum, sorted.back());
        // Mean and median are compared exactly. That includes the mean of three times 0.1, where a
        // rounding slip in the sum would already show.
        EXPECT_EQ(stats.mean, c.expected.mean);
        EXPECT_EQ(stats.median, c.expected.median);
        EXPECT_NEAR(stats.variance, c.expected.variance, Close * 100);
        EXPECT_NEAR(stats.stdDev, c.expected.stdDev, Close);
        // An ASSERT, since the values are dereferenced below. In the table skewness and kurtosis
        // are present or absent together, so one condition serves both.
        ASSERT_EQ(stats.skewness.has_value(), c.expected.skewness.has_value());
        ASSERT_EQ(stats.kurtosis.has_value(), c.expected.kurtosis.has_value());
        if (c.expected.skewness) {
            EXPECT_NEAR(*stats.skewness, *c.expected.skewness, Close);
            EXPECT_NEAR(*stats.kurtosis, *c.expected.kurtosis, Close);
        }
    }
}

TEST(SeriesStatistics, TheWindowsDigitsOfTheFourValueSample)
{
    Sample sample{1, 2, 3, 10};
    const SeriesStatistics stats = summariseSample(sample);
    // Rounded to seven significant digits first and then written with six decimals: 16.6666...
    // becomes 16.66667 and is shown as 16.666670, not 16.666667.
    EXPECT_EQ(formatFixed(stats.variance, 7, 6), "16.666670");
    EXPECT_EQ(formatFixed(stats.stdDev, 7, 6), "4.082483");
    EXPECT_EQ(formatFixed(*stats.skewness, 7, 6), "0.661362");
    EXPECT_EQ(formatFixed(*stats.kurtosis, 7, 6), "1.254600");
}

TEST(SeriesHistogram, EveryValueFallsIntoOneBinAndTheMaximumIntoTheLast)
{
    // The values 1 to 20 span 19, so a bin is 0.95 wide. The value 19 gives 18 / 0.95 = 18.9 and
    // lands in bin 18; 20 gives exactly 20, one past the end, and has to be put into bin 19.
    Sample oneEach(20);
    std::iota(oneEach.begin(), oneEach.end(), 1.0L);
    HistogramCounts expected;
    expected.fill(1);
    EXPECT_EQ(histogramCounts(oneEach), expected);

    expected.fill(0);
    // With equal values the range is 0 and no bin width exists. As each value is also the maximum,
    // the seven go into the last bin.
    expected[19] = 7;
    EXPECT_EQ(histogramCounts(Sample(7, -3.5L)), expected);

    // An orbit of the logistic map at r = 3.9, sorted.
    Sample orbit;
    long double x = 0.3L;
    for (int i = 0; i < 997; ++i) {
        x = 3.9L * x * (1 - x);
        orbit.push_back(x);
    }
    std::sort(orbit.begin(), orbit.end());
    const HistogramCounts counts = histogramCounts(orbit);
    // The sum shows that no value is lost at a bin's edge or counted twice.
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 997);
    EXPECT_GE(counts[19], 1);
    // The last bin is closed on both sides, from this start up to and including the maximum. Front
    // and back are the extremes because the orbit has been sorted.
    const long double lastBinStart = orbit.front() + 19 * (orbit.back() - orbit.front()) / 20;
    EXPECT_EQ(counts[19], std::count_if(orbit.begin(), orbit.end(), [&](long double v) { return v >= lastBinStart; }));
}

TEST(SeriesHistogram, ThePictureScalesTheTallestBarToTheFourthTick)
{
    HistogramCounts counts{};
    // The counts add up to the 10 points passed below. The tallest bar holds 4 of them, a share of
    // 0.40, which is the label at the fourth tick.
    counts[0] = 2;
    counts[4] = 4;
    counts[19] = 4;
    const HistogramPicture picture = histogramPicture(counts, 10, 0, 10, sixPerCharacter);

    EXPECT_EQ(picture.frame.left, 50);
    EXPECT_EQ(picture.frame.top, 14);
    EXPECT_EQ(picture.frame.right, 270);
    EXPECT_EQ(picture.frame.bottom, 290);
    for (int b = 0; b < 20; ++b) {
        const PixelRect& bar = picture.bars[static_cast<std::size_t>(b)];
        // Twenty bars of 11 pixels fill the frame from 50 to 270 without gaps: the right edge of
        // one bar is the left edge of the next.
        EXPECT_EQ(bar.left, 50 + 11 * b);
        EXPECT_EQ(bar.right, 61 + 11 * b);
        EXPECT_EQ(bar.bottom, 290);
    }
    EXPECT_EQ(picture.bars[0].top, 180);    // 290 - 2 * 55.2 = 179.6
    EXPECT_EQ(picture.bars[4].top, 69);     // the tallest: 290 - 220.8
    EXPECT_EQ(picture.bars[19].top, 69);
    EXPECT_EQ(picture.bars[1].top, 290);    // empty

    // In order: five shares going up the left side, the zero, five values along the bottom and the
    // maximum. Labels have the same index as their ticks as long as none is left out.
    ASSERT_EQ(picture.ticks.size(), 12u);
    ASSERT_EQ(picture.labels.size(), 12u);
    // The frame is 276 pixels high, so the ticks are 55.2 apart: 290 - 55.2 = 234.8 rounds to 235,
    // and the fifth reaches the top at 14. A label starts 6 pixels above its tick.
    const int tickYs[] = {235, 180, 124, 69, 14};
    const int labelYs[] = {229, 174, 118, 63, 8};
    const char* shares[] = {"0.10", "0.20", "0.30", "0.40", "0.50"};
    for (std::size_t t = 0; t < 5; ++t) {
        EXPECT_EQ(picture.ticks[t].x1, 50);
        EXPECT_EQ(picture.ticks[t].x2, 45);
        EXPECT_EQ(picture.ticks[t].y1, tickYs[t]);
        EXPECT_EQ(picture.ticks[t].y2, tickYs[t]);
        EXPECT_EQ(picture.labels[t].x, 20);
        EXPECT_EQ(picture.labels[t].y, labelYs[t]);
        EXPECT_EQ(picture.labels[t].text, shares[t]);
    }
    EXPECT_EQ(picture.ticks[3].y1, picture.bars[4].top);
    EXPECT_EQ(picture.ticks[5].y1, 289);
    EXPECT_EQ(picture.labels[5].text, "0");
    EXPECT_EQ(picture.labels[5].x, 27);
    EXPECT_EQ(picture.labels[5].y, 283);

    // A value tick stands at every fourth bar, 44 pixels or 2.0 apart here.
    const char* values[] = {"0.000", "2.000", "4.000", "6.000", "8.000"};
    for (std::size_t t = 0; t < 5; ++t) {
        const PixelLine& tick = picture.ticks[6 + t];
        EXPECT_EQ(tick.x1, 50 + 44 * static_cast<int>(t));
        EXPECT_EQ(tick.x2, tick.x1);
        EXPECT_EQ(tick.y1, 290);
        EXPECT_EQ(tick.y2, 295);
        EXPECT_EQ(picture.labels[6 + t].x, 36 + 44 * static_cast<int>(t));
        EXPECT_EQ(picture.labels[6 + t].y, 296);
        EXPECT_EQ(picture.labels[6 + t].text, values[t]);
    }
    const PixelLine& last = picture.ticks[11];
    // One pixel inside the frame's right edge at 270, where a sixth tick at the regular spacing
    // would fall.
    EXPECT_EQ(last.x1, 269);
    EXPECT_EQ(last.y1, 289);
    EXPECT_EQ(last.y2, 296);
    EXPECT_EQ(picture.labels[11].x, 256);
    EXPECT_EQ(picture.labels[11].text, "10.000");
}

TEST(SeriesHistogram, WideValuesKeepTheLabelsThatHaveRoomApart)
{
    HistogramCounts counts{};
    counts[0] = 6;
    counts[19] = 1;
    // The values of x' = 10 x^2 from 40 to 3.4E165: 6.81E164 apart at the ticks.
    const HistogramPicture picture = histogramPicture(counts, 7, 40, 3.402824e165L, sixPerCharacter);

    ASSERT_EQ(picture.ticks.size(), 12u) << "every tick stays";
    // Labels are dropped for lack of room, ticks are not; they keep the spacing of the narrow
    // case.
    for (std::size_t t = 0; t < 5; ++t)
        EXPECT_EQ(picture.ticks[6 + t].x1, 50 + 44 * static_cast<int>(t));
    struct Label {
        int x;
        const char* text;
    };
    // Each value label is 48 pixels wide and the ticks are 44 apart: every other one,
    // and the maximum moved left to end at the statistics' edge.
    const Label expected[] = {{36, "40.000"}, {80, "6.81E164"}, {168, "2.04E165"}, {254, "3.4E165"}};
    // Six labels belong to the left side. The one at 80 ends at 80 + 48 = 128, past the next start
    // at 124, so that one is left out; likewise the one at 168 ends at 216, past 212.
    ASSERT_EQ(picture.labels.size(), 6u + std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const PixelText& label = picture.labels[6 + i];
        EXPECT_EQ(label.x, expected[i].x) << expected[i].text;
        EXPECT_EQ(label.y, 296);
        EXPECT_EQ(label.text, expected[i].text);
    }
    // Strictly less, so neighbouring labels may not even touch. This checks the rule itself, apart
    // from the fixed positions above.
    for (std::size_t i = 6; i + 1 < picture.labels.size(); ++i) {
        const PixelText& label = picture.labels[i];
        EXPECT_LT(label.x + sixPerCharacter(label.text), picture.labels[i + 1].x) << label.text;
    }
    const PixelText& last = picture.labels.back();
    EXPECT_LE(last.x + sixPerCharacter(last.text), HistogramAreaRight);
}

TEST(SeriesStatsSettingsCheck, TheCorrectionsAndRefusals)
{
    ModelState s;
    s.NumVariables = 2;
    s.NumAuxPlotVars = 1;
    // The valid choices run from 1 to 3, two variables and one auxiliary. This function moves a
    // number outside them to the nearest end, 0 to 1 and 7 to 3.
    EXPECT_EQ(clampedStatVariable(0, s), 1);
    EXPECT_EQ(clampedStatVariable(3, s), 3);
    EXPECT_EQ(clampedStatVariable(7, s), 3);    // left by an earlier, larger model
    // Here a number out of range becomes the first variable instead: 4 gives 1, where clamping
    // would give 3.
    EXPECT_EQ(statVariableOrFirst(0, s), 1);
    EXPECT_EQ(statVariableOrFirst(3, s), 3);
    EXPECT_EQ(statVariableOrFirst(4, s), 1);

    struct Case {
        SeriesStatsSettings settings;
        const char* message;   // nullptr: accepted
    };
    // The settings are the variable, the number of points and the transient, in that order. The
    // accepted rows sit on the limits: the first and last slot, two points and no transient.
    const Case cases[] = {
        {{1, 2, 0}, nullptr},
        {{MaxSlots, 2, 0}, nullptr},
        {{1, 1, 0}, "The statistics need at least 2 points."},
        {{1, 100, -1}, "The transient must not be negative."},
        {{0, 100, 100}, "Choose the variable to analyse."},
        {{MaxSlots + 1, 100, 100}, "Choose the variable to analyse."},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(refusesWith(validateSeriesStats(c.settings), c.message));
}

namespace {

class SeriesStatsRunTest : public CoreModelTest {
protected:
    // x counts the steps taken; the step from x = failAt fails with a division by zero.
    void loadCounting(int failAt = -1)
    {
        // The test for failAt stands before the increment, so x reaches failAt but not the value
        // after it. The default of -1 is not met, because x starts at 0 and grows.
        load("x=0", "", "", "if x == " + std::to_string(failAt) + " then x = x/0 end\r\nx = x + 1");
    }

    // Both ends are included: counted(31, 36) holds six values.
    static Sample counted(int from, int to)
    {
        Sample values;
        for (int v = from; v <= to; ++v)
            values.push_back(v);
        return values;
    }
};

}

TEST_F(SeriesStatsRunTest, TheSampleFollowsTheTransientPlusOneSteps)
{
    loadCounting();
    struct Case {
        int transient, points;
    };
    // The model is loaded once for the three cases, so each run has to begin again at the initial
    // value. With a transient of 5 and 3 points the sample is 6, 7, 8.
    for (const Case& c : {Case{100, 100}, Case{0, 2}, Case{5, 3}}) {
        SCOPED_TRACE(c.transient);
        // The run has to clear this flag before its first step, or it would end at once and report
        // a failure.
        model.ComputationAborted = true;   // left by another window's run
        const SeriesStatsRun run = computeSeriesStats(model, {1, c.points, c.transient});
        EXPECT_EQ(run.sample, counted(c.transient + 1, c.transient + c.points));
        EXPECT_FALSE(run.failed);
        ASSERT_TRUE(run.statistics);
        // The mean of consecutive integers: for transient 100 and 100 points, 101 to 200, it is
        // 100 + 101 / 2 = 150.5.
        EXPECT_EQ(run.statistics->mean, c.transient + (c.points + 1) / 2.0L);
        EXPECT_EQ(std::accumulate(run.counts.begin(), run.counts.end(), 0), c.points);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SeriesStatsRunTest, AFailedStepLeavesTheValuesTakenBeforeIt)
{
    loadCounting(36);
    struct Case {
        int transient, points;
        Sample sample;
        bool failed, hasStatistics;
    };
    // The step from 36 fails, so 36 is the last value to be had. After a transient of 30 the
    // sample starts at 31 and gets six of its ten values; after 35 it gets one, too few for
    // statistics; with 40 the failure falls into the transient and the sample stays empty.
    const Case cases[] = {
        {30, 10, counted(31, 36), true, true},
        {35, 10, {36}, true, false},
        {40, 10, {}, true, false},
        // The value after the last is not stepped to, so the failing step is never made.
        {30, 6, counted(31, 36), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transient * 100 + c.points);
        const SeriesStatsRun run = computeSeriesStats(model, {1, c.points, c.transient});
        EXPECT_EQ(run.sample, c.sample);
        EXPECT_EQ(run.failed, c.failed);
        // The model's own flag has to agree with the result, also after the complete run in the
        // last row, which follows three failed ones.
        EXPECT_EQ(model.ComputationAborted, c.failed);
        ASSERT_EQ(run.statistics.has_value(), c.hasStatistics);
        if (run.statistics) {
            // The values are consecutive, so the mean is the midpoint of the first and the last:
            // (31 + 36) / 2 = 33.5.
            EXPECT_EQ(run.statistics->mean, (c.sample.front() + c.sample.back()) / 2);
        } else {
            EXPECT_EQ(std::accumulate(run.counts.begin(), run.counts.end(), 0), 0);
        }
    }
    // A failed step is told through the result and the flag, without a message box.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SeriesStatsRunTest, AValueThatIsNotANumberEndsTheSampleAsFailed)
{
    // y takes the old x before x grows, so the first four steps give y = 0, 1, 2 and then the
    // value that is not a number. No step fails here; the value alone ends the sample.
    load("x=0, y=0", "", "", "y = x\r\nif x == 3 then y = tonumber('nan') end\r\nx = x + 1");
    const SeriesStatsRun run = computeSeriesStats(model, {2, 10, 0});
    EXPECT_EQ(run.sample, (Sample{0, 1, 2}));
    EXPECT_TRUE(run.failed);
    // The three values taken before it are enough for statistics, although the run counts as
    // failed.
    ASSERT_TRUE(run.statistics);
    EXPECT_EQ(run.statistics->mean, 1);
}
