/*
 * Tests the console's serial-port controls by acting as a user would. A pick arrives through the
 * PortSelector signal, the "CommON1" box is clicked or set, baud buttons are clicked, and the
 * fixture's port is made to fail a line or an open. Each test then reads the labels, the box and
 * the port itself, so the shown state and the real link are checked together.
 */
#include "support/ConsoleFixture.h"

#include "link/RequestSites.h"
#include "link/FrameHelpers.h"
#include "widgets/PortSelector.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class PortConnection : public ConsoleFixture {
protected:
    // The connect box is looked up by object name on every call, so it always finds the console
    // the fixture currently holds.
    QCheckBox* active() const { return control<QCheckBox>("CommON1"); }
    // The picked signal is emitted directly, as the selector would emit it after a user's choice,
    // without opening the selector's list.
    void pick(const QString& name) { emit control<PortSelector>("nrDeviceBox1")->picked(name); }
};

TEST_F(PortConnection, StartsClosedAndNotSelectable)
{
    EXPECT_FALSE(active()->isChecked());
    EXPECT_FALSE(active()->isEnabled());
    // These are the values shown before any pick: no device is chosen yet, so the box stays
    // disabled.
    EXPECT_EQ(labelText("PortShow"), "ttyS0");
    EXPECT_EQ(labelText("BaudShow"), "19200");
    EXPECT_EQ(labelText("PortStatus"), "Not Connected");
}

TEST_F(PortConnection, PickTickUntick)
{
    pick("/dev/pts/7");
    // Picking a device is what enables the box; a baud change alone does not enable it, as a later
    // test shows.
    EXPECT_TRUE(active()->isEnabled());
    EXPECT_EQ(labelText("PortShow"), "/dev/pts/7");
    EXPECT_EQ(labelText("CommStatus"), "COM port is changed.");

    QTest::mouseClick(active(), Qt::LeftButton);
    EXPECT_TRUE(port->isActive());
    EXPECT_EQ(port->portName(), "/dev/pts/7");
    EXPECT_EQ(labelText("PortStatus"), "Connected");
    EXPECT_EQ(labelText("CommStatus"), "Connection status is updated.");

    // A second click on the same box unticks it, closes the port and reports the same status text
    // as opening did.
    QTest::mouseClick(active(), Qt::LeftButton);
    EXPECT_FALSE(port->isActive());
    EXPECT_EQ(labelText("PortStatus"), "Not Connected");
    EXPECT_EQ(labelText("CommStatus"), "Connection status is updated.");
}

TEST_F(PortConnection, PickingAnotherPortWhileConnectedCloses)
{
    connectPort();
    // Picking another device while connected closes the link and unticks the box, but leaves the
    // box enabled for the new device.
    pick("ttyUSB0");
    EXPECT_FALSE(port->isActive());
    EXPECT_FALSE(active()->isChecked());
    EXPECT_TRUE(active()->isEnabled());
    EXPECT_EQ(labelText("CommStatus"), "COM port is changed.");
    EXPECT_EQ(labelText("PortStatus"), "Not Connected");
}

TEST_F(PortConnection, BaudChangeClosesAndTheNextOpenUsesIt)
{
    connectPort();
    QTest::mouseClick(control<QRadioButton>("Baud9600"), Qt::LeftButton);
    EXPECT_FALSE(port->isActive());
    EXPECT_EQ(labelText("BaudShow"), "9600");
    EXPECT_EQ(labelText("CommStatus"), "Connection status is updated.");
    EXPECT_FALSE(control<QRadioButton>("Baud19200")->isChecked());

    // setChecked goes through the box's toggle path without a mouse click; openedAtBaud records
    // the rate the port was opened with, so 9600 shows that the new baud was kept.
    active()->setChecked(true);
    EXPECT_EQ(port->openedAtBaud, 9600);
}

TEST_F(PortConnection, BaudChangeBeforeAnyPickLeavesTheBoxDisabled)
{
    QTest::mouseClick(control<QRadioButton>("Baud9600"), Qt::LeftButton);
    EXPECT_FALSE(active()->isEnabled());
    EXPECT_EQ(labelText("BaudShow"), "9600");
}

TEST_F(PortConnection, LineErrorCloses)
{
    connectPort();
    port->failLine();
    EXPECT_FALSE(active()->isChecked());
    EXPECT_EQ(labelText("PortStatus"), "Not Connected");
}

TEST_F(PortConnection, FailedOpenShowsTheReasonAndLeavesTheLinkClosed)
{
    pick("ttyUSB3");
    // Only the next open fails. The error text built from it carries the device name and the
    // reason.
    port->failNextOpen("Permission denied");
    active()->setChecked(true);

    EXPECT_EQ(errors, QStringList{"Device \"ttyUSB3\" Open Error !!!\nPermission denied."});
    EXPECT_FALSE(active()->isChecked());
    EXPECT_EQ(labelText("PortStatus"), "Not Connected");
    // After the failed open the link is still closed, so a request is logged as not sent.
    screen->SendRequest(sites::ReadEscrow);
    EXPECT_EQ(labelText("CommStatus"), "Packet is not sent.");
}

TEST_F(PortConnection, ReceiveOverflowKeepsSixBytes)
{
    struct Case {
        int held;
        int arriving;
        int storedBeforeOverflow;
    };
    // Two cases: 300 bytes into an empty buffer, and 10 bytes after 250 are already held. Both end
    // with rxCount at 6.
    for (const Case c : {Case{0, 300, 255}, Case{250, 10, 5}}) {
        // Resetting the session and clearing the logs lets each case start with nothing held and
        // nothing logged.
        screen->session().reset();
        screen->ClearClick();
        port->deliver(QByteArray(c.held, 'h'));
        port->deliver(QByteArray(c.arriving, 'n'));
        EXPECT_EQ(screen->session().state().rxCount, 6);
        // The six bytes kept are the first that came: the frame the ticks make of them shows.
        screen->session().tick();
        screen->session().tick();
        ASSERT_EQ(receivedLines().size(), 1);
        // 'h' is 0x68 and 'n' is 0x6E, so the logged line shows which delivery the six kept bytes
        // came from.
        EXPECT_TRUE(receivedLines()[0].startsWith(c.held > 0 ? "02 68 68 68" : "02 6E 6E 6E"))
            << receivedLines()[0].toStdString();
    }
}

TEST_F(PortConnection, ClearEmptiesBothLogsButNotTheReceivedLength)
{
    screen->SendRequest(sites::WriteDebitValue, QByteArray());
    reply(replyFrame("7"));
    // Button1 empties the sent and received logs, while the length label keeps what the reply set.
    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(sentLines().isEmpty());
    EXPECT_TRUE(receivedLines().isEmpty());
    EXPECT_EQ(labelText("ReceivedLength"), "7");
}
