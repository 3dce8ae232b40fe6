/*
 * Judges the benchmarks of one run against targets once the library's console table has been
 * printed. ReportRuns stores wall time, CPU time and counters under each benchmark's function
 * name, or its error message. printSummary is called after the run and works through three tables
 * in turn: single comparisons of two measurements, figures from batches of paired runs read from
 * counters, and medians with no baseline. It then prints the two memory benchmarks. A summary
 * fails when any target is missed or any benchmark could not measure.
 */
#include "Ratios.h"

#include <algorithm>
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

// Zero can stand for "no target" because every real target here is positive; it is tested with ==
// and !=.
constexpr double Unlimited = 0;

// An entry is skipped without a word when either name is absent, so the names must match benchmark
// functions and counters exactly; both targets are strict.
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

// Compared with the rise of the full peak over the empty one, in bytes.
constexpr double MaxTrafficBytes = 100e6; // 100 MB for a million frames

// One figure of batches of paired runs (PairedRuns.h): the medians of both sides, each batch's
// median, and the median of those, which is what a target judges.
enum class Bound { None, Under, AtMost };

// An entry is skipped when its benchmark did not run. Once the benchmark ran, printPaired reads
// _measured, _baseline, _batch1 and _judged with at(), which throws std::out_of_range for a
// counter that is missing.
struct PairedComparison {
    const char* title;
    const char* benchmark;
    const char* figure; // the counters' prefix: "wall", "cpu", or "peak" (memory, in KiB)
    Bound bound;
    double limit; // a ratio; for peak, the MiB the measured side may take above its baseline
};

// Entries print in this order; a title that begins with spaces continues the numbered figure above
// it.
const PairedComparison PairedComparisons[] = {
    {"1. Start in this process: MainScreen built and shown / plain QMainWindow, same widgets\n"
     "    CPU time",
     "StartPairs", "cpu", Bound::AtMost, 1.5},
    {"    wall time", "StartPairs", "wall", Bound::None, 0},
    {"10. Whole process under X, exec to first paint: tunewright / plain Qt window, 20 tabs\n"
     "    wall time",
     "WholeProcessStart", "wall", Bound::AtMost, 1.35},
    {"    CPU time", "WholeProcessStart", "cpu", Bound::AtMost, 1.4},
    {"    peak memory", "WholeProcessStart", "peak", Bound::AtMost, 5},
    {"11. Whole process under X: tunewright to first paint / PuTTY to its window mapped\n"
     "    wall time",
     "PeerStart", "wall", Bound::Under, 1.0},
    {"    CPU time", "PeerStart", "cpu", Bound::None, 0},
    {"    peak memory", "PeerStart", "peak", Bound::None, 0},
    {"13. tunewright-cli read at 9600 baud: first byte written to last reply taken / the line's\n"
     "    time for the run's bytes (its traffic file)",
     "CliReadOne", "floor", Bound::AtMost, 1.2},
    {"    exec to exit / the line's time", "CliReadOne", "exit", Bound::None, 0},
    {"14. tunewright-cli read: first byte written to last reply taken / a bare client replaying\n"
     "    its requests",
     "CliReadOne", "bare", Bound::AtMost, 1.1},
    {"15. tunewright-cli read of 16 controllers at once / of one alone\n"
     "    wall time, exec to exit",
     "CliReadSixteen", "wall", Bound::AtMost, 1.3},
    {"    CPU time", "CliReadSixteen", "cpu", Bound::None, 0},
    {"    longest exchange", "CliReadSixteen", "exchange", Bound::None, 0},
    {"    the same for 16 bare clients at once / one alone: longest exchange", "CliReadSixteen",
     "bare", Bound::None, 0},
    {"16. tunewright-cli start, exec to its first request written / a plain QCoreApplication\n"
     "    opening the port and writing one frame",
     "CliStart", "start", Bound::None, 0},
};

// A figure of batches with no baseline of its own, in seconds: each batch's median and the
// median of those, which is judged.
struct MedianFigure {
    const char* title;
    const char* benchmark;
    const char* figure; // the counters' prefix
    // Compared inclusively with the judged median, in seconds.
    double maxSeconds;
};

const MedianFigure MedianFigures[] = {
    {"15. CPU time of tunewright-cli per controller, 16 read at once", "CliReadSixteen",
     "cpu_per_read", 0.05},
};

