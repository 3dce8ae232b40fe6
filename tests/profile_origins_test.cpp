/*
 * Checks where a saved profile's values came from, using a fixture that answers the console's
 * requests from a table of reply frames keyed by command. readAll presses the profile window's
 * Read all button, then answers each new write until the run ends. Individual tests replace,
 * damage or drop one reply, cancel a run part-way, use a page's own button, or edit fields by
 * hand. Each then checks the status line, the list of problems and whether Save wrote a file. The
 * driver shares the fixture's console, its dialog answers and a path inside a temporary folder.
 */
#include "support/ConsoleFixture.h"
#include "support/ProfilesDriver.h"

#include "console/ErrorBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <map>

// What a saved profile may carry: the values of one complete read with that read's identity, or
// an opened profile's, edited on the console, and never a value the controller did not send
// without saying so.

namespace {

using Replies = std::map<std::uint8_t, QByteArray>; // by command: the reply frame

// A controller's replies to every read of Read all.
Replies controller(const QByteArray& serialNumber, const QByteArray& prices9to16)
{
    // The replies are keyed by the command byte that answer() reads from each write. Only the
    // serial number and the second price bank differ between controllers, so a profile shows which
    // controller it came from.
    return {
        {0xC2, replyFrame("1")},
        {0xE6, replyFrame("2500")},
        {0x8A, replyFrame("5,10,25,50,100,200")},
        {0x99, replyFrame("10,20,30,1")},
        {0xD0, replyFrame("60,5,0")},
        {0x91, replyFrame("11,12,13,14,15,16,17,18")},
        {0x93, replyFrame(prices9to16)},
        {0xB3, replyFrame("10.0.0.7")},
        {0xB5, replyFrame("1234,8080")},
        {0xB7, replyFrame("255.0.0.0")},
        {0xB9, replyFrame("10.0.0.1")},
        {0xBA, replyFrame("00-11-22-33-44-55")},
        {0xA4, replyFrame("V1.07")},
        {0xA7, replyFrame(serialNumber)},
    };
}

QByteArray withBadChecksum(QByteArray frame)
{
    // XOR with a non-zero value always changes the final byte, so the frame no longer matches its
    // own checksum.
    frame.back() = static_cast<char>(frame.back() ^ 0x5A);
    return frame;
}

class ProfileOrigins : public ConsoleFixture {
protected:
    void SetUp() override
    {
        // The dialog answers are set on services before the base SetUp runs, and the driver is
        // given the screen only after that.
        driver.answerDialogsOf(services);
        ConsoleFixture::SetUp();
        connectPort();
        driver.screen = screen.get();
        driver.path = files.filePath("p.json");
        driver.open();
    }

    // Answers each request the console writes as replies says, until the profile window's run
    // ends; a command without a reply goes unanswered.
    void answer(const Replies& replies)
    {
        // Starting one below the current size makes the request the press has already written
        // count as not yet answered.
        qsizetype answered = port->writes.size() - 1;
        QElapsedTimer waited;
        waited.start();
        // The 5 s limit turns a run that never ends into a failed assertion instead of a hung
        // test.
        while (!driver.idle() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(); // the runner starts each step after a tick
            // If no new write has appeared, the loop waits 20 ms and checks again.
            if (port->writes.size() == answered) {
                QTest::qWait(20);
                continue;
            }
            answered = port->writes.size();
            // Byte 2 of the latest write is the command byte, and it chooses the reply.
            const auto reply = replies.find(static_cast<std::uint8_t>(port->writes.last()[2]));
            // A command with no reply is left for the console's own poll-tick timeout, which is
            // what ends the run in that case.
            if (reply == replies.end()) continue;
            port->deliver(reply->second);
            // The tick that takes the reply in runs under ErrorBox::guarded with the fixture's
            // reportError, so a reply the console rejects ends up in errors, as the IP-address
            // test expects.
            ErrorBox::guarded(services.reportError, [&] { screen->session().tick(); });
        }
        ASSERT_TRUE(driver.idle()) << "the run did not end";
    }
    void readAll(const Replies& replies)
    {
        driver.press("ProfileReadAll");
        answer(replies);
    }
    // The result text holds one problem per line.
    QStringList problems() const { return driver.result().split(u'\n'); }

    QTemporaryDir files;
    ProfilesDriver driver;
};

} // namespace

