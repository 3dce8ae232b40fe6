#include "traffic/FrameText.h"

#include "link/CommandNames.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <array>

namespace traffic {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr std::size_t HeaderLength = 4;  // STX ADD CMD LEN
constexpr std::size_t TrailerLength = 2; // ETX CHK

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
    return Titles[static_cast<int>(column)];
}

QString timeOfDay(std::int64_t msecsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch)
        .time()
        .toString(QStringLiteral("hh:mm:ss.zzz"));
}

QString isoTime(std::int64_t msecsSinceEpoch)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch);
    // An explicit offset, so that a colleague in another zone reads the same moment.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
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
    appendHex(out, bytes, length);
    return QString::fromLatin1(out);
}

Span payloadSpan(const FrameEntry& entry, const std::uint8_t* bytes)
{
    if (entry.verdict == Verdict::BadPacket) return {0, entry.length};
    if (entry.length < HeaderLength + TrailerLength) return {0, 0};
    const std::size_t end =
        std::min<std::size_t>(HeaderLength + bytes[3], entry.length - TrailerLength);
    return {HeaderLength, end};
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

void appendHex(QByteArray& out, const std::uint8_t* bytes, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        if (i != 0) out.append(' ');
        out.append(HexDigits[bytes[i] >> 4]);
        out.append(HexDigits[bytes[i] & 0x0F]);
    }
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
