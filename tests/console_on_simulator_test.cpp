/*
 * Drives the console window against a simulator through SimulatorFixture: it presses buttons or
 * calls SendRequest, waits for replies, and reads labels, edits and the session state. The tests
 * cover a reply split across ticks, a bad checksum, a silent controller, the identity reads and
 * the general read. The timing and network tests write values, scramble them on screen, and read
 * them back, so the values shown must come from the controller.
 */
#include "support/SimulatorFixture.h"

#include "link/RequestSites.h"
#include "widgets/IpAddressEdit.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using ConsoleOnSimulator = SimulatorFixture;

TEST_F(ConsoleOnSimulator, ReplySplitByATickIsTakenInOnceAndWhole)
{
    // A gap just under one tick: a tick almost always falls inside it, and the next one
    // finds the reply complete.
    start({"--split-gap", "450"});
    screen->SendRequest(sites::ReadVersion);
    ASSERT_TRUE(waitForReplies(1));
    // Later ticks must not add a second, partial line for the same reply.
    QTest::qWait(1200); // further ticks find nothing more
    // The whole reply arrives as one line, ending in its check byte.
    EXPECT_EQ(receivedLines(), QStringList{"02 01 06 05 56 31 2E 30 37 03 4D "});
    // If half the frame had been taken in alone, the checksum would fail and this status would
    // appear.
    EXPECT_NE(text("CommStatus"), "Bad Received CheckSum.");
}

TEST_F(ConsoleOnSimulator, WrongChecksumIsReported)
{
    // A value of 1 corrupts every reply.
    start({"--bad-checksum-every", "1"});
    screen->SendRequest(sites::ReadVersion);
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(text("CommStatus"), "Bad Received CheckSum.");
}

TEST_F(ConsoleOnSimulator, SilentControllerLeavesEverythingAsItWas)
{
    // The simulator never answers A4h, so the status stays at what the send left.
    start({"--silent", "A4"});
    screen->SendRequest(sites::ReadVersion);
    QTest::qWait(1200);
    EXPECT_TRUE(receivedLines().isEmpty());
    EXPECT_EQ(text("CommStatus"), "Packet is sent.");
}

TEST_F(ConsoleOnSimulator, IdentityReadsShowWhatTheControllerReports)
{
    start();
    // Each entry gives the button to press, the label it fills, and the text the simulator
    // reports.
    const struct {
        const char* button;
        const char* label;
        const char* shown;
    } reads[] = {
        {"bVersion", "ReadVersion", "V1.07"},
        {"bSystemMode", "ReadSystemMode", "Standard"},
        {"bReadSerialNumber", "ReadSerialNumber", "CV-2041-0187"},
        {"bReadSystemStatus", "ReadSystemStatus", "Ready"},
    };
    for (const auto& read : reads) {
        press(read.button);
        EXPECT_TRUE(waitUntil([&] { return text(read.label) == read.shown; })) << read.button;
    }
    // The status names the last request sent, which is the system status read.
    EXPECT_EQ(text("APIStatus"), "A8h Read Sys Stat - Sent");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ConsoleOnSimulator, GeneralReadBringsModeCashLimitAndPulses)
{
    start();
    press("GeneralReadSettings");
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(text("MaxCash"), "9999");
    EXPECT_EQ(text("CurrencyPulse6"), "1000");
    EXPECT_TRUE(control<QRadioButton>("ModeStandard")->isChecked());
    // After the three replies, the session records 8Ah as the last command of the sequence.
    EXPECT_EQ(screen->session().state().lastCommand, 0x8A);
}

TEST_F(ConsoleOnSimulator, TimingWriteIsStoredByTheController)
{
    start();
    control<SpinEdit>("TimingSense1")->setText("25");
    control<QCheckBox>("TrailingEdge1")->setChecked(false);
    control<SpinEdit>("TimeVendTimer")->setText("120");
    press("TimingSave");
    // The timing save takes two exchanges; the status shows the last write, D1h.
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(text("APIStatus"), "D1h Write TimeVend Values - Sent");

    // The edits are overwritten before reading, so only the controller's stored values can bring
    // back 25 and 120.
    control<SpinEdit>("TimingSense1")->setText("1");
    control<SpinEdit>("TimeVendTimer")->setText("1");
    press("TimingRead");
    ASSERT_TRUE(waitUntil([&] { return text("TimeVendTimer") == "120"; }));
    EXPECT_EQ(text("TimingSense1"), "25");
    EXPECT_FALSE(control<QCheckBox>("TrailingEdge1")->isChecked());
}

TEST_F(ConsoleOnSimulator, NetworkWriteThenReadRoundTrips)
{
    start();
    control<IpAddressEdit>("IPAddress")->setAddress("10.0.0.5");
    control<SpinEdit>("WebPort")->setText("8000");
    press("NetworkSaveSettings");
    // The network save takes four exchanges; the gateway write, B8h, comes last.
    ASSERT_TRUE(waitForReplies(4));
    EXPECT_EQ(text("APIStatus"), "B8h Write Gateway - Sent");

    control<IpAddressEdit>("IPAddress")->setAddress("1.2.3.4");
    press("NetworkReadSettings");
    // The MAC address filling in shows that the read has reached its end.
    ASSERT_TRUE(waitUntil([&] { return !text("MacAddress").isEmpty(); }));
    EXPECT_EQ(control<IpAddressEdit>("IPAddress")->address(), "10.0.0.5");
    EXPECT_EQ(text("WebPort"), "8000");
    EXPECT_EQ(text("MacAddress"), "00-11-22-33-44-55");
    // The web address is built from the IP address and the web port that were read back.
    EXPECT_EQ(text("WebSiteAccess"), "http://10.0.0.5:8000");
}
