#pragma once

#include <cstdint>
#include <string>

// The name of every command the console sends, for people reading traffic: the traffic record,
// the simulator's log. Plain C++ so that the simulator can use it too.
namespace commands {

struct CommandName {
    std::uint8_t command;
    const char* name;
};

inline constexpr CommandName Names[] = {
    {0x80, "Read escrow value"},
    {0x83, "Debit value"},
    {0x84, "Credit value"},
    {0x89, "Write currency pulse values"},
    {0x8A, "Read currency pulse values"},
    {0x90, "Write prices 1-8"},
    {0x91, "Read prices 1-8"},
    {0x92, "Write prices 9-16"},
    {0x93, "Read prices 9-16"},
    {0x99, "Read opto-pulse timings"},
    {0x9A, "Write opto-pulse timings"},
    {0xA2, "Payout change"},
    {0xA4, "Read version"},
    {0xA5, "Read system mode"},
    {0xA7, "Read serial number"},
    {0xA8, "Read system status"},
    {0xAD, "Read escrow status"},
    {0xB0, "Write cash limit"},
    {0xB1, "Read cash limit"},
    {0xB2, "Write IP address"},
    {0xB3, "Read IP address"},
    {0xB4, "Write network and web ports"},
    {0xB5, "Read network and web ports"},
    {0xB6, "Write subnet mask"},
    {0xB7, "Read subnet mask"},
    {0xB8, "Write gateway"},
    {0xB9, "Read gateway"},
    {0xBA, "Read MAC address"},
    {0xC2, "Read system mode (settings)"},
    {0xC3, "Write system mode"},
    {0xD0, "Read time-vend settings"},
    {0xD1, "Write time-vend settings"},
    {0xE6, "Read cash limit (settings)"},
    {0xE7, "Write cash limit (settings)"},
    {0xEE, "Close card transaction"},
    {0xFC, "Restore defaults"},
};

// The command's name, or nullptr for a byte the console never sends.
constexpr const char* name(std::uint8_t command)
{
    for (const CommandName& n : Names)
        if (n.command == command)
            return n.name;
    return nullptr;
}

// "A4h Read version"; a byte without a name is shown as "5Fh".
inline std::string label(std::uint8_t command)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text{Digits[command >> 4], Digits[command & 0x0F], 'h'};
    if (const char* n = name(command))
        text.append(" ").append(n);
    return text;
}

} // namespace commands
