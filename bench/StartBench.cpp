// Start-up in this process: the real main window built and shown to its first paint, against a
// plain QMainWindow with the widgets that paint finds (the pages built after it left out, as the
// window leaves them out) and no logic, in batches of paired runs.
#include "BenchConsole.h"
#include "BenchServices.h"
#include "Commands.h"
#include "PairedRuns.h"
#include "PlainWindow.h"
#include "console/MainScreen.h"
#include "console/Startup.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

constexpr int PairCount = 20; // in each of the batches

// The widgets of a real main window as it starts, counted once.
const WidgetCensus& mainScreenCensus()
{
    static const WidgetCensus census = [] {
        const auto screen = createMainScreen(nullptr, benchServices());
        screen->show(); // no event is handled: the pages built after the first paint stay unbuilt
        return takeCensus(*screen);
    }();
    return census;
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Times making and showing a window until its first paint is done; closing it, and what the
// window does after that paint, are left out.
template <typename Make> Sample timeShowing(Make make)
{
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    auto window = make();
    window->show();
    QCoreApplication::sendPostedEvents(); // layout requests, as before the first paint
    window->grab();                       // the first paint, of every widget that shows
    Sample sample;
    sample.cpu = processCpuSeconds() - cpuStart;
    sample.wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    window.reset();
    settle();
    return sample;
}

void StartPairs(benchmark::State& state)
{
    const WidgetCensus& census = mainScreenCensus();
    const auto mainScreen = [] {
        return timeShowing([] { return createMainScreen(nullptr, benchServices()); });
    };
    const auto plainWindow = [&] { return timeShowing([&] { return buildPlainWindow(census); }); };
    for (auto _ : state) {
        mainScreen(); // warm caches (fonts, styles) for both sides alike
        plainWindow();
        const Batches batches = runBatches(PairCount, mainScreen, plainWindow);
        reportBatches(state, "cpu", batches, &Sample::cpu, Comparing::Ratio);
        reportBatches(state, "wall", batches, &Sample::wall, Comparing::Ratio);
    }
}

} // namespace

BENCHMARK(StartPairs)->Iterations(1)->Unit(benchmark::kMillisecond);

void printMainScreenCensus()
{
    printCensus(mainScreenCensus());
}
