#pragma once

#include "sim/Frame.h"
#include "sim/Options.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

namespace CorvanSim {

// What happens to the answer to one request.
struct ReplyPlan {
    bool answer = true;  // false: the request goes unanswered and undone
    bool refuse = false; // NAK in place of the reply; the request is not carried out
    bool badChecksum = false;
    bool split = false;      // written in two parts with a pause between them
    std::size_t garbage = 0; // bytes of line noise before the reply
    std::string_view chaos;  // the name of the random fault given, empty for none
};

// Spoils replies on purpose, as asked on the command line: for every command, for the commands
// named, or at random at a rate. The random faults depend only on the seed and on the order of
// the requests, so a run with the same seed and the same requests repeats exactly.
class ReplyFaults {
public:
    ReplyFaults(const Options& options, std::uint32_t seed);

    // Decides the next request's answer; called once for each request, in order.
    ReplyPlan plan(std::uint8_t command);

    // The bytes to send for a reply: the noise, then the frame with its checksum spoilt if
    // asked. The timing faults (delay, split) belong to the writer.
    static Bytes apply(Bytes reply, const ReplyPlan& plan);

private:
    void addChaos(ReplyPlan& plan);

    const Options& options_;
    std::mt19937 random_;
    std::uint64_t chaosBelow_; // a draw below this gives a random fault
    unsigned replies_ = 0;
};

} // namespace CorvanSim
