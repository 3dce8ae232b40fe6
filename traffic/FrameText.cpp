/*
 * Turns recorded frames into text for the traffic window and for saved files. Small helpers give
 * column titles, local time of day, direction, verdict words, cached command labels and hex.
 * payloadSpan picks which bytes count as payload, and payloadText and appendPayloadUtf8 render
 * them with a placeholder for anything outside printable ASCII. IsoTimeWriter writes local
 * timestamps with its own date arithmetic.
 */
#include "traffic/FrameText.h"

#include "link/CommandNames.h"
#include "link/FrameHelpers.h"
#include "link/Wire.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace traffic {

namespace {

constexpr std::size_t TrailerLength = wire::FrameOverhead - wire::HeaderLength; // ETX CHK

constexpr std::int64_t MsecsPerDay = 86'400'000;
constexpr std::int64_t MsecsPerQuarterHour = 900'000;

// The civil date of a day counted from 1970-01-01 (the proleptic Gregorian calendar).
struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};
// Counts years from March so the leap day ends each year, then adds one to the year for January
// and February. Trace for day 0: 719468 falls in era 4 at day 135080, giving year-of-era 369 and
// day-of-year 306; shifted is 10, so the day is 1, the month is 1 and the year is 369 + 1600 + 1 =
// 1970.
constexpr CivilDate civilFromDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}
static_assert(civilFromDays(0).year == 1970 && civilFromDays(0).day == 1);
static_assert(civilFromDays(20'454).month == 1 && civilFromDays(20'454).day == 1); // 2026

// Writes exactly width digits, padded with zeros on the left and dropping any higher digits: 7
// with width 3 gives 007, and 12345 with width 4 gives 2345. value is expected to be non-negative
// and width at most 20.
void appendDigits(QByteArray& out, std::int64_t value, int width)
{
    char digits[20];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, width);
}

// Rounds toward minus infinity, unlike /, so times before 1970 land in the earlier day or quarter:
// floorDiv(-1, 900000) is -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b < 0 ? 1 : 0);
}

constexpr bool printable(std::uint8_t byte)
{
    return byte >= 0x20 && byte < 0x7F;
}

} // namespace

QString columnTitle(Column column)
{
    static const QString Titles[] = {
        QStringLiteral("Time"),    QStringLiteral("Direction"), QStringLiteral("Command"),
        QStringLiteral("Length"),  QStringLiteral("Bytes"),     QStringLiteral("Text"),
        QStringLiteral("Verdict"),
    };
    // The array's order must follow Column's.
    return Titles[static_cast<int>(column)];
}

QString timeOfDay(std::int64_t msecsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch)
        .time()
        .toString(QStringLiteral("hh:mm:ss.zzz"));
}

void IsoTimeWriter::append(QByteArray& out, std::int64_t msecsSinceEpoch)
{
    const std::int64_t quarter = floorDiv(msecsSinceEpoch, MsecsPerQuarterHour);
    if (quarter != quarter_) {
        quarter_ = quarter;
        offsetSeconds_ = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch).offsetFromUtc();
    }
    // With an offset of 3600 s, 15:02:03.045 UTC becomes a local time of day of 57723045 ms, which
    // is written as 16:02:03.045+01:00.
    const std::int64_t local = msecsSinceEpoch + offsetSeconds_ * 1000;
    const std::int64_t day = floorDiv(local, MsecsPerDay);
    const std::int64_t ofDay = local - day * MsecsPerDay;
    const CivilDate date = civilFromDays(day);
    appendDigits(out, date.year, 4);
    out.append('-');
    appendDigits(out, date.month, 2);
    out.append('-');
    appendDigits(out, date.day, 2);
    out.append('T');
    appendDigits(out, ofDay / 3'600'000, 2);
    out.append(':');
    appendDigits(out, ofDay / 60'000 % 60, 2);
    out.append(':');
    appendDigits(out, ofDay / 1000 % 60, 2);
    out.append('.');
    appendDigits(out, ofDay % 1000, 3);
    // A negative offset writes '-' and then its absolute hours and minutes, so -330 minutes reads
    // -05:30.
    const std::int64_t offsetMinutes = offsetSeconds_ / 60;
    out.append(offsetMinutes < 0 ? '-' : '+');
    appendDigits(out, std::abs(offsetMinutes) / 60, 2);
    out.append(':');
    appendDigits(out, std::abs(offsetMinutes) % 60, 2);
}

QString direction(Verdict verdict)
{
    return isRequest(verdict) ? QStringLiteral("Out") : QStringLiteral("In");
}

QString verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Sent:
        return QStringLiteral("Sent");
    case Verdict::NotSent:
        return QStringLiteral("Not sent");
    case Verdict::Good:
        return QStringLiteral("Good");
    case Verdict::BadChecksum:
        return QStringLiteral("BAD checksum");
    case Verdict::BadPacket:
        return QStringLiteral("BAD packet (rejected)");
    case Verdict::Stalled:
        return QStringLiteral("BAD incomplete (stalled)");
    }
    return {};
}

const QString& commandLabel(std::uint8_t command)
{
    // Built once on the first call, with a label for each of the 256 command values, so the
    // returned reference stays valid and later calls cost only an index.
    static const auto Labels = [] {
        std::array<QString, 256> labels;
        for (int c = 0; c < 256; ++c)
            labels[c] = QString::fromStdString(commands::label(static_cast<std::uint8_t>(c)));
        return labels;
    }();
    return Labels[command];
}

QString hexText(const std::uint8_t* bytes, std::size_t length)
{
    QByteArray out;
    frames::appendHex(out, bytes, length);
    return QString::fromLatin1(out);
}

Span payloadSpan(const FrameEntry& entry, const std::uint8_t* bytes)
{
    // A rejected packet shows all its bytes, since its header layout is not relied on.
    if (entry.verdict == Verdict::BadPacket) return {0, entry.length};
    // Too short to hold header and trailer, so the payload is empty.
    if (entry.length < wire::FrameOverhead) return {0, 0};
    // The end is where the length byte places ETX, but never past the trailer of the bytes
    // actually held, so a length byte claiming more than arrived cannot push the span beyond the
    // buffer.
    const std::size_t end = std::min<std::size_t>(wire::etxOffset(bytes[wire::LengthOffset]),
                                                  entry.length - TrailerLength);
    return {wire::PayloadOffset, end};
}

QString payloadText(const FrameEntry& entry, const std::uint8_t* bytes)
{
    const Span span = payloadSpan(entry, bytes);
    QString text;
    text.reserve(static_cast<qsizetype>(span.end - span.begin));
    for (std::size_t i = span.begin; i < span.end; ++i)
        text.append(printable(bytes[i]) ? QChar(bytes[i]) : QChar(Placeholder));
    return text;
}

void appendPayloadUtf8(QByteArray& out, const FrameEntry& entry, const std::uint8_t* bytes)
{
    const Span span = payloadSpan(entry, bytes);
    for (std::size_t i = span.begin; i < span.end; ++i) {
        if (printable(bytes[i]))
            out.append(static_cast<char>(bytes[i]));
        else
            out.append("\xC2\xB7"); // the placeholder in UTF-8
    }
}

} // namespace traffic
