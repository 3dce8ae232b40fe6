#pragma once

#include "sim/ControllerState.h"

#include <span>
#include <string>
#include <string_view>

namespace CorvanSim {

// One value the simulated controller keeps, by the name --set gives it.
struct StateSetting {
    std::string_view name;
    std::string_view shape; // what the value looks like, for --help
    bool (*set)(ControllerState&, std::string_view value);
    std::string (*show)(const ControllerState&);
};

std::span<const StateSetting> stateSettings();

// Applies "NAME=VALUE" to state, with the bounds the controller's own write commands keep;
// the reason when it cannot, empty when done.
std::string applySetting(ControllerState& state, std::string_view assignment);

} // namespace CorvanSim
