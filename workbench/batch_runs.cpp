#include "workbench/batch_runs.h"

#include <cstdio>

#include "candidates/candidate_table.h"
#include "platform/exception.h"
#include "platform/machine_state.h"
#include "platform/thread_priority.h"
#include "workbench/batch_progress.h"

namespace workbench {
namespace {

BatchConditions startingConditions() {
  BatchConditions conditions;
  conditions.started = std::time(nullptr);
  conditions.loadAverageStart = platform::loadAverage();
  return conditions;
}

// N rounds one after the other, each over the whole list from the last
// entry to the first; after each of several rounds only each entry's best
// line stays in the pane.
void timeInRounds(BatchWindow& window, const std::vector<BatchEntry>& entries, const BatchSettings& settings,
                  BenchmarkBatch& batch) {
  const int count = static_cast<int>(entries.size());
  BatchProgress progress(stderr, settings.showProgress, "Benchmark All", count * settings.rounds);
  for (int round = 0; round < settings.rounds; ++round) {
    for (int i = count - 1; i >= 0; --i) {
      progress.step(round * count + count - i, entries[i].name);
      window.select(i);
      batch.entryRounds[i].push_back(window.benchmark(entries[i]));
      window.analyseBenchmarkLines();
    }
    if (settings.rounds > 1) window.keepBestLines();
  }
}

}  // namespace

std::vector<BatchEntry> tableEntries(const std::vector<candidates::CandidateEntry>& loaded) {
  std::vector<BatchEntry> entries;
  for (const candidates::CandidateEntry& entry : candidates::candidateTable())
    entries.push_back({entry.shownName, entry.function});
  for (const candidates::CandidateEntry& entry : loaded) entries.push_back({entry.shownName, entry.function, true});
  return entries;
}

ValidationBatch validateAll(BatchWindow& window, const std::vector<BatchEntry>& entries,
                            const BatchSettings& settings) {
  ValidationBatch batch;
  batch.conditions = startingConditions();
  const int count = static_cast<int>(entries.size());
  BatchProgress progress(stderr, settings.showProgress, "Validate All", count);
  for (int i = 0; i < count; ++i) {
    progress.step(i + 1, entries[i].name);
    window.select(i);
    batch.entries.push_back(window.validate(entries[i]));
    window.update();
  }
  return batch;
}

BenchmarkBatch benchmarkAll(BatchWindow& window, const std::vector<BatchEntry>& entries,
                            const BatchSettings& settings) {
  BenchmarkBatch batch;
  batch.conditions = startingConditions();
  const platform::PriorityRaise raise = platform::raiseThreadPriorityAboveNormal();
  if (raise == platform::PriorityRaise::Failed)
    throw platform::Exception("SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed");
  batch.conditions.priorityRaised = raise == platform::PriorityRaise::Raised;
  batch.rounds = settings.rounds;
  batch.entryRounds.assign(entries.size(), {});
  switch (settings.schedule) {
    case Schedule::Rounds:
      timeInRounds(window, entries, settings, batch);
      break;
    case Schedule::Interleaved:
      throw platform::Exception("The interleaved schedule is not available in this build");
  }
  return batch;
}

std::vector<UnstableEntry> unstableEntries(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries) {
  std::vector<UnstableEntry> unstable;
  // Fastest first would need the pane; entry order is what the record has.
  for (std::size_t i = 0; i < batch.entryRounds.size(); ++i) {
    const std::vector<benchmark::BenchmarkRun>& rounds = batch.entryRounds[i];
    if (rounds.empty() || !benchmark::isUnstable(rounds)) continue;
    bool failed = false;
    for (const benchmark::BenchmarkRun& run : rounds) failed = failed || !run.scored;
    unstable.push_back({entries[i].name, failed ? std::nullopt : benchmark::spreadPercent(rounds)});
  }
  return unstable;
}

}  // namespace workbench
