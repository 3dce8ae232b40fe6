#include "link/RequestSites.h"
#include "session/Decoded.h"
#include "session/FieldSlots.h"

#include <QByteArrayView>
#include <array>

// What each reply carries, taken apart without a window: every decoder of the table of commands.

namespace sites {
namespace {

using session::Decoded;
using session::Field;
using session::FieldSlots;
using session::Key;
using session::Origin;

// The controller's text as it came, up to its first NUL; shown whole and unchanged.
QString payloadText(QByteArrayView payload)
{
    const qsizetype nul = payload.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? payload : payload.first(nul));
}

Decoded one(const Field& field)
{
    Decoded decoded;
    decoded.fields.push_back(field);
    return decoded;
}

Field text(Key key, const QString& value)
{
    return {key, value, std::nullopt};
}

// A number as its setting holds it: clamped to its bounds, none for a text that is no number;
// the text itself is kept when it is not what the number is shown as.
Field number(Key key, const QString& text)
{
    const rules::NumberBounds& bounds = session::info(key).bounds;
    const std::optional<double> given = rules::parseNumber(text, bounds);
    Field field{key, std::nullopt, text};
    if (given) field.value = rules::clamped(*given, bounds);
    if (given && rules::formatNumber(std::get<double>(*field.value), bounds) == text)
        field.mark.reset();
    return field;
}

std::string_view view(QByteArrayView payload)
{
    return {payload.data(), static_cast<std::size_t>(payload.size())};
}

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Numbers from the first count field slots, whatever the reply held: beyond the found fields
// they are what earlier replies left.
Decoded numbersFromSlots(const FieldSlots& fields, Key first, std::size_t count, int found)
{
    Decoded decoded;
    for (std::size_t k = 0; k < count; ++k) {
        decoded.fields.push_back(
            number(static_cast<Key>(static_cast<int>(first) + static_cast<int>(k)),
                   latin1(fields.text(k))));
        if (static_cast<int>(k) >= found) decoded.fields.back().origin = Origin::EarlierReply;
    }
    return decoded;
}

Field absent(Key key)
{
    return {key, std::nullopt, std::nullopt, Origin::Absent};
}

// A one-character on/off flag: the digit "1" or the raw byte 01h means on.
bool isOnFlag(char flag)
{
    return flag == '1' || flag == '\x01';
}

Decoded address(Key key, QByteArrayView payload)
{
    const QString shown = payloadText(payload);
    if (const auto octets = rules::parseAddress(shown))
        return one(text(key, rules::dotted(*octets)));
    // What arrived stays with the refusal, for those who keep track of what a reply held.
    return {{{key, std::nullopt, shown}}, QStringLiteral("Invalid IP address string")};
}

// The escrow states; the controller reports each as a raw byte or as its digit.
struct EscrowState {
    std::uint8_t raw;
    std::uint8_t digit;
    const char* text;
};
constexpr EscrowState EscrowStates[] = {
    {0x00, '0', "No Escrow"},
    {0x01, '1', "Cash Escrow"},
    {0x05, '5', "Bypass Mode"},
    {0x06, '6', "Credit Card"},
};

std::uint8_t firstByte(QByteArrayView payload)
{
    return payload.isEmpty() ? 0 : static_cast<std::uint8_t>(payload.front());
}

} // namespace

Decoded decodeEscrow(QByteArrayView payload, FieldSlots&)
{
    return one(text(Key::Escrow, payloadText(payload)));
}

Decoded decodeEscrowStatus(QByteArrayView payload, FieldSlots&)
{
    // Only the first byte counts; a state the console does not know leaves the status alone.
    const std::uint8_t code = firstByte(payload);
    for (const EscrowState& state : EscrowStates)
        if (code == state.raw || code == state.digit)
            return one(text(Key::EscrowStatus, QString::fromLatin1(state.text)));
    return {};
}

Decoded decodeVersion(QByteArrayView payload, FieldSlots&)
{
    return one(text(Key::Version, payloadText(payload)));
}

Decoded decodeSystemMode(QByteArrayView payload, FieldSlots&)
{
    return one(text(Key::SystemModeText, payloadText(payload)));
}

Decoded decodeSerialNumber(QByteArrayView payload, FieldSlots&)
{
    return one(text(Key::SerialNumber, payloadText(payload)));
}

