/*
 * Runs the console against a real QtSerialLink on a pseudo-terminal, with the test reading and
 * writing the controller's side. SerialOverPty builds a fresh MainScreen for each test and
 * connects it as a user would, through the port selector and the ACTIVE box. It collects reported
 * errors in a list, and waitFor polls for up to five seconds while running events.
 * LineErrorsOverPty swaps in a link whose line error counters the test sets, to check that a
 * growing counter closes the link and that a port without counters is left alone.
 */
#include "console/MainScreen.h"
#include "support/ConsoleFixture.h"
#include "support/ProcessClock.h"
#include "support/PseudoTerminal.h"
#include "link/QtSerialLink.h"
#include "link/RequestSites.h"
#include "widgets/PortSelector.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

// The real Qt serial port on a pseudo-terminal, the test playing the controller.
class SerialOverPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp stops gtest from running the test body, so no test runs without
        // the pseudo-terminal.
        ASSERT_TRUE(pty.isOpen());
        screen = std::make_unique<MainScreen>(nullptr, services());
        screen->show();
    }
    // Destroys the window while the fixture is still whole, because the error callback it holds
    // captures this.
    void TearDown() override { screen.reset(); }

    template <typename W = QWidget> W* control(const char* name) const
    {
        return screen->findChild<W*>(QString::fromLatin1(name));
    }

    // Types the path into "COM Port", confirms it with Enter and ticks "ACTIVE Serial Port".
    void connectToPty()
    {
        auto* selector = control<PortSelector>("nrDeviceBox1");
        selector->lineEdit()->selectAll();
        // The slave end's path is typed as the port name; the test keeps the master end.
        QTest::keyClicks(selector->lineEdit(), pty.slavePath());
        QTest::keyClick(selector->lineEdit(), Qt::Key_Return);
        QTest::mouseClick(control<QCheckBox>("CommON1"), Qt::LeftButton);
    }

    // done() is evaluated once more after the loop, so the result is true only if the condition
    // holds at the end, even when the five seconds ran out.
    bool waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000)
            QTest::qWait(10);
        return done();
    }
    // The window's error box is the list of messages.
    WindowServices services()
    {
        // Each reported message is appended to errors instead of being shown, so tests can count
        // and read them.
        return {.reportError = [this](const QString& m) { errors << m; }};
    }

    PseudoTerminal pty;
    std::unique_ptr<MainScreen> screen;
    QStringList errors;
};

TEST_F(SerialOverPty, RequestGoesOutAndReplyIsTakenInAtTheNextTick)
{
    connectToPty();
    ASSERT_EQ(control<QLabel>("PortStatus")->text(), "Connected")
        << errors.join('\n').toStdString();
    EXPECT_EQ(control<QLabel>("PortShow")->text(), pty.slavePath());

    screen->SendRequest(sites::ReadEscrow);
    EXPECT_EQ(pty.read(6), hexBytes("02 01 80 00 03 80"));
    // A 100 ms read that returns nothing shows that no byte followed the six-byte frame.
    EXPECT_TRUE(pty.read(1, std::chrono::milliseconds(100)).isEmpty()); // exactly its bytes

    pty.write(hexBytes("02 01 06 03 32 35 30 03 B5"));
    // rxCount counts bytes as they arrive, nine here; the received display is filled only when the
    // tick below runs.
    ASSERT_TRUE(waitFor([&] { return screen->session().state().rxCount >= 9; }));
    screen->session().tick();
    EXPECT_EQ(control<QPlainTextEdit>("DataReceivedBuffer")->toPlainText(),
              "02 01 06 03 32 35 30 03 B5 ");
    EXPECT_EQ(control<QLabel>("ReceivedLength")->text(), "9");
}

TEST_F(SerialOverPty, ClosedFarEndEndsNotConnected)
{
    connectToPty();
    ASSERT_EQ(control<QLabel>("PortStatus")->text(), "Connected");
    pty.closeMaster();
    // Closing the master end must lead the console to untick ACTIVE by itself within five seconds.
    EXPECT_TRUE(waitFor([&] { return !control<QCheckBox>("CommON1")->isChecked(); }));
    EXPECT_EQ(control<QLabel>("PortStatus")->text(), "Not Connected");
    // After the close, one second of serving events must use less processor time than
    // IdleProcessorTimeLimit.
    EXPECT_LT(processorTimeWhileServing(std::chrono::seconds(1)), IdleProcessorTimeLimit);
}

