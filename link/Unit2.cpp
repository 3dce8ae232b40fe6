/*
 * Holds the single shared buffer block and the byte helpers that fill, checksum and render it.
 * Buffers() hands every caller the same static block, and in guarded builds the guard bytes
 * between its arrays are poisoned once, on the first call. FormatHexDump reads TxFrame and writes
 * HexText, so a frame must be laid in TxFrame before it is rendered.
 */
#include "link/Unit2.h"

#include <algorithm>
#include <cstring>

namespace Unit2 {

#ifdef TUNEWRIGHT_GUARD_BUFFERS
SharedBuffers& SharedBuffers::operator=(const SharedBuffers& other)
{
    std::memcpy(HexText, other.HexText, sizeof HexText);
    std::memcpy(TxFrame, other.TxFrame, sizeof TxFrame);
    std::memcpy(RxBuffer, other.RxBuffer, sizeof RxBuffer);
    FieldSlots = other.FieldSlots;
    return *this;
}

namespace {

SharedBuffers& guarded(SharedBuffers& block)
{
    for (const std::uint8_t* guard : {block.guardAfterHexText, block.guardAfterTxFrame,
                                      block.guardAfterRxBuffer, block.guardAfterFieldSlots})
        BufferGuards::poison(guard, BufferGuards::Size);
    return block;
}

} // namespace
#endif

SharedBuffers& Buffers()
{
    static SharedBuffers block{};
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    // A function-local static reference is initialised only once, so the guards are poisoned on
    // the first call alone.
    static SharedBuffers& guardedBlock = guarded(block);
    return guardedBlock;
#else
    return block;
#endif
}

std::uint8_t XorChecksum(const std::uint8_t* data, std::size_t count)
{
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum ^= data[i];
    return sum;
}

std::int32_t FindFrameStart(std::size_t count, const std::uint8_t* data)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (data[i] == wire::Stx) return static_cast<std::int32_t>(i);
    }
    return 0;
}

void ByteToHex(std::uint8_t value, char& high, char& low)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    high = digits[value >> 4];
    low = digits[value & 0x0F];
}

void FormatHexDump(std::size_t count)
{
    if (count == 0)
        return;
    SharedBuffers& b = Buffers();
    // At most 256 bytes give 768 characters and the NUL, well inside HexText's 1024.
    count = std::min(count, wire::BufferSize);
    char* out = b.HexText;
    for (std::size_t i = 0; i < count; ++i) {
        ByteToHex(b.TxFrame[i], out[0], out[1]);
        out[2] = ' ';
        out += 3;
    }
    *out = '\0';
}

} // namespace Unit2
