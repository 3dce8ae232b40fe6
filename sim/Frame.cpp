/*
 * Builds and recognises the frames exchanged with the controller, and formats bytes as hexadecimal
 * for logs.
 */
#include "sim/Frame.h"

#include "link/FrameHelpers.h"

#include <algorithm>

namespace CorvanSim {

Bytes buildFrame(std::uint8_t address, std::uint8_t command, std::string_view payload)
{
    // A payload longer than MaxPayloadLength is cut, so the LEN byte always fits and matches the
    // payload sent.
    const std::size_t length = std::min(payload.size(), MaxPayloadLength);
    Bytes frame;
    frame.reserve(length + FrameOverhead);
    frame.push_back(Stx);
    frame.push_back(address);
    frame.push_back(command);
    frame.push_back(static_cast<std::uint8_t>(length));
    frame.insert(frame.end(), payload.begin(), payload.begin() + length);
    frame.push_back(Etx);
    // The checksum covers every byte from STX through ETX.
    frame.push_back(frames::checksum(frame.data(), frame.size()));
    return frame;
}

bool isFrame(std::span<const std::uint8_t> bytes)
{
    // The size is checked before STX and LEN are read. ETX is read only once the size equals LEN
    // plus the overhead.
    if (bytes.size() < FrameOverhead || bytes[wire::StxOffset] != Stx) return false;
    const std::size_t length = bytes[LengthOffset];
    return length <= MaxPayloadLength && bytes.size() == length + FrameOverhead &&
           bytes[wire::etxOffset(length)] == Etx;
}

std::string toHex(std::span<const std::uint8_t> bytes)
{
    return frames::hex(bytes.data(), bytes.size());
}

} // namespace CorvanSim
