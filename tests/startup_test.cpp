/*
 * Checks the main window right after createMainScreen builds it on a fake serial link: its title,
 * its page captions and starting pages, the port controls, the top-row buttons, when the secondary
 * windows are made, and the window icon. The Startup fixture sends the window's error reporter to
 * a list, so a test reads what an error box would have shown. ErrorBox's full-stop rule and its
 * guarded wrapper are checked on their own: the wrapper reports a ConsoleError once and reports
 * nothing for SilentAbort.
 */
#include "session/ConsoleError.h"
#include "widgets/MultiRowTabs.h"
#include "console/ErrorBox.h"
#include "console/MainScreen.h"
#include "console/Startup.h"
#include "support/FakeSerialLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

// Gives each test a fresh MainScreen, and collects in errors every message reported through
// record.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // reportError is set to record, so an error the window reports is appended to errors and
        // no dialog opens to block the test.
        screen = createMainScreen(new FakeSerialLink, {.reportError = record});
    }

    // Searches all of screen's descendants by object name. It returns null when no control has
    // that name and records no failure, so the tests that expect a miss can use it.
    template <typename W = QWidget> W* control(const char* name) const
    {
        return screen->findChild<W*>(QString::fromLatin1(name));
    }

    QStringList errors;
    // Captures this, so it appends to this fixture's own errors. The tests that call
    // ErrorBox::guarded directly use it as well as SetUp.
    const ErrorBox::Reporter record = [this](const QString& m) { errors << m; };
    std::unique_ptr<MainScreen> screen;
};

TEST_F(Startup, MainWindowOpensAsTheTechnicianExpects)
{
    EXPECT_EQ(screen->windowTitle(), "Tunewright/Tester for Corvan");
    auto* pages = control<MultiRowTabs>("TabCoinCurrency");
    // ASSERT ends the test here when the control is missing, because every line below dereferences
    // pages.
    ASSERT_NE(pages, nullptr);
    const QStringList expected = {"Status",
                                  "General",
                                  "Timing",
                                  "Prices",
                                  "Readers",
                                  "Coin Changer",
                                  "Coin Tube Status",
                                  "Coin Currency Conv",
                                  "Bill Acceptor",
                                  "Bill Currency Conv",
                                  "Coin/Bill Pulse/Conv",
                                  "LCD System",
                                  "LCD Status",
                                  "LCD Error",
                                  "Receipt Printer",
                                  "Network",
                                  "User Accounts",
                                  "System Stats",
                                  "Counters/Meters",
                                  "Dispensers"};
    QStringList captions;
    // Captions are collected in tab order, so the comparison checks their order as well as their
    // set.
    for (int i = 0; i < pages->count(); ++i)
        captions << pages->tabText(i);
    EXPECT_EQ(captions, expected);
    // The window starts on Network, index 15 of the list above, and not on the first tab.
    EXPECT_EQ(pages->currentWidget()->objectName(), "TabNetwork");

    auto* api = control<QTabWidget>("LMDPageControl2");
    EXPECT_EQ(api->tabText(api->currentIndex()), "API Commands #1");
    EXPECT_EQ(api->tabText(1), "API Commands #2");

    auto* active = control<QCheckBox>("CommON1");
    // The ACTIVE box starts unticked and disabled, and the baud and port labels already show 19200
    // and ttyS0 before any port is picked.
    EXPECT_FALSE(active->isChecked());
    EXPECT_FALSE(active->isEnabled());
    EXPECT_EQ(control<QLabel>("BaudShow")->text(), "19200");
    EXPECT_EQ(control<QLabel>("PortShow")->text(), "ttyS0");
    screen->bEscrowClick(); // a request ends with ETX from the start
    // The request appears in the log although the port is inactive: STX 02, address 01, command
    // 80, LEN 00, ETX 03 and checksum 80, the XOR 02^01^80^00^03. Each byte is followed by a
    // space.
    EXPECT_EQ(control<QPlainTextEdit>("DataSentBuffer")->toPlainText(), "02 01 80 00 03 80 ");
}

