// Start-up of the whole process under X: from just before exec to the main window's first paint,
// the console against a plain Qt window with a 20-page tab control, in batches of paired runs;
// with each process's CPU time to that paint and its peak memory. Then the console against a peer
// that technicians know, PuTTY, from exec to its first window being mapped. Needs an X display
// (scripts/bench.sh runs the benchmarks under Xvfb).
#include "PairedRuns.h"
#include "probe/HighWater.h"

#include <QByteArray>
#include <QList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

constexpr int PairCount = 20; // in each batch: a median that a few loaded runs cannot move

// The environment for a probe: ours, on the X platform, as posix_spawn takes it.
class ProbeEnvironment {
public:
    ProbeEnvironment()
    {
        for (char** e = environ; *e; ++e)
            if (!QByteArray(*e).startsWith("QT_QPA_PLATFORM=")) strings_.emplace_back(*e);
        strings_.emplace_back("QT_QPA_PLATFORM=xcb");
        for (QByteArray& e : strings_)
            pointers_.push_back(e.data());
        pointers_.push_back(nullptr);
    }
    char* const* get() const { return pointers_.data(); }

private:
    std::vector<QByteArray> strings_;
    std::vector<char*> pointers_;
};

double nanoseconds(const timespec& t)
{
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

timespec now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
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
    const ProbeEnvironment env;
    char* argv[] = {const_cast<char*>(program), nullptr};

    const timespec start = now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, env.get());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    QByteArray reply;
    char chunk[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], chunk, sizeof chunk)) > 0;)
        reply.append(chunk, n);
    close(out[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;

    const QList<QByteArray> fields = reply.trimmed().split(' ');
    if (fields.size() != 3 || fields[2].toDouble() <= 0) return std::nullopt;
    Sample sample;
    sample.wall = (fields[0].toDouble() - nanoseconds(start)) * 1e-9;
    sample.cpu = fields[1].toDouble() * 1e-9;
    sample.peakKib = fields[2].toDouble();
    return sample;
}

// Sees top-level windows being mapped on the display: one connection for all the runs.
class MapWatcher {
public:
    MapWatcher() : x_(xcb_connect(nullptr, nullptr))
    {
        if (!ok()) return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x_, root, XCB_CW_EVENT_MASK, &mask);
        sync();
    }
    ~MapWatcher() { xcb_disconnect(x_); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    bool ok() const { return xcb_connection_has_error(x_) == 0; }

    // A round trip, then whatever arrived before it is dropped.
    void sync()
    {
        std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_))
            std::free(event);
    }

    // The moment the next top-level window is mapped; nothing when the connection failed.
    std::optional<timespec> nextMapped()
    {
        while (xcb_generic_event_t* event = xcb_wait_for_event(x_)) {
            const bool mapped =
                (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            std::free(event);
            if (mapped) return now();
        }
        return std::nullopt;
    }

private:
    xcb_connection_t* x_;
};

// Runs a program that is none of ours until its first top-level window is mapped, and ends it
// there: its CPU time and peak memory are those at that moment. Nothing when it failed.
std::optional<Sample> runUntilMapped(MapWatcher& watcher, const char* program)
{
    watcher.sync();
    const ProbeEnvironment env;
    char* argv[] = {const_cast<char*>(program), nullptr};
    const timespec start = now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, env.get()) != 0) return std::nullopt;
    const std::optional<timespec> mapped = watcher.nextMapped();
    const long peakKib = highWaterKib(QByteArray::number(pid).constData());
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !mapped || peakKib <= 0) return std::nullopt;
    Sample sample;
    sample.wall = (nanoseconds(*mapped) - nanoseconds(start)) * 1e-9;
    sample.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    sample.peakKib = double(peakKib);
    return sample;
}

// Whether the benchmark has an X display to start the programs on; says so when it has not.
bool hasDisplay(benchmark::State& state)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) return true;
    state.SkipWithError("no X display: run under Xvfb, as scripts/bench.sh does");
    return false;
}

// The samples of runs that may fail: a failed run stands in with a neutral sample and is counted.
struct Runs {
    bool failed = false;
    Sample take(const std::optional<Sample>& sample)
    {
        failed = failed || !sample;
        return sample.value_or(Sample{1, 1, 1});
    }
};

void reportWholeProcess(benchmark::State& state, const Batches& batches)
{
    reportBatches(state, "wall", batches, &Sample::wall, Comparing::Ratio);
    reportBatches(state, "cpu", batches, &Sample::cpu, Comparing::Ratio);
    reportBatches(state, "peak", batches, &Sample::peakKib, Comparing::Difference);
}

void WholeProcessStart(benchmark::State& state)
{
    if (!hasDisplay(state)) return;
    Runs runs;
    const auto console = [&] { return runs.take(runProbe(CONSOLE_PROBE)); };
    const auto plain = [&] { return runs.take(runProbe(PLAIN_PROBE)); };
    for (auto _ : state) {
        console(); // load the libraries and fonts into the page cache for both alike
        plain();
        reportWholeProcess(state, runBatches(PairCount, console, plain));
    }
    if (runs.failed) state.SkipWithError("a start probe did not reach its first paint");
}

// The console to its first paint against PuTTY to its first window mapped, which comes before
// its paint: the console is ahead when its ratio is under 1.
void PeerStart(benchmark::State& state)
{
    if (!hasDisplay(state)) return;
    MapWatcher watcher;
    Runs runs{.failed = !watcher.ok()};
    const auto console = [&] { return runs.take(runProbe(CONSOLE_PROBE)); };
    const auto putty = [&] { return runs.take(runUntilMapped(watcher, "/usr/bin/putty")); };
    for (auto _ : state) {
        putty(); // its libraries into the page cache
        reportWholeProcess(state, runBatches(PairCount, console, putty));
    }
    if (runs.failed)
        state.SkipWithError("the console or PuTTY did not start (is putty installed?)");
}

} // namespace

BENCHMARK(WholeProcessStart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeerStart)->Iterations(1)->Unit(benchmark::kMillisecond);
