// Bramlet's main().
#include "bramlet/BramletApplication.h"

// Passes the command line to runBramlet and returns its result as the exit code.
int main(int argc, char** argv)
{
    return runBramlet(argc, argv);
}
