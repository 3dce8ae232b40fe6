/*
 * Drives the Network page's read and write request chains through a fake port. A button press
 * sends the first request, and each reply, delivered and then taken in by one session tick, either
 * sends the next request or ends the chain. The tables in the anonymous namespace hold the exact
 * request frames, status texts and reply payloads for every step, compared as written. The tests
 * check frame order, which replies end a read, which address each request goes to, address
 * checking, the parsing of the port pair, and the hidden network port.
 */
#include "console/ErrorBox.h"
#include "link/FrameHelpers.h"
#include "support/ConsoleFixture.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The five read requests in the order they are sent, written as writtenSince renders a frame:
// upper-case hex bytes, each followed by a space. ReadSteps[i] answers ReadFrames[i].
const char* const ReadFrames[] = {
    "02 01 B3 00 03 B3 ", "02 01 B5 00 03 B5 ", "02 01 B7 00 03 B7 ",
    "02 01 B9 00 03 B9 ", "02 01 BA 00 03 BA ",
};
// ReadStatus[i] is the APIStatus text right after ReadFrames[i] is sent; it is compared character
// for character.
const char* const ReadStatus[] = {
    "B3h Read Network IP Address - Sent", "B5 - Read Web Port - Sent",
    "B7h - Read Subnet Address - Sent",   "B9h - Read Gateway Address - Sent",
    "BAh - Read MAC Address - Sent",
};

// A controller's replies to B3h, B5h, B7h, B9h and BAh, and what each one shows.
struct ReadStep {
    const char* reply;
    // One reply can fill more than one control: the "1234,80" pair is split into the network port
    // and the web port.
    std::vector<std::pair<const char*, const char*>> shown; // control, its text
};
// Must stay in the order of ReadFrames, since readUpTo(n) replays the first n entries to put the
// chain at request n.
const ReadStep ReadSteps[] = {
    {"192.168.1.50", {{"IPAddress", "192.168.1.50"}}},
    {"1234,80", {{"NetworkPort", "1234"}, {"WebPort", "80"}}},
    {"255.255.0.0", {{"Subnet", "255.255.0.0"}}},
    {"192.168.1.254", {{"Gateway", "192.168.1.254"}}},
    {"00-11-22-33-44-55", {{"MacAddress", "00-11-22-33-44-55"}}},
};

// B2h, B4h, B6h and B8h with the page's initial values.
const char* const WriteFrames[] = {
    "02 01 B2 0D 31 39 32 2E 31 36 38 2E 31 2E 31 30 30 03 94 ",
    "02 01 B4 09 31 32 33 34 2C 38 30 38 30 03 95 ",
    "02 01 B6 0D 32 35 35 2E 32 35 35 2E 32 35 35 2E 30 03 97 ",
    "02 01 B8 0B 31 39 32 2E 31 36 38 2E 31 2E 31 03 98 ",
};
// WriteStatus[i] is the APIStatus text after WriteFrames[i] is sent; it is matched exactly, as
// typed.
const char* const WriteStatus[] = {
    "B2h Write Nework IP Address - Sent",
    "B4h Write Nework Port & Web Port - Sent",
    "B6h Write Subnet Address",
    "B8h Write Gateway - Sent",
};

// The six controls allShown reads, used to prove that a reply left every field as it was.
const char* const NetworkControls[] = {"IPAddress",  "Subnet",      "Gateway",
                                       "MacAddress", "NetworkPort", "WebPort"};

} // namespace

// The "Network" page on an active fake port.
class NetworkSequence : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // Connected after the base setup so that button presses write to the fake port.
        connectPort();
    }

    // A reply taken in by one poll tick, run as the window's timer runs it.
    void answer(const QByteArray& frame)
    {
        // The frame only waits on the port until the tick below takes it in.
        port->deliver(frame);
        // Wrapped as the timer's tick is, so an error raised while the reply is handled reaches
        // services.reportError and lands in errors, as the invalid-address test expects.
        ErrorBox::guarded(services.reportError, [&] { screen->session().tick(); });
    }

    void press(const char* button) { control<QPushButton>(button)->click(); }

    QString shown(const char* name) const
    {
        // The port fields are SpinEdits; any other name is read as a QLineEdit.
        if (auto* spin = screen->findChild<SpinEdit*>(QString::fromLatin1(name)))
            return spin->text();
        return control<QLineEdit>(name)->text();
    }

    QStringList allShown() const
    {
        QStringList texts;
        for (const char* name : NetworkControls)
            texts << shown(name);
        return texts;
    }

    // Presses "Read Settings" and answers the first `steps` requests as the worked replies do.
    void readUpTo(int steps)
    {
        press("NetworkReadSettings");
        for (int i = 0; i < steps; ++i)
            answer(replyFrame(ReadSteps[i].reply));
    }

    // port->writes is never emptied, so callers pass the count taken before their own presses.
    QStringList writtenSince(qsizetype first) const
    {
        QStringList frames;
        for (qsizetype i = first; i < port->writes.size(); ++i)
            frames << QString::fromLatin1(port->writes[i].toHex(' ').toUpper()) + ' ';
        return frames;
    }
};

