// The main of the tests under a real X server: a private Xvfb on a display number of its
// own choosing (so parallel runs never meet), optionally a window manager on it, then Qt
// on that display. Without an Xvfb the application starts offscreen and every test skips.
#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "RealDisplay.h"

extern char** environ;

namespace {

bool realDisplay = false;

pid_t spawn(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

// Starts Xvfb and returns its pid; `display` gets the number it chose. 0 when none starts.
pid_t startXvfb(std::string& display)
{
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    const pid_t pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp", "-noreset"});
    close(fds[1]);
    std::string number;
    char c = 0;
    while (pid && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (!pid || number.empty()) {
        if (pid) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return 0;
    }
    display = ":" + number;
    return pid;
}

void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

bool listingOnly(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).starts_with("--gtest_list_tests"))
            return true;
    return false;
}

}

bool onRealDisplay() { return realDisplay; }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    pid_t server = 0;
    pid_t windowManager = 0;
    std::string display;
    if (!listingOnly(argc, argv))
        server = startXvfb(display);
    if (server) {
        setenv("DISPLAY", display.c_str(), 1);
        qputenv("QT_QPA_PLATFORM", "xcb");
        // For trials by hand: MERVIK_TEST_WINDOW_MANAGER=openbox runs the tests under one.
        if (const char* manager = std::getenv("MERVIK_TEST_WINDOW_MANAGER"); manager && *manager) {
            windowManager = spawn({manager});
            sleep(1);
        }
        realDisplay = true;
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int result = 0;
    {
        QApplication application(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Mervik"));
        QApplication::setQuitOnLastWindowClosed(false);
        result = RUN_ALL_TESTS();
    }
    stop(windowManager);
    stop(server);
    return result;
}
