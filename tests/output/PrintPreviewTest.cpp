// The print preview keeps the other windows disabled while it is open, and every way of
// closing it gives them back.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "SessionTest.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/Tprintform.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"

namespace {

class PrintPreviewTest : public SessionTest {
protected:
    Tprintform* preview() { return forms().printform; }

    // Whether each top-level window takes input now.
    static std::map<QWidget*, bool> enabledWindows()
    {
        std::map<QWidget*, bool> enabled;
        for (QWidget* window : QApplication::topLevelWidgets())
            enabled[window] = window->isEnabled();
        return enabled;
    }
};

TEST_F(PrintPreviewTest, EveryWayOfClosingGivesTheWindowsBack)
{
    loadModel("x=0.1\r\na=3.7\r\n\r\nd\r\nx=a*x*(1-x)\r\n");
    forms().Form1->TimeSeries1->trigger();
    forms().timeform2->Button1->click();
    Ttimeform* plot = forms().timeform;
    ASSERT_TRUE(plot->isVisible());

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
        const std::map<QWidget*, bool> before = enabledWindows();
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
