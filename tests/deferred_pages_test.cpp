/*
 * Checks that the console builds its setting pages only when needed: after the first paint, or as
 * soon as anything reaches into a page. The fixture switches off building the pages when the
 * window is made, and built() treats a page as built once it has children. The tests check that
 * any button press, opening Profiles, the first paint, or choosing a page by keyboard all leave
 * the pages built, and that focus then follows into the chosen page.
 */
#include "support/ConsoleFixture.h"
#include "widgets/MultiRowTabBar.h"
#include "widgets/MultiRowTabs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace {

// The setting pages the window builds after its first paint: all but "Network", shown at start.
const char* const DeferredPages[] = {
    "TabStatus",       "TabGeneral",      "TabTiming",         "TabPrices",
    "TabReaders",      "TabCoinChanger",  "TabCoinTubeStatus", "LMDTabSheet21",
    "TabBillAcceptor", "TabBillCurrency", "TabCoinBillPulse",  "TabLCDSystem",
    "TabLCDStatus",    "TabLCDError",     "TabReceiptPrinter", "TabUserAccount",
    "TabSystemStats",  "TabCounters",     "TabDispensers",
};

} // namespace

class DeferredPagesTest : public ConsoleFixture {
protected:
    // This is set in the constructor, so it is already in place when the fixture's SetUp builds
    // the window.
    DeferredPagesTest() { buildDeferredPages = false; }

    // An unbuilt page is an empty widget with no children.
    bool built(const char* page) const { return !control(page)->children().isEmpty(); }
    int builtCount() const
    {
        int count = 0;
        for (const char* page : DeferredPages)
            count += built(page);
        return count;
    }
};

TEST_F(DeferredPagesTest, EveryButtonShownAtStartRunsBeforeThePagesAreBuilt)
{
    // Every button a technician can press before the pages are built, each reply answered until
    // its sequence ends: handlers and decoders reach controls on other pages, so the first
    // handler builds them all.
    const QStringList leaves = {"Exit", "About", "Help", "TrafficButton", "ProfilesButton"};
    connectPort();
    EXPECT_EQ(builtCount(), 0) << "choosing and opening the port needs no page";
    int pressed = 0;
    for (QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
        if (leaves.contains(button->objectName()) || !button->isEnabled() ||
            button->objectName().isEmpty())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        button->click();
        ++pressed;
        // The first press builds every page, and later presses keep the count at the full total.
        EXPECT_EQ(builtCount(), std::size(DeferredPages));
        // Six replies, each the same frame, are enough to carry any button's sequence to its end.
        for (int step = 0; step < 6; ++step)
            reply(replyFrame("10.0.0.1"));
    }
    EXPECT_GT(pressed, 20);
    // The same frame answers every request, so the only error allowed is the missing system mode.
    for (const QString& message : errors)
        EXPECT_TRUE(message.startsWith("No system mode is selected.")) << message.toStdString();
}

TEST_F(DeferredPagesTest, ProfilesWindowFindsEveryPageBuilt)
{
    control<QAbstractButton>("ProfilesButton")->click();
    EXPECT_EQ(builtCount(), std::size(DeferredPages));
}

TEST_F(DeferredPagesTest, PagesAreBuiltAfterTheFirstPaint)
{
    EXPECT_EQ(builtCount(), 0);
    screen->show();
    // qWaitFor polls until the condition holds or its default timeout runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return builtCount() == std::size(DeferredPages); }));
}

TEST_F(DeferredPagesTest, AChosenPageIsWholeWhenItShowsAndItsControlsFollowTheTabs)
{
    screen->show();
    QApplication::setActiveWindow(screen.get());
    auto* tabs = control<MultiRowTabs>("TabCoinCurrency");
    auto* bar = tabs->tabBar();
    bar->setFocus(Qt::TabFocusReason);
    // Home selects the first tab, Status, before it would have been built in order.
    QTest::keyClick(bar, Qt::Key_Home); // "Status", before its turn to be built
    QWidget* page = control("TabStatus");
    ASSERT_EQ(tabs->currentWidget(), page);
    ASSERT_TRUE(page->isVisible());
    QWidget* first = nullptr;
    // The first widget that takes Tab focus and has no focus proxy is where Tab should land.
    for (QWidget* w : page->findChildren<QWidget*>())
        if (!first && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) first = w;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    QTest::keyClick(bar, Qt::Key_Tab);
    EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget()));
}
