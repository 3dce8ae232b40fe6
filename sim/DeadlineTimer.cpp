/*
 * Waits for an absolute CLOCK_MONOTONIC deadline with a timerfd, polled through ppoll, so only the
 * signals left out of waitMask can interrupt it.
 */
#include "sim/DeadlineTimer.h"

#include "sim/StopSignals.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <poll.h>
#include <sys/timerfd.h>
#include <system_error>
#include <unistd.h>

namespace CorvanSim {

DeadlineTimer::DeadlineTimer(const sigset_t& waitMask)
    : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)), waitMask_(waitMask)
{
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot make a timer");
}

DeadlineTimer::~DeadlineTimer()
{
    close(fd_);
}

bool DeadlineTimer::waitUntil(LinePace::Time deadline)
{
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(deadline.time_since_epoch()).count();
    // The steady-clock deadline becomes an absolute timer value with a zero interval, so the timer
    // fires only once.
    const itimerspec at{{0, 0}, {time_t(since / 1'000'000'000), long(since % 1'000'000'000)}};
    while (!StopSignals::requested()) {
        if (LinePace::Clock::now() >= deadline) return true;
        if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &at, nullptr) != 0)
            throw std::system_error(errno, std::generic_category(), "cannot set the timer");
        pollfd timer{fd_, POLLIN, 0};
        // A stop signal breaks ppoll and the loop checks requested again. Reading the expiry count
        // clears the timer's readiness before the next pass arms it again.
        if (ppoll(&timer, 1, nullptr, &waitMask_) == 1) {
            std::uint64_t expired = 0;
            [[maybe_unused]] const ssize_t n = read(fd_, &expired, sizeof expired);
        }
    }
    return false;
}

} // namespace CorvanSim
