#pragma once

#include "sim/LinePace.h"

#include <csignal>

namespace CorvanSim {

// Waits for a moment on the monotonic clock to the nanosecond, with an absolute deadline so
// that the waits of a paced reply never add up their lateness, and lets a stop signal end
// the wait.
class DeadlineTimer {
public:
    // waitMask: the signals blocked while waiting (the stop signals let through). Throws
    // std::system_error when the system gives no timer.
    explicit DeadlineTimer(const sigset_t& waitMask);
    ~DeadlineTimer();
    DeadlineTimer(const DeadlineTimer&) = delete;
    DeadlineTimer& operator=(const DeadlineTimer&) = delete;

    // True once the clock has reached the deadline; false, and sooner, when a stop is asked.
    bool waitUntil(LinePace::Time deadline);

private:
    int fd_;
    sigset_t waitMask_;
};

} // namespace CorvanSim
