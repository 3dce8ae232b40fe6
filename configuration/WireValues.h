#pragma once

#include "widgets/SpinEdit.h"

#include <cstdint>

// How the setting pages read flags from replies and put numbers into requests.

// A one-character on/off flag from a reply: the digit "1" or the raw byte 01h means on.
inline bool isOnFlag(char flag)
{
    return flag == '1' || flag == '\x01';
}

// The controller sends the system mode as a raw value (00h-02h) or as its ASCII digit; -1 for
// a byte that names none of the modeCount modes.
inline int systemModeOf(std::uint8_t byte, int modeCount)
{
    const int mode = byte >= '0' ? byte - '0' : byte;
    return mode < modeCount ? mode : -1;
}

// An edit's value for a "%u" field, as the edit shows it once editing has ended; the edits of
// these pages have no negative bounds.
inline unsigned unsignedValue(SpinEdit* edit)
{
    return static_cast<unsigned>(edit->commit());
}
