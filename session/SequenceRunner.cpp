/*
 * Runs a list of Steps over a ControllerSession one request sequence at a time, and defines the
 * step lists that read every setting, write them, or read the controller's identity. run() starts
 * the first step. startStep() sends its first request and arms the reply timer. replyDispatched()
 * walks through the reply commands the step expects and, after the last one, queues the next step
 * on a zero-interval timer. Every failure goes through stop(), which halts both timers and emits
 * failed; a clean end emits finished.
 */
#include "session/SequenceRunner.h"

#include "link/CommandNames.h"
#include "link/RequestSites.h"

#include <QTimer>

namespace session {
namespace {

QString label(std::uint8_t command)
{
    return QString::fromStdString(commands::label(command));
}

} // namespace

const std::vector<Step>& readAllSteps()
{
    // Each step lists the commands of its replies in the order they arrive. Read steps require
    // data in every reply, and write steps do not.
    static const std::vector<Step> steps = {
        {"General settings", &sites::ReadGeneralMode, {0xC2, 0xE6, 0x8A}, true, false},
        {"Timing and time vend", &sites::ReadTimings, {0x99, 0xD0}, true, false},
        {"Prices 1-8", &sites::ReadPrices1, {0x91}, true, false},
        {"Prices 9-16", &sites::ReadPrices2, {0x93}, true, false},
        {"Network", &sites::ReadIpAddress, {0xB3, 0xB5, 0xB7, 0xB9, 0xBA}, true, false},
        {"Version", &sites::ReadVersion, {0xA4}, true, false},
        {"Serial number", &sites::ReadSerialNumber, {0xA7}, true, false},
    };
    return steps;
}

const std::vector<Step>& writeAllSteps()
{
    // Only the Network step is flagged network, which keeps it apart from the other writes.
    static const std::vector<Step> steps = {
        {"General settings", &sites::WriteGeneralMode, {0xC3, 0xE7, 0x89}, false, false},
        {"Timing and time vend", &sites::WriteTimings, {0x9A, 0xD1}, false, false},
        {"Prices 1-8", &sites::WritePrices1, {0x90}, false, false},
        {"Prices 9-16", &sites::WritePrices2, {0x92}, false, false},
        {"Network", &sites::WriteIpAddress, {0xB2, 0xB4, 0xB6, 0xB8}, false, true},
    };
    return steps;
}

const std::vector<Step>& identitySteps()
{
    static const std::vector<Step> steps = {
        {"Version", &sites::ReadVersion, {0xA4}, true, false},
        {"Serial number", &sites::ReadSerialNumber, {0xA7}, true, false},
        {"MAC address", &sites::ReadMacAddress, {0xBA}, true, false},
        {"System status", &sites::ReadSystemStatus, {0xA8}, true, false},
        {"System mode", &sites::ReadSystemMode, {0xA5}, true, false},
    };
    return steps;
}

SequenceRunner::SequenceRunner(ControllerSession& session, QObject* parent)
    : QObject(parent), session_(session), timeout_(new QTimer(this)), next_(new QTimer(this))
{
    next_->setSingleShot(true);
    next_->setInterval(0);
    connect(next_, &QTimer::timeout, this, &SequenceRunner::startStep);
    timeout_->setSingleShot(true);
    timeout_->setInterval(DefaultReplyTimeout);
    connect(timeout_, &QTimer::timeout, this, [this] {
        const auto wait = std::chrono::milliseconds(timeout_->interval());
        // Ticks are named only while the interval still equals the default; a timeout set to 3000
        // ms reports "within 3000 ms" instead.
        const QString within = wait == DefaultReplyTimeout
                                   ? QStringLiteral("%1 poll ticks").arg(TimeoutTicks)
                                   : QStringLiteral("%1 ms").arg(wait.count());
        stop(QStringLiteral("No reply to %1 within %2: the run stopped there.")
                 .arg(label(awaited()), within));
    });
    // A reply counts only while running and only when its command is the one awaited; all other
    // replies are ignored.
    connect(&session_, &ControllerSession::replyDispatched, this, &SequenceRunner::replyDispatched);
    connect(&session_, &ControllerSession::replyRejected, this,
            [this](std::uint8_t command, const QString& reason) {
                if (!running_ || command != awaited()) return;
                stop(QStringLiteral("The controller's reply to %1 was not used: %2. The run "
                                    "stopped there.")
                         .arg(label(command), reason));
            });
}

void SequenceRunner::setReplyTimeout(std::chrono::milliseconds timeout)
{
    timeout_->setInterval(timeout);
}

void SequenceRunner::run(std::vector<Step> steps)
{
    // A call while a run is under way, or with an empty list, is ignored without emitting any
    // signal.
    if (running_ || steps.empty()) return;
    steps_ = std::move(steps);
    step_ = 0;
    running_ = true;
    startStep();
}

void SequenceRunner::cancel()
{
    if (!running_) return;
    stop(QStringLiteral("Cancelled: no further sequence was started."));
}

void SequenceRunner::startStep()
{
    if (!running_) return;
    // Resetting reply_ makes awaited() name this step's first reply.
    reply_ = 0;
    // The port is checked before anything is sent, so a closed port stops the run with nothing
    // written.
    if (!session_.isOpen()) {
        stop(QStringLiteral("The serial port is not active: tick \"ACTIVE Serial Port\" first. "
                            "Nothing was sent for \"%1\".")
                 .arg(QString::fromLatin1(steps_[step_].title)));
        return;
    }
    report();
    session_.send(*steps_[step_].first);
    // The send counts only if the session's lastCommand now equals the first reply this step
    // awaits; otherwise the run stops before the timer is armed.
    if (session_.state().lastCommand != awaited()) {
        stop(QStringLiteral("%1 was not sent: the run stopped there.").arg(label(awaited())));
        return;
    }
    timeout_->start();
}

void SequenceRunner::replyDispatched(const DispatchedReply& reply)
{
    const std::uint8_t command = reply.command;
    if (!running_ || command != awaited()) return;
    const Step& step = steps_[step_];
    if (reply.decodeFailed) {
        // Its next request was not sent, so nothing further comes.
        stop(QStringLiteral("The controller's reply to %1 holds a value the console cannot take: "
                            "the run stopped there and nothing after it was sent.")
                 .arg(label(command)));
        return;
    }
    // A read step fails on a reply without data, even in the middle of its sequence.
    if (step.needsData && !reply.withData()) {
        stop(QStringLiteral("The controller answered %1 without data: the run stopped there and "
                            "nothing after it was sent.")
                 .arg(label(command)));
        return;
    }
    // reply_ moves on to the next expected command. The Network read has five replies, so the
    // timer restarts after each of the first four, and the step ends on the fifth.
    if (++reply_ < step.replies.size()) {
        // The intake has sent the sequence's next request.
        report();
        timeout_->start();
        return;
    }
    timeout_->stop();
    reply_ = 0;
    // running_ is cleared before finished is emitted, so a handler may call run() again straight
    // away.
    if (++step_ == steps_.size()) {
        running_ = false;
        emit finished();
        return;
    }
    next_->start(); // like a button press, after this intake has ended
}

void SequenceRunner::stop(const QString& message)
{
    // Both timers stop so that neither a pending timeout nor a queued next step fires afterwards;
    // running_ is cleared before failed, so a handler can start a new run.
    timeout_->stop();
    next_->stop();
    running_ = false;
    emit failed(message);
}

void SequenceRunner::report()
{
    // Emitted at the start of each step and after each reply that is not the last, always naming
    // the command awaited now.
    emit progress(static_cast<int>(step_), static_cast<int>(steps_.size()),
                  QString::fromLatin1(steps_[step_].title), awaited());
}

} // namespace session
