/*
 * Stores frames in the arena and entries vectors, appending each new frame. When a frame or byte
 * limit is reached, it drops the oldest quarter first. Every removal emits aboutToDropOldest
 * before the vectors change, then droppedOldest or cleared after. SnapshotCopy and TrafficModel
 * rely on that order.
 */
#include "traffic/TrafficRecord.h"

#include <QDateTime>
#include <algorithm>

namespace traffic {

TrafficRecord::TrafficRecord(std::size_t frameLimit, QObject* parent)
    : QObject(parent), frameLimit_(std::max<std::size_t>(frameLimit, 4))
{
}

void TrafficRecord::add(Verdict verdict, std::uint8_t command, const std::uint8_t* bytes,
                        std::size_t length)
{
    add(QDateTime::currentMSecsSinceEpoch(), verdict, command, bytes, length);
}

void TrafficRecord::add(std::int64_t msecsSinceEpoch, Verdict verdict, std::uint8_t command,
                        const std::uint8_t* bytes, std::size_t length)
{
    length = std::min(length, MaxFrameLength);
    if (entries_.size() >= frameLimit_ || arena_.size() + length > ArenaLimit)
        dropOldest(std::max<std::size_t>(entries_.size() / 4, 1));
    const auto offset = static_cast<std::uint32_t>(arena_.size());
    arena_.insert(arena_.end(), bytes, bytes + length);
    entries_.push_back(
        {msecsSinceEpoch, offset, static_cast<std::uint16_t>(length), verdict, command});
    emit added(entries_.size() - 1);
}

void TrafficRecord::dropOldest(std::size_t count)
{
    count = std::min(count, entries_.size());
    emit aboutToDropOldest(count);
    // The first kept frame's offset marks where its bytes begin; if every frame is dropped, the
    // whole arena goes. The remaining offsets are then reduced by that cut, so the first entry's
    // offset is 0 again.
    const std::uint32_t cut = count < entries_.size() ? entries_[count].offset
                                                      : static_cast<std::uint32_t>(arena_.size());
    arena_.erase(arena_.begin(), arena_.begin() + cut);
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
    for (FrameEntry& entry : entries_)
        entry.offset -= cut;
    emit droppedOldest(count);
}

void TrafficRecord::clear()
{
    emit aboutToDropOldest(entries_.size());
    // Gives the memory back: a cleared record may have held a long day.
    std::vector<std::uint8_t>().swap(arena_);
    std::vector<FrameEntry>().swap(entries_);
    emit cleared();
}

void TrafficRecord::reserve(std::size_t frames, std::size_t bytesPerFrame)
{
    entries_.reserve(frames);
    arena_.reserve(frames * bytesPerFrame);
}

std::size_t TrafficRecord::footprint() const
{
    return arena_.capacity() + entries_.capacity() * sizeof(FrameEntry);
}

} // namespace traffic
