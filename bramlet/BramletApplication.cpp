#include "bramlet/BramletApplication.h"

#include <QApplication>
#include <QTimer>

int runBramlet(int& argc, char** argv)
{
    // Without a display Qt's default platform cannot start; Bramlet shows nothing
    // anyway, so it starts without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    // A loop without windows never returns by itself: the quit is queued before it runs.
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    QApplication::exec();
    return 0;
}
