/*
 * Starts count simulator processes with posix_spawn. Each one links its pseudo-terminal at
 * folder/ctl-k, carries its own serial number and writes its output to ctl-k.log. The constructor
 * then polls each log until the simulator announces itself or one shared ten-second deadline
 * passes. The destructor signals every started process before reaping each one.
 */
#include "SimFleet.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

constexpr auto ReadyWithin = std::chrono::seconds(10);
constexpr auto LookEvery = std::chrono::milliseconds(10);

// A simulator says where it answers once its port and its link are ready.
bool announced(const QString& log)
{
    QFile file(log);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("Simulated controller on ");
}

} // namespace

SimFleet::SimFleet(int count, const QString& folder, const QStringList& options)
{
    for (int k = 1; k <= count; ++k) {
        const QString link = QStringLiteral("%1/ctl-%2").arg(folder).arg(k);
        const QByteArray log = (link + QStringLiteral(".log")).toLocal8Bit();
        // SIM_PROGRAM serves both as the path spawned and as argv[0].
        std::vector<QByteArray> args = {SIM_PROGRAM, "--link", link.toLocal8Bit()};
        for (const QString& option : options)
            args.push_back(option.toLocal8Bit());
        args.push_back("--set");
        // Zero-padded to three digits: k = 7 gives CV-SIM-007.
        args.push_back(
            QStringLiteral("serial-number=CV-SIM-%1").arg(k, 3, 10, QLatin1Char('0')).toLatin1());
        std::vector<char*> argv;
        // argv points into the buffers held by args, so args must stay alive until the spawn
        // returns.
        for (QByteArray& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        // Its output to a file: a pipe nobody reads could stop it.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // stderr becomes a copy of the log descriptor, so both streams land in one file.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        const int error = posix_spawn(&pid, SIM_PROGRAM, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // A failed spawn stops the loop and leaves ready() false; processes already started stay
        // in pids_ for the destructor to stop.
        if (error != 0) return;
        pids_.push_back(pid);
        ports_.push_back(link);
    }
    const QDeadlineTimer deadline(ReadyWithin);
    for (const QString& link : ports_) {
        while (!announced(link + QStringLiteral(".log"))) {
            // On the deadline ready_ stays false.
            if (deadline.hasExpired()) return;
            std::this_thread::sleep_for(LookEvery);
        }
    }
    ready_ = true;
}

SimFleet::~SimFleet()
{
    for (const pid_t pid : pids_)
        kill(pid, SIGTERM);
    for (const pid_t pid : pids_)
        waitpid(pid, nullptr, 0);
}
