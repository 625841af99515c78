// The progress window and the scope the sweeps show it through: Stop, its keys, the
// window's life on every way out of a computation, and the gauge.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <climits>

#include "platform/Command.h"
#include "platform/core/Errors.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/Gauge.h"
#include "shell/core/ModelState.h"
#include "shell/ProgressScope.h"
#include "shell/TComputing.h"

namespace {

class ProgressScopeTest : public SessionTest {
protected:
    TComputing* window() const { return forms().Computing; }
    // All three conditions are needed: a visible window may be modeless, and a modal one may have
    // another modal window above it that takes the input.
    bool shownModal() const
    {
        return window()->isVisible() && window()->windowModality() == Qt::ApplicationModal
               && QApplication::activeModalWidget() == window();
    }
    // Besides the window's own state this requires that no modal widget is left at all, since that
    // would keep the other windows blocked.
    bool hiddenAndModeless() const
    {
        return !window()->isVisible() && window()->windowModality() == Qt::NonModal
               && QApplication::activeModalWidget() == nullptr;
    }
    // Escape as it reaches the window through the event loop.
    void pressEscapeLater() const
    {
        // Posted and not sent, so it waits in the queue until the sweep lets events run. The queue
        // takes ownership of the event and deletes it after delivery.
        QCoreApplication::postEvent(window(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
};

enum class Exit { Normal, Stop, Error };

constexpr int Columns = 10;

// A sweep as the compute cores run one: the user presses Stop during column 3, or an
// error leaves column 5. Returns the columns begun; records whether the window was up.
int sweep(ProgressSink& progress, Exit exit, const std::function<void()>& pressStop, bool& wasShown,
          const std::function<bool()>& shown)
{
    // The order in each column is progress, key press, question for Stop, then the column's work.
    // A press in column 3 is therefore answered in column 3, and the sweep returns 3 and not 4.
    progress.setRange(Columns);
    for (int column = 1; column <= Columns; ++column) {
        progress.setProgress(column);
        if (exit == Exit::Stop && column == 3)
            pressStop();
        if (progress.stopPressed())
            return column;
        // Looked at after the first question for Stop, when the sweep has already given the window
        // a chance to process events.
        if (column == 1)
            wasShown = shown();
        // Thrown out of the middle of the loop, so the window can be put away only by the scope's
        // destructor.
        if (exit == Exit::Error && column == 5)
            throw FloatingPointError("Floating point overflow");
    }
    return Columns;
}

}

TEST_F(ProgressScopeTest, WindowIsModalWhileASweepRunsAndHiddenOnEveryWayOut)
{
    struct Case {
        Exit exit;
        int columns;
        bool ok;
    };
    for (const Case& c : {Case{Exit::Normal, Columns, true}, Case{Exit::Stop, 3, true}, Case{Exit::Error, 5, false}}) {
        bool wasShown = false;
        int columns = 0;
        const bool ok = runCommand([&] {
            // Lives inside the command, so that it is destroyed on a normal return as well as
            // while the error unwinds to runCommand.
            ProgressScope progress;
            columns = sweep(progress, c.exit, [this] { pressEscapeLater(); }, wasShown, [this] { return shownModal(); });
        });
        EXPECT_EQ(ok, c.ok);
        // When the sweep throws, the assignment to columns never happens and it keeps its 0, so
        // there is nothing to compare.
        if (c.exit != Exit::Error) {
            EXPECT_EQ(columns, c.columns);
        }
        EXPECT_TRUE(wasShown) << "shown and application-modal while it runs";
        EXPECT_TRUE(hiddenAndModeless()) << "exit " << static_cast<int>(c.exit);
        EXPECT_FALSE(state().StopRequested) << "a Stop is taken by the sweep that stops on it";
    }
    // One message for the three runs: the error is reported once, while finishing normally and
    // stopping report nothing.
    EXPECT_EQ(recording.errors(), QStringList{QStringLiteral("Floating point overflow")});
}

TEST_F(ProgressScopeTest, ASweepForgetsAStaleStopButTheDataSeriesLeavesIt)
{
    state().StopRequested = true;
    {
        ProgressScope progress;
        // Set just before the scope was made, so the constructor itself must have cleared it; no
        // sweep has asked for it yet.
        EXPECT_FALSE(state().StopRequested);
    }
    state().StopRequested = true;
    {
        ProgressScope progress(ProgressScope::Input::RepaintOnly);
        EXPECT_TRUE(shownModal());
        progress.setRange(4);
        progress.setProgress(2);
        // Given a chance to handle events, this kind of scope must still leave the pending Stop in
        // place for its owner.
        progress.letUserInterfaceRun();
        EXPECT_EQ(window()->Bar->maxValue(), 4);
        EXPECT_EQ(window()->Bar->percentage(), 50);
        EXPECT_TRUE(state().StopRequested) << "the data-series building neither reads nor clears it";
    }
    EXPECT_TRUE(hiddenAndModeless());
}

TEST_F(ProgressScopeTest, AnInnerScopeLeavesTheWindowToTheOuterOne)
{
    {
        ProgressScope outer;
        {
            // Scopes may nest. When this one ends the window has to stay up and modal, because the
            // outer computation is still running.
            ProgressScope inner;
            EXPECT_TRUE(shownModal());
        }
        EXPECT_TRUE(shownModal());
    }
    EXPECT_TRUE(hiddenAndModeless());
}

TEST_F(ProgressScopeTest, StopOnlySetsStopRequested)
{
    // Shown without a scope, so what follows is the effect of the button alone.
    window()->show();
    window()->StopButton->click();
    EXPECT_TRUE(state().StopRequested);
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(ProgressScopeTest, EnterAndEscapePressStop)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        // The key is sent once to the window and once to the button, because either may receive
        // it. With three keys that makes six combinations.
        for (QWidget* target : {static_cast<QWidget*>(window()), static_cast<QWidget*>(window()->StopButton)}) {
            // Reset and shown anew each time, so that no combination passes on the result of the
            // one before.
            state().StopRequested = false;
            window()->show();
            QTest::keyClick(target, key);
            EXPECT_TRUE(state().StopRequested) << "key " << key << " on " << target->objectName().toStdString();
            EXPECT_TRUE(window()->isVisible()) << "the key presses Stop and does not close the window";
        }
    }
}

TEST_F(ProgressScopeTest, CloseBoxHidesExceptDuringAComputation)
{
    window()->show();
    // The native window has to exist and be on screen before windowHandle() is used to close it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    // Closing through the QWindow takes the route of the title bar's close box rather than a
    // direct call on the widget.
    window()->windowHandle()->close();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(state().StopRequested);

    // From here on the same close request must be refused. The scope lasts to the end of the test,
    // so the window is still in use when it is checked.
    ProgressScope progress;
    window()->windowHandle()->close();
    EXPECT_TRUE(shownModal()) << "hiding it would let the other windows take input";
}

TEST_F(ProgressScopeTest, BarShowsAPlainFractionAlsoForAnEmptyRange)
{
    struct Case {
        int min, max, progress;
        double fraction;
        int percentage;
    };
    // Progress outside the range is held at its ends, so 12 of 10 gives 1 and -1 gives 0, and an
    // empty range gives 0 instead of a division by zero. From INT_MIN to INT_MAX the width is
    // 4294967295, too large for an int, and 0 lies 2147483648 above the minimum, which is a half
    // within the tolerance.
    const Case cases[] = {
        {0, 10, 0, 0, 0},       {0, 10, 5, 0.5, 50},      {0, 3, 1, 1.0 / 3, 33},
        {0, 3, 3, 1, 100},      {0, 0, 0, 0, 0},          {0, 0, 7, 0, 0},
        {0, 10, 12, 1, 100},    {0, 10, -1, 0, 0},        {INT_MIN, INT_MAX, 0, 0.5, 50},
    };
    Gauge* bar = window()->Bar;
    for (const Case& c : cases) {
        bar->setMinValue(c.min);
        bar->setMaxValue(c.max);
        bar->setProgress(c.progress);
        EXPECT_NEAR(bar->fraction(), c.fraction, 1e-9) << c.min << ".." << c.max << " at " << c.progress;
        EXPECT_EQ(bar->percentage(), c.percentage) << c.min << ".." << c.max << " at " << c.progress;
    }

    // Drawn: filled from the left for half the range, nothing filled for an empty range.
    const QColor fill = bar->palette().highlight().color();
    bar->resize(200, 20);
    bar->setMinValue(0);
    bar->setMaxValue(10);
    bar->setProgress(5);
    // Half of 200 pixels is 100, so the pixel at 5 lies in the filled part and the one at 195
    // outside it.
    EXPECT_EQ(bar->grab().toImage().pixelColor(5, 3), fill);
    EXPECT_NE(bar->grab().toImage().pixelColor(195, 3), fill);
    // The minimum is 0 too, so the range is now empty although the progress is still 5; nothing
    // may be drawn as filled.
    bar->setMaxValue(0);
    EXPECT_NE(bar->grab().toImage().pixelColor(5, 3), fill);
}
