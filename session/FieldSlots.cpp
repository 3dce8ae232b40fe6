#include "session/FieldSlots.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace session {

std::string_view FieldSlots::text(std::size_t k) const
{
    return {slot[k], ::strnlen(slot[k], sizeof slot[k])};
}

int splitFields(std::string_view payload, FieldSlots& fields, int fieldCount, char* flag)
{
    // A copy with commas as spaces and a NUL after it; a payload holds at most 250 bytes.
    char text[wire::PayloadSize] = {};
    const std::size_t length = std::min(payload.size(), wire::MaxPayloadLength);
    for (std::size_t i = 0; i < length; ++i)
        text[i] = payload[i] == ',' ? ' ' : payload[i];
    const char* p = text;
    int found = 0;
    const int wanted = fieldCount + (flag ? 1 : 0);
    while (found < wanted && found < static_cast<int>(wire::FieldSlotCount)) {
        while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (*p == '\0') break;
        if (found == fieldCount) {
            *flag = *p; // a single character, as "%c" takes it
            return ++found;
        }
        std::size_t n = 0;
        while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p))) {
            if (n < wire::FieldLength) fields.slot[found][n++] = *p;
            ++p;
        }
        fields.slot[found][n] = '\0';
        ++found;
    }
    return found;
}

} // namespace session
