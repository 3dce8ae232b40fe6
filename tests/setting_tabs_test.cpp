/*
 * Checks the console's multi-row settings tabs from the user's side: keyboard paging, Control-key
 * page turns, what screen readers see of the tab bar, a bold current tab whose row sits next to
 * the page, and links that take the focus. The SettingTabs fixture shows and activates the window
 * so key clicks reach the focused widget, then keeps the MultiRowTabs and its bar. findInTree
 * reaches the bar's interface through its parents, as a reader does. The last test builds a
 * MultiRowTabs alone, to check its layout outside the console.
 */
#include "support/ConsoleFixture.h"
#include "widgets/LinkLabel.h"
#include "widgets/MultiRowTabBar.h"
#include "widgets/MultiRowTabs.h"
#include "widgets/Named.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// The window shown and active, as a technician has it in front.
class SettingTabs : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        screen->show();
        // QApplication::focusWidget() only returns a widget in the active window, so the key
        // helpers need this.
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        tabs = control<MultiRowTabs>("TabCoinCurrency");
        bar = tabs->tabBar();
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
    QString currentPage() const { return tabs->currentWidget()->objectName(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Falls back to the window when nothing has the focus, so the key is still delivered.
        QTest::keyClick(focused() ? focused() : screen.get(), Qt::Key(key), modifiers);
    }

    MultiRowTabs* tabs = nullptr;
    MultiRowTabBar* bar = nullptr;
};

// The interface of object, searched for from node down, as a screen reader walks the tree.
QAccessibleInterface* findInTree(QAccessibleInterface* node, const QObject* object)
{
    if (!node) return nullptr;
    if (node->object() == object) return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* found = findInTree(node->child(i), object)) return found;
    }
    return nullptr;
}

} // namespace

TEST_F(SettingTabs, EveryPageIsReachedWithTheKeyboardAlone)
{
    // Tab from the window's first control until the tabs have the focus.
    control<QWidget>("Help")->setFocus();
    // Capped at 60 presses, so the test fails instead of looping forever when the bar is never
    // reached.
    for (int press = 0; press < 60 && focused() != bar; ++press)
        this->press(Qt::Key_Tab);
    ASSERT_EQ(focused(), bar);
    EXPECT_EQ(currentPage(), "TabNetwork");

    press(Qt::Key_Home);
    QStringList visited{currentPage()};
    for (int i = 1; i < tabs->count(); ++i) {
        press(Qt::Key_Right);
        visited << currentPage();
        EXPECT_TRUE(tabs->currentWidget()->isVisible());
    }
    // Right at the last page does not wrap round, unlike Control+Tab later.
    press(Qt::Key_Right); // the last tab stays, as on a tab bar
    EXPECT_EQ(currentPage(), "TabDispensers");
    QStringList expected;
    for (int i = 0; i < tabs->count(); ++i)
        expected << tabs->widget(i)->objectName();
    EXPECT_EQ(visited, expected);

    press(Qt::Key_Home);
    EXPECT_EQ(currentPage(), "TabStatus");
    press(Qt::Key_Left);
    EXPECT_EQ(currentPage(), "TabStatus");
    press(Qt::Key_End);
    EXPECT_EQ(currentPage(), "TabDispensers");
    // Up and Down turn pages too: from the last page, Up gives TabCounters and Down returns to it.
    press(Qt::Key_Up);
    EXPECT_EQ(currentPage(), "TabCounters");
    press(Qt::Key_Down);
    EXPECT_EQ(currentPage(), "TabDispensers");

    // Tab goes on into the page in front.
    press(Qt::Key_Home);
    // From the bar, Tab moves into the page in front, not into a hidden page.
    press(Qt::Key_Tab);
    ASSERT_NE(focused(), nullptr);
    EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(focused()));
}

TEST_F(SettingTabs, ControlTabAndControlPageKeysTurnPagesFromInsideAPage)
{
    tabs->setCurrentWidget(control<QWidget>("TabLCDSystem"));
    control<QLineEdit>("LMDEdit13")->setFocus();
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* page;
    };
    // Control+Tab and Control+PageDown go to the next page; Control+PageUp and
    // Control+Shift+Backtab go to the previous one.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, "TabLCDStatus"},
        {Qt::Key_PageDown, Qt::ControlModifier, "TabLCDError"},
        {Qt::Key_PageUp, Qt::ControlModifier, "TabLCDStatus"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "TabLCDSystem"},
    };
    for (const Step& s : steps) {
        press(s.key, s.modifiers);
        EXPECT_EQ(currentPage(), s.page);
        ASSERT_NE(focused(), nullptr);
        // The focus must move off a page once it is hidden.
        EXPECT_TRUE(focused()->isVisible()) << "focus left on a hidden page";
    }

    // Round from the last page to the first and back, as a tab widget goes.
    tabs->setCurrentIndex(tabs->count() - 1);
    bar->setFocus();
    // Control keys wrap: past the last page comes TabStatus, and before the first comes
    // TabDispensers.
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(currentPage(), "TabStatus");
    press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(currentPage(), "TabDispensers");
}

