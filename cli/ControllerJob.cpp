/*
 * Runs one command-line job against one controller on one serial port and turns it into a result
 * holding an exit code, a message, text and JSON details. The constructor builds a
 * ControllerSession over a QtSerialLink. For every command but Send it also builds a
 * SequenceRunner and a ProfileRun, whose failures and progress feed the job. open() comes before
 * start(), which dispatches on the command. The run methods end through fail() or finish(), which
 * ended_ lets act only once. finish() closes the session and hands any profile and traffic files
 * to the savers pool. saved() then emits finished.
 */
#include "cli/ControllerJob.h"

#include "cli/OutputNames.h"
#include "files/WholeFileWriter.h"
#include "link/CommandNames.h"
#include "link/FrameHelpers.h"
#include "link/QtSerialLink.h"
#include "link/RequestSites.h"
#include "session/ControllerSession.h"
#include "session/ProfileRun.h"
#include "session/ProfileValues.h"
#include "session/SequenceRunner.h"
#include "traffic/SessionRecorder.h"
#include "traffic/TrafficFile.h"
#include "traffic/TrafficRecord.h"
#include "traffic/TrafficSnapshot.h"

#include <QDateTime>
#include <QJsonArray>
#include <QThreadPool>
#include <QTimer>

namespace cli {
namespace {

using session::ControllerSession;
using session::Key;

// What identifies a controller and what it reports of itself, in the order info shows them.
struct InfoField {
    // The setting whose text runInfo reads from the session's settings for this row.
    Key key;
    // Padded to 16 characters in the text output.
    const char* label;
    // Key under which the same value goes into the JSON details.
    const char* json;
};
// runInfo walks this table in order, so the order here is the order of the text lines.
constexpr InfoField InfoFields[] = {
    {Key::Version, "version", "version"},
    {Key::SerialNumber, "serial number", "serialNumber"},
    {Key::MacAddress, "MAC address", "macAddress"},
    {Key::SystemStatus, "system status", "systemStatus"},
    {Key::SystemModeText, "system mode", "systemMode"},
};

// Payload bytes as text a terminal shows safely: printable ASCII as it is, others as \xHH.
QString printable(const QByteArray& bytes)
{
    QString text;
    for (const char c : bytes) {
        // Taken unsigned so that bytes from 0x80 up fail the printable test and print as two hex
        // digits, e.g. 0xE9 as \xe9, instead of as a negative number.
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a payload that itself holds the characters \x41 cannot
        // be read as an escaped byte. For example, bytes 41 01 5C come out as A\x01\x5c.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return text;
}

// Converts the bytes through frames::hex on unsigned bytes; used for whole replies and for refused
// bytes.
QString hexText(const QByteArray& bytes)
{
    return QString::fromStdString(
        frames::hex(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                    static_cast<std::size_t>(bytes.size())));
}

} // namespace

// NoAnswer reads "failed" because it covers more than silence: runner failures, refused profiles,
// bad checksums, NAKs and unframed bytes all end with it. A value outside the listed ones gives an
// empty string.
QString resultWord(ExitCode code)
{
    switch (code) {
    case ExitCode::Ok:
        return QStringLiteral("ok");
    case ExitCode::Differs:
        return QStringLiteral("differs");
    case ExitCode::Usage:
        return QStringLiteral("bad usage");
    case ExitCode::FileRefused:
        return QStringLiteral("file refused");
    case ExitCode::PortFailed:
        return QStringLiteral("port failed");
    case ExitCode::NoAnswer:
        return QStringLiteral("failed");
    }
    return {};
}

// Everything is wired before open(): the session over devicePath(port) at the invocation's baud
// rate, the hooks that time the exchange and count bytes, the traffic record when a path was
// given, and the runners except for Send.
ControllerJob::ControllerJob(const Invocation& run, QString port, const session::Profile* profile,
                             QThreadPool& savers, QObject* parent)
    : QObject(parent), run_(run), profile_(profile), savers_(savers)
{
    result_.port = std::move(port);
    auto link = std::make_unique<QtSerialLink>();
    link->setPortName(devicePath(result_.port));
    link->setBaudRate(run_.baud);
    ControllerSession::Options options;
    options.intake =
        run_.tickPace ? ControllerSession::Intake::Tick : ControllerSession::Intake::ReplyDriven;
    options.gap = run_.gap;
    // A request that changes the controller sent on its own is never sent twice: a payout
    // asked for again pays again.
    const bool oneShot = run_.command == Invocation::Command::Send;
    // Only commands other than Send set ChecksumRetries; Send keeps the options' default.
    if (!oneShot) options.checksumRetries = ChecksumRetries;
    session_ = std::make_unique<ControllerSession>(std::move(link), options);

    connect(session_.get(), &ControllerSession::frameSent, this,
            [this](const session::SentFrame& frame) {
                // Only the first sent frame marks the start of the exchange, while the value is
                // still negative. finish() also reads a negative value as "nothing was sent".
                if (firstWriteNs_ < 0) firstWriteNs_ = clock_.nsecsElapsed();
                result_.bytesOnLine += frame.bytes.size();
            });
    connect(session_.get(), &ControllerSession::replyTaken, this,
            [this](const session::TakenReply& reply) {
                // Updated on every reply, so it ends as the time of the last one. Together with
                // the sent frames it counts bytes in both directions.
                lastReplyNs_ = clock_.nsecsElapsed();
                result_.bytesOnLine += reply.bytes.size();
            });
    connect(session_.get(), &ControllerSession::valuesDecoded, this,
            [this](const session::Decoded& decoded) {
                // The first branch keeps a valued serial number from a Reply for file names and
                // the profile's source. Otherwise an EarlierReply field marks its key and a Reply
                // field clears the mark. problemsForProfile refuses a read while any mark remains.
                for (const session::Field& field : decoded.fields)
                    if (field.key == Key::SerialNumber && field.value &&
                        field.origin == session::Origin::Reply)
                        result_.serialNumber = std::get<QString>(*field.value);
                    else if (field.origin == session::Origin::EarlierReply)
                        filledFromEarlierReplies_.insert(static_cast<int>(field.key));
                    else if (field.origin == session::Origin::Reply)
                        filledFromEarlierReplies_.erase(static_cast<int>(field.key));
            });
    // A link failure ends the job as PortFailed at whatever stage it had reached.
    connect(session_.get(), &ControllerSession::linkFailed, this, [this](const QString& reason) {
        fail(ExitCode::PortFailed, QStringLiteral("the port failed: %1").arg(reason));
    });
    // The record exists only when a traffic path was given; finish() turns it into a file at that
    // path.
    if (!run_.traffic.isEmpty()) {
        record_ = new traffic::TrafficRecord(traffic::TrafficRecord::DefaultFrameLimit, this);
        traffic::recordSession(*session_, *record_);
    }
    // Send uses neither runner, so fail() has to allow both pointers to be null.
    if (run_.command != Invocation::Command::Send) {
        runner_ = new session::SequenceRunner(*session_, this);
        runner_->setReplyTimeout(run_.timeout);
        profileRun_ = new session::ProfileRun(*session_, {}, this);
        profileRun_->setReplyTimeout(run_.timeout);
        // Both runners end the job as NoAnswer with their own message.
        const auto stopped = [this](const QString& message) { fail(ExitCode::NoAnswer, message); };
        connect(runner_, &session::SequenceRunner::failed, this, stopped);
        connect(profileRun_, &session::ProfileRun::failed, this, stopped);
        // The index counts from 0: index 2 of 7 shows as "3 of 7: <title>". The last argument is
        // not used.
        const auto shown = [this](int index, int count, const QString& title, std::uint8_t) {
            emit progress(QStringLiteral("%1 of %2: %3").arg(index + 1).arg(count).arg(title));
        };
        connect(runner_, &session::SequenceRunner::progress, this, shown);
        connect(profileRun_, &session::ProfileRun::progress, this, shown);
    }
}

ControllerJob::~ControllerJob() = default;

// The clock starts before the port opens, so result_.seconds includes the opening. On failure,
// fail() ends the job at once. With no traffic record to save, finished is emitted before this
// returns false, so start() must not follow a false.
bool ControllerJob::open()
{
    clock_.start();
    emit progress(QStringLiteral("opening the port"));
    if (session_->open()) return true;
    fail(ExitCode::PortFailed,
         QStringLiteral("the port could not be opened: %1").arg(session_->link().errorText()));
    return false;
}

// A command not listed here starts nothing, so no finished signal follows from this call.
void ControllerJob::start()
{
    switch (run_.command) {
    case Invocation::Command::Info:
        runInfo();
        break;
    case Invocation::Command::Read:
        runRead();
        break;
    case Invocation::Command::Write:
        runWrite();
        break;
    case Invocation::Command::Verify:
        runVerify();
        break;
    case Invocation::Command::Send:
        runSend();
        break;
    default:
        break;
    }
}

// The finished handler is connected before run(), so an early finish is not missed. Each value is
// read from the session's settings once the identity steps are done.
void ControllerJob::runInfo()
{
    connect(runner_, &session::SequenceRunner::finished, this, [this] {
        const session::Settings& settings = session_->settings();
        for (const InfoField& field : InfoFields) {
            const QString value = settings.text(field.key);
            // A width of -16 left-aligns the label: "serial number" has 13 characters and gets 3
            // spaces before its value.
            result_.text +=
                QStringLiteral("  %1%2\n").arg(QLatin1String(field.label), -16).arg(value);
            result_.details.insert(QLatin1String(field.json), value);
        }
        result_.message = QStringLiteral("answered");
        finish();
    });
    runner_->run(session::identitySteps());
}

void ControllerJob::runRead()
{
    connect(profileRun_, &session::ProfileRun::finished, this,
            [this](const session::ProfileRun::Outcome& outcome) {
                const session::Settings& settings = session_->settings();
                // Any carried-over or marked value refuses the whole profile: nothing is saved,
                // and the code is NoAnswer.
                if (const QString problems = problemsForProfile(); !problems.isEmpty()) {
                    fail(ExitCode::NoAnswer,
                         QStringLiteral("not saved: these values cannot go into a profile: %1")
                             .arg(problems));
                    return;
                }
                // The source records which controller the values came from. The serial number is
                // the one kept from a decoded reply, the others come from the settings, and edited
                // starts empty.
                session::Profile profile;
                profile.settings = outcome.read;
                profile.source.version = settings.text(Key::Version);
                profile.source.serialNumber = result_.serialNumber;
                profile.source.macAddress = settings.text(Key::MacAddress);
                profile.source.readAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
                profile.source.edited = QStringList();
                // "{serial}.json" is passed as the name pattern. The file itself is written only
                // later, by finish(), from save_.
                const QString path = outputPath(run_.output, result_.port, result_.serialNumber,
                                                QStringLiteral("{serial}.json"));
                save_.profilePath = path;
                save_.profile = session::encode(profile);
                result_.details.insert(QStringLiteral("profile"), path);
                result_.details.insert(QStringLiteral("settings"), outcome.read);
                result_.message =
                    QStringLiteral("read %1 settings into %2").arg(outcome.read.size()).arg(path);
                finish();
            });
    profileRun_->read();
}

// The profile's values are put into the session's settings before the run. write() is given only
// the network flag; writeAndVerify() also gets the profile's settings to compare against.
void ControllerJob::runWrite()
{
    session::takeProfileValues(session_->settings(), profile_->settings);
    connect(profileRun_, &session::ProfileRun::finished, this,
            [this](const session::ProfileRun::Outcome& outcome) {
                // A Write outcome means nothing was read back, so there are no differences to
                // report. Any other outcome carries the comparison.
                if (outcome.kind == session::ProfileRun::Kind::Write) {
                    result_.message = QStringLiteral("written, not read back");
                    if (!run_.network)
                        result_.message += QStringLiteral("; network left as it was");
                    finish();
                    return;
                }
                compared(outcome.differences, outcome.networkCompared);
            });
    if (run_.verify)
        profileRun_->writeAndVerify(profile_->settings, run_.network);
    else
        profileRun_->write(run_.network);
}

// run_.network is passed along, and the outcome tells compared() whether network settings were
// actually compared.
void ControllerJob::runVerify()
{
    connect(profileRun_, &session::ProfileRun::finished, this,
            [this](const session::ProfileRun::Outcome& outcome) {
                compared(outcome.differences, outcome.networkCompared);
            });
    profileRun_->verify(profile_->settings, run_.network);
}

// Example: a verify with two differences and no network comparison gives code Differs and the
// message "compared: 2 settings differ; network settings not compared", with each difference as an
// indented text line. With no differences, the code is left as it was.
void ControllerJob::compared(const QStringList& differences, bool network)
{
    result_.differences = differences;
    result_.details.insert(QStringLiteral("differences"), QJsonArray::fromStringList(differences));
    const QString what = run_.command == Invocation::Command::Write
                             ? QStringLiteral("written and read back")
                             : QStringLiteral("compared");
    const QString networkNote = network ? QString()
                                        : QStringLiteral("; network settings %1")
                                              .arg(run_.command == Invocation::Command::Write
                                                       ? QStringLiteral("left as they were")
                                                       : QStringLiteral("not compared"));
    if (differences.isEmpty()) {
        result_.message = what + QStringLiteral(": every setting matches") + networkNote;
    } else {
        result_.code = ExitCode::Differs;
        const QString count = differences.size() == 1
                                  ? QStringLiteral(": 1 setting differs")
                                  : QStringLiteral(": %1 settings differ").arg(differences.size());
        result_.message = what + count + networkNote;
        for (const QString& line : differences)
            result_.text += QStringLiteral("  %1\n").arg(line);
    }
    finish();
}

// Sends one request alone and waits for one reply, bounded by a single-shot timer. A reply,
// refused bytes, the timeout or a link failure ends the job, and the first of these to reach
// fail() or finish() decides the result.
void ControllerJob::runSend()
{
    const RequestSite& site = *sites::find(run_.sendCommand);
    auto* timeout = new QTimer(this);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, this, [this, &site] {
        fail(ExitCode::NoAnswer, QStringLiteral("no reply to %1 within %2 ms")
                                     .arg(QString::fromStdString(commands::label(site.command)))
                                     .arg(run_.timeout.count()));
    });
    connect(session_.get(), &ControllerSession::replyTaken, this,
            [this, timeout](const session::TakenReply& reply) {
                timeout->stop();
                result_.details.insert(QStringLiteral("reply"), hexText(reply.bytes));
                result_.details.insert(QStringLiteral("payload"), printable(reply.payload));
                result_.details.insert(QStringLiteral("checksumGood"), reply.checksumGood);
                // Details and text are filled before the checks, so a bad or refused reply still
                // shows its bytes.
                result_.text = QStringLiteral("  reply    %1\n  payload  %2\n")
                                   .arg(hexText(reply.bytes), reply.payload.isEmpty()
                                                                  ? QStringLiteral("(none)")
                                                                  : printable(reply.payload));
                // An incomplete reply is reported as "stopped arriving" even if its checksum is
                // also bad; only a whole reply is blamed on its checksum.
                if (!reply.checksumGood || !reply.whole) {
                    fail(ExitCode::NoAnswer, reply.whole
                                                 ? QStringLiteral("the reply's checksum is wrong")
                                                 : QStringLiteral("the reply stopped arriving"));
                    return;
                }
                // A whole, good reply still fails unless its status is ACK. A NAK is named, and
                // any other status is shown as two hex digits, e.g. 3 as "03h".
                if (reply.status != wire::Ack) {
                    fail(ExitCode::NoAnswer, reply.status == wire::Nak
                                                 ? QStringLiteral("the controller refused it (NAK)")
                                                 : QStringLiteral("the controller answered %1h")
                                                       .arg(reply.status, 2, 16, QLatin1Char('0')));
                    return;
                }
                result_.message = QStringLiteral("answered");
                // Let the row's decoder run before the session is closed.
                QTimer::singleShot(0, this, &ControllerJob::finish);
            });
    // Bytes that the session could not take as a frame also end the job, shown in hex.
    connect(session_.get(), &ControllerSession::frameRefused, this,
            [this, timeout](std::uint8_t, const QByteArray& bytes) {
                timeout->stop();
                fail(ExitCode::NoAnswer,
                     QStringLiteral("the controller sent bytes that are no frame: %1")
                         .arg(hexText(bytes)));
            });
    emit progress(
        QStringLiteral("sending %1").arg(QString::fromStdString(commands::label(site.command))));
    // The timer starts after the request has been handed to the session, so run_.timeout counts
    // from the send.
    session_->sendAlone(site, run_.sendPayload);
    timeout->start(run_.timeout);
}

// Lists one problem per profile key, joined with ", ". A key last filled from an earlier reply is
// named as not in its reply; otherwise a key whose settings carry a mark is quoted with that mark.
// An empty string means the read can be saved.
QString ControllerJob::problemsForProfile() const
{
    QStringList problems;
    for (const session::KeyInfo& key : session::profileKeys()) {
        if (filledFromEarlierReplies_.count(static_cast<int>(key.key)))
            problems << QStringLiteral("%1 was not in its reply").arg(QLatin1String(key.name));
        else if (const auto& mark = session_->settings().mark(key.key))
            problems << QStringLiteral("%1 received \"%2\"").arg(QLatin1String(key.name), *mark);
    }
    return problems.join(QStringLiteral(", "));
}

// Only the first ending counts: once ended_ is set, a later timeout, link failure or cancel is
// ignored. mostSerious combines the code so far with the new one, and the message is replaced.
void ControllerJob::fail(ExitCode code, const QString& message)
{
    if (ended_) return;
    result_.code = mostSerious(result_.code, code);
    result_.message = message;
    finish();
    // Their own "cancelled" reaches a job that has ended, and changes nothing.
    if (runner_) runner_->cancel();
    if (profileRun_) profileRun_->cancel();
}

// Runs once. Example: a first frame at 0.020 s and a last reply at 0.145 s give exchangeSeconds
// 0.125. With no reply after the first write, it stays unset.
void ControllerJob::finish()
{
    if (ended_) return;
    ended_ = true;
    if (firstWriteNs_ >= 0 && lastReplyNs_ > firstWriteNs_)
        result_.exchangeSeconds = static_cast<double>(lastReplyNs_ - firstWriteNs_) / 1e9;
    // The session is closed before any file is prepared.
    session_->close();
    if (record_) {
        save_.trafficPath = outputPath(run_.traffic, result_.port, result_.serialNumber,
                                       QStringLiteral("{port}.tsv"));
        save_.traffic = std::make_shared<traffic::TrafficSnapshot>(*record_);
    }
    // With no profile and no record there is nothing to write, and saved() runs at once on this
    // thread, before finish() returns.
    if (save_.profilePath.isEmpty() && !save_.traffic) {
        saved({});
        return;
    }
    // Files are put on the disk away from this thread: their syncs would hold up the replies
    // of every other controller served here.
    savers_.start([this, save = std::move(save_)] {
        // save_ was moved into this task, which works only on its own copy. Failures come back
        // through a queued call, so the job must stay alive until finished is emitted.
        QStringList failures;
        QString error;
        if (!save.profilePath.isEmpty() &&
            !files::writeWholeFile(save.profilePath, save.profile, &error))
            failures << QStringLiteral("the profile was not saved to %1: %2")
                            .arg(save.profilePath, error);
        if (save.traffic &&
            traffic::saveTraffic(save.trafficPath, traffic::formatForFile(save.trafficPath),
                                 *save.traffic, nullptr, &error) != traffic::SaveOutcome::Saved)
            failures << QStringLiteral("the traffic was not saved to %1: %2")
                            .arg(save.trafficPath, error);
        // Queued, so that saved() and the finished signal run on the job's thread and not on the
        // pool's.
        QMetaObject::invokeMethod(
            this, [this, failures] { saved(failures); }, Qt::QueuedConnection);
    });
}

// A file failure raises the code with FileRefused and replaces the message. It also drops the
// profile path from the details, even when only the traffic failed. seconds runs from open() to
// here, saving included.
void ControllerJob::saved(const QStringList& failures)
{
    if (!failures.isEmpty()) {
        result_.code = mostSerious(result_.code, ExitCode::FileRefused);
        result_.message = failures.join(QStringLiteral("; "));
        result_.details.remove(QStringLiteral("profile"));
    }
    result_.seconds = static_cast<double>(clock_.nsecsElapsed()) / 1e9;
    emit finished();
}

} // namespace cli
