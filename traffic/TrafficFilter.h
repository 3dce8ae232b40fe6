#pragma once

#include "traffic/TrafficRecord.h"

#include <QString>
#include <array>
#include <optional>
#include <string>

namespace traffic {

// Which frames of the record to show: one command, a text, or both. The text matches,
// ignoring case, the frame's bytes read as text, its bytes as hex pairs ("A4 00 03"), its
// command's name or its verdict. It works on the bytes, not on rendered rows, so that a
// million frames are filtered in a blink.
class TrafficFilter {
public:
    TrafficFilter() = default;
    TrafficFilter(std::optional<std::uint8_t> command, const QString& text);

    bool isEmpty() const { return !command_ && needle_.empty() && hexNeedle_.empty(); }
    bool matches(const FrameEntry& entry, const std::uint8_t* bytes) const;

private:
    std::optional<std::uint8_t> command_;
    bool anyText_ = false;
    std::string needle_;    // folded to lower case
    std::string hexNeedle_; // the text read as hex pairs, when it is such
    std::array<bool, 256> commandNamed_{};
    std::array<bool, 8> verdictNamed_{};
};

} // namespace traffic
