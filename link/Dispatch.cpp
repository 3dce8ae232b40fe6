#include "console/MainScreenCardDispenser.h"
#include "link/CommandNames.h"
#include "link/RequestSites.h"

#include <algorithm>
#include <iterator>

namespace {

using Row = TMainScreen::DispatchRow;

constexpr const RequestSite* siteOf(const RequestSite* site)
{
    return site;
}
constexpr const RequestSite* siteOf(const Row& row)
{
    return row.sent;
}

template <typename List> constexpr int countCommand(const List& list, std::uint8_t command)
{
    return static_cast<int>(std::count_if(std::begin(list), std::end(list), [command](auto& e) {
        return siteOf(e)->command == command;
    }));
}

// By command, not by address: a sanitizer build cannot compare two objects' addresses at
// compile time, and each command has one site (checked below).
template <typename List> constexpr bool allListed(const List& list)
{
    return std::all_of(std::begin(list), std::end(list),
                       [](auto& e) { return countCommand(sites::All, siteOf(e)->command) == 1; });
}

// Each command is sent by exactly one site, which has either one reply row or is only logged,
// and has a name for the traffic record and the simulator.
template <typename Table> constexpr bool everySiteAnswered(const Table& table)
{
    return allListed(table) && allListed(sites::RepliesOnlyLogged) &&
           std::all_of(std::begin(sites::All), std::end(sites::All), [&](const RequestSite* s) {
               return countCommand(sites::All, s->command) == 1 &&
                      countCommand(table, s->command) +
                              countCommand(sites::RepliesOnlyLogged, s->command) ==
                          1 &&
                      commands::name(s->command) != nullptr;
           });
}

} // namespace

const TMainScreen::DispatchRow* TMainScreen::findDispatchRow(std::uint8_t command)
{
    using S = TMainScreen;
    // What happens to a reply, by the request that was sent last: the decoder that reads it into
    // its page and, for a sequence, the chain step that sends the next request. One row per reply;
    // the requests without a row are in sites::RepliesOnlyLogged.
    static constexpr Row Table[] = {
        {.sent = &sites::ReadEscrow, .needsPayload = true, .decode = &S::decodeEscrow},
        {.sent = &sites::ReadEscrowStatus, .needsPayload = true, .decode = &S::decodeEscrowStatus},
        {.sent = &sites::ReadVersion, .needsPayload = true, .decode = &S::decodeVersion},
        {.sent = &sites::ReadSystemMode, .needsPayload = true, .decode = &S::decodeSystemMode},
        {.sent = &sites::ReadSerialNumber, .needsPayload = true, .decode = &S::decodeSerialNumber},
        {.sent = &sites::ReadSystemStatus, .needsPayload = true, .decode = &S::decodeSystemStatus},
        {.sent = &sites::ReadCashLimit, .needsPayload = true, .decode = &S::decodeCashLimit},

        // General read: C2h, E6h, 8Ah
        {.sent = &sites::ReadGeneralMode,
         .needsPayload = true,
         .decode = &S::decodeGeneralMode,
         .chain = &S::sendGeneralCashLimitRead},
        {.sent = &sites::ReadGeneralCashLimit,
         .needsPayload = true,
         .decode = &S::decodeGeneralCashLimit,
         .chain = &S::sendCurrencyPulseRead},
        {.sent = &sites::ReadPulseValues, .needsPayload = true, .decode = &S::decodeCurrencyPulses},
        // General write: C3h, E7h, 89h
        {.sent = &sites::WriteGeneralMode,
         .needsPayload = false,
         .chain = &S::sendGeneralCashLimitWrite},
        {.sent = &sites::WriteGeneralCashLimit,
         .needsPayload = false,
         .chain = &S::sendCurrencyPulseWrite},

        {.sent = &sites::ReadPrices1, .needsPayload = true, .decode = &S::decodePrices1},
        {.sent = &sites::ReadPrices2, .needsPayload = true, .decode = &S::decodePrices2},

        // Timing read: 99h, D0h; timing write: 9Ah, D1h
        {.sent = &sites::ReadTimings,
         .needsPayload = true,
         .decode = &S::decodeTiming,
         .chain = &S::sendTimeVendRead},
        {.sent = &sites::ReadTimeVend, .needsPayload = true, .decode = &S::decodeTimeVend},
        {.sent = &sites::WriteTimings, .needsPayload = false, .chain = &S::sendTimeVendWrite},

        // Network read: B3h, B5h, B7h, B9h, BAh
        {.sent = &sites::ReadIpAddress,
         .needsPayload = true,
         .decode = &S::decodeIPAddress,
         .chain = &S::sendPortsRead},
        {.sent = &sites::ReadPorts,
         .needsPayload = true,
         .decode = &S::decodePorts,
         .chain = &S::sendSubnetRead},
        {.sent = &sites::ReadSubnet,
         .needsPayload = true,
         .decode = &S::decodeSubnet,
         .chain = &S::sendGatewayRead},
        {.sent = &sites::ReadGateway,
         .needsPayload = true,
         .decode = &S::decodeGateway,
         .chain = &S::sendMacAddressRead},
        {.sent = &sites::ReadMacAddress, .needsPayload = true, .decode = &S::decodeMacAddress},
        // Network write: B2h, B4h, B6h, B8h
        {.sent = &sites::WriteIpAddress, .needsPayload = false, .chain = &S::sendPortsWrite},
        {.sent = &sites::WritePorts, .needsPayload = false, .chain = &S::sendSubnetWrite},
        {.sent = &sites::WriteSubnet, .needsPayload = false, .chain = &S::sendGatewayWrite},
    };
    static_assert(everySiteAnswered(Table), "each request has one site, and one reply row or none");

    const auto row = std::find_if(std::begin(Table), std::end(Table),
                                  [command](const Row& r) { return r.sent->command == command; });
    return row == std::end(Table) ? nullptr : row;
}
