// Start-up of the whole process under X: from just before exec to the main window's first paint,
// the console against a plain Qt window with a 20-page tab control, in paired runs; with each
// process's CPU time to that paint and its peak memory. Needs an X display (scripts/bench.sh
// runs the benchmarks under Xvfb).
#include "PairedRuns.h"

#include <QByteArray>
#include <QList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int PairCount = 10;

// The environment for a probe: ours, on the X platform.
std::vector<QByteArray> probeEnvironment()
{
    std::vector<QByteArray> env;
    for (char** e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith("QT_QPA_PLATFORM=")) env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=xcb");
    return env;
}

// Runs one probe to its first paint; nothing when it failed.
std::optional<Sample> runProbe(const char* program)
{
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<QByteArray> env = probeEnvironment();
    std::vector<char*> envp;
    for (QByteArray& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    QByteArray reply;
    char chunk[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], chunk, sizeof chunk)) > 0;)
        reply.append(chunk, n);
    close(out[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;

    const QList<QByteArray> fields = reply.trimmed().split(' ');
    if (fields.size() != 2) return std::nullopt;
    const double startNs = double(start.tv_sec) * 1e9 + double(start.tv_nsec);
    Sample sample;
    sample.wall = (fields[0].toDouble() - startNs) * 1e-9;
    sample.cpu = fields[1].toDouble() * 1e-9;
    sample.peakKib = double(usage.ru_maxrss);
    return sample;
}

void WholeProcessStart(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display: run under Xvfb, as scripts/bench.sh does");
        return;
    }
    bool failed = false;
    const auto probe = [&](const char* program) {
        const std::optional<Sample> sample = runProbe(program);
        failed = failed || !sample;
        return sample.value_or(Sample{1, 1, 1});
    };
    const auto console = [&] { return probe(CONSOLE_PROBE); };
    const auto plain = [&] { return probe(PLAIN_PROBE); };
    for (auto _ : state) {
        console(); // load the libraries and fonts into the page cache for both alike
        plain();
        const Pairs pairs = runPairs(PairCount, console, plain);
        reportPairs(state, "wall", pairs, &Sample::wall);
        reportPairs(state, "cpu", pairs, &Sample::cpu);
        reportPairs(state, "peak", pairs, &Sample::peakKib);
    }
    if (failed) state.SkipWithError("a start probe did not reach its first paint");
}

} // namespace

BENCHMARK(WholeProcessStart)->Iterations(1)->Unit(benchmark::kMillisecond);
