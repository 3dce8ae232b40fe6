#include "traffic/TrafficRecord.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

namespace traffic {

TrafficRecord::TrafficRecord(QObject* parent) : QObject(parent)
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
    // Offsets are 32 bits: at the console's pace that is weeks of nonstop traffic.
    if (arena_.size() + length > std::numeric_limits<std::uint32_t>::max()) return;
    const auto offset = static_cast<std::uint32_t>(arena_.size());
    arena_.insert(arena_.end(), bytes, bytes + length);
    entries_.push_back(
        {msecsSinceEpoch, offset, static_cast<std::uint16_t>(length), verdict, command});
    emit added(entries_.size() - 1);
}

void TrafficRecord::clear()
{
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
