/*
 * Runs validation and benchmark batches over the function list and turns the timings into figures
 * and text. benchmarkAll sizes the per-entry vectors, lets one of two schedules fill the reruns
 * and failure flags, and only then derives the statistics from them. An entry's position in the
 * list ties its line, failure flag, figures and reruns together, so the functions that read a
 * finished batch need the same entries it ran with. The list and the pane are reached only through
 * BatchWindow.
 */
#include "workbench/batch_runs.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "candidates/candidate_table.h"
#include "candidates/entry_name.h"
#include "candidates/function_address.h"
#include "figures/spread.h"
#include "platform/exception.h"
#include "platform/machine_state.h"
#include "platform/thread_priority.h"
#include "reports/report_file_texts.h"
#include "statistics/random_generator.h"
#include "workbench/batch_progress.h"
#include "workbench/machine_facts.h"

namespace workbench {
namespace {

using figures::FastestTicks;

// Taken before the batch's own work, so that work does not count in the load average.
// priorityRaised stays false unless benchmarkAll sets it.
BatchConditions startingConditions() {
  BatchConditions conditions;
  conditions.started = std::time(nullptr);
  conditions.loadAverageStart = platform::loadAverage();
  return conditions;
}

// Each entry's line from the fastest of all its reruns, shown in the pane in
// place of the lines of its rounds.
void composeLines(BatchWindow& window, const std::vector<BatchEntry>& entries, BenchmarkBatch& batch) {
  // The range spans the whole batch, so an entry's fastest ticks for different sub-benchmarks may
  // come from different sweeps.
  const std::vector<FastestTicks> fastest = figures::fastestTicksOf(batch.reruns, entries.size(), 0, batch.sweeps);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A failure outweighs good rounds before it: the entry's earlier reruns stay in the batch, but
    // its line becomes that of a default BenchmarkRun.
    batch.lines[i] = batch.failed[i] ? benchmark::BenchmarkRun{} : benchmark::scoredFromFastest(fastest[i]);
    texts.push_back(reports::benchmarkLineText(entries[i].name, candidates::functionAddressChar(entries[i].function),
                                               batch.lines[i].lineScores()));
  }
  window.showComposedLines(texts);
}

// N rounds one after the other, each over the whole list from the last
// entry to the first, each entry's reruns back to back; after each of
// several rounds only each entry's best line stays in the pane. One round
// leaves every line it timed, which is what "Benchmark All" in the window
// leaves too.
void timeInRounds(BatchWindow& window, const std::vector<BatchEntry>& entries, const BatchSettings& settings,
                  BenchmarkBatch& batch) {
  // Signed, because the loop below counts down and ends when i falls below 0.
  const int count = static_cast<int>(entries.size());
  BatchProgress progress(stderr, settings.showProgress, "Benchmark All", count * settings.rounds);
  for (int round = 0; round < settings.rounds; ++round) {
    for (int i = count - 1; i >= 0; --i) {
      // Stepping before the failure test keeps the count moving past skipped entries. With 70
      // entries, the first of the second round is i = 69, shown as 1 * 70 + 70 - 69 = 71.
      progress.step(round * count + count - i, entries[i].name);
      if (batch.failed[i]) continue;  // a candidate that faulted is not run again
      window.select(i);
      benchmark::BenchmarkRun run = window.benchmark(entries[i]);
      for (std::uint32_t sub = 0; sub < run.ticks.size(); ++sub)
        for (std::uint32_t k = 0; k < MAXRERUNS; ++k)
          batch.reruns.push_back({MAXRERUNS * static_cast<std::uint32_t>(round) + k, static_cast<std::uint32_t>(i),
                                  sub, run.ticks[sub][k]});
      // The ticks and the scored flag must be read before run is moved into the lines below.
      batch.failed[i] = !run.scored;
      batch.lines[i] = std::move(run);
      window.analyseBenchmarkLines();
    }
    if (settings.rounds > 1) window.keepBestLines();
  }
  // After a single round each line already holds that entry's only run, so there is nothing to
  // compose.
  if (settings.rounds > 1) composeLines(window, entries, batch);
}

// Filters out unfit entries, times the rest in a single call over a compact list, then translates
// the results back to list positions.
void timeInterleaved(BatchWindow& window, const std::vector<BatchEntry>& entries, const BatchSettings& settings,
                     BenchmarkBatch& batch) {
  // Stored in the batch as well as used, because computeFigures takes the same seed for the
  // bootstrap.
  batch.seed = settings.seed.value_or(statistics::freshSeed());
  batch.warmUpPasses = settings.warmUpReruns * MAXNOOFRUNS;
  // A loaded routine that fails its check before timing takes no part in
  // the sweeps: it keeps the "9999" line.
  std::vector<std::size_t> timed;
  // Parallel to timed: functions[k] belongs to entry timed[k]. If entry 1 of four is unfit, timed
  // is {0, 2, 3}.
  std::vector<TCompareStrFunction> functions;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Only loaded entries are checked; the table's own go straight into the sweeps.
    if (entries[i].loaded && !window.fitForTiming(static_cast<int>(i))) {
      batch.failed[i] = true;
      continue;
    }
    timed.push_back(i);
    functions.push_back(entries[i].function);
  }
  BatchProgress progress(stderr, settings.showProgress, "Benchmark All", static_cast<int>(batch.sweeps));
  std::uint32_t shownSweep = 0;
  window.update();
  benchmark::InterleavedRun run = benchmark::runInterleavedSweeps(
      functions, batch.sweeps, *batch.seed, [&](std::uint32_t sweep, double shareDone) {
        progress.sweepStep(static_cast<int>(sweep), shareDone);
        // The window repaints once a sweep, not between the timed reruns.
        if (sweep != shownSweep) window.update();
        shownSweep = sweep;
      },
      settings.timer, settings.warmUpReruns);
  batch.reruns = std::move(run.reruns);
  // The sweeps number entries by their position in functions. With timed = {0, 2, 3}, entry 1
  // becomes 2. This must happen exactly once, before anything reads the reruns by list index.
  for (figures::Rerun& rerun : batch.reruns) rerun.entry = static_cast<decltype(rerun.entry)>(timed[rerun.entry]);
  // Writes only the flags of entries that were timed, so those that failed the check beforehand
  // keep theirs.
  for (std::size_t k = 0; k < timed.size(); ++k) batch.failed[timed[k]] = run.failedInSweep[k].has_value();
  // Needed even for one round, since no per-entry benchmark call has filled the lines or the pane
  // here.
  composeLines(window, entries, batch);
}

