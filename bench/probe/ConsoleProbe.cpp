// The console exactly as it starts, for the whole-process start benchmark.
#include "console/Startup.h"

int main(int argc, char* argv[])
{
    return runConsole(argc, argv);
}
