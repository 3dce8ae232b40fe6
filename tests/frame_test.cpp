/*
 * Unit tests for the frame helpers. The checksum is the XOR of the bytes; findStart returns the
 * index of the first 02h, or 0 when there is none; hex gives upper-case byte pairs separated by
 * spaces.
 */
#include "link/FrameHelpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

TEST(FrameChecksum, WorkedFramesXorToZeroAndCheckByteIsXorOfTheRest)
{
    const std::vector<Bytes> frames = {
        {0x02, 0x01, 0x80, 0x00, 0x03, 0x80},
        {0x02, 0x01, 0x83, 0x01, 0x35, 0x03, 0xB7},
        {0x02, 0x01, 0x84, 0x05, 0x36, 0x35, 0x35, 0x30, 0x30, 0x03, 0xB7},
        {0x02, 0x01, 0xAD, 0x01, 0x31, 0x03, 0x9D},
    };
    for (const Bytes& f : frames) {
        // For 02 01 80 00 03: 02^01=03, 03^80=83, 83^00=83, 83^03=80, which is the check byte.
        // Including that byte gives 0.
        EXPECT_EQ(frames::checksum(f.data(), f.size()), 0x00);
        EXPECT_EQ(frames::checksum(f.data(), f.size() - 1), f.back());
    }
    // Zero bytes give 0.
    EXPECT_EQ(frames::checksum(frames[0].data(), 0), 0x00);
}

TEST(FrameStart, FirstStxOrZero)
{
    struct Case {
        Bytes data;
        std::size_t count;
        std::int32_t expected;
    };
    const Case cases[] = {
        {{0xAA, 0x02, 0x01}, 3, 1},       {{0x02, 0x01, 0x80}, 3, 0},
        {{0xAA, 0xBB, 0xCC}, 3, 0},       {{0xAA, 0xBB, 0x02}, 2, 0}, // the 02h lies beyond count
        {{0xFF, 0xFF, 0x02, 0x01}, 4, 2},
    };
    // The count comes first; 0 stands both for a start at index 0 and for no 02h found.
    for (const Case& c : cases)
        EXPECT_EQ(frames::findStart(c.count, c.data.data()), c.expected);
    EXPECT_EQ(frames::findStart(0, nullptr), 0); // reads nothing
}

TEST(FrameHex, UpperCasePairsSeparatedBySpaces)
{
    const Bytes frame{0x02, 0x01, 0x80, 0x00, 0x03, 0x80};
    EXPECT_EQ(frames::hex(frame.data(), frame.size()), "02 01 80 00 03 80");
    const Bytes two{0x0A, 0xFF};
    EXPECT_EQ(frames::hex(two.data(), two.size()), "0A FF");
    EXPECT_EQ(frames::hex(nullptr, 0), ""); // reads nothing
    const Bytes full(256, 0x5A);
    // Each byte takes two digits and every byte but the last adds a space: 256*2+255 = 767 =
    // 3*256-1.
    EXPECT_EQ(frames::hex(full.data(), full.size()).size(), 3 * full.size() - 1);
}
