/*
 * Holds the one table that describes every Key: its profile name, kind, bounds, initial value and
 * whether the network sequence writes it. It answers lookups by key, by name and for the profile's
 * keys. Rows are built by constexpr helpers that fill the fields a kind does not use with
 * defaults. A compile-time check ties each row's position to its key's value, which lets info()
 * index the table directly and profileKeys() take its first ProfileKeyCount rows.
 */
#include "session/SettingKey.h"

#include <array>

namespace session {
namespace {

using enum Kind;

// The shared initial text of the status keys listed below it.
constexpr const char* Unread = "====================";

// A number row carries its bounds and a numeric initial value, and leaves initialText empty.
constexpr KeyInfo number(Key key, const char* name, const rules::NumberBounds& b, double initial,
                         bool network = false)
{
    return {key, name, Number, b, initial, "", network};
}

// A flag keeps its initial state in initial as 1.0 or 0.0, which Settings turns back into a bool
// by comparing it with zero; flags are never network keys.
constexpr KeyInfo flag(Key key, const char* name, bool on)
{
    return {key, name, Flag, {}, on ? 1.0 : 0.0, "", false};
}

// Address and Text rows share this helper: kind chooses between them, and the numeric initial
// stays 0.
constexpr KeyInfo text(Key key, const char* name, Kind kind, const char* initial,
                       bool network = false)
{
    return {key, name, kind, {}, 0, initial, network};
}

constexpr std::array<KeyInfo, KeyCount> Table{{
    {Key::SystemMode, "systemMode", Mode, {}, 0, "", false},
    number(Key::CashLimit, "cashLimit", bounds::CashLimit, 9999),
    number(Key::CurrencyPulse1, "currencyPulse1", bounds::CurrencyPulse, 5),
    number(Key::CurrencyPulse2, "currencyPulse2", bounds::CurrencyPulse, 10),
    number(Key::CurrencyPulse3, "currencyPulse3", bounds::CurrencyPulse, 25),
    number(Key::CurrencyPulse4, "currencyPulse4", bounds::CurrencyPulse, 100),
    number(Key::CurrencyPulse5, "currencyPulse5", bounds::CurrencyPulse, 500),
    number(Key::CurrencyPulse6, "currencyPulse6", bounds::CurrencyPulse, 1000),
    number(Key::Price1, "price1", bounds::Price, 10),
    number(Key::Price2, "price2", bounds::Price, 20),
    number(Key::Price3, "price3", bounds::Price, 30),
    number(Key::Price4, "price4", bounds::Price, 40),
    number(Key::Price5, "price5", bounds::Price, 50),
    number(Key::Price6, "price6", bounds::Price, 60),
    number(Key::Price7, "price7", bounds::Price, 70),
    number(Key::Price8, "price8", bounds::Price, 80),
    number(Key::Price9, "price9", bounds::Price, 90),
    number(Key::Price10, "price10", bounds::Price, 100),
    number(Key::Price11, "price11", bounds::Price, 110),
    number(Key::Price12, "price12", bounds::Price, 120),
    number(Key::Price13, "price13", bounds::Price, 130),
    number(Key::Price14, "price14", bounds::Price, 140),
    number(Key::Price15, "price15", bounds::Price, 150),
    number(Key::Price16, "price16", bounds::Price, 160),
    number(Key::TimingSense, "timingSense", bounds::Timing, 10),
    number(Key::TimingBlind, "timingBlind", bounds::Timing, 10),
    number(Key::TimingReset, "timingReset", bounds::Timing, 10),
    flag(Key::TrailingEdge, "trailingEdge", true),
    number(Key::TimeVendTimer, "timeVendTimer", bounds::TimeVend, 60),
    number(Key::TimeVendDelay, "timeVendDelay", bounds::TimeVend, 5),
    flag(Key::TimeVendAutoVend, "timeVendAutoVend", true),
    text(Key::IpAddress, "ipAddress", Address, "192.168.1.100", true),
    number(Key::NetworkPort, "networkPort", bounds::NetworkPort, 1234, true),
    number(Key::WebPort, "webPort", bounds::NetworkPort, 8080, true),
    text(Key::Subnet, "subnet", Address, "255.255.255.0", true),
    text(Key::Gateway, "gateway", Address, "192.168.1.1", true),
    // The API page's labels show these placeholders until the controller answers.
    text(Key::Version, "version", Text, Unread),
    text(Key::SerialNumber, "serialNumber", Text, Unread),
    text(Key::MacAddress, "macAddress", Text, ""),
    text(Key::SystemModeText, "systemModeText", Text, Unread),
    text(Key::SystemStatus, "systemStatus", Text, Unread),
    text(Key::Escrow, "escrow", Text, "00000"),
    text(Key::EscrowStatus, "escrowStatus", Text, "========"),
    text(Key::ApiCashLimit, "apiCashLimit", Text, "00000"),
}};

// Each row's key must equal its index, so a row that is added, dropped or moved out of order fails
// the build.
constexpr bool inKeyOrder()
{
    for (int k = 0; k < KeyCount; ++k)
        if (static_cast<int>(Table[k].key) != k) return false;
    return true;
}
static_assert(inKeyOrder(), "one row a key, in the order of the keys");

} // namespace

const KeyInfo& info(Key key)
{
    return Table[static_cast<std::size_t>(key)];
}

std::span<const KeyInfo> profileKeys()
{
    // The first 36 rows run from SystemMode to Gateway, because the profile keys come first in
    // Key.
    return std::span(Table).first(ProfileKeyCount);
}

const KeyInfo* findKey(QStringView name)
{
    // This is a linear search over every row, so names of keys a profile does not carry, such as
    // "version", are found too; it returns nullptr when nothing matches.
    for (const KeyInfo& k : Table)
        if (name == QLatin1String(k.name)) return &k;
    return nullptr;
}

} // namespace session
