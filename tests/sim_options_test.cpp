/*
 * Tests parseOptions, which turns the simulator's command-line arguments into Options and sets its
 * error text when an argument cannot be used, together with the help text and the table of values
 * that --set can change. Each test parses one whole argument list through parse, and an empty
 * error means the list was accepted. The tests cover the defaults, the "--name value" and
 * "--name=value" spellings, refusals, whether the help names every option, and the bounds of each
 * --set value, which match those the controller's write commands enforce.
 */
#include "sim/Options.h"

#include "sim/StateSettings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

using CorvanSim::Options;
using CorvanSim::parseOptions;

namespace {

// Collects the arguments as string views so that each test can write its list inline.
CorvanSim::ParsedOptions parse(std::vector<std::string_view> arguments)
{
    return parseOptions(arguments);
}

} // namespace

TEST(SimOptions, DefaultsAreAQuietCorrectPseudoTerminal)
{
    // An empty argument list is accepted and leaves every option at its default.
    const auto parsed = parse({});
    ASSERT_EQ(parsed.error, "");
    const Options& o = parsed.options;
    EXPECT_EQ(o.device, "");
    EXPECT_EQ(o.link, "");
    EXPECT_EQ(o.baud, 19200u);
    // Left empty when not given, which is different from a gap of 0; the later test sets 0 on
    // purpose.
    EXPECT_FALSE(o.splitGapMs.has_value());
    EXPECT_EQ(o.badChecksumEvery, 0u);
    EXPECT_EQ(o.delayMs, 0u);
    EXPECT_EQ(o.lineRate, 0u);
    EXPECT_EQ(o.turnaround.count(), 0);
    EXPECT_TRUE(o.silent.empty());
    EXPECT_EQ(o.garbage, 0u);
    EXPECT_TRUE(o.refuse.empty() && o.badChecksum.empty() && o.split.empty());
    EXPECT_EQ(o.chaosRate, 0.0);
    EXPECT_FALSE(o.seed.has_value());
    // The starting state's version matches what a factory controller reports for A4h.
    EXPECT_EQ(o.state.version, "V1.07");
    EXPECT_FALSE(o.log);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.version);
}

TEST(SimOptions, ReadsEveryOptionInBothSpellings)
{
    // Covers both spellings and every way a command byte can be written: plain hex, 0x prefix, h
    // suffix and lowercase. Repeated --silent and --bad-checksum options add up to one set instead
    // of replacing each other.
    const auto parsed = parse({"--device",
                               "/dev/ttyUSB0",
                               "--baud=9600",
                               "--link",
                               "/tmp/corvan",
                               "--split-gap",
                               "0",
                               "--bad-checksum-every=3",
                               "--delay",
                               "250",
                               "--line-rate",
                               "115200",
                               "--turnaround=0.5",
                               "--silent",
                               "A4",
                               "--silent",
                               "0x91",
                               "--silent=93h",
                               "--garbage",
                               "4",
                               "--refuse",
                               "b2",
                               "--bad-checksum=A8",
                               "--bad-checksum",
                               "8a",
                               "--split",
                               "0xD0",
                               "--chaos",
                               "0.25",
                               "--seed=4294967295",
                               "--set",
                               "version=V2.00",
                               "--set=ports=10,65000",
                               "--log",
                               "-h",
                               "--version"});
    ASSERT_EQ(parsed.error, "");
    const Options& o = parsed.options;
    EXPECT_EQ(o.device, "/dev/ttyUSB0");
    EXPECT_EQ(o.baud, 9600u);
    EXPECT_EQ(o.link, "/tmp/corvan");
    EXPECT_EQ(o.splitGapMs, 0u); // asked for, even without a gap
    EXPECT_EQ(o.badChecksumEvery, 3u);
    EXPECT_EQ(o.delayMs, 250u);
    EXPECT_EQ(o.lineRate, 115200u);
    // The turnaround is given in milliseconds and may be a fraction: 0.5 is held as 500
    // microseconds.
    EXPECT_EQ(o.turnaround, std::chrono::microseconds(500));
    EXPECT_EQ(o.silent, (std::set<std::uint8_t>{0xA4, 0x91, 0x93}));
    EXPECT_EQ(o.garbage, 4u);
    EXPECT_EQ(o.refuse, (std::set<std::uint8_t>{0xB2}));
    EXPECT_EQ(o.badChecksum, (std::set<std::uint8_t>{0xA8, 0x8A}));
    EXPECT_EQ(o.split, (std::set<std::uint8_t>{0xD0}));
    EXPECT_EQ(o.chaosRate, 0.25);
    // The seed accepts the largest 32-bit unsigned value, while the refusal cases reject
    // 4294967296.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.state.version, "V2.00");
    EXPECT_EQ(o.state.ports, (std::vector<unsigned>{10, 65000}));
    EXPECT_TRUE(o.log);
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.version);
}

