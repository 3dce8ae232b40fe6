/*
 * Frames requests to the controller and takes in its replies over a SerialLink. A send lays STX,
 * address, command, length, payload, ETX and checksum into txFrame and writes it. Received bytes
 * build up in rxBuffer, and look() decides, on the poll tick or on arrival depending on the
 * intake, whether the held frame is complete, should wait or must be refused. takeInFrame() copies
 * the reply into payload and txFrame and checks its checksum, and may resend. dispatch() then
 * decodes the reply through the sent command's RequestSite, applies the values and sends the
 * chained next request. Both directions share the buffers, and a write clears the receive state
 * first.
 */
#include "session/ControllerSession.h"

#include "link/FrameHelpers.h"
#include "link/RequestSites.h"
#include "link/SerialLink.h"
#include "session/ConsoleError.h"

#include <QTimer>
#include <algorithm>
#include <cstring>
#include <thread>

namespace session {
namespace {

constexpr int HeaderLength = static_cast<int>(wire::HeaderLength);
constexpr int FrameOverhead = static_cast<int>(wire::FrameOverhead);
constexpr int ReceiveLimit = static_cast<int>(wire::ReceiveLimit);
constexpr int BufferSize = static_cast<int>(wire::BufferSize);

} // namespace

// The frame being sent, the bytes received and the payload taken in; in sanitizer and fuzz
// builds every one of them is followed by poisoned bytes, and the payload preceded by them.
struct ControllerSession::Buffers {
    // txFrame is also used to rebuild a received frame for its checksum check.
    std::uint8_t txFrame[wire::BufferSize] = {};
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    alignas(8) std::uint8_t guardAfterTxFrame[BufferGuards::Size];
#endif
    std::uint8_t rxBuffer[wire::BufferSize] = {};
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    alignas(8) std::uint8_t guardAfterRxBuffer[BufferGuards::Size];
#endif
    FieldSlots fieldSlots;
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    alignas(8) std::uint8_t guardAfterFieldSlots[BufferGuards::Size];
    alignas(8) std::uint8_t guardBeforePayload[BufferGuards::Size];
#endif
    std::uint8_t payload[wire::PayloadSize] = {};
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    std::uint8_t guardAfterPayload[BufferGuards::Size]; // from the byte right after the payload
#endif

    // Guards are marked when the buffers are created and unmarked before their memory is released.
    Buffers()
    {
        forEachGuard(BufferGuards::poison);
    }
    ~Buffers()
    {
        forEachGuard(BufferGuards::unpoison);
    }
    Buffers(const Buffers&) = delete;
    Buffers& operator=(const Buffers&) = delete;

    // Every buffer zero, the guards as they are.
    void clear()
    {
        std::memset(txFrame, 0, sizeof txFrame);
        std::memset(rxBuffer, 0, sizeof rxBuffer);
        // The guard bytes are not touched; the ETX byte of payload is zeroed too and must be
        // restored by the caller.
        fieldSlots = {};
        std::memset(payload, 0, sizeof payload);
    }

