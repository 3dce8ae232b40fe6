// Saves a picture of the main window with each setting page in front, one of the window
// maximised, and one of each secondary window, for looking at the layout:
// page_shots OUTPUT_FOLDER. With PAGE_SHOTS_DARK=1 in the environment the pictures are taken in
// a dark theme.
#include "console/MainScreen.h"
#include "console/Startup.h"
#include "widgets/MultiRowTabBar.h"
#include "widgets/MultiRowTabs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <utility>

namespace {

// A dark theme as desktop themes draw it: light type on dark grey, blue links.
QPalette darkPalette()
{
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    dark.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return dark;
}

// Lets the window system answer a change of the window before the picture is taken.
void settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("PAGE_SHOTS_DARK")) QApplication::setPalette(darkPalette());
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    auto screen = createMainScreen();
    screen->show();
    auto* pages = screen->findChild<MultiRowTabs*>(QStringLiteral("TabCoinCurrency"));
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        const QString name = pages->widget(i)->objectName();
        screen->grab().save(out.filePath(
            QStringLiteral("%1-%2.png").arg(i + 1, 2, 10, QLatin1Char('0')).arg(name)));
    }
    // The second API page, over the General page.
    auto* api = screen->findChild<QTabWidget*>(QStringLiteral("LMDPageControl2"));
    api->setCurrentIndex(1);
    pages->setCurrentIndex(1);
    QApplication::processEvents();
    screen->grab().save(out.filePath(QStringLiteral("api-2.png")));
    api->setCurrentIndex(0);
    // Each opened with its button, as the technician opens it.
    const std::pair<const char*, const char*> windows[] = {
        {"About", "AboutForm"},
        {"Help", "HelpForm"},
        {"TrailingEdgeHelpButton", "TrailingEdgeForm"},
        {"bTimeVendHelp", "TimeVendForm"}};
    for (const auto& [button, window] : windows) {
        screen->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        auto* w = screen->findChild<QWidget*>(QString::fromLatin1(window));
        QApplication::processEvents();
        w->grab().save(
            out.filePath(QStringLiteral("window-%1.png").arg(QString::fromLatin1(window))));
        w->hide();
    }
    // The tabs with the keyboard's focus, as Tab from the port row leaves them.
    QApplication::setActiveWindow(screen.get());
    screen->setAttribute(Qt::WA_KeyboardFocusChange); // what a press of Tab sets
    pages->tabBar()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    screen->grab().save(out.filePath(QStringLiteral("window-tabs-focused.png")));

    pages->setCurrentIndex(15);
    const QSize first = screen->size();
    screen->showMaximized();
    settle();
    // Without a window manager nothing maximises the window: it is given the screen instead.
    if (screen->size() == first) {
        screen->setWindowState(Qt::WindowNoState);
        screen->setGeometry(screen->screen()->availableGeometry());
        settle();
    }
    screen->grab().save(out.filePath(QStringLiteral("window-maximised.png")));
    return 0;
}
