#pragma once

#include <QByteArray>
#include <QStringList>
#include <chrono>
#include <sys/types.h>

// A program the benchmark runs to its exit: its standard output taken whole, its standard error
// kept in a file, its CPU time from wait4 and its wall time from just before the spawn.
class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Starts program with arguments; started() says whether it could.
    ChildProcess(const char* program, const QStringList& arguments, const QString& errorFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    Clock::time_point spawnedAt() const { return spawnedAt_; }

    // Reads its output to the end and waits for its exit; false when it did not exit by itself.
    bool finish();

    int exitCode() const { return exitCode_; }
    const QByteArray& output() const { return output_; }
    double wallSeconds() const { return wall_; }
    double cpuSeconds() const { return cpu_; } // user and system

private:
    pid_t pid_ = -1;
    int out_ = -1;
    Clock::time_point spawnedAt_;
    QByteArray output_;
    int exitCode_ = -1;
    double wall_ = 0;
    double cpu_ = 0;
};