    void forEachGuard([[maybe_unused]] void (*mark)(const void*, std::size_t))
    {
#ifdef TUNEWRIGHT_GUARD_BUFFERS
        for (const std::uint8_t* guard :
             {guardAfterTxFrame, guardAfterRxBuffer, guardAfterFieldSlots, guardBeforePayload,
              guardAfterPayload})
            mark(guard, BufferGuards::Size);
#endif
    }
};

ControllerSession::ControllerSession(std::unique_ptr<SerialLink> link, Options options,
                                     QObject* parent)
    : QObject(parent), link_(std::move(link)), options_(std::move(options)),
      buffers_(std::make_unique<Buffers>())
{
    // The unique_ptr owns the link, so detaching it from any QObject parent keeps Qt from deleting
    // it a second time.
    link_->setParent(nullptr);
    // The payload's last byte holds ETX for the session's life. sendFrame() and takeInFrame() copy
    // it into each frame, and brokenInvariant() checks it.
    buffers_->payload[wire::EtxIndex] = wire::Etx;
    connect(link_.get(), &SerialLink::received, this, &ControllerSession::received);
    connect(link_.get(), &SerialLink::lineError, this, &ControllerSession::lineError);
    // Tick intake uses one periodic timer, named "Timer1", to look at the held bytes. Reply-driven
    // intake uses three single-shot timers instead: stall, resume and next.
    if (options_.intake == Intake::Tick) {
        tick_ = new QTimer(this);
        tick_->setObjectName(QStringLiteral("Timer1"));
        tick_->setInterval(TickInterval);
        connect(tick_, &QTimer::timeout, this, &ControllerSession::tick);
        tick_->start();
        return;
    }
    stall_ = new QTimer(this);
    stall_->setSingleShot(true);
    connect(stall_, &QTimer::timeout, this, [this] {
        // As the tick's second look: what is held is taken in as it stands.
        waitedForRest_ = true;
        look(false);
    });
    resume_ = new QTimer(this);
    resume_->setSingleShot(true);
    // Resumes a look that was deferred until the request's pause was over.
    connect(resume_, &QTimer::timeout, this, [this] { look(true); });
    next_ = new QTimer(this);
    next_->setSingleShot(true);
    connect(next_, &QTimer::timeout, this, [this] {
        // Sends the chained request held in pendingNext_ once the gap has passed, if its site is
        // known.
        if (const RequestSite* site = sites::find(pendingNext_)) send(*site);
    });
}

ControllerSession::~ControllerSession() = default;

// ---- The link

bool ControllerSession::open()
{
    if (!link_->setActive(true)) return false;
    emit linkOpened();
    return true;
}

void ControllerSession::close()
{
    link_->purge();
    link_->setActive(false);
    emit linkClosed();
}

bool ControllerSession::isOpen() const
{
    return link_->isActive();
}

void ControllerSession::received(const QByteArray& bytes)
{
    auto& rx = buffers_->rxBuffer;
    for (const char byte : bytes) {
        if (rxCount_ >= ReceiveLimit) {
            // Overflow: the first six bytes held stay and count as received; the rest is dropped.
            rxCount_ = 6;
            break;
        }
        rx[rxCount_++] = static_cast<std::uint8_t>(byte);
    }
    // Reply-driven intake looks on every arrival, eagerly, so the request's pause is still
    // honoured.
    if (options_.intake == Intake::ReplyDriven) look(true);
}

void ControllerSession::lineError(const QString& reason)
{
    // The link is deactivated without a purge, and listeners learn the reason.
    link_->setActive(false);
    emit linkFailed(reason);
}

// ---- Requests

void ControllerSession::send(const RequestSite& site)
{
    // A site with neither a builder nor a fixed payload sends a frame with an empty payload,
    // outside guarded().
    if (!site.build && !site.fixed) {
        sendFrame(site, 0);
        return;
    }
    guarded([&] {
        // When a reader is set, it supplies the values in place of the session's settings.
        ValueReader& values = reader_ ? *reader_ : settings_;
        // An exception from a builder is reported through failed, and then nothing is sent.
        const QByteArray payload = site.build ? site.build(values) : QByteArray(site.fixed);
        if (site.echoesPayload) emit payloadEchoed(payload);
        if (site.payload == RequestSite::Payload::OneByte)
            send(site, static_cast<std::uint8_t>(payload.at(0)));
        else
            send(site, payload);
    });
}

void ControllerSession::send(const RequestSite& site, std::uint8_t byte)
{
    // A one-byte payload goes straight into the frame and leaves the payload buffer as it was.
    buffers_->txFrame[wire::PayloadOffset] = byte;
    sendFrame(site, 1);
}

void ControllerSession::send(const RequestSite& site, const QByteArray& text)
{
    // The payload and its NUL stay clear of the payload's last byte, which holds ETX.
    const auto length = std::min<std::size_t>(text.size(), wire::MaxPayloadLength);
    std::memcpy(buffers_->payload, text.constData(), length);
    buffers_->payload[length] = 0;
    payloadLength_ = static_cast<std::uint32_t>(length);
    std::memcpy(buffers_->txFrame + wire::PayloadOffset, buffers_->payload, length);
    sendFrame(site, payloadLength_);
}

void ControllerSession::sendAlone(const RequestSite& site, const QByteArray& payload)
{
    send(site, payload);
    // Cleared after the send, so the reply to this request starts no chained request.
    followNext_ = false;
}

void ControllerSession::sendFrame(const RequestSite& site, std::uint32_t length)
{
    if (next_) next_->stop(); // any request abandons the sequence under way
    // Each new request re-arms chaining and resets the checksum retry count.
    followNext_ = true;
    retries_ = 0;
    std::uint8_t* frame = buffers_->txFrame;
    const auto frameLength = static_cast<std::uint32_t>(wire::frameLength(length));
    frame[wire::StxOffset] = frameStx_;
    // frameAddress_ holds the last reply's address while a chained request is sent from its
    // dispatch. Every look() sets it back to 0x01.
    frame[wire::AddressOffset] = site.address == RequestSite::Address::Frame ? frameAddress_ : 0x01;
    lastCommand_ = site.command;
    frame[wire::CommandOffset] = site.command;
    frame[wire::LengthOffset] = static_cast<std::uint8_t>(length);
    frame[wire::etxOffset(length)] = buffers_->payload[wire::EtxIndex];
    // The checksum covers every frame byte before the checksum position.
    frame[wire::checksumOffset(length)] = frames::checksum(frame, wire::checksumOffset(length));
    // The zero after CHK is only laid where the buffer has room; a 250-byte payload fills it.
    if (frameLength < wire::BufferSize) frame[frameLength] = 0;
    write(site, QByteArray(reinterpret_cast<const char*>(frame), frameLength));
}

void ControllerSession::write(const RequestSite& site, const QByteArray& bytes)
{
    // The exact bytes are kept so that a checksum retry can resend them unchanged.
    lastSite_ = &site;
    lastRequest_ = bytes;
    SentFrame sent{&site, bytes, SentFrame::Outcome::NotSent};
    // With the link inactive, nothing is written, yet the last site, request and command are still
    // recorded.
    if (!link_->isActive()) {
        emit frameSent(sent);
        return;
    }
    // Clears what an earlier reply left, so the next look() sees only bytes that arrived after
    // this request.
    emptyReceiveState();
    link_->purge();
    if (!link_->write(sent.bytes)) {
        // Never claim a send for bytes that did not go out; a failed write closes the link.
        lineError(link_->errorText());
        sent.outcome = SentFrame::Outcome::WriteFailed;
        emit frameSent(sent);
        return;
    }
    sent.outcome = SentFrame::Outcome::Sent;
    emit frameSent(sent);
    if (site.pause.count() > 0) pauseAfterWrite(site.pause);
}

void ControllerSession::pauseAfterWrite(std::chrono::milliseconds pause)
{
    // Reply-driven intake does not block. It records when the pause ends, and look() defers until
    // then. Tick intake blocks, through options_.pause if one was given.
    if (options_.intake == Intake::ReplyDriven) {
        pauseEnds_ = std::chrono::steady_clock::now() + pause;
        return;
    }
    if (options_.pause)
        options_.pause(pause);
    else
        std::this_thread::sleep_for(pause);
}

// ---- Intake

void ControllerSession::tick()
{
    look(false);
}

void ControllerSession::look(bool eager)
{
    // The address is reset on every look, even when too few bytes are held to take a frame in.
    frameAddress_ = 0x01;
    // Fewer bytes than a frame's overhead are left to accumulate.
    if (rxCount_ < FrameOverhead) return;
    if (eager) {
        const auto now = std::chrono::steady_clock::now();
        if (now < pauseEnds_) {
            // A reply is not taken in before the request's pause is over.
            resume_->start(std::chrono::ceil<std::chrono::milliseconds>(pauseEnds_ - now));
            return;
        }
    }

    frameStx_ = wire::Stx;
    const auto& rx = buffers_->rxBuffer;
    const int start = frames::findStart(rxCount_, rx);
    const int lengthAt = start + static_cast<int>(wire::LengthOffset);
    // A length position beyond the buffer is read as a zero length.
    const int length = lengthAt < BufferSize ? rx[lengthAt] : 0;
    const bool headerIn = rxCount_ >= start + HeaderLength;
    const bool complete = rxCount_ >= start + length + FrameOverhead;
    const bool fits = length <= static_cast<int>(wire::MaxPayloadLength) &&
                      start + length + FrameOverhead <= BufferSize;
    // The receive buffer holds 255 bytes, so a frame that would end on its 256th never completes.
    const bool canComplete = start + length + FrameOverhead <= ReceiveLimit;
    // Once the header shows a frame that cannot fit, the bytes are refused at once, without
    // waiting.
    if (headerIn && !fits) {
        rejectHeldBytes();
    } else if (!complete && canComplete && !waitedForRest_) {
        // Give the rest of a split reply one tick (or, reply-driven, until it stops arriving);
        // a stream that keeps coming must not stall us.
        if (eager)
            stall_->start(options_.stallAfter);
        else
            waitedForRest_ = true;
    } else if (!fits) {
        // Reached only after the wait, when the header never fully arrived and the length read
        // does not fit.
        rejectHeldBytes();
    } else {
        // Reached when the frame is complete, can never complete, or has had its one wait. For
        // example, with tick intake, 8 of 12 bytes on one tick set waitedForRest_, and the next
        // tick takes in what is held, marked not whole.
        takeInFrame(start);
    }
}

void ControllerSession::takeInFrame(int start)
{
    if (stall_) stall_->stop();
    auto& b = *buffers_;
    // Positions not yet written by this reply hold older bytes; all lie within the buffer.
    rxIndex_ = start + static_cast<std::int32_t>(wire::AddressOffset);
    frameAddress_ = b.rxBuffer[rxIndex_++];
    frameCommand_ = b.rxBuffer[rxIndex_++];
    payloadLength_ = b.rxBuffer[rxIndex_++];
    if (payloadLength_ != 0) {
        // fits guaranteed at most MaxPayloadLength bytes, so the NUL written after them stays
        // before the ETX byte.
        std::memcpy(b.payload, b.rxBuffer + rxIndex_, payloadLength_);
        b.payload[payloadLength_] = 0;
        rxIndex_ += static_cast<std::int32_t>(payloadLength_);
    }
    ++rxIndex_; // ETX, not examined
    rxChecksum_ = b.rxBuffer[rxIndex_];

    // Rebuilding the frame in txFrame overwrites the last request's bytes there; lastRequest_
    // keeps its own copy for retries.
    std::uint8_t* frame = b.txFrame;
    frame[wire::StxOffset] = frameStx_;
    frame[wire::AddressOffset] = frameAddress_;
    frame[wire::CommandOffset] = frameCommand_;
    frame[wire::LengthOffset] = static_cast<std::uint8_t>(payloadLength_);
    std::memcpy(frame + wire::PayloadOffset, b.payload, payloadLength_);
    frame[wire::etxOffset(payloadLength_)] = b.payload[wire::EtxIndex];
    frame[wire::checksumOffset(payloadLength_)] = rxChecksum_;

    const auto frameLength = static_cast<std::uint32_t>(wire::frameLength(payloadLength_));
    const QByteArray payload(reinterpret_cast<const char*>(b.payload),
                             static_cast<qsizetype>(payloadLength_));
    // The command named first is the request's lastCommand_, not the reply's command byte. whole
    // says that all frameLength bytes arrived.
    const TakenReply taken{
        lastCommand_,
        frameAddress_,
        frameCommand_,
        payload,
        QByteArray(reinterpret_cast<const char*>(frame), frameLength),
        frames::checksum(frame, wire::checksumOffset(payloadLength_)) == rxChecksum_,
        rxCount_ >= start + static_cast<std::int32_t>(frameLength),
    };
    emit replyTaken(taken);
    // A retried or rejected reply is not dispatched.
    if (retriedBadReply(taken)) return;
    DispatchedReply dispatched{lastCommand_, taken.whole, taken.checksumGood, payload};
    guarded([&] { dispatch(dispatched); });
    endTick();
}

bool ControllerSession::retriedBadReply(const TakenReply& reply)
{
    // Retries happen only when a count is configured. With 2, the first two bad replies each
    // resend, and the third emits replyRejected with "3 times", since retries_ is then 2.
    if (reply.checksumGood || !options_.checksumRetries) return false;
    // The bad reply is cleared before the resend, so the next reply is read from a fresh start.
    endTick();
    if (retries_ < *options_.checksumRetries && lastSite_) {
        ++retries_;
        write(*lastSite_, lastRequest_);
        return true;
    }
    emit replyRejected(reply.command,
                       QStringLiteral("its checksum was wrong %1 times").arg(retries_ + 1));
    return true;
}

void ControllerSession::dispatch(DispatchedReply& reply)
{
    const RequestSite* sent = sites::find(reply.command);
    // runsOn() decides from the payload length whether the site's decoder and chain apply;
    // otherwise the reply is only announced.
    if (sent && sent->reply.runsOn(payloadLength_)) {
        if (sent->reply.decode) {
            reply.decoded = sent->reply.decode(reply.payload, buffers_->fieldSlots);
            if (reply.decoded.failure) {
                // Nothing of it is taken, and its sequence ends here.
                reply.decodeFailed = true;
                emit replyDispatched(reply);
                emit failed(*reply.decoded.failure);
                return;
            }
            // The values are applied before valuesDecoded is emitted, so listeners find them
            // already in settings_.
            settings_.apply(reply.decoded);
            emit valuesDecoded(reply.decoded);
        }
        // A chained request is sent only when followNext_ is set; sendAlone() clears it.
        if (const std::uint8_t next = followNext_ ? sent->reply.next : 0) {
            if (options_.intake == Intake::ReplyDriven && options_.gap.count() > 0) {
                pendingNext_ = next;
                next_->start(options_.gap);
            } else {
                // The chained request goes out before replyDispatched below, so listeners already
                // see its command as the last command.
                send(*sites::find(next));
            }
        }
    }
    emit replyDispatched(reply);
}

void ControllerSession::rejectHeldBytes()
{
    if (stall_) stall_->stop();
    // All held bytes are reported along with the command that was awaiting a reply.
    emit frameRefused(lastCommand_,
                      QByteArray(reinterpret_cast<const char*>(buffers_->rxBuffer), rxCount_));
    endTick();
}

void ControllerSession::endTick()
{
    emptyReceiveState();
    // Only the first seven payload bytes are zeroed; the ETX byte at the end stays.
    std::memset(buffers_->payload, 0, 7);
}

void ControllerSession::emptyReceiveState()
{
    rxIndex_ = 0;
    rxCount_ = 0;
    payloadLength_ = 0;
    waitedForRest_ = false;
}

void ControllerSession::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        // Only std::exception is caught here; anything else propagates to the caller.
        emit failed(QString::fromStdString(e.what()));
    }
}

