// Under a real X server every window but the main one and the data-series dialog tells
// the window manager that it belongs to the main window, so that a click on the main
// window (disabled or not) cannot bury a plot or a quasi-modal dialog behind it.
#include <QApplication>

#include "RealDisplaySessionTest.h"
#include "platform/MervikWindow.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"

using StaysAboveMainTest = RealDisplaySessionTest;

TEST_F(StaysAboveMainTest, EveryOtherWindowNamesTheMainWindowAsItsOwner)
{
    const unsigned mainWindow = serverWindow(forms().Form1);
    int windows = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->inherits("MervikWindow"))
            continue;
        ++windows;
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        QApplication::processEvents();
        const bool ordinary = window->objectName() == QLatin1String("Build");
        EXPECT_EQ(transientForOnServer(window), ordinary ? 0u : mainWindow);
        window->hide();
    }
    EXPECT_EQ(windows, 34);
}
