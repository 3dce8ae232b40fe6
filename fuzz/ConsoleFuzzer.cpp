#include "fuzz/ConsoleDriver.h"
#include "fuzz/MinuteReport.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// libFuzzer entry points: every input drives the main window through ConsoleDriver, which puts
// the window back as it was new before each one.

namespace {

ConsoleDriver* driver = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to these for the life of the application.
    static int argc = 1;
    static char name[] = "console_fuzzer";
    static char* argv[] = {name, nullptr};
    // The application and the driver live as long as the process: destroyed among the exit
    // handlers, the application would outlive the input devices it owns.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
#ifdef FUZZ_ON_PSEUDO_TERMINAL
    driver = new ConsoleDriver(ConsoleDriver::Mode::PseudoTerminal);
    // For scripts/fuzz.sh, which looks for a lock file of this port left behind.
    std::fprintf(stderr, "Console port %s in process %d\n",
                 driver->pseudoTerminalPath().toLocal8Bit().constData(), int(getpid()));
#else
    driver = new ConsoleDriver;
#endif
    // libFuzzer ends with exit() once its time or its runs are up: the port an input left open
    // is closed then, so that Qt's lock file goes with it.
    std::atexit([] { driver->closePort(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MinuteReport report; // made by the first input: start-up is no part of a minute
    driver->run(data, size);
    report.count(size);
    return 0;
}
