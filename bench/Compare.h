#pragma once
// Runs the platform's operation as the benchmark and the plain baseline beside
// it in the same run, and reports the baseline's time per call and the ratio
// platform / baseline as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

// Average seconds of one call of f, over at least 50 ms.
template <class F>
double perCall(F&& f)
{
    const auto start = Clock::now();
    long n = 0;
    do {
        f();
        ++n;
    } while (Clock::now() - start < std::chrono::milliseconds(50));
    return std::chrono::duration<double>(Clock::now() - start).count() / double(n);
}

template <class P, class B>
void compare(benchmark::State& state, P&& platform, B&& baseline)
{
    const auto start = Clock::now();
    for (auto _ : state) platform();
    const double platformSeconds =
        std::chrono::duration<double>(Clock::now() - start).count() / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double baselineSeconds = perCall(baseline);
    state.counters["baseline_us"] = baselineSeconds * 1e6;
    state.counters["ratio"] = platformSeconds / baselineSeconds;
}

}  // namespace bench
