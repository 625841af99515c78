// The program: the Qt application, its session of windows and the message loop.
#include "shell/main/Application.h"

#include <QApplication>
#include <csignal>
#include <exception>
#include <memory>

#include "platform/UiServices.h"
#include "shell/main/Session.h"

Application::Application(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

int Application::run()
{
    // Beyond a file size limit a write then fails with "File too large", which the save
    // reports, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(m_argc, m_argv);
    QApplication::setApplicationName(QStringLiteral("Mervik"));
    QApplication::setQuitOnLastWindowClosed(false);
    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>();
    } catch (const std::exception& error) {
        ui().showError(QString::fromStdString(error.what()));
        return 1;
    }
    return QApplication::exec();
}
