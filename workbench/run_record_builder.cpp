/*
 * Copies a finished batch into a reports::RunRecord. validationRecord and benchmarkRecord both
 * start from commonRecord, which fills in the tool, the times and the machine, and then add their
 * own entries. The list of loaded files is built separately by loadedFilesRecord and passed in by
 * the caller. Part of the machine data is read at the moment of the call, so a record should be
 * built right after its batch ends.
 */
#include "workbench/run_record_builder.h"

#include <array>

#include "benchmark/sub_benchmarks.h"
#include "candidates/function_address.h"
#include "platform/machine_state.h"
#include "platform/module_version.h"
#include "sysinfo/SystemInfoUnit.h"

namespace workbench {
namespace {

reports::RunRecord commonRecord(reports::RunKind kind, const BatchConditions& conditions,
                                const RunBlockTexts& texts, std::time_t finished) {
  reports::RunRecord record;
  record.kind = kind;
  TVersion version;
  GetModuleVersionDFL(platform::runningModuleFileName(), version);
  record.tool = {"tiltyard", GetFormattedVersion(), std::to_string(version.Build), SystemInfoCompiler(),
                 SystemInfoCompilerSettings()};
  record.started = conditions.started;
  record.finished = finished;
  // A validation record keeps this 1; benchmarkRecord overwrites it with the batch's own rounds.
  record.rounds = 1;
  record.counterFrequency = lpFrequency;
  // This assigns the whole machine part, so it must come before the single fields below; placed
  // after them it would wipe out the texts and load averages.
  record.machine = currentMachineFacts();
  record.machine.os = texts.os;
  record.machine.cpu = texts.cpu;
  record.machine.details = texts.details;
  record.machine.cpuString = texts.cpuString;
  record.machine.loadAverageStart = conditions.loadAverageStart;
  // Read now, not taken from the batch: a late call would record the load of some later moment as
  // the load at the end.
  record.machine.loadAverageEnd = platform::loadAverage();
  record.machine.priorityRaised = conditions.priorityRaised;
  return record;
}

}  // namespace

std::vector<reports::LoadedFile> loadedFilesRecord(const candidates::LoadedCandidates* loaded) {
  std::vector<reports::LoadedFile> files;
  // A null pointer means no candidate files were loaded and gives an empty list, not an error.
  if (!loaded) return files;
  for (const candidates::LoadedCandidateFile& file : loaded->files()) {
    reports::LoadedFile record{file.path, file.sha256, static_cast<int>(file.kitVersion), {}};
    for (const candidates::LoadedAlgorithm& algorithm : file.algorithms) record.algorithms.push_back(algorithm.name);
    files.push_back(std::move(record));
  }
  return files;
}

reports::RunRecord validationRecord(const ValidationBatch& batch, const RunBlockTexts& texts,
                                    std::time_t finished, const std::vector<reports::LoadedFile>& loaded) {
  reports::RunRecord record = commonRecord(reports::RunKind::Validation, batch.conditions, texts, finished);
  record.loaded = loaded;
  record.validationEntries = batch.entries;
  return record;
}

reports::RunRecord benchmarkRecord(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries,
                                   const RunBlockTexts& texts, std::time_t finished,
                                   const std::vector<reports::LoadedFile>& loaded) {
  reports::RunRecord record = commonRecord(reports::RunKind::Benchmark, batch.conditions, texts, finished);
  record.loaded = loaded;
  record.rounds = batch.rounds;
  record.schedule = batch.schedule;
  record.sweeps = static_cast<int>(batch.sweeps);
  record.seed = batch.seed;
  record.warmUpPasses = batch.warmUpPasses;
  record.rankedBy = figures::rankedByName();
  record.bootstrap = batch.bootstrap;
  // One index i ties together batch.lines, entries and batch.figures. The accesses are unchecked,
  // so entries must be the list the batch ran, in the same order and at least as long as
  // batch.lines.
  for (std::size_t i = 0; i < batch.lines.size(); ++i) {
    reports::BenchmarkEntry entry;
    entry.name = entries[i].name;
    entry.digit = candidates::functionAddressChar(entries[i].function);
    entry.loaded = entries[i].loaded;
    // Reruns lie in one list for the whole batch and name their entry by index; this picks out
    // those of entry i and keeps their order.
    for (const figures::Rerun& rerun : batch.reruns)
      if (rerun.entry == i) entry.reruns.push_back(rerun);
    const benchmark::BenchmarkRun& line = batch.lines[i];
    // Without a score best is left as constructed, so a failed line does not pass off its numbers
    // as a result. The fourth value is the total, after the three sub-scores.
    if (line.scored)
      entry.best = std::array<std::uint32_t, 4>{line.scores[0], line.scores[1], line.scores[2], line.total()};
    const figures::EntryFigures& figures = batch.figures[i];
    entry.median = figures.median;
    if (figures.interval) entry.interval = std::array<double, 2>{figures.interval->low, figures.interval->high};
    entry.figure = figures.figure;
    if (figures.figureInterval)
      entry.figureInterval = std::array<double, 2>{figures.figureInterval->low, figures.figureInterval->high};
    // The rank and its low and high bounds are set together or not at all.
    if (figures.rank) {
      entry.rank = figures.rank->rank;
      entry.rankLow = figures.rank->low;
      entry.rankHigh = figures.rank->high;
    }
    entry.spreadPercent = figures.spreadPercent;
    entry.scatterPercent = figures.scatterPercent;
    entry.unstable = figures.unstable;
    record.benchmarkEntries.push_back(std::move(entry));
  }
  return record;
}

}  // namespace workbench