// Under is strict and AtMost inclusive: a judged 1.35 meets AtMost 1.35 but misses Under 1.35.
bool within(Bound bound, double figure, double limit)
{
    switch (bound) {
    case Bound::None:
        return true;
    case Bound::Under:
        return figure < limit;
    case Bound::AtMost:
        return figure <= limit;
    }
    // Reached only for a value outside the three enumerators, which counts as a miss.
    return false;
}

// Prints one paired figure: the medians of both sides, then each batch's median of its pairs
// and the median of those, which is judged. False on a miss.
bool printPaired(const PairedComparison& c, const std::map<std::string, double>& counters)
{
    const std::string f = c.figure;
    // Peak figures are kept in KiB and printed in MiB; time medians are seconds printed as ms, and
    // batch figures are bare ratios.
    const bool memory = f == "peak";
    const auto counter = [&](const std::string& name) { return counters.at(f + name); };
    if (memory)
        std::printf("%s: %.1f MiB / %.1f MiB\n        median difference of each batch", c.title,
                    counter("_measured") / 1024, counter("_baseline") / 1024);
    else
        std::printf("%s: %.1f ms / %.1f ms\n        median ratio of each batch", c.title,
                    counter("_measured") * 1e3, counter("_baseline") * 1e3);
    // The range starts at batch 1's value so that min and max have a real value to start from.
    std::pair<double, double> range{counter("_batch1"), counter("_batch1")};
    // Batches are read from 1 upward and stop at the first missing number, which matches how
    // reportBatches numbers them.
    for (int batch = 1; counters.count(f + "_batch" + std::to_string(batch)); ++batch) {
        const double figure = counter("_batch" + std::to_string(batch));
        range = {std::min(range.first, figure), std::max(range.second, figure)};
        std::printf(batch == 1 ? " " : ", ");
        if (memory)
            std::printf("%+.1f MiB", figure / 1024);
        else
            std::printf("%.2f", figure);
    }
    // For peak the judged KiB become MiB before the test, so a limit of 5 lets the measured side
    // peak up to 5 MiB above its baseline.
    const double judged = memory ? counter("_judged") / 1024 : counter("_judged");
    std::printf(memory ? "; their median %+.1f MiB" : "; their median %.2f", judged);
    std::printf(memory ? " (range %+.1f to %+.1f MiB)" : " (range %.2f to %.2f)",
                range.first * (memory ? 1.0 / 1024 : 1), range.second * (memory ? 1.0 / 1024 : 1));
    // Bound::None always counts as met and prints no target.
    const bool met = within(c.bound, judged, c.limit);
    if (c.bound != Bound::None) {
        std::printf("   target %s ", c.bound == Bound::Under ? "<" : "<=");
        std::printf(memory ? "+%.0f MiB" : "%.2f", c.limit);
        std::printf("   %s", met ? "met" : "MISSED");
    }
    std::printf("\n");
    return met;
}

// Prints a figure with no baseline: each batch's median, their range and their median, which is
// judged. False on a miss.
bool printMedians(const MedianFigure& f, const std::map<std::string, double>& counters)
{
    const std::string prefix = f.figure;
    std::printf("%s\n        median of each batch", f.title);
    // Batch 1 must exist; numbering stops at the first gap, as in printPaired.
    double low = counters.at(prefix + "_batch1"), high = low;
    for (int batch = 1; counters.count(prefix + "_batch" + std::to_string(batch)); ++batch) {
        const double figure = counters.at(prefix + "_batch" + std::to_string(batch));
        low = std::min(low, figure);
        high = std::max(high, figure);
        std::printf("%s%.1f ms", batch == 1 ? " " : ", ", figure * 1e3);
    }
    const double judged = counters.at(prefix + "_judged");
    // A maxSeconds of 0.05 prints as "target <= 50 ms".
    const bool met = judged <= f.maxSeconds;
    std::printf("; their median %.1f ms (range %.1f to %.1f)   target <= %.0f ms   %s\n",
                judged * 1e3, low * 1e3, high * 1e3, f.maxSeconds * 1e3, met ? "met" : "MISSED");
    return met;
}

double inUnit(double seconds, const char* unit)
{
    // Any unit that starts with 'm' means milliseconds and any other means microseconds: 0.002 s
    // is 2 ms or 2000 us.
    return seconds * (unit[0] == 'm' ? 1e3 : 1e6);
}

} // namespace

