#pragma once

#include "session/ControllerSession.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <vector>

class QTimer;

namespace session {

// One sequence of a controller: its first request, and the replies that answer it, in order.
struct Step {
    const char* title;
    const RequestSite* first;
    std::vector<std::uint8_t> replies; // the last ends it
    bool needsData;                    // a read: a reply without data ends the sequence early
    bool network;                      // the network write, which needs the user's consent
};

// Every setting a profile holds, and what identifies the controller.
const std::vector<Step>& readAllSteps();
// Every setting a profile holds that travels to the controller.
const std::vector<Step>& writeAllSteps();
// What identifies the controller, first its version and serial number, then its MAC address,
// status and mode.
const std::vector<Step>& identitySteps();

// Runs sequences one after another on a session: sends each one's first request as its button
// would, lets the session's intake carry the sequence on, and starts the next once the last reply
// has been handed to its row. Requests and replies go their usual way; the runner only waits,
// and gives up on a step whose reply does not come in time (the pages' own sequences never do).
class SequenceRunner : public QObject {
    Q_OBJECT
public:
    static constexpr int TimeoutTicks = 4;
    static constexpr auto DefaultReplyTimeout = TimeoutTicks * ControllerSession::TickInterval;

    explicit SequenceRunner(ControllerSession& session, QObject* parent = nullptr);

    void setReplyTimeout(std::chrono::milliseconds timeout);
    void run(std::vector<Step> steps);
    // Starts no further sequence; the one under way runs to its end in the intake.
    void cancel();
    bool running() const { return running_; }

signals:
    // Step index (from 0) of count is under way, waiting for the reply to command.
    void progress(int index, int count, const QString& title, std::uint8_t command);
    void finished();
    void failed(const QString& message);

private:
    void startStep();
    void replyDispatched(const DispatchedReply& reply);
    void stop(const QString& message);
    void report();
    std::uint8_t awaited() const { return steps_[step_].replies[reply_]; }

    ControllerSession& session_;
    QTimer* timeout_;
    QTimer* next_; // starts the next sequence once the intake that ended the last one is over
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    std::size_t reply_ = 0;
    bool running_ = false;
};

} // namespace session
