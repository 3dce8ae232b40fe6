#pragma once

#include "sim/Controller.h"
#include "support/FakeSerialLink.h"

#include <cstdint>
#include <map>

// A port with a controller behind it that answers every request at once, as the simulator's
// controller does, except where the script spoils its reply to a command: a short reply that
// carries only its first fields, or a reply whose checksum is wrong.
class ScriptedController : public FakeSerialLink {
    Q_OBJECT
public:
    struct Spoil {
        int fieldsKept = -1; // a short reply: only the first fields of its payload
        bool badChecksum = false;
    };

    ScriptedController(CorvanSim::ControllerState state, std::map<std::uint8_t, Spoil> script)
        : controller_(std::move(state)), script_(std::move(script))
    {
    }

    bool write(const QByteArray& bytes) override;

private:
    CorvanSim::Controller controller_;
    std::map<std::uint8_t, Spoil> script_;
};
