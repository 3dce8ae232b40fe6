#pragma once

#include "sim/Frame.h"

#include <QString>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

// The client's end of a simulator's line, opened raw as the console opens it.
class SimLine {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int HangGuardMs = 10000; // only stops a broken simulator hanging the suite

    // What came back, and for each byte when the read that brought it had returned.
    struct Arrival {
        CorvanSim::Bytes bytes;
        std::vector<Clock::time_point> seen;
    };

    explicit SimLine(const QString& path)
        : fd_(open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY))
    {
        termios settings{};
        if (fd_ >= 0 && tcgetattr(fd_, &settings) == 0) {
            cfmakeraw(&settings);
            tcsetattr(fd_, TCSANOW, &settings);
        }
    }
    ~SimLine()
    {
        if (fd_ >= 0) close(fd_);
    }
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    void send(const CorvanSim::Bytes& bytes) const
    {
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // Exactly count bytes, or fewer if none come for waitMs.
    CorvanSim::Bytes receive(std::size_t count, int waitMs = HangGuardMs) const
    {
        return receiveTimed(count, waitMs).bytes;
    }

    Arrival receiveTimed(std::size_t count, int waitMs = HangGuardMs) const
    {
        Arrival arrival{CorvanSim::Bytes(count), {}};
        std::size_t got = 0;
        pollfd line{fd_, POLLIN, 0};
        while (got < count && poll(&line, 1, waitMs) == 1) {
            const ssize_t n = read(fd_, arrival.bytes.data() + got, count - got);
            if (n <= 0) break;
            got += std::size_t(n);
            arrival.seen.resize(got, Clock::now());
        }
        arrival.bytes.resize(got);
        return arrival;
    }

private:
    int fd_;
};
