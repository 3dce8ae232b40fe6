#pragma once

#include "traffic/TrafficRecord.h"

#include <cstdint>
#include <vector>

namespace traffic {

// The frames of a record at one moment, as a value of its own: a save on another thread reads it
// while the record goes on growing and giving up its oldest frames.
class TrafficSnapshot {
public:
    TrafficSnapshot() = default;
    // Every frame of the record, or only those listed (the record's indexes, in order), copied
    // at once; SnapshotCopy copies a slice at a time.
    explicit TrafficSnapshot(const TrafficRecord& record,
                             const std::vector<std::uint32_t>* frames = nullptr);

    std::size_t size() const { return entries_.size(); }
    const FrameEntry& entry(std::size_t index) const { return entries_[index]; }
    const std::uint8_t* bytes(std::size_t index) const
    {
        return arena_.data() + entries_[index].offset;
    }

private:
    friend class SnapshotCopy;

    std::vector<std::uint8_t> arena_;
    std::vector<FrameEntry> entries_;
};

} // namespace traffic
