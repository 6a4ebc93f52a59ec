// The batch runs "Validate All" and "Benchmark All": which entry runs when,
// in how many rounds, and the figures they leave for the run record. The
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
#include "candidates/CompareStr.h"
#include "candidates/candidate_table.h"
#include "reports/run_record.h"
#include "workbench/machine_facts.h"
#include "workbench/program_options.h"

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
  Schedule schedule = Schedule::Rounds;      // only the rounds are built
  std::optional<std::uint32_t> seed;         // of a schedule in random order
  bool showProgress = false;                 // a progress line on standard error
};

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
  // Lets the window repaint.
  virtual void update() = 0;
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
  std::vector<std::vector<benchmark::BenchmarkRun>> entryRounds;  // by entry, in time order
};

// Validates every entry in list order.
ValidationBatch validateAll(BatchWindow& window, const std::vector<BatchEntry>& entries,
                            const BatchSettings& settings);
// Raises the thread's priority, then benchmarks every entry from the last
// to the first, as often as the settings say. Errors of the window's work
// end the batch where they happen.
BenchmarkBatch benchmarkAll(BatchWindow& window, const std::vector<BatchEntry>& entries,
                            const BatchSettings& settings);

// The entries whose figures spread too much, in entry order.
std::vector<UnstableEntry> unstableEntries(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries);

}  // namespace workbench
