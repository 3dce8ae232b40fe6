/*
 * Implements the plain frame helpers: an XOR checksum, a scan for the start byte, and hex text
 * that reserves its length before it is filled.
 */
#include "link/FrameHelpers.h"

#include "link/Wire.h"

namespace frames {

std::uint8_t checksum(const std::uint8_t* data, std::size_t count)
{
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum ^= data[i];
    return sum;
}

int findStart(std::size_t count, const std::uint8_t* data)
{
    for (std::size_t i = 0; i < count; ++i)
        if (data[i] == wire::Stx) return static_cast<int>(i);
    return 0;
}

std::string hex(const std::uint8_t* bytes, std::size_t count)
{
    std::string text;
    // Each byte takes two digits and, except the last, one space, so count * 3 is always enough;
    // e.g. 3 bytes need 8 characters.
    text.reserve(count * 3);
    appendHex(text, bytes, count);
    return text;
}

} // namespace frames
