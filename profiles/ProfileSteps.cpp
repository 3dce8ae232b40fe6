/*
 * Lists the sequences that Read all and Write all run, in order, each naming the main-window
 * handler that starts it and the commands whose replies it waits for. Every read step sets
 * needsData and no write step does; only the network write sets network, so consent is asked for
 * it alone.
 */
#include "profiles/ProfileSteps.h"

#include "console/MainScreenCardDispenser.h"

namespace profiles {

using S = TMainScreen;

// Seven reads, the last two identifying the controller; the write list has no step for these two,
// which leaves five.
const std::vector<Step>& readAllSteps()
{
    static const std::vector<Step> steps = {
        {"General settings", &S::GeneralReadSettingsClick, {0xC2, 0xE6, 0x8A}, true, false},
        {"Timing and time vend", &S::TimingReadClick, {0x99, 0xD0}, true, false},
        {"Prices 1-8", &S::ReadPrices1Click, {0x91}, true, false},
        {"Prices 9-16", &S::ReadPrices2Click, {0x93}, true, false},
        {"Network", &S::NetworkReadSettingsClick, {0xB3, 0xB5, 0xB7, 0xB9, 0xBA}, true, false},
        {"Version", &S::VersionCheck, {0xA4}, true, false},
        {"Serial number", &S::bReadSerialNumberClick, {0xA7}, true, false},
    };
    return steps;
}

const std::vector<Step>& writeAllSteps()
{
    static const std::vector<Step> steps = {
        {"General settings", &S::GeneralWriteSettingsClick, {0xC3, 0xE7, 0x89}, false, false},
        {"Timing and time vend", &S::TimingSaveClick, {0x9A, 0xD1}, false, false},
        {"Prices 1-8", &S::SavePrices1Click, {0x90}, false, false},
        {"Prices 9-16", &S::SavePrices2Click, {0x92}, false, false},
        {"Network", &S::NetworkSaveSettingsClick, {0xB2, 0xB4, 0xB6, 0xB8}, false, true},
    };
    return steps;
}

} // namespace profiles