TEST_F(NetworkSequence, ReadSequenceStepByStep)
{
    press("NetworkReadSettings");
    EXPECT_EQ(lastWrite(), ReadFrames[0]);
    EXPECT_EQ(labelText("APIStatus"), ReadStatus[0]);

    // Steps through all five replies; after each one, the fields it fills are checked first.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(ReadSteps[i].reply);
        answer(replyFrame(ReadSteps[i].reply));
        for (const auto& [name, text] : ReadSteps[i].shown)
            EXPECT_EQ(shown(name), text) << name;
        // The reply to the fifth request (BAh) sends nothing further.
        if (i < 4) {
            EXPECT_EQ(lastWrite(), ReadFrames[i + 1]);
            EXPECT_EQ(labelText("APIStatus"), ReadStatus[i + 1]);
        }
        // Counts the press plus one request per reply, so connecting wrote nothing: i = 0 gives 2
        // writes, and i = 4 gives min(6, 5) = 5 because the chain has stopped.
        EXPECT_EQ(port->writes.size(), std::min(i + 2, 5));
    }
}

TEST_F(NetworkSequence, WriteSequenceGoesOnWhateverTheReply)
{
    // Each of these replies advances the write chain in the same way, whether it is an
    // acknowledgement or a NAK.
    const std::pair<const char*, QByteArray> replies[] = {
        {"empty acknowledgement", replyFrame({})},
        {"empty NAK", replyFrame({}, 0x01, wire::Nak)},
        {"NAK with text", replyFrame("ERR", 0x01, wire::Nak)},
    };
    const QStringList writeFrames(std::begin(WriteFrames), std::end(WriteFrames));
    for (const auto& [kind, reply] : replies) {
        SCOPED_TRACE(kind);
        // Taken per kind because the writes of earlier kinds stay on the port.
        const qsizetype first = port->writes.size();
        press("NetworkSaveSettings");
        EXPECT_EQ(labelText("APIStatus"), WriteStatus[0]);
        // The replies to B2h, B4h and B6h each send the next request and change the status.
        for (int i = 1; i < 4; ++i) {
            answer(reply);
            EXPECT_EQ(labelText("APIStatus"), WriteStatus[i]);
        }
        answer(reply); // the reply to B8h is only logged
        EXPECT_EQ(writtenSince(first), writeFrames);
        // Each of the four replies is logged.
        EXPECT_EQ(receivedLines().size(), 4);
        control<QPushButton>("Button1")->click(); // empty the logs for the next kind
    }
}

TEST_F(NetworkSequence, EmptyReplyEndsReadSequence)
{
    const std::pair<const char*, QByteArray> replies[] = {
        {"acknowledgement", replyFrame({})},
        {"NAK", replyFrame({}, 0x01, wire::Nak)},
    };
    // Steps 0 to 3 are the B3h, B5h, B7h and B9h requests; readUpTo starts a fresh chain for each
    // case.
    for (int step = 0; step < 4; ++step) {
        for (const auto& [kind, reply] : replies) {
            SCOPED_TRACE(testing::Message() << kind << " to " << ReadFrames[step]);
            readUpTo(step);
            const QStringList before = allShown();
            const qsizetype writes = port->writes.size();
            answer(reply);
            EXPECT_EQ(port->writes.size(), writes);
            EXPECT_EQ(allShown(), before);
            EXPECT_EQ(screen->session().state().rxCount, 0);
        }
    }
}

// The read steps look at the payload only, never at the reply's response byte.
TEST_F(NetworkSequence, NakWithAddressStillDecoded)
{
    press("NetworkReadSettings");
    // A NAK response byte with an address payload still fills IPAddress and moves the chain on to
    // B5h.
    answer(replyFrame("10.0.0.9", 0x01, wire::Nak));
    EXPECT_EQ(shown("IPAddress"), "10.0.0.9");
    EXPECT_EQ(lastWrite(), ReadFrames[1]);
}

