#pragma once
// Runs the platform's operation and the plain baseline beside it in the same
// run, alternately, and reports the ratio platform / baseline of their medians
// as a counter and as a line `ratio NAME VALUE aim AIM`, printed when every
// benchmark of the binary has run (RunAll).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// Seconds of one call of f, averaged over at least `minimum`.
template <class F>
double perCall(F&& f, std::chrono::milliseconds minimum = std::chrono::milliseconds(50))
{
    const auto start = Clock::now();
    long n = 0;
    do {
        f();
        ++n;
    } while (Clock::now() - start < minimum);
    return std::chrono::duration<double>(Clock::now() - start).count() / double(n);
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

struct RatioLine {
    std::string name;
    double value, aim;
};

inline std::vector<RatioLine>& ratioLines()
{
    static std::vector<RatioLine> lines;
    return lines;
}

// A figure that is not a time ratio (a count, a memory ratio).
inline void report(const std::string& name, double value, double aim) { ratioLines().push_back({name, value, aim}); }

// `runs` alternating timings of each (each one a mean over at least
// `minimum`); the ratio of the medians goes into the ratio line and, under
// the figure's name, into the benchmark's counters.
template <class P, class B>
void ratio(benchmark::State& state, const std::string& name, double aim, P&& platform, B&& baseline, int runs = 5,
           std::chrono::milliseconds minimum = std::chrono::milliseconds(50))
{
    std::vector<double> p, b;
    for (int i = 0; i < runs; ++i) {
        p.push_back(perCall(platform, minimum));
        b.push_back(perCall(baseline, minimum));
    }
    const double mp = median(p), mb = median(b);
    state.counters[name + "_platform_ms"] = mp * 1e3;
    state.counters[name + "_baseline_ms"] = mb * 1e3;
    report(name, mp / mb, aim);
}

// One figure as the whole benchmark.
template <class P, class B>
void compare(benchmark::State& state, const std::string& name, double aim, P&& platform, B&& baseline, int runs = 5,
             std::chrono::milliseconds minimum = std::chrono::milliseconds(50))
{
    for (auto _ : state) ratio(state, name, aim, platform, baseline, runs, minimum);
}

// Runs the benchmarks given on the command line, then prints the ratio lines.
inline int RunAll(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const RatioLine& l : ratioLines()) std::printf("ratio %s %.3g aim %.3g\n", l.name.c_str(), l.value, l.aim);
    std::fflush(stdout);
    return 0;
}

}  // namespace bench
