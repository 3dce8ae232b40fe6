#include "sim/LinePace.h"
#include "sim/RequestIntake.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

using namespace std::chrono_literals;
using CorvanSim::Bytes;
using CorvanSim::LinePace;
using CorvanSim::RequestIntake;

namespace {

const Bytes Version{0x02, 0x01, 0xA4, 0x00, 0x03, 0xA4};
const Bytes Status{0x02, 0x01, 0xA8, 0x00, 0x03, 0xA8};

LinePace::Time at(std::chrono::milliseconds since)
{
    return LinePace::Time{} + since;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(SimLinePace, TenBitsAByteNeverRoundedDown)
{
    const struct {
        unsigned baud;
        std::size_t bytes;
        std::chrono::nanoseconds time;
    } cases[] = {
        {9600, 1, 1'041'667ns}, {9600, 340, 354'166'667ns}, {19200, 6, 3'125'000ns},
        {115200, 1, 86'806ns},  {4'000'000, 1, 2'500ns},    {0, 300, 0ns},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinePace(c.baud, {}).lineTime(c.bytes), c.time) << c.baud << " " << c.bytes;
}

// A request is answered once it is all on the line, after the reply before it has gone out,
// and only then after the turnaround: requests that came in together are answered in turn.
TEST(SimLinePace, AnswersOneRequestAtATimeAfterItsTurnaround)
{
    LinePace pace(9600, 500us);
    const auto line = [&](std::size_t bytes) { return pace.lineTime(bytes); };
    const LinePace::Time first = pace.requestArrived(at(0ms), 6);
    EXPECT_EQ(first, at(0ms) + line(6) + 500us);
    pace.replyEnded(pace.byteDone(first, 10));

    // The second request was read with the first, so it ended on the line at 12 bytes' time;
    // the first reply had still 11 bytes to go then.
    EXPECT_EQ(pace.requestArrived(at(0ms), 6), first + line(11) + 500us);
    // A request long after starts the count afresh.
    EXPECT_EQ(pace.requestArrived(at(1000ms), 6), at(1000ms) + line(6) + 500us);

    LinePace unpaced(0, 2ms);
    EXPECT_EQ(unpaced.requestArrived(at(5ms), 250), at(7ms));
}

// Each request is dated by the read that brought its first byte.
TEST(SimRequestIntake, DatesEachRequestByTheReadOfItsFirstByte)
{
    struct Read {
        Bytes bytes;
        int atMs;
    };
    const struct {
        const char* what;
        std::vector<Read> reads;
        std::vector<int> firstByteMs;
    } cases[] = {
        {"whole in one read", {{Version, 1}}, {1}},
        {"cut after its third byte",
         {{Bytes(Version.begin(), Version.begin() + 3), 1},
          {Bytes(Version.begin() + 3, Version.end()), 5}},
         {1}},
        {"after noise read earlier", {{{0xAA, 0x55}, 1}, {Version, 2}}, {2}},
        {"two in one read", {{Version + Status, 3}}, {3, 3}},
        {"the second begun in the read that ends the first",
         {{Bytes(Version.begin(), Version.begin() + 2), 1},
          {Bytes(Version.begin() + 2, Version.end()) + Status, 4}},
         {1, 4}},
    };
    for (const auto& c : cases) {
        RequestIntake intake;
        std::vector<int> dates;
        for (const Read& read : c.reads)
            for (const auto& request :
                 intake.feed(read.bytes, at(std::chrono::milliseconds(read.atMs))))
                dates.push_back(int((request.firstByte - at(0ms)) / 1ms));
        EXPECT_EQ(dates, c.firstByteMs) << c.what;
    }
}

// A stray start byte holds the request behind it until the line goes quiet; the request is then
// dated by the read that brought it, not by the stray byte's.
TEST(SimRequestIntake, ARequestBehindAFalseStartIsNotDatedEarly)
{
    RequestIntake intake;
    EXPECT_TRUE(intake.feed(Bytes{0x02}, at(1ms)).empty());
    EXPECT_TRUE(intake.feed(Version, at(2ms)).empty());
    const auto requests = intake.lineWentQuiet();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].frame, Version);
    EXPECT_EQ(requests[0].firstByte, at(2ms));
}

// However long the stream, the intake keeps only the reads a request held may have begun in,
// and a request cut across two reads still finds its date.
TEST(SimRequestIntake, DatesARequestCutAcrossReadsAfterManyReads)
{
    RequestIntake intake;
    for (int i = 0; i < 100000; ++i)
        intake.feed(Bytes{0xAA}, at(std::chrono::milliseconds(i)));
    EXPECT_TRUE(intake.feed(Bytes(Version.begin(), Version.begin() + 4), at(200000ms)).empty());
    const auto requests = intake.feed(Bytes(Version.begin() + 4, Version.end()), at(200001ms));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].firstByte, at(200000ms));
}
