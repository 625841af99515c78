// The series statistics through their windows: the main window's command, the settings
// dialog, the value texts, the "Overflow" mark, the picture commands, painting without
// recomputing, and the recompute after the parameters dialog's Accept.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "analysis/statistics/HistogramCanvas.h"
#include "analysis/statistics/TSeriesinfo.h"
#include "analysis/statistics/TVarSet.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"

namespace {

// x counts the steps taken; the step from x = 36 fails with a division by zero.
const QByteArray CountingModel = "x=0\r\n\r\n\r\nd\r\nif x == 36 then x = x/0 end\r\nx = x + 1\r\n";
// x grows by a at each step.
const QByteArray GrowingModel = "x=0\r\na=1\r\n\r\nd\r\nx = x + a\r\n";

// qRgb sets alpha to 255, and so does pixel() on an RGB32 image, so these constants can be
// compared for equality only after the picture has been converted to that format.
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Blue = qRgb(0, 0, 255);

// Drives the real forms through their actions and widgets, then reads the results back from the
// labels and the rendered picture. The dialog and the window keep their contents between steps, so
// within one test a later check may depend on what an earlier run left behind.
class SeriesStatsWindowTest : public SessionTest {
protected:
    TSeriesinfo* window() { return forms().Seriesinfo; }
    TVarSet* dialog() { return forms().VarSet; }

    // The main window's Statistics command, then Ok with these counts.
    void run(int transient, int points, int item = 0)
    {
        // The command has to come first: opening the dialog refills the list and selects its first
        // entry, so an item chosen earlier would be lost. It returns with the dialog still open,
        // which lets the next lines fill it in. The item counts from 0, while StatVarIndex counts
        // from 1.
        forms().Form1->Statistics1->trigger();
        dialog()->Variable->setCurrentIndex(item);
        dialog()->SpinEdit2->setValue(transient);
        dialog()->SpinEdit1->setValue(points);
        dialog()->Button2->click();
    }

    // The ten value texts, top to bottom.
    QStringList texts()
    {
        QStringList shown;
        // The order matters to the callers: mid(1) drops the series name, and mid(1, 3) gives the
        // sample size, mean and median.
        for (const QLabel* label : {window()->Series, window()->sample, window()->mean, window()->Median,
                                    window()->Maximum, window()->Minimum, window()->StdDev, window()->Variance,
                                    window()->Skewness, window()->Kurtosis})
            shown << label->text();
        return shown;
    }

    // Every call renders the picture anew, so a check sees the window's current results.
    // Coordinates count from the picture's top left corner.
    QRgb pixel(int x, int y) { return window()->picture().convertToFormat(QImage::Format_RGB32).pixel(x, y); }

    static QStringList listed(const QComboBox* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }
};

}

