#pragma once

#include "session/SettingKey.h"

#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace session {

// No mode: the controller named none of the three.
constexpr int NoMode = -1;

// A value as a setting holds it: a number, a flag, a mode (or NoMode), an address or a text.
using Value = std::variant<double, bool, int, QString>;

// Where a field's text came from.
enum class Origin : std::uint8_t {
    Reply,        // this reply carried it
    EarlierReply, // the reply was short: its slot still held what an earlier reply left there
    Absent,       // the reply did not carry it, and the key keeps its value
};

// What a reply says of one key.
struct Field {
    Key key;
    std::optional<Value> value;  // none: the key keeps the value it holds (a number that is none)
    std::optional<QString> mark; // what arrived, when it is not what the value shows
    Origin origin = Origin::Reply;
};

// What a decoder takes from a reply, in the order the controls take it.
struct Decoded {
    std::vector<Field> fields;
    // The reply holds what cannot be taken: nothing of it is taken and its sequence ends here.
    std::optional<QString> failure;
};

} // namespace session
