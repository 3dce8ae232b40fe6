#include "Ratios.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// One measurement against its baseline, with what it should stay under. A measurement is a
// benchmark's time, or "Benchmark.counter" for a counter in seconds.
struct Comparison {
    const char* title;
    const char* measured;
    const char* baseline;
    const char* unit;          // "ms" or "us"
    double maxRatio;           // 0 when the ratio has no target
    double maxMeasuredSeconds; // 0 when the measured time has no target of its own
};

constexpr double Unlimited = 0;

const Comparison Comparisons[] = {
    {
        "2. Tick: 53-byte price reply taken in, logged, decoded / one line appended",
        "PriceReplyTick",
        "AppendOneLine",
        "us",
        Unlimited,
        1e-3,
    },
    {
        "3. Log: replies 99,001-100,000 / replies 1-1,000",
        "LogGrowth.lines_99001_100000_s",
        "LogGrowth.lines_1_1000_s",
        "ms",
        2.0,
        Unlimited,
    },
    {
        "5. Record: a 53-byte frame added / one line appended to a log",
        "TrafficAdd",
        "AppendOneLine",
        "us",
        1.0,
        Unlimited,
    },
    {
        "6. Traffic window, 1,000,000 rows: scrolled to the end / plain table, as many rows",
        "TrafficScrollToEnd",
        "PlainTableScrollToEnd",
        "ms",
        Unlimited,
        0.1,
    },
    {
        "7. Traffic window, 1,000,000 rows: filtered / plain table reset to the rows found",
        "TrafficFilter",
        "PlainTableReset",
        "ms",
        Unlimited,
        0.1,
    },
    {
        "8. Save 100,000 frames / write as many bytes",
        "TrafficSave",
        "WriteSameBytes",
        "ms",
        Unlimited,
        1.0,
    },
    {
        "12. Window thread's longest stall: saving 1,000,000 frames / idling as long",
        "TrafficSaveStall.stall_s",
        "TrafficSaveStall.idle_s",
        "ms",
        Unlimited,
        0.1,
    },
};

constexpr double MaxTrafficBytes = 100e6; // 100 MB for a million frames

// One figure of paired runs (PairedRuns.h): the medians of both sides and the median of the
// pairs' ratios, which is what a target judges.
struct PairedComparison {
    const char* title;
    const char* benchmark;
    const char* figure; // the counters' prefix: "wall", "cpu", or "peak" (memory, in KiB)
    double maxRatio;    // peak: the most MiB the measured side may take above its baseline
};

const PairedComparison PairedComparisons[] = {
    {"1. Start in this process: MainScreen built and shown / plain QMainWindow, same widgets\n"
     "    CPU time",
     "StartPairs", "cpu", 1.3},
    {"    wall time", "StartPairs", "wall", Unlimited},
    {"10. Whole process under X, exec to first paint: tunewright / plain Qt window, 20 tabs\n"
     "    wall time",
     "WholeProcessStart", "wall", 1.15},
    {"    CPU time", "WholeProcessStart", "cpu", 1.2},
    {"    peak memory", "WholeProcessStart", "peak", 5},
    {"11. Whole process under X: tunewright to first paint / PuTTY to its window mapped\n"
     "    wall time",
     "PeerStart", "wall", 1.0},
    {"    CPU time", "PeerStart", "cpu", Unlimited},
    {"    peak memory", "PeerStart", "peak", Unlimited},
};

double inUnit(double seconds, const char* unit)
{
    return seconds * (unit[0] == 'm' ? 1e3 : 1e6);
}

} // namespace

// Colours only on a terminal, as Google Benchmark's own reporter does by default.
RatioReporter::RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            errors_[run.run_name.function_name] = run.error_message;
            continue;
        }
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min") continue;
        Result& result = results_[run.run_name.function_name];
        const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
        result.seconds = run.GetAdjustedRealTime() / perSecond;
        if (run.run_name.time_type.empty())
            result.cpuSeconds = run.GetAdjustedCPUTime() / perSecond;
        for (const auto& [name, counter] : run.counters)
            result.counters[name] = counter.value;
    }
}

const RatioReporter::Result* RatioReporter::find(const std::string& name) const
{
    const auto found = results_.find(name);
    return found == results_.end() ? nullptr : &found->second;
}

std::optional<RatioReporter::Result> RatioReporter::measurement(const std::string& name) const
{
    const std::size_t dot = name.find('.');
    const Result* result = find(name.substr(0, dot));
    if (!result) return std::nullopt;
    if (dot == std::string::npos) return *result;
    const auto counter = result->counters.find(name.substr(dot + 1));
    if (counter == result->counters.end()) return std::nullopt;
    Result value;
    value.seconds = counter->second;
    return value;
}

