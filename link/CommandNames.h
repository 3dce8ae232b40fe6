#pragma once

#include "link/RequestSites.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

// The names of the commands the console sends, for people reading traffic: the traffic record,
// the profiles window, the simulator's log. Taken from the rows of link/RequestSites.h, by
// command byte.
namespace commands {

struct CommandName {
    std::uint8_t command;
    const char* name;
};

consteval auto namesByCommand()
{
    std::array<CommandName, std::size(sites::All)> names{};
    std::transform(std::begin(sites::All), std::end(sites::All), names.begin(),
                   [](const RequestSite* site) {
                       return CommandName{site->command, site->name};
                   });
    std::sort(names.begin(), names.end(),
              [](const CommandName& a, const CommandName& b) { return a.command < b.command; });
    return names;
}

inline constexpr auto Names = namesByCommand();

// The command's name, or nullptr for a byte the console never sends.
constexpr const char* name(std::uint8_t command)
{
    for (const CommandName& n : Names)
        if (n.command == command) return n.name;
    return nullptr;
}

// "A4h Read version"; a byte without a name is shown as "5Fh".
inline std::string label(std::uint8_t command)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text{Digits[command >> 4], Digits[command & 0x0F], 'h'};
    if (const char* n = name(command)) text.append(" ").append(n);
    return text;
}

} // namespace commands
