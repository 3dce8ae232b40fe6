#pragma once

#include "session/ValueRules.h"

#include <QString>
#include <cstdint>
#include <span>

namespace session {

// Every value a controller reports or is given: the settings a profile carries (first, in the
// order of the pages), what identifies the controller, and the status texts it reports.
enum class Key : std::uint8_t {
    SystemMode,
    CashLimit,
    CurrencyPulse1,
    CurrencyPulse2,
    CurrencyPulse3,
    CurrencyPulse4,
    CurrencyPulse5,
    CurrencyPulse6,
    Price1,
    Price2,
    Price3,
    Price4,
    Price5,
    Price6,
    Price7,
    Price8,
    Price9,
    Price10,
    Price11,
    Price12,
    Price13,
    Price14,
    Price15,
    Price16,
    TimingSense,
    TimingBlind,
    TimingReset,
    TrailingEdge,
    TimeVendTimer,
    TimeVendDelay,
    TimeVendAutoVend,
    IpAddress,
    NetworkPort,
    WebPort,
    Subnet,
    Gateway,
    // What identifies the controller
    Version,
    SerialNumber,
    MacAddress,
    // Status texts, as the controller sends them
    SystemModeText,
    SystemStatus,
    Escrow,
    EscrowStatus,
    ApiCashLimit,
};

enum class Kind : std::uint8_t {
    Number,  // a whole number within its bounds
    Flag,    // on or off
    Mode,    // 0 Standard, 1 Steering, 2 TimeVend, or none
    Address, // an IPv4 address, dotted
    Text,    // the controller's text as it came
};

// What a key is and where it starts.
struct KeyInfo {
    Key key;
    const char* name; // a profile's name for it
    Kind kind;
    rules::NumberBounds bounds; // numbers
    double initial;             // numbers, flags (1 on) and the mode
    const char* initialText;    // addresses and texts
    bool network;               // written by the network sequence
};

constexpr int ProfileKeyCount = 36;
constexpr int KeyCount = static_cast<int>(Key::ApiCashLimit) + 1;

const KeyInfo& info(Key key);
// The settings a profile carries, in the order of the pages.
std::span<const KeyInfo> profileKeys();
// The key a profile names so, or none.
const KeyInfo* findKey(QStringView name);
inline QString nameOf(Key key)
{
    return QString::fromLatin1(info(key).name);
}

// The bounds the pages' edits of these settings keep.
namespace bounds {
inline constexpr rules::NumberBounds CashLimit{5, 65000, 1, 5};       // cents
inline constexpr rules::NumberBounds CurrencyPulse{1, 65000, 1, 5};   // cents
inline constexpr rules::NumberBounds Price{1, 32000, 5, 5};           // cents
inline constexpr rules::NumberBounds Timing{1, 65500, 5, 5};          // milliseconds
inline constexpr rules::NumberBounds TimeVend{1, 65500, 5, 5};        // seconds
inline constexpr rules::NumberBounds NetworkPort{10, 65000, 1, 5, 0}; // a TCP port
} // namespace bounds

} // namespace session
