/*
 * Writes one --log line per call: the local time stamp, the mark, the command's label and the
 * text, joined into one string and flushed at once; with a null stream nothing is formatted or
 * written.
 */
#include "sim/TrafficLog.h"

#include "link/CommandNames.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace CorvanSim {

namespace {

std::string timeStamp()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // Sixteen bytes hold "HH:MM:SS" and ".mmm" with the terminating zero, 13 bytes in all.
    char text[16];
    const std::size_t length = std::strftime(text, sizeof text, "%H:%M:%S", &local);
    std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(millis));
    return text;
}

} // namespace

void TrafficLog::line(std::string_view mark, std::uint8_t command, std::string_view text) const
{
    if (!out_) return;
    // One write a line, flushed, so that a reader sees whole lines as they happen.
    *out_ << (timeStamp() + ' ' + std::string(mark) + ' ' + commands::label(command) + ": " +
              std::string(text) + '\n')
          << std::flush;
}

} // namespace CorvanSim
