#pragma once
// The closing lines of the Google Benchmark programs: every benchmark's time per iteration as a
// "name: value ms" line (with the goal, where the program has one) and, last, one JSON object
// with the same figures ("<name>Ms", '/' in names written '_').
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace rubble::bench {

enum class FigureTime { Real, Cpu };

class FigureReporter : public benchmark::ConsoleReporter {
 public:
  explicit FigureReporter(FigureTime time) : time_(time) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs)
      figures.emplace_back(run.benchmark_name(),
                           time_ == FigureTime::Real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime());
  }
  std::vector<std::pair<std::string, double>> figures;

 private:
  FigureTime time_;
};

// Runs the benchmarks named on the command line (all by default) and prints their figures;
// goalMs > 0 adds "goal under ..." to each line and "goalMs" to the JSON object.
inline int RunAndPrintFigures(int argc, char** argv, FigureTime time, double goalMs = 0) {
  benchmark::Initialize(&argc, argv);
  FigureReporter reporter(time);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::string json = "{";
  for (size_t i = 0; i < reporter.figures.size(); ++i) {
    std::string key = reporter.figures[i].first;
    for (char& c : key)
      if (c == '/') c = '_';
    const double ms = reporter.figures[i].second;
    if (goalMs > 0)
      std::printf("%s: %.4f ms (goal under %.1f ms: %s)\n", key.c_str(), ms, goalMs, ms < goalMs ? "met" : "missed");
    else
      std::printf("%s: %.4f ms\n", key.c_str(), ms);
    json += (i ? ",\"" : "\"") + key + "Ms\":" + std::to_string(ms);
  }
  if (goalMs > 0) json += ",\"goalMs\":" + std::to_string(goalMs);
  std::printf("%s}\n", json.c_str());
  benchmark::Shutdown();
  return 0;
}

}  // namespace rubble::bench
