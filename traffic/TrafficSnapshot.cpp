#include "traffic/TrafficSnapshot.h"

namespace traffic {

TrafficSnapshot::TrafficSnapshot(const TrafficRecord& record,
                                 const std::vector<std::uint32_t>* frames)
{
    if (!frames) {
        // The record's own layout already is one arena and its entries: two plain copies.
        arena_ = record.arena_;
        entries_ = record.entries_;
        return;
    }
    std::size_t bytes = 0;
    for (const std::uint32_t frame : *frames) {
        if (frame < record.size()) bytes += record.entry(frame).length;
    }
    arena_.reserve(bytes);
    entries_.reserve(frames->size());
    for (const std::uint32_t frame : *frames) {
        if (frame >= record.size()) continue;
        FrameEntry entry = record.entry(frame);
        const std::uint8_t* from = record.bytes(frame);
        entry.offset = static_cast<std::uint32_t>(arena_.size());
        arena_.insert(arena_.end(), from, from + entry.length);
        entries_.push_back(entry);
    }
}

} // namespace traffic