TEST_F(SeriesStatsWindowTest, TheCommandListsTheModelsNamesAfreshAndOkShowsTheEightNumbers)
{
    loadModel("x=0, y=1\r\na=2\r\nk\r\nd\r\nx = x + 1\r\ny = y * a\r\nk = x + y\r\n");
    forms().Form1->Statistics1->trigger();
    ASSERT_TRUE(dialog()->isVisible());
    // The variables come first, then the plot variable k; the parameter a is not offered.
    EXPECT_EQ(listed(dialog()->Variable), (QStringList{"x", "y", "k"}));
    EXPECT_EQ(dialog()->SpinEdit2->value(), 100);
    EXPECT_EQ(dialog()->SpinEdit1->value(), 100);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(texts(), (QStringList{"x [1]", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    dialog()->Button1->click();

    loadModel("x=0\r\n\r\n\r\nd\r\nx = x + 1\r\n");
    forms().Form1->ToolStatistics->trigger();
    // One entry after a list of three shows that the names are replaced, not appended to.
    EXPECT_EQ(listed(dialog()->Variable), QStringList{"x"});
    EXPECT_EQ(dialog()->Variable->currentIndex(), 0);
    QTest::keyClick(dialog()->SpinEdit1, Qt::Key_Return);   // Ok
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(dialog()->isVisible());
    ASSERT_TRUE(window()->isVisible());
    EXPECT_EQ(state().StatVarIndex, 1);
    // The values after 101 .. 200 steps.
    EXPECT_EQ(texts(), (QStringList{"x", "100", "150.500000", "150.500000", "200.000000", "101.000000",
                                    "29.011490", "841.666700", "0.000000", "1.763945"}));
    EXPECT_FALSE(window()->canvas->overflowShown());
    EXPECT_EQ(window()->canvas->size(), QSize(514, 318));
}

TEST_F(SeriesStatsWindowTest, SettingsShowsTheDialogAsLeftAndCancelChangesNothing)
{
    loadModel("x=0, y=0\r\n\r\n\r\nd\r\nx = x + 1\r\ny = y + 2\r\n");
    run(0, 4, 1);
    EXPECT_EQ(state().StatVarIndex, 2);
    EXPECT_EQ(window()->Series->text(), "y");
    EXPECT_EQ(window()->mean->text(), "5.000000");   // 2, 4, 6, 8

    window()->Settings2->trigger();
    ASSERT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->Variable->currentIndex(), 1);
    EXPECT_EQ(dialog()->SpinEdit2->value(), 0);
    EXPECT_EQ(dialog()->SpinEdit1->value(), 4);
    // These edits differ from the settings in use (y, 4 points), so if Cancel applied them, the
    // index, the point count and the mean below would all change.
    dialog()->Variable->setCurrentIndex(0);
    dialog()->SpinEdit1->setValue(50);
    dialog()->Button1->click();
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(state().StatVarIndex, 2);
    EXPECT_EQ(window()->StatPoints, 4);
    EXPECT_EQ(window()->mean->text(), "5.000000");
    EXPECT_TRUE(window()->isVisible());

    window()->settings->trigger();
    // The dialog keeps the cancelled entries, so at this point it shows x and 50 while the window
    // still holds y and 4.
    EXPECT_EQ(dialog()->Variable->currentIndex(), 0);
    EXPECT_EQ(dialog()->SpinEdit1->value(), 50);
    // Moves the selection off the first entry, as otherwise the 0 expected after the main window's
    // command would hold even without a reset.
    dialog()->Variable->setCurrentIndex(1);
    forms().Form1->Statistics2->trigger();
    EXPECT_EQ(dialog()->Variable->currentIndex(), 0);
}

TEST_F(SeriesStatsWindowTest, AFailedRunShowsTheValuesTakenWithTheOverflowMark)
{
    loadModel(CountingModel);
    run(30, 10);   // 31 .. 36, then the step from 36 fails
    // Six values were taken before the failure, and 201 / 6 = 33.5. The sample text reports the
    // values really taken, not the 10 asked for.
    EXPECT_EQ(texts().mid(1, 3), (QStringList{"6", "33.500000", "33.500000"}));
    EXPECT_TRUE(window()->canvas->overflowShown());
    EXPECT_EQ(pixel(50, 14), Black);   // the histogram is there
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();

    // Fewer than two values: no statistics and no histogram.
    run(40, 10);
    // The failing step lies within the 40 transient steps, so not a single value is sampled. The
    // size reads 0 and the other texts are empty, which differs from the "undefined" of a constant
    // sample.
    EXPECT_EQ(texts().mid(1), (QStringList{"0", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(window()->canvas->overflowShown());
    // This is the frame's corner and the next point lies inside the frame, so neither the outline
    // nor the white background may be drawn.
    EXPECT_NE(pixel(50, 14), Black);
    EXPECT_NE(pixel(100, 200), White);

    run(0, 10);
    // Ten steps from 0 stay below 36, so this run completes and has to clear the mark left by the
    // one before.
    EXPECT_FALSE(window()->canvas->overflowShown());
}

TEST_F(SeriesStatsWindowTest, AConstantSampleHasUndefinedMomentsAndFillsTheLastBin)
{
    loadModel("x=2\r\n\r\n\r\nd\r\nx = x\r\n");
    run(0, 10);
    // With a variance of 0 the skewness and kurtosis would divide by zero, so they show a word
    // instead of a number.
    EXPECT_EQ(texts().mid(1), (QStringList{"10", "2.000000", "2.000000", "2.000000", "2.000000", "0.000000",
                                           "0.000000", "undefined", "undefined"}));
    // There are 20 bins of 11 pixels from x = 50. Bin 19 starts at 50 + 209 = 259, and 5 more
    // pixels reach its middle at 264. The next check looks at the middle of bin 0, which stays
    // empty.
    EXPECT_EQ(pixel(50 + 11 * 19 + 5, 200), Blue);
    EXPECT_EQ(pixel(55, 200), White);
}

TEST_F(SeriesStatsWindowTest, ThePictureIsTheClientAreaAsDrawn)
{
    loadModel(CountingModel);
    run(0, 20);   // 1 .. 20: one value in each bin
    // Both sides of the later comparisons are converted to this format, so the saved file and the
    // clipboard may use another pixel format without failing the test.
    const QImage picture = window()->picture().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(514, 318));
    // The frame covers (50, 14) .. (269, 289); each bar is 11 pixels wide with a black
    // outline and stands on the frame's bottom, the tallest 220.8 pixels high.
    EXPECT_EQ(picture.pixel(50, 14), Black);
    EXPECT_EQ(picture.pixel(269, 14), Black);
    EXPECT_NE(picture.pixel(270, 14), Black);
    EXPECT_EQ(picture.pixel(100, 40), White);
    // The frame is 276 rows high and the tallest bar takes four fifths of it, 220.8. Measured up
    // from 290 that gives 69.2, so the outline falls on row 69. All bins hold one value, so every
    // bar has this height.
    EXPECT_EQ(picture.pixel(55, 69), Black);     // the top of the first bar
    EXPECT_EQ(picture.pixel(55, 68), White);
    EXPECT_EQ(picture.pixel(55, 150), Blue);
    EXPECT_EQ(picture.pixel(61, 150), Black);    // the second bar's left edge
    EXPECT_EQ(picture.pixel(48, 69), Black);     // the fourth tick, without its end point
    EXPECT_NE(picture.pixel(45, 69), Black);

    const QString bmp = tempPath("stats.bmp");
    recording.answerFile(bmp);
    window()->Saveas1->trigger();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    const FileDialogRequest& request = recording.fileRequests.back();
    EXPECT_EQ(request.filter, "Bitmap file (*.bmp)");
    EXPECT_EQ(request.defaultSuffix, "bmp");
    EXPECT_EQ(request.initialFolder.toStdString(), state().WorkDir);
    EXPECT_EQ(QImage(bmp, "BMP").convertToFormat(QImage::Format_RGB32), picture);

    const QString cancelled = tempPath("cancelled.bmp");
    recording.cancelFile();
    window()->Saveas1->trigger();
    EXPECT_FALSE(QFile::exists(cancelled));

    window()->CopyBMP->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(SeriesStatsWindowTest, PaintingRedrawsTheStoredResultsWithoutRunningTheModel)
{
    loadModel(GrowingModel);
    run(0, 10);
    const QImage before = window()->picture();
    const QStringList shown = texts();
    // Changed behind the window's back: a repaint that ran the model again would start from 1000
    // and move the mean from 5.5 to 1005.5. The index counts from 1, so this is x.
    state().InitialValues[1] = 1000;
    window()->showMinimized();
    window()->showNormal();
    // repaint() paints at once, without waiting for the event loop, so the comparison below comes
    // after a real paint.
    window()->repaint();
    EXPECT_EQ(window()->picture(), before);
    EXPECT_EQ(texts(), shown);
}

TEST_F(SeriesStatsWindowTest, AcceptRecomputesTheVisibleWindowWithTheStoredSettings)
{
    loadModel(GrowingModel);
    run(0, 10);   // 1 .. 10
    EXPECT_EQ(window()->mean->text(), "5.500000");

    // Set before the dialog opens so that the check after Accept can tell that recomputing the
    // statistics leaves the code as it was.
    forms().Parameters->Tag = RecomputeCode::IteratingObjects;
    window()->ViewParameters1->trigger();
    ASSERT_TRUE(forms().Parameters->isVisible());
    EXPECT_FALSE(forms().Form1->isEnabled());
    EXPECT_FALSE(window()->isEnabled());
    // The value cell of a. With a = 2 the ten values are 2, 4, .., 20 and their mean is 11.
    forms().Parameters->ParGrid->item(1, 1)->setText(QStringLiteral("2"));
    QTest::mouseClick(forms().Parameters->accept, Qt::LeftButton);
    EXPECT_EQ(forms().Parameters->Tag, RecomputeCode::IteratingObjects);
    EXPECT_TRUE(window()->isEnabled());
    EXPECT_EQ(window()->mean->text(), "11.000000");
    EXPECT_EQ(window()->sample->text(), "10");

    // Closing enables the other windows; a hidden window is not recomputed.
    DisableAllWindows();
    window()->Close1->trigger();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(forms().Form1->isEnabled());
    // The action still opens the parameters from the hidden window. With a = 3 a recompute would
    // give a mean of 16.5, so the unchanged 11 below shows that none took place.
    window()->parameter->trigger();
    forms().Parameters->ParGrid->item(1, 1)->setText(QStringLiteral("3"));
    QTest::mouseClick(forms().Parameters->accept, Qt::LeftButton);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(window()->mean->text(), "11.000000");
}
