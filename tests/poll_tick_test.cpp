/*
 * Drives the session's receive tick with bytes fed through the fixture's port and checks how it
 * finds, waits for, bounds and logs one frame, what it leaves in the session state and which
 * status it shows. Each case calls awaitReplyTo before replying, mostly naming a command whose
 * reply is only logged. A second fixture calls splitFields on one FieldSlots object kept across
 * calls.
 */
#include "support/ConsoleFixture.h"

#include "link/FrameHelpers.h"
#include "session/FieldSlots.h"

#include <QLabel>
#include <cstring>

using PollTick = ConsoleFixture;

namespace {

// A reply to a command without a decoder, so the tick's own effects can be seen alone.
constexpr std::uint8_t LoggedOnly = 0x83;

} // namespace

// The five trailing bytes are held, not logged: rxCount counts them and frameAddress already reads
// 01h from them, while the log keeps only the complete reply from 05h.
TEST_F(PollTick, FewerThanSixBytesWait)
{
    screen->session().awaitReplyTo(LoggedOnly);
    reply(replyFrame("", 0x05)); // a reply from 05h
    reply(hexBytes("02 01 06 00 03"));

    EXPECT_EQ(screen->session().state().rxCount, 5);
    EXPECT_EQ(screen->session().state().frameAddress, 0x01);
    EXPECT_EQ(receivedLines().size(), 1); // the reply from 05h alone
}

// The two FFh bytes before 02h are skipped, so the log line and a ReceivedLength of 9 cover only
// the bytes from 02h on; payloadLength and rxCount are cleared once the frame is taken in.
TEST_F(PollTick, LeadingBytesAreSkippedAndTheFrameIsLoggedOnce)
{
    screen->session().awaitReplyTo(0x80);
    reply(hexBytes("FF FF 02 01 80 03 32 35 30 03 B4"));

    EXPECT_EQ(labelText("ReceivedLength"), "9");
    EXPECT_EQ(receivedLines(), QStringList{"02 01 80 03 32 35 30 03 B4 "});
    EXPECT_EQ(screen->session().state().payloadLength, 0u);
    EXPECT_EQ(screen->session().state().rxCount, 0);

    screen->session().tick(); // taken in once only
    EXPECT_EQ(receivedLines().size(), 1);
}

// Same frame as the previous test except for its last byte.
TEST_F(PollTick, BadChecksumIsReportedAndTheFrameStillLogged)
{
    screen->session().awaitReplyTo(LoggedOnly);
    reply(hexBytes("FF FF 02 01 80 03 32 35 30 03 B5"));

    EXPECT_EQ(labelText("CommStatus"), "Bad Received CheckSum.");
    EXPECT_EQ(receivedLines(), QStringList{"02 01 80 03 32 35 30 03 B5 "});
}

// The second frame is dropped rather than kept for a later tick, since rxCount ends at 0.
TEST_F(PollTick, OnlyTheFirstOfTwoRepliesIsTakenIn)
{
    screen->session().awaitReplyTo(LoggedOnly);
    reply(replyFrame("1") + replyFrame("2"));

    EXPECT_EQ(receivedLines(), QStringList{"02 01 06 01 31 03 36 "});
    EXPECT_EQ(screen->session().state().rxCount, 0);
}

// The address 05h stays in frameAddress after the reply, and a later tick sets it back to 01h.
TEST_F(PollTick, ReplyAddressHoldsUntilTheNextTick)
{
    screen->session().awaitReplyTo(LoggedOnly);
    reply(replyFrame("", 0x05));
    EXPECT_EQ(screen->session().state().frameAddress, 0x05);
    EXPECT_EQ(labelText("ReceivedLength"), "6");

    screen->session().tick();
    EXPECT_EQ(screen->session().state().frameAddress, 0x01);
}

// The first eight bytes alone log nothing; once the rest arrives the whole frame is logged once
// with a good checksum.
TEST_F(PollTick, ReplySplitByATickIsTakenInWholeAtTheNextOne)
{
    screen->session().awaitReplyTo(LoggedOnly);
    const QByteArray frame = replyFrame("5,10,25,100,500,1000");
    reply(frame.left(8));
    EXPECT_TRUE(receivedLines().isEmpty());

    reply(frame.mid(8));
    EXPECT_EQ(receivedLines().size(), 1);
    EXPECT_NE(labelText("CommStatus"), "Bad Received CheckSum.");
    EXPECT_EQ(screen->session().state().rxCount, 0);
}

// Eight bytes of a frame with a five-byte payload stay unlogged, then are logged as they stand
// when a tick finds no new byte, which reports a bad checksum.
TEST_F(PollTick, StalledShortFrameIsTakenInAsItStands)
{
    screen->session().awaitReplyTo(LoggedOnly);
    reply(replyFrame("12345").left(8));
    EXPECT_TRUE(receivedLines().isEmpty());

    screen->session().tick(); // nothing new since the last tick
    EXPECT_EQ(receivedLines().size(), 1);
    EXPECT_EQ(labelText("CommStatus"), "Bad Received CheckSum.");
    EXPECT_EQ(screen->session().state().rxCount, 0);
}

