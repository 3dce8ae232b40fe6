#pragma once

#include "sim/FrameAssembler.h"
#include "sim/LinePace.h"

#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

namespace CorvanSim {

// A request frame and when its first byte came in.
struct TimedRequest {
    Bytes frame;
    LinePace::Time firstByte;
};

// Cuts request frames out of the line as FrameAssembler does, and tells when each one's first
// byte was read, which is where a paced line counts the request's time from.
class RequestIntake {
public:
    // Takes in bytes read at the time given and returns the requests they complete, in order.
    std::vector<TimedRequest> feed(std::span<const std::uint8_t> bytes, LinePace::Time readAt);

    // As FrameAssembler::lineWentQuiet. A request found behind a false start is dated as if it
    // ended with the last byte held: never earlier than it came.
    std::vector<TimedRequest> lineWentQuiet();

private:
    // When the byte at this place in the stream was read.
    LinePace::Time readTimeOf(std::uint64_t position) const;

    FrameAssembler assembler_;
    std::uint64_t received_ = 0; // bytes taken in so far
    // Where each read began in the stream and when it came, for the reads whose bytes a frame
    // still held may begin in: at most one largest frame's worth.
    std::deque<std::pair<std::uint64_t, LinePace::Time>> reads_;
};

} // namespace CorvanSim
