// The batch runs "Validate All" and "Benchmark All": which entry runs when,
// in how many rounds or sweeps, and the figures they leave for the run
// record and the end of a command-line run. The
// window does one entry's work (marks it in the list, runs it, shows the
// pane's analyses) through BatchWindow, so the order of the work lives here
// alone and knows no control.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "benchmark/benchmark_run.h"
#include "benchmark/interleaved_sweeps.h"
#include "candidates/CompareStr.h"
#include "candidates/candidate_table.h"
#include "figures/entry_figures.h"
#include "figures/reruns.h"
#include "reports/run_record.h"
#include "workbench/machine_facts.h"

namespace workbench {

// One entry of the function list: its shown name and its function. The
// list index is the entry's index in a batch.
struct BatchEntry {
  std::string name;
  TCompareStrFunction function = nullptr;
  bool loaded = false;  // from a --candidate file
};
// The candidate table's entries in list order, then the loaded ones.
std::vector<BatchEntry> tableEntries(const std::vector<candidates::CandidateEntry>& loaded = {});

struct BatchSettings {
  int rounds = 1;                            // rounds of "Benchmark All"
  figures::Schedule schedule = figures::Schedule::Rounds;
  std::optional<std::uint32_t> seed;         // of the interleaved order; unset: chosen at random
  bool showProgress = false;                 // a progress line on standard error
  benchmark::RerunTimer timer = benchmark::timeReruns;  // of the interleaved reruns
  std::uint32_t warmUpReruns = benchmark::kWarmUpReruns;  // before each interleaved rerun
};

// The schedule of a command-line benchmark that names none: interleaved
// from two rounds on, where two runs measured side by side
// (tools/compare-runs.py, the figures in the README) agreed far better on
// the entries' relations and the intervals of ratios held what they claim;
// one round has too few sweeps for either to matter, and keeps each entry's
// reruns back to back as "Benchmark All" in the window times them.
figures::Schedule defaultSchedule(int rounds);

// What a batch needs of the window for one entry.
class BatchWindow {
 public:
  virtual ~BatchWindow() = default;
  // Marks the entry in the list, which makes its function the active one.
  virtual void select(int index) = 0;
  // Validates the active function under the entry's name and adds its line
  // to the pane.
  virtual reports::ValidationEntry validate(const BatchEntry& entry) = 0;
  // Benchmarks the active function under the entry's name and adds its
  // line to the pane.
  virtual benchmark::BenchmarkRun benchmark(const BatchEntry& entry) = 0;
  // After a benchmark line: the pane sorted and analysed, its top shown.
  virtual void analyseBenchmarkLines() = 0;
  // After a round of several: each entry's best line kept, the pane
  // sorted and analysed again.
  virtual void keepBestLines() = 0;
  // At the end of a run of several rounds or of sweeps: each entry's line
  // composed from its fastest reruns in place of any line of its name, the
  // pane sorted and analysed.
  virtual void showComposedLines(const std::vector<std::string>& lines) = 0;
  // Lets the window repaint.
  virtual void update() = 0;
  // Before a loaded entry's first timing: marks it and checks it on the
  // pairs it will be timed on; false when it may not be timed.
  virtual bool fitForTiming(int index) {
    select(index);
    return true;
  }
};

// What the run record says about the conditions of a batch.
struct BatchConditions {
  std::time_t started = 0;
  std::optional<double> loadAverageStart;
  bool priorityRaised = false;
};

struct ValidationBatch {
  BatchConditions conditions;
  std::vector<reports::ValidationEntry> entries;  // in entry order
};

struct BenchmarkBatch {
  BatchConditions conditions;
  int rounds = 1;
  figures::Schedule schedule = figures::Schedule::Rounds;
  std::optional<std::uint32_t> seed;  // interleaved only
  std::optional<std::uint32_t> warmUpPasses;  // interleaved only: the untimed passes before each rerun
  std::uint32_t sweeps = 0;           // reruns of each sub-benchmark of each entry
  // Every timed rerun in the order it ran; under the rounds schedule round
  // r's rerun k of a sub-benchmark is sweep 5r + k.
  std::vector<figures::Rerun> reruns;
  // Per entry: the line of the run block (its ticks are in reruns), and
  // whether it failed.
  std::vector<benchmark::BenchmarkRun> lines;
  std::vector<bool> failed;
  // Per entry: its figures, and how they were resampled.
  std::vector<figures::EntryFigures> figures;
  std::optional<reports::BootstrapFacts> bootstrap;
  // Per entry: the figure's resamples, none without an interval.
  std::vector<std::optional<statistics::Resampled>> resampled;
  // Of the ranked entries in their sorted order, the neighbouring pairs the
  // data separates, and how many pairs there are.
  std::size_t separatedPairs = 0, neighbouringPairs = 0;
};

// Validates every entry in list order.
ValidationBatch validateAll(BatchWindow& window, const std::vector<BatchEntry>& entries,
                            const BatchSettings& settings);
// Raises the thread's priority, then benchmarks every entry: under the
// rounds schedule from the last to the first, as often as the settings say;
// interleaved, in 5 sweeps per round over every entry and sub-benchmark in
// random order. Each entry's line takes the fastest of all its reruns; an
// entry that fails is not timed again and keeps the "9999" line. Errors of
// the window's work end the batch where they happen.
BenchmarkBatch benchmarkAll(BatchWindow& window, const std::vector<BatchEntry>& entries,
                            const BatchSettings& settings);

// The entries whose figures spread too much, in entry order.
std::vector<UnstableEntry> unstableEntries(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries);

// Where intervals exist, the line that ends a command-line benchmark: how
// many neighbouring pairs of the sorted table the data separates and the
// entries whose rank it cannot settle; empty without intervals.
std::string rankingLine(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries);

// The names, comma-separated, with a run of copies of one algorithm (as
// candidates/entry_name.h names them) written once with their letters: "X_a/b/c/d, Y". A rank that four copies share then takes
// one name's room in the ranking line.
std::string namesWithCopiesJoined(const std::vector<std::string>& names);

}  // namespace workbench
