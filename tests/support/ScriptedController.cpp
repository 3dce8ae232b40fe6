/*
 * Answers each request written to the fake port with the simulated controller's reply, spoiled
 * where the script names the request's command byte. The reply is delivered on a later turn of the
 * event loop, so the console sees it arrive afterwards and not inside its own write.
 */
#include "support/ScriptedController.h"

#include "link/Wire.h"

#include <QTimer>
#include <algorithm>
#include <string>

bool ScriptedController::write(const QByteArray& bytes)
{
    if (!FakeSerialLink::write(bytes)) return false;
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    std::optional<CorvanSim::Bytes> reply = controller_.answer({first, first + bytes.size()});
    // A request the controller gives no answer to is still reported as written.
    if (!reply) return true;
    const auto spoil = script_.find(static_cast<std::uint8_t>(bytes.at(wire::CommandOffset)));
    if (spoil != script_.end()) {
        if (spoil->second.fieldsKept >= 0) {
            // The payload lies between PayloadOffset and the last two bytes, ETX and the checksum.
            std::string payload(reply->begin() + wire::PayloadOffset, reply->end() - 2);
            // Cut at the comma that ends the last field kept.
            std::size_t cut = 0;
            // With payload "a,b,c" and fieldsKept 2, the first find gives 1 and the second
            // searches from 2 and gives 3, so the payload becomes "a,b". fieldsKept 0 leaves it
            // empty, and with too few commas cut stops at the payload's end.
            for (int field = 0; field < spoil->second.fieldsKept && cut < payload.size(); ++field)
                cut = std::min(payload.find(',', field == 0 ? 0 : cut + 1), payload.size());
            payload.resize(cut);
            // The frame is rebuilt so that LEN and the checksum match the shortened payload.
            reply = CorvanSim::buildFrame((*reply)[wire::AddressOffset],
                                          (*reply)[wire::CommandOffset], payload);
        }
        // Only the last byte, the checksum, is altered, and the rest of the frame stays intact.
        if (spoil->second.badChecksum) reply->back() ^= 0x5A;
    }
    const QByteArray answer(reinterpret_cast<const char*>(reply->data()),
                            static_cast<qsizetype>(reply->size()));
    QTimer::singleShot(0, this, [this, answer] { deliver(answer); });
    return true;
}
