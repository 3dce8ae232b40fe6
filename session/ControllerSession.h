#pragma once

#include "link/BufferGuards.h"
#include "link/RequestSite.h"
#include "link/Wire.h"
#include "session/Decoded.h"
#include "session/DispatchedReply.h"
#include "session/FieldSlots.h"
#include "session/Settings.h"

#include <QByteArray>
#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class SerialLink;

namespace session {

// A request as it left, or did not.
struct SentFrame {
    enum class Outcome { Sent, NotSent, WriteFailed };
    const RequestSite* site;
    QByteArray bytes; // the whole frame
    Outcome outcome;
};

// A reply as it was taken in: rebuilt from what arrived, whole or as it stood.
struct TakenReply {
    std::uint8_t command; // the request it answers: LastCommand
    std::uint8_t address; // ADD
    std::uint8_t status;  // the response byte (ACK, NAK) where a request has its command
    QByteArray payload;   // LEN bytes
    QByteArray bytes;     // the whole frame
    bool checksumGood;    // CHK is the XOR of the bytes before it
    bool whole;           // false: it stopped arriving and was taken in as it stood
};

// What the link state is, for a test or the fuzzer to check; never the buffers themselves.
struct LinkState {
    std::int32_t rxCount;
    std::uint8_t lastCommand;
    std::uint8_t frameAddress;
    std::uint32_t payloadLength;
};

// One controller on one serial link, with no window: it owns the port, the receive buffer, the
// frame being sent, the link state and the intake, sends every request and takes in every reply,
// decodes it and runs the sequences' next requests. It tells its listeners what happens through
// its signals; the window, its logs and the traffic record are listeners like any other.
//
// How a request and a reply travel: send() lays the frame into the transmit buffer, sets
// LastCommand and writes it (frameSent). Arriving bytes gather in the receive buffer. The intake
// takes one frame out of it (every 500 ms for the window's tick, at once when it is complete for
// a reply-driven session), verifies it (replyTaken, or frameRefused), and hands it to the row of
// LastCommand in the table of commands: its decoder turns the payload into values
// (valuesDecoded), and for a sequence the next request goes out, built from the values reader.
class ControllerSession : public QObject {
    Q_OBJECT
public:
    enum class Intake {
        Tick,        // one frame every 500 ms, with one tick's wait for a split reply: the window
        ReplyDriven, // a reply the moment it is complete; the next request at once, or after gap
    };
    static constexpr auto TickInterval = std::chrono::milliseconds(500);

    struct Options {
        Intake intake = Intake::Tick;
        // Reply-driven: between a reply and the next request of its sequence.
        std::chrono::milliseconds gap{0};
        // Reply-driven: how long bytes of a reply may stop arriving before it is taken in as it
        // stands, as the tick takes it on its second look.
        std::chrono::milliseconds stallAfter = TickInterval;
        // The pause some requests take after their write. The tick intake spends it here, which
        // blocks the thread as it always has; none: a sleep. A reply-driven session holds up
        // nothing: it only takes no reply in before the pause is over.
        std::function<void(std::chrono::milliseconds)> pause;
        // A reply that fails its checksum: none, the window's way, decodes it all the same; a
        // count never uses it, sends the request again as many times, then gives up on it
        // (replyRejected).
        std::optional<int> checksumRetries;
    };

    ControllerSession(std::unique_ptr<SerialLink> link, Options options, QObject* parent = nullptr);
    ~ControllerSession() override;

    // ---- The link
    SerialLink& link() { return *link_; }
    // Opens the port by its name at its rate; false with the system's reason in link().
    bool open();
    void close();
    bool isOpen() const;

    // ---- Requests
    // The row's request with the payload the row says: none, its own text, or built from the
    // values reader as it reads now.
    void send(const RequestSite& site);
    void send(const RequestSite& site, std::uint8_t byte);
    void send(const RequestSite& site, const QByteArray& text);
    // The row's request with payload as given, whose reply is taken and decoded but sends no
    // next request.
    void sendAlone(const RequestSite& site, const QByteArray& payload);
    // Where requests built from values read them; the session's own settings when none.
    void setValueReader(ValueReader* reader) { reader_ = reader; }
    // The values the replies carried, kept as a controller's settings.
    const Settings& settings() const { return settings_; }
    Settings& settings() { return settings_; }