bool RatioReporter::printSummary() const
{
    bool met = true;
    std::printf("\nEach measurement against its baseline in this run\n");
    for (const Comparison& c : Comparisons) {
        const std::optional<Result> measured = measurement(c.measured);
        const std::optional<Result> baseline = measurement(c.baseline);
        if (!measured || !baseline) continue; // filtered out, or failed (reported above)
        const double ratio = measured->seconds / baseline->seconds;
        const bool ratioMet = c.maxRatio == Unlimited || ratio < c.maxRatio;
        const bool timeMet =
            c.maxMeasuredSeconds == Unlimited || measured->seconds < c.maxMeasuredSeconds;
        met = met && ratioMet && timeMet;
        std::printf("%s\n    %.1f %s / %.1f %s = ratio %.2f", c.title,
                    inUnit(measured->seconds, c.unit), c.unit, inUnit(baseline->seconds, c.unit),
                    c.unit, ratio);
        if (c.maxRatio != Unlimited) std::printf("   target < %.1f", c.maxRatio);
        if (c.maxMeasuredSeconds != Unlimited)
            std::printf("   target < %.0f %s", inUnit(c.maxMeasuredSeconds, c.unit), c.unit);
        std::printf("   %s\n", ratioMet && timeMet ? "met" : "MISSED");
        if (measured->cpuSeconds > 0 && baseline->cpuSeconds > 0) {
            std::printf("    (CPU time: %.1f %s / %.1f %s = ratio %.2f)\n",
                        inUnit(measured->cpuSeconds, c.unit), c.unit,
                        inUnit(baseline->cpuSeconds, c.unit), c.unit,
                        measured->cpuSeconds / baseline->cpuSeconds);
        }
    }
    for (const PairedComparison& c : PairedComparisons) {
        const Result* result = find(c.benchmark);
        if (!result) continue;
        const auto& n = result->counters;
        const std::string f = c.figure;
        if (f == "peak") {
            const double extraMib = (n.at("peak_measured") - n.at("peak_baseline")) / 1024;
            const bool peakMet = c.maxRatio == Unlimited || extraMib <= c.maxRatio;
            met = met && peakMet;
            std::printf("%s: %.1f MiB / %.1f MiB, %+.1f MiB", c.title, n.at("peak_measured") / 1024,
                        n.at("peak_baseline") / 1024, extraMib);
            if (c.maxRatio != Unlimited)
                std::printf("   target <= +%.0f MiB   %s", c.maxRatio, peakMet ? "met" : "MISSED");
            std::printf("\n");
            continue;
        }
        const double ratio = n.at(f + "_ratio");
        const bool ratioMet = c.maxRatio == Unlimited || ratio < c.maxRatio;
        met = met && ratioMet;
        std::printf("%s: %.1f ms / %.1f ms, median ratio %.2f (pairs %.2f to %.2f)", c.title,
                    n.at(f + "_measured") * 1e3, n.at(f + "_baseline") * 1e3, ratio,
                    n.at(f + "_ratio_low"), n.at(f + "_ratio_high"));
        if (c.maxRatio != Unlimited)
            std::printf("   target < %.2f   %s", c.maxRatio, ratioMet ? "met" : "MISSED");
        std::printf("\n");
    }
    if (const Result* memory = find("LogMemory")) {
        const auto& n = memory->counters;
        std::printf("4. Memory: peak after 100,000 logged frames / empty log\n"
                    "    %.1f MiB / %.1f MiB = %.0f bytes per logged line\n",
                    n.at("full_peak_KiB") / 1024, n.at("empty_peak_KiB") / 1024,
                    n.at("bytes_per_line"));
    }
    if (const Result* memory = find("TrafficMemory")) {
        const auto& n = memory->counters;
        const double mib = (n.at("full_peak_KiB") - n.at("empty_peak_KiB")) / 1024;
        const bool memoryMet = mib * 1024 * 1024 <= MaxTrafficBytes;
        met = met && memoryMet;
        std::printf("9. Memory: peak with 1,000,000 recorded 53-byte frames / empty record\n"
                    "    %.1f MiB / %.1f MiB: %.1f MiB, %.0f bytes per frame   "
                    "target <= 100 MB   %s\n",
                    n.at("full_peak_KiB") / 1024, n.at("empty_peak_KiB") / 1024, mib,
                    n.at("bytes_per_frame"), memoryMet ? "met" : "MISSED");
    }
    for (const auto& [name, why] : errors_)
        std::printf("%s could not measure: %s   MISSED\n", name.c_str(), why.c_str());
    return met && errors_.empty();
}
