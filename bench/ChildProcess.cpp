/*
 * Runs a program to its exit with posix_spawn. Its standard output goes through a pipe and is read
 * whole by finish, and its standard error goes to a truncated file. finish also reaps the child
 * with wait4 for its exit status and CPU time. A child never finished is killed and reaped by the
 * destructor.
 */
#include "ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

ChildProcess::ChildProcess(const char* program, const QStringList& arguments,
                           const QString& errorFile)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<QByteArray> args = {program};
    for (const QString& argument : arguments)
        args.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const QByteArray errorPath = errorFile.toLocal8Bit();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe ends carry O_CLOEXEC, so only the duplicated standard output stays open in the
    // child after exec.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Taken before the spawn, so the wall time includes process creation.
    spawnedAt_ = Clock::now();
    const int spawned = posix_spawn(&pid_, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that reading reaches end of file once the child's output
    // closes.
    close(out[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(out[0]);
        return;
    }
    out_ = out[0];
}

ChildProcess::~ChildProcess()
{
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::finish()
{
    if (pid_ <= 0) return false;
    char chunk[4096];
    for (ssize_t n; (n = read(out_, chunk, sizeof chunk)) > 0;)
        output_.append(chunk, n);
    close(out_);
    out_ = -1;
    int status = 0;
    rusage usage{};
    const pid_t waited = wait4(pid_, &status, 0, &usage);
    wall_ = std::chrono::duration<double>(Clock::now() - spawnedAt_).count();
    pid_ = -1;
    // A child ended by a signal returns false and leaves exitCode at -1.
    if (waited <= 0 || !WIFEXITED(status)) return false;
    exitCode_ = WEXITSTATUS(status);
    cpu_ = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return true;
}
