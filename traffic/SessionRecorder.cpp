/*
 * Copies what a controller session sends, receives and refuses into a traffic record, turning each
 * event into a verdict. The record is each connection's context object, so the connections end
 * when the record is destroyed, and the lambdas never use a dead reference.
 */
#include "traffic/SessionRecorder.h"

#include "session/ControllerSession.h"
#include "traffic/TrafficRecord.h"

namespace traffic {
namespace {

void add(TrafficRecord& record, Verdict verdict, std::uint8_t command, const QByteArray& bytes)
{
    record.add(verdict, command, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
               static_cast<std::size_t>(bytes.size()));
}

} // namespace

void recordSession(session::ControllerSession& session, TrafficRecord& record)
{
    using session::ControllerSession;
    QObject::connect(&session, &ControllerSession::frameSent, &record,
                     [&record](const session::SentFrame& frame) {
                         const bool sent = frame.outcome == session::SentFrame::Outcome::Sent;
                         // Any outcome other than Sent is recorded as NotSent.
                         add(record, sent ? Verdict::Sent : Verdict::NotSent, frame.site->command,
                             frame.bytes);
                     });
    QObject::connect(&session, &ControllerSession::replyTaken, &record,
                     [&record](const session::TakenReply& reply) {
                         // A reply that did not arrive whole is Stalled whatever its checksum; a
                         // whole reply is Good or BadChecksum depending on its checksum.
                         const Verdict verdict = !reply.whole         ? Verdict::Stalled
                                                 : reply.checksumGood ? Verdict::Good
                                                                      : Verdict::BadChecksum;
                         add(record, verdict, reply.command, reply.bytes);
                     });
    QObject::connect(&session, &ControllerSession::frameRefused, &record,
                     [&record](std::uint8_t command, const QByteArray& bytes) {
                         add(record, Verdict::BadPacket, command, bytes);
                     });
}

} // namespace traffic