TEST_F(SettingTabs, ScreenReadersSeeAPageTabListWhosePressOpensThePage)
{
    QAccessibleInterface* list =
        findInTree(QAccessible::queryAccessibleInterface(screen.get()), bar);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    // One child per tab; here that is 20.
    ASSERT_EQ(list->childCount(), 20);
    // The list is named after the current tab's caption, which changes after the press below.
    EXPECT_EQ(list->text(QAccessible::Name), "Network");

    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* tab = list->child(i);
        SCOPED_TRACE(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), tabs->tabText(i));
        EXPECT_EQ(tab->state().selected, i == tabs->currentIndex());
        EXPECT_TRUE(tab->state().selectable);
        EXPECT_EQ(list->indexOfChild(tab), i);
        EXPECT_EQ(tab->parent(), list);
        // Each tab lies inside the list, and a hit test at the tab's centre finds that same tab.
        EXPECT_TRUE(list->rect().contains(tab->rect()));
        EXPECT_EQ(list->childAt(tab->rect().center().x(), tab->rect().center().y()), tab);
    }

    // Child 6 is the Coin Tube Status tab, as the page check below confirms.
    QAccessibleInterface* tubes = list->child(6);
    ASSERT_NE(tubes->actionInterface(), nullptr);
    EXPECT_EQ(tubes->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    tubes->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(currentPage(), "TabCoinTubeStatus");
    EXPECT_TRUE(control<QWidget>("TabCoinTubeStatus")->isVisible());
    EXPECT_FALSE(control<QWidget>("TabNetwork")->isVisible());
    EXPECT_TRUE(tubes->state().selected);
    EXPECT_FALSE(list->child(15)->state().selected);
    EXPECT_EQ(list->text(QAccessible::Name), "Coin Tube Status");

    bar->setFocus();
    // Once the bar has the focus, the focused child is the current tab.
    EXPECT_EQ(list->focusChild(), tubes);
    EXPECT_TRUE(tubes->state().focused);
}

TEST_F(SettingTabs, TheCurrentTabIsWholeInBoldAndItsRowLiesNextToThePage)
{
    const QFontMetrics bold(boldened(bar->font()));
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        tabs->setCurrentIndex(i);
        const QRect tab = bar->tabRect(i);
        // Each tab must fit its caption drawn in bold, with at least 8 pixels to spare.
        EXPECT_GE(tab.width(), bold.horizontalAdvance(tabs->tabText(i)) + 8);
        EXPECT_EQ(tab.bottom(), bar->height() - 1) << "row not next to the page";
        // The page area starts on the pixel just below the bar.
        EXPECT_EQ(bar->geometry().bottom() + 1, tabs->currentWidget()->parentWidget()->y());
        // A click on a tab of another row opens its page.
        const int other = (i + 7) % tabs->count();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(other).center());
        EXPECT_EQ(tabs->currentIndex(), other);
    }
}

TEST_F(SettingTabs, LinksTakeTheFocusAndOpenWithEnterOrSpace)
{
    auto* link = control<LinkLabel>("WebSiteAccess");
    QSignalSpy clicks(link, &LinkLabel::clicked);
    // TabFocus means the link is reached with the Tab key.
    EXPECT_TRUE(link->focusPolicy() & Qt::TabFocus);
    link->setFocus();
    ASSERT_EQ(focused(), link);
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(link, Qt::Key(key));
    // A letter key does not click, so three keys give three clicks.
    QTest::keyClick(link, Qt::Key_A);
    EXPECT_EQ(clicks.count(), 3);

    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(link);
    EXPECT_EQ(node->role(), QAccessible::Link);
    // The accessible press action counts as a click too, making four.
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 4);

    // The converter reference of a currency page takes the focus too.
    tabs->setCurrentWidget(control<QWidget>("LMDTabSheet21"));
    const auto links = tabs->currentWidget()->findChildren<LinkLabel*>();
    ASSERT_EQ(links.size(), 1);
    links.first()->setFocus();
    EXPECT_EQ(focused(), links.first());
}

TEST(MultiRowTabsAlone, PagesStartUnderTheTabsWhateverTheirTypeAndAClickedRowComesDown)
{
    MultiRowTabs tabs;
    tabs.resize(160, 200);
    for (const char* caption : {"One", "Two", "Three", "Four", "Five"})
        tabs.addTab(new QWidget, QString::fromLatin1(caption));
    tabs.show();
    QWidget* pageArea = tabs.widget(0)->parentWidget();
    const int rowsBefore = tabs.tabBar()->height();
    // The page area starts right under the tab rows.
    EXPECT_EQ(pageArea->y(), rowsBefore);

    QFont large = tabs.font();
    large.setPointSize(large.pointSize() * 2);
    tabs.setFont(large);
    QCoreApplication::sendPostedEvents(); // the tabs' request for a new height
    EXPECT_GT(tabs.tabBar()->height(), rowsBefore);
    EXPECT_EQ(pageArea->y(), tabs.tabBar()->height());
    // The page area takes the height the rows leave over.
    EXPECT_EQ(pageArea->height(), tabs.height() - tabs.tabBar()->height());

    // Clicking the first tab (top row after the rows turn) brings its row down to the pages.
    const int first = 0;
    tabs.setCurrentIndex(4);
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(first).center());
    EXPECT_EQ(tabs.currentIndex(), first);
    // The clicked tab's row is now the bottom row, next to the pages.
    EXPECT_EQ(tabs.tabBar()->tabRect(first).bottom(), tabs.tabBar()->height() - 1);
}
