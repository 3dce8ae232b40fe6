#include "console/Startup.h"

#include "console/Application.h"
#include "console/ErrorBox.h"
#include "console/MainScreenCardDispenser.h"
#include "console/TerminationSignals.h"
#include "help/TimeVendHelp.h"
#include "help/TrailingEdgeHelp.h"
#include "help/uAbout.h"
#include "help/uHelp.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Parented to the main window, so they close with it and never keep the program alive.
SecondaryWindows makeSecondaryWindows(QWidget* mainScreen)
{
    return {.about = new TAboutForm(mainScreen),
            .help = new THelpForm(mainScreen),
            .trailingEdge = new TTrailingEdgeForm(mainScreen),
            .timeVend = new TTimeVendForm(mainScreen)};
}

} // namespace

std::unique_ptr<TMainScreen> createMainScreen(SerialLink* port)
{
    auto mainScreen = std::make_unique<TMainScreen>(port);
    mainScreen->attachWindows(&makeSecondaryWindows);
    return mainScreen;
}

int runConsole(int argc, char* argv[])
{
    TApplication app(argc, argv);
    // The desktop entry's name, so that Wayland docks match the window to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tunewright.Tunewright"));
    std::unique_ptr<TMainScreen> mainScreen;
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
        ErrorBox::showCurrentException();
    }
    return 0;
}
