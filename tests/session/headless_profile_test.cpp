/*
 * Runs profile reads, writes and verifies against a controller simulator started as its own
 * process, with no window. A ControllerSession on a QtSerialLink takes each reply as it completes,
 * and a ProfileRun drives it. The fixture records the command of each frame sent, so a test can
 * compare the whole request order with ReadAll. finish() turns the run's finished or failed signal
 * into a return value. Simulator options set or silence values, so each test knows what the
 * controller holds.
 */
#include "link/QtSerialLink.h"
#include "session/ControllerSession.h"
#include "session/ProfileRun.h"
#include "session/ProfileValues.h"
#include "support/QtPrinters.h"
#include "support/SimulatorProcess.h"

#include <QJsonValue>
#include <QTest>
#include <gtest/gtest.h>

using session::ControllerSession;
using session::Key;
using session::ProfileRun;

// What a read of every setting sends, in order.
const std::vector<std::uint8_t> ReadAll = {0xC2, 0xE6, 0x8A, 0x99, 0xD0, 0x91, 0x93,
                                           0xB3, 0xB5, 0xB7, 0xB9, 0xBA, 0xA4, 0xA7};

// A session with no window on the simulator's port, taking each reply the moment it is whole.
class HeadlessProfile : public ::testing::Test {
protected:
    // Fatal assertions in this helper return from the helper only, not from the test that calls
    // it.
    void connect(const QStringList& simulatorOptions = {})
    {
        ASSERT_TRUE(simulator.start(simulatorOptions));
        auto link = std::make_unique<QtSerialLink>();
        link->setPortName(simulator.linkPath());
        link->setBaudRate(19200);
        session = std::make_unique<ControllerSession>(
            std::move(link),
            ControllerSession::Options{.intake = ControllerSession::Intake::ReplyDriven});
        // Connected before open(), so the record includes every frame the session sends.
        QObject::connect(
            session.get(), &ControllerSession::frameSent,
            [this](const session::SentFrame& frame) { sent.push_back(frame.site->command); });
        ASSERT_TRUE(session->open()) << session->link().errorText().toStdString();
        // The run is built on the opened session and is replaced each time connect is called.
        run = std::make_unique<ProfileRun>(*session);
    }

