/*
 * Connects the controller session's signals to the window: sent frames and replies go to the two
 * hex logs and the status labels, decoded values reach the controls through binding_, and failures
 * go to reportError and linkFailed. The SendRequest overloads only hand the request on to the
 * session. What the window shows about a request comes afterwards, from these signals, not from
 * the call.
 */
#include "console/MainScreen.h"

#include "console/SettingsBinding.h"
#include "link/FrameHelpers.h"
#include "link/RequestSites.h"
#include "session/ControllerSession.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

using session::ControllerSession;

void MainScreen::connectSession()
{
    connect(session_, &ControllerSession::frameSent, this, &MainScreen::showSentFrame);
    connect(session_, &ControllerSession::payloadEchoed, this, [this](const QByteArray& payload) {
        // The technician sees the values as text above the frame that carries them.
        DataSentBuffer->appendPlainText(QString::fromLatin1(payload));
    });
    connect(session_, &ControllerSession::replyTaken, this, &MainScreen::showTakenReply);
    connect(session_, &ControllerSession::frameRefused, this, &MainScreen::showRefusedBytes);
    connect(session_, &ControllerSession::valuesDecoded, this,
            [this](const session::Decoded& decoded) {
                guarded([&] {
                    // binding_ finds controls by object name among the window's children, so a
                    // page that is still unbuilt would have none for it to find.
                    buildDeferredPages(); // a reply's values may belong to any page
                    binding_->apply(decoded);
                });
            });
    connect(session_, &ControllerSession::failed, this, &MainScreen::reportError);
    connect(session_, &ControllerSession::linkFailed, this, &MainScreen::linkFailed);
}

void MainScreen::SendRequest(const RequestSite& site)
{
    session_->send(site);
}

void MainScreen::SendRequest(const RequestSite& site, std::uint8_t fixedByte)
{
    session_->send(site, fixedByte);
}

void MainScreen::SendRequest(const RequestSite& site, const QByteArray& text)
{
    session_->send(site, text);
}

void MainScreen::showSentFrame(const session::SentFrame& frame)
{
    // Both logs are emptied before this frame is logged, so the frame is the first line of the
    // sent log.
    if (frame.site->emptiesLogs) {
        DataSentBuffer->clear();
        DataReceivedBuffer->clear();
    }
    appendLog(DataSentBuffer, frame.bytes);
    // A frame that was not sent is still logged, and APIStatus keeps the text of the last request
    // that was sent.
    if (frame.outcome != session::SentFrame::Outcome::Sent) {
        CommStatus->setText(QStringLiteral("Packet is not sent."));
        return;
    }
    CommStatus->setText(QStringLiteral("Packet is sent."));
    APIStatus->setText(QString::fromLatin1(frame.site->statusText));
}

void MainScreen::showTakenReply(const session::TakenReply& reply)
{
    // A bad checksum only changes the status text: the length and the bytes are still shown.
    if (!reply.checksumGood) CommStatus->setText(QStringLiteral("Bad Received CheckSum."));
    ReceivedLength->setText(QString::number(reply.bytes.size()));
    appendLog(DataReceivedBuffer, reply.bytes);
}

void MainScreen::showRefusedBytes(std::uint8_t /*command*/, const QByteArray& bytes)
{
    // The rejected bytes are logged as received, so the technician can see what arrived.
    appendLog(DataReceivedBuffer, bytes);
    CommStatus->setText(QStringLiteral("Bad Received Packet."));
}

void MainScreen::appendLog(QPlainTextEdit* log, const QByteArray& frame)
{
    // Each byte as two upper-case hexadecimal digits and a space.
    const std::string hex =
        frames::hex(reinterpret_cast<const std::uint8_t*>(frame.constData()), frame.size());
    // The length is passed explicitly, so the text ends exactly where the hex string does.
    log->appendPlainText(QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size())) +
                         QLatin1Char(' '));
}