// Colours only on a terminal, as Google Benchmark's own reporter does by default.
RatioReporter::RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    // The console table comes first, so the summary follows the normal output.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            // A later error for the same function replaces the earlier message.
            errors_[run.run_name.function_name] = run.error_message;
            continue;
        }
        // Among aggregates only "min" is kept, so with repetitions the stored time is the fastest.
        // Any run kept later for the same function overwrites the seconds and the counters of the
        // same names.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min") continue;
        Result& result = results_[run.run_name.function_name];
        // The multiplier is units per second, for example 1e3 for milliseconds, so dividing the
        // per-iteration time turns it back into seconds.
        const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
        result.seconds = run.GetAdjustedRealTime() / perSecond;
        // time_type is set for manual or real-time timing; cpuSeconds then keeps -1 and the
        // summary prints no CPU ratio.
        if (run.run_name.time_type.empty())
            result.cpuSeconds = run.GetAdjustedCPUTime() / perSecond;
        for (const auto& [name, counter] : run.counters)
            result.counters[name] = counter.value;
    }
}

const RatioReporter::Result* RatioReporter::find(const std::string& name) const
{
    const auto found = results_.find(name);
    // nullptr when the benchmark was filtered out or only failed.
    return found == results_.end() ? nullptr : &found->second;
}

std::optional<RatioReporter::Result> RatioReporter::measurement(const std::string& name) const
{
    // Splits at the first dot: "LogGrowth.lines_1_1000_s" finds LogGrowth and its lines_1_1000_s
    // counter. That counter comes back as seconds, with cpuSeconds left at -1.
    const std::size_t dot = name.find('.');
    const Result* result = find(name.substr(0, dot));
    if (!result) return std::nullopt;
    // With no dot the whole result is returned, CPU time included.
    if (dot == std::string::npos) return *result;
    const auto counter = result->counters.find(name.substr(dot + 1));
    if (counter == result->counters.end()) return std::nullopt;
    Result value;
    value.seconds = counter->second;
    return value;
}

bool RatioReporter::printSummary() const
{
    // met starts true and only ever falls; each section ANDs its outcome in.
    bool met = true;
    std::printf("\nEach measurement against its baseline in this run\n");
    for (const Comparison& c : Comparisons) {
        const std::optional<Result> measured = measurement(c.measured);
        const std::optional<Result> baseline = measurement(c.baseline);
        if (!measured || !baseline) continue; // filtered out, or failed (reported above)
        // 3 ms measured over 1 ms baseline gives 3.00, which misses a maxRatio of 2.0.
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
        // Shown only when the library timed both sides, because counters and runs timed by hand
        // keep -1. It is printed but never judged.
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
        // printPaired is called before && so every figure prints even after an earlier miss.
        met = printPaired(c, result->counters) && met;
    }
    for (const MedianFigure& f : MedianFigures) {
        const Result* result = find(f.benchmark);
        if (!result) continue;
        met = printMedians(f, result->counters) && met;
    }
    // Printed without a target; all three counters must be present, since at() throws otherwise.
    if (const Result* memory = find("LogMemory")) {
        const auto& n = memory->counters;
        std::printf("4. Memory: peak after 100,000 logged frames / empty log\n"
                    "    %.1f MiB / %.1f MiB = %.0f bytes per logged line\n",
                    n.at("full_peak_KiB") / 1024, n.at("empty_peak_KiB") / 1024,
                    n.at("bytes_per_line"));
    }
    if (const Result* memory = find("TrafficMemory")) {
        const auto& n = memory->counters;
        // Full 150,000 KiB and empty 60,000 KiB give 87.9 MiB, which is 92,160,000 bytes and meets
        // the 100e6 limit.
        const double mib = (n.at("full_peak_KiB") - n.at("empty_peak_KiB")) / 1024;
        const bool memoryMet = mib * 1024 * 1024 <= MaxTrafficBytes;
        met = met && memoryMet;
        std::printf("9. Memory: peak with 1,000,000 recorded 53-byte frames / empty record\n"
                    "    %.1f MiB / %.1f MiB: %.1f MiB, %.0f bytes per frame   "
                    "target <= 100 MB   %s\n",
                    n.at("full_peak_KiB") / 1024, n.at("empty_peak_KiB") / 1024, mib,
                    n.at("bytes_per_frame"), memoryMet ? "met" : "MISSED");
    }
    // Benchmarks that could not measure are listed last, and each one fails the summary even when
    // every printed target was met.
    for (const auto& [name, why] : errors_)
        std::printf("%s could not measure: %s   MISSED\n", name.c_str(), why.c_str());
    return met && errors_.empty();
}
