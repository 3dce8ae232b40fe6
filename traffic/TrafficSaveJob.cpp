#include "traffic/TrafficSaveJob.h"

namespace traffic {

TrafficSaveJob::TrafficSaveJob(QObject* parent) : QObject(parent)
{
    poll_.setInterval(ProgressInterval);
    connect(&poll_, &QTimer::timeout, this, &TrafficSaveJob::poll);
}

TrafficSaveJob::~TrafficSaveJob()
{
    // Quitting while a save runs: the file stays as it was and no temporary file is left.
    if (!isRunning()) return;
    cancel();
    worker_.join();
}

bool TrafficSaveJob::start(const QString& path, FileFormat format, TrafficSnapshot frames)
{
    if (isRunning()) return false;
    path_ = path;
    total_ = frames.size();
    control_.framesWritten.store(0);
    control_.cancelRequested.store(false);
    done_.store(false);
    worker_ = std::thread([this, path, format, frames = std::move(frames)]() mutable {
        QString error;
        const SaveOutcome outcome = saveTraffic(path, format, frames, &control_, &error);
        frames = TrafficSnapshot(); // its memory goes back here, not on the window's thread
        outcome_ = outcome;
        error_ = error;
        done_.store(true, std::memory_order_release);
    });
    poll_.start();
    return true;
}

void TrafficSaveJob::cancel()
{
    control_.cancelRequested.store(true, std::memory_order_relaxed);
}

void TrafficSaveJob::poll()
{
    if (!done_.load(std::memory_order_acquire)) {
        emit progressed(control_.framesWritten.load(std::memory_order_relaxed), total_);
        return;
    }
    poll_.stop();
    worker_.join();
    const SaveOutcome outcome = outcome_;
    const QString error = error_;
    if (outcome == SaveOutcome::Saved) emit progressed(total_, total_);
    emit finished(outcome, error);
}

} // namespace traffic
