#pragma once

#include "link/BufferGuards.h"
#include "link/Wire.h"
#include "session/FieldSlots.h"

#include <cstddef>
#include <cstdint>

// Frame helpers and the shared buffers that frames are built, parsed and rendered in.
//
// The frame layout is in link/Wire.h. The helpers never read or write outside the buffers,
// whatever counts they are given.
namespace Unit2 {

constexpr std::size_t HexTextSize = 1024;

// The one static block of shared buffers, zero at start-up.
struct SharedBuffers {
    char HexText[HexTextSize];
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    alignas(8) std::uint8_t guardAfterHexText[BufferGuards::Size];
#endif
    std::uint8_t TxFrame[wire::BufferSize];
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    alignas(8) std::uint8_t guardAfterTxFrame[BufferGuards::Size];
#endif
    std::uint8_t RxBuffer[wire::BufferSize];
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    alignas(8) std::uint8_t guardAfterRxBuffer[BufferGuards::Size];
#endif
    session::FieldSlots FieldSlots;
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    alignas(8) std::uint8_t guardAfterFieldSlots[BufferGuards::Size];

    // Copies the buffers and leaves the guards alone, so "Buffers() = {}" still empties them.
    SharedBuffers& operator=(const SharedBuffers& other);
#endif
};

SharedBuffers& Buffers();

// XOR of the first count bytes of data; 0 when count is 0.
std::uint8_t XorChecksum(const std::uint8_t* data, std::size_t count);

// Index of the first 02h among the first count bytes of data, or 0 when there is none.
std::int32_t FindFrameStart(std::size_t count, const std::uint8_t* data);

// The two upper-case hexadecimal digits of value, most significant first.
void ByteToHex(std::uint8_t value, char& high, char& low);

// Renders the first count bytes of TxFrame into HexText as "XX " groups; count 0 leaves
// HexText unchanged, a count beyond TxFrame renders the whole of TxFrame.
void FormatHexDump(std::size_t count);

} // namespace Unit2
