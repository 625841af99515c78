// The ranges of an EPS figure as the real gnuplot reads them: those that Create EPS
// hands over keep every point of the series files inside (a period-2 orbit lies exactly
// on the ends of its automatic range, and its files carry ten decimals), and a range
// without width is refused before gnuplot could empty the file chosen.
#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "GnuplotSessionTest.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/TBasEPSform.h"
#include "output/TTSEPSform.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"

using EpsRangeGnuplotTest = GnuplotSessionTest;

TEST_F(EpsRangeGnuplotTest, ThePointsAtTheEndsOfTheRangeStayInside)
{
    struct Case {
        const char* name;
        QByteArray model;
        int plotted, notPlotted;
    };
    const Case cases[] = {
        {"a period-2 orbit", "x=0.1\r\na=3.2\r\n\r\nd\r\nx=a*x*(1-x)\r\n", 20, 1000},
        // Up to 1.26E240, written to the file with two digits as 1.3E+0240, and down to
        // -1.26E240: the ends of the ranges are written in the files' exponent form.
        {"growth to 1.26E240", "x=1.26\r\na=1E10\r\n\r\nd\r\nx=a*x\r\n", 24, 0},
        {"fall to -1.26E240", "x=-1.26\r\na=1E10\r\n\r\nd\r\nx=a*x\r\n", 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadModel(c.model);
        forms().Form1->TimeSeries1->trigger();
        Ttimeform2& settings = *forms().timeform2;
        settings.SpinEdit1->setValue(c.plotted);
        settings.SpinEdit2->setValue(c.notPlotted);
        settings.Button1->click();
        forms().timeform->createEpsItem->trigger();
        const TTSEPSform& eps = *forms().TSEPSform;

        const QString table = tempPath(QStringLiteral("table.txt"));
        const QString commands =
            QStringLiteral("set xrange [%1:%2]; set yrange [%3:%4]; set table '%5'; plot '%6' with points")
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
            EXPECT_EQ(fields[2], "i") << line.toStdString() << " y range " << eps.MinY->text().toStdString()
                                      << " .. " << eps.MaxY->text().toStdString();
            ++inside;
        }
        EXPECT_EQ(inside, c.plotted + 1);
    }
}

TEST_F(EpsRangeGnuplotTest, ARangeWithoutWidthIsRefusedAndTheOldFigureStaysWhole)
{
    const QByteArray oldFigure = "%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox: 0 0 10 10\n% the figure of last week\n";
    const QString old = writeFile(QStringLiteral("old.eps"), oldFigure);
    loadModel("x=0.1\r\na=3.2\r\n\r\nd\r\nx=a*x*(1-x)\r\n");
    forms().Form1->TimeSeries1->trigger();
    forms().timeform2->Button1->click();
    forms().timeform->createEpsItem->trigger();
    TTSEPSform& lines = *forms().TSEPSform;
    TBasEPSform& image = *forms().BasEPSform;

    struct Case {
        std::function<void()> spoil;
        QPushButton* saveAs;
        const char* message;
    };
    const Case cases[] = {
        {[&] {
             lines.MinX->setText("1");
             lines.MaxX->setText("1");
         },
         lines.Button2,
         "Min must be less than Max on the x axis."},
        {[&] {
             lines.MinY->setText("0.9");
             lines.MaxY->setText("0.1");
         },
         lines.Button2,
         "Min must be less than Max on the y axis."},
        {[&] { image.ShowBasEPSForm({"-2", "2", "1", "1"}); }, image.Button2,
         "Min must be less than Max on the y axis."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        forms().timeform->createEpsItem->trigger();
        c.spoil();
        recording.clear();
        recording.fileAnswers.clear();
        recording.answerFile(old);
        c.saveAs->click();
        EXPECT_EQ(recording.errors(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(recording.fileRequests.empty()) << "refused before the file dialog";
        EXPECT_TRUE(c.saveAs->window()->isVisible());
    }

    // A figure that gnuplot does write; any gnuplot started before it has had its turn.
    forms().timeform->createEpsItem->trigger();
    recording.clear();
    recording.fileAnswers.clear();
    const QString fresh = tempPath(QStringLiteral("fresh.eps"));
    recording.answerFile(fresh);
    lines.Button2->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(waitForEps(fresh).isEmpty());
    EXPECT_EQ(readFile(old), oldFigure);
}
