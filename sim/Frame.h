#pragma once

#include "link/Wire.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CorvanSim {

using Bytes = std::vector<std::uint8_t>;

// The frame layout is the console's own (link/Wire.h).
using wire::AddressOffset;
using wire::CommandOffset;
using wire::Etx;
using wire::FrameOverhead;
using wire::LengthOffset;
using wire::MaxPayloadLength;
using wire::PayloadOffset;
using wire::Stx;

// Response bytes the controller puts where a request has its command.
using wire::Ack;
using wire::Nak;
constexpr std::uint8_t BadChecksum = 0xFF;
constexpr std::uint8_t UnknownCommand = 0xFE;

// Lays out <STX><ADD><CMD><LEN><DTA><ETX><CHK>; a payload beyond the maximum is cut to it.
Bytes buildFrame(std::uint8_t address, std::uint8_t command, std::string_view payload);

// True when bytes are exactly one frame in shape (STX, LEN within bounds, ETX in place);
// the checksum is not looked at.
bool isFrame(std::span<const std::uint8_t> bytes);

// Upper-case hexadecimal pairs separated by single spaces, as the traffic logs show them.
std::string toHex(std::span<const std::uint8_t> bytes);

} // namespace CorvanSim