TEST_F(ProfileOrigins, ReadAllThatCannotVouchForAValueNamesItAndSaveRefuses)
{
    struct Case {
        const char* name;
        std::uint8_t command;
        QByteArray reply;
        QStringList problems;
    };
    // Each case replaces one reply of an otherwise complete controller. The expected list names
    // only the settings that reply was meant to fill.
    const Case cases[] = {
        {"cash limit beyond the edit",
         0xE6,
         replyFrame("65500"),
         {"cashLimit is \"65500\" on the controller, which this console cannot hold"}},
        {"pulse value not a number",
         0x8A,
         replyFrame("x25,10,25,50,100,200"),
         {"currencyPulse1 is \"x25\" on the controller, which this console cannot hold"}},
        {"unknown system mode",
         0xC2,
         replyFrame("7"),
         {"systemMode is \"7\" on the controller, which this console cannot hold"}},
        {"short price reply",
         0x91,
         replyFrame("11,12,13,14,15"),
         {"price6 was not in the reply to 91h Read prices 1-8, which carried 5 of its 8 fields",
          "price7 was not in the reply to 91h Read prices 1-8, which carried 5 of its 8 fields",
          "price8 was not in the reply to 91h Read prices 1-8, which carried 5 of its 8 fields"}},
        {"timings without the edge flag",
         0x99,
         replyFrame("10,20,30"),
         {"trailingEdge was not in the reply to 99h Read opto-pulse timings, which carried 3 of "
          "its 4 fields"}},
        {"bad checksum",
         0xA7,
         withBadChecksum(replyFrame("CV-1")),
         {"serialNumber came in a reply to A7h Read serial number with a bad checksum"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replies replies = controller("CV-1", "21,22,23,24,25,26,27,28");
        replies[c.command] = c.reply;
        readAll(replies);
        EXPECT_EQ(driver.status(), "Read every setting, but these values cannot go into a "
                                   "profile.");
        EXPECT_EQ(problems(), c.problems);

        // Save refuses with the same problem list and no file is created.
        driver.press("ProfileSave");
        EXPECT_EQ(driver.status(), "The profile was not saved: these values are not what one "
                                   "complete read gave. Read all again, or open a profile.");
        EXPECT_EQ(problems(), c.problems);
        EXPECT_FALSE(QFile::exists(driver.path));
    }
    // The same controller answering whole gives a profile.
    readAll(controller("CV-1", "21,22,23,24,25,26,27,28"));
    driver.press("ProfileSave");
    EXPECT_EQ(driver.status(), "Saved the profile to p.json.");
}

TEST_F(ProfileOrigins, AnAddressTheControllerHoldsThatIsNoAddressStopsTheRun)
{
    Replies replies = controller("CV-1", "21,22,23,24,25,26,27,28");
    // 300 is not a valid octet, so the console rejects the address and the run stops at B3h.
    replies[0xB3] = replyFrame("10.0.0.300");
    readAll(replies);
    EXPECT_EQ(errors, QStringList{"Invalid IP address string."});
    EXPECT_EQ(driver.status(), "The controller's reply to B3h Read IP address holds a value the "
                               "console cannot take: the run stopped there and nothing after it "
                               "was sent.");
    driver.press("ProfileSave");
    EXPECT_TRUE(problems().contains(
        "ipAddress is \"10.0.0.300\" on the controller, which this console cannot take"));
    EXPECT_TRUE(problems().contains("serialNumber was not read: the run stopped before it"));
    EXPECT_FALSE(QFile::exists(driver.path));
}

TEST_F(ProfileOrigins, ARunThatStopsNeverMixesTwoControllers)
{
    readAll(controller("CV-A", "21,22,23,24,25,26,27,28"));
    ASSERT_EQ(driver.status(), "Read every setting. \"Save profile…\" keeps them in a file.");

    // Controller B gives its general settings and first bank, then leaves 93h unanswered.
    Replies b = controller("CV-B", "31,32,33,34,35,36,37,38");
    b[0xE6] = replyFrame("3000");
    // 93h gets no reply, so the run times out at the second price bank after B's earlier replies
    // have already come in.
    b.erase(0x93);
    readAll(b);
    ASSERT_EQ(driver.status(),
              "No reply to 93h Read prices 9-16 within 4 poll ticks: the run stopped there.");
    driver.press("ProfileSave");
    EXPECT_TRUE(driver.status().startsWith("The profile was not saved"));
    const QStringList unread = problems();
    for (const char* line : {"version was not read: the run stopped before it",
                             "serialNumber was not read: the run stopped before it",
                             "macAddress was not read: the run stopped before it",
                             "price9 was not read: the run stopped before it",
                             "gateway was not read: the run stopped before it"})
        EXPECT_TRUE(unread.contains(line)) << line;
    // B's cash limit came from a reply inside this run and is not reported as a problem.
    EXPECT_FALSE(unread.join(u'\n').contains("cashLimit")) << "B's own read is not in doubt";
    EXPECT_FALSE(QFile::exists(driver.path));

    // B read whole: its profile, under its own identity.
    b[0x93] = replyFrame("31,32,33,34,35,36,37,38");
    readAll(b);
    driver.press("ProfileSave");
    const QJsonObject saved = readJson(driver.path);
    EXPECT_EQ(saved["source"].toObject()["serialNumber"].toString(), "CV-B");
    EXPECT_EQ(saved["settings"].toObject()["cashLimit"].toInt(), 3000);
    EXPECT_EQ(saved["settings"].toObject()["price9"].toInt(), 31);
}

TEST_F(ProfileOrigins, ARunThatTookNothingInLeavesTheLastReadAsItWas)
{
    readAll(controller("CV-A", "21,22,23,24,25,26,27,28"));
    // With an empty table no request is answered, so the run stops at its first step and takes
    // nothing in.
    readAll({}); // the next controller never answers
    driver.press("ProfileSave");
    // The file carries CV-A, the identity from the last complete read.
    EXPECT_EQ(readJson(driver.path)["source"].toObject()["serialNumber"].toString(), "CV-A");
}

TEST_F(ProfileOrigins, RepliesOutsideACompleteReadCountAsUnread)
{
    const Replies a = controller("CV-A", "21,22,23,24,25,26,27,28");
    readAll(a);
    // Cancelled at once: the general read's replies still come and still chain.
    driver.press("ProfileReadAll");
    driver.press("ProfileCancel");
    // Each reply makes the console send the next general read, so the order C2h, E6h, 8Ah is
    // checked before each reply.
    for (std::uint8_t command : {0xC2, 0xE6, 0x8A}) {
        ASSERT_EQ(static_cast<std::uint8_t>(port->writes.last()[2]), command);
        reply(a.at(command));
    }
    // A page's own button, on whatever controller is attached now.
    QTest::mouseClick(control<QPushButton>("ReadPrices2"), Qt::LeftButton);
    reply(replyFrame("41,42,43,44,45,46,47,48"));

    driver.press("ProfileSave");
    const QStringList unread = problems();
    // systemMode, cashLimit and currencyPulse6 came from the cancelled run's replies; price9 and
    // price16 came from the page button.
    for (const char* key : {"systemMode", "cashLimit", "currencyPulse6", "price9", "price16"})
        EXPECT_TRUE(
            unread.contains(QString::fromLatin1(key) + " was filled by a reply outside Read all"))
            << key;
    // The trailing space stops price10 to price16 from matching price1.
    EXPECT_FALSE(unread.join(u'\n').contains("price1 ")) << "still from the complete read";
    EXPECT_FALSE(QFile::exists(driver.path));
}

TEST_F(ProfileOrigins, HandEditsAfterACompleteReadAreSavedAndNamed)
{
    readAll(controller("CV-A", "21,22,23,24,25,26,27,28"));
    retype(control("PriceSet3"), "99");
    retype(control("WebPort"), "8081");
    driver.press("ProfileSave");
    const QJsonObject source = readJson(driver.path)["source"].toObject();
    EXPECT_EQ(source["serialNumber"].toString(), "CV-A");
    // The edited list names settings by profile key, not by control name.
    EXPECT_EQ(source["edited"], (QJsonArray{"price3", "webPort"}));

    // Opened again and edited further, the profile keeps its source and adds to the list.
    driver.press("ProfileOpen");
    EXPECT_TRUE(driver.result().contains("serial number CV-A")) << driver.result().toStdString();
    EXPECT_TRUE(driver.result().endsWith("Changed on the console since: price3, webPort."));
    retype(control("PriceSet1"), "77");
    driver.press("ProfileSave");
    const QJsonObject again = readJson(driver.path)["source"].toObject();
    EXPECT_EQ(again["serialNumber"].toString(), "CV-A");
    // The new edit is merged with the stored list and the result is sorted.
    EXPECT_EQ(again["edited"], (QJsonArray{"price1", "price3", "webPort"}));
}

TEST_F(ProfileOrigins, NothingReadIsSavedAsNullAndOpenedAsUnknown)
{
    // Saving with nothing read is allowed: the source fields are written as null.
    driver.press("ProfileSave");
    const QJsonObject source = readJson(driver.path)["source"].toObject();
    for (const char* key : {"version", "serialNumber", "macAddress", "readAt", "edited"})
        EXPECT_TRUE(source[key].isNull()) << key;
    driver.press("ProfileOpen");
    EXPECT_TRUE(driver.status().startsWith("Opened p.json")) << driver.status().toStdString();
    EXPECT_EQ(driver.result(), "Source: not read from a controller.");
}
