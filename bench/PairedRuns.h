#pragma once

#include <benchmark/benchmark.h>
#include <string>
#include <utility>
#include <vector>

// One run of something measured: wall time and CPU time in seconds, peak memory in KiB (0 when
// not measured).
struct Sample {
    double wall = 0;
    double cpu = 0;
    double peakKib = 0;
};

// Paired runs: each pair runs a measurement and its baseline back to back, in alternating order,
// so that both meet the same load. The median of the pairs' ratios is a figure that a few loaded
// runs cannot flip.
using Pairs = std::vector<std::pair<Sample, Sample>>;

// A measurement may return more than a Sample (several figures of one run): pairs hold whatever
// the two sides return.
template <typename Measure, typename Baseline>
auto runPairs(int count, Measure measure, Baseline baseline)
{
    std::vector<std::pair<decltype(measure()), decltype(baseline())>> pairs;
    for (int pair = 0; pair < count; ++pair) {
        if (pair % 2 == 0) {
            auto m = measure();
            pairs.emplace_back(std::move(m), baseline());
        } else {
            auto b = baseline();
            pairs.emplace_back(measure(), std::move(b));
        }
    }
    return pairs;
}

// Batches of paired runs, as separate runs of the benchmark would give them: a figure is judged
// on the median of the batches' medians, which neither a few loaded pairs nor one loaded batch
// can move.
constexpr int BatchCount = 3;
using Batches = std::vector<Pairs>;

template <typename Measure, typename Baseline>
auto runBatches(int pairCount, Measure measure, Baseline baseline)
{
    std::vector<decltype(runPairs(pairCount, measure, baseline))> batches;
    for (int batch = 0; batch < BatchCount; ++batch)
        batches.push_back(runPairs(pairCount, measure, baseline));
    return batches;
}

double median(std::vector<double> values);

// How a pair's two samples compare: time as a ratio, memory as what the measured side takes more.
enum class Comparing { Ratio, Difference };

// Sets the counters for one field of the samples: "<prefix>_measured" and "_baseline", the
// medians of all samples; "_batch1" to "_batchN", each batch's median of its pairs' comparisons;
// and "_judged", the median of those.
void reportBatches(benchmark::State& state, const std::string& prefix, const Batches& batches,
                   double Sample::*field, Comparing comparing);

// Sets the counters for a figure that has no baseline run of its own: "<prefix>_batch1" to
// "_batchN", each batch's median, and "_judged", the median of those.
void reportMedians(benchmark::State& state, const std::string& prefix,
                   const std::vector<std::vector<double>>& batches);
