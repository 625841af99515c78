// Under a real X server a click on a window that an open dialog holds disabled brings
// that dialog back above it with the input focus: the clicked window, raised by the
// window manager, must not hide the only window that takes input.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <functional>

#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "RealDisplaySessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "stepping/TNoiseForm.h"

namespace {

// A time-series plot shows.
class DialogInFrontTest : public RealDisplaySessionTest {
protected:
    void SetUp() override
    {
        RealDisplaySessionTest::SetUp();
        if (IsSkipped())
            return;
        loadModel("x=0.5\r\nr=3.2\r\n\r\nd\r\nx = r*x*(1-x)\r\n");
        forms().Form1->TimeSeries1->trigger();
        forms().timeform2->Button1->click();
    }
};

struct HeldWindow {
    const char* what;
    std::function<void()> openDialog;
    std::function<QWidget*()> dialog;
    std::function<QWidget*()> clicked;
};

QWidget* timeSeriesPlot() { return forms().timeform; }
QWidget* timeSeriesSettings() { return forms().timeform2; }
QWidget* noiseDialog() { return forms().NoiseForm; }
QWidget* mainWindow() { return forms().Form1; }

void openTimeSeriesSettings() { forms().timeform->findChild<QAction*>(QStringLiteral("Settings2"))->trigger(); }
void openNoiseDialog() { forms().Form1->AddNoise1->trigger(); }

}

TEST_F(DialogInFrontTest, AClickOnAHeldWindowBringsItsDialogBackInFront)
{
    const HeldWindow cases[] = {
        {"plot held by its settings", openTimeSeriesSettings, timeSeriesSettings, timeSeriesPlot},
        {"plot held by the noise dialog", openNoiseDialog, noiseDialog, timeSeriesPlot},
        {"main window held by the noise dialog", openNoiseDialog, noiseDialog, mainWindow},
    };
    for (const HeldWindow& held : cases) {
        SCOPED_TRACE(held.what);
        held.openDialog();
        QWidget* dialog = held.dialog();
        QWidget* clicked = held.clicked();
        ASSERT_EQ(topmostWindow(), dialog);
        ASSERT_FALSE(clicked->isEnabled());

        for (int click = 1; click <= 2; ++click) {
            clickAsWindowManager(clicked);
            QWidget* top = topmostWindow();
            EXPECT_EQ(top, dialog) << "click " << click << ": on top lies "
                                   << (top ? top->objectName().toStdString() : "nothing");
            EXPECT_EQ(QApplication::activeWindow(), dialog) << "click " << click;
        }
        dialog->close();
        ASSERT_TRUE(clicked->isEnabled());
    }
}
