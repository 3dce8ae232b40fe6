#pragma once

#include <cstdint>
#include <optional>

// The driver's running counts of line errors on a serial port. Qt reports none of these on
// Linux, so a wrong baud rate would otherwise show only as bad checksums.
struct LineErrorCounts {
    std::uint64_t frame = 0;
    std::uint64_t parity = 0;
    std::uint64_t overrun = 0;
    std::uint64_t brk = 0;

    // True when any count grew since earlier.
    bool increasedSince(const LineErrorCounts& earlier) const;
};

// The counts of the open port behind fd (TIOCGICOUNT); none where the driver keeps none, as on a
// pseudo-terminal, or off Linux.
std::optional<LineErrorCounts> readLineErrorCounts(int fd);