TEST_F(SerialOverPty, MissingDeviceShowsTheSystemsReason)
{
    auto* selector = control<PortSelector>("nrDeviceBox1");
    // The signal is emitted directly, which skips typing in the selector.
    emit selector->picked("/dev/tunewright-no-such-port");
    control<QCheckBox>("CommON1")->setChecked(true);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Device \"/dev/tunewright-no-such-port\" Open Error !!!\n"));
    // The fixed prefix alone is 53 characters, so more than 60 means at least 7 characters of the
    // system's reason follow it.
    EXPECT_GT(errors[0].size(), 60); // the reason follows
    EXPECT_FALSE(control<QCheckBox>("CommON1")->isChecked());
}

namespace {

// The production port with its line error counters fed by the test.
class CountedLink : public QtSerialLink {
public:
    // Holds counts from the start; reset() empties it, which stands for a port that keeps no
    // counters.
    std::optional<LineErrorCounts> counts = LineErrorCounts{};

protected:
    // Returns whatever the test last stored, in place of the device's own counters.
    std::optional<LineErrorCounts> lineErrorCounts() const override { return counts; }
};

class LineErrorsOverPty : public SerialOverPty {
protected:
    // The base SetUp has already built a window; replacing it destroys that window and builds one
    // on the CountedLink. The fixture keeps a raw pointer so it can set counts.
    void SetUp() override
    {
        SerialOverPty::SetUp();
        link = new CountedLink;
        screen = std::make_unique<MainScreen>(link, services());
        screen->show();
    }
    CountedLink* link = nullptr;
};

} // namespace

TEST_F(LineErrorsOverPty, GrowingCounterClosesTheLinkAndDropsThoseBytes)
{
    const struct {
        const char* name;
        // A pointer to a member, so one loop body raises each counter in turn.
        std::uint64_t LineErrorCounts::*counter;
    } counters[] = {
        {"frame", &LineErrorCounts::frame},
        {"parity", &LineErrorCounts::parity},
        {"overrun", &LineErrorCounts::overrun},
        {"break", &LineErrorCounts::brk},
    };
    auto* active = control<QCheckBox>("CommON1");
    for (const auto& c : counters) {
        SCOPED_TRACE(c.name);
        // Each round starts at 3 and then raises one counter to 4; the counts present when the
        // port opens are the baseline.
        link->counts = LineErrorCounts{3, 3, 3, 3}; // errors before the open do not count
        connectToPty();
        ASSERT_EQ(control<QLabel>("PortStatus")->text(), "Connected");
        // These six bytes arrive while the counts are unchanged, so they are kept and the link
        // stays open.
        pty.write(hexBytes("02 01 06 00 03 04"));
        ASSERT_TRUE(waitFor([&] { return screen->session().state().rxCount == 6; }));

        (*link->counts).*c.counter += 1;
        // These three bytes come after the counter grew. The link closes, and rxCount stays at 6,
        // so they are dropped.
        pty.write(hexBytes("02 01 06"));
        ASSERT_TRUE(waitFor([&] { return !active->isChecked(); }));
        EXPECT_EQ(control<QLabel>("PortStatus")->text(), "Not Connected");
        EXPECT_EQ(screen->session().state().rxCount, 6);
        screen->session().tick();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(LineErrorsOverPty, WithoutCountersNothingChanges)
{
    link->counts.reset();
    connectToPty();
    pty.write(hexBytes("02 01 06 00 03 04"));
    ASSERT_TRUE(waitFor([&] { return screen->session().state().rxCount == 6; }));
    EXPECT_EQ(control<QLabel>("PortStatus")->text(), "Connected");
    EXPECT_TRUE(control<QCheckBox>("CommON1")->isChecked());
    // A pseudo-terminal keeps no counters, so the production port leaves it alone too.
    const int fd = open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    // The optional is empty for a pseudo-terminal descriptor, which the CountedLink stands in for
    // by being reset above.
    EXPECT_FALSE(readLineErrorCounts(fd));
    close(fd);
}
