#include "console/MainScreen.h"

#include "widgets/MultiRowTabBar.h"
#include "widgets/MultiRowTabs.h"

#include <QTimer>
#include <algorithm>

void MainScreen::buildSettingPages()
{
    // Only the page shown at start-up is built with the window. The others are built after the
    // first paint, one per turn of the event loop; a page sooner when its tab is chosen; all of
    // them before a handler runs, as handlers and decoders read and write other pages' controls.
    enum When { Now, Later };
    struct Page {
        const char* name;
        const char* caption;
        void (MainScreen::*build)(QWidget*);
        When when;
    };
    // The setting pages in tab order.
    static constexpr Page Pages[] = {
        {"TabStatus", "Status", &MainScreen::buildStatusPage, Later},
        {"TabGeneral", "General", &MainScreen::buildGeneralPage, Later},
        {"TabTiming", "Timing", &MainScreen::buildTimingPage, Later},
        {"TabPrices", "Prices", &MainScreen::buildPricesPage, Later},
        {"TabReaders", "Readers", &MainScreen::buildReadersPage, Later},
        {"TabCoinChanger", "Coin Changer", &MainScreen::buildCoinChangerPage, Later},
        {"TabCoinTubeStatus", "Coin Tube Status", &MainScreen::buildCoinTubeStatusPage, Later},
        {"LMDTabSheet21", "Coin Currency Conv", &MainScreen::buildCoinCurrencyPage, Later},
        {"TabBillAcceptor", "Bill Acceptor", &MainScreen::buildBillAcceptorPage, Later},
        {"TabBillCurrency", "Bill Currency Conv", &MainScreen::buildBillCurrencyPage, Later},
        {"TabCoinBillPulse", "Coin/Bill Pulse/Conv", &MainScreen::buildCoinBillPulsePage, Later},
        {"TabLCDSystem", "LCD System", &MainScreen::buildLcdSystemPage, Later},
        {"TabLCDStatus", "LCD Status", &MainScreen::buildLcdStatusPage, Later},
        {"TabLCDError", "LCD Error", &MainScreen::buildLcdErrorPage, Later},
        {"TabReceiptPrinter", "Receipt Printer", &MainScreen::buildReceiptPrinterPage, Later},
        {"TabNetwork", "Network", &MainScreen::buildNetworkPage, Now},
        {"TabUserAccount", "User Accounts", &MainScreen::buildUserAccountsPage, Later},
        {"TabSystemStats", "System Stats", &MainScreen::buildSystemStatsPage, Later},
        {"TabCounters", "Counters/Meters", &MainScreen::buildCountersPage, Later},
        {"TabDispensers", "Dispensers", &MainScreen::buildDispensersPage, Later},
    };
    QWidget* network = nullptr;
    for (const Page& p : Pages) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(p.name));
        settingPages_->addTab(page, QString::fromLatin1(p.caption));
        if (p.when == Now)
            (this->*p.build)(page);
        else
            deferredPages_.push_back({page, p.build});
        if (p.build == &MainScreen::buildNetworkPage) network = page;
    }
    settingPages_->setCurrentWidget(network);
    connect(settingPages_, &MultiRowTabs::pageAboutToShow, this,
            [this](int index) { buildDeferredPage(settingPages_->widget(index)); });
}

void MainScreen::buildDeferredPages()
{
    while (!deferredPages_.empty())
        buildDeferredPage(deferredPages_.front().page);
}

void MainScreen::buildDeferredPage(QWidget* page)
{
    const auto found = std::find_if(deferredPages_.begin(), deferredPages_.end(),
                                    [page](const DeferredPage& d) { return d.page == page; });
    if (found == deferredPages_.end()) return;
    const DeferredPage deferred = *found;
    deferredPages_.erase(found);
    (this->*deferred.build)(page);
    // Built late, its controls would come last in the focus chain: put them right after the
    // tabs, where they stand when the page is built with the window.
    QWidget* previous = settingPages_->tabBar();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void MainScreen::buildNextDeferredPage()
{
    if (deferredPages_.empty()) return;
    buildDeferredPage(deferredPages_.front().page);
    QTimer::singleShot(0, this, &MainScreen::buildNextDeferredPage);
}
