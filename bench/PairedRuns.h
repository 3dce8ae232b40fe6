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

template <typename Measure, typename Baseline>
Pairs runPairs(int count, Measure measure, Baseline baseline)
{
    Pairs pairs;
    for (int pair = 0; pair < count; ++pair) {
        if (pair % 2 == 0) {
            const Sample m = measure();
            pairs.emplace_back(m, baseline());
        } else {
            const Sample b = baseline();
            pairs.emplace_back(measure(), b);
        }
    }
    return pairs;
}

double median(std::vector<double> values);

// Sets the counters "<prefix>_measured", "_baseline" (medians), "_ratio" (median of the pairs'
// ratios), "_ratio_low" and "_ratio_high" for one field of the samples.
void reportPairs(benchmark::State& state, const std::string& prefix, const Pairs& pairs,
                 double Sample::*field);
