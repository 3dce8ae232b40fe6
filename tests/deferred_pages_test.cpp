#include "support/ConsoleFixture.h"
#include "widgets/MultiRowTabBar.h"
#include "widgets/MultiRowTabs.h"

#include <QApplication>
#include <QTest>

namespace {

// The setting pages that only show controls, which the window builds after its first paint.
const char* const DeferredPages[] = {
    "TabStatus",         "TabReaders",        "TabCoinChanger",    "TabCoinTubeStatus",
    "LMDTabSheet21",     "TabBillAcceptor",   "TabBillCurrency",   "TabLCDSystem",
    "TabLCDStatus",      "TabLCDError",       "TabReceiptPrinter", "TabUserAccount",
    "TabSystemStats",    "TabCounters",       "TabDispensers",
};

} // namespace

class DeferredPagesTest : public ConsoleFixture {
protected:
    DeferredPagesTest() { buildDeferredPages = false; }

    bool built(const char* page) const { return !control(page)->children().isEmpty(); }
    int builtCount() const
    {
        int count = 0;
        for (const char* page : DeferredPages)
            count += built(page);
        return count;
    }
};

TEST_F(DeferredPagesTest, EveryHandlerAndDecoderRunsBeforeThePagesAreBuilt)
{
    using S = TMainScreen;
    // Every request a technician can make and every sequence it starts, each reply answered
    // until the sequence ends. None of them may need a page that is not built yet.
    static constexpr void (S::*Handlers[])() = {
        &S::bEscrowClick,          &S::bDebitValueClick,        &S::CreditValueClick,
        &S::bReadEscrowClick,      &S::LMDSpeedButton16Click,   &S::VersionCheck,
        &S::bSystemModeClick,      &S::bReadSerialNumberClick,  &S::bReadSystemStatusClick,
        &S::bWriteMaxCashClick,    &S::bReadMaxCashClick,       &S::bPayoutChangeClick,
        &S::bRestoreClick,         &S::GeneralReadSettingsClick, &S::GeneralWriteSettingsClick,
        &S::bReadPulseValueClick,  &S::bWritePulseValueClick,   &S::ReadPrices1Click,
        &S::ReadPrices2Click,      &S::SavePrices1Click,        &S::SavePrices2Click,
        &S::PriceSet1Change,       &S::TimingReadClick,         &S::TimingSaveClick,
        &S::ModeStandardClick,     &S::ModeSteeringClick,       &S::ModeTimeVendClick,
        &S::NetworkReadSettingsClick, &S::NetworkSaveSettingsClick, &S::IPAddressChange,
        &S::WebPortChange,         &S::ClearClick,
    };
    connectPort();
    for (auto handler : Handlers) {
        ErrorBox::guarded([&] { (screen.get()->*handler)(); });
        for (int step = 0; step < 6; ++step)
            reply(replyFrame("10.0.0.1"));
    }
    EXPECT_EQ(builtCount(), 0);
    for (const QString& message : errors)
        EXPECT_TRUE(message.startsWith("No system mode is selected.")) << message.toStdString();
}

TEST_F(DeferredPagesTest, PagesAreBuiltAfterTheFirstPaint)
{
    EXPECT_EQ(builtCount(), 0);
    screen->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return builtCount() == std::size(DeferredPages); }));
}

TEST_F(DeferredPagesTest, AChosenPageIsWholeWhenItShowsAndItsControlsFollowTheTabs)
{
    screen->show();
    QApplication::setActiveWindow(screen.get());
    auto* tabs = control<MultiRowTabs>("TabCoinCurrency");
    auto* bar = tabs->tabBar();
    bar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar, Qt::Key_Home); // "Status", before its turn to be built
    QWidget* page = control("TabStatus");
    ASSERT_EQ(tabs->currentWidget(), page);
    ASSERT_TRUE(page->isVisible());
    QWidget* first = nullptr;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (!first && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) first = w;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    QTest::keyClick(bar, Qt::Key_Tab);
    EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget()));
}