// Expects the reruns and failure flags to be complete and indexed by list position.
void computeFigures(BenchmarkBatch& batch, const BatchSettings& settings) {
  const figures::RunShape shape{batch.rounds, batch.sweeps, MAXRERUNS, lpFrequency};
  // Interleaved, the run's seed serves: the bootstrap draws from a stream
  // of its own.
  const figures::RunFigures run = figures::runFigures(batch.reruns, batch.failed, shape, [&] {
    return batch.seed ? *batch.seed : settings.seed.value_or(statistics::freshSeed());
  });
  batch.figures = run.entries;
  // The facts exist only if a bootstrap seed was reported; rankingLine takes their absence to mean
  // there are no intervals.
  if (run.bootstrapSeed)
    batch.bootstrap = reports::BootstrapFacts{run.resamples, *run.bootstrapSeed, figures::kConfidence,
                                              statistics::resampleSchemeName(figures::resampleMethod().scheme)};
  batch.resampled = run.resampled;
  batch.separatedPairs = run.separatedPairs;
  batch.neighbouringPairs = run.neighbouringPairs;
}

}  // namespace

figures::Schedule defaultSchedule(int rounds) {
  return rounds >= 2 ? figures::Schedule::Interleaved : figures::Schedule::Rounds;
}

std::vector<BatchEntry> tableEntries(const std::vector<candidates::CandidateEntry>& loaded) {
  std::vector<BatchEntry> entries;
  for (const candidates::CandidateEntry& entry : candidates::candidateTable())
    entries.push_back({entry.shownName, entry.function});
  // The loaded flag is what makes the interleaved schedule check an entry before timing it. After
  // 69 table entries the first loaded one has index 69.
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
    // validate works on the active function, so select must come first; otherwise each entry would
    // report the result of the one before it.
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
  // Only an outright failure ends the batch, before anything is timed. An outcome that is neither
  // Failed nor Raised lets it go on with priorityRaised false.
  if (raise == platform::PriorityRaise::Failed)
    throw platform::Exception("SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed");
  batch.conditions.priorityRaised = raise == platform::PriorityRaise::Raised;
  batch.rounds = settings.rounds;
  batch.schedule = settings.schedule;
  // Set before the switch because both schedules read it: at 5 reruns, 3 rounds make 15 sweeps.
  batch.sweeps = MAXRERUNS * static_cast<std::uint32_t>(settings.rounds);
  // Sized up front because the schedules assign by index, and the rounds run from the last entry
  // backwards.
  batch.lines.assign(entries.size(), {});
  batch.failed.assign(entries.size(), false);
  switch (settings.schedule) {
    case figures::Schedule::Rounds:
      timeInRounds(window, entries, settings, batch);
      break;
    case figures::Schedule::Interleaved:
      timeInterleaved(window, entries, settings, batch);
      break;
  }
  computeFigures(batch, settings);
  return batch;
}

