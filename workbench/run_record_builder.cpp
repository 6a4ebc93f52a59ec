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
  record.rounds = 1;
  record.counterFrequency = lpFrequency;
  record.machine = currentMachineFacts();
  record.machine.os = texts.os;
  record.machine.cpu = texts.cpu;
  record.machine.details = texts.details;
  record.machine.cpuString = texts.cpuString;
  record.machine.loadAverageStart = conditions.loadAverageStart;
  record.machine.loadAverageEnd = platform::loadAverage();
  record.machine.priorityRaised = conditions.priorityRaised;
  return record;
}

}  // namespace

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
  record.schedule = reports::Schedule::Rounds;
  record.sweeps = MAXRERUNS * batch.rounds;
  for (std::size_t i = 0; i < batch.entryRounds.size(); ++i) {
    const std::vector<benchmark::BenchmarkRun>& rounds = batch.entryRounds[i];
    if (rounds.empty()) continue;
    reports::BenchmarkEntry entry;
    entry.name = entries[i].name;
    entry.digit = candidates::functionAddressChar(entries[i].function);
    entry.loaded = entries[i].loaded;
    for (std::uint32_t round = 0; round < rounds.size(); ++round)
      for (std::size_t sub = 0; sub < rounds[round].ticks.size(); ++sub)
        for (std::uint32_t k = 0; k < MAXRERUNS; ++k)
          entry.reruns.push_back({MAXRERUNS * round + k, static_cast<int>(sub) + 1, rounds[round].ticks[sub][k]});
    if (const std::optional<benchmark::BenchmarkRun> best = benchmark::bestRound(rounds))
      entry.best = std::array<std::uint32_t, 4>{best->scores[0], best->scores[1], best->scores[2],
                                                best->total()};
    entry.spreadPercent = benchmark::spreadPercent(rounds);
    entry.unstable = benchmark::isUnstable(rounds);
    record.benchmarkEntries.push_back(std::move(entry));
  }
  return record;
}

}  // namespace workbench
