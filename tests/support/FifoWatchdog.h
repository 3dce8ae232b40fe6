#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Opens a FIFO for writing once the patience runs out, which releases a reader that waits for a
// writer: a test of an open that would wait for ever fails instead of hanging.
class FifoWatchdog {
public:
    FifoWatchdog(const QString& fifo, std::chrono::seconds patience);
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool fired();

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_; // last: it starts once the rest is made
};