std::vector<UnstableEntry> unstableEntries(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries) {
  std::vector<UnstableEntry> unstable;
  // Fastest first would need the pane; entry order is what the record has.
  for (std::size_t i = 0; i < batch.figures.size(); ++i) {
    const figures::EntryFigures& figures = batch.figures[i];
    if (!figures.unstable) continue;
    // A failed entry flagged as unstable is listed without a spread.
    unstable.push_back({entries[i].name, batch.failed[i] ? std::nullopt
                                                         : figures::judgedSpread(batch.rounds, figures.spreadPercent,
                                                                                 figures.scatterPercent)});
  }
  return unstable;
}

// Joins only neighbouring copies: X_a, X_b, Y, X_c gives "X_a/b, Y, X_c".
std::string namesWithCopiesJoined(const std::vector<std::string>& names) {
  // "X_a" -> "X_", or empty where the name is not a copy's.
  const auto stem = [](const std::string& name) {
    return candidates::copyOf(name) ? name.substr(0, name.size() - 1) : std::string();
  };
  std::string text;
  std::string previousStem;
  for (const std::string& name : names) {
    const std::string own = stem(name);
    // The emptiness test keeps two names that are not copies apart, since both have an empty stem.
    if (!own.empty() && own == previousStem) {
      text += "/" + name.substr(own.size());
      continue;
    }
    text += (text.empty() ? "" : ", ") + name;
    previousStem = own;
  }
  return text;
}

std::string rankingLine(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries) {
  if (!batch.bootstrap) return {};
  // Algorithms in the order their first copy appears; a name without a
  // copy letter is an algorithm of its own.
  const auto algorithmOf = [](const std::string& name) {
    const std::size_t n = name.size();
    // The length test keeps the indexes in range and leaves at least one character: "X_a" becomes
    // "X", while "_a" and "X_e" stay whole.
    return n >= 3 && name[n - 2] == '_' && name[n - 1] >= 'a' && name[n - 1] <= 'd' ? name.substr(0, n - 2) : name;
  };
  std::vector<std::string> names;
  // Parallel to names: copies[i] holds the entry indices of algorithm names[i], so a rank's
  // algorithm number finds its name.
  std::vector<std::vector<std::size_t>> copies;
  for (std::size_t e = 0; e < entries.size() && e < batch.resampled.size(); ++e) {
    const std::string algorithm = algorithmOf(entries[e].name);
    const auto found = std::find(names.begin(), names.end(), algorithm);
    if (found == names.end()) {
      names.push_back(algorithm);
      copies.push_back({e});
    } else {
      copies[static_cast<std::size_t>(found - names.begin())].push_back(e);
    }
  }
  // Short names: the contest's prefix says nothing here.
  const auto shortName = [](const std::string& name) {
    // The longer prefix is tried first, or "CompareStr_X" would shorten to "_X". A name that is
    // just "CompareStr" stays whole.
    for (const std::string prefix : {"CompareStr_", "CompareStr"})
      if (name.size() > prefix.size() && name.rfind(prefix, 0) == 0) return name.substr(prefix.size());
    return name;
  };
  std::string line = "tiltyard: algorithms by " + figures::rankedByText() + ", rank with its " +
                     figures::confidenceText() + " interval over " + std::to_string(batch.sweeps) + " sweeps: ";
  std::string ranked;
  for (const figures::AlgorithmRank& a : figures::algorithmRanks(batch.resampled, copies))
    ranked += (ranked.empty() ? "" : ", ") + shortName(names[a.algorithm]) + " " + statistics::rankIntervalText(a.rank);
  line += ranked.empty() ? "none" : ranked;
  // Failures are listed per entry under the full name, so a single failed copy can be told from
  // its siblings.
  std::string failed;
  for (std::size_t e = 0; e < batch.failed.size(); ++e)
    if (batch.failed[e]) failed += (failed.empty() ? "" : ", ") + entries[e].name;
  if (!failed.empty()) line += "; no rank (9999): " + failed;
  return line + ".\n";
}

}  // namespace workbench
