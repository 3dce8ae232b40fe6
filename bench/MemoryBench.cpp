// Peak memory after 100,000 logged frames against an empty log: each measured in a fresh
// process of this program, so that nothing else the run did counts.
#include "BenchConsole.h"
#include "Commands.h"
#include "Probe.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int LoggedFrames = 100'000;
constexpr double BytesPerKib = 1024;

void LogMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const long empty = probePeakKib("--memory-probe", 0);
        const long full = probePeakKib("--memory-probe", LoggedFrames);
        if (empty < 0 || full < 0) {
            state.SkipWithError("a memory probe failed");
            return;
        }
        state.counters["empty_peak_KiB"] = double(empty);
        state.counters["full_peak_KiB"] = double(full);
        state.counters["bytes_per_line"] = double(full - empty) * BytesPerKib / LoggedFrames;
    }
}

} // namespace

BENCHMARK(LogMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int runMemoryProbe(int frames)
{
    BenchConsole console;
    for (int frame = 0; frame < frames; ++frame) {
        console.takeInPriceReply();
        if (frame % 1000 == 0) settle();
    }
    settle();
    if (console.writes() != 0) return 1; // the fake's record of writes would count
    std::printf("%ld\n", peakResidentKib());
    return 0;
}
