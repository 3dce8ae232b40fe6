#include "support/AccessibleEvents.h"
#include "support/ConsoleFixture.h"

#include "console/ErrorBox.h"
#include "widgets/LinkLabel.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>

// What a screen reader hears of the console, read through Qt's accessibility interfaces as the
// platform's bridge reads them, with the events it is sent.
class ScreenReader : public ConsoleFixture {
protected:
    static QString spoken(QObject* object, QAccessible::Text t = QAccessible::Name)
    {
        return QAccessible::queryAccessibleInterface(object)->text(t);
    }

    AccessibleEvents events;
};

TEST_F(ScreenReader, TheWebLinkNamesTheAddressItOpensAndEveryNewOne)
{
    showActive();
    auto* link = control<LinkLabel>("WebSiteAccess");
    EXPECT_EQ(spoken(link), "Web Access Link: http://192.168.1.100:8080");

    struct Case {
        const char* edit;
        const char* typed;
        const char* name;
    };
    const Case cases[] = {
        {"IPAddress", "10.0.0.7", "Web Access Link: http://10.0.0.7:8080"},
        {"WebPort", "81", "Web Access Link: http://10.0.0.7:81"},
        {"WebPort", "", "Web Access Link: http://10.0.0.7:"}, // as the link itself shows it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        events.clear();
        typeOver(control(c.edit), QString::fromLatin1(c.typed));
        EXPECT_EQ(spoken(link), c.name);
        ASSERT_FALSE(events.of(link).isEmpty());
        EXPECT_EQ(events.of(link).last(), QAccessible::NameChanged);
    }

    // Values from the controller change it as typing does.
    connectPort();
    control<QPushButton>("NetworkReadSettings")->click();
    events.clear();
    for (const char* answer : {"10.0.0.5", "1234,8000", "255.0.0.0", "10.0.0.1", "00-AA"})
        ErrorBox::guarded([&] { reply(replyFrame(answer)); });
    EXPECT_EQ(spoken(link), "Web Access Link: http://10.0.0.5:8000");
    EXPECT_TRUE(events.of(link).contains(QAccessible::NameChanged));
}

TEST_F(ScreenReader, EveryLinkNamesItsCaptionAndItsAddress)
{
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
