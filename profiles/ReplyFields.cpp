/*
 * Maps each reply command to the profile keys its payload fills, and cuts a payload into one value
 * per key. replyFields finds a command's row; fieldsOf then takes the first byte, the text before
 * the first NUL, or separated fields, by the row's layout. Rows with flag set expect one extra
 * single-character field after the others, and their last key names it.
 */
#include "profiles/ReplyFields.h"

#include <array>
#include <cctype>

namespace profiles {
namespace {

using enum ReplyFields::Layout;

// Fourteen rows searched one by one by replyFields; a repeated command would only ever find its
// first row.
const std::array<ReplyFields, 14>& rows()
{
    static const std::array<ReplyFields, 14> table{{
        {0xC2, ModeByte, {"systemMode"}},
        {0xE6, Text, {"cashLimit"}},
        {0x8A,
         Fields,
         {"currencyPulse1", "currencyPulse2", "currencyPulse3", "currencyPulse4", "currencyPulse5",
          "currencyPulse6"}},
        {0x99, Fields, {"timingSense", "timingBlind", "timingReset", "trailingEdge"}, true},
        {0xD0, Fields, {"timeVendTimer", "timeVendDelay", "timeVendAutoVend"}, true},
        {0x91,
         Fields,
         {"price1", "price2", "price3", "price4", "price5", "price6", "price7", "price8"}},
        {0x93,
         Fields,
         {"price9", "price10", "price11", "price12", "price13", "price14", "price15", "price16"}},
        {0xB3, Text, {"ipAddress"}},
        {0xB5, Fields, {"networkPort", "webPort"}},
        {0xB7, Text, {"subnet"}},
        {0xB9, Text, {"gateway"}},
        {0xBA, Text, {"macAddress"}},
        {0xA4, Text, {"version"}},
        {0xA7, Text, {"serialNumber"}},
    }};
    return table;
}

// The text ends at the first NUL byte; without one the whole payload counts.
QByteArray untilNul(const QByteArray& payload)
{
    const qsizetype nul = payload.indexOf('\0');
    return nul < 0 ? payload : payload.left(nul);
}

// Commas and whitespace both separate, and a run of them counts as one, so "1, 2,,3" gives 1, 2
// and 3.
bool separates(char c)
{
    return c == ',' || std::isspace(static_cast<unsigned char>(c));
}

} // namespace

const ReplyFields* replyFields(std::uint8_t command)
{
    for (const ReplyFields& row : rows())
        if (row.command == command) return &row;
    return nullptr;
}

// Takes at most count fields, plus one when flag is set, and of that extra field only its first
// character: "5,10,15,1x" with count 3 and flag gives "5", "10", "15", "1". A short payload gives
// fewer elements than wanted.
std::vector<QByteArray> splitFields(const QByteArray& payload, int count, bool flag)
{
    const QByteArray text = untilNul(payload);
    std::vector<QByteArray> fields;
    qsizetype at = 0;
    const int wanted = count + (flag ? 1 : 0);
    while (static_cast<int>(fields.size()) < wanted) {
        while (at < text.size() && separates(text[at]))
            ++at;
        // Only separators left: the payload has run out, so the loop ends early.
        if (at == text.size()) break;
        if (static_cast<int>(fields.size()) == count) {
            fields.push_back(text.mid(at, 1));
            break;
        }
        const qsizetype begin = at;
        while (at < text.size() && !separates(text[at]))
            ++at;
        fields.push_back(text.mid(begin, at - begin));
    }
    return fields;
}

std::vector<QByteArray> fieldsOf(const ReplyFields& row, const QByteArray& payload)
{
    switch (row.layout) {
    case ModeByte:
        // Just the first byte, or an empty array when the payload is empty.
        return {payload.left(1)};
    case Text:
        return {untilNul(payload)};
    case Fields:
        break;
    }
    // The flag's key is left out of count, because its value arrives as the extra single
    // character.
    const int count = static_cast<int>(row.keys.size()) - (row.flag ? 1 : 0);
    return splitFields(payload, count, row.flag);
}

} // namespace profiles
