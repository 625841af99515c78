// The program: the Qt application object, a session of windows and the message loop.
#pragma once

class Application {
public:
    Application(int& argc, char** argv);
    // Runs the program until the main window closes; returns the exit code.
    int run();

private:
    int& m_argc;
    char** m_argv;
};