    // Runs start on the profile run and waits for its end: the outcome, or the failure's text.
    std::optional<ProfileRun::Outcome> finish(const std::function<void()>& start)
    {
        // The outcome stays empty when the run fails; in that case the message is left in failure.
        std::optional<ProfileRun::Outcome> outcome;
        bool ended = false;
        // Destroying this object on return disconnects both lambdas, which capture locals by
        // reference.
        QObject context;
        QObject::connect(run.get(), &ProfileRun::finished, &context,
                         [&](const ProfileRun::Outcome& o) { outcome = o, ended = true; });
        QObject::connect(run.get(), &ProfileRun::failed, &context,
                         [&](const QString& message) { failure = message, ended = true; });
        start();
        // After 20 seconds without an end, the result is empty and failure keeps whatever it held
        // before.
        QTest::qWaitFor([&] { return ended; }, 20'000);
        return outcome;
    }

    // std::get throws if the stored value is not a QString.
    QString text(Key key) const { return std::get<QString>(session->settings().value(key)); }

    SimulatorProcess simulator;
    std::unique_ptr<ControllerSession> session;
    std::unique_ptr<ProfileRun> run;
    std::vector<std::uint8_t> sent;
    QString failure;
};

TEST_F(HeadlessProfile, ReadAllTakesEverySettingAndWhoTheControllerIs)
{
    connect({"--set", "prices-9-16=91,92,93,94,95,96,97,98", "--set", "cash-limit=4321", "--set",
             "serial-number=CV-7", "--set", "ip-address=10.0.0.7", "--set", "mode=TimeVend"});
    const auto outcome = finish([&] { run->read(); });
    ASSERT_TRUE(outcome) << failure.toStdString();
    EXPECT_EQ(outcome->read.value("price9"), QJsonValue(91));
    EXPECT_EQ(outcome->read.value("price16"), QJsonValue(98));
    EXPECT_EQ(outcome->read.value("cashLimit"), QJsonValue(4321));
    EXPECT_EQ(outcome->read.value("ipAddress"), QJsonValue("10.0.0.7"));
    EXPECT_EQ(outcome->read.value("systemMode"), QJsonValue(2)); // TimeVend
    EXPECT_EQ(session::firstRefusal(outcome->read), QString());
    EXPECT_EQ(text(Key::SerialNumber), "CV-7");
    // Version and MAC are not set by any option, so they are the simulator's own values.
    EXPECT_EQ(text(Key::Version), "V1.07");
    EXPECT_EQ(text(Key::MacAddress), "00-11-22-33-44-55");
    // The whole sequence must match: the same commands, in the same order, each sent once.
    EXPECT_EQ(sent, ReadAll);
}

TEST_F(HeadlessProfile, WriteAllChangesTheControllerAndReadsItBack)
{
    connect();
    auto outcome = finish([&] { run->read(); });
    ASSERT_TRUE(outcome) << failure.toStdString();
    QJsonObject wanted = outcome->read;
    wanted["price3"] = 333;
    wanted["cashLimit"] = 12000;
    wanted["timingBlind"] = 250;
    wanted["ipAddress"] = "10.1.2.3"; // not written: the network is left alone
    // The edited values are put into the session's settings before the write.
    session::takeProfileValues(session->settings(), wanted);
    // Cleared so that only the frames of the write and its check are counted.
    sent.clear();

    outcome = finish([&] { run->writeAndVerify(wanted, false); });
    ASSERT_TRUE(outcome) << failure.toStdString();
    EXPECT_EQ(outcome->differences, QStringList());
    // Because false was passed, the network fields are not compared, and the address reads back as
    // the simulator's 192.168.1.100.
    EXPECT_FALSE(outcome->networkCompared);
    EXPECT_EQ(outcome->read.value("price3"), QJsonValue(333));
    EXPECT_EQ(outcome->read.value("ipAddress"), QJsonValue("192.168.1.100"));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::uint8_t{0xB2}), 0);

    // A second, separate read finds what was written.
    outcome = finish([&] { run->verify(wanted, false); });
    ASSERT_TRUE(outcome) << failure.toStdString();
    EXPECT_EQ(outcome->differences, QStringList());
}

TEST_F(HeadlessProfile, VerifyListsEveryDifferenceAndWritesNothing)
{
    connect({"--set", "prices-9-16=90,100,110,120,130,140,150,1700"});
    auto outcome = finish([&] { run->read(); });
    ASSERT_TRUE(outcome) << failure.toStdString();
    QJsonObject expected = outcome->read;
    expected["price16"] = 160;
    expected["gateway"] = "10.0.0.1";
    sent.clear();

    // true brings the network fields into the comparison, which is why the gateway is listed.
    outcome = finish([&] { run->verify(expected, true); });
    ASSERT_TRUE(outcome) << failure.toStdString();
    EXPECT_EQ(
        outcome->differences,
        QStringList({"price16: the profile has 160, the controller 1700",
                     "gateway: the profile has \"10.0.0.1\", the controller \"192.168.1.1\""}));
    // Only the read sequence went out, so verifying wrote nothing.
    EXPECT_EQ(sent, ReadAll);
}

TEST_F(HeadlessProfile, ARunStopsWhereTheControllerFallsSilentOrWhenCancelled)
{
    connect({"--silent", "93"});
    // With 93h unanswered, the run fails after 300 ms and names that request in its message.
    run->setReplyTimeout(std::chrono::milliseconds(300));
    EXPECT_FALSE(finish([&] { run->read(); }));
    EXPECT_EQ(failure, "No reply to 93h Read prices 9-16 within 300 ms: the run stopped there.");

    // The connection stays for the rest of the test, so the next run is cancelled when progress
    // reports index 1.
    QObject::connect(run.get(), &ProfileRun::progress, run.get(), [this](int index) {
        if (index == 1) run->cancel();
    });
    EXPECT_FALSE(finish([&] { run->read(); }));
    EXPECT_EQ(failure, "Cancelled: no further sequence was started.");
}
