/*
 * Helpers for tests that drive the main window over a FakeSerialLink. hexBytes and replyFrame
 * build incoming bytes, connectPort opens the port through the window's own controls, and reply
 * delivers bytes and runs one poll tick. lastWrite, lastPayload, sentLines and receivedLines read
 * back what went out and what the logs show. SetUp makes the window only after a derived fixture
 * has had its chance to set services, and TearDown destroys the window before the fixture's other
 * members go.
 */
#include "support/ConsoleFixture.h"

#include "widgets/PortSelector.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

QByteArray hexBytes(const char* hex)
{
    // "02 01" becomes the two bytes 0x02 and 0x01.
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

QByteArray replyFrame(const QByteArray& payload, std::uint8_t address, std::uint8_t response)
{
    QByteArray frame;
    frame.append(char(wire::Stx)).append(char(address)).append(char(response));
    frame.append(char(payload.size())).append(payload).append(char(wire::Etx));
    // The checksum is the XOR of every byte from STX to ETX: with address 01, response 80 and no
    // payload the frame is 02 01 80 00 03 80. LEN is payload.size() taken as a single byte.
    char sum = 0;
    for (char c : frame)
        sum ^= c;
    return frame.append(sum);
}

void ConsoleFixture::SetUp()
{
    services.reportError = [this](const QString& message) { errors << message; };
    port = new FakeSerialLink;
    screen = std::make_unique<MainScreen>(port, services);
    if (buildDeferredPages) screen->buildDeferredPages();
}

void ConsoleFixture::TearDown()
{
    screen.reset();
}

void ConsoleFixture::connectPort(const QString& name)
{
    auto* selector = control<PortSelector>("nrDeviceBox1");
    // The port is picked by emitting the selector's picked signal directly and then ticking
    // ACTIVE. The ASSERT checks that the fake port ended up active.
    emit selector->picked(name);
    control<QCheckBox>("CommON1")->setChecked(true);
    ASSERT_TRUE(port->isActive());
}

void ConsoleFixture::reply(const QByteArray& bytes)
{
    port->deliver(bytes);
    // The tick makes the session handle the delivered bytes before the caller inspects the window.
    screen->session().tick();
}

QString ConsoleFixture::lastWrite() const
{
    if (port->writes.isEmpty()) return {};
    // Upper-case hex with a trailing space, which is the send log's format: the bytes 02 01 give
    // "02 01 ".
    return QString::fromLatin1(port->writes.last().toHex(' ').toUpper()) + QLatin1Char(' ');
}

QString ConsoleFixture::lastPayload() const
{
    if (port->writes.isEmpty()) return {};
    const QByteArray& frame = port->writes.last();
    // LEN is read as unsigned at offset 3 and the payload taken from offset 4, so a LEN above 127
    // is not read as negative.
    return QString::fromLatin1(frame.mid(4, static_cast<std::uint8_t>(frame.at(3))));
}

void ConsoleFixture::showActive()
{
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
}

void ConsoleFixture::typeOver(QWidget* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects everything, so the typed text replaces it. Backspace clears the selection
    // when there is nothing to type.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

static QStringList linesOf(const QPlainTextEdit* log)
{
    const QString text = log->toPlainText();
    // An empty log gives no lines, not one empty line.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QStringList ConsoleFixture::sentLines() const
{
    return linesOf(control<QPlainTextEdit>("DataSentBuffer"));
}

QStringList ConsoleFixture::receivedLines() const
{
    return linesOf(control<QPlainTextEdit>("DataReceivedBuffer"));
}

QString ConsoleFixture::labelText(const char* name) const
{
    return control<QLabel>(name)->text();
}
