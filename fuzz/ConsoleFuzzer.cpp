#include "fuzz/ConsoleDriver.h"

#include <QApplication>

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
#else
    driver = new ConsoleDriver;
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    driver->run(data, size);
    return 0;
}
