// Bramlet's run: the GUI library started, a message loop without a window, exit code 0.
#include "bramlet/BramletApplication.h"

#include <QApplication>
#include <QByteArray>
#include <QTimer>

int runBramlet(int& argc, char** argv)
{
    // Bramlet shows nothing, so it needs no display: the offscreen platform is always the
    // last resort, after the one the user chose, if any. Without it a display that is
    // named but cannot be reached would abort the start.
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", chosen.isEmpty() ? QByteArray("offscreen") : chosen + ";offscreen");

    QApplication application(argc, argv);
    // A loop without windows never returns by itself: the quit is queued before it runs.
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    QApplication::exec();
    return 0;
}
