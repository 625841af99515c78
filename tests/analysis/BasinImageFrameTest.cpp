// The frame that both basin windows share: the axes' geometry, the picture, the mouse
// position, and the commands Save Data, Save As, Create EPS and Print.
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "analysis/image/ImageAxes.h"
#include "BasinsFixture.h"
#include "output/TBasEPSform.h"
#include "output/Tprintform.h"
#include "platform/core/TextFile.h"
#include "shell/Gauge.h"
#include "shell/core/ModelState.h"

namespace {

// Adds to the shared basins fixture one standard run whose cells are known, so that the tests
// below can state file contents and positions exactly.
class BasinImageFrameTest : public BasinsTest {
protected:
    // The cubic map's image: columns divergence, cycle 2, non-convergence, cycle 1,
    // divergence over x from -3 to 3, two rows over y from -1 to 1.
    TBoA& runCubicBasins()
    {
        prepareCubicBasins();
        // The click returns when the image is complete, so callers may read the window and its
        // picture at once.
        basins()->Button2->click();
        return *basinWindow();
    }
};

constexpr FrameRect Designed{50, 20, 420, 415};   // the image control as designed

}

TEST(ImageAxesTest, TickNumbersHaveThreeDecimalsUpTo1000)
{
    // A value is rounded to three significant digits first and then written with three decimals:
    // 12.345 becomes 12.3 and so "12.300". The choice of the exponent form follows the rounding,
    // which is why 999.9 gives "1E3". A value that rounds to zero loses its minus sign.
    const std::pair<long double, const char*> cases[] = {
        {0.1754L, "0.175"}, {1.4L, "1.400"}, {-0.35L, "-0.350"}, {12.345L, "12.300"}, {0, "0.000"},
        {1234, "1.23E3"},   {-1000, "-1E3"}, {999.9L, "1E3"},    {-0.0001L, "0.000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(axisNumber(value), QString::fromLatin1(text)) << double(value);
}

TEST(ImageAxesTest, NumbersTicksAndTitlesSitWhereTheFrameSays)
{
    struct Case {
        bool horizontal;
        FrameRect rect;
        long double minimum, maximum;
        int i;
        QPoint number;
        const char* text;
        QLine tickOutside;   // below (left of) the rectangle
        QLine tickInside;    // above (right of) it
    };
    // Tick i lies at i eighths of the side: for i = 1 across Designed, 50 + 370 / 8 = 96.25 gives
    // 96, and its number starts 6 pixels to the left, or 9 when negative, hence 87. In the frame 4
    // pixels wide the ticks 1, 3 and 5 fall on 10.5, 11.5 and 12.5, which round to 10, 12 and 12.
    const Case cases[] = {
        // Negative numbers sit 3 pixels further left.
        {true, Designed, -1, 1, 0, {41, 423}, "-1.000", {50, 415, 50, 420}, {50, 20, 50, 15}},
        {true, Designed, -1, 1, 1, {87, 423}, "-0.750", {96, 415, 96, 420}, {96, 20, 96, 15}},
        {true, Designed, -1, 1, 4, {229, 423}, "0.000", {235, 415, 235, 420}, {235, 20, 235, 15}},
        {true, Designed, -1, 1, 8, {414, 423}, "1.000", {420, 415, 420, 420}, {420, 20, 420, 15}},
        // Halves round to the even pixel.
        {true, {10, 10, 14, 30}, 0, 8, 1, {4, 38}, "1.000", {10, 30, 10, 35}, {10, 10, 10, 5}},
        {true, {10, 10, 14, 30}, 0, 8, 3, {6, 38}, "3.000", {12, 30, 12, 35}, {12, 10, 12, 5}},
        {true, {10, 10, 14, 30}, 0, 8, 5, {6, 38}, "5.000", {12, 30, 12, 35}, {12, 10, 12, 5}},
        // The vertical axis counts from the top, where the maximum is.
        {false, Designed, 0, 1.4L, 0, {5, 14}, "1.400", {50, 20, 45, 20}, {420, 20, 425, 20}},
        {false, Designed, -1, 1, 6, {2, 310}, "-0.500", {50, 316, 45, 316}, {420, 316, 425, 316}},
        {false, Designed, -1, 1, 8, {2, 409}, "-1.000", {50, 415, 45, 415}, {420, 415, 425, 415}},
    };
    for (const Case& c : cases) {
        const AxisMarks marks = c.horizontal ? horizontalImageAxis(c.rect, QStringLiteral("t"), c.minimum, c.maximum, true)
                                             : verticalImageAxis(c.rect, QStringLiteral("t"), c.minimum, c.maximum, true);
        // Nine ticks with a number each; the lines are two sides of the frame followed by an outer
        // and an inner line per tick. The marks of tick i are therefore at 2 + 2i and 3 + 2i, and
        // these sizes must hold before anything is indexed.
        ASSERT_EQ(marks.numbers.size(), 9u);
        ASSERT_EQ(marks.lines.size(), 2u + 18u);
        const AxisText expected{c.number, QString::fromLatin1(c.text)};
        EXPECT_EQ(marks.numbers[static_cast<std::size_t>(c.i)], expected) << c.horizontal << " " << c.i;
        EXPECT_EQ(marks.lines[static_cast<std::size_t>(2 + 2 * c.i)], c.tickOutside) << c.horizontal << " " << c.i;
        EXPECT_EQ(marks.lines[static_cast<std::size_t>(3 + 2 * c.i)], c.tickInside) << c.horizontal << " " << c.i;
    }
    // The last argument turns off the numbers alone: the title and the lines must still come.
    const AxisMarks horizontal = horizontalImageAxis(Designed, QStringLiteral("x"), 0, 1, false);
    EXPECT_TRUE(horizontal.numbers.empty());
    EXPECT_EQ(horizontal.title, (AxisText{{415, 435}, "x"}));
    // The horizontal axis draws the bottom and the top side, the vertical one the left and the
    // right, so it takes both to close the frame.
    EXPECT_EQ(horizontal.lines[0], QLine(50, 415, 420, 415));
    EXPECT_EQ(horizontal.lines[1], QLine(50, 20, 420, 20));
    const AxisMarks vertical = verticalImageAxis(Designed, QStringLiteral("y"), 0, 1, false);
    EXPECT_EQ(vertical.title, (AxisText{{5, 1}, "y"}));
    EXPECT_EQ(vertical.lines[0], QLine(50, 20, 50, 415));
    EXPECT_EQ(vertical.lines[1], QLine(420, 20, 420, 415));
}

TEST_F(BasinImageFrameTest, ThePictureStretchesTheCellsIntoTheFrame)
{
    prepareCubicBasins();
    setDomain(*basins()->DomainGrid, "-1.5", "1.5", "1", "-1", "1", "1");   // cycle 2 left, cycle 1 right
    basins()->Button2->click();
    const TBoA& window = *basinWindow();
    EXPECT_EQ(window.Image1->size(), QSize(450, 450));
    EXPECT_EQ(window.ImageRect(), Designed);
    const QImage& picture = window.Image1->picture();
    // The picture is one pixel larger than the control in each direction.
    EXPECT_EQ(picture.size(), QSize(451, 451));
    const FrameRect& r = window.ImageRect();
    // The two columns meet at the middle, x = 235. Samples 60 pixels to each side of it, and above
    // and below the middle, fall well inside the four stretched cells, away from their borders and
    // the ticks.
    const int middleX = (r.left + r.right) / 2;
    const int middleY = (r.top + r.bottom) / 2;
    for (int y : {middleY - 60, middleY + 60}) {
        EXPECT_EQ(picture.pixel(middleX - 60, y), qRgb(0, 0, 255));
        EXPECT_EQ(picture.pixel(middleX + 60, y), qRgb(255, 0, 0));
    }
    // The frame is black and white outside; the ticks point outward, five pixels long.
    EXPECT_EQ(picture.pixel(r.left, r.bottom), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(r.right, r.top), qRgb(0, 0, 0));
    // Diagonally outside the corner no tick passes: those of the corner run straight down and
    // straight to the right.
    EXPECT_EQ(picture.pixel(r.right + 2, r.bottom + 2), qRgb(255, 255, 255));
    // The tick's line ends at left - 5, but that end point is not painted. The five black pixels
    // run from the frame itself to left - 4.
    EXPECT_EQ(picture.pixel(r.left - 4, r.top), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(r.left - 5, r.top), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(r.right + 4, r.bottom), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(r.right + 5, r.bottom), qRgb(255, 255, 255));
}

TEST_F(BasinImageFrameTest, TickNumbersOfWideRangesLeaveTheFrameAndEachOtherWhole)
{
    // Eight characters ("-100.000") are the widest numbers the axes write below 1E10:
    // they fit the margin beside the frame and the room between two ticks.
    prepareCubicBasins();
    setDomain(*basins()->DomainGrid, "-100", "100", "4", "-100", "100", "4");
    basins()->Button2->click();
    const TBoA& window = *basinWindow();
    const QImage& picture = window.Image1->picture();
    const FrameRect& r = window.ImageRect();
    const auto black = [&picture](int x, int y) { return picture.pixel(x, y) == qRgb(0, 0, 0); };
    // A number whose background reached into the frame would leave a gap in one of its sides, so
    // every pixel along them is tested and not just a sample.
    for (int y = r.top; y < r.bottom; ++y)
        EXPECT_TRUE(black(r.left, y) && black(r.right, y)) << "frame at y " << y;
    for (int x = r.left; x < r.right; ++x)
        EXPECT_TRUE(black(x, r.top) && black(x, r.bottom)) << "frame at x " << x;
    // Computes the marks again from the window's own frame and domain, to learn where the drawn
    // ticks must be.
    const AxisMarks vertical = verticalImageAxis(r, QStringLiteral("y"), -100, 100, true);
    for (std::size_t i = 0; i < vertical.numbers.size(); ++i) {
        const QLine& tick = vertical.lines[2 + 2 * i];
        // The outermost painted pixel of the tick, one short of its end point, is the one nearest
        // to the number and the first that a text too wide would cover.
        EXPECT_TRUE(black(tick.x2() + 1, tick.y1())) << "tick " << i;
    }
    const QFontMetrics metrics(window.Image1->font());
    const AxisMarks horizontal = horizontalImageAxis(r, QStringLiteral("x"), -100, 100, true);
    for (std::size_t i = 0; i < horizontal.numbers.size(); ++i) {
        const AxisText& number = horizontal.numbers[i];
        // Each number must end before the next one starts, roughly 46 pixels on in the designed
        // frame. The last has no neighbour and must end before the picture's last column instead.
        const int next = i + 1 < horizontal.numbers.size() ? horizontal.numbers[i + 1].topLeft.x() : picture.width() - 1;
        EXPECT_LT(number.topLeft.x() + metrics.horizontalAdvance(number.text), next) << number.text.toStdString();
    }
}

TEST_F(BasinImageFrameTest, EveryDrawingComposesAFreshPicture)
{
    prepareCubicBasins();
    basins()->Button2->click();
    // A copy, not a reference: the window's picture changes with the runs that follow.
    const QImage first = basinWindow()->Image1->picture();
    setDomain(*basins()->DomainGrid, "-3000.5", "-2.5", "4", "-123456", "1", "1");
    basins()->Button2->click();
    // Shows that the second run really drew something else; without this, the equality at the end
    // would also hold for a picture that is never redrawn.
    EXPECT_NE(basinWindow()->Image1->picture(), first);
    setDomain(*basins()->DomainGrid, "-3", "3", "4", "-1", "1", "1");
    basins()->Button2->click();
    EXPECT_EQ(basinWindow()->Image1->picture(), first) << "no label of the wider domain is left";
}

TEST_F(BasinImageFrameTest, TheMousePositionIsReadInDomainCoordinates)
{
    TBoA& window = runCubicBasins();
    const FrameRect& r = window.ImageRect();
    struct Case {
        QPoint at;
        const char* x;
        const char* y;
    };
    // The frame is 370 pixels wide for 6 units of x and 395 high for 2 units of y. At (100, 100)
    // this gives -3 + 50 * 6 / 370 = -2.1891892 and 1 - 80 * 2 / 395 = 0.59493671; 37 pixels left
    // of the frame are 0.6 units, hence -3.6.
    const Case cases[] = {
        {{r.left, r.top}, "-3", "1"},
        {{r.right, r.bottom}, "3", "-1"},
        {{r.left - 37, r.bottom}, "-3.6", "-1"},   // beyond the frame the mapping goes on
        {{235, 20}, "0", "1"},
        {{100, 100}, "-2.1891892", "0.59493671"},
    };
    for (const Case& c : cases) {
        window.Image1MouseMove(c.at);
        EXPECT_EQ(window.statusPanel(0), c.x) << c.at.x();
        EXPECT_EQ(window.statusPanel(1), c.y) << c.at.y();
    }
    // A real mouse move, sent to the window itself: which of the program's windows lies
    // under the point on the offscreen screen depends on when each was exposed.
    QTest::mouseMove(window.windowHandle(), window.Image1->mapTo(&window, QPoint(r.right, r.top)));
    EXPECT_EQ(window.statusPanel(0), "3");
}

TEST_F(BasinImageFrameTest, AWindowTooSmallForTheFrameDrawsNothing)
{
    TBoA& window = runCubicBasins();
    // The designed frame has margins of 50 pixels on its left and 30 on its right, more than this
    // whole width.
    window.resize(70, 90);
    // Lets the resize reach the window and redraw it before the picture is read.
    QCoreApplication::processEvents();
    const QImage& picture = window.Image1->picture();
    ASSERT_FALSE(picture.isNull());
    // Takes the picture's own size and format, so that the comparison depends on the pixels alone.
    QImage white(picture.size(), picture.format());
    white.fill(Qt::white);
    EXPECT_EQ(picture, white);
    // Without a frame there is no scale to convert the position with, so both panels must be empty
    // and show no number.
    window.Image1MouseMove(QPoint(5, 5));
    EXPECT_EQ(window.statusPanel(0), "");
    EXPECT_EQ(window.statusPanel(1), "");
}

TEST_F(BasinImageFrameTest, SaveDataWritesOneFilePerClassUntilACancel)
{
    TBoA& window = runCubicBasins();
    recording.clear();
    const QString zero = tempPath(QStringLiteral("zero.dat"));
    // The answers are used up in order, one per file dialog. The third is there to be left over:
    // if saving went on after the cancel, it would create never.dat.
    recording.answerFile(zero);
    recording.cancelFile();
    recording.answerFile(tempPath(QStringLiteral("never.dat")));
    window.SaveDataAs1->trigger();
    ASSERT_EQ(recording.fileRequests.size(), 2u) << "none after the cancel";
    EXPECT_EQ(recording.fileRequests[0].title, "Indicate File to Save Cycle# 0");
    EXPECT_EQ(recording.fileRequests[1].title, "Indicate File to Save Cycle# 1");
    EXPECT_EQ(recording.fileRequests[0].initialFolder, QString::fromStdString(state().WorkDir));
    EXPECT_EQ(recording.fileRequests[0].filter, "Data file (*.dat)");
    EXPECT_EQ(recording.fileRequests[0].defaultSuffix, "dat");
    // Cycle number 0 stands for the diverging cells, which are the outer columns at x = -3 and x =
    // 3.
    EXPECT_EQ(readFile(zero), QByteArray("-3.00000000000000E+0000  1.00000000000000E+0000\r\n"
                                         "-3.00000000000000E+0000 -1.00000000000000E+0000\r\n"
                                         " 3.00000000000000E+0000  1.00000000000000E+0000\r\n"
                                         " 3.00000000000000E+0000 -1.00000000000000E+0000\r\n"));
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("never.dat"))));

    // Cycles 1 and 2 share no colour, cycles 2 and 3 would: each file keeps its own cells,
    // also after a colour change.
    state().CycleColors[2] = WinRed;
    recording.clear();
    // Drops the answer for never.dat that no dialog took, so that the first dialog of this save
    // gets d.dat.
    recording.fileAnswers.clear();
    for (const char* name : {"d.dat", "c1.dat", "c2.dat"})
        recording.answerFile(tempPath(QString::fromLatin1(name)));
    window.SaveDataAs1->trigger();
    // One dialog each for the diverging cells, cycle 1 and cycle 2. The column at x = 0, which
    // does not converge, is asked for in none of them.
    EXPECT_EQ(recording.fileRequests.size(), 3u);
    // Both cycles are now red, so a file chosen by colour would also list the cells at x = -1.5.
    EXPECT_EQ(readFile(tempPath(QStringLiteral("c1.dat"))),
              QByteArray(" 1.50000000000000E+0000  1.00000000000000E+0000\r\n"
                         " 1.50000000000000E+0000 -1.00000000000000E+0000\r\n"));
    EXPECT_EQ(readFile(tempPath(QStringLiteral("c2.dat"))),
              QByteArray("-1.50000000000000E+0000  1.00000000000000E+0000\r\n"
                         "-1.50000000000000E+0000 -1.00000000000000E+0000\r\n"));
}

