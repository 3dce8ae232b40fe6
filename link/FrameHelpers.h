#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Frame helpers shared by the console, the simulator and the tests; plain C++. None of them reads
// outside the bytes it is given.
namespace frames {

// XOR of the first count bytes of data; 0 when count is 0.
std::uint8_t checksum(const std::uint8_t* data, std::size_t count);

// Index of the first 02h among the first count bytes of data, or 0 when there is none.
int findStart(std::size_t count, const std::uint8_t* data);

// The bytes as upper-case hexadecimal pairs, separated by spaces: "02 01 A4 00 03 A4". The one
// way a frame is written as text: the logs (each pair followed by a space), the traffic record
// and the simulator's log. Out is any text that takes a char at its end (std::string,
// QByteArray), so that each caller writes straight into what it keeps.
template <typename Out> void appendHex(Out& out, const std::uint8_t* bytes, std::size_t count)
{
    constexpr char Digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0) out.push_back(' ');
        out.push_back(Digits[bytes[i] >> 4]);
        out.push_back(Digits[bytes[i] & 0x0F]);
    }
}
std::string hex(const std::uint8_t* bytes, std::size_t count);

} // namespace frames
