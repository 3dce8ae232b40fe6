/*
 * Copies a TrafficRecord's frames into a TrafficSnapshot, either all of them or a list of the
 * record's indexes, in slices of about a megabyte driven by a zero-interval timer. The constructor
 * fixes the frame count and reserves room. Each copySlice moves next_ towards count_. The first
 * time the copy is complete, it stops the timer, drops the watch on the record and emits complete.
 * If the record is about to drop frames, copyRest finishes the copy at once, so the stored indexes
 * never point at moved frames.
 */
#include "traffic/SnapshotCopy.h"

#include "traffic/TrafficRecord.h"

#include <algorithm>

namespace traffic {

SnapshotCopy::SnapshotCopy(const TrafficRecord& record, const std::vector<std::uint32_t>* frames,
                           QObject* parent)
    : QObject(parent), record_(record), everyFrame_(!frames)
{
    std::size_t bytes = 0;
    if (everyFrame_) {
        count_ = record.size();
        bytes = record.arena_.size();
    } else {
        frames_.reserve(frames->size());
        for (const std::uint32_t frame : *frames) {
            // Indexes past the record's end are skipped, so count_ may be smaller than the list.
            if (frame >= record.size()) continue;
            frames_.push_back(frame);
            bytes += record.entries_[frame].length;
        }
        count_ = frames_.size();
    }
    // Only address space: the pages are touched slice by slice.
    snapshot_.entries_.reserve(count_);
    snapshot_.arena_.reserve(bytes);
    // The record only grows until it gives up frames, so the indexes hold until then.
    watch_ = connect(&record_, &TrafficRecord::aboutToDropOldest, this, &SnapshotCopy::copyRest);
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, &SnapshotCopy::copySlice);
}

bool SnapshotCopy::copySlice()
{
    const auto& entries = record_.entries_;
    const auto& arena = record_.arena_;
    std::size_t end = next_;
    // Each slice takes at least one frame. With 100-byte frames each one costs 116 bytes, so a
    // slice ends after 9,040 frames, the first count to reach 1 MiB.
    for (std::size_t bytes = 0; end < count_ && bytes < SliceBytes; ++end)
        bytes += entries[recordIndex(end)].length + sizeof(FrameEntry);

    if (everyFrame_ && end > next_) {
        // The same layout as the record's: the frames of the moment are its first ones.
        const FrameEntry& last = entries[end - 1];
        snapshot_.entries_.insert(snapshot_.entries_.end(), entries.begin() + next_,
                                  entries.begin() + end);
        snapshot_.arena_.insert(snapshot_.arena_.end(), arena.begin() + entries[next_].offset,
                                arena.begin() + last.offset + last.length);
    } else {
        for (std::size_t frame = next_; frame < end; ++frame) {
            FrameEntry entry = entries[recordIndex(frame)];
            const auto from = arena.begin() + entry.offset;
            // A listed frame's bytes are packed right after the previous one's, so its offset is
            // rewritten to point into the snapshot's arena.
            entry.offset = static_cast<std::uint32_t>(snapshot_.arena_.size());
            snapshot_.arena_.insert(snapshot_.arena_.end(), from, from + entry.length);
            snapshot_.entries_.push_back(entry);
        }
    }
    next_ = end;
    if (isComplete()) finish();
    return isComplete();
}

void SnapshotCopy::copyRest()
{
    while (!copySlice()) {
    }
}

void SnapshotCopy::copyInSlices()
{
    if (isComplete())
        finish();
    else
        slices_.start();
}

void SnapshotCopy::finish()
{
    if (finished_) return;
    finished_ = true;
    slices_.stop();
    disconnect(watch_);
    emit complete();
}

TrafficSnapshot SnapshotCopy::take()
{
    return std::move(snapshot_);
}

} // namespace traffic
