/*
 * Turns batches of paired samples into Google Benchmark counters. median sorts its own copy and
 * averages the two middle values when the count is even. reportBatches compares each pair on one
 * Sample field, takes each batch's median, then the median of those as the judged figure.
 * reportMedians does the same over plain values that have no baseline.
 */
#include "PairedRuns.h"

#include <algorithm>

double median(std::vector<double> values)
{
    // An empty input gives 0, so a batch with no pairs reports 0.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    // Odd counts take the middle value and even counts the mean of the two middle ones: {4,1,3,2}
    // sorts to {1,2,3,4}, mid is 2, and the result is (2+3)/2 = 2.5.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void reportBatches(benchmark::State& state, const std::string& prefix, const Batches& batches,
                   double Sample::*field, Comparing comparing)
{
    std::vector<double> measured, baseline, batchMedians;
    for (const Pairs& pairs : batches) {
        std::vector<double> compared;
        for (const auto& [m, b] : pairs) {
            measured.push_back(m.*field);
            baseline.push_back(b.*field);
            // A pair of 3 ms measured and 2 ms baseline gives 1.5 as a Ratio or 1 ms as a
            // Difference.
            compared.push_back(comparing == Comparing::Ratio ? m.*field / b.*field
                                                             : m.*field - b.*field);
        }
        batchMedians.push_back(median(compared));
        // Counters are numbered from 1 by the medians gathered so far, so the first batch sets
        // _batch1; readers count upward until a number is missing.
        state.counters[prefix + "_batch" + std::to_string(batchMedians.size())] =
            batchMedians.back();
    }
    // These two medians pool every sample of every batch rather than the batch medians.
    state.counters[prefix + "_measured"] = median(measured);
    state.counters[prefix + "_baseline"] = median(baseline);
    state.counters[prefix + "_judged"] = median(batchMedians);
}

void reportMedians(benchmark::State& state, const std::string& prefix,
                   const std::vector<std::vector<double>>& batches)
{
    std::vector<double> batchMedians;
    for (const std::vector<double>& batch : batches) {
        batchMedians.push_back(median(batch));
        state.counters[prefix + "_batch" + std::to_string(batchMedians.size())] =
            batchMedians.back();
    }
    state.counters[prefix + "_judged"] = median(batchMedians);
}
