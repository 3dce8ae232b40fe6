/*
 * Counts inputs and bytes since the current minute began. Each call to count adds one input, and
 * once a minute has passed on the steady clock, print reports that minute and restarts the counts.
 * The destructor prints a last, shorter minute if it holds any inputs.
 */
#include "fuzz/MinuteReport.h"

#include <cstdio>
#include <unistd.h>

namespace {

// Resident memory in MiB, from /proc/self/statm (its second field, in pages).
long residentMiB()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    // Example: 25600 pages of 4096 bytes give 100 MiB; a statm that cannot be opened or read gives
    // 0.
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

} // namespace

MinuteReport::~MinuteReport()
{
    if (inputs_ > 0) print(Clock::now());
}

void MinuteReport::count(std::size_t size)
{
    ++inputs_;
    bytes_ += size;
    const Clock::time_point now = Clock::now();
    if (now - minuteStart_ >= Minute) print(now);
}

void MinuteReport::print(Clock::time_point now)
{
    const double seconds = std::chrono::duration<double>(now - minuteStart_).count();
    std::fprintf(stderr,
                 "Minute %d (%.0f s): %.0f inputs a second, %zu bytes long on average, %ld MiB "
                 "resident\n",
                 ++minute_, seconds, double(inputs_) / seconds, bytes_ / std::size_t(inputs_),
                 residentMiB());
    minuteStart_ = now;
    inputs_ = 0;
    bytes_ = 0;
}
