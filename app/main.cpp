// Mervik's main(): constructs the application and runs it.
#include "shell/main/Application.h"

int main(int argc, char** argv)
{
    Application application(argc, argv);
    return application.run();
}
