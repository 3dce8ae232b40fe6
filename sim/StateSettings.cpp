/*
 * Holds the table of values --set may change, each pairing a parser, which checks a text value
 * against its bounds and writes it into ControllerState, with a shower that renders the current
 * value as text. Templates over pointers to members let one parser serve many fields. applySetting
 * splits NAME=VALUE at the first '=', finds the entry by exact name and runs its parser; each
 * parser leaves the state as it was when it rejects the value.
 */
#include "sim/StateSettings.h"

#include "sim/Frame.h"
#include "sim/PayloadFields.h"

#include <algorithm>
#include <array>
#include <vector>

namespace CorvanSim {

namespace {

using State = ControllerState;
using Numbers = std::vector<unsigned> State::*;
using Text = std::string State::*;

// A mode's index here is its systemMode value, so setMode takes "1" or "Steering" alike for 1, and
// showMode's at() throws std::out_of_range for a stored mode above 2.
constexpr std::array<std::string_view, 3> ModeNames{"Standard", "Steering", "TimeVend"};

// Comma-separated with no spaces: {5,10,25} gives "5,10,25"; an empty list gives an empty string.
std::string joined(const std::vector<unsigned>& values)
{
    std::string text;
    for (unsigned value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

// Gives parseNumbers Count copies of R, one per expected number; "pulses" thus checks six values,
// each against Pulse. The member is replaced only when parsing succeeds.
template <Numbers Member, Range R, std::size_t Count = 1>
bool setNumbers(State& s, std::string_view value)
{
    auto values = parseNumbers(value, std::vector<Range>(Count, R));
    if (values) s.*Member = std::move(*values);
    return values.has_value();
}

// The opto-pulse timings: three times in milliseconds and the trailing-edge flag.
bool setTimings(State& s, std::string_view value)
{
    auto values = parseNumbers(value, {{1, 65500}, {1, 65500}, {1, 65500}, {0, 1}});
    if (values) s.optoPulse1 = std::move(*values);
    return values.has_value();
}

// The time-vend timer and delay in seconds and the auto-vend flag.
bool setTimeVend(State& s, std::string_view value)
{
    auto values = parseNumbers(value, {{1, 65500}, {1, 65500}, {0, 1}});
    if (values) s.timeVend = std::move(*values);
    return values.has_value();
}

template <Numbers Member> std::string showNumbers(const State& s)
{
    return joined(s.*Member);
}

// Texts the controller reports as they stand: printable ASCII that fits in one reply.
template <Text Member> bool setText(State& s, std::string_view value)
{
    // Space through tilde; tabs, other control bytes and anything beyond ASCII are refused.
    const bool printable =
        std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    // An empty value and one longer than a single reply's payload are refused too.
    if (value.empty() || value.size() > MaxPayloadLength || !printable) return false;
    s.*Member = value;
    return true;
}

template <Text Member> bool setAddress(State& s, std::string_view value)
{
    if (!isIpv4Address(value)) return false;
    s.*Member = value;
    return true;
}

template <Text Member> std::string showText(const State& s)
{
    return s.*Member;
}

bool setEscrow(State& s, std::string_view value)
{
    const auto values = parseNumbers(value, {{0, 65500}});
    // A single bounded number; front() is its only element.
    if (values) s.escrow = values->front();
    return values.has_value();
}

std::string showEscrow(const State& s)
{
    return std::to_string(s.escrow);
}

// By name or by its digit.
bool setMode(State& s, std::string_view value)
{
    for (std::size_t mode = 0; mode < ModeNames.size(); ++mode) {
        if (value == ModeNames[mode] || value == std::to_string(mode)) {
            s.systemMode = static_cast<std::uint8_t>(mode);
            return true;
        }
    }
    return false;
}

std::string showMode(const State& s)
{
    return std::string(ModeNames.at(s.systemMode));
}

constexpr Range Cents{1, 65500};
constexpr Range CashLimit{5, 65000};
constexpr Range Pulse{1, 65000};
constexpr Range Price{1, 32000};
constexpr Range Port{10, 65000};

// stateSettings hands out this array in this order; lookup stops at the first match, so a later
// entry with a repeated name would never be reached.
constexpr std::array<StateSetting, 17> Settings{{
    {"version", "TEXT", setText<&State::version>, showText<&State::version>},
    {"serial-number", "TEXT", setText<&State::serialNumber>, showText<&State::serialNumber>},
    {"status", "TEXT", setText<&State::systemStatus>, showText<&State::systemStatus>},
    {"escrow", "CENTS", setEscrow, showEscrow},
    {"mode", "Standard|Steering|TimeVend", setMode, showMode},
    {"api-cash-limit", "CENTS", setNumbers<&State::apiCashLimit, Cents>,
     showNumbers<&State::apiCashLimit>},
    {"cash-limit", "CENTS", setNumbers<&State::cashLimit, CashLimit>,
     showNumbers<&State::cashLimit>},
    {"pulses", "P1,...,P6", setNumbers<&State::pulseValues, Pulse, 6>,
     showNumbers<&State::pulseValues>},
    {"prices-1-8", "P1,...,P8", setNumbers<&State::prices1to8, Price, 8>,
     showNumbers<&State::prices1to8>},
    {"prices-9-16", "P9,...,P16", setNumbers<&State::prices9to16, Price, 8>,
     showNumbers<&State::prices9to16>},
    {"timings", "SENSE,BLIND,RESET,TRAILING", setTimings, showNumbers<&State::optoPulse1>},
    {"time-vend", "TIMER,DELAY,AUTO", setTimeVend, showNumbers<&State::timeVend>},
    {"ports", "API,WEB", setNumbers<&State::ports, Port, 2>, showNumbers<&State::ports>},
    {"ip-address", "A.B.C.D", setAddress<&State::ipAddress>, showText<&State::ipAddress>},
    {"subnet", "A.B.C.D", setAddress<&State::subnet>, showText<&State::subnet>},
    {"gateway", "A.B.C.D", setAddress<&State::gateway>, showText<&State::gateway>},
    {"mac-address", "TEXT", setText<&State::macAddress>, showText<&State::macAddress>},
}};

} // namespace

std::span<const StateSetting> stateSettings()
{
    return Settings;
}

std::string applySetting(ControllerState& state, std::string_view assignment)
{
    // Splitting at the first '=' lets a value hold '=' itself: "version=a=b" sets version to
    // "a=b".
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) return "expected NAME=VALUE";
    const std::string_view name = assignment.substr(0, equals);
    const auto setting = std::find_if(Settings.begin(), Settings.end(),
                                      [name](const StateSetting& s) { return s.name == name; });
    if (setting == Settings.end()) return "no value is called " + std::string(name);
    // A rejected value reports the entry's shape, e.g. "mode takes Standard|Steering|TimeVend".
    if (!setting->set(state, assignment.substr(equals + 1)))
        return std::string(name) + " takes " + std::string(setting->shape);
    // An empty reason means the value was set.
    return {};
}

} // namespace CorvanSim
