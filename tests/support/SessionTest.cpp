/*
 * Runs each test in a fresh session with the recording UI in place of the real one. The UI is
 * swapped before the session is created and put back after it is gone, so questions asked at
 * either end are recorded too.
 */
#include "SessionTest.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QSpontaneKeyEvent>
#include <QWindow>

#include "shell/Forms.h"
#include "shell/main/TForm1.h"

void SessionTest::SetUp()
{
    m_previousUi = setUi(&recording);
    session = std::make_unique<Session>();
}

void SessionTest::TearDown()
{
    session.reset();
    // Events still queued are handled while the recording UI is installed.
    QApplication::processEvents();
    setUi(m_previousUi);
}

QString SessionTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = tempPath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

QByteArray SessionTest::readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void SessionTest::loadModel(const QByteArray& modelFile, const QString& name)
{
    // The answer must be queued before the trigger, or the file dialog counts as cancelled.
    recording.answerFile(writeFile(name, modelFile));
    forms().Form1->LoadModel1->trigger();
}

void closeFromWindowSystem(QWidget* window)
{
    QCloseEvent close;
    // The spontaneous flag marks an event as coming from the window system. The window needs its
    // native handle by now, since windowHandle() is null before that.
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::instance()->notify(window->windowHandle(), &close);
}
