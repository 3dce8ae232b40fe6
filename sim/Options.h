#pragma once

#include "sim/ControllerState.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace CorvanSim {

// What the command line asks of the simulator: where to listen and which faults to show.
struct Options {
    std::string device;                 // empty: a new pseudo-terminal
    std::string link;                   // empty: no symbolic link
    unsigned baud = 19200;              // only for a device
    std::optional<unsigned> splitGapMs; // alone: every reply is split
    unsigned badChecksumEvery = 0;      // 0: every checksum right
    unsigned delayMs = 0;
    unsigned lineRate = 0;                 // baud the line is paced at; 0: not paced
    std::chrono::nanoseconds turnaround{}; // the controller's own time before it answers
    std::set<std::uint8_t> silent;         // commands left unanswered
    std::set<std::uint8_t> refuse;         // commands answered with NAK, not carried out
    std::set<std::uint8_t> badChecksum;    // commands whose replies carry a wrong checksum
    std::set<std::uint8_t> split;          // commands whose replies come in two parts
    std::size_t garbage = 0;               // bytes before each reply
    double chaosRate = 0;                  // share of requests given a random fault
    std::optional<std::uint32_t> seed;     // of the random faults; none: one is drawn
    ControllerState state;                 // what the controller holds at start
    bool log = false;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line was understood
};

// Reads the arguments after the program name; both "--name value" and "--name=value" work.
// A later --set of the same value wins.
ParsedOptions parseOptions(std::span<const std::string_view> arguments);

// The --help text: one line per option, then the values --set knows with their defaults.
std::string usageText();

} // namespace CorvanSim
