// Hostile model files through the real windows: endless loops, a metamethod of the
// globals, a binary chunk, a runaway pattern and runaway memory. The program stays
// alive, shows its message, and runs the next ordinary model correctly.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <string>

#include "BinaryChunk.h"
#include "SessionTest.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/TBuild.h"
#include "platform/plot/PlotSeries.h"
#include "shell/Forms.h"
#include "shell/LongCallProgress.h"
#include "shell/core/LongCallWatcher.h"
#include "shell/core/ModelState.h"
#include "shell/ProgressScope.h"
#include "shell/TComputing.h"
#include "shell/main/TForm1.h"
#include "stepping/core/ModelStep.h"

namespace {

// A discrete model file with x = 0.5 and a = 3 around this model text.
QByteArray modelFile(const char* text) { return QByteArray("x=0.5\r\na=3\r\n\r\nd\r\n") + text + "\r\n"; }

class HostileModelTest : public SessionTest {
protected:
    // Presses Stop as soon as the progress window offers it; remembers when.
    void pressStopWhenOffered()
    {
        auto* poll = new QTimer(forms().Form1);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
            TComputing* computing = forms().Computing;
            if (!computing->isVisible())
                return;
            offered = true;
            sinceStop.start();
            computing->StopButton->click();
            poll->deleteLater();
        });
        poll->start(10);
    }

    // Time Series with 10 plotted points from the start, one step apart.
    void runTimeSeries()
    {
        forms().Form1->TimeSeries1->trigger();
        Ttimeform2* dialog = forms().timeform2;
        dialog->SpinEdit1->setValue(10);
        dialog->SpinEdit2->setValue(0);
        dialog->SpinEdit3->setValue(1);
        dialog->Button1->click();
    }

    // The logistic map runs as it should after whatever came before.
    void expectTheNextOrdinaryModelRuns()
    {
        recording.clear();
        loadModel("x=0.25\r\na=3.7\r\n\r\nd\r\nx=a*x*(1-x)\r\n", QStringLiteral("logistic.mod"));
        runTimeSeries();
        EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
        const PlotSeries& series = forms().timeform->series(1);
        ASSERT_EQ(series.count(), 11);
        double x = 0.25;
        for (int i = 1; i <= 10; ++i)
            x = 3.7 * x * (1 - x);
        EXPECT_EQ(series.y(10), x);
        EXPECT_FALSE(state().ComputationAborted);
    }

    void expectTheWindowGoneAfterAQuickStop()
    {
        EXPECT_TRUE(offered);
        EXPECT_LT(sinceStop.elapsed(), 2000) << "the call ends soon after Stop";
        EXPECT_FALSE(forms().Computing->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    bool offered = false;
    QElapsedTimer sinceStop;
};

TEST_F(HostileModelTest, AnEndlessModelIsOfferedStopAndEndsAsAFailedStep)
{
    // The pattern backtracks for many seconds without running a Lua instruction.
    for (const char* text : {"while true do end", "for i = 1, 1, 0 do end",
                             "x = string.find(string.rep('a', 28), string.rep('a?', 28) .. string.rep('a', 28))"}) {
        offered = false;
        recording.clear();
        loadModel(modelFile(text));
        ASSERT_TRUE(recording.errors().isEmpty());
        pressStopWhenOffered();
        runTimeSeries();
        expectTheWindowGoneAfterAQuickStop();
        EXPECT_EQ(recording.errors(), QStringList{StoppedCallText}) << text;
        EXPECT_TRUE(state().ComputationAborted);
        // The series holds the start point only, and the window shows the failure.
        EXPECT_EQ(forms().timeform->series(1).count(), 1);
        EXPECT_TRUE(forms().timeform->label1->isVisible());
        expectTheNextOrdinaryModelRuns();
    }
}

TEST_F(HostileModelTest, AnEndlessTopLevelIsOfferedStopAndFailsTheLoad)
{
    pressStopWhenOffered();
    loadModel(modelFile("end while true do end function other()"));
    expectTheWindowGoneAfterAQuickStop();
    EXPECT_EQ(recording.errors(), QStringList{StoppedCallText});
    EXPECT_NE(state().LuaStatus, 0);
    expectTheNextOrdinaryModelRuns();
}

TEST_F(HostileModelTest, BuildingADataSeriesOffersStopToo)
{
    loadModel(modelFile("while true do end"));
    const QString output = tempPath(QStringLiteral("series.txt"));
    recording.answerFile(output);
    forms().Build->Length->setValue(5);
    pressStopWhenOffered();
    forms().Build->Button2->click();
    expectTheWindowGoneAfterAQuickStop();
    // The failed step ends the series after its line.
    EXPECT_EQ(recording.errors(), QStringList({StoppedCallText, QStringLiteral("A model step failed at line 1 of 5, so "
                                                                               "the file ends with that line, which holds "
                                                                               "the state the failed step left.")}));
    EXPECT_EQ(readFile(output).count("\r\n"), 1);
    expectTheNextOrdinaryModelRuns();
}

TEST_F(HostileModelTest, DuringASweepStopEndsALongCallAtOnce)
{
    loadModel(modelFile("while true do end"));
    TStateVector values = state().InitialValues;
    QElapsedTimer clock;
    clock.start();
    {
        ProgressScope sweep;
        // The sweep's window is up; the message loop runs during the call, so this fires.
        QTimer::singleShot(50, forms().Computing->StopButton, &QPushButton::click);
        ModelStep(state(), values);
        EXPECT_LT(clock.elapsed(), LongCallProgress::OfferDelay.count()) << "no waiting for the offer";
        EXPECT_EQ(recording.errors(), QStringList{StoppedCallText});
        EXPECT_TRUE(state().ComputationAborted);
        EXPECT_EQ(values[1], 0.5L);
        EXPECT_TRUE(sweep.stopPressed()) << "the sweep takes the Stop as it does between columns";
    }
    expectTheNextOrdinaryModelRuns();
}

TEST_F(HostileModelTest, EveryOtherHostileModelShowsItsMessageAndTheProgramGoesOn)
{
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        // Today's PANIC: the second lookup of `model` would run the erroring __index.
        {"setmetatable(_G, {__index = function() error('boom') end})\r\nmodel = nil", "Error in variable/function name"},
        // A binary chunk would load and return 42.
        {"x = assert(loadstring(" + binaryChunkLiteral("return 42") + "))()", "Error in variable/function name"},
        {"x = string.match(string.rep('a', 200000), string.rep('a?', 200000))", "Error in variable/function name"},
        {"for m in string.gfind(string.rep('a', 200000), string.rep('a?', 200000)) do end",
         "Error in variable/function name"},
        {"local s = string.rep('x', 2^30)", "Error in memory"},
        {"local t = {}\r\nlocal i = 0\r\nwhile true do i = i + 1\r\nt[i] = i end", "Error in memory"},
    };
    for (const Case& c : cases) {
        recording.clear();
        loadModel(modelFile(c.text.c_str()));
        ASSERT_TRUE(recording.errors().isEmpty()) << c.text;
        runTimeSeries();
        EXPECT_EQ(recording.errors(), QStringList{QString::fromLatin1(c.message)}) << c.text;
        EXPECT_TRUE(state().ComputationAborted) << c.text;
        expectTheNextOrdinaryModelRuns();
    }
}

}
