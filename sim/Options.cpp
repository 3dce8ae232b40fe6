/*
 * Turns command-line arguments into Options through one table of option rows, which also drives
 * the help text. parseOptions matches each argument by long or short name and takes a value
 * written after "=" or from the next argument. It hands that value to the row's apply function,
 * and the first failure sets an error and stops, leaving later arguments unread. The helpers above
 * the rows parse decimal and hexadecimal numbers, shares and fractional milliseconds, and each
 * refuses a text it does not consume whole.
 */
#include "sim/Options.h"

#include "sim/StateSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace CorvanSim {

namespace {

// The upper bound for every millisecond option: one minute.
constexpr unsigned MaxMilliseconds = 60000;
constexpr unsigned MinLineRate = 50;      // baud: the slowest line a UART is set to
constexpr unsigned MaxLineRate = 4000000; // baud: the fastest
constexpr std::size_t MaxGarbage = 1000;

// For an unsigned value from_chars takes no sign or leading space, and its out-of-range error is
// refused, as is any text left after the digits: "12ms" and "" give none, as does any value
// outside min to max.
std::optional<unsigned> number(std::string_view text, unsigned min, unsigned max, int base = 10)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < min ||
        value > max)
        return std::nullopt;
    return value;
}

// A command byte in hexadecimal: "A4", "a4h" or "0xA4".
std::optional<unsigned> commandByte(std::string_view text)
{
    // Both the prefix and the suffix are stripped, so "0xA4h" is accepted too, while "h" alone
    // leaves an empty text and is refused.
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    if (text.ends_with('h') || text.ends_with('H')) text.remove_suffix(1);
    return number(text, 0, 0xFF, 16);
}

bool addCommand(std::set<std::uint8_t>& into, std::string_view text)
{
    const auto command = commandByte(text);
    // A byte named twice is stored once in the set.
    if (command) into.insert(static_cast<std::uint8_t>(*command));
    return command.has_value();
}

// A share written as a decimal fraction: above 0, at most 1.
std::optional<double> rate(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The negated test also refuses a NaN, which from_chars reads from "nan", since every
    // comparison with it is false; "inf" fails the upper bound.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !(value > 0 && value <= 1))
        return std::nullopt;
    return value;
}

// Milliseconds with a fraction, such as 0.5, at most a minute, to the nanosecond.
std::optional<std::chrono::nanoseconds> fractionalMilliseconds(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !(value >= 0 && value <= MaxMilliseconds))
        return std::nullopt;
    // Rounds to the nearest nanosecond: "0.5" gives 500000 ns, and the 60000 ms ceiling gives 6e10
    // ns, well inside the range of long long.
    return std::chrono::nanoseconds(std::llround(value * 1e6));
}

template <typename V, typename T> bool store(std::optional<V> value, T& into)
{
    // The field changes only when a value was parsed, and the returned flag becomes the row's
    // verdict, so a refused value leaves the earlier one in place.
    if (value) into = static_cast<T>(*value);
    return value.has_value();
}

// One option: its name and short name, the name of its value (empty for a switch), its help
// line, and how it changes the options (false when the value is not acceptable).
struct OptionRow {
    std::string_view name;
    std::string_view shortName;
    std::string_view value;
    std::string_view help;
    bool (*apply)(Options&, std::string_view);
};

// Rows are searched in this order by parseOptions and listed in this order by usageText.
constexpr std::array<OptionRow, 19> OptionRows{{
    {"--device", "", "PATH", "answer on this serial device instead of a new pseudo-terminal",
     [](Options& o, std::string_view v) {
         o.device = v;
         return !v.empty();
     }},
    {"--baud", "", "RATE", "baud rate of --device: 9600 or 19200 (default 19200)",
     [](Options& o, std::string_view v) {
         const auto rate = number(v, 9600, 19200);
         // The range check lets 14400 through, so only the two named rates are kept after it; a
         // nullopt compares unequal to both.
         return (rate == 9600u || rate == 19200u) && store(rate, o.baud);
     }},
    {"--link", "", "PATH", "keep a symbolic link to the port at PATH while running",
     [](Options& o, std::string_view v) {
         o.link = v;
         return !v.empty();
     }},
    {"--set", "", "NAME=VALUE", "start with this value instead of the default (see below)",
     [](Options& o, std::string_view v) { return applySetting(o.state, v).empty(); }},
    {"--split-gap", "", "MS", "write each reply (only --split's if given) in two parts MS ms apart",
     [](Options& o, std::string_view v) {
         return store(number(v, 0, MaxMilliseconds), o.splitGapMs);
     }},
    {"--bad-checksum-every", "", "N", "spoil the checksum of every Nth reply",
     [](Options& o, std::string_view v) {
         return store(number(v, 1, 1000000), o.badChecksumEvery);
     }},
    {"--delay", "", "MS", "wait MS milliseconds before each reply",
     [](Options& o, std::string_view v) {
         return store(number(v, 0, MaxMilliseconds), o.delayMs);
     }},
    {"--line-rate", "", "BAUD", "pace the line at BAUD baud, ten bits a byte each way (below)",
     [](Options& o, std::string_view v) {
         return store(number(v, MinLineRate, MaxLineRate), o.lineRate);
     }},
    {"--turnaround", "", "MS", "answer MS ms (0.5 too) after a request's end at the earliest",
     [](Options& o, std::string_view v) { return store(fractionalMilliseconds(v), o.turnaround); }},
    {"--silent", "", "CMD", "never answer the command CMD",
     [](Options& o, std::string_view v) { return addCommand(o.silent, v); }},
    {"--refuse", "", "CMD", "answer CMD with NAK and leave it undone",
     [](Options& o, std::string_view v) { return addCommand(o.refuse, v); }},
    {"--bad-checksum", "", "CMD", "spoil the checksum of every reply to CMD",
     [](Options& o, std::string_view v) { return addCommand(o.badChecksum, v); }},
    {"--split", "", "CMD", "write replies to CMD in two parts, 200 ms or --split-gap apart",
     [](Options& o, std::string_view v) { return addCommand(o.split, v); }},
    {"--garbage", "", "N", "send N bytes of line noise (never 02h) before each reply",
     [](Options& o, std::string_view v) { return store(number(v, 0, MaxGarbage), o.garbage); }},
    {"--chaos", "", "RATE", "give a share RATE (0 to 1, e.g. 0.05) of the requests a random fault",
     [](Options& o, std::string_view v) { return store(rate(v), o.chaosRate); }},
    {"--seed", "", "N", "seed of --chaos, to repeat a run exactly (default: drawn, printed)",
     [](Options& o, std::string_view v) {
         return store(number(v, 0, std::numeric_limits<std::uint32_t>::max()), o.seed);
     }},
    {"--log", "", "", "print each request and reply with time and command on standard error",
     [](Options& o, std::string_view) {
         o.log = true;
         return true;
     }},
    {"--help", "-h", "", "show this help and exit",
     [](Options& o, std::string_view) {
         o.help = true;
         return true;
     }},
    {"--version", "", "", "show the version and exit",
     [](Options& o, std::string_view) {
         o.version = true;
         return true;
     }},
}};

} // namespace