TEST(SimOptions, RefusesWhatItCannotUse)
{
    // Some examples: --delay stops at 60000 and --turnaround at 60000 ms; --chaos refuses 0,
    // unlike its zero default; --log and --version refuse a value; --baud refuses 4800;
    // --line-rate refuses 49, 4000001 and fractions; an option that needs a value refuses a
    // missing or empty one.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--verbose"},
        {"device"},
        // An empty name matches no option, not even one without a short name.
        {""},
        {"", "/dev/ttyUSB0"},
        {"=/dev/ttyUSB0"},
        {"--device", ""},
        {"--device="},
        {"--link", ""},
        {"--delay"},
        {"--delay", "-5"},
        {"--delay", "5ms"},
        {"--delay", "60001"},
        {"--baud", "4800"},
        {"--line-rate", "49"},
        {"--line-rate", "4000001"},
        {"--line-rate", "9600.5"},
        {"--turnaround", "-0.1"},
        {"--turnaround", "60000.1"},
        {"--turnaround", "nan"},
        {"--turnaround", "1ms"},
        {"--bad-checksum-every", "0"},
        {"--silent", "G1"},
        {"--silent", "100"},
        {"--silent", ""},
        {"--garbage", "x"},
        {"--link="},
        {"--log=1"},
        {"--refuse", "x"},
        {"--split", "1FF"},
        {"--bad-checksum"},
        {"--chaos", "0"},
        {"--chaos", "1.5"},
        {"--chaos", "-0.1"},
        {"--chaos", "nan"},
        {"--chaos", "0.1x"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--set", "ports"},
        {"--set", "colour=red"},
        {"-x"},
        {"--version=2"},
    };
    for (const auto& arguments : cases) {
        // Quotes each argument so that empty strings stay visible in the failure message.
        std::string shown;
        for (std::string_view argument : arguments)
            shown += "'" + std::string(argument) + "' ";
        EXPECT_NE(parse(arguments).error, "") << shown;
    }
}

