// The print preview window: its controls and their ranges, the page drawing's geometry,
// the default labels it writes into Print Options, Print Options themselves, and the
// other windows kept disabled while it is open, which every way of closing gives back.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "SessionTest.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/Tprintform.h"
#include "output/Tprintform2.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"

namespace {

// Tests reach the preview in two ways: printFrom hands it a made-up picture when only its own
// controls matter, and a real plot window's print item is triggered when the disabling of other
// windows matters. Values left in a form stay there for the later steps of the same test.
class PrintPreviewTest : public SessionTest {
protected:
    Tprintform* preview() { return forms().printform; }
    Tprintform2* options() { return forms().printform2; }

    // A hand-over as a plot window makes it, with a preview image and these labels.
    void printFrom(PrintSource source, std::optional<AxisLabels> labels)
    {
        PrintHandOver handOver;
        handOver.source = source;
        // The colour matters to the geometry test, which reads pixel (0, 0) back. A new QImage has
        // uninitialised pixels, so the fill cannot be left out.
        handOver.preview = QImage(40, 30, QImage::Format_RGB32);
        handOver.preview.fill(Qt::blue);
        // An empty optional stands for a window that has no default labels, which is different
        // from labels with empty texts.
        handOver.labels = std::move(labels);
        preview()->printFrom(handOver);
    }

