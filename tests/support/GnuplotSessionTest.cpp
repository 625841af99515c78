// The fixture of window tests that let the real gnuplot write a figure.
#include "GnuplotSessionTest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "shell/core/ModelState.h"

// Tests run with HOME and StartDir both pointing at the folder of files, HOME being put back
// afterwards, and poll there for a finished figure.
void GnuplotSessionTest::SetUp()
{
    SessionTest::SetUp();
    m_home = qgetenv("HOME");
    qputenv("HOME", files.path().toUtf8());
    state().StartDir = files.path().toStdString() + "/";
}

void GnuplotSessionTest::TearDown()
{
    qputenv("HOME", m_home);
    SessionTest::TearDown();
}

QByteArray GnuplotSessionTest::waitForEps(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray eps = file.readAll();
            // The trailer follows the drawing, so a file still being written is read afresh after
            // 50 ms, for about ten seconds at most.
            if (eps.contains("\n%%Trailer"))
                return eps;
        }
        QThread::msleep(50);
    }
    return {};
}
