// tunewright-cli reading controllers on simulated lines paced at 9600 baud: its exchanges
// against the line's own time for their bytes and against a bare client's replay of the same
// requests; sixteen controllers at once against one alone; and its start, exec to its first
// request written, against a plain Qt Core program writing one frame. Batches of paired runs.
#include "BareClient.h"
#include "ChildProcess.h"
#include "CliRead.h"
#include "PairedRuns.h"
#include "SimFleet.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <stdlib.h>
#include <unistd.h>

namespace {

constexpr int PairCount = 7; // in each batch; a run takes about half a second of line time
constexpr int FleetSize = 16;
constexpr int FirstByteWithinMs = 5000;

QStringList pacedLine()
{
    return {QStringLiteral("--line-rate"), QString::number(LineRateBaud),
            QStringLiteral("--turnaround"), QStringLiteral("0")};
}

// The runs of a benchmark that may fail: a failed run stands in with a neutral one, and the
// benchmark reports that it could not measure.
struct Failures {
    bool any = false;

    CliRead take(std::optional<CliRead> run, int controllers)
    {
        any = any || !run;
        if (run) return *run;
        return CliRead{1, 1, std::vector<ControllerRead>(std::size_t(controllers), {1, 1, {}})};
    }
    double take(std::optional<double> seconds)
    {
        any = any || !seconds;
        return seconds.value_or(1);
    }
};

// The pairs of a figure taken from the two sides' runs.
template <typename Runs, typename Figures> Batches pairsOf(const Runs& runs, Figures figures)
{
    Batches batches;
    for (const auto& runPairs : runs) {
        Pairs pairs;
        for (const auto& [measured, baseline] : runPairs)
            pairs.push_back(figures(measured, baseline));
        batches.push_back(std::move(pairs));
    }
    return batches;
}

Sample seconds(double wall, double cpu = 0)
{
    return Sample{wall, cpu, 0};
}

// One read against the line's floor for its bytes, and against the bare client, alternating.
void CliReadOne(benchmark::State& state)
{
    QTemporaryDir folder;
    SimFleet sim(1, folder.path(), pacedLine());
    if (!sim.ready()) {
        state.SkipWithError("the paced simulator did not start");
        return;
    }
    const QStringList port = sim.ports(1);
    Failures failures;
    std::vector<QByteArray> requests; // the latest read's, which the bare client replays
    const auto cli = [&] {
        CliRead run = failures.take(runCliRead(port, folder.path()), 1);
        if (!run.controllers.front().requests.empty()) requests = run.controllers.front().requests;
        return run;
    };
    const auto bare = [&] {
        return failures.take(BareClient(port.front().toLocal8Bit()).exchange(requests));
    };
    for (auto _ : state) {
        cli(); // the requests to replay, and both programs' pages in the cache
        bare();
        const auto runs = runBatches(PairCount, cli, bare);
        const auto floor = [](const CliRead& run, double) {
            return std::pair(seconds(run.controllers.front().exchange),
                             seconds(run.controllers.front().floor));
        };
        reportBatches(state, "floor", pairsOf(runs, floor), &Sample::wall, Comparing::Ratio);
        const auto exit = [](const CliRead& run, double) {
            return std::pair(seconds(run.wall), seconds(run.controllers.front().floor));
        };
        reportBatches(state, "exit", pairsOf(runs, exit), &Sample::wall, Comparing::Ratio);
        const auto bareClient = [](const CliRead& run, double bareExchange) {
            return std::pair(seconds(run.controllers.front().exchange), seconds(bareExchange));
        };
        reportBatches(state, "bare", pairsOf(runs, bareClient), &Sample::wall, Comparing::Ratio);
    }
    if (failures.any) state.SkipWithError("a read did not end well (its output is above)");
}

double longestExchange(const CliRead& run)
{
    double longest = 0;
    for (const ControllerRead& controller : run.controllers)
        longest = std::max(longest, controller.exchange);
    return longest;
}

// The longest exchange of bare clients replaying the requests on every port at once, a thread
// each; nothing when one of them failed.
std::optional<double> bareAtOnce(const QStringList& ports, const std::vector<QByteArray>& requests)
{
    std::vector<std::optional<double>> exchanges(std::size_t(ports.size()));
    std::vector<std::thread> clients;
    for (qsizetype i = 0; i < ports.size(); ++i)
        clients.emplace_back([&, i] {
            exchanges[std::size_t(i)] = BareClient(ports[i].toLocal8Bit()).exchange(requests);
        });
    for (std::thread& client : clients)
        client.join();
    double longest = 0;
    for (const std::optional<double>& exchange : exchanges) {
        if (!exchange) return std::nullopt;
        longest = std::max(longest, *exchange);
    }
    return longest;
}

// Sixteen controllers read by one process against one read alone, alternating; then, as what
// the simulators and the machine allow, sixteen bare clients at once against one alone.
void CliReadSixteen(benchmark::State& state)
{
    QTemporaryDir folder;
    SimFleet fleet(FleetSize, folder.path(), pacedLine());
    if (!fleet.ready()) {
        state.SkipWithError("the paced simulators did not start");
        return;
    }
    Failures failures;
    const auto all = [&] {
        return failures.take(runCliRead(fleet.ports(FleetSize), folder.path()), FleetSize);
    };
    const auto one = [&] { return failures.take(runCliRead(fleet.ports(1), folder.path()), 1); };
    for (auto _ : state) {
        all(); // the pages in the cache
        one();
        const auto runs = runBatches(PairCount, all, one);
        const auto process = [](const CliRead& all, const CliRead& one) {
            return std::pair(seconds(all.wall, all.cpu), seconds(one.wall, one.cpu));
        };
        const Batches processes = pairsOf(runs, process);
        reportBatches(state, "wall", processes, &Sample::wall, Comparing::Ratio);
        reportBatches(state, "cpu", processes, &Sample::cpu, Comparing::Ratio);
        const auto exchange = [](const CliRead& all, const CliRead& one) {
            return std::pair(seconds(longestExchange(all)), seconds(longestExchange(one)));
        };
        reportBatches(state, "exchange", pairsOf(runs, exchange), &Sample::wall, Comparing::Ratio);
        std::vector<std::vector<double>> cpuPerRead;
        for (const auto& batch : runs) {
            cpuPerRead.emplace_back();
            for (const auto& [sixteen, alone] : batch)
                cpuPerRead.back().push_back(sixteen.cpu / FleetSize);
        }
        reportMedians(state, "cpu_per_read", cpuPerRead);

        const std::vector<QByteArray> requests =
            runs.back().back().second.controllers.front().requests;
        const auto bareAll = [&] {
            return seconds(failures.take(bareAtOnce(fleet.ports(FleetSize), requests)));
        };
        const auto bareOne = [&] {
            return seconds(failures.take(bareAtOnce(fleet.ports(1), requests)));
        };
        reportBatches(state, "bare", runBatches(PairCount, bareAll, bareOne), &Sample::wall,
                      Comparing::Ratio);
    }
    if (failures.any) state.SkipWithError("a read did not end well (its output is above)");
}

// The seconds from the spawn of program to the first byte it writes to a pseudo-terminal of the
// benchmark's own, whose path ends its arguments; then the terminal is closed under it.
std::optional<double> toFirstWrite(const char* program, QStringList arguments,
                                   const QString& folder)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return std::nullopt;
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        close(master);
        return std::nullopt;
    }
    arguments.replaceInStrings(QStringLiteral("{pty}"), QString::fromLocal8Bit(ptsname(master)));
    ChildProcess child(program, arguments, folder + QStringLiteral("/start-stderr.txt"));
    pollfd in{master, POLLIN, 0};
    const bool wrote =
        child.started() && poll(&in, 1, FirstByteWithinMs) == 1 && (in.revents & POLLIN) != 0;
    const auto firstByte = ChildProcess::Clock::now();
    close(master);
    child.finish(); // how it ends, without its line, is no part of the figure
    if (!wrote) return std::nullopt;
    return std::chrono::duration<double>(firstByte - child.spawnedAt()).count();
}

