#pragma once

#include "session/Decoded.h"

#include <QByteArray>
#include <cstdint>

namespace session {

// What the intake took in and handed to the row of the command it answers, for whoever watches
// the controller's answers: the runner of sequences, the record of where values came from.
struct DispatchedReply {
    std::uint8_t command = 0;  // LastCommand when the reply was taken in
    bool whole = true;         // false: it stopped arriving and was taken in as it stood
    bool checksumGood = true;  // CHK is the XOR of the bytes before it
    QByteArray payload;        // as it arrived, LEN bytes
    bool decodeFailed = false; // the decoder refused what the reply holds
    Decoded decoded;           // what its decoder took from it; empty without one
    bool withData() const { return !payload.isEmpty(); }
};

} // namespace session
