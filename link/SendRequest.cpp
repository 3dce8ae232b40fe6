#include "console/MainScreenCardDispenser.h"
#include "console/SettingsBinding.h"
#include "link/SerialLink.h"
#include "link/Unit2.h"
#include "link/WritePause.h"
#include "traffic/TrafficRecord.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstring>

using Unit2::Buffers;

void TMainScreen::SendRequest(const RequestSite& site)
{
    if (!site.build && !site.fixed) {
        Q_ASSERT(site.payload == RequestSite::Payload::Empty);
        sendFrame(site, 0);
        return;
    }
    // Built from what the controls show at this moment, or the row's own text.
    const QByteArray payload = site.build ? site.build(*binding_) : QByteArray(site.fixed);
    // The technician sees the values as text above the frame that carries them.
    if (site.echoesPayload) DataSentBuffer->appendPlainText(QString::fromLatin1(payload));
    if (site.payload == RequestSite::Payload::OneByte)
        SendRequest(site, static_cast<std::uint8_t>(payload.at(0)));
    else
        SendRequest(site, payload);
}

void TMainScreen::SendRequest(const RequestSite& site, std::uint8_t fixedByte)
{
    Q_ASSERT(site.payload == RequestSite::Payload::OneByte);
    Buffers().TxFrame[wire::PayloadOffset] = fixedByte;
    sendFrame(site, 1);
}

void TMainScreen::SendRequest(const RequestSite& site, const QByteArray& text)
{
    Q_ASSERT(site.payload == RequestSite::Payload::Text);
    // The payload and its NUL stay clear of Payload's last byte, which holds ETX.
    const auto length = std::min<std::size_t>(text.size(), wire::MaxPayloadLength);
    std::memcpy(Payload, text.constData(), length);
    Payload[length] = 0;
    PayloadLength = static_cast<std::uint32_t>(length);
    std::memcpy(Buffers().TxFrame + wire::PayloadOffset, Payload, length);
    sendFrame(site, PayloadLength);
}

void TMainScreen::sendFrame(const RequestSite& site, std::uint32_t length)
{
    std::uint8_t* frame = Buffers().TxFrame;
    const auto frameLength = static_cast<std::uint32_t>(wire::frameLength(length));
    frame[wire::StxOffset] = FrameStx;
    frame[wire::AddressOffset] = site.address == RequestSite::Address::Frame ? FrameAddress : 0x01;
    LastCommand = site.command;
    frame[wire::CommandOffset] = site.command;
    frame[wire::LengthOffset] = static_cast<std::uint8_t>(length);
    frame[wire::etxOffset(length)] = Payload[wire::EtxIndex];
    frame[wire::checksumOffset(length)] = Unit2::XorChecksum(frame, wire::checksumOffset(length));
    // The zero after CHK is only laid where TxFrame has room; a 250-byte payload fills it.
    if (frameLength < wire::BufferSize) frame[frameLength] = 0;

    Unit2::FormatHexDump(frameLength);
    if (site.emptiesLogs) {
        DataSentBuffer->clear();
        DataReceivedBuffer->clear();
    }
    appendLog(DataSentBuffer);

    if (!CommON1->isChecked()) {
        CommStatus->setText(QStringLiteral("Packet is not sent."));
        recordFrame(traffic::Verdict::NotSent, frame, frameLength);
        return;
    }
    emptyReceiveState();
    nrComm1->purge();
    const QByteArray bytes(reinterpret_cast<const char*>(frame), frameLength);
    if (!nrComm1->write(bytes)) {
        // Never claim a send for bytes that did not go out; a failed write has closed the link.
        nrComm1CommError();
        CommStatus->setText(QStringLiteral("Packet is not sent."));
        recordFrame(traffic::Verdict::NotSent, frame, frameLength);
        return;
    }
    CommStatus->setText(QStringLiteral("Packet is sent."));
    recordFrame(traffic::Verdict::Sent, frame, frameLength);
    APIStatus->setText(QString::fromLatin1(site.statusText));
    if (site.pause.count() > 0) WritePause::take(site.pause);
}

void TMainScreen::appendLog(QPlainTextEdit* log)
{
    log->appendPlainText(QString::fromLatin1(Buffers().HexText));
}
