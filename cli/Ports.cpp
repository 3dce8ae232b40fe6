/*
 * Lists this machine's serial ports and asks chosen ports whether a controller answers. probePorts
 * makes one Probe per port, starts them all, and runs a local event loop until each has called
 * back. Each Probe tries the rates one after another: it opens a reply-driven session, runs the
 * first identity steps and closes the session before moving to the next rate. Each Probe's
 * JobResult gathers a line per rate, the serial number from the last rate that answered, and the
 * most serious error met.
 */
#include "cli/Ports.h"

#include "cli/OutputNames.h"
#include "link/QtSerialLink.h"
#include "link/RequestSites.h"
#include "session/ControllerSession.h"
#include "session/SequenceRunner.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <map>
#include <memory>

namespace cli {
namespace {

using session::ControllerSession;

constexpr int Rates[] = {9600, 19200};

// One port asked at each rate in turn.
class Probe : public QObject {
public:
    // run_ is held by reference, so the Invocation must outlive the Probe.
    Probe(const Invocation& run, const QString& port) : run_(run) { result_.port = port; }

    void start(std::function<void()> done)
    {
        done_ = std::move(done);
        next(0);
    }
    const JobResult& result() const { return result_; }

private:
    // rate indexes Rates, and at the end of the table the outcome is settled. NoAnswer replaces
    // only Ok, so a port that failed to open keeps PortFailed even with the no-answer message. A
    // controller that answers at 9600 only gives "a controller answers at 9600 baud", and one that
    // answers at both gives "9600 and 19200".
    void next(std::size_t rate)
    {
        if (rate == std::size(Rates)) {
            if (answered_.isEmpty() && result_.code == ExitCode::Ok)
                result_.code = ExitCode::NoAnswer;
            result_.message = answered_.isEmpty()
                                  ? QStringLiteral("no controller answered")
                                  : QStringLiteral("a controller answers at %1 baud")
                                        .arg(answered_.join(QStringLiteral(" and ")));
            done_();
            return;
        }
        auto link = std::make_unique<QtSerialLink>();
        link->setPortName(devicePath(result_.port));
        link->setBaudRate(Rates[rate]);
        ControllerSession::Options options;
        options.intake = ControllerSession::Intake::ReplyDriven;
        options.checksumRetries = ChecksumRetries;
        session_ = std::make_unique<ControllerSession>(std::move(link), options);
        const QString baud = QString::number(Rates[rate]);
        // A port that cannot be opened goes straight on to the next rate, because there is no
        // session to close.
        if (!session_->open()) {
            result_.code = mostSerious(result_.code, ExitCode::PortFailed);
            result_.text += QStringLiteral("  %1 baud: the port could not be opened: %2\n")
                                .arg(baud, session_->link().errorText());
            next(rate + 1);
            return;
        }
        runner_ = std::make_unique<session::SequenceRunner>(*session_);
        runner_->setReplyTimeout(run_.timeout);
        // Both handlers end through ended, which closes the session and queues the next rate.
        connect(runner_.get(), &session::SequenceRunner::finished, this, [this, rate, baud] {
            const session::Settings& settings = session_->settings();
            result_.serialNumber = settings.text(session::Key::SerialNumber);
            result_.text +=
                QStringLiteral("  %1 baud: version %2, serial number %3\n")
                    .arg(baud, settings.text(session::Key::Version), result_.serialNumber);
            answered_ << baud;
            ended(rate);
        });
        connect(runner_.get(), &session::SequenceRunner::failed, this,
                [this, rate, baud](const QString&) {
                    result_.text += QStringLiteral("  %1 baud: silent\n").arg(baud);
                    ended(rate);
                });
        // The version and the serial number are enough to know a controller answers.
        const auto& identity = session::identitySteps();
        runner_->run({identity.begin(), identity.begin() + 2});
    }

    // Closing here frees the port before the next rate reopens it. session_ and runner_ are
    // replaced only when next runs.
    void ended(std::size_t rate)
    {
        session_->close();
        // The session that called us is still on the stack: let it return first.
        QMetaObject::invokeMethod(
            this, [this, rate] { next(rate + 1); }, Qt::QueuedConnection);
    }

    const Invocation& run_;
    JobResult result_;
    QStringList answered_;
    std::unique_ptr<ControllerSession> session_;
    std::unique_ptr<session::SequenceRunner> runner_;
    std::function<void()> done_;
};

} // namespace

// Ports are keyed by canonical path, so a by-id link and the device it resolves to meet. A port
// with a stable name shows that name first and lists its device among the details.
QString listPorts()
{
    // Each device's stable names, by the device they lead to.
    std::map<QString, QString> stable;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo& link : byId.entryInfoList(QDir::System | QDir::Files))
        stable[link.canonicalFilePath()] = link.absoluteFilePath();

    QString out;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        const QString device = port.systemLocation();
        const auto name = stable.find(QFileInfo(device).canonicalFilePath());
        QStringList about;
        if (name != stable.end()) about << device;
        // Description and manufacturer are added only when they are non-empty and not already
        // listed, so two equal texts print once.
        for (const QString& text : {port.description(), port.manufacturer()})
            if (!text.isEmpty() && !about.contains(text)) about << text;
        out += (name != stable.end() ? name->second : device);
        if (!about.isEmpty()) out += QStringLiteral("  (%1)").arg(about.join(QStringLiteral(", ")));
        out += u'\n';
    }
    return out.isEmpty() ? QStringLiteral("No serial ports were found.\n") : out;
}

std::vector<JobResult> probePorts(const Invocation& run)
{
    std::vector<std::unique_ptr<Probe>> probes;
    QEventLoop loop;
    // running counts the probes still out. Each done callback lowers it, and the last one quits
    // the loop.
    std::size_t running = run.probePorts.size();
    for (const QString& port : run.probePorts)
        probes.push_back(std::make_unique<Probe>(run, port));
    for (const auto& probe : probes)
        probe->start([&] {
            if (--running == 0) loop.quit();
        });
    // A probe whose port fails to open at every rate finishes inside start, before exec, and a
    // quit called then would be lost. For that reason the loop runs only while some probe is still
    // out, and it is skipped entirely when no ports are named.
    if (running > 0) loop.exec();
    std::vector<JobResult> results;
    for (const auto& probe : probes)
        results.push_back(probe->result());
    return results;
}

} // namespace cli
