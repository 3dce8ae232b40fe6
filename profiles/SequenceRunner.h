#pragma once

#include "link/DispatchedReply.h"
#include "profiles/ProfileSteps.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <vector>

class QTimer;
class TMainScreen;

namespace profiles {

// Runs sequences of the main window one after another: starts each through the handler its
// button uses and starts the next once the last reply of the sequence has been dispatched.
// Requests go out through SendRequest and the chain steps of the poll tick as usual; the
// runner only waits, and gives up on a step whose reply does not come in time.
class SequenceRunner : public QObject {
    Q_OBJECT
public:
    static constexpr int TimeoutTicks = 4;
    static constexpr auto TickInterval = std::chrono::milliseconds(500);
    static constexpr auto ReplyTimeout = TimeoutTicks * TickInterval;

    explicit SequenceRunner(TMainScreen& screen, QObject* parent = nullptr);

    void run(std::vector<Step> steps);
    // Starts no further sequence; the one under way runs to its end in the poll tick.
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

    TMainScreen& screen_;
    QTimer* timeout_;
    QTimer* next_; // starts the next sequence once the tick that ended the last one is over
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    std::size_t reply_ = 0;
    bool running_ = false;
};

} // namespace profiles
