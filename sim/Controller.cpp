/*
 * Simulates the controller's command handling over an in-memory ControllerState. answer checks a
 * request's shape and checksum, then run sends its command byte to the first handler that claims
 * it: restore defaults, the numeric settings table, the text settings table, or the escrow and
 * mode actions. Each handler reads or changes the state and gives a Reply, whose code takes the
 * command's place in the reply frame. The defaults passed through run are only read, by the
 * restore-defaults handler, which copies them back over the state.
 */
#include "sim/Controller.h"

#include "link/FrameHelpers.h"
#include "link/RequestSites.h"
#include "sim/PayloadFields.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CorvanSim {

namespace {

struct Reply {
    std::uint8_t code;
    std::string payload;
};

Reply ack(std::string payload = {})
{
    return {Ack, std::move(payload)};
}

Reply nak()
{
    return {Nak, {}};
}

// Writes values as comma-separated decimals, the shape the write commands take: {5, 10} becomes
// "5,10", and an empty list gives the empty string.
std::string joined(const std::vector<unsigned>& values)
{
    std::string text;
    for (unsigned value : values) {
        if (!text.empty()) text += ',';
        text += std::to_string(value);
    }
    return text;
}

constexpr unsigned MaxValue = 65500; // the largest debit, credit or API cash limit in cents
constexpr Range Milliseconds{1, 65500};
constexpr Range Seconds{1, 65500};
constexpr Range Flag{0, 1};

std::vector<Range> repeated(Range range, std::size_t count)
{
    return std::vector<Range>(count, range);
}

// A group of numbers read as "%u,%u,..." by one command and written the same way by another.
// A non-empty selector names the group: the read must carry exactly it, the write leads with
// it as its first field.
struct NumberSetting {
    std::uint8_t readCode;
    std::uint8_t writeCode;
    // A member pointer into the state, so one table row serves both the read and the write of its
    // vector.
    std::vector<unsigned> ControllerState::*values;
    std::vector<Range> ranges;
    std::string_view selector = {};
};

const std::vector<NumberSetting>& numberSettings()
{
    // clang-format off
    static const std::vector<NumberSetting> table = {
        {sites::ReadCashLimit.command, sites::WriteCashLimit.command,
            &ControllerState::apiCashLimit, {{1, MaxValue}}},
        {sites::ReadGeneralCashLimit.command, sites::WriteGeneralCashLimit.command,
            &ControllerState::cashLimit, {{5, 65000}}},
        {sites::ReadPulseValues.command, sites::WritePulseValues.command,
            &ControllerState::pulseValues, repeated({1, 65000}, 6)},
        {sites::ReadPrices1.command, sites::WritePrices1.command,
            &ControllerState::prices1to8, repeated({1, 32000}, 8)},
        {sites::ReadPrices2.command, sites::WritePrices2.command,
            &ControllerState::prices9to16, repeated({1, 32000}, 8)},
        {sites::ReadTimings.command, sites::WriteTimings.command,
            &ControllerState::optoPulse1, {Milliseconds, Milliseconds, Milliseconds, Flag},
            sites::ReadTimings.fixed},
        {sites::ReadTimeVend.command, sites::WriteTimeVend.command,
            &ControllerState::timeVend, {Seconds, Seconds, Flag}},
        {sites::ReadPorts.command, sites::WritePorts.command,
            &ControllerState::ports, repeated({10, 65000}, 2)},
    };
    // clang-format on
    return table;
}

constexpr std::uint8_t ReadOnly = 0x00; // no command writes the text

// A text the controller reports as it stands; the writable ones are IPv4 addresses.
struct TextSetting {
    std::uint8_t readCode;
    std::uint8_t writeCode;
    std::string ControllerState::*text;
};

constexpr std::array<TextSetting, 7> TextSettings{{
    {sites::ReadIpAddress.command, sites::WriteIpAddress.command, &ControllerState::ipAddress},
    {sites::ReadSubnet.command, sites::WriteSubnet.command, &ControllerState::subnet},
    {sites::ReadGateway.command, sites::WriteGateway.command, &ControllerState::gateway},
    {sites::ReadMacAddress.command, ReadOnly, &ControllerState::macAddress},
    {sites::ReadVersion.command, ReadOnly, &ControllerState::version},
    {sites::ReadSerialNumber.command, ReadOnly, &ControllerState::serialNumber},
    {sites::ReadSystemStatus.command, ReadOnly, &ControllerState::systemStatus},
}};

constexpr std::array<std::string_view, 3> ModeNames{"Standard", "Steering", "TimeVend"};

// Reads the payload through parseNumbers against the single range 1 to 65500, so a debit or credit
// of zero is refused.
std::optional<unsigned> singleValue(std::string_view payload)
{
    const auto values = parseNumbers(payload, {{1, MaxValue}});
    return values ? std::optional<unsigned>(values->front()) : std::nullopt;
}

Reply readEscrow(ControllerState& s, std::string_view)
{
    return ack(std::to_string(s.escrow));
}

Reply readEscrowStatus(ControllerState& s, std::string_view)
{
    return ack(s.escrow > 0 ? "1" : "0"); // cash escrow, or none
}

Reply debit(ControllerState& s, std::string_view payload)
{
    const auto value = singleValue(payload);
    // A debit larger than the escrow is refused, so the unsigned escrow never wraps below zero:
    // with 500 held, 200 leaves 300 and 600 gets NAK.
    if (!value || *value > s.escrow) return nak();
    s.escrow -= *value;
    return ack();
}

Reply credit(ControllerState& s, std::string_view payload)
{
    const auto value = singleValue(payload);
    // The first API cash limit caps the escrow after the credit: with 500 held and a limit of
    // 1000, crediting 600 would reach 1100 and is refused.
    if (!value || s.escrow + *value > s.apiCashLimit.front()) return nak();
    s.escrow += *value;
    return ack();
}

Reply payoutChange(ControllerState& s, std::string_view)
{
    s.escrow = 0; // the whole escrow is paid out as change
    return ack();
}

Reply closeCardTransaction(ControllerState&, std::string_view)
{
    return ack(); // no card session is ever open here, so there is nothing to end
}

Reply readModeName(ControllerState& s, std::string_view)
{
    return ack(std::string(ModeNames.at(s.systemMode)));
}

Reply readModeDigit(ControllerState& s, std::string_view)
{
    // Gives the mode as an ASCII digit, so mode 2 reads back as "2", unlike the raw byte that
    // writeMode takes.
    return ack(std::string(1, static_cast<char>('0' + s.systemMode)));
}

Reply writeMode(ControllerState& s, std::string_view payload)
{
    // The mode travels as one raw byte, not as a digit.
    if (payload.size() != 1 || static_cast<unsigned char>(payload[0]) >= ModeNames.size())
        return nak();
    // Only bytes 0 to 2 get this far, one for each name in ModeNames, so the lookup in
    // readModeName stays in range.
    s.systemMode = static_cast<std::uint8_t>(payload[0]);
    return ack();
}

Reply restoreDefaults(ControllerState& s, const ControllerState& defaults, std::string_view payload)
{
    // Only "0" and "1" are accepted. The escrow is saved first because the defaults overwrite the
    // whole state.
    if (payload != "0" && payload != "1") return nak();
    const unsigned escrow = s.escrow;
    s = defaults;
    if (payload == "0") // a soft restore keeps the money held; a hard reset does not
        s.escrow = escrow;
    return ack();
}

// Commands that act on the escrow or on the controller as a whole.
struct Action {
    std::uint8_t code;
    Reply (*run)(ControllerState&, std::string_view payload);
};

constexpr std::array<Action, 9> Actions{{
    {sites::ReadEscrow.command, readEscrow},
    {sites::ReadEscrowStatus.command, readEscrowStatus},
    {sites::WriteDebitValue.command, debit},
    {sites::WriteCreditValue.command, credit},
    {sites::PayOutChange.command, payoutChange},
    {sites::CloseCardTransaction.command, closeCardTransaction},
    {sites::ReadSystemMode.command, readModeName},
    {sites::ReadGeneralMode.command, readModeDigit},
    {sites::WriteGeneralMode.command, writeMode},
}};

std::optional<Reply> runNumberSetting(ControllerState& state, std::uint8_t command,
                                      std::string_view payload)
{
    for (const NumberSetting& setting : numberSettings()) {
        if (command == setting.readCode) {
            // A read with a selector must carry the selector alone, so any extra field is refused.
            if (!setting.selector.empty() && payload != setting.selector) return nak();
            return ack(joined(state.*setting.values));
        }
        if (command == setting.writeCode) {
            if (!setting.selector.empty()) {
                // For a selector X, the write "X,5,5,5,0" is stripped to "5,5,5,0" before parsing;
                // X alone, without the comma, is refused.
                const std::string lead = std::string(setting.selector) + ',';
                if (!payload.starts_with(lead)) return nak();
                payload.remove_prefix(lead.size());
            }
            auto values = parseNumbers(payload, setting.ranges);
            if (!values) return nak();
            // The stored vector is replaced only after every field has parsed, so a refused write
            // leaves the old values in place.
            state.*setting.values = std::move(*values);
            return ack();
        }
    }
    return std::nullopt;
}

std::optional<Reply> runTextSetting(ControllerState& state, std::uint8_t command,
                                    std::string_view payload)
{
    for (const TextSetting& setting : TextSettings) {
        if (command == setting.readCode) return ack(state.*setting.text);
        // The ReadOnly check keeps a command byte 0x00 from being taken as a write of a read-only
        // text.
        if (command == setting.writeCode && setting.writeCode != ReadOnly) {
            // A writable text accepts only a payload that isIpv4Address accepts, and stores it as
            // sent.
            if (!isIpv4Address(payload)) return nak();
            state.*setting.text = std::string(payload);
            return ack();
        }
    }
    return std::nullopt;
}

Reply run(ControllerState& state, const ControllerState& defaults, std::uint8_t command,
          std::string_view payload)
{
    // The tables are tried in a fixed order and the first to claim a command answers it, so a code
    // listed in two tables goes to the earlier one. An unclaimed command gets UnknownCommand with
    // no payload.
    if (command == sites::RestoreDefaults.command) return restoreDefaults(state, defaults, payload);
    if (auto reply = runNumberSetting(state, command, payload)) return *reply;
    if (auto reply = runTextSetting(state, command, payload)) return *reply;
    const auto action = std::find_if(Actions.begin(), Actions.end(),
                                     [command](const Action& a) { return a.code == command; });
    if (action != Actions.end()) return action->run(state, payload);
    return {UnknownCommand, {}};
}

} // namespace

std::optional<Bytes> Controller::answer(std::span<const std::uint8_t> request)
{
    if (!isFrame(request)) return std::nullopt;
    const std::uint8_t address = request[AddressOffset];
    const std::size_t length = request[LengthOffset];
    // The checksum is taken over every byte before its own and compared with the last byte. A
    // mismatch is answered before the command is looked at, so the state stays unchanged.
    if (frames::checksum(request.data(), wire::checksumOffset(length)) != request.back())
        return buildFrame(address, BadChecksum, {});
    // isFrame has already matched the request size to LEN, so the payload view spans exactly LEN
    // bytes.
    const std::string_view payload(reinterpret_cast<const char*>(request.data()) + PayloadOffset,
                                   length);
    const Reply reply = run(state_, defaults_, request[CommandOffset], payload);
    return buildFrame(address, reply.code, reply.payload);
}

} // namespace CorvanSim