Decoded decodeSystemStatus(QByteArrayView payload, FieldSlots&)
{
    return one(text(Key::SystemStatus, payloadText(payload)));
}

Decoded decodeCashLimit(QByteArrayView payload, FieldSlots&)
{
    return one(text(Key::ApiCashLimit, payloadText(payload)));
}

Decoded decodeGeneralMode(QByteArrayView payload, FieldSlots&)
{
    // The controller sends the mode as a raw value (00h-02h) or as its ASCII digit; any other
    // byte leaves no mode selected.
    const std::uint8_t byte = firstByte(payload);
    const int mode = byte >= '0' ? byte - '0' : byte;
    if (mode < 3) return one({Key::SystemMode, mode, std::nullopt});
    return one({Key::SystemMode, session::NoMode, QString::fromLatin1(payload.first(1))});
}

Decoded decodeGeneralCashLimit(QByteArrayView payload, FieldSlots&)
{
    return one(number(Key::CashLimit, payloadText(payload)));
}

Decoded decodeCurrencyPulses(QByteArrayView payload, FieldSlots& fields)
{
    // Missing fields leave their slots as an earlier reply left them; all six values take them.
    constexpr int PulseCount = 6;
    const int found = session::splitFields(view(payload), fields, PulseCount);
    return numbersFromSlots(fields, Key::CurrencyPulse1, PulseCount, found);
}

Decoded decodePrices1(QByteArrayView payload, FieldSlots& fields)
{
    constexpr int BankSize = 8;
    const int found = session::splitFields(view(payload), fields, BankSize);
    return numbersFromSlots(fields, Key::Price1, BankSize, found);
}

Decoded decodePrices2(QByteArrayView payload, FieldSlots& fields)
{
    constexpr int BankSize = 8;
    const int found = session::splitFields(view(payload), fields, BankSize);
    return numbersFromSlots(fields, Key::Price9, BankSize, found);
}

Decoded decodeTiming(QByteArrayView payload, FieldSlots& fields)
{
    char trailingEdge = 0;
    const int found = session::splitFields(view(payload), fields, 3, &trailingEdge);
    // Missing timings take what their slots still hold from an earlier reply.
    Decoded decoded = numbersFromSlots(fields, Key::TimingSense, 3, found);
    // Without a fourth field the edge is unknown, so it stays as it is.
    decoded.fields.push_back(found > 3 ? Field{Key::TrailingEdge, isOnFlag(trailingEdge), {}}
                                       : absent(Key::TrailingEdge));
    return decoded;
}

Decoded decodeTimeVend(QByteArrayView payload, FieldSlots& fields)
{
    char autoVend = 0;
    const int found = session::splitFields(view(payload), fields, 2, &autoVend);
    // A short reply leaves the settings it does not carry as they are.
    Decoded decoded;
    decoded.fields.push_back(found > 0 ? number(Key::TimeVendTimer, latin1(fields.text(0)))
                                       : absent(Key::TimeVendTimer));
    decoded.fields.push_back(found > 1 ? number(Key::TimeVendDelay, latin1(fields.text(1)))
                                       : absent(Key::TimeVendDelay));
    decoded.fields.push_back(found > 2 ? Field{Key::TimeVendAutoVend, isOnFlag(autoVend), {}}
                                       : absent(Key::TimeVendAutoVend));
    return decoded;
}

Decoded decodeIPAddress(QByteArrayView payload, FieldSlots&)
{
    return address(Key::IpAddress, payload);
}

Decoded decodePorts(QByteArrayView payload, FieldSlots& fields)
{
    // A field missing from the reply leaves its slot, and so its value, as it was before.
    const int found = session::splitFields(view(payload), fields, 2);
    return numbersFromSlots(fields, Key::NetworkPort, 2, found);
}

Decoded decodeSubnet(QByteArrayView payload, FieldSlots&)
{
    return address(Key::Subnet, payload);
}

Decoded decodeGateway(QByteArrayView payload, FieldSlots&)
{
    return address(Key::Gateway, payload);
}

Decoded decodeMacAddress(QByteArrayView payload, FieldSlots&)
{
    return one(text(Key::MacAddress, payloadText(payload)));
}

} // namespace sites