    // Whether each top-level window takes input now.
    static std::map<QWidget*, bool> enabledWindows()
    {
        // The keys are plain pointers that the caller dereferences later, so no top-level window
        // may be destroyed between taking this map and comparing with it. Hidden windows are
        // listed too.
        std::map<QWidget*, bool> enabled;
        for (QWidget* window : QApplication::topLevelWidgets())
            enabled[window] = window->isEnabled();
        return enabled;
    }
};

TEST_F(PrintPreviewTest, EveryWayOfClosingGivesTheWindowsBack)
{
    // The time plot needs a loaded model first, then the time series command, then the button of
    // its settings window. The plot must be visible before its print item is used.
    loadModel("x=0.1\r\na=3.7\r\n\r\nd\r\nx=a*x*(1-x)\r\n");
    forms().Form1->TimeSeries1->trigger();
    forms().timeform2->Button1->click();
    Ttimeform* plot = forms().timeform;
    ASSERT_TRUE(plot->isVisible());

    // Each entry closes the open preview by another route. All of them must end in the same state,
    // so one loop checks them with the same expectations.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Cancel", [this] { QTest::mouseClick(preview()->PagePCancel, Qt::LeftButton); }},
        {"Escape",
         [this] {
             QApplication::setActiveWindow(preview());   // offscreen, showing activates nothing
             QTest::keyClick(preview(), Qt::Key_Escape);
         }},
        {"close box", [this] { closeFromWindowSystem(preview()); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        // Taken anew in each round and before the print item is triggered, so it holds the state
        // before the preview disables anything. The next round starts from what this way of
        // closing gave back.
        const std::map<QWidget*, bool> before = enabledWindows();
        // The trigger returns while the preview is still open, so the checks and the closing below
        // run from the test itself and not from a nested event loop.
        plot->printItem->trigger();
        ASSERT_TRUE(preview()->isVisible());
        ASSERT_TRUE(preview()->isEnabled());
        EXPECT_FALSE(forms().Form1->isEnabled());
        EXPECT_FALSE(plot->isEnabled());
        EXPECT_EQ(preview()->handOver().source, PrintSource::TimePlot);
        EXPECT_TRUE(preview()->handOver().labels.has_value());

        close();
        EXPECT_FALSE(preview()->isVisible());
        EXPECT_TRUE(forms().Form1->isEnabled());
        EXPECT_TRUE(plot->isEnabled());
        // The comparison goes one way: a window that was enabled must be enabled again, while one
        // that was disabled before passes in either state.
        for (const auto& [window, enabled] : before)
            EXPECT_TRUE(window->isEnabled() || !enabled) << window->objectName().toStdString();
        // The hand-over ends; its picture stays.
        EXPECT_EQ(preview()->handOver().source, PrintSource::None);
        EXPECT_FALSE(preview()->handOver().printBitmap);
        EXPECT_FALSE(preview()->handOver().labels.has_value());
        EXPECT_FALSE(preview()->handOver().picture.isNull());
    }
}

}

TEST_F(PrintPreviewTest, HasItsControlsWithTheirRangesAndDefaults)
{
    EXPECT_EQ(preview()->windowTitle(), "Printer");
    EXPECT_EQ(preview()->size(), QSize(396, 331));
    EXPECT_EQ(control<QGroupBox>(preview(), "GroupBox1")->title(), "Size/Position");
    struct Spin {
        const char* name;
        int minimum, maximum, value;
    };
    // The largest positions follow from the default size: 210 - 100 = 110 across and 297 - 100 =
    // 197 down. A changed default size therefore changes the last two rows as well.
    for (const Spin& spin : {Spin{"SpinEdit1", 10, 210, 100}, Spin{"SpinEdit2", 10, 297, 100},
                             Spin{"SpinEdit3", 0, 110, 30}, Spin{"SpinEdit4", 0, 197, 30}}) {
        SCOPED_TRACE(spin.name);
        // The lookup goes by object name, and the pointer is checked before use so that a renamed
        // control fails the test instead of crashing it.
        auto* box = control<QSpinBox>(preview(), spin.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->minimum(), spin.minimum);
        EXPECT_EQ(box->maximum(), spin.maximum);
        EXPECT_EQ(box->value(), spin.value);
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"PagePOK", "OK"}, {"PagePCancel", "Cancel"}, {"Button2", "View"}, {"Button1", "Printer Setup"},
        {"Button3", "Advanced"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(control<QPushButton>(preview(), name)->text(), caption);

    EXPECT_EQ(options()->windowTitle(), "Print Options");
    // The leading spaces belong to the caption and are compared too.
    EXPECT_EQ(control<QCheckBox>(options(), "printgrid")->text(), "     Grid");
    EXPECT_TRUE(options()->printgrid->isChecked());
    EXPECT_EQ(control<QCheckBox>(options(), "labelaxes")->text(), "     Label Axes");
    EXPECT_TRUE(options()->labelaxes->isChecked());
    EXPECT_EQ(control<QLabel>(options(), "Label1")->text(), "X-ax");
    // The numbers cross over: Edit2 holds the x label and goes with Label1, Edit1 holds the y
    // label and goes with Label2. The later tests rely on this pairing.
    EXPECT_EQ(control<QLineEdit>(options(), "Edit2")->text(), "x");
    EXPECT_EQ(control<QLabel>(options(), "Label2")->text(), "Y-ax");
    EXPECT_EQ(control<QLineEdit>(options(), "Edit1")->text(), "y");
    EXPECT_EQ(control<QGroupBox>(options(), "printscaling")->title(), "Scaling");
    // One scaling choice must be checked from the start, since checkedButton() gives null for a
    // group with none checked.
    EXPECT_EQ(options()->scalingChoice->checkedButton()->text(), "Max-Min");
}

TEST_F(PrintPreviewTest, ThePreviewImageLiesOnePixelInsideThePicturesRectangle)
{
    printFrom(PrintSource::TimePlot, std::nullopt);
    EXPECT_EQ(preview()->pageTop(), 24);
    // The page is drawn at one pixel per millimetre with its left edge at 20. The position 30 and
    // the one-pixel inset put the image at (51, 55), and a size of 100 less one pixel on each side
    // leaves 98.
    EXPECT_EQ(preview()->Image1->geometry(), QRect(20 + 30 + 1, 24 + 30 + 1, 98, 98));
    EXPECT_EQ(preview()->Image1->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));

    preview()->SpinEdit1->setValue(60);
    preview()->SpinEdit2->setValue(40);
    preview()->SpinEdit3->setValue(5);
    preview()->SpinEdit4->setValue(7);
    // Worked through: left 20 + 5 + 1 = 26, top 24 + 7 + 1 = 32, width 60 - 2 = 58, height 40 - 2
    // = 38.
    EXPECT_EQ(preview()->Image1->geometry(), QRect(20 + 5 + 1, 24 + 7 + 1, 58, 38));
    // The rectangle for the page carries the spin edits' values as they are, without the screen
    // offset or the inset of the image.
    const PageRectMM rect = preview()->pageRect();
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 7);
    EXPECT_EQ(rect.width, 60);
    EXPECT_EQ(rect.height, 40);

    // The spin edits keep their values for the next print.
    preview()->PagePCancel->click();
    printFrom(PrintSource::PhasePlot, std::nullopt);
    EXPECT_EQ(preview()->Image1->geometry(), QRect(26, 32, 58, 38));
}

