#pragma once

#include <QObject>
#include <cstdint>
#include <vector>

namespace traffic {

// What became of a frame. The first two are requests, the rest what the poll tick took in.
enum class Verdict : std::uint8_t {
    Sent,        // written to the port
    NotSent,     // built and logged, but the port was not active or the write failed
    Good,        // a reply whose checksum matches
    BadChecksum, // a reply taken in and decoded although its checksum does not match
    BadPacket,   // bytes rejected because no frame of theirs fits the buffers
    Stalled,     // a reply that stopped arriving, taken in as it stood
};

constexpr bool isRequest(Verdict v)
{
    return v == Verdict::Sent || v == Verdict::NotSent;
}
constexpr bool isBad(Verdict v)
{
    return v == Verdict::BadChecksum || v == Verdict::BadPacket || v == Verdict::Stalled;
}

// One frame of the record; its bytes live in the record's arena.
struct FrameEntry {
    std::int64_t msecsSinceEpoch;
    std::uint32_t offset; // into the arena
    std::uint16_t length;
    Verdict verdict;
    std::uint8_t command; // the request's command; for what was taken in, LastCommand then
};
static_assert(sizeof(FrameEntry) == 16, "an entry stays small: a million of them in 16 MB");

// Every frame the console built, wrote or took in, in time order: the bytes of all frames in one
// contiguous arena and a small fixed entry per frame, so a day of traffic costs little memory.
// A console left running for weeks gives up its oldest frames, a quarter at a time, rather than
// all the machine's memory.
class TrafficRecord : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t MaxFrameLength = 0xFFFF;
    static constexpr std::size_t DefaultFrameLimit = 2'000'000; // weeks of a busy bench
    static constexpr std::size_t ArenaLimit = 256u << 20;       // bytes of all frames

    explicit TrafficRecord(std::size_t frameLimit = DefaultFrameLimit, QObject* parent = nullptr);

    // Keeps a copy of the bytes (at most MaxFrameLength) with the current time.
    void add(Verdict verdict, std::uint8_t command, const std::uint8_t* bytes, std::size_t length);
    // The same with a given time, for frames read back or made up by tests and benchmarks.
    void add(std::int64_t msecsSinceEpoch, Verdict verdict, std::uint8_t command,
             const std::uint8_t* bytes, std::size_t length);
    void clear();
    // Room for that many frames of that many bytes, so that adding them allocates nothing.
    void reserve(std::size_t frames, std::size_t bytesPerFrame);

    std::size_t size() const { return entries_.size(); }
    const FrameEntry& entry(std::size_t index) const { return entries_[index]; }
    const std::uint8_t* bytes(std::size_t index) const
    {
        return arena_.data() + entries_[index].offset;
    }
    // Memory the record holds, in bytes.
    std::size_t footprint() const;

signals:
    // Frames first to size()-1 were added.
    void added(std::size_t first);
    void cleared();
    // The oldest count frames are about to be given up (all of them, for a clear).
    void aboutToDropOldest(std::size_t count);
    // The oldest count frames were given up; the others moved that many places forward.
    void droppedOldest(std::size_t count);

private:
    friend class SnapshotCopy; // copies the arena and the entries as they are

    void dropOldest(std::size_t count);

    std::size_t frameLimit_;
    std::vector<std::uint8_t> arena_;
    std::vector<FrameEntry> entries_;
};

} // namespace traffic
