// Stop, pressed in the progress window, ends every sweep and image at once, however
// often, in one session after other computations, also while the model loops for ever
// for the column or cell at hand; the swept parameters come back each time.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iterator>

#include "analysis/bifurcation/Tbifsettings.h"
#include "analysis/lyapunov/TLuyapunovSet.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "BasinsFixture.h"
#include "shell/core/LongCallWatcher.h"
#include "shell/core/ModelState.h"

namespace {

constexpr int Presses = 20;
// Generous: not a measure of speed, only of "it did stop".
constexpr qint64 StoppedWithin = 2000;   // milliseconds

// The logistic map with a second variable that decays; it loops for ever above a = 3.9
// and from a start x above 1.2, which it never reaches again from elsewhere.
const QByteArray PartlyEndlessModel = "x=0.2, y=0.2\r\na=3.2, b=0.5\r\n\r\nd\r\n"
                                      "if a > 3.9 or x > 1.2 then while true do end end\r\n"
                                      "x = a*x*(1-x)\r\ny = b*y\r\n";

class StopEveryTimeTest : public BasinsTest {
protected:
    // Starts a computation through `run` and clicks Stop `delay` milliseconds after the
    // progress window has come up; returns how long the computation went on after it.
    qint64 stopAfter(int delay, const std::function<void()>& run)
    {
        QElapsedTimer sinceStop;
        QElapsedTimer sinceShown;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            TComputing* computing = forms().Computing;
            if (!computing->isVisible())
                return;
            if (!sinceShown.isValid())
                sinceShown.start();
            // Once, and again every second should the first have been lost.
            const bool due = sinceStop.isValid() ? sinceStop.elapsed() > 1000 * presses : sinceShown.elapsed() >= delay;
            if (!due)
                return;
            if (!sinceStop.isValid())
                sinceStop.start();
            ++presses;
            QTest::mouseClick(computing->StopButton, Qt::LeftButton);
        });
        presses = 0;
        poll.start(1);
        run();
        return sinceStop.isValid() ? sinceStop.elapsed() : -1;
    }

    void expectStoppedAndRestored(qint64 elapsed, const char* what, int press)
    {
        EXPECT_GE(elapsed, 0) << what << ", press " << press << ": the progress window never showed";
        EXPECT_LT(elapsed, StoppedWithin) << what << ", press " << press;
        EXPECT_EQ(presses, 1) << what << ", press " << press;
        EXPECT_FALSE(forms().Computing->isVisible()) << what;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << what;
        EXPECT_FALSE(state().StopRequested) << what;
        EXPECT_EQ(state().ParameterValues[1], 3.2L) << what << ", press " << press;
        EXPECT_EQ(state().ParameterValues[2], 0.5L) << what << ", press " << press;
        EXPECT_EQ(state().InitialValues[1], 0.2L) << what;
        EXPECT_EQ(state().InitialValues[2], 0.2L) << what;
    }

    int presses = 0;
};

}

TEST_F(StopEveryTimeTest, StopEndsEverySweepAndImageAtOnce)
{
    loadModel(PartlyEndlessModel);
    // Other computations first: a time series and a whole bifurcation sweep.
    forms().Form1->TimeSeries1->trigger();
    forms().timeform2->SpinEdit1->setValue(100);
    forms().timeform2->Button1->click();
    Tbifsettings& bifurcation = *forms().bifsettings;
    forms().Form1->BifurcationDiagram1->trigger();
    bifurcation.bmintext->setText(QStringLiteral("2.5"));
    bifurcation.bmaxtext->setText(QStringLiteral("3.5"));
    bifurcation.Button1->click();
    ASSERT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();

    // Each analysis reaches the endless columns or cells after a few milliseconds.
    struct Analysis {
        const char* name;
        std::function<void()> open;
        std::function<void()> run;
    };
    TLuyapunovSet& lyapunov = *forms().LuyapunovSet;
    const Analysis analyses[] = {
        {"bifurcation diagram",
         [&] {
             forms().Form1->BifurcationDiagram1->trigger();
             bifurcation.resolution.CheckBox1->setChecked(true);
             bifurcation.resolution.resol->setText(QStringLiteral("50"));
             bifurcation.bmintext->setText(QStringLiteral("3.5"));
             bifurcation.bmaxtext->setText(QStringLiteral("4"));
         },
         [&] { bifurcation.Button1->click(); }},
        {"largest Lyapunov exponent",
         [&] {
             forms().Form1->LargestLuyapunovExponent1->trigger();
             lyapunov.resolution.CheckBox1->setChecked(true);
             lyapunov.resolution.resol->setText(QStringLiteral("50"));
             lyapunov.bmintext->setText(QStringLiteral("3.5"));
             lyapunov.bmaxtext->setText(QStringLiteral("4"));
         },
         [&] { lyapunov.Button1->click(); }},
        {"basins of attraction",
         [&] {
             forms().Form1->BasinofAttraction1->trigger();
             setDomain(*basins()->DomainGrid, "0", "1.4", "20", "0", "1.4", "20");
             setCycle(1, "1", "0.6875", "0");
         },
         [&] { basins()->Button2->click(); }},
        {"parameter basins",
         [&] {
             forms().Form1->ParameterBasinsforPeriodicCycles1->trigger();
             setDomain(*perCycles()->DomainGrid, "3.5", "4", "20", "0", "1", "20");
         },
         [&] { perCycles()->Button2->click(); }},
    };
    int insideEndlessCalls[std::size(analyses)] = {};
    for (int press = 1; press <= Presses; ++press) {
        for (std::size_t i = 0; i < std::size(analyses); ++i) {
            const Analysis& analysis = analyses[i];
            analysis.open();
            recording.clear();
            // Now in the computation's first columns, now inside an endless call.
            const qint64 elapsed = stopAfter(10 * (press % 4), analysis.run);
            expectStoppedAndRestored(elapsed, analysis.name, press);
            if (recording.errors() == QStringList{StoppedCallText})
                ++insideEndlessCalls[i];
        }
    }
    for (std::size_t i = 0; i < std::size(analyses); ++i)
        EXPECT_GE(insideEndlessCalls[i], Presses / 4) << analyses[i].name << ": Stop ended so many endless calls";
}