TEST_F(PrintPreviewTest, TheSizeSetsTheLargestPosition)
{
    printFrom(PrintSource::TimePlot, std::nullopt);
    preview()->SpinEdit1->setValue(200);
    // Position and size together may not pass the page's width: 210 - 200 leaves 10, so the
    // default position 30 no longer fits.
    EXPECT_EQ(preview()->SpinEdit3->maximum(), 10);
    // The spin edit brings its value into the new range, and the picture follows.
    EXPECT_EQ(preview()->SpinEdit3->value(), 10);
    EXPECT_EQ(preview()->pageRect().left, 10);
    EXPECT_EQ(preview()->Image1->geometry().left(), 20 + 10 + 1);

    preview()->SpinEdit2->setValue(250);
    // Here 297 - 250 leaves 47. The position 30 still fits and is left alone.
    EXPECT_EQ(preview()->SpinEdit4->maximum(), 47);
    EXPECT_EQ(preview()->pageRect().top, 30);

    preview()->SpinEdit1->setValue(50);
    EXPECT_EQ(preview()->SpinEdit3->maximum(), 160);
    // A smaller size widens the range to 210 - 50 = 160, but the position cut down before stays at
    // 10 and does not go back to 30.
    EXPECT_EQ(preview()->SpinEdit3->value(), 10);
}

TEST_F(PrintPreviewTest, EachPreviewWritesItsWindowsDefaultLabelsIntoPrintOptions)
{
    // The first label is the x axis and lands in Edit2, the second is the y axis and lands in
    // Edit1.
    printFrom(PrintSource::PhasePlot, AxisLabels{"u", "v"});
    EXPECT_EQ(options()->Edit2->text(), "u");
    EXPECT_EQ(options()->Edit1->text(), "v");
    preview()->PagePCancel->click();

    printFrom(PrintSource::DelayPlot, AxisLabels{"u(t)", "u(t+2)"});
    EXPECT_EQ(options()->Edit2->text(), "u(t)");
    EXPECT_EQ(options()->Edit1->text(), "u(t+2)");
    preview()->PagePCancel->click();

    // A window without default labels leaves the texts as they were.
    options()->Edit2->setText("typed");
    // Edit1 still holds the text of the delay plot from the step before, which shows that neither
    // field is cleared.
    printFrom(PrintSource::None, std::nullopt);
    EXPECT_EQ(options()->Edit2->text(), "typed");
    EXPECT_EQ(options()->Edit1->text(), "u(t+2)");
}

TEST_F(PrintPreviewTest, AdvancedShowsPrintOptionsWhileThePreviewWaits)
{
    // The preview is opened once and stays open through all rounds; each round opens and closes
    // Print Options on top of it.
    printFrom(PrintSource::TimePlot, AxisLabels{"time", "x"});
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"OK", [this] { options()->Button1->click(); }},
        {"Cancel", [this] { options()->Button2->click(); }},
        {"Escape",
         [this] {
             // The window is made active first so that the key press reaches it, as for the
             // preview's own Escape.
             QApplication::setActiveWindow(options());
             QTest::keyClick(options(), Qt::Key_Escape);
         }},
        {"close box", [this] { closeFromWindowSystem(options()); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        preview()->Button3->click();
        ASSERT_TRUE(options()->isVisible());
        // The windows nest: Print Options disables the preview without hiding it, and closing it
        // gives back the preview alone. The main window stays disabled until the preview itself
        // closes.
        EXPECT_FALSE(preview()->isEnabled());
        EXPECT_TRUE(preview()->isVisible());
        close();
        EXPECT_FALSE(options()->isVisible());
        EXPECT_TRUE(preview()->isEnabled());
        EXPECT_TRUE(preview()->isVisible());
        EXPECT_FALSE(forms().Form1->isEnabled()) << "the other windows wait for the preview";
    }
}

TEST_F(PrintPreviewTest, LabelAxesEnablesTheLabelTexts)
{
    // The box is checked by default, so the first click clears it and the second one sets it
    // again.
    options()->labelaxes->click();
    for (QWidget* part : std::initializer_list<QWidget*>{options()->Edit1, options()->Edit2, options()->Label1,
                                                         options()->Label2})
        EXPECT_FALSE(part->isEnabled()) << part->objectName().toStdString();
    options()->labelaxes->click();
    for (QWidget* part : std::initializer_list<QWidget*>{options()->Edit1, options()->Edit2, options()->Label1,
                                                         options()->Label2})
        EXPECT_TRUE(part->isEnabled()) << part->objectName().toStdString();
}
