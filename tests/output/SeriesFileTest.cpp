// Series data files: the exact bytes of empty and filled series, and write failures.
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "output/SeriesFile.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "platform/plot/PlotSeries.h"

TEST(SeriesFile, OneLinePerPointInTheSeriesOrder)
{
    PlotSeries series;
    EXPECT_EQ(seriesFileText(series), "") << "an empty series gives an empty file";
    series.addPoint(1, 2);
    series.addPoint(0.5, -0.25);
    // Two edge cases of the number format: -1e-11 rounds to zero at ten decimals but keeps its
    // sign, and 1e40 changes to an exponent form with a leading space and four exponent digits.
    series.addPoint(-1e-11, 1e40);
    EXPECT_EQ(seriesFileText(series),
              "1.0000000000 2.0000000000\r\n"
              "0.5000000000 -0.2500000000\r\n"
              "-0.0000000000  1.0E+0040\r\n");
}

TEST(SeriesFile, TheTextsAreThoseOfTheExactExpansion)
{
    // A bifurcation diagram's points and a run that blew up: every text as the exact
    // decimal expansion of its value writes it.
    PlotSeries series;
    std::string expected;
    auto add = [&](double x, double y) {
        series.addPoint(x, y);
        expected += exactSeriesValue(x) + ' ' + exactSeriesValue(y) + "\r\n";
    };
    for (int column = 0; column <= 200; ++column) {
        const double r = 2.8 + column * 0.006;
        double x = 0.5;
        for (int k = 0; k < 50; ++k) {
            x = r * x * (1 - x);
            add(r, x);
        }
    }
    double blowUp = 3;
    for (int k = 0; k < 12; ++k, blowUp *= blowUp)
        add(k, -blowUp);
    add(std::numeric_limits<double>::quiet_NaN(), std::ldexp(1.0, -1074));
    EXPECT_EQ(seriesFileText(series), expected);
}

TEST(SeriesFile, WritesTheFileAndReportsTheFileSystemsMessage)
{
    QTemporaryDir folder;
    PlotSeries series;
    series.addPoint(0.25, -3);
    const std::string file = folder.filePath(QStringLiteral("s.dat")).toStdString();
    SaveSeriesToFile(file, series);
    EXPECT_EQ(readTextFile(file), "0.2500000000 -3.0000000000\r\n");

    // The subfolder is never created, so opening the file fails. The expected message is the full
    // path followed by the system's text.
    const std::string missing = folder.filePath(QStringLiteral("missing/s.dat")).toStdString();
    try {
        SaveSeriesToFile(missing, series);
        // Without this line a save that reports nothing would pass the test.
        FAIL() << "a missing folder cannot hold the file";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), missing + ": No such file or directory");
    }
}

TEST(SeriesFile, AFileWrittenInPiecesHoldsTheTextOfEveryPointOnce)
{
    // Ten thousand points of a Lorenz-like orbit and its time, more than a few pieces and
    // not a whole number of them, with the values the fast texts treat apart.
    QTemporaryDir folder;
    PlotSeries series;
    std::string expected;
    auto add = [&](double px, double py) {
        series.addPoint(px, py);
        appendSeriesValue(expected, static_cast<long double>(px));
        expected += ' ';
        appendSeriesValue(expected, static_cast<long double>(py));
        expected += "\r\n";
    };
    double x = 1, y = 1, z = 1;
    for (int i = 0; i < 10000; ++i) {
        const double dx = 10 * (y - x), dy = x * (28 - z) - y, dz = x * y - 8.0 / 3 * z;
        x += 0.01 * dx;
        y += 0.01 * dy;
        z += 0.01 * dz;
        add(i * 0.01, i % 3 == 0 ? x : i % 3 == 1 ? y : z);
    }
    add(-0.0, std::ldexp(1.0, -1074));
    add(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN());
    add(1e300, -0x1p63);

    const std::string file = folder.filePath(QStringLiteral("s.dat")).toStdString();
    SaveSeriesToFile(file, series);
    EXPECT_EQ(readTextFile(file), expected);
    EXPECT_EQ(seriesFileText(series), expected);

    SaveSeriesToFile(file, PlotSeries());
    EXPECT_EQ(readTextFile(file), "") << "an empty series leaves an empty file";
}
