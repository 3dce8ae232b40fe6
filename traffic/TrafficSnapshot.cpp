/*
 * Builds a snapshot in one go: a SnapshotCopy with no parent copies every slice at once, and its
 * result is moved in.
 */
#include "traffic/TrafficSnapshot.h"

#include "traffic/SnapshotCopy.h"

namespace traffic {

TrafficSnapshot::TrafficSnapshot(const TrafficRecord& record,
                                 const std::vector<std::uint32_t>* frames)
{
    SnapshotCopy copy(record, frames);
    copy.copyRest();
    *this = copy.take();
}

} // namespace traffic
