/*
 * Reads the serial driver's line error counters on Linux and compares two readings, so a caller
 * can tell whether errors arrived between them.
 */
#include "link/LineErrorCounts.h"

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

bool LineErrorCounts::increasedSince(const LineErrorCounts& earlier) const
{
    // Any one counter rising is enough; a counter that fell is ignored.
    return frame > earlier.frame || parity > earlier.parity || overrun > earlier.overrun ||
           brk > earlier.brk;
}

std::optional<LineErrorCounts> readLineErrorCounts(int fd)
{
#if defined(__linux__) && defined(TIOCGICOUNT)
    serial_icounter_struct counts{};
    // A negative descriptor or a failing ioctl, as on a driver that keeps no counters, gives none
    // rather than zeros.
    if (fd < 0 || ::ioctl(fd, TIOCGICOUNT, &counts) != 0) return std::nullopt;
    // The kernel's counters are unsigned int that wrap; a wrapped count reads as no increase.
    return LineErrorCounts{
        static_cast<unsigned>(counts.frame), static_cast<unsigned>(counts.parity),
        static_cast<unsigned>(counts.overrun), static_cast<unsigned>(counts.brk)};
#else
    (void)fd;
    return std::nullopt;
#endif
}
