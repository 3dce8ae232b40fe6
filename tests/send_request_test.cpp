/*
 * Drives MainScreen::SendRequest through the fixture's fake port and checks the bytes written, the
 * sent log and the status labels. Three request sites cover the payload forms: none, one byte, and
 * text. Whether anything reaches port->writes depends on connectPort(); the sent log gets a line
 * either way.
 */
#include "support/ConsoleFixture.h"

#include "link/RequestSites.h"
#include "link/FrameHelpers.h"

#include <QCheckBox>
#include <QLabel>

namespace {

// Short names, bound by reference to the shared site definitions.
constexpr const RequestSite& Escrow = sites::ReadEscrow;
constexpr const RequestSite& Restore = sites::RestoreDefaults;
constexpr const RequestSite& Debit = sites::WriteDebitValue;

} // namespace

using SendRequest = ConsoleFixture;

TEST_F(SendRequest, PortClosedLogsTheFrameButSendsNothing)
{
    screen->SendRequest(Escrow);

    // Log lines are the frame in hex, with a space after each byte, including the last.
    EXPECT_EQ(sentLines(), QStringList{"02 01 80 00 03 80 "});
    EXPECT_EQ(labelText("CommStatus"), "Packet is not sent.");
    EXPECT_EQ(labelText("APIStatus"), "Status Message");
    // The command is recorded as the last one even though nothing went out.
    EXPECT_EQ(screen->session().state().lastCommand, 0x80);
    EXPECT_TRUE(port->writes.isEmpty());
}

TEST_F(SendRequest, PortOpenWritesExactlyTheFrameAndResetsTheReceiveState)
{
    connectPort();
    // Three bytes are received first, so the test can see the send put rxCount back to zero.
    port->deliver(hexBytes("02 01 06"));
    screen->SendRequest(Escrow);

    ASSERT_EQ(port->writes.size(), 1);
    EXPECT_EQ(port->writes[0], hexBytes("02 01 80 00 03 80"));
    EXPECT_EQ(labelText("CommStatus"), "Packet is sent.");
    EXPECT_EQ(labelText("APIStatus"), "80h Read Escrow - Sent");
    EXPECT_EQ(screen->session().state().rxCount, 0);
    EXPECT_GE(port->purges, 1);
}

TEST_F(SendRequest, PayloadFormsAreFramedByteForByte)
{
    connectPort();
    screen->SendRequest(Restore, 0x30);
    screen->SendRequest(Debit, QByteArray("5"));
    screen->SendRequest(Debit, QByteArray("5"));
    // Text goes out as its ASCII characters: "65500" gives length 05 and bytes 36 35 35 30 30.
    screen->SendRequest(Debit, QByteArray("65500"));

    ASSERT_EQ(port->writes.size(), 4);
    EXPECT_EQ(port->writes[0], hexBytes("02 01 FC 01 30 03 CD"));
    EXPECT_EQ(port->writes[1], hexBytes("02 01 83 01 35 03 B7"));
    EXPECT_EQ(port->writes[2], port->writes[1]); // the same request twice gives the same bytes
    EXPECT_EQ(port->writes[3], hexBytes("02 01 83 05 36 35 35 30 30 03 B0"));
    EXPECT_EQ(sentLines().last(), "02 01 83 05 36 35 35 30 30 03 B0 ");
}

TEST_F(SendRequest, SiteThatEmptiesTheLogsLeavesOnlyItsOwnLine)
{
    screen->SendRequest(Escrow);
    // A reply is logged here, yet both logs hold nothing from before Restore, which clears them
    // and then logs its own line.
    reply(replyFrame("250"));
    screen->SendRequest(Restore, 0x31);

    EXPECT_EQ(sentLines(), QStringList{"02 01 FC 01 31 03 CC "});
    EXPECT_TRUE(receivedLines().isEmpty());
}

TEST_F(SendRequest, AddressFollowsFrameAddressOrIsFixed)
{
    connectPort();
    // A reply from address 05h is taken at this tick. The Escrow request sent before the next tick
    // copies 05 into byte 1, while Restore still uses 01.
    screen->session().awaitReplyTo(0x83); // a reply that is only logged, from 05h
    port->deliver(replyFrame("", 0x05));
    screen->session().tick();
    port->writes.clear();
    screen->SendRequest(Escrow); // before the next tick
    screen->SendRequest(Restore, 0x30);

    EXPECT_EQ(port->writes[0], hexBytes("02 05 80 00 03 84"));
    EXPECT_EQ(static_cast<std::uint8_t>(port->writes[1][1]), 0x01);
}

TEST_F(SendRequest, FailedWriteIsNotReportedAsSentAndClosesTheLink)
{
    connectPort();
    port->failWrites(true);
    screen->SendRequest(Escrow);

    EXPECT_EQ(labelText("CommStatus"), "Packet is not sent.");
    EXPECT_EQ(labelText("APIStatus"), "Status Message");
    EXPECT_EQ(labelText("PortStatus"), "Not Connected");
    EXPECT_FALSE(control<QCheckBox>("CommON1")->isChecked());
    EXPECT_EQ(sentLines().size(), 1);
}

TEST_F(SendRequest, TextPayloadIsCappedSoTheFrameFitsItsBuffer)
{
    connectPort();
    screen->SendRequest(Debit, QByteArray(400, '9'));

    ASSERT_EQ(port->writes.size(), 1);
    // The 400 characters are cut to 250, so the frame is 250 bytes plus the 6 of an empty-payload
    // frame, 256 in all, with ETX at index 254 and one byte after it.
    EXPECT_EQ(port->writes[0].size(), 256);
    EXPECT_EQ(static_cast<std::uint8_t>(port->writes[0][wire::LengthOffset]), 250);
    EXPECT_EQ(static_cast<std::uint8_t>(port->writes[0][254]), 0x03);
    screen->SendRequest(Escrow); // the next request still ends with ETX
    EXPECT_EQ(port->writes[1], hexBytes("02 01 80 00 03 80"));
}
