// Saves a picture of the profile window after "Read all" and "Write all and verify" against a
// controller (the simulator) on PORT: profiles_shot PORT OUTPUT.png
#include "console/MainScreen.h"
#include "console/Startup.h"
#include "profiles/ProfileDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>

namespace {

// Runs the event loop until the button is enabled or 60 seconds pass, and returns whether it got
// enabled; the short sleep keeps the loop from spinning when no events come.
bool waitUntilEnabled(QPushButton* button)
{
    QElapsedTimer clock;
    clock.start();
    while (!button->isEnabled() && clock.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return button->isEnabled();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Exit codes are 2 for too few arguments, 1 for a timeout or a failed save, and 0 once the
    // picture is saved.
    if (argc < 3) return 2;
    // Every question about writing the network is answered Write, so the run needs no one to
    // answer it.
    auto screen = createMainScreen(nullptr, {.askToWriteNetwork = [](QWidget*, const QString&) {
                                       return profiles::NetworkAnswer::Write;
                                   }});
    screen->show();
    screen->selectPort(QString::fromLocal8Bit(argv[1]));
    screen->findChild<QCheckBox*>(QStringLiteral("CommON1"))->setChecked(true);
    screen->findChild<QPushButton*>(QStringLiteral("ProfilesButton"))->click();
    auto* window = screen->findChild<QWidget*>(QStringLiteral("ProfilesWindow"));
    auto* readAll = window->findChild<QPushButton*>(QStringLiteral("ProfileReadAll"));
    readAll->click();
    if (!waitUntilEnabled(readAll)) return 1;
    window->findChild<QPushButton*>(QStringLiteral("ProfileWriteAll"))->click();
    // Read all being enabled again is taken as the end of either operation.
    if (!waitUntilEnabled(readAll)) return 1;
    readAll->setFocus();
    QApplication::processEvents();
    return window->grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
