// The main road through the real windows: load a model, plot a time series, save its
// data, and get an EPS figure from the real gnuplot.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "GnuplotSessionTest.h"
#include "output/TTSEPSform.h"
#include "platform/core/NumberText.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"

using MainRoadTest = GnuplotSessionTest;

TEST_F(MainRoadTest, ModelToTimeSeriesToDataFileToEpsFigure)
{
    loadModel("x=0.1\r\na=3.7\r\n\r\nd\r\nx=a*x*(1-x)\r\n", QStringLiteral("logistic.mod"));
    ASSERT_EQ(state().ModelKind, ModelKindDiscrete);

    forms().Form1->TimeSeries1->trigger();
    ASSERT_TRUE(forms().timeform2->isVisible());
    forms().timeform2->Button1->click();
    Ttimeform* window = forms().timeform;
    ASSERT_TRUE(window->isVisible());
    const PlotSeries& series = window->series(1);
    ASSERT_EQ(series.count(), 101);
    EXPECT_EQ(series.x(0), 100);
    EXPECT_EQ(series.x(100), 200);

    // Save Data: the first offer is series 1.
    const QString data = tempPath(QStringLiteral("orbit.dat"));
    recording.answerFile(data);
    window->saveDataItem->trigger();
    const QByteArray written = readFile(data);
    EXPECT_EQ(written.count("\r\n"), 101);
    EXPECT_TRUE(written.startsWith(QByteArray("100.0000000000 ") + formatSeriesValue(series.y(0)).c_str()));

    // Create EPS hands the series and the ranges on screen to the dialog.
    window->createEpsItem->trigger();
    TTSEPSform* eps = forms().TSEPSform;
    ASSERT_TRUE(eps->isVisible());
    EXPECT_EQ(eps->MinX->text(), QStringLiteral("100"));
    EXPECT_EQ(eps->MaxX->text(), QStringLiteral("200"));
    eps->Title->setText(QStringLiteral("Logistic map, a = 3.7"));

    const QString figure = tempPath(QStringLiteral("logistic.eps"));
    recording.answerFile(figure);
    eps->Button2->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(eps->isVisible());

    const QByteArray postscript = waitForEps(figure);
    ASSERT_FALSE(postscript.isEmpty()) << "gnuplot wrote no EPS file";
    EXPECT_TRUE(postscript.startsWith("%!PS-Adobe-2.0 EPSF-2.0\n"));
    EXPECT_TRUE(postscript.contains("\n%%BoundingBox: "));
    EXPECT_TRUE(postscript.contains("(Logistic map, a = 3.7)"));
}
