/*
 * Takes in the controller's replies on each poll tick. Timer1Timer finds a frame among the held
 * bytes and chooses to wait, reject them or take the frame in. takeInFrame parses the frame,
 * rebuilds it in TxFrame for the record and log, and then runs the handling in LastCommand's row:
 * it decodes the reply and sends a sequence's next request. Rejecting and taking in both finish
 * through endTick, which empties the receive state for the next tick.
 */
#include "console/MainScreenCardDispenser.h"
#include "console/SettingsBinding.h"
#include "session/ConsoleError.h"
#include "session/Decoded.h"
#include "link/RequestSites.h"
#include "link/Unit2.h"
#include "traffic/TrafficRecord.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <cctype>
#include <cstring>

using Unit2::Buffers;

namespace {

// These are signed copies of the wire sizes, so the comparisons with the int counts below do not
// mix signedness.
constexpr int HeaderLength = static_cast<int>(wire::HeaderLength);
constexpr int FrameOverhead = static_cast<int>(wire::FrameOverhead);
constexpr int ReceiveLimit = static_cast<int>(wire::ReceiveLimit);

} // namespace

void TMainScreen::Timer1Timer()
{
    FrameAddress = 0x01;
    // With fewer bytes than the smallest frame, nothing happens: the bytes stay held for a later
    // tick, and the wait flag is kept.
    if (RxCount < FrameOverhead) return;

    FrameStx = wire::Stx;
    const auto& rx = Buffers().RxBuffer;
    const int start = Unit2::FindFrameStart(RxCount, rx);
    const int limit = static_cast<int>(wire::BufferSize);
    const int lengthAt = start + static_cast<int>(wire::LengthOffset);
    // A length position past the buffer reads as 0 instead of being read outside it.
    const int length = lengthAt < limit ? rx[lengthAt] : 0;
    const bool headerIn = RxCount >= start + HeaderLength;
    const bool complete = RxCount >= start + length + FrameOverhead;
    const bool fits = length <= static_cast<int>(wire::MaxPayloadLength) &&
                      start + length + FrameOverhead <= limit;
    // RxBuffer holds 255 bytes, so a frame that would end on its 256th never completes.
    const bool canComplete = start + length + FrameOverhead <= ReceiveLimit;
    // A length that cannot fit is rejected at once if the header is in. An incomplete frame that
    // could still complete gets one tick's wait. After that wait, or when the frame can never
    // complete, it is taken in as it stands if it fits and rejected if it does not.
    if (headerIn && !fits) {
        rejectHeldBytes();
    } else if (!complete && canComplete && !waitedForRest_) {
        // Give the rest of a split reply one tick; a stream that keeps coming must not stall us.
        waitedForRest_ = true;
    } else if (!fits) {
        rejectHeldBytes();
    } else {
        takeInFrame(start);
    }
}

void TMainScreen::takeInFrame(int start)
{
    // The tick always ends with an empty receive state, even when a decoder throws.
    struct EndOfTick {
        TMainScreen* screen;
        // Because endTick runs from a destructor, it runs after the final emit and after the throw
        // alike.
        ~EndOfTick() { screen->endTick(); }
    } end{this};

    auto& b = Buffers();
    // Positions not yet written by this reply hold older bytes; all lie within RxBuffer.
    RxIndex = start + static_cast<std::int32_t>(wire::AddressOffset);
    // Address, command and length are read in wire order, which leaves RxIndex on the first
    // payload byte.
    FrameAddress = b.RxBuffer[RxIndex++];
    FrameCommand = b.RxBuffer[RxIndex++];
    PayloadLength = b.RxBuffer[RxIndex++];
    if (PayloadLength != 0) {
        std::memcpy(Payload, b.RxBuffer + RxIndex, PayloadLength);
        // The terminating zero lets Payload be used as text by the strcpy below.
        Payload[PayloadLength] = 0;
        RxIndex += static_cast<std::int32_t>(PayloadLength);
    }
    ++RxIndex; // ETX, not examined
    RxChecksum = b.RxBuffer[RxIndex];

    // The reply is rebuilt from the parsed fields, so the checksum, the record and the hex dump
    // all work on one contiguous frame.
    std::uint8_t* frame = b.TxFrame;
    frame[wire::StxOffset] = FrameStx;
    frame[wire::AddressOffset] = FrameAddress;
    frame[wire::CommandOffset] = FrameCommand;
    frame[wire::LengthOffset] = static_cast<std::uint8_t>(PayloadLength);
    std::memcpy(frame + wire::PayloadOffset, Payload, PayloadLength);
    frame[wire::etxOffset(PayloadLength)] = Payload[wire::EtxIndex];
    frame[wire::checksumOffset(PayloadLength)] = RxChecksum;

    const auto frameLength = static_cast<std::uint32_t>(wire::frameLength(PayloadLength));
    // The checksum covers every byte before the checksum itself. A mismatch only sets the status;
    // the reply is still recorded and handled.
    if (Unit2::XorChecksum(frame, wire::checksumOffset(PayloadLength)) != RxChecksum)
        CommStatus->setText(QStringLiteral("Bad Received CheckSum."));
    DispatchedReply dispatched{
        LastCommand, replyVerdict(start),
        QByteArray(reinterpret_cast<const char*>(Payload), static_cast<qsizetype>(PayloadLength))};
    recordFrame(dispatched.verdict, frame, frameLength);
    ReceivedLength->setText(QString::number(frameLength));
    Unit2::FormatHexDump(frameLength);
    appendLog(DataReceivedBuffer);
    if (PayloadLength != 0)
        std::strcpy(reinterpret_cast<char*>(frame), reinterpret_cast<const char*>(Payload));

    // The handling is found by LastCommand, the command last sent, and not by the command byte in
    // the reply.
    const RequestSite* sent = sites::find(LastCommand);
    // A row marked OnlyLogged, or IfPayload with LEN 0, stops here; e.g. an empty reply to A4h is
    // logged but neither decoded nor followed.
    if (sent && sent->reply.runsOn(PayloadLength)) {
        if (sent->reply.decode) {
            const session::Decoded decoded =
                sent->reply.decode(dispatched.payload, Buffers().FieldSlots);
            if (decoded.failure) {
                // Watchers learn that this reply's values did not arrive; the error box says why.
                dispatched.decodeFailed = true;
                emit replyDispatched(dispatched);
                // The throw skips apply, the next request and the final emit, so replyDispatched
                // goes out once on either path.
                throw ConsoleError(*decoded.failure);
            }
            binding_->apply(decoded);
        }
        // The static_assert on everyRowComplete makes a nonzero next name a row of the table, so
        // find does not return null here.
        if (sent->reply.next) SendRequest(*sites::find(sent->reply.next));
    }
    emit replyDispatched(dispatched);
}

void TMainScreen::rejectHeldBytes()
{
    auto& b = Buffers();
    // The whole held buffer is copied as it arrived, not a parsed frame, so the record shows every
    // byte received.
    std::memcpy(b.TxFrame, b.RxBuffer, RxCount);
    recordFrame(traffic::Verdict::BadPacket, b.TxFrame, RxCount);
    Unit2::FormatHexDump(RxCount);
    appendLog(DataReceivedBuffer);
    CommStatus->setText(QStringLiteral("Bad Received Packet."));
    endTick();
}

void TMainScreen::endTick()
{
    emptyReceiveState();
    std::memset(Payload, 0, 7);
}

void TMainScreen::emptyReceiveState()
{
    RxIndex = 0;
    RxCount = 0;
    PayloadLength = 0;
    // Clearing the flag gives the next frame its own one-tick wait.
    waitedForRest_ = false;
}
