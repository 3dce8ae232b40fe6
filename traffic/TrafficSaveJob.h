#pragma once

#include "traffic/TrafficFile.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace traffic {

class SnapshotCopy;

// Saves a snapshot of the record on a thread of its own, so that the window goes on answering,
// and tells its progress and its end on the window's thread. The thread owns what it writes and
// shares with the window only atomics; a job destroyed while it saves cancels and waits.
class TrafficSaveJob : public QObject {
    Q_OBJECT
public:
    // How often the window hears of the progress; also how late it hears of the end at most.
    static constexpr auto ProgressInterval = std::chrono::milliseconds(50);

    explicit TrafficSaveJob(QObject* parent = nullptr);
    ~TrafficSaveJob() override;

    // Starts saving the frames once their copy is complete; false, and nothing starts, while
    // another save runs.
    bool start(const QString& path, FileFormat format, std::unique_ptr<SnapshotCopy> frames);
    // Asks the save to stop; it ends as cancelled unless it had already finished.
    void cancel();
    bool isRunning() const { return state_ != State::Idle; }
    // Where the last save started writes.
    const QString& path() const { return path_; }

signals:
    void progressed(std::size_t written, std::size_t total);
    // The save ended; a failure's reason is in error.
    void finished(traffic::SaveOutcome outcome, const QString& error);

private:
    enum class State { Idle, Copying, Writing };

    void startWriting();
    void poll();
    void end(SaveOutcome outcome, const QString& error);

    State state_ = State::Idle;
    std::unique_ptr<SnapshotCopy> copy_;
    QTimer poll_;
    std::thread worker_;
    SaveControl control_;
    std::atomic<bool> done_{false};
    // Written by the worker; read only after it has been joined.
    SaveOutcome outcome_ = SaveOutcome::Saved;
    QString error_;
    QString path_;
    FileFormat format_ = FileFormat::TabSeparated;
    std::size_t total_ = 0;
};

} // namespace traffic