ParsedOptions parseOptions(std::span<const std::string_view> arguments)
{
    ParsedOptions parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> value;
        // Only the first "=" splits, so "--set=NAME=VALUE" keeps "NAME=VALUE" as the value.
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // An empty name is no option: an option without a short name must not match it.
        const auto row =
            std::find_if(OptionRows.begin(), OptionRows.end(), [name](const OptionRow& s) {
                return !name.empty() && (s.name == name || s.shortName == name);
            });
        if (row == OptionRows.end()) {
            // An argument such as "=5" has an empty name, so it is reported whole and in quotes
            // rather than as a blank name.
            parsed.error = "unknown option " + (name.empty() ? '"' + std::string(arguments[i]) + '"'
                                                             : std::string(name));
            return parsed;
        }
        // A missing inline value is taken from the next argument, whatever it looks like: "--delay
        // --log" reports "--log" as a bad value for --delay.
        if (!row->value.empty() && !value) {
            if (i + 1 == arguments.size()) {
                parsed.error = std::string(name) + " needs a value";
                return parsed;
            }
            value = arguments[++i];
        }
        // A switch written as "--log=1" is refused rather than having its value ignored.
        if (row->value.empty() && value) {
            parsed.error = std::string(name) + " takes no value";
            return parsed;
        }
        // Switches get the empty string, which their apply functions do not read.
        if (!row->apply(parsed.options, value.value_or(""))) {
            parsed.error =
                "bad value for " + std::string(name) + ": " + std::string(value.value_or(""));
            // applySetting gives an empty text when it accepts a value and its complaint
            // otherwise, so calling it again on the same value recovers the reason for the
            // message.
            if (row->name == "--set")
                parsed.error += " (" + applySetting(parsed.options.state, *value) + ")";
            return parsed;
        }
    }
    // A later value of a single option overwrites an earlier one, while the CMD options add to
    // their sets.
    return parsed;
}

namespace {

std::string column(std::string left)
{
    // Pads to 32 characters, or to two spaces past a longer left part, so the help lines align: a
    // 15-character left part grows to 32 and a 40-character one to 42.
    left.resize(std::max<std::size_t>(left.size() + 2, 32), ' ');
    return left;
}

} // namespace

std::string usageText()
{
    std::string text = "Usage: corvan-sim [options]\n"
                       "Simulates a Corvan vend controller on a serial line.\n\n";
    for (const OptionRow& row : OptionRows) {
        std::string left = "  ";
        if (!row.shortName.empty()) left += std::string(row.shortName) + ", ";
        left += std::string(row.name);
        if (!row.value.empty()) left += " " + std::string(row.value);
        text += column(left) + std::string(row.help) + "\n";
    }
    text += "\nValues for --set, with their defaults:\n";
    // A default-constructed state supplies the defaults shown, so the help text is the same
    // whatever --set gave.
    const ControllerState defaults;
    for (const StateSetting& setting : stateSettings())
        text += column("  " + std::string(setting.name) + "=" + std::string(setting.shape)) +
                setting.show(defaults) + "\n";
    text += "\nCMD is a command byte in hex: A4, a4h or 0xA4; the CMD options repeat.\n"
            "The random faults: unanswered, refused, bad checksum, split, noise.\n"
            "A paced line (--line-rate) answers once the request would have come in, after the\n"
            "reply before it and --turnaround, and writes the reply byte by byte, each byte once\n"
            "its stop bit would be done. The faults are paced with it: --garbage's noise goes out\n"
            "at the line's rate before the frame, --delay waits after the turnaround, --split's\n"
            "second part begins --split-gap ms after the first has gone out, and a request left\n"
            "unanswered still takes its time on the line. On --device the device's own baud\n"
            "rate paces what it sends as well.\n";
    return text;
}

} // namespace CorvanSim
