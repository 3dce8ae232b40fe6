#pragma once

#include <cstddef>
#include <cstdint>

// The frame on the serial line, in both directions: <STX><ADD><CMD><LEN><DTA...><ETX><CHK>, LEN+6
// bytes, CHK being the XOR of every byte from STX through ETX. Shared by the console, the
// simulator, the fuzzer and the tests; plain C++.
namespace wire {

constexpr std::uint8_t Stx = 0x02;
constexpr std::uint8_t Etx = 0x03;

// What the controller puts where a request has its command.
constexpr std::uint8_t Ack = 0x06;
constexpr std::uint8_t Nak = 0x15;

// Offsets in a frame.
constexpr std::size_t StxOffset = 0;
constexpr std::size_t AddressOffset = 1;
constexpr std::size_t CommandOffset = 2;
constexpr std::size_t LengthOffset = 3;
constexpr std::size_t PayloadOffset = 4;
constexpr std::size_t HeaderLength = PayloadOffset; // STX ADD CMD LEN
constexpr std::size_t FrameOverhead = 6;            // header, ETX and CHK

constexpr std::size_t etxOffset(std::size_t length)
{
    return PayloadOffset + length;
}
constexpr std::size_t checksumOffset(std::size_t length)
{
    return PayloadOffset + length + 1;
}
constexpr std::size_t frameLength(std::size_t length)
{
    return length + FrameOverhead;
}

// Sizes and limits, in bytes.
constexpr std::size_t BufferSize = 256;       // TxFrame and RxBuffer
constexpr std::size_t ReceiveLimit = 255;     // what RxBuffer takes before it overflows
constexpr std::size_t MaxPayloadLength = 250; // so that a whole frame fits in BufferSize
constexpr std::size_t PayloadSize = 255;      // the link state's Payload, ETX in its last byte
constexpr std::size_t EtxIndex = PayloadSize - 1;
constexpr std::size_t FieldSlotCount = 8;
constexpr std::size_t FieldSlotSize = 12;              // a field and its NUL
constexpr std::size_t FieldLength = FieldSlotSize - 1; // characters a field keeps

static_assert(frameLength(MaxPayloadLength) == BufferSize);

} // namespace wire
