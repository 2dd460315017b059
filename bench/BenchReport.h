#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// What every benchmark shares: taking samples of ours and of the baseline in
// turn, their medians, and one line per figure for bench/run's table.
namespace bench {

struct Samples
{
    std::vector<double> ours;
    std::vector<double> baseline;
};

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Ours, baseline, ours, baseline ...: a slow patch of the machine hits both
// sides alike, so the ratio of the medians holds where the times do not.
inline Samples alternate(int runs, const std::function<double()> &ours, const std::function<double()> &baseline)
{
    Samples samples;
    for (int run = 0; run < runs; ++run) {
        samples.ours.push_back(ours());
        samples.baseline.push_back(baseline());
    }
    return samples;
}

inline double nanosecondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

inline std::string format(const char *pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

inline std::string milliseconds(double nanoseconds)
{
    return format(nanoseconds < 1e7 ? "%.3f ms" : "%.1f ms", nanoseconds / 1e6);
}

inline std::string mebibytes(double bytes)
{
    return format("%.1f MiB", bytes / (1024.0 * 1024.0));
}

// One line of the table, tab separated: figure, ours, baseline, ratio,
// target, verdict. A target of 0 marks a figure that is only reported.
inline void report(const std::string &figure, const std::string &ours, const std::string &baseline, double ratio,
                   double target)
{
    const std::string verdict = target <= 0 ? "-" : ratio <= target ? "met" : "MISSED";
    const std::string goal = target <= 0 ? "-" : format("<= %.2f", target);
    std::printf("%s\t%s\t%s\t%.2f\t%s\t%s\n", figure.c_str(), ours.c_str(), baseline.c_str(), ratio, goal.c_str(),
                verdict.c_str());
    std::fflush(stdout);
}

inline void reportTimes(const std::string &figure, const Samples &samples, double target)
{
    const double ours = median(samples.ours);
    const double baseline = median(samples.baseline);
    report(figure, milliseconds(ours), milliseconds(baseline), baseline > 0 ? ours / baseline : 0, target);
}

// Every sample, for a second look at the spread: to stderr, which bench/run
// keeps in a log.
inline void logSamples(const std::string &figure, const Samples &samples)
{
    std::fprintf(stderr, "%s\n  ours:    ", figure.c_str());
    for (double sample : samples.ours)
        std::fprintf(stderr, " %.4g", sample);
    std::fprintf(stderr, "\n  baseline:");
    for (double sample : samples.baseline)
        std::fprintf(stderr, " %.4g", sample);
    std::fprintf(stderr, "\n");
}

} // namespace bench
