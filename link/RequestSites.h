#pragma once

#include "link/RequestSite.h"

#include <algorithm>
#include <iterator>

// Every command the console sends, one row each, in the order of the pages and their sequences:
// its name, how its request goes out and what happens to its reply. A decoder or builder is
// declared just above the row that runs it: the decoders are defined in session/Decoders.cpp,
// the builders in session/RequestBuilders.cpp. Plain C++, so that the simulator takes the names
// and command bytes from here too.
namespace sites {

using namespace std::chrono_literals;
using enum RequestSite::Address;
using enum RequestSite::Payload;
using enum RequestSite::Reply::When;

// One row per command, kept as a table.
// clang-format off

// ---- Card values
session::Decoded decodeEscrow(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadEscrow{.command = 0x80, .name = "Read escrow value",
    .address = Frame, .payload = Empty, .statusText = "80h Read Escrow - Sent", .pause = 2ms,
    .reply = {.when = IfPayload, .decode = decodeEscrow}};
inline constexpr RequestSite WriteDebitValue{.command = 0x83, .name = "Debit value",
    .address = Frame, .payload = Text, .statusText = "83h Write Debit Value - Sent",
    .reply = {.when = OnlyLogged}};
inline constexpr RequestSite WriteCreditValue{.command = 0x84, .name = "Credit value",
    .address = Frame, .payload = Text, .statusText = "84h Write Credit Value - Sent",
    .reply = {.when = OnlyLogged}};
session::Decoded decodeEscrowStatus(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadEscrowStatus{.command = 0xAD, .name = "Read escrow status",
    .address = Fixed01, .payload = Empty, .statusText = "ADh Read Escrow Status - Sent",
    .pause = 5ms,
    .reply = {.when = IfPayload, .decode = decodeEscrowStatus}};
inline constexpr RequestSite CloseCardTransaction{.command = 0xEE,
    .name = "Close card transaction",
    .address = Frame, .payload = Empty, .statusText = "EEh Close CC Trans. - Sent", .pause = 2ms,
    .reply = {.when = OnlyLogged}};

// ---- Device identity and status
session::Decoded decodeVersion(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadVersion{.command = 0xA4, .name = "Read version",
    .address = Fixed01, .payload = Empty, .statusText = "A4h Read Version - Sent", .pause = 5ms,
    .reply = {.when = IfPayload, .decode = decodeVersion}};
session::Decoded decodeSystemMode(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadSystemMode{.command = 0xA5, .name = "Read system mode",
    .address = Frame, .payload = Empty, .statusText = "A5h Read System Mode - Sent", .pause = 2ms,
    .reply = {.when = IfPayload, .decode = decodeSystemMode}};
session::Decoded decodeSerialNumber(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadSerialNumber{.command = 0xA7, .name = "Read serial number",
    .address = Frame, .payload = Empty, .statusText = "A7h Read Serial # - Sent", .pause = 2ms,
    .reply = {.when = IfPayload, .decode = decodeSerialNumber}};
session::Decoded decodeSystemStatus(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadSystemStatus{.command = 0xA8, .name = "Read system status",
    .address = Frame, .payload = Empty, .statusText = "A8h Read Sys Stat - Sent", .pause = 2ms,
    .reply = {.when = IfPayload, .decode = decodeSystemStatus}};

// ---- Cash limit, payout and restore. This cash limit pair is separate from the General
// page's (E6h, E7h): neither touches the other's value.
inline constexpr RequestSite WriteCashLimit{.command = 0xB0, .name = "Write cash limit",
    .address = Frame, .payload = Text, .statusText = "B0h Write Max Cash Value - Sent",
    .reply = {.when = OnlyLogged}};
session::Decoded decodeCashLimit(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadCashLimit{.command = 0xB1, .name = "Read cash limit",
    .address = Frame, .payload = Empty, .statusText = "B1h Read Max Cash Value - Sent",
    .pause = 2ms,
    .reply = {.when = IfPayload, .decode = decodeCashLimit}};
inline constexpr RequestSite PayOutChange{.command = 0xA2, .name = "Payout change",
    .address = Frame, .payload = Empty, .statusText = "A2h Payout Change - Sent", .pause = 2ms,
    .reply = {.when = OnlyLogged}};
inline constexpr RequestSite RestoreDefaults{.command = 0xFC, .name = "Restore defaults",
    .address = Fixed01, .payload = OneByte, .statusText = "FCh Restore to Defaults - Sent",
    .pause = 5ms, .emptiesLogs = true,
    .reply = {.when = OnlyLogged}};

// ---- General read sequence: C2h, E6h, 8Ah. Each step needs a reply with a payload.
session::Decoded decodeGeneralMode(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadGeneralMode{.command = 0xC2,
    .name = "Read system mode (settings)",
    .address = Fixed01, .payload = Empty, .statusText = "C2h Read System Mode - Sent",
    .pause = 5ms, .emptiesLogs = true,
    .reply = {.when = IfPayload, .decode = decodeGeneralMode, .next = 0xE6}};
session::Decoded decodeGeneralCashLimit(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadGeneralCashLimit{.command = 0xE6,
    .name = "Read cash limit (settings)",
    .address = Frame, .payload = Empty, .statusText = "E6h Read MaxCash - Sent", .pause = 5ms,
    .reply = {.when = IfPayload, .decode = decodeGeneralCashLimit,
        .next = 0x8A}};
session::Decoded decodeCurrencyPulses(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadPulseValues{.command = 0x8A,
    .name = "Read currency pulse values",
    .address = Fixed01, .payload = Empty, .statusText = "8Ah Read Currency Pulse Value - Sent",
    .pause = 5ms,
    .reply = {.when = IfPayload, .decode = decodeCurrencyPulses}};

// ---- General write sequence: C3h, E7h, 89h. Any reply continues.
QByteArray buildSystemMode(session::ValueReader& values);
inline constexpr RequestSite WriteGeneralMode{.command = 0xC3, .name = "Write system mode",
    .address = Fixed01, .payload = OneByte, .statusText = "C3h Write System Mode - Sent",
    .pause = 5ms, .emptiesLogs = true,
    .build = buildSystemMode,
    .reply = {.when = Always, .next = 0xE7}};
QByteArray buildGeneralCashLimit(session::ValueReader& values);
inline constexpr RequestSite WriteGeneralCashLimit{.command = 0xE7,
    .name = "Write cash limit (settings)",
    .address = Frame, .payload = Text, .statusText = "E7h Write MaxCash - Sent", .pause = 5ms,
    .build = buildGeneralCashLimit,
    .reply = {.when = Always, .next = 0x89}};
QByteArray buildPulseValues(session::ValueReader& values);
inline constexpr RequestSite WritePulseValues{.command = 0x89,
    .name = "Write currency pulse values",
    .address = Fixed01, .payload = Text, .statusText = "89h Write Currency Pulse Value - Sent",
    .build = buildPulseValues,
    .reply = {.when = OnlyLogged}};

// ---- Prices
session::Decoded decodePrices1(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadPrices1{.command = 0x91, .name = "Read prices 1-8",
    .address = Frame, .payload = OneByte, .statusText = "91h Read Prices - Sent", .pause = 2ms,
    .fixed = "0",
    .reply = {.when = IfPayload, .decode = decodePrices1}};
session::Decoded decodePrices2(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadPrices2{.command = 0x93, .name = "Read prices 9-16",
    .address = Frame, .payload = OneByte, .statusText = "93h Read Prices - Sent", .pause = 2ms,
    .fixed = "0",
    .reply = {.when = IfPayload, .decode = decodePrices2}};
QByteArray buildPrices1(session::ValueReader& values);
inline constexpr RequestSite WritePrices1{.command = 0x90, .name = "Write prices 1-8",
    .address = Frame, .payload = Text, .statusText = "90h Write Prices - Sent",
    .build = buildPrices1,
    .reply = {.when = OnlyLogged}};
QByteArray buildPrices2(session::ValueReader& values);
inline constexpr RequestSite WritePrices2{.command = 0x92, .name = "Write prices 9-16",
    .address = Frame, .payload = Text, .statusText = "92h Write Prices - Sent",
    .build = buildPrices2,
    .reply = {.when = OnlyLogged}};

// ---- Timing read: 99h, then D0h on a reply with a payload.
session::Decoded decodeTiming(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadTimings{.command = 0x99, .name = "Read opto-pulse timings",
    .address = Frame, .payload = Text, .statusText = "99h Read Timings1 - Sent", .pause = 2ms,
    .fixed = "1",
    .reply = {.when = IfPayload, .decode = decodeTiming, .next = 0xD0}};
session::Decoded decodeTimeVend(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadTimeVend{.command = 0xD0, .name = "Read time-vend settings",
    .address = Fixed01, .payload = Empty, .statusText = "D0h Read TimeVend Timer Value - Sent",
    .pause = 5ms,
    .reply = {.when = IfPayload, .decode = decodeTimeVend}};

// ---- Timing write: 9Ah, then D1h on any reply.
QByteArray buildTimings(session::ValueReader& values);
inline constexpr RequestSite WriteTimings{.command = 0x9A, .name = "Write opto-pulse timings",
    .address = Frame, .payload = Text, .statusText = "9Ah Write Timings1 - Sent",
    .build = buildTimings, .echoesPayload = true,
    .reply = {.when = Always, .next = 0xD1}};
QByteArray buildTimeVend(session::ValueReader& values);
inline constexpr RequestSite WriteTimeVend{.command = 0xD1, .name = "Write time-vend settings",
    .address = Fixed01, .payload = Text, .statusText = "D1h Write TimeVend Values - Sent",
    .build = buildTimeVend,
    .reply = {.when = OnlyLogged}};

// ---- Network read sequence: B3h, B5h, B7h, B9h, BAh; each step needs a reply with a payload
// and goes to 01h.
session::Decoded decodeIPAddress(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadIpAddress{.command = 0xB3, .name = "Read IP address",
    .address = Frame, .payload = Empty, .statusText = "B3h Read Network IP Address - Sent",
    .pause = 2ms,
    .reply = {.when = IfPayload, .decode = decodeIPAddress, .next = 0xB5}};
session::Decoded decodePorts(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadPorts{.command = 0xB5, .name = "Read network and web ports",
    .address = Fixed01, .payload = Empty, .statusText = "B5 - Read Web Port - Sent", .pause = 5ms,
    .reply = {.when = IfPayload, .decode = decodePorts, .next = 0xB7}};
session::Decoded decodeSubnet(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadSubnet{.command = 0xB7, .name = "Read subnet mask",
    .address = Fixed01, .payload = Empty, .statusText = "B7h - Read Subnet Address - Sent",
    .pause = 5ms,
    .reply = {.when = IfPayload, .decode = decodeSubnet, .next = 0xB9}};
session::Decoded decodeGateway(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadGateway{.command = 0xB9, .name = "Read gateway",
    .address = Fixed01, .payload = Empty, .statusText = "B9h - Read Gateway Address - Sent",
    .pause = 5ms,
    .reply = {.when = IfPayload, .decode = decodeGateway, .next = 0xBA}};
session::Decoded decodeMacAddress(QByteArrayView payload, session::FieldSlots& fields);
inline constexpr RequestSite ReadMacAddress{.command = 0xBA, .name = "Read MAC address",
    .address = Fixed01, .payload = Empty, .statusText = "BAh - Read MAC Address - Sent",
    .pause = 5ms,
    .reply = {.when = IfPayload, .decode = decodeMacAddress}};

// ---- Network write sequence: B2h, B4h, B6h, B8h; any reply continues, to the address the
// reply came from.
QByteArray buildIpAddress(session::ValueReader& values);
inline constexpr RequestSite WriteIpAddress{.command = 0xB2, .name = "Write IP address",
    .address = Frame, .payload = Text, .statusText = "B2h Write Nework IP Address - Sent",
    .build = buildIpAddress,
    .reply = {.when = Always, .next = 0xB4}};
QByteArray buildPorts(session::ValueReader& values);
inline constexpr RequestSite WritePorts{.command = 0xB4, .name = "Write network and web ports",
    .address = Frame, .payload = Text, .statusText = "B4h Write Nework Port & Web Port - Sent",
    .build = buildPorts,
    .reply = {.when = Always, .next = 0xB6}};
QByteArray buildSubnet(session::ValueReader& values);
inline constexpr RequestSite WriteSubnet{.command = 0xB6, .name = "Write subnet mask",
    .address = Frame, .payload = Text, .statusText = "B6h Write Subnet Address",
    .build = buildSubnet,
    .reply = {.when = Always, .next = 0xB8}};
QByteArray buildGateway(session::ValueReader& values);
inline constexpr RequestSite WriteGateway{.command = 0xB8, .name = "Write gateway",
    .address = Frame, .payload = Text, .statusText = "B8h Write Gateway - Sent",
    .build = buildGateway,
    .reply = {.when = OnlyLogged}};

// Every row above. The tick looks a reply's handling up here, and the traffic record and the
// simulator take the names from here.
inline constexpr const RequestSite* All[] = {
    &ReadEscrow, &WriteDebitValue, &WriteCreditValue, &ReadEscrowStatus, &CloseCardTransaction,
    &ReadVersion, &ReadSystemMode, &ReadSerialNumber, &ReadSystemStatus,
    &WriteCashLimit, &ReadCashLimit, &PayOutChange, &RestoreDefaults,
    &ReadGeneralMode, &ReadGeneralCashLimit, &ReadPulseValues,
    &WriteGeneralMode, &WriteGeneralCashLimit, &WritePulseValues,
    &ReadPrices1, &ReadPrices2, &WritePrices1, &WritePrices2,
    &ReadTimings, &ReadTimeVend, &WriteTimings, &WriteTimeVend,
    &ReadIpAddress, &ReadPorts, &ReadSubnet, &ReadGateway, &ReadMacAddress,
    &WriteIpAddress, &WritePorts, &WriteSubnet, &WriteGateway,
};

// clang-format on

// The row that sends command, or nullptr for a byte the console never sends.
constexpr const RequestSite* find(std::uint8_t command)
{
    for (const RequestSite* site : All)
        if (site->command == command) return site;
    return nullptr;
}

// A row says what happens to its reply: only logged, with neither decoder nor next request, or
// run by a condition, with at least one of them; a next request is a row of the table.
constexpr bool replyStated(const RequestSite::Reply& reply)
{
    const bool handled = reply.decode || reply.next != 0;
    const bool nextIsARow =
        reply.next == 0 || std::any_of(std::begin(All), std::end(All), [&](const RequestSite* s) {
            return s->command == reply.next;
        });
    return reply.when == OnlyLogged ? !handled : reply.when != Unstated && handled && nextIsARow;
}

// Each command has one row, with a name, a status text and its reply stated. Rows are told
// apart by command, not by address: a sanitizer build cannot compare two objects' addresses at
// compile time.
constexpr bool everyRowComplete()
{
    return std::all_of(std::begin(All), std::end(All), [](const RequestSite* site) {
        const auto sameCommand = [site](const RequestSite* other) {
            return other->command == site->command;
        };
        return std::count_if(std::begin(All), std::end(All), sameCommand) == 1 &&
               site->name[0] != '\0' && site->statusText[0] != '\0' && replyStated(site->reply);
    });
}
static_assert(everyRowComplete(), "each command has one row, named, with its reply stated");

} // namespace sites