TEST_F(BasinImageFrameTest, CreateEpsWritesTheImageDataFileAndHandsTheDomainOver)
{
    TBoA& window = runCubicBasins();
    window.CreateEPS1->trigger();
    const std::string data = readTextFile(state().imageDataFile());
    // One line per cell: 5 columns by 2 rows.
    EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), 10);
    // The first line is 55 characters long: two numbers of 23, a space between them, the six
    // characters of " 0 0 0" and CR LF. It is the top left cell, which diverges and is black.
    EXPECT_EQ(data.substr(0, 55), "-3.00000000000000E+0000  1.00000000000000E+0000 0 0 0\r\n");
    const TBasEPSform& dialog = *forms().BasEPSform;
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.MinX->text(), "-3");
    EXPECT_EQ(dialog.MaxX->text(), "3");
    EXPECT_EQ(dialog.MinY->text(), "-1");
    EXPECT_EQ(dialog.MaxY->text(), "1");

    // A folder that cannot be written: the error, and no dialog.
    forms().BasEPSform->close();
    state().setTempDir("/nonexistent-folder/");
    recording.clear();
    window.CreateEPS1->trigger();
    EXPECT_EQ(recording.errors().size(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(BasinImageFrameTest, PrintHandsThePictureOverAsABitmap)
{
    TBoA& window = runCubicBasins();
    window.Print1->trigger();
    const Tprintform& preview = *forms().printform;
    EXPECT_TRUE(preview.isVisible());
    EXPECT_TRUE(preview.handOver().printBitmap);
    EXPECT_EQ(preview.handOver().source, PrintSource::TimePlot);
    // The bitmap to print and the one to show are both the window's picture, unscaled.
    EXPECT_EQ(preview.handOver().bitmap, window.Image1->picture());
    EXPECT_EQ(preview.handOver().preview, window.Image1->picture());
    EXPECT_FALSE(window.isEnabled()) << "the other windows wait for the preview";
}

TEST_F(BasinImageFrameTest, SaveAsWritesThePictureAsABitmapFile)
{
    TBoA& window = runCubicBasins();
    recording.clear();
    const QString path = tempPath(QStringLiteral("basins.bmp"));
    recording.answerFile(path);
    window.SaveImage1->trigger();
    ASSERT_EQ(recording.fileRequests.size(), 1u);
    EXPECT_EQ(recording.fileRequests[0].defaultSuffix, "bmp");
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    // A bitmap file may load in another pixel format, and images of different formats do not
    // compare equal, so it is converted before the comparison.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), window.Image1->picture());

    recording.answerFile(QStringLiteral("/nonexistent-folder/basins.bmp"));
    window.SaveImage1->trigger();
    // The recording was last cleared before the first save, so exactly one error also means that
    // the good save reported none.
    EXPECT_EQ(recording.errors().size(), 1);
}

TEST_F(BasinImageFrameTest, EachWindowKeepsItsOwnImage)
{
    TBoA& basinsWindow = runCubicBasins();
    const QImage basinsPicture = basinsWindow.Image1->picture();
    loadModel(LogisticModel);   // closes both windows; their images stay until the next run
    forms().Form1->ParameterBasinsforPeriodicCycles1->trigger();
    setDomain(*perCycles()->DomainGrid, "2", "4", "2", "0", "1", "1");
    perCycles()->Button2->click();
    recording.clear();
    // The parameter run must fill its own image and leave the basin window's domain, starting at
    // -3, and its picture as they were. The closed window is still there to be asked.
    EXPECT_EQ(parameterWindow()->cellImage()->DomainXMin, 2);
    EXPECT_EQ(basinsWindow.cellImage()->DomainXMin, -3);
    EXPECT_EQ(basinsWindow.Image1->picture(), basinsPicture);
    recording.answerFile(tempPath(QStringLiteral("p1.dat")));
    recording.cancelFile();
    parameterWindow()->SaveDataAs1->trigger();
    // Here the first dialog is for cycle 1, whereas the basin window begins with number 0.
    EXPECT_EQ(recording.fileRequests[0].title, "Indicate File to Save Cycle# 1") << "no file of diverging cells";
}

TEST_F(BasinImageFrameTest, WhileTheCellsAreComputedTheWindowShowsThoseDoneSoFar)
{
    // One thread, so that the image takes long enough to be watched while it grows.
    const ImageThreadsFixed oneThread(1);
    // Every cell settles on the fixed point (0, 0): red, cell by cell from the left.
    loadModel("x=0, y=0\r\na=0.5\r\n\r\nd\r\nx = a*x\r\ny = a*y\r\n");
    forms().Form1->BasinofAttraction1->trigger();
    setDomain(*basins()->DomainGrid, "-1", "1", "4", "-1", "1", "4");
    setCycle(1, "1", "0", "0");
    // A first run of only 5 x 5 cells opens the window, so that it can be referred to and watched
    // before the long run starts.
    basins()->Button2->click();
    TBoA& window = *basinWindow();
    ASSERT_TRUE(window.isVisible());

    // The same again in 451 columns; the window is resized while they are computed.
    setDomain(*basins()->DomainGrid, "-1", "1", "450", "-1", "1", "450");
    // Tests the pixel at the middle of a column, halfway down the frame: in the designed frame
    // column 10 is at 50 + 21 * 370 / 902, which is 58. The frame is read anew on each call
    // because the resize moves its right and bottom sides.
    const auto redAtColumn = [&window](int column) {
        const FrameRect& r = window.ImageRect();
        const int x = r.left + (2 * column + 1) * (r.right - r.left) / (2 * 451);
        return window.Image1->picture().pixel(x, (r.top + r.bottom) / 2) == qRgb(255, 0, 0);
    };
    // Negative until the resize has happened; the timer's code below uses it to tell its two
    // phases apart.
    int resizedAtColumn = -1;
    bool shownAfterResize = false;
    bool drawnOnAfterResize = false;
    QTimer watch;
    // This runs while the click at the end of the test is still computing, each time that run lets
    // events through. It refers to the locals above, which outlive the timer.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const int column = forms().Computing->Bar->progress();
        // Waits until 20 columns are done, so that column 10, tested after the resize, is certain
        // to have been computed.
        if (!forms().Computing->isVisible() || column < 20)
            return;
        if (resizedAtColumn < 0) {
            // Set before the events are processed, so that a timeout arriving among them goes on
            // to the second phase and does not resize again.
            resizedAtColumn = column;
            window.resize(window.size() + QSize(40, 30));
            QCoreApplication::processEvents();
            // Column 10 must have been drawn again at the new size, while a column 5 further than
            // the progress read above must still be blank.
            shownAfterResize = redAtColumn(10) && !redAtColumn(column + 5);
            return;
        }
        // Nothing more happens to the window, and still the image grows.
        drawnOnAfterResize = redAtColumn(resizedAtColumn + 20);
        // Stops the run as soon as the growth is seen. Past column 400 it stops in any case, and
        // the flag then stays false and fails the test.
        if (drawnOnAfterResize || column > 400)
            forms().Computing->StopButton->click();
    });
    // Started before the click, because the click returns only when the run has finished or been
    // stopped.
    watch.start(0);
    basins()->Button2->click();
    // Still -1 if the run ended before the timer could act, in which case the two flags below
    // would say nothing about the drawing.
    EXPECT_GE(resizedAtColumn, 20);
    EXPECT_TRUE(shownAfterResize) << "the columns done show after the resize, the others are blank";
    EXPECT_TRUE(drawnOnAfterResize) << "the columns computed since show too";
}
