#include "sim/LinePace.h"

#include <algorithm>
#include <cstdint>

namespace CorvanSim {

namespace {

constexpr std::uint64_t BitsPerByte = 10; // start bit, eight data bits, stop bit
constexpr std::uint64_t NanosecondsPerSecond = 1'000'000'000;

} // namespace

std::chrono::nanoseconds LinePace::lineTime(std::size_t count) const
{
    if (baud_ == 0) return {};
    // count is at most a reply with its noise, so the product stays far inside 64 bits.
    const std::uint64_t bits = std::uint64_t(count) * BitsPerByte * NanosecondsPerSecond;
    return std::chrono::nanoseconds((bits + baud_ - 1) / baud_);
}

LinePace::Time LinePace::requestArrived(Time firstByte, std::size_t count)
{
    requestEnd_ = std::max(firstByte, requestEnd_) + lineTime(count);
    return std::max(requestEnd_, replyEnd_) + turnaround_;
}

} // namespace CorvanSim
