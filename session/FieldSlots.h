#pragma once

#include "link/Wire.h"

#include <cstddef>
#include <string_view>

namespace session {

// Where the fields of a reply are split to (plain C++: the shared buffers hold one). A reply with
// fewer fields than its decoder reads leaves the later slots as an earlier reply left them, and the
// decoder takes those: the slots outlive a reply, and belong to the session that splits into them.
struct FieldSlots {
    char slot[wire::FieldSlotCount][wire::FieldSlotSize] = {};

    // Slot k's text, up to its NUL.
    std::string_view text(std::size_t k) const;
};

// Splits the payload's text (up to its first NUL) into fieldCount fields: commas count as white
// space, a field longer than a slot keeps its first 11 characters. With flag, the first character
// of one further field goes there. Returns the number of fields found.
int splitFields(std::string_view payload, FieldSlots& fields, int fieldCount, char* flag = nullptr);

} // namespace session
