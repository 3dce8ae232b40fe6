#pragma once

#include "traffic/TrafficSnapshot.h"

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <vector>

namespace traffic {

class TrafficRecord;

// Takes a snapshot of what a record holds at one moment a slice at a time, so that the record's
// thread goes on answering while a million frames are copied. The record may take in frames
// meanwhile; before it gives up any, the rest is copied at once, so the snapshot always holds
// exactly the frames of that moment.
class SnapshotCopy : public QObject {
    Q_OBJECT
public:
    // Bytes of frames and entries one slice copies: a millisecond or two.
    static constexpr std::size_t SliceBytes = 1u << 20;

    // Every frame the record holds now, or those listed (the record's indexes, in order). Only
    // the list is copied here.
    SnapshotCopy(const TrafficRecord& record, const std::vector<std::uint32_t>* frames,
                 QObject* parent = nullptr);

    // Copies the next slice; true once every frame is copied.
    bool copySlice();
    void copyRest();
    // Copies a slice at each turn of the event loop until complete.
    void copyInSlices();
    bool isComplete() const { return next_ == count_; }
    // The frames the snapshot holds once complete.
    std::size_t size() const { return count_; }
    // The snapshot, once complete; the copy is left empty.
    TrafficSnapshot take();

signals:
    void complete();

private:
    std::size_t recordIndex(std::size_t frame) const
    {
        return everyFrame_ ? frame : frames_[frame];
    }
    void finish();

    const TrafficRecord& record_;
    const bool everyFrame_;
    std::vector<std::uint32_t> frames_; // the record's indexes, when not every frame
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    bool finished_ = false;
    TrafficSnapshot snapshot_;
    QTimer slices_;
    QMetaObject::Connection watch_;
};

} // namespace traffic
