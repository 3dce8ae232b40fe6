#pragma once

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

class FakeSerialLink;
class QPlainTextEdit;
class MainScreen;

// The statistic the repeated benchmarks report, as "min": the fastest of the runs. On a shared
// machine other work only ever adds time, so the fastest run is closest to the code's own cost.
double fastest(const std::vector<double>& runs);

// Runs the events that are waiting (layout, expose, paint), as the event loop would next.
void settle();

// Times only what step does, sample by sample; before each sample prepare runs and the window
// is repainted, as the event loop does between two ticks.
template <typename Prepare, typename Step>
void timeSteps(benchmark::State& state, Prepare prepare, Step step)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        prepare();
        settle();
        const auto start = Clock::now();
        step();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// A benchmark repeated, timed by hand, and reported as its fastest repetition.
template <int Iterations, int Repetitions, benchmark::TimeUnit Unit>
void fastestOfRepeats(benchmark::internal::Benchmark* b)
{
    b->UseManualTime()
        ->Iterations(Iterations)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", fastest)
        ->Unit(Unit);
}

// The controller's reply to a 91h price read, eight prices of 32000: 53 bytes on the wire.
QByteArray priceReply();

// A frame as the traffic logs show it: upper-case hex pairs, each followed by a space.
QString hexLine(const QByteArray& frame);

// The real main window, shown, on an in-memory port, waiting for a 91h price reply.
class BenchConsole {
public:
    BenchConsole();
    ~BenchConsole();

    // Takes in one price reply as the console does: the port's received notification, then
    // one poll tick that logs and decodes it.
    void takeInPriceReply();
    // How many frames the console wrote to the port. The fake keeps every write, so a benchmark
    // whose replies led to writes would also measure that keeping: each checks it stays at 0.
    int writes() const;
    // Empties both traffic logs.
    void clearLogs();

    MainScreen& screen() { return *screen_; }
    QPlainTextEdit& receivedLog() { return *receivedLog_; }

private:
    std::unique_ptr<MainScreen> screen_;
    FakeSerialLink* link_; // owned by the window's session
    QPlainTextEdit* receivedLog_;
    QByteArray reply_;
};
