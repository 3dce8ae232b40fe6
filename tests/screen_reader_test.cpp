/*
 * Checks what Qt's accessibility layer reports for the console's link labels and for the profile
 * status line: their roles, names and descriptions, and that each change of text raises a
 * NameChanged or DescriptionChanged event. The fixture adds a helper that asks an object's
 * interface for one kind of text, and an AccessibleEvents recorder. Tests clear the recorder
 * before each action, so only the events that action caused are checked. The cases are
 * table-driven, and SCOPED_TRACE names the case that failed.
 */
#include "support/AccessibleEvents.h"
#include "support/ConsoleFixture.h"

#include "console/ErrorBox.h"
#include "widgets/LinkLabel.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

// What a screen reader hears of the console, read through Qt's accessibility interfaces as the
// platform's bridge reads them, with the events it is sent.
class ScreenReader : public ConsoleFixture {
protected:
    // Asks for the interface again on each call, so the text is read as it is at that moment. It
    // reads the Name unless another kind, such as Description, is passed.
    static QString spoken(QObject* object, QAccessible::Text t = QAccessible::Name)
    {
        return QAccessible::queryAccessibleInterface(object)->text(t);
    }

    // Records accessibility events per object; of(object) returns that object's events in the
    // order they arrived.
    AccessibleEvents events;
};

TEST_F(ScreenReader, TheWebLinkNamesTheAddressItOpensAndEveryNewOne)
{
    showActive();
    auto* link = control<LinkLabel>("WebSiteAccess");
    // This first name comes from the fixture's starting address and port, before anything is
    // typed.
    EXPECT_EQ(spoken(link), "Web Access Link: http://192.168.1.100:8080");

    struct Case {
        const char* edit;
        const char* typed;
        const char* name;
    };
    // The cases build on each other: the address typed in the first stays when the port changes,
    // and emptying the port leaves the name ending in a colon.
    const Case cases[] = {
        {"IPAddress", "10.0.0.7", "Web Access Link: http://10.0.0.7:8080"},
        {"WebPort", "81", "Web Access Link: http://10.0.0.7:81"},
        {"WebPort", "", "Web Access Link: http://10.0.0.7:"}, // as the link itself shows it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared per case so that last() below is the event caused by this edit alone.
        events.clear();
        typeOver(control(c.edit), QString::fromLatin1(c.typed));
        EXPECT_EQ(spoken(link), c.name);
        // ASSERT, not EXPECT, so that last() is never called on an empty list.
        ASSERT_FALSE(events.of(link).isEmpty());
        EXPECT_EQ(events.of(link).last(), QAccessible::NameChanged);
    }

    // Values from the controller change it as typing does.
    connectPort();
    control<QPushButton>("NetworkReadSettings")->click();
    events.clear();
    for (const char* answer : {"10.0.0.5", "1234,8000", "255.0.0.0", "10.0.0.1", "00-AA"})
        ErrorBox::guarded(services.reportError, [&] { reply(replyFrame(answer)); });
    EXPECT_EQ(spoken(link), "Web Access Link: http://10.0.0.5:8000");
    // Here the check is contains rather than last, because five replies arrive and the link may
    // get other events after its rename.
    EXPECT_TRUE(events.of(link).contains(QAccessible::NameChanged));
}

TEST_F(ScreenReader, EveryLinkNamesItsCaptionAndItsAddress)
{
    // Each page must hold exactly one LinkLabel, whose accessible name joins its caption to its
    // address.
    const std::pair<const char*, const char*> pages[] = {
        {"TabNetwork", "Web Access Link: http://192.168.1.100:8080"},
        {"LMDTabSheet21", "Currency Converter Reference: www.xe.com/currencyconverter"},
    };
    for (const auto& [page, name] : pages) {
        SCOPED_TRACE(page);
        const auto links = control(page)->findChildren<LinkLabel*>();
        ASSERT_EQ(links.size(), 1);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(links.first());
        EXPECT_EQ(node->role(), QAccessible::Link);
        EXPECT_EQ(node->text(QAccessible::Name), name);
    }
}

TEST_F(ScreenReader, TheProfileStatusLineIsHeardWheneverItsTextChanges)
{
    // The window must be active so that QApplication::focusWidget() is inside it for the Escape
    // step.
    QTest::mouseClick(control<QPushButton>("ProfilesButton"), Qt::LeftButton);
    QWidget* window = screen->findChild<QWidget*>("ProfilesWindow");
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* status = window->findChild<QWidget*>("ProfileStatus");
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(status);
    EXPECT_EQ(node->role(), QAccessible::StatusBar);
    // Name stays "Status" throughout; only Description carries the message, and it is checked
    // again after each step.
    EXPECT_EQ(node->text(QAccessible::Name), "Status");
    EXPECT_EQ(node->text(QAccessible::Description),
              "Read a controller, or open a profile to write.");

    auto press = [&](const char* name) {
        QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    };
    // A refusal, a step under way, the run cancelled with Escape: each is told as it comes.
    struct Step {
        std::function<void()> act;
        const char* heard;
    };
    // The steps depend on their order: the first read is refused because the port is closed, the
    // second connects and starts a run, and Escape cancels that run.
    const Step steps[] = {
        {[&] { press("ProfileReadAll"); },
         "The serial port is not active: tick \"ACTIVE Serial Port\" first. Nothing was sent for "
         "\"General settings\"."},
        {[&] {
             connectPort();
             press("ProfileReadAll");
         },
         "Step 1 of 7, General settings: waiting for C2h Read system mode (settings)."},
        {[&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
         "Cancelled: no further sequence was started."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.heard);
        events.clear();
        step.act();
        // A button's shortcut clicks it a moment after the key.
        QTest::qWaitFor([&] { return node->text(QAccessible::Description) == step.heard; });
        EXPECT_EQ(node->text(QAccessible::Description), step.heard);
        // The event is needed as well as the text: it tells a reader that the line changed.
        EXPECT_TRUE(events.of(status).contains(QAccessible::DescriptionChanged));
        EXPECT_EQ(node->text(QAccessible::Name), "Status");
    }
}
