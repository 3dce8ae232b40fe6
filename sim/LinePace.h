#pragma once

#include <chrono>
#include <cstddef>

namespace CorvanSim {

// The times a real line at a baud rate gives a controller's traffic: ten bits a byte each way,
// one request at a time, and the controller's own turnaround before it answers.
class LinePace {
public:
    // CLOCK_MONOTONIC, which the waits' timer counts on too.
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;

    // A baud of 0: no line to pace, only the turnaround.
    LinePace(unsigned baud, std::chrono::nanoseconds turnaround)
        : baud_(baud), turnaround_(turnaround)
    {
    }

    bool paced() const { return baud_ != 0; }

    // How long count bytes take on the line, rounded up so that nothing is ever early; zero
    // without a baud.
    std::chrono::nanoseconds lineTime(std::size_t count) const;

    // Takes in a request of count bytes whose first byte came at firstByte, and returns the
    // earliest its answer may begin: once all of it is on the line (after the request before
    // it), the previous reply has gone out and the turnaround has passed. Called for every
    // request, answered or not: each one took its time on the line.
    Time requestArrived(Time firstByte, std::size_t count);

    // When byte index of a reply begun at start is all on the line: its stop bit is done.
    Time byteDone(Time start, std::size_t index) const { return start + lineTime(index + 1); }

    void replyEnded(Time at) { replyEnd_ = std::max(replyEnd_, at); }

private:
    unsigned baud_;
    std::chrono::nanoseconds turnaround_;
    Time requestEnd_{};
    Time replyEnd_{};
};

} // namespace CorvanSim
