#pragma once

#include <cstdint>
#include <vector>

class TMainScreen;

namespace profiles {

// One sequence of the main window, started through the handler its button uses.
struct Step {
    const char* title;
    void (TMainScreen::*start)();
    std::vector<std::uint8_t> replies; // the commands answered, in order; the last ends it
    bool needsData;                    // a read: a reply without data ends the sequence early
    bool network;                      // the network write, which needs the user's consent
};

// Every setting the profile holds, and what identifies the controller.
const std::vector<Step>& readAllSteps();
// Every setting the profile holds that travels to the controller.
const std::vector<Step>& writeAllSteps();

} // namespace profiles
