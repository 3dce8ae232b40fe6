/*
 * Turns the fault options into a ReplyPlan for each request, then shapes the reply's bytes by that
 * plan. plan checks the command against the option sets, adds a random fault from the mt19937
 * draws and counts answered replies for the every-Nth bad checksum; random_ and replies_ move on
 * with each call, so the plans depend on the order of calls. apply keeps no state.
 */
#include "sim/ReplyFaults.h"

#include <array>

namespace CorvanSim {

namespace {

// Noise that looks like frame bytes (ETX, ACK, NAK, FFh) but never holds a start byte.
constexpr std::array<std::uint8_t, 8> Noise{0xAA, 0x55, 0x00, 0xFF, 0x03, 0x06, 0x15, 0x80};

constexpr std::size_t MaxChaosNoise = 16;
// chaosBelow_ is the rate times 2^32: 0.25 gives 1073741824, a quarter of all draws, and 1 gives
// 2^32, above every draw, hence the 64-bit field.
constexpr double Draws = 4294967296.0; // 2^32: mt19937 gives 32 bits a draw

enum class Chaos { Unanswered, Refused, BadChecksum, Split, Noise, Count };

constexpr std::array<std::string_view, std::size_t(Chaos::Count)> ChaosNames{
    "unanswered", "refused", "bad checksum", "split", "noise"};

} // namespace

ReplyFaults::ReplyFaults(const Options& options, std::uint32_t seed)
    : options_(options), random_(seed),
      chaosBelow_(static_cast<std::uint64_t>(options.chaosRate * Draws))
{
}

ReplyPlan ReplyFaults::plan(std::uint8_t command)
{
    const Options& o = options_;
    ReplyPlan plan;
    plan.answer = !o.silent.contains(command);
    plan.refuse = o.refuse.contains(command);
    plan.badChecksum = o.badChecksum.contains(command);
    // --split-gap with no commands named splits every reply; naming commands limits the split to
    // them.
    plan.split = o.split.empty() ? o.splitGapMs.has_value() : o.split.contains(command);
    plan.garbage = o.garbage;
    if (chaosBelow_ > 0) addChaos(plan);
    // Only answered requests are counted, so with every 3 the third and sixth answered replies are
    // spoilt.
    if (plan.answer && o.badChecksumEvery != 0 && ++replies_ % o.badChecksumEvery == 0)
        plan.badChecksum = true;
    return plan;
}

// Two draws a request whatever they give, so that each request meets the same draws.
void ReplyFaults::addChaos(ReplyPlan& plan)
{
    const bool hit = random_() < chaosBelow_;
    const std::uint32_t pick = static_cast<std::uint32_t>(random_());
    if (!hit) return;
    // The low bits choose the fault and Noise reads bits 8 and up, so pick 9 gives Noise with one
    // extra byte.
    const auto chaos = static_cast<Chaos>(pick % std::size_t(Chaos::Count));
    plan.chaos = ChaosNames[std::size_t(chaos)];
    switch (chaos) {
    case Chaos::Unanswered:
        plan.answer = false;
        break;
    case Chaos::Refused:
        plan.refuse = true;
        break;
    case Chaos::BadChecksum:
        plan.badChecksum = true;
        break;
    case Chaos::Split:
        plan.split = true;
        break;
    case Chaos::Noise:
        plan.garbage += 1 + (pick >> 8) % MaxChaosNoise;
        break;
    case Chaos::Count:
        break;
    }
}

Bytes ReplyFaults::apply(Bytes reply, const ReplyPlan& plan)
{
    // Flipping every bit of the last byte makes it always differ from what it was.
    if (plan.badChecksum && !reply.empty()) reply.back() ^= 0xFF;
    Bytes bytes;
    bytes.reserve(plan.garbage + reply.size());
    for (std::size_t i = 0; i < plan.garbage; ++i)
        bytes.push_back(Noise[i % Noise.size()]);
    bytes.insert(bytes.end(), reply.begin(), reply.end());
    return bytes;
}

} // namespace CorvanSim