TEST_F(NetworkSequence, WriteStepsFollowReplyAddressReadStepsStayAt01)
{
    press("NetworkSaveSettings");
    // A reply from 05h sends the next request (B4h, with WriteFrames[1]'s payload) to 05h.
    answer(replyFrame({}, 0x05));
    EXPECT_EQ(lastWrite(), "02 05 B4 09 31 32 33 34 2C 38 30 38 30 03 91 ");
    // A reply from 01h brings the next request back to 01h.
    answer(replyFrame({}, 0x01));
    EXPECT_EQ(lastWrite(), WriteFrames[2]);
    answer(replyFrame({}, 0x05));
    EXPECT_EQ(lastWrite(), "02 05 B8 0B 31 39 32 2E 31 36 38 2E 31 2E 31 03 9C ");

    screen->session().tick(); // a button pressed before it would still send to 05h
    const qsizetype first = port->writes.size();
    // Even though every read reply comes from 05h, each read request is sent to 01h.
    press("NetworkReadSettings");
    for (const ReadStep& step : ReadSteps)
        answer(replyFrame(step.reply, 0x05));
    EXPECT_EQ(writtenSince(first), QStringList(std::begin(ReadFrames), std::end(ReadFrames)));
}

TEST_F(NetworkSequence, InvalidAddressReplyShowsOneErrorAndEndsReadSequence)
{
    struct Case {
        int step; // of the read sequence: 0 B3h, 2 B7h, 3 B9h
        const char* control;
        const char* reply;
    };
    const Case cases[] = {
        {0, "IPAddress", "192.168.1.256"},
        {2, "Subnet", "255.255.0"},
        {3, "Gateway", "gateway"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Cleared for each case so that exactly one message can be checked.
        errors.clear();
        readUpTo(c.step);
        const QString before = shown(c.control);
        const qsizetype writes = port->writes.size();
        answer(replyFrame(c.reply));
        // One error; the field keeps its old text, nothing more is sent and rxCount is 0.
        EXPECT_EQ(errors, QStringList{"Invalid IP address string."});
        EXPECT_EQ(shown(c.control), before);
        EXPECT_EQ(port->writes.size(), writes);
        EXPECT_EQ(screen->session().state().rxCount, 0);
        // A further tick must not report the same reply again.
        ErrorBox::guarded(services.reportError, [&] { screen->session().tick(); });
        EXPECT_EQ(errors.size(), 1);
    }
}

TEST_F(NetworkSequence, PortReplyFields)
{
    struct Case {
        const char* reply;
        const char* networkPort;
        const char* webPort;
    };
    const Case cases[] = {
        {"1234", "1234", "8000"},         // web port from what slot 1 held before
        {"123456,8080", "65000", "8080"}, // above the bounds: the edit shows its maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Reads B3h and sends B5h, so that the next reply is taken as the port pair.
        readUpTo(1);
        answer(replyFrame("5555,8000")); // leaves 8000 in the web port's slot
        // A second chain, so the case's reply meets a web port already holding 8000.
        readUpTo(1);
        answer(replyFrame(c.reply));
        EXPECT_EQ(shown("NetworkPort"), c.networkPort);
        EXPECT_EQ(shown("WebPort"), c.webPort);
        // The port reply, whatever its fields, moves the chain on to B7h.
        EXPECT_EQ(lastWrite(), ReadFrames[2]);
    }
}

TEST_F(NetworkSequence, HiddenNetworkPortTravelsBothWays)
{
    // The network port and its one caption are hidden, yet the port value still travels both ways.
    EXPECT_TRUE(control<SpinEdit>("NetworkPort")->isHidden());
    int hiddenLabels = 0;
    for (const QLabel* label : screen->findChildren<QLabel*>())
        hiddenLabels += label->text() == "Network API Port" && label->isHidden();
    EXPECT_EQ(hiddenLabels, 1);

    readUpTo(1);
    answer(replyFrame("4321,8081"));
    EXPECT_EQ(shown("NetworkPort"), "4321");

    press("NetworkSaveSettings");
    // Acknowledging B2h sends B4h, which carries the hidden network port read above together with
    // the web port.
    answer(replyFrame({}));
    EXPECT_EQ(port->writes.last(), replyFrame("4321,8081", 0x01, 0xB4));
}

TEST_F(NetworkSequence, RestartNetworkChangesNoFrame)
{
    control<QCheckBox>("NetworkRestart")->setChecked(true);
    press("NetworkSaveSettings");
    // Four acknowledgements: the replies to B2h through B8h.
    for (int i = 0; i < 4; ++i)
        answer(replyFrame({}));
    readUpTo(5);

    QStringList expected(std::begin(WriteFrames), std::end(WriteFrames));
    expected << QStringList(std::begin(ReadFrames), std::end(ReadFrames));
    // With NetworkRestart checked, the writes are exactly the four write frames and then the five
    // read frames, so the checkbox adds no frame.
    EXPECT_EQ(writtenSince(0), expected);
}
