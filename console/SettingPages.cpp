#include "console/MainScreenCardDispenser.h"

#include "widgets/MultiRowTabBar.h"
#include "widgets/MultiRowTabs.h"

#include <QTimer>
#include <algorithm>

void TMainScreen::buildSettingPages()
{
    // Only the page shown at start-up is built with the window. The others are built after the
    // first paint, one per turn of the event loop; a page sooner when its tab is chosen; all of
    // them before a handler runs, as handlers and decoders read and write other pages' controls.
    enum When { Now, Later };
    struct Page {
        const char* name;
        const char* caption;
        void (TMainScreen::*build)(QWidget*);
        When when;
    };
    // The setting pages in tab order.
    static constexpr Page Pages[] = {
        {"TabStatus", "Status", &TMainScreen::buildStatusPage, Later},
        {"TabGeneral", "General", &TMainScreen::buildGeneralPage, Later},
        {"TabTiming", "Timing", &TMainScreen::buildTimingPage, Later},
        {"TabPrices", "Prices", &TMainScreen::buildPricesPage, Later},
        {"TabReaders", "Readers", &TMainScreen::buildReadersPage, Later},
        {"TabCoinChanger", "Coin Changer", &TMainScreen::buildCoinChangerPage, Later},
        {"TabCoinTubeStatus", "Coin Tube Status", &TMainScreen::buildCoinTubeStatusPage, Later},
        {"LMDTabSheet21", "Coin Currency Conv", &TMainScreen::buildCoinCurrencyPage, Later},
        {"TabBillAcceptor", "Bill Acceptor", &TMainScreen::buildBillAcceptorPage, Later},
        {"TabBillCurrency", "Bill Currency Conv", &TMainScreen::buildBillCurrencyPage, Later},
        {"TabCoinBillPulse", "Coin/Bill Pulse/Conv", &TMainScreen::buildCoinBillPulsePage, Later},
        {"TabLCDSystem", "LCD System", &TMainScreen::buildLcdSystemPage, Later},
        {"TabLCDStatus", "LCD Status", &TMainScreen::buildLcdStatusPage, Later},
        {"TabLCDError", "LCD Error", &TMainScreen::buildLcdErrorPage, Later},
        {"TabReceiptPrinter", "Receipt Printer", &TMainScreen::buildReceiptPrinterPage, Later},
        {"TabNetwork", "Network", &TMainScreen::buildNetworkPage, Now},
        {"TabUserAccount", "User Accounts", &TMainScreen::buildUserAccountsPage, Later},
        {"TabSystemStats", "System Stats", &TMainScreen::buildSystemStatsPage, Later},
        {"TabCounters", "Counters/Meters", &TMainScreen::buildCountersPage, Later},
        {"TabDispensers", "Dispensers", &TMainScreen::buildDispensersPage, Later},
    };
    QWidget* network = nullptr;
    for (const Page& p : Pages) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(p.name));
        TabCoinCurrency->addTab(page, QString::fromLatin1(p.caption));
        if (p.when == Now)
            (this->*p.build)(page);
        else
            deferredPages_.push_back({page, p.build});
        if (p.build == &TMainScreen::buildNetworkPage) network = page;
    }
    TabCoinCurrency->setCurrentWidget(network);
    connect(TabCoinCurrency, &MultiRowTabs::pageAboutToShow, this,
            [this](int index) { buildDeferredPage(TabCoinCurrency->widget(index)); });
}

void TMainScreen::buildDeferredPages()
{
    while (!deferredPages_.empty())
        buildDeferredPage(deferredPages_.front().page);
}

void TMainScreen::buildDeferredPage(QWidget* page)
{
    const auto found = std::find_if(deferredPages_.begin(), deferredPages_.end(),
                                    [page](const DeferredPage& d) { return d.page == page; });
    if (found == deferredPages_.end()) return;
    const DeferredPage deferred = *found;
    deferredPages_.erase(found);
    (this->*deferred.build)(page);
    // Built late, its controls would come last in the focus chain: put them right after the
    // tabs, where they stand when the page is built with the window.
    QWidget* previous = TabCoinCurrency->tabBar();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void TMainScreen::buildNextDeferredPage()
{
    if (deferredPages_.empty()) return;
    buildDeferredPage(deferredPages_.front().page);
    QTimer::singleShot(0, this, &TMainScreen::buildNextDeferredPage);
}