// Noise that keeps arriving every tick: a split reply gets one tick to complete, and a header
// whose frame could never complete within the 255 bytes held is taken as it stands at once.
TEST_F(PollTick, StreamThatKeepsArrivingNeverStallsTheTick)
{
    const struct {
        const char* name;
        QByteArray start;
        int ticksUntilLogged;
        const char* status;
    } cases[] = {
        {"split reply", replyFrame(QByteArray(40, '7')).left(8), 2, "Bad Received CheckSum."},
        {"LEN 250 at position 0", hexBytes("02 01 A4 FA 31 32"), 1, "Bad Received CheckSum."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->session().awaitReplyTo(LoggedOnly);
        port->deliver(c.start);
        int ticks = 0;
        // Capped at 20 ticks so a tick that never logs fails the count check instead of hanging
        // the test.
        while (receivedLines().isEmpty() && ticks < 20) {
            screen->session().tick();
            ++ticks;
            // One noise byte after each tick keeps the stream from ever stalling.
            port->deliver(hexBytes("AA"));
        }
        EXPECT_EQ(ticks, c.ticksUntilLogged);
        EXPECT_EQ(labelText("CommStatus"), c.status);
        EXPECT_EQ(screen->session().state().rxCount, 1); // only the noise that came after the tick
        // Clearing the display and resetting the session stop one case's state from carrying into
        // the next.
        screen->ClearClick();
        screen->session().reset();
    }
}

// Each case is logged in full yet leaves rxCount and ReceivedLength at 0: the first announces 251
// payload bytes, the second starts a header after 240 noise bytes.
TEST_F(PollTick, FramesThatCannotFitAreRejectedWhole)
{
    const QByteArray cases[] = {
        hexBytes("02 01 06 FB 31 32 33 34"),                     // LEN 251
        QByteArray(240, '\xAA') + hexBytes("02 01 06 20 31 32"), // runs past the buffer
    };
    for (const QByteArray& bytes : cases) {
        screen->session().awaitReplyTo(0x80);
        reply(bytes);
        EXPECT_EQ(labelText("CommStatus"), "Bad Received Packet.");
        // Three characters per byte, as each is logged as two hex digits and a space.
        EXPECT_EQ(receivedLines().last().size(), 3 * bytes.size());
        EXPECT_EQ(screen->session().state().rxCount, 0);
        EXPECT_EQ(labelText("ReceivedLength"), "0");
    }
}

// 02h and 01h are the last two of 255 held bytes, so the header cannot be read in full and the
// tick reports a bad packet.
TEST_F(PollTick, StxInTheLastHeldBytesNeverReadsPastTheBuffer)
{
    screen->session().awaitReplyTo(0x80);
    reply(QByteArray(253, '\xAA') + hexBytes("02 01"));
    screen->session().tick();
    EXPECT_EQ(labelText("CommStatus"), "Bad Received Packet.");
    EXPECT_EQ(screen->session().state().rxCount, 0);
}

// With no 02h present, parsing starts at byte 0, and the logged line shows 02h where AAh arrived.
TEST_F(PollTick, NoStxParsesFromPositionZero)
{
    screen->session().awaitReplyTo(LoggedOnly);
    reply(hexBytes("AA 01 06 00 03 05"));
    EXPECT_EQ(receivedLines(), QStringList{"02 01 06 00 03 05 "});
}

// The field splitting every decoder shares, with its slots kept from one reply to the next.
class SplitFieldsTest : public ::testing::Test {
protected:
    // Passes the same fieldSlots on every call, so slots a call does not write keep earlier
    // values.
    int split(const char* payload, int count, char* flag = nullptr)
    {
        return session::splitFields(payload, fieldSlots, count, flag);
    }
    QString slot(int k) const { return QString::fromLatin1(fieldSlots.slot[k]); }

    session::FieldSlots fieldSlots;
};

// The empty field between the commas is skipped, so 25 lands in slot 2, the call returns 3, and
// slots 3 to 5 keep d, e and f from the first call.
TEST_F(SplitFieldsTest, EmptyFieldsVanishAndMissingOnesKeepTheirSlots)
{
    split("a,b,c,d,e,f", 6);
    EXPECT_EQ(split("5,10,,25", 6), 3);
    EXPECT_EQ(slot(0), "5");
    EXPECT_EQ(slot(1), "10");
    EXPECT_EQ(slot(2), "25");
    EXPECT_EQ(slot(3), "d");
    EXPECT_EQ(slot(5), "f");
}

TEST_F(SplitFieldsTest, StopsAtItsCountLeavingLaterSlotsAlone)
{
    EXPECT_EQ(split("1,2,3,4,5,6,7,8", 6), 6);
    EXPECT_EQ(slot(5), "6");
    EXPECT_EQ(slot(6), ""); // a seventh field is not stored
}

// Space, tab and newline all separate; the 15-digit field keeps only its first eleven characters.
TEST_F(SplitFieldsTest, WhiteSpaceSeparatesAndLongFieldsKeepElevenCharacters)
{
    EXPECT_EQ(split("1 \t2\n123456789012345", 3), 3);
    EXPECT_EQ(slot(1), "2");
    EXPECT_EQ(slot(2), "12345678901");
}

// With count 3, the first character of the fourth field goes into flag and is counted in the
// return; with only two fields flag is left as it was.
TEST_F(SplitFieldsTest, FlagTakesTheFirstCharacterOfTheNextField)
{
    char flag = '?';
    EXPECT_EQ(split("10,200,1200,0", 3, &flag), 4);
    EXPECT_EQ(flag, '0');
    flag = '?';
    EXPECT_EQ(split("10,200", 3, &flag), 2);
    EXPECT_EQ(flag, '?');
}
