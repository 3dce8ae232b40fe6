#include "PairedRuns.h"

#include <algorithm>

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void reportPairs(benchmark::State& state, const std::string& prefix, const Pairs& pairs,
                 double Sample::*field)
{
    std::vector<double> measured, baseline, ratios;
    for (const auto& [m, b] : pairs) {
        measured.push_back(m.*field);
        baseline.push_back(b.*field);
        ratios.push_back(m.*field / b.*field);
    }
    state.counters[prefix + "_measured"] = median(measured);
    state.counters[prefix + "_baseline"] = median(baseline);
    state.counters[prefix + "_ratio"] = median(ratios);
    state.counters[prefix + "_ratio_low"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters[prefix + "_ratio_high"] = *std::max_element(ratios.begin(), ratios.end());
}