TEST_F(Startup, TopRowAndPacketsBoxCaptions)
{
    EXPECT_EQ(control<QPushButton>("Help")->text(), "API Commands Info");
    EXPECT_EQ(control<QPushButton>("About")->text(), "About");
    EXPECT_EQ(control<QPushButton>("Exit")->text(), "Exit");
    EXPECT_EQ(control<QPushButton>("Button1")->text(), "Clear");
    EXPECT_EQ(control<QLabel>("ReceivedLength")->text(), "0");
}

TEST_F(Startup, AboutAndGuideOpenWithoutBlockingTheMainWindow)
{
    // The window is shown so that its child windows can report themselves visible.
    screen->show();
    // About is clicked twice with Help between. The second click must reuse the open About window,
    // and neither window may be modal, because a modal window would keep the later clicks from the
    // main window.
    QTest::mouseClick(control<QPushButton>("About"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("Help"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("About"), Qt::LeftButton);

    EXPECT_TRUE(control<QWidget>("AboutForm")->isVisible());
    EXPECT_TRUE(control<QWidget>("HelpForm")->isVisible());
    EXPECT_EQ(screen->findChildren<QWidget*>("AboutForm").size(), 1);
    EXPECT_FALSE(control<QWidget>("AboutForm")->isModal());
    // No modal widget is active at all, so the main window still takes input.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Startup, SecondaryWindowsAreMadeWhenFirstOpenedAndOnlyOnce)
{
    const char* const forms[] = {"AboutForm", "HelpForm", "TrailingEdgeForm", "TimeVendForm"};
    // None of the four forms may exist before its first opening.
    for (const char* form : forms)
        EXPECT_EQ(control(form), nullptr) << form << " was made at start-up";

    screen->show();
    // Makes Timing current before TrailingEdgeHelpButton, which is on that page, is clicked.
    control<MultiRowTabs>("TabCoinCurrency")->setCurrentIndex(2); // "Timing"
    for (const char* button : {"TrailingEdgeHelpButton", "About", "Help", "About"})
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    for (const char* form : forms)
        EXPECT_EQ(screen->findChildren<QWidget*>(form).size(), 1) << form;
    for (const char* form : {"TrailingEdgeForm", "AboutForm", "HelpForm"})
        EXPECT_TRUE(control(form)->isVisible()) << form;
}

TEST_F(Startup, WindowIconIsSetOnceTheWindowHasBeenDrawn)
{
    // Clearing the application icon first means the later check passes only if showing the window
    // sets the icon.
    QApplication::setWindowIcon(QIcon());
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    // QTRY_VERIFY keeps serving events until the check holds or times out, since the icon is set
    // after the window is drawn.
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    EXPECT_EQ(QApplication::windowIcon().availableSizes(),
              (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
}

// withFullStop is expected to add '.' only after a last character that compares above '.': letters
// and digits do, '.' does not, and '!' sorts below it. An empty message stays empty.
TEST(ErrorBoxText, FullStopIsAddedAfterCharactersThatSortAfterIt)
{
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"Invalid IP address string", "Invalid IP address string."},
        {"Value 5", "Value 5."},
        {"Done.", "Done."},
        {"Open Error !!!", "Open Error !!!"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorBox::withFullStop(c.message), c.shown);
}

TEST_F(Startup, ExceptionFromAHandlerIsShownOnceAndTheWindowGoesOn)
{
    QPushButton thrower;
    // The throwing handler runs in a slot connected with screen as its context. guarded reports
    // the message with a full stop added and swallows the exception, so the click returns
    // normally.
    QObject::connect(&thrower, &QPushButton::clicked, screen.get(), [this] {
        ErrorBox::guarded(record, [] { throw ConsoleError("Invalid IP address string"); });
    });
    QTest::mouseClick(&thrower, Qt::LeftButton);
    EXPECT_EQ(errors, QStringList{"Invalid IP address string."});

    // SilentAbort is absorbed without a report, so errors still holds only the one message.
    ErrorBox::guarded(record, [] { throw SilentAbort(); });
    EXPECT_EQ(errors.size(), 1);
}
