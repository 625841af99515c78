// Bramlet: a program that starts the GUI library, runs its message loop with no window
// and ends with exit code 0.
#pragma once

int runBramlet(int& argc, char** argv);
