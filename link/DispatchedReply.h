#pragma once

#include <QByteArray>
#include <cstdint>

namespace traffic {
enum class Verdict : std::uint8_t;
}

// What the poll tick took in and handed to the row of the command it answers, for whoever
// watches the controller's answers (the profile window's runner and its record of where the
// values on the pages came from).
struct DispatchedReply {
    std::uint8_t command = 0; // LastCommand when the reply was taken in
    traffic::Verdict verdict{};
    QByteArray payload;        // as it arrived, LEN bytes
    bool decodeFailed = false; // the decoder refused what the reply holds
    bool withData() const { return !payload.isEmpty(); }
};