    // ---- Intake
    // One look at the receive buffer, as the tick takes it; the tick intake's timer runs it, and
    // tests run it themselves.
    void tick();
    // Makes a reply count as the answer to command, as a request of it would: for the fuzzer
    // and tests that play replies to any byte.
    void awaitReplyTo(std::uint8_t command) { lastCommand_ = command; }
    LinkState state() const;
    // Empties the buffers and puts the link state back as a new session has them, for a tool
    // that plays many scripts on one session (the fuzzer).
    void reset();
    // The first rule of its own the session's state breaks, by name, or nullptr: for the fuzzer,
    // which aborts on one. The counts stay within their buffers, the payload keeps its ETX, every
    // field slot is NUL-terminated.
    const char* brokenInvariant() const;
    // The buffers sanitizer builds guard, by name, for the test that checks their guards.
    struct Region {
        const char* name;
        const void* first;
        std::size_t size;
    };
    std::vector<Region> guardedRegions() const;

signals:
    void frameSent(const session::SentFrame& frame);
    // The payload text of a request that shows it above its frame (the timing write).
    void payloadEchoed(const QByteArray& payload);
    void replyTaken(const session::TakenReply& reply);
    // Bytes taken out of the buffer because no frame of theirs fits it, while command was the
    // one whose reply was awaited.
    void frameRefused(std::uint8_t command, const QByteArray& bytes);
    void valuesDecoded(const session::Decoded& decoded);
    // A reply handed to its row (decoded, its next request sent).
    void replyDispatched(const DispatchedReply& reply);
    // The reply to command failed its checksum every time it was asked for again: nothing of it
    // was used, and its sequence ends here.
    void replyRejected(std::uint8_t command, const QString& reason);
    // Something the user should read: a request that could not be built, a reply whose value
    // cannot be taken.
    void failed(const QString& message);
    void linkOpened();
    void linkClosed();
    void linkFailed(const QString& reason);

private:
    void received(const QByteArray& bytes);
    void lineError(const QString& reason);
    void look(bool eager);
    void takeInFrame(int start);
    void dispatch(DispatchedReply& reply);
    void rejectHeldBytes();
    void endTick();
    void emptyReceiveState();
    void sendFrame(const RequestSite& site, std::uint32_t length);
    void write(const RequestSite& site, const QByteArray& bytes);
    bool retriedBadReply(const TakenReply& reply);
    void pauseAfterWrite(std::chrono::milliseconds pause);
    void guarded(const std::function<void()>& work);

    std::unique_ptr<SerialLink> link_;
    Options options_;
    QTimer* tick_ = nullptr;   // the tick intake's
    QTimer* stall_ = nullptr;  // reply-driven: takes a reply that stopped arriving
    QTimer* resume_ = nullptr; // reply-driven: takes a reply once the pause is over
    QTimer* next_ = nullptr;   // reply-driven with a gap: sends the sequence's next request
    std::uint8_t pendingNext_ = 0;
    bool followNext_ = true; // false after sendAlone
    const RequestSite* lastSite_ = nullptr;
    QByteArray lastRequest_; // the last frame written, for asking again
    int retries_ = 0;        // of lastRequest_, after replies that failed their checksum
    std::chrono::steady_clock::time_point pauseEnds_{};
    ValueReader* reader_ = nullptr;
    Settings settings_;
    bool waitedForRest_ = false; // a tick found the held frame incomplete and gave it one more

    // The link state.
    std::int32_t rxCount_ = 0;
    std::int32_t rxIndex_ = 0;
    std::uint8_t lastCommand_ = 0;
    std::uint8_t frameStx_ = wire::Stx;
    std::uint8_t frameAddress_ = 0x01;
    std::uint8_t frameCommand_ = 0x30;
    std::uint32_t payloadLength_ = 0;
    std::uint8_t rxChecksum_ = 0;

    // The buffers, with poisoned guards between them in sanitizer builds.
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
};

} // namespace session
