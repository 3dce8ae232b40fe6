#pragma once

#include "link/RequestSite.h"

// Every request the console sends, one row per command, in the order of the pages and their
// sequences. Page handlers and chain steps send these by name and build their payloads
// themselves; the dispatch table (link/Dispatch.cpp) says what happens to each reply.
namespace sites {

using namespace std::chrono_literals;
using enum RequestSite::Address;
using enum RequestSite::Payload;

// One row per site, kept as a table.
// clang-format off

// ---- Card values (operations/CardValues.cpp)
inline constexpr RequestSite ReadEscrow{.command = 0x80, .address = Frame, .payload = Empty,
    .statusText = "80h Read Escrow - Sent", .pause = 2ms};
inline constexpr RequestSite WriteDebitValue{.command = 0x83, .address = Frame, .payload = Text,
    .statusText = "83h Write Debit Value - Sent"};
inline constexpr RequestSite WriteCreditValue{.command = 0x84, .address = Frame, .payload = Text,
    .statusText = "84h Write Credit Value - Sent"};
inline constexpr RequestSite ReadEscrowStatus{.command = 0xAD, .address = Fixed01,
    .payload = Empty, .statusText = "ADh Read Escrow Status - Sent", .pause = 5ms};
inline constexpr RequestSite CloseCardTransaction{.command = 0xEE, .address = Frame,
    .payload = Empty, .statusText = "EEh Close CC Trans. - Sent", .pause = 2ms};

// ---- Device identity and status (operations/DeviceIdentity.cpp)
inline constexpr RequestSite ReadVersion{.command = 0xA4, .address = Fixed01, .payload = Empty,
    .statusText = "A4h Read Version - Sent", .pause = 5ms};
inline constexpr RequestSite ReadSystemMode{.command = 0xA5, .address = Frame, .payload = Empty,
    .statusText = "A5h Read System Mode - Sent", .pause = 2ms};
inline constexpr RequestSite ReadSerialNumber{.command = 0xA7, .address = Frame,
    .payload = Empty, .statusText = "A7h Read Serial # - Sent", .pause = 2ms};
inline constexpr RequestSite ReadSystemStatus{.command = 0xA8, .address = Frame,
    .payload = Empty, .statusText = "A8h Read Sys Stat - Sent", .pause = 2ms};

// ---- Cash limit, payout and restore (operations/CashLimit.cpp). This cash limit pair is
// separate from the General page's (E6h, E7h): neither touches the other's controls.
inline constexpr RequestSite WriteCashLimit{.command = 0xB0, .address = Frame, .payload = Text,
    .statusText = "B0h Write Max Cash Value - Sent"};
inline constexpr RequestSite ReadCashLimit{.command = 0xB1, .address = Frame, .payload = Empty,
    .statusText = "B1h Read Max Cash Value - Sent", .pause = 2ms};
inline constexpr RequestSite PayOutChange{.command = 0xA2, .address = Frame, .payload = Empty,
    .statusText = "A2h Payout Change - Sent", .pause = 2ms};
inline constexpr RequestSite RestoreDefaults{.command = 0xFC, .address = Fixed01,
    .payload = OneByte, .statusText = "FCh Restore to Defaults - Sent", .pause = 5ms,
    .emptiesLogs = true};

// ---- General read sequence: C2h, E6h, 8Ah (configuration/GeneralSettings.cpp, then
// CurrencyPulses.cpp). Each step needs a reply with a payload.
inline constexpr RequestSite ReadGeneralMode{.command = 0xC2, .address = Fixed01,
    .payload = Empty, .statusText = "C2h Read System Mode - Sent", .pause = 5ms,
    .emptiesLogs = true};
inline constexpr RequestSite ReadGeneralCashLimit{.command = 0xE6, .address = Frame,
    .payload = Empty, .statusText = "E6h Read MaxCash - Sent", .pause = 5ms};
inline constexpr RequestSite ReadPulseValues{.command = 0x8A, .address = Fixed01,
    .payload = Empty, .statusText = "8Ah Read Currency Pulse Value - Sent", .pause = 5ms};

// ---- General write sequence: C3h, E7h, 89h. Any reply continues.
inline constexpr RequestSite WriteGeneralMode{.command = 0xC3, .address = Fixed01,
    .payload = OneByte, .statusText = "C3h Write System Mode - Sent", .pause = 5ms,
    .emptiesLogs = true};
inline constexpr RequestSite WriteGeneralCashLimit{.command = 0xE7, .address = Frame,
    .payload = Text, .statusText = "E7h Write MaxCash - Sent", .pause = 5ms};
inline constexpr RequestSite WritePulseValues{.command = 0x89, .address = Fixed01,
    .payload = Text, .statusText = "89h Write Currency Pulse Value - Sent"};

// ---- Prices (configuration/Prices.cpp)
inline constexpr RequestSite ReadPrices1{.command = 0x91, .address = Frame, .payload = OneByte,
    .statusText = "91h Read Prices - Sent", .pause = 2ms};
inline constexpr RequestSite ReadPrices2{.command = 0x93, .address = Frame, .payload = OneByte,
    .statusText = "93h Read Prices - Sent", .pause = 2ms};
inline constexpr RequestSite WritePrices1{.command = 0x90, .address = Frame, .payload = Text,
    .statusText = "90h Write Prices - Sent"};
inline constexpr RequestSite WritePrices2{.command = 0x92, .address = Frame, .payload = Text,
    .statusText = "92h Write Prices - Sent"};

// ---- Timing read: 99h, then D0h on a reply with a payload (configuration/Timing.cpp, then
// TimeVend.cpp).
inline constexpr RequestSite ReadTimings{.command = 0x99, .address = Frame, .payload = Text,
    .statusText = "99h Read Timings1 - Sent", .pause = 2ms};
inline constexpr RequestSite ReadTimeVend{.command = 0xD0, .address = Fixed01, .payload = Empty,
    .statusText = "D0h Read TimeVend Timer Value - Sent", .pause = 5ms};

// ---- Timing write: 9Ah, then D1h on any reply.
inline constexpr RequestSite WriteTimings{.command = 0x9A, .address = Frame, .payload = Text,
    .statusText = "9Ah Write Timings1 - Sent"};
inline constexpr RequestSite WriteTimeVend{.command = 0xD1, .address = Fixed01, .payload = Text,
    .statusText = "D1h Write TimeVend Values - Sent"};

// ---- Network read sequence: B3h, B5h, B7h, B9h, BAh; each step needs a reply with a payload
// and goes to 01h (network/NetworkSettings.cpp).
inline constexpr RequestSite ReadIpAddress{.command = 0xB3, .address = Frame, .payload = Empty,
    .statusText = "B3h Read Network IP Address - Sent", .pause = 2ms};
inline constexpr RequestSite ReadPorts{.command = 0xB5, .address = Fixed01, .payload = Empty,
    .statusText = "B5 - Read Web Port - Sent", .pause = 5ms};
inline constexpr RequestSite ReadSubnet{.command = 0xB7, .address = Fixed01, .payload = Empty,
    .statusText = "B7h - Read Subnet Address - Sent", .pause = 5ms};
inline constexpr RequestSite ReadGateway{.command = 0xB9, .address = Fixed01, .payload = Empty,
    .statusText = "B9h - Read Gateway Address - Sent", .pause = 5ms};
inline constexpr RequestSite ReadMacAddress{.command = 0xBA, .address = Fixed01,
    .payload = Empty, .statusText = "BAh - Read MAC Address - Sent", .pause = 5ms};

// ---- Network write sequence: B2h, B4h, B6h, B8h; any reply continues, to the address the
// reply came from.
inline constexpr RequestSite WriteIpAddress{.command = 0xB2, .address = Frame, .payload = Text,
    .statusText = "B2h Write Nework IP Address - Sent"};
inline constexpr RequestSite WritePorts{.command = 0xB4, .address = Frame, .payload = Text,
    .statusText = "B4h Write Nework Port & Web Port - Sent"};
inline constexpr RequestSite WriteSubnet{.command = 0xB6, .address = Frame, .payload = Text,
    .statusText = "B6h Write Subnet Address"};
inline constexpr RequestSite WriteGateway{.command = 0xB8, .address = Frame, .payload = Text,
    .statusText = "B8h Write Gateway - Sent"};

// Every site above; the dispatch table checks at compile time that each has a reply row or is
// in RepliesOnlyLogged.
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

// Requests whose replies are logged and nothing else: no decoder reads them, no step follows.
inline constexpr const RequestSite* RepliesOnlyLogged[] = {
    &WriteDebitValue, &WriteCreditValue, &CloseCardTransaction, &WriteCashLimit, &PayOutChange,
    &RestoreDefaults, &WritePulseValues, &WritePrices1, &WritePrices2, &WriteTimeVend,
    &WriteGateway,
};

// clang-format on

} // namespace sites
