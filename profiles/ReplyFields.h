#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace profiles {

// What a reply of a read sequence carries for a profile, field by field, laid out as the page's
// decoder takes it.
struct ReplyFields {
    enum class Layout {
        ModeByte, // the first payload byte
        Text,     // the payload up to its first NUL
        Fields,   // separated by commas or white space; with flag, one character after them
    };
    std::uint8_t command;
    Layout layout;
    std::vector<const char*> keys; // profile keys, or "version", "serialNumber", "macAddress"
    bool flag = false;             // the last key takes one character of a further field
};

// The row for command, or nullptr for a reply that fills nothing a profile holds.
const ReplyFields* replyFields(std::uint8_t command);

// The payload's fields as the decoders split them, whole (a decoder's slot keeps only the first
// 11 characters): up to the payload's first NUL, at most count fields separated by commas or
// white space, then with flag the first character of the next one. Fewer when the reply is short.
std::vector<QByteArray> splitFields(const QByteArray& payload, int count, bool flag);

// The fields of payload laid out as row says, one a key (fewer for a short reply).
std::vector<QByteArray> fieldsOf(const ReplyFields& row, const QByteArray& payload);

} // namespace profiles
