#pragma once

#include "traffic/TrafficRecord.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// How a frame of the record reads for people (the window) and for files (UTF-8).
namespace traffic {

// Shown in place of a byte that is not printable ASCII.
inline constexpr char16_t Placeholder = u'\u00B7';

enum class Column { Time, Direction, Command, Length, Bytes, Text, Verdict, Count };

// The column's title, also the file's header.
QString columnTitle(Column column);
// "hh:mm:ss.mmm" in local time.
QString timeOfDay(std::int64_t msecsSinceEpoch);
// "Out" for requests, "In" for what was taken in.
QString direction(Verdict verdict);
// A word for the verdict, so that bad frames stand out without colour too.
QString verdictText(Verdict verdict);
// "A4h Read version", from the one table of command names.
const QString& commandLabel(std::uint8_t command);
// "02 01 A4 00 03 A4".
QString hexText(const std::uint8_t* bytes, std::size_t length);
// The payload as text; for a rejected packet, all its bytes.
QString payloadText(const FrameEntry& entry, const std::uint8_t* bytes);
// The payload's place within the frame's bytes.
struct Span {
    std::size_t begin;
    std::size_t end;
};
Span payloadSpan(const FrameEntry& entry, const std::uint8_t* bytes);

// ISO 8601 in local time with its offset, "2026-12-12T16:02:03.045+01:00", for many times in a
// row: asks the time zone only when the quarter of an hour changes (zones change their offset on
// such a boundary), and writes the digits itself.
class IsoTimeWriter {
public:
    void append(QByteArray& out, std::int64_t msecsSinceEpoch);

private:
    std::int64_t quarter_ = -1;
    std::int64_t offsetSeconds_ = 0;
};

// The payload's text appended to a UTF-8 buffer, for saving many frames quickly; the bytes go in
// with frames::appendHex.
void appendPayloadUtf8(QByteArray& out, const FrameEntry& entry, const std::uint8_t* bytes);

} // namespace traffic
