// The ranges that Create EPS hands over keep every point of the series files inside
// them, as the real gnuplot reads both: a period-2 orbit lies exactly on the ends of its
// automatic range, and its files carry ten decimals.
#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>

#include "GnuplotSessionTest.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/TTSEPSform.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"

using EpsRangeGnuplotTest = GnuplotSessionTest;

TEST_F(EpsRangeGnuplotTest, ThePointsAtTheEndsOfTheRangeStayInside)
{
    loadModel("x=0.1\r\na=3.2\r\n\r\nd\r\nx=a*x*(1-x)\r\n");
    forms().Form1->TimeSeries1->trigger();
    Ttimeform2& settings = *forms().timeform2;
    settings.SpinEdit1->setValue(20);
    settings.SpinEdit2->setValue(1000);
    settings.Button1->click();
    forms().timeform->createEpsItem->trigger();
    const TTSEPSform& eps = *forms().TSEPSform;

    const QString table = tempPath(QStringLiteral("table.txt"));
    const QString commands = QStringLiteral("set xrange [%1:%2]; set yrange [%3:%4]; set table '%5'; plot '%6' with points")
                                 .arg(eps.MinX->text(), eps.MaxX->text(), eps.MinY->text(), eps.MaxY->text(), table,
                                      QString::fromStdString(state().SeriesTempFile[1]));
    QProcess gnuplot;
    gnuplot.start(QStringLiteral("gnuplot"), {QStringLiteral("-e"), commands});
    ASSERT_TRUE(gnuplot.waitForFinished(20000));
    ASSERT_EQ(gnuplot.exitCode(), 0) << gnuplot.readAllStandardError().toStdString();

    // gnuplot's table marks each point "i" (inside the ranges) or "o" (outside).
    int inside = 0;
    for (const QByteArray& line : readFile(table).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (line.startsWith('#') || fields.size() != 3)
            continue;
        EXPECT_EQ(fields[2], "i") << line.toStdString() << " y range " << eps.MinY->text().toStdString() << " .. "
                                  << eps.MaxY->text().toStdString();
        ++inside;
    }
    EXPECT_EQ(inside, 21);
}