void ControllerSession::reset()
{
    // clear() zeroes the ETX byte as well, so it is laid again right after.
    buffers_->clear();
    buffers_->payload[wire::EtxIndex] = wire::Etx;
    rxIndex_ = rxCount_ = 0;
    lastCommand_ = 0;
    frameStx_ = wire::Stx;
    frameAddress_ = 0x01;
    frameCommand_ = 0x30;
    payloadLength_ = 0;
    rxChecksum_ = 0;
    waitedForRest_ = false;
    pauseEnds_ = {};
    for (QTimer* timer : {stall_, resume_, next_})
        if (timer) timer->stop();
    settings_ = Settings();
}

// Returns the name of the first rule found broken, or nullptr when all hold. Each field slot must
// contain a NUL somewhere.
const char* ControllerSession::brokenInvariant() const
{
    const Buffers& b = *buffers_;
    if (rxCount_ < 0 || rxCount_ > ReceiveLimit) return "RxCount within RxBuffer";
    if (rxIndex_ < 0 || rxIndex_ > BufferSize) return "RxIndex in RxBuffer";
    if (payloadLength_ > wire::MaxPayloadLength) return "PayloadLength at most 250";
    if (b.payload[wire::EtxIndex] != wire::Etx) return "Payload's last byte holds ETX";
    if (frameStx_ != wire::Stx) return "FrameStx is STX";
    for (const auto& slot : b.fieldSlots.slot)
        if (std::find(std::begin(slot), std::end(slot), '\0') == std::end(slot))
            return "field slot NUL-terminated";
    return nullptr;
}

LinkState ControllerSession::state() const
{
    return {rxCount_, lastCommand_, frameAddress_, payloadLength_};
}

std::vector<ControllerSession::Region> ControllerSession::guardedRegions() const
{
    const Buffers& b = *buffers_;
    // The four buffers are listed with their own sizes, so the guard bytes around them are
    // excluded.
    return {
        {"TxFrame", b.txFrame, sizeof b.txFrame},
        {"RxBuffer", b.rxBuffer, sizeof b.rxBuffer},
        {"FieldSlots", b.fieldSlots.slot, sizeof b.fieldSlots.slot},
        {"Payload", b.payload, sizeof b.payload},
    };
}

} // namespace session
