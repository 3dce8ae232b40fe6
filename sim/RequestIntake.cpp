#include "sim/RequestIntake.h"

#include <algorithm>

namespace CorvanSim {

namespace {

constexpr std::uint64_t LargestFrame = MaxPayloadLength + FrameOverhead;

} // namespace

std::vector<TimedRequest> RequestIntake::feed(std::span<const std::uint8_t> bytes,
                                              LinePace::Time readAt)
{
    if (bytes.empty()) return {};
    reads_.emplace_back(received_, readAt);
    std::vector<TimedRequest> requests;
    // A byte at a time, so that each frame's place in the stream is known where it ends.
    for (const std::uint8_t& byte : bytes) {
        ++received_;
        for (Bytes& frame : assembler_.feed({&byte, 1})) {
            const LinePace::Time first = readTimeOf(received_ - frame.size());
            requests.push_back({std::move(frame), first});
        }
    }
    while (reads_.size() > 1 && reads_[1].first + LargestFrame <= received_)
        reads_.pop_front();
    return requests;
}

std::vector<TimedRequest> RequestIntake::lineWentQuiet()
{
    std::vector<TimedRequest> requests;
    for (Bytes& frame : assembler_.lineWentQuiet()) {
        const LinePace::Time first =
            readTimeOf(received_ - std::min<std::uint64_t>(frame.size(), received_));
        requests.push_back({std::move(frame), first});
    }
    return requests;
}

LinePace::Time RequestIntake::readTimeOf(std::uint64_t position) const
{
    // The last read that began at or before the position; the reads are in stream order.
    const auto after =
        std::upper_bound(reads_.begin(), reads_.end(), position,
                         [](std::uint64_t p, const std::pair<std::uint64_t, LinePace::Time>& read) {
                             return p < read.first;
                         });
    return after == reads_.begin() ? reads_.front().second : std::prev(after)->second;
}

} // namespace CorvanSim
