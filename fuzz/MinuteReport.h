#pragma once

#include <chrono>
#include <cstddef>

// Prints, as each minute of a fuzzing run ends, the inputs a second of that minute, their length
// and the memory the process holds, so that a long run shows whether it slows down or grows: the
// fuzzer's inputs grow longer as it learns, and a longer script takes longer. The minute the run
// ends in is printed as the report is destroyed, at exit.
class MinuteReport {
public:
    MinuteReport() = default;
    ~MinuteReport();
    MinuteReport(const MinuteReport&) = delete;
    MinuteReport& operator=(const MinuteReport&) = delete;

    // Counts an input of size bytes; the first one starts the first minute.
    void count(std::size_t size);

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto Minute = std::chrono::minutes(1);

    void print(Clock::time_point now);

    Clock::time_point minuteStart_ = Clock::now();
    long inputs_ = 0;
    std::size_t bytes_ = 0;
    int minute_ = 0;
};