// From exec to the first request on the line: the command line against a plain program.
void CliStart(benchmark::State& state)
{
    QTemporaryDir folder;
    Failures failures;
    const QStringList read = {QStringLiteral("read"),
                              QStringLiteral("-o"),
                              folder.path() + QStringLiteral("/start.json"),
                              QStringLiteral("--gap"),
                              QStringLiteral("0"),
                              QStringLiteral("--baud"),
                              QString::number(LineRateBaud),
                              QStringLiteral("--timeout"),
                              QStringLiteral("100"),
                              QStringLiteral("--port"),
                              QStringLiteral("{pty}")};
    const auto cli = [&] {
        return seconds(failures.take(toFirstWrite(CLI_PROGRAM, read, folder.path())));
    };
    const auto plain = [&] {
        return seconds(failures.take(
            toFirstWrite(FIRST_WRITE_PROBE, {QStringLiteral("{pty}")}, folder.path())));
    };
    for (auto _ : state) {
        cli(); // both programs' pages in the cache
        plain();
        reportBatches(state, "start", runBatches(PairCount, cli, plain), &Sample::wall,
                      Comparing::Ratio);
    }
    if (failures.any) state.SkipWithError("a program wrote nothing to its port");
}

} // namespace

BENCHMARK(CliReadOne)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CliReadSixteen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CliStart)->Iterations(1)->Unit(benchmark::kMillisecond);
