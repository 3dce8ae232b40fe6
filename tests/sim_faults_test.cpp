/*
 * Tests ReplyFaults, which turns Options and a seed into one ReplyPlan for each request's command,
 * and whose static apply turns a well-formed reply frame into the bytes actually sent. A plan says
 * whether to answer, refuse, spoil the checksum or split the reply, how many garbage bytes to put
 * in front, and which chaos fault, if any, was drawn. One instance holds state from plan to plan:
 * it counts answered replies for badChecksumEvery and draws chaos from its seed. So the order of
 * calls matters, and comparisons always start from a fresh instance.
 */
#include "sim/ReplyFaults.h"

#include "link/FrameHelpers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using CorvanSim::Bytes;
using CorvanSim::Options;
using CorvanSim::ReplyFaults;
using CorvanSim::ReplyPlan;

namespace {

// One well-formed reply frame that every apply call changes.
const Bytes Reply = CorvanSim::buildFrame(0x01, CorvanSim::Ack, "V1.07");

// A frame is intact when the checksum over all of its bytes, its own checksum byte included, comes
// to zero.
bool checksumHolds(const Bytes& frame)
{
    return frames::checksum(frame.data(), frame.size()) == 0;
}

// The plans for requests of the commands given, in order, as one comparable text each.
std::vector<std::string> plans(const Options& options, std::uint32_t seed,
                               const std::vector<std::uint8_t>& commands)
{
    // A new instance for each call, so two calls with the same seed start from the same state and
    // can be compared.
    ReplyFaults faults(options, seed);
    std::vector<std::string> texts;
    for (std::uint8_t command : commands) {
        const ReplyPlan p = faults.plan(command);
        // The chaos label, which is empty when no chaos fault was drawn, then the flags that are
        // set, then the garbage count. A plan without chaos therefore starts with a space, as in "
        // answer 0".
        texts.push_back(std::string(p.chaos) + (p.answer ? " answer" : "") +
                        (p.refuse ? " refuse" : "") + (p.badChecksum ? " checksum" : "") +
                        (p.split ? " split" : "") + " " + std::to_string(p.garbage));
    }
    return texts;
}

} // namespace

TEST(SimReplyFaults, NoFaultsLeaveTheReplyAlone)
{
    const Options none;
    ReplyFaults faults(none, 1);
    for (int i = 0; i < 3; ++i) {
        const ReplyPlan plan = faults.plan(0xA4);
        EXPECT_TRUE(plan.answer && !plan.refuse && !plan.badChecksum && !plan.split);
        EXPECT_EQ(ReplyFaults::apply(Reply, plan), Reply);
    }
}

TEST(SimReplyFaults, GarbageComesFirstAndNeverHoldsAStartByte)
{
    // A plan asking only for 300 garbage bytes.
    const Bytes bytes = ReplyFaults::apply(Reply, ReplyPlan{.garbage = 300});
    ASSERT_EQ(bytes.size(), 300 + Reply.size());
    // The reply's start byte must not appear among the garbage, so a reader scanning for the start
    // byte cannot begin a frame too early.
    EXPECT_EQ(std::find(bytes.begin(), bytes.begin() + 300, CorvanSim::Stx), bytes.begin() + 300);
    EXPECT_TRUE(std::equal(Reply.begin(), Reply.end(), bytes.begin() + 300));
}

TEST(SimReplyFaults, EveryNthAnsweredReplyHasAWrongChecksum)
{
    Options options;
    options.badChecksumEvery = 3;
    options.silent = {0xA8};
    ReplyFaults faults(options, 1);
    // Counts answered replies only. Of the nine requests, the two for the silent A8h get no
    // answer, which leaves seven; replies 3 and 6 are the ones with a wrong checksum.
    int reply = 0;
    for (std::uint8_t command : {0xA4, 0xA8, 0xA4, 0xA4, 0xA8, 0xA4, 0xA4, 0xA4, 0xA4}) {
        const ReplyPlan plan = faults.plan(command);
        if (!plan.answer) continue; // an unanswered request is no reply to count
        const Bytes bytes = ReplyFaults::apply(Reply, plan);
        ++reply;
        EXPECT_EQ(checksumHolds(bytes), reply % 3 != 0) << "reply " << reply;
        // A spoiled reply differs from the original only in its last byte.
        EXPECT_TRUE(std::equal(Reply.begin(), Reply.end() - 1, bytes.begin()));
    }
    EXPECT_EQ(reply, 7);
}

TEST(SimReplyFaults, FaultsAimedAtOneCommandLeaveTheOthersAlone)
{
    Options options;
    options.silent = {0x80};
    options.refuse = {0x83};
    options.badChecksum = {0x84};
    options.split = {0x89};
    options.splitGapMs = 50; // with --split named, the gap no longer splits every reply
    // Each command gets only the fault aimed at it. The silent 80h is not answered at all, and
    // A4h, which no fault names, is answered unchanged.
    EXPECT_EQ(plans(options, 1, {0x80, 0x83, 0x84, 0x89, 0xA4}),
              (std::vector<std::string>{" 0", " answer refuse 0", " answer checksum 0",
                                        " answer split 0", " answer 0"}));
    options.split.clear(); // --split-gap alone splits every reply
    EXPECT_EQ(plans(options, 1, {0xA4}), (std::vector<std::string>{" answer split 0"}));
}

// The same seed gives the same faults on the same requests; another seed others; the share of
// requests hit follows the rate, and every kind of fault comes up.
TEST(SimReplyFaults, ChaosRepeatsWithItsSeedAndKeepsItsRate)
{
    Options options;
    options.chaosRate = 0.2;
    // At a rate of 0.2, 2000 requests should see about 400 hits; the 300 to 500 bounds allow for
    // the random spread.
    const std::vector<std::uint8_t> commands(2000, 0xA4);
    const auto first = plans(options, 42, commands);
    EXPECT_EQ(plans(options, 42, commands), first);
    EXPECT_NE(plans(options, 43, commands), first);

    const auto hit = std::count_if(first.begin(), first.end(),
                                   [](const std::string& p) { return !p.starts_with(" "); });
    EXPECT_GT(hit, 300);
    EXPECT_LT(hit, 500);
    for (const char* kind : {"unanswered 0", "refused answer refuse 0",
                             "bad checksum answer checksum 0", "split answer split 0"})
        EXPECT_NE(std::find(first.begin(), first.end(), kind), first.end()) << kind;
    EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                            [](const std::string& p) { return p.starts_with("noise answer "); }));

    // At a rate of 1 every request is hit.
    options.chaosRate = 1;
    const auto all = plans(options, 7, std::vector<std::uint8_t>(100, 0xA4));
    EXPECT_TRUE(std::none_of(all.begin(), all.end(),
                             [](const std::string& p) { return p.starts_with(" "); }));
}
