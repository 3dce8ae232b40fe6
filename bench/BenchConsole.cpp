#include "BenchConsole.h"

#include "BenchServices.h"
#include "console/MainScreen.h"
#include "console/Startup.h"
#include "link/FrameHelpers.h"
#include "session/ControllerSession.h"
#include "support/FakeSerialLink.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::uint8_t PriceRead = 0x91;

} // namespace

double fastest(const std::vector<double>& runs)
{
    return runs.empty() ? 0 : *std::min_element(runs.begin(), runs.end());
}

void settle()
{
    // Twice: events posted while the first batch runs (paint after expose) belong to it.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QByteArray priceReply()
{
    const QByteArray payload = "32000,32000,32000,32000,32000,32000,32000,32000";
    QByteArray frame;
    frame += '\x02';
    frame += '\x01';
    frame += static_cast<char>(PriceRead);
    frame += static_cast<char>(payload.size());
    frame += payload;
    frame += '\x03';
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.constData());
    frame += static_cast<char>(frames::checksum(bytes, frame.size()));
    return frame;
}

QString hexLine(const QByteArray& frame)
{
    return QString::fromLatin1(frame.toHex(' ').toUpper() + ' ');
}

BenchConsole::BenchConsole() : link_(new FakeSerialLink), reply_(priceReply())
{
    screen_ = createMainScreen(link_, benchServices());
    // Open to the session, as a port whose box was ticked, while the window shows it closed.
    link_->setActive(true);
    screen_->buildDeferredPages(); // the price reply's decoder is run directly
    receivedLog_ = screen_->findChild<QPlainTextEdit*>(QStringLiteral("DataReceivedBuffer"));
    if (!receivedLog_) throw std::runtime_error("the main window has no DataReceivedBuffer");
    screen_->show();
    settle();
    screen_->session().awaitReplyTo(PriceRead);
}

BenchConsole::~BenchConsole() = default;

void BenchConsole::takeInPriceReply()
{
    link_->deliver(reply_);
    screen_->session().tick();
}

int BenchConsole::writes() const
{
    return static_cast<int>(link_->writes.size());
}

void BenchConsole::clearLogs()
{
    screen_->ClearClick();
}
