// Saves a picture of the traffic window after a general read from a controller (or the
// simulator) on the given port: traffic_shot PORT OUTPUT.png
#include "console/MainScreen.h"
#include "console/Startup.h"
#include "widgets/PortSelector.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace {

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: traffic_shot PORT OUTPUT.png\n");
        return 1;
    }
    auto screen = createMainScreen();
    screen->buildDeferredPages(); // handlers are called directly below
    screen->show();
    emit screen->findChild<PortSelector*>(QStringLiteral("nrDeviceBox1"))
        ->picked(QString::fromLocal8Bit(argv[1]));
    screen->findChild<QCheckBox*>(QStringLiteral("CommON1"))->setChecked(true);
    screen->GeneralReadSettingsClick();
    wait(2500); // three replies, one tick each
    screen->VersionCheck();
    wait(1000);
    screen->TrafficClick();
    auto* window = screen->findChild<QWidget*>(QStringLiteral("TrafficWindow"));
    window->resize(1100, 260);
    wait(500);
    return window->grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