TEST(SimOptions, HelpListsEveryOption)
{
    // Each name is searched for with its value placeholder, so both the option and the form it
    // expects are checked.
    const std::string usage = CorvanSim::usageText();
    for (const char* name :
         {"--device PATH", "--baud RATE", "--link PATH", "--split-gap MS", "--bad-checksum-every N",
          "--delay MS", "--line-rate BAUD", "--turnaround MS", "--silent CMD", "--garbage N",
          "--log", "-h, --help", "--refuse CMD", "--bad-checksum CMD", "--split CMD",
          "--chaos RATE", "--seed N", "--set NAME=VALUE", "--version"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    // Every value --set knows, with its factory default.
    for (const char* line : {"version=TEXT", "V1.07", "serial-number=TEXT", "CV-2041-0187",
                             "escrow=CENTS", "mode=Standard|Steering|TimeVend", "pulses=P1,...,P6",
                             "5,10,25,100,500,1000", "ip-address=A.B.C.D", "192.168.1.100"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    // The table of --set values has exactly 17 entries; the next test gives one case for each of
    // them.
    EXPECT_EQ(CorvanSim::stateSettings().size(), 17u);
}

// Each value the controller keeps, set from the command line: an accepted value is held as
// given, and values outside the bounds its write command keeps are refused.
TEST(SimOptions, SetReachesEveryValueWithinItsBounds)
{
    struct Case {
        std::string_view name;
        std::string_view good;
        std::vector<std::string_view> bad;
    };
    // One good value for each setting, plus values that break its bounds. For example, cash-limit
    // refuses 4 and 65001, timings needs exactly four fields ending in 0 or 1, and ports refuses a
    // first port of 9.
    const std::vector<Case> cases = {
        {"version", "V9.99 beta", {"", "tab\there", std::string_view("\x80")}},
        {"serial-number", "SN-1", {""}},
        {"status", "Door open", {"two\nlines"}},
        {"escrow", "0", {"65501", "-1", "1,2"}},
        {"mode", "TimeVend", {"3", "timevend", ""}},
        {"api-cash-limit", "65500", {"0", "65501"}},
        {"cash-limit", "5", {"4", "65001"}},
        {"pulses", "1,2,3,4,5,65000", {"1,2,3,4,5", "0,2,3,4,5,6", "1,2,3,4,5,65001"}},
        {"prices-1-8", "1,2,3,4,5,6,7,32000", {"1,2,3,4,5,6,7,32001", "1,2,3,4,5,6,7"}},
        {"prices-9-16", "9,10,11,12,13,14,15,16", {"9,10,11,12,13,14,15,0"}},
        {"timings", "1,65500,3,0", {"1,2,3,2", "0,2,3,1", "1,2,3"}},
        {"time-vend", "65500,1,1", {"0,1,1", "1,1,2"}},
        {"ports", "10,65000", {"9,80", "80", "80,65001"}},
        {"ip-address", "10.0.0.7", {"10.0.0", "10.0.0.256", "host"}},
        {"subnet", "255.255.0.0", {"255.255.0.0.0"}},
        {"gateway", "10.0.0.1", {""}},
        {"mac-address", "AA-BB-CC-DD-EE-FF", {""}},
    };
    // Makes sure this list covers the whole settings table, so a setting added to the table
    // without a case here fails the test.
    ASSERT_EQ(cases.size(), CorvanSim::stateSettings().size());
    for (const Case& c : cases) {
        const auto setting =
            std::find_if(CorvanSim::stateSettings().begin(), CorvanSim::stateSettings().end(),
                         [&](const CorvanSim::StateSetting& s) { return s.name == c.name; });
        ASSERT_NE(setting, CorvanSim::stateSettings().end()) << c.name;
        const std::string good = std::string(c.name) + "=" + std::string(c.good);
        const auto parsed = parse({"--set", good});
        ASSERT_EQ(parsed.error, "") << good;
        // show formats a state's value back into the text --set takes, so an accepted value must
        // come back exactly as it was given.
        EXPECT_EQ(setting->show(parsed.options.state), c.good) << good;
        // Each good value differs from the factory one, so the check above shows that the setting
        // took effect.
        EXPECT_NE(setting->show(CorvanSim::ControllerState{}), c.good) << "not a change";
        for (std::string_view value : c.bad) {
            const std::string bad = std::string(c.name) + "=" + std::string(value);
            EXPECT_NE(parse({"--set", bad}).error, "") << bad;
        }
    }
    // The mode by its digit too, and the last --set of a value wins.
    const auto parsed = parse({"--set", "mode=1", "--set", "escrow=7", "--set", "escrow=8"});
    EXPECT_EQ(parsed.options.state.systemMode, 1u);
    EXPECT_EQ(parsed.options.state.escrow, 8u);
}
