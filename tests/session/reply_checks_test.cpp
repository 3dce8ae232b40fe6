/*
 * Tests how a reply-driven ControllerSession handles replies with bad checksums, and a request
 * sent on its own. Two controllers are used: ScriptedController, an in-process port whose writes
 * the test can inspect, and the simulator process for a longer run. The helpers wait for a
 * ProfileRun to end, build session options with a checksum retry count, and count the written
 * frames by the command byte at index 2.
 */
#include "link/QtSerialLink.h"
#include "link/RequestSites.h"
#include "session/ControllerSession.h"
#include "session/ProfileRun.h"
#include "support/QtPrinters.h"
#include "support/ScriptedController.h"
#include "support/SimulatorProcess.h"

#include <QTest>
#include <gtest/gtest.h>

using session::ControllerSession;
using session::Key;
using session::ProfileRun;

namespace {

// Runs start and waits for the run's end: the outcome, or none with the failure's text.
std::optional<ProfileRun::Outcome> finish(ProfileRun& run, const std::function<void()>& start,
                                          QString* failure)
{
    std::optional<ProfileRun::Outcome> outcome;
    bool ended = false;
    // Destroying this object on return disconnects both lambdas, which refer to locals of this
    // function.
    QObject context;
    QObject::connect(&run, &ProfileRun::finished, &context,
                     [&](const ProfileRun::Outcome& o) { outcome = o, ended = true; });
    QObject::connect(&run, &ProfileRun::failed, &context,
                     [&](const QString& message) { *failure = message, ended = true; });
    start();
    QTest::qWaitFor([&] { return ended; }, 20'000);
    return outcome;
}

ControllerSession::Options replyDriven(std::optional<int> retries)
{
    // A nullopt leaves the retry count unset in the options.
    return {.intake = ControllerSession::Intake::ReplyDriven, .checksumRetries = retries};
}

int count(const QByteArrayList& writes, std::uint8_t command)
{
    return static_cast<int>(std::count_if(writes.begin(), writes.end(), [&](const QByteArray& w) {
        return static_cast<std::uint8_t>(w.at(2)) == command;
    }));
}

} // namespace

TEST(ChecksumRetries, AReplyThatKeepsFailingItsChecksumIsAskedForAgainThenNeverUsed)
{
    CorvanSim::ControllerState state;
    state.prices9to16 = {1, 2, 3, 4, 5, 6, 7, 8};
    // Only replies to 93h get a bad checksum; the other requests are answered normally.
    auto* port = new ScriptedController(state, {{0x93, {.badChecksum = true}}});
    // The session takes ownership of the port; the raw pointer is kept to read its writes while
    // the session lives.
    ControllerSession session(std::unique_ptr<SerialLink>(port), replyDriven(2));
    ASSERT_TRUE(session.open());
    ProfileRun run(session);
    QString failure;
    EXPECT_FALSE(finish(
        run, [&] { run.read(); }, &failure));
    // Two retries mean three sends in all: the first request and two repeats, each answered with a
    // bad checksum.
    EXPECT_EQ(failure, "The controller's reply to 93h Read prices 9-16 was not used: its checksum "
                       "was wrong 3 times. The run stopped there.");
    EXPECT_EQ(count(port->writes, 0x93), 3);
    EXPECT_EQ(count(port->writes, 0xB3), 0);                                // nothing after it
    EXPECT_EQ(std::get<double>(session.settings().value(Key::Price9)), 90); // never taken
}

TEST(ChecksumRetries, ARunGetsEveryValueRightThroughOccasionalBadChecksums)
{
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start(
        {"--bad-checksum-every", "3", "--set", "prices-1-8=11,12,13,14,15,16,17,18"}));
    auto link = std::make_unique<QtSerialLink>();
    link->setPortName(simulator.linkPath());
    ControllerSession session(std::move(link), replyDriven(3));
    int badReplies = 0;
    QObject::connect(&session, &ControllerSession::replyTaken,
                     [&](const session::TakenReply& reply) { badReplies += !reply.checksumGood; });
    ASSERT_TRUE(session.open());
    ProfileRun run(session);
    QString failure;
    const auto outcome = finish(
        run, [&] { run.read(); }, &failure);
    ASSERT_TRUE(outcome) << failure.toStdString();
    // At least four bad replies occurred, and the run still finished with every value right.
    EXPECT_GE(badReplies, 4);
    EXPECT_EQ(outcome->read.value("price1"), QJsonValue(11));
    EXPECT_EQ(outcome->read.value("price8"), QJsonValue(18));
    // The cash limit is not set by any option; 9999 is the simulator's own value.
    EXPECT_EQ(outcome->read.value("cashLimit"), QJsonValue(9999));
}

TEST(SendAlone, ARequestSentAloneIsAnsweredAndSendsNoNextRequest)
{
    // An empty state with no scripted faults.
    auto* port = new ScriptedController({}, {});
    ControllerSession session(std::unique_ptr<SerialLink>(port), replyDriven(std::nullopt));
    ASSERT_TRUE(session.open());
    int dispatched = 0;
    QObject::connect(&session, &ControllerSession::replyDispatched, [&] { ++dispatched; });

    session.sendAlone(sites::WriteGeneralMode, "1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dispatched == 1; }, 5'000));
    // The extra 20 ms gives a following request time to appear, if one were sent.
    QTest::qWait(20);
    EXPECT_EQ(port->writes.size(), 1);

    session.send(sites::WriteGeneralMode); // the window's way: the cash limit follows
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(port->writes, 0xE7) == 1; }, 5'000));
}
