// What every benchmark shares: it measures with Google Benchmark, then ends its output with one line per
// figure, its ratio against a baseline measured in the same run,
//   RATIO <name> <value> goal <= <goal>
// so a script can compare runs and machines without absolute times. Usage:
//   BENCHMARK(BM_Baseline); BENCHMARK(BM_Work);
//   int main(int argc, char** argv) {
//       const Bench::Results results = Bench::RunBenchmarks(argc, argv);
//       Bench::PrintRatio("work_over_baseline", results.Ratio("BM_Work", "BM_Baseline"), 1.5);
//   }
// A benchmark's time is its real (wall-clock) time per iteration, or its manual time when it sets one
// (UseManualTime); with repetitions it is the median over them. A ratio whose benchmarks were filtered out or
// failed is NaN, and PrintRatio says so on stderr instead of printing a RATIO line.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace Bench {

/// The measured runs of one invocation, by benchmark name (with its arguments, e.g. "BM_Layout/200").
class Results {
public:
    /// Seconds per iteration of `name`; NaN when it did not run.
    double Seconds(const std::string& name) const {
        if (auto m = _medians.find(name); m != _medians.end()) return m->second;
        auto it = _runs.find(name);
        if (it == _runs.end() || it->second.empty()) return std::numeric_limits<double>::quiet_NaN();
        std::vector<double> samples = it->second;
        std::sort(samples.begin(), samples.end());
        return samples[samples.size() / 2];
    }

    /// Seconds of `work` over seconds of `baseline`.
    double Ratio(const std::string& work, const std::string& baseline) const {
        return Seconds(work) / Seconds(baseline);
    }

    /// A user counter of `name` as last reported (its median with repetitions); NaN when absent.
    double Counter(const std::string& name, const std::string& counter) const {
        auto it = _counters.find(name + "\n" + counter);
        return it == _counters.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
    }

    /// Records one reported run (called by the reporter).
    void Add(const benchmark::BenchmarkReporter::Run& run) {
        if (run.error_occurred) return;
        const std::string name = Key(run.run_name);
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const bool aggregate = run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate;
        if (aggregate && run.aggregate_name != "median") return;
        if (aggregate) _medians[name] = seconds;
        else _runs[name].push_back(seconds);
        for (const auto& [counter, value] : run.counters) _counters[name + "\n" + counter] = value.value;
    }

private:
    /// The benchmark's name with its arguments and threads, without the run settings (repeats, min time).
    static std::string Key(benchmark::BenchmarkName name) {
        name.min_time.clear();
        name.iterations.clear();
        name.repetitions.clear();
        name.time_type.clear();
        return name.str();
    }

    std::map<std::string, std::vector<double>> _runs;
    std::map<std::string, double> _medians;
    std::map<std::string, double> _counters;
};

/// The console reporter that also keeps every run for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    explicit RecordingReporter(Results& results)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular), _results(results) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) _results.Add(run);
        ConsoleReporter::ReportRuns(runs);
    }

private:
    Results& _results;
};

/// Parses the Google Benchmark flags (exits on an unknown one), runs the registered benchmarks printing the usual table, and
/// returns their times.
inline Results RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) std::exit(1);
    Results results;
    RecordingReporter reporter(results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    return results;
}

/// Prints `RATIO <name> <value> goal <= <goal>` (a note on stderr instead when the value was not measured).
inline void PrintRatio(const std::string& name, double value, double goal) {
    if (!std::isfinite(value)) {
        std::fprintf(stderr, "RATIO %s not measured: a benchmark it needs was filtered out or failed\n", name.c_str());
        return;
    }
    std::printf("RATIO %s %.3f goal <= %g\n", name.c_str(), value, goal);
    std::fflush(stdout);
}

} // namespace Bench
