#include "console/Startup.h"

#include "console/Application.h"
#include "console/ErrorBox.h"
#include "console/MainScreen.h"
#include "console/TerminationSignals.h"
#include "help/TimeVendHelp.h"
#include "help/TrailingEdgeHelp.h"
#include "help/AboutWindow.h"
#include "help/HelpWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Parented to the main window, so they close with it and never keep the program alive.
SecondaryWindows makeSecondaryWindows(QWidget* mainScreen)
{
    return {.about = new AboutWindow(mainScreen),
            .help = new HelpWindow(mainScreen),
            .trailingEdge = new TrailingEdgeHelp(mainScreen),
            .timeVend = new TimeVendHelp(mainScreen)};
}

} // namespace

std::unique_ptr<MainScreen> createMainScreen(SerialLink* port, WindowServices services)
{
    auto mainScreen = std::make_unique<MainScreen>(port, std::move(services));
    mainScreen->attachWindows(&makeSecondaryWindows);
    return mainScreen;
}

int runConsole(int argc, char* argv[])
{
    Application app(argc, argv);
    // The desktop entry's name, so that Wayland docks match the window to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tunewright.Tunewright"));
    std::unique_ptr<MainScreen> mainScreen;
    // Stopped from outside, the console ends as "Exit" does: the port closes, its lock goes.
    const TerminationSignals stop([&] {
        if (mainScreen) mainScreen->ExitClick();
        app.quit();
    });
    try {
        mainScreen = createMainScreen();
        const QRect screen = mainScreen->screen()->availableGeometry();
        mainScreen->move(screen.center() - mainScreen->rect().center());
        mainScreen->show();
        app.exec();
    } catch (...) {
        ErrorBox::reportCurrentException(ErrorBox::showDialog);
    }
    return 0;
}
