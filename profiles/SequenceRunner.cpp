/*
 * Runs a list of steps through the main screen, one at a time. Each step is started by calling its
 * start handler as its button would. The runner then waits on the screen's replyDispatched signal
 * for the replies the step lists, in their order. A single-shot timeout, restarted for each
 * awaited reply, fails the run when a reply is late. A zero-interval timer starts the next step
 * once the current event has returned. step_ and reply_ index the awaited command, and every path
 * that ends the run clears running_ and emits either finished or failed.
 */
#include "profiles/SequenceRunner.h"

#include "console/ErrorBox.h"
#include "console/MainScreenCardDispenser.h"
#include "link/CommandNames.h"
#include "session/ControllerSession.h"

#include <QCheckBox>
#include <QTimer>

namespace profiles {
namespace {

QString label(std::uint8_t command)
{
    return QString::fromStdString(commands::label(command));
}

} // namespace

SequenceRunner::SequenceRunner(TMainScreen& screen, QObject* parent)
    : QObject(parent), screen_(screen), timeout_(new QTimer(this)), next_(new QTimer(this))
{
    next_->setSingleShot(true);
    next_->setInterval(0);
    connect(next_, &QTimer::timeout, this, &SequenceRunner::startStep);
    timeout_->setSingleShot(true);
    timeout_->setInterval(ReplyTimeout);
    // This only fires when no matching reply and no stop() came first, so step_ and reply_ still
    // name the reply that never arrived.
    connect(timeout_, &QTimer::timeout, this, [this] {
        stop(QStringLiteral("No reply to %1 within %2 poll ticks: the run stopped there.")
                 .arg(label(awaited()))
                 .arg(TimeoutTicks));
    });
    connect(&screen_, &TMainScreen::replyDispatched, this, &SequenceRunner::replyDispatched);
}

void SequenceRunner::run(std::vector<Step> steps)
{
    // A second run while one is under way is ignored, and an empty list would give awaited() no
    // step to index.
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
    // Each step begins by waiting for the first reply it lists.
    reply_ = 0;
    // The checkbox is looked up by object name at every step, so unticking it stops the run at the
    // next step rather than at once.
    const auto* active = screen_.findChild<QCheckBox*>(QStringLiteral("CommON1"));
    if (!active || !active->isChecked()) {
        stop(QStringLiteral("The serial port is not active: tick \"ACTIVE Serial Port\" first. "
                            "Nothing was sent for \"%1\".")
                 .arg(QString::fromLatin1(steps_[step_].title)));
        return;
    }
    report();
    // A throwing handler is shown in the error box but does not end the run by itself; the check
    // on the last command below decides.
    try {
        (screen_.*steps_[step_].start)();
    } catch (...) {
        ErrorBox::showCurrentException();
    }
    // Whether the request went out is judged from the session's last command. For a step awaiting
    // {A, B}, the handler must have left A there, or waiting would only time out.
    if (screen_.session().state().lastCommand != awaited()) {
        stop(QStringLiteral("%1 was not sent: the run stopped there.").arg(label(awaited())));
        return;
    }
    timeout_->start();
}

void SequenceRunner::replyDispatched(const DispatchedReply& reply)
{
    const std::uint8_t command = reply.command;
    // Replies to other commands, and every reply while idle, are ignored.
    if (!running_ || command != awaited()) return;
    const Step& step = steps_[step_];
    if (reply.decodeFailed) {
        // Its chain step did not run, so nothing further comes.
        stop(QStringLiteral("The controller's reply to %1 holds a value the console cannot take: "
                            "the run stopped there and nothing after it was sent.")
                 .arg(label(command)));
        return;
    }
    if (step.needsData && !reply.withData()) {
        stop(QStringLiteral("The controller answered %1 without data: the run stopped there and "
                            "nothing after it was sent.")
                 .arg(label(command)));
        return;
    }
    // With replies {A, B}, A's reply raises reply_ to 1 < 2, so the timeout restarts for B. B's
    // reply raises it to 2 and ends the step.
    if (++reply_ < step.replies.size()) {
        // The tick's chain step has sent the sequence's next request.
        report();
        timeout_->start();
        return;
    }
    timeout_->stop();
    reply_ = 0;
    if (++step_ == steps_.size()) {
        running_ = false;
        emit finished();
        return;
    }
    next_->start(); // like a button press, after this tick has ended
}

void SequenceRunner::stop(const QString& message)
{
    timeout_->stop();
    next_->stop();
    running_ = false;
    emit failed(message);
}

void SequenceRunner::report()
{
    // Progress is emitted when a step starts and after each intermediate reply, each time naming
    // the command now awaited.
    emit progress(static_cast<int>(step_), static_cast<int>(steps_.size()),
                  QString::fromLatin1(steps_[step_].title), awaited());
}

} // namespace profiles
