/*
 * Runs a save in two phases. First, on the window's thread, the SnapshotCopy fills in slices; then
 * a std::thread writes the taken snapshot through saveTraffic. A 50 ms timer reads the worker's
 * atomics for progress and for its end. end then returns the job to Idle and emits finished.
 */
#include "traffic/TrafficSaveJob.h"

#include "traffic/SnapshotCopy.h"
#include "traffic/TrafficSnapshot.h"

namespace traffic {

TrafficSaveJob::TrafficSaveJob(QObject* parent) : QObject(parent)
{
    poll_.setInterval(ProgressInterval);
    connect(&poll_, &QTimer::timeout, this, &TrafficSaveJob::poll);
}

TrafficSaveJob::~TrafficSaveJob()
{
    // Quitting while a save runs: the file stays as it was and no temporary file is left.
    if (state_ != State::Writing) return;
    cancel();
    // A joinable std::thread must be joined before it is destroyed, or the program terminates.
    worker_.join();
}

bool TrafficSaveJob::start(const QString& path, FileFormat format,
                           std::unique_ptr<SnapshotCopy> frames)
{
    if (isRunning()) return false;
    path_ = path;
    format_ = format;
    total_ = frames->size();
    copy_ = std::move(frames);
    state_ = State::Copying;
    if (copy_->isComplete()) {
        startWriting();
    } else {
        connect(copy_.get(), &SnapshotCopy::complete, this, &TrafficSaveJob::startWriting);
        copy_->copyInSlices();
    }
    return true;
}

void TrafficSaveJob::startWriting()
{
    control_.framesWritten.store(0);
    control_.cancelRequested.store(false);
    done_.store(false);
    worker_ = std::thread([this, path = path_, format = format_, frames = copy_->take()]() mutable {
        QString error;
        const SaveOutcome outcome = saveTraffic(path, format, frames, &control_, &error);
        frames = TrafficSnapshot(); // its memory goes back here, not on the window's thread
        outcome_ = outcome;
        error_ = error;
        // This release store pairs with poll's acquire load, so outcome_ and error_ are visible
        // once done_ reads true.
        done_.store(true, std::memory_order_release);
    });
    state_ = State::Writing;
    poll_.start();
}

void TrafficSaveJob::cancel()
{
    if (state_ == State::Copying) {
        copy_.reset();
        // No thread runs yet, so dropping the copy stops its timer and the job ends at once. While
        // writing, the end still comes through poll.
        end(SaveOutcome::Cancelled, {});
    } else if (state_ == State::Writing) {
        control_.cancelRequested.store(true, std::memory_order_relaxed);
    }
}

void TrafficSaveJob::poll()
{
    if (!done_.load(std::memory_order_acquire)) {
        emit progressed(control_.framesWritten.load(std::memory_order_relaxed), total_);
        return;
    }
    worker_.join();
    end(outcome_, error_);
}

void TrafficSaveJob::end(SaveOutcome outcome, const QString& error)
{
    poll_.stop();
    copy_.reset();
    // The job is Idle before finished is emitted, so a slot may start the next save.
    state_ = State::Idle;
    if (outcome == SaveOutcome::Saved) emit progressed(total_, total_);
    emit finished(outcome, error);
}

} // namespace traffic
