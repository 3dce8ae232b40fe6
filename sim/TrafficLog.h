#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace CorvanSim {

// The --log lines: local time to the millisecond, a mark ("->" request, "<-" reply, "--" what
// happened to it), the command's byte and name, then the bytes in hex or a note.
//   14:02:31.250 -> A4h Read version: 02 01 A4 00 03 A4
class TrafficLog {
public:
    explicit TrafficLog(std::ostream* out) : out_(out) {}

    void line(std::string_view mark, std::uint8_t command, std::string_view text) const;

private:
    std::ostream* out_; // null: no log
};

} // namespace CorvanSim
