/*
 * Runs the validation and benchmark batches over a list of entries and turns the timings into
 * figures, ranks and a closing sentence. Both benchmark schedules leave the same thing behind, a
 * flat list of reruns tagged with sweep, entry and sub-benchmark, so all the statistics after them
 * work without knowing which schedule ran. An entry's index in the list is its identity
 * throughout: it selects the row in the window and indexes the lines, failure flags and figures.
 * The failure flags are set while timing and keep an entry out of every later figure.
 */
#include "workbench/batch_runs.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "candidates/candidate_table.h"
#include "candidates/function_address.h"
#include "platform/exception.h"
#include "platform/machine_state.h"
#include "platform/thread_priority.h"
#include "statistics/random_generator.h"
#include "workbench/batch_progress.h"
#include "workbench/machine_facts.h"

namespace workbench {
namespace {

using benchmark::FastestTicks;

// Called before the first entry runs, so the load average does not include the batch's own work.
BatchConditions startingConditions() {
  BatchConditions conditions;
  conditions.started = std::time(nullptr);
  conditions.loadAverageStart = platform::loadAverage();
  return conditions;
}

// Each entry's line from the fastest of all its reruns, shown in the pane in
// place of the lines of its rounds.
void composeLines(BatchWindow& window, const std::vector<BatchEntry>& entries, BenchmarkBatch& batch) {
  // The sweep range is half open: 0 up to but not including batch.sweeps takes in every rerun of
  // the batch.
  const std::vector<FastestTicks> fastest = benchmark::fastestTicksOf(batch.reruns, entries.size(), 0, batch.sweeps);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A failed entry may still have reruns in the list, so it gets a default run here instead of a
    // score from them.
    batch.lines[i] = batch.failed[i] ? benchmark::BenchmarkRun{} : benchmark::scoredFromFastest(fastest[i]);
    texts.push_back(benchmark::benchmarkLineOf(entries[i].name, candidates::functionAddressChar(entries[i].function),
                                               batch.lines[i]));
  }
  window.showComposedLines(texts);
}

// N rounds one after the other, each over the whole list from the last
// entry to the first, each entry's reruns back to back; after each of
// several rounds only each entry's best line stays in the pane. One round
// leaves the pane as the tool always did.
void timeInRounds(BatchWindow& window, const std::vector<BatchEntry>& entries, const BatchSettings& settings,
                  BenchmarkBatch& batch) {
  const int count = static_cast<int>(entries.size());
  BatchProgress progress(stderr, settings.showProgress, "Benchmark All", count * settings.rounds);
  for (int round = 0; round < settings.rounds; ++round) {
    for (int i = count - 1; i >= 0; --i) {
      // Counts upwards although the list runs backwards: with 3 entries, round 1 and i = 2 give 3
      // + 3 - 2 = 4 of 6. It comes before the skip below, so failed entries still move the count
      // on.
      progress.step(round * count + count - i, entries[i].name);
      if (batch.failed[i]) continue;  // a candidate that faulted is not run again
      window.select(i);
      benchmark::BenchmarkRun run = window.benchmark(entries[i]);
      // Numbers the reruns as sweeps, so that each round owns MAXRERUNS consecutive numbers: with
      // 5 reruns, rerun 2 of round 1 becomes sweep 7. This is what lets the later statistics read
      // both schedules alike.
      for (std::uint32_t sub = 0; sub < run.ticks.size(); ++sub)
        for (std::uint32_t k = 0; k < MAXRERUNS; ++k)
          batch.reruns.push_back({MAXRERUNS * static_cast<std::uint32_t>(round) + k, static_cast<std::uint32_t>(i),
                                  sub, run.ticks[sub][k]});
      // Failure is final: a failed entry is skipped in later rounds, so this line cannot set its
      // flag back to false.
      batch.failed[i] = !run.scored;
      // The move empties run, so its ticks and its scored flag have to be read before this.
      batch.lines[i] = std::move(run);
      window.analyseBenchmarkLines();
    }
    if (settings.rounds > 1) window.keepBestLines();
  }
  // Until here batch.lines holds each entry's latest round only; with several rounds it is
  // replaced by the best over all of them. After a single round the two would be the same reruns,
  // and the pane is left alone.
  if (settings.rounds > 1) composeLines(window, entries, batch);
}

// Works with two numberings: the position in the list of routines actually timed, which the sweeps
// use, and the entry index, which the rest of the batch uses. The vector timed leads from the
// first to the second.
void timeInterleaved(BatchWindow& window, const std::vector<BatchEntry>& entries, const BatchSettings& settings,
                     BenchmarkBatch& batch) {
  // Kept in the batch because rankEntries takes the same seed for its bootstrap.
  batch.seed = settings.seed.value_or(statistics::freshSeed());
  // A loaded routine that fails its check before timing takes no part in
  // the sweeps: it keeps the "9999" line.
  std::vector<std::size_t> timed;
  std::vector<TCompareStrFunction> functions;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Only loaded routines are checked; the built-in ones go straight into the sweeps.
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
        // Runs on every callback; sweepStep itself drops the calls that would not change the line.
        progress.sweepStep(static_cast<int>(sweep), shareDone);
        // The window repaints once a sweep, not between the timed reruns.
        if (sweep != shownSweep) window.update();
        shownSweep = sweep;
      },
      settings.timer);
  batch.reruns = std::move(run.reruns);
  // Turns timed positions back into entry indices. If entry 1 of 4 was unfit, timed is {0, 2, 3}
  // and position 1 becomes entry 2. It must happen once and before composeLines, which looks the
  // reruns up by entry.
  for (benchmark::SweepRerun& rerun : batch.reruns) rerun.entry = static_cast<decltype(rerun.entry)>(timed[rerun.entry]);
  // Touches timed entries only, so those found unfit above keep their failed flag.
  for (std::size_t k = 0; k < timed.size(); ++k) batch.failed[timed[k]] = run.failedInSweep[k].has_value();
  composeLines(window, entries, batch);
}

// Over several rounds: the spread of the round totals. Under interleaving a
// round is 5 consecutive sweeps, each sub-benchmark scored from its fastest
// rerun there, so the figure means the same under both schedules.
std::vector<std::optional<double>> roundSpreads(const BenchmarkBatch& batch, std::size_t entryCount) {
  std::vector<std::optional<double>> spreads(entryCount);
  // One round has nothing to be compared with, so every entry is left without a spread.
  if (batch.rounds < 2) return spreads;
  std::vector<std::vector<double>> totals(entryCount);
  for (std::uint32_t round = 0; round < static_cast<std::uint32_t>(batch.rounds); ++round) {
    // Round 2 with 5 reruns covers sweeps 10 to 14.
    const std::vector<FastestTicks> fastest =
        benchmark::fastestTicksOf(batch.reruns, entryCount, MAXRERUNS * round, MAXRERUNS * (round + 1));
    for (std::size_t e = 0; e < entryCount; ++e) {
      if (batch.failed[e]) continue;
      const benchmark::BenchmarkRun scored = benchmark::scoredFromFastest(fastest[e]);
      // A round that gives no score is left out of the spread; it does not count as a zero total.
      if (scored.scored) totals[e].push_back(scored.total());
    }
  }
  for (std::size_t e = 0; e < entryCount; ++e) spreads[e] = benchmark::roundSpreadPercent(totals[e]);
  return spreads;
}

// Pools an entry's ticks from all rounds, kept apart by sub-benchmark because their times are not
// comparable with each other. Failed entries stay without a figure.
std::vector<std::optional<double>> rerunScatters(const BenchmarkBatch& batch, std::size_t entryCount) {
  std::vector<std::array<std::vector<std::int64_t>, benchmark::kSubBenchmarkCount>> ticks(entryCount);
  for (const benchmark::SweepRerun& r : batch.reruns)
    if (r.entry < entryCount) ticks[r.entry][r.subBenchmark].push_back(r.ticks);
  std::vector<std::optional<double>> scatters(entryCount);
  for (std::size_t e = 0; e < entryCount; ++e)
    if (!batch.failed[e]) scatters[e] = benchmark::rerunScatterPercent(ticks[e]);
  return scatters;
}

// Medians, their intervals and the shared ranks, over the sweep totals of
// the entries that did not fail.
void rankEntries(BenchmarkBatch& batch, std::size_t entryCount, const BatchSettings& settings) {
  // Indexed by sweep first, then by entry; an empty value means that the entry has no total for
  // that sweep.
  statistics::SweepTotals totals = benchmark::sweepTotalsOf(batch.reruns, batch.sweeps, entryCount, lpFrequency);
  for (auto& sweep : totals)
    for (std::size_t e = 0; e < entryCount; ++e)
      if (batch.failed[e]) sweep[e].reset();
  for (std::size_t e = 0; e < entryCount; ++e) {
    std::vector<double> present;
    for (const auto& sweep : totals)
      if (sweep[e]) present.push_back(*sweep[e]);
    batch.figures[e].median = statistics::median(present);
  }
  // With too few sweeps the medians above still stand, but intervals, ranks and batch.bootstrap
  // stay unset, and rankingLine then returns an empty text.
  if (batch.sweeps < statistics::kMinimumSweeps) return;

  // Interleaved, the run's seed serves: the bootstrap draws from a stream
  // of its own.
  const std::uint32_t seed = batch.seed ? *batch.seed : settings.seed.value_or(statistics::freshSeed());
  const statistics::MedianBootstrap bootstrap = statistics::bootstrapMedians(totals, seed);
  std::vector<std::size_t> ranked;
  for (std::size_t e = 0; e < entryCount; ++e)
    if (bootstrap.medians[e]) {
      batch.figures[e].interval = statistics::percentileInterval(*bootstrap.medians[e]);
      ranked.push_back(e);
    }
  // Also guards the pair count below: the size is unsigned, and 0 - 1 would wrap to a huge number.
  if (ranked.empty()) return;
  batch.bootstrap = reports::BootstrapFacts{bootstrap.resamples, seed, statistics::kConfidence};
  // Fastest median first; the statistics judge medians, so they rank them.
  std::stable_sort(ranked.begin(), ranked.end(), [&](std::size_t a, std::size_t b) {
    // ranked holds only entries that have a bootstrap median, so both sides can be dereferenced.
    return bootstrap.medians[a]->estimate < bootstrap.medians[b]->estimate;
  });
  std::vector<const statistics::Resampled*> figures;
  // These pointers lead into bootstrap, which must stay alive and unchanged until the ranks are
  // computed.
  for (std::size_t e : ranked) figures.push_back(&*bootstrap.medians[e]);
  const statistics::RankedTable table = statistics::rankSortedFigures(figures);
  // The ranks come back in sorted order, so ranked[i] leads from table position i to the entry.
  for (std::size_t i = 0; i < ranked.size(); ++i) batch.figures[ranked[i]].rank = table.ranks[i];
  batch.separatedPairs = table.separatedPairs;
  // Four ranked entries have three neighbouring pairs.
  batch.neighbouringPairs = ranked.size() - 1;
}

void computeFigures(BenchmarkBatch& batch, std::size_t entryCount, const BatchSettings& settings) {
  // Clears the figures and sizes them to the list; rankEntries fills in the same elements, so it
  // has to run after this.
  batch.figures.assign(entryCount, {});
  const std::vector<std::optional<double>> spreads = roundSpreads(batch, entryCount);
  const std::vector<std::optional<double>> scatters = rerunScatters(batch, entryCount);
  for (std::size_t e = 0; e < entryCount; ++e) {
    EntryFigures& figures = batch.figures[e];
    figures.spreadPercent = spreads[e];
    figures.scatterPercent = scatters[e];
    // Several rounds are judged by how far their totals differ, a single round by the scatter of
    // its reruns.
    const std::optional<double>& judged = batch.rounds > 1 ? spreads[e] : scatters[e];
    // An entry without a figure counts as unstable, since nothing shows that it is steady. The
    // test for a missing value must come before the dereference.
    figures.unstable = batch.failed[e] || !judged || *judged > benchmark::kUnstableSpreadPercent;
  }
  rankEntries(batch, entryCount, settings);
}

}  // namespace

// One round keeps the back-to-back schedule; from two rounds on the sweeps are interleaved.
Schedule defaultSchedule(int rounds) { return rounds >= 2 ? Schedule::Interleaved : Schedule::Rounds; }

// The built-in table comes first and the loaded routines follow, marked as loaded. This order
// fixes the indices passed to window.select, so it has to match the list in the window.
std::vector<BatchEntry> tableEntries(const std::vector<candidates::CandidateEntry>& loaded) {
  std::vector<BatchEntry> entries;
  for (const candidates::CandidateEntry& entry : candidates::candidateTable())
    entries.push_back({entry.shownName, entry.function});
  for (const candidates::CandidateEntry& entry : loaded) entries.push_back({entry.shownName, entry.function, true});
  return entries;
}

// Goes from the first entry to the last, the opposite of the timing rounds, and stores each
// outcome at its entry's index. A failed validation is stored like a passed one and the loop goes
// on.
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
  // Stops before anything is timed. An outcome that is neither Failed nor Raised lets the batch
  // run, with priorityRaised recorded as false.
  if (raise == platform::PriorityRaise::Failed)
    throw platform::Exception("SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed");
  batch.conditions.priorityRaised = raise == platform::PriorityRaise::Raised;
  batch.rounds = settings.rounds;
  batch.schedule = settings.schedule;
  // Three rounds of 5 reruns make 15 sweeps, under either schedule.
  batch.sweeps = MAXRERUNS * static_cast<std::uint32_t>(settings.rounds);
  // Both schedules write to these by entry index, so they need their full size before the switch.
  batch.lines.assign(entries.size(), {});
  batch.failed.assign(entries.size(), false);
  switch (settings.schedule) {
    case Schedule::Rounds:
      timeInRounds(window, entries, settings, batch);
      break;
    case Schedule::Interleaved:
      timeInterleaved(window, entries, settings, batch);
      break;
  }
  computeFigures(batch, entries.size(), settings);
  return batch;
}

std::vector<UnstableEntry> unstableEntries(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries) {
  std::vector<UnstableEntry> unstable;
  // Fastest first would need the pane; entry order is what the record has.
  for (std::size_t i = 0; i < batch.figures.size(); ++i) {
    const EntryFigures& figures = batch.figures[i];
    if (!figures.unstable) continue;
    // Gives the same figure that computeFigures judged by. A failed entry is listed without one.
    unstable.push_back({entries[i].name, batch.failed[i]          ? std::nullopt
                                         : batch.rounds > 1 ? figures.spreadPercent
                                                            : figures.scatterPercent});
  }
  return unstable;
}

// Shortens runs of neighbouring copies: "X_a", "X_b", "Y" becomes "X_a/b, Y".
std::string namesWithCopiesJoined(const std::vector<std::string>& names) {
  // "X_a" -> "X_", or empty where the name is not a copy's.
  const auto stem = [](const std::string& name) {
    const std::size_t n = name.size();
    // At least three characters are needed, so that something stands before the underscore; only a
    // single lower-case letter counts as a copy's suffix.
    return n >= 3 && name[n - 2] == '_' && name[n - 1] >= 'a' && name[n - 1] <= 'z' ? name.substr(0, n - 1)
                                                                                    : std::string();
  };
  std::string text;
  std::string previousStem;
  for (const std::string& name : names) {
    const std::string own = stem(name);
    if (!own.empty() && own == previousStem) {
      text += "/" + name.substr(own.size());
      continue;
    }
    text += (text.empty() ? "" : ", ") + name;
    // Set even when the name is no copy, which ends the run: "X_a", "Y", "X_b" stays three
    // separate names.
    previousStem = own;
  }
  return text;
}

std::string rankingLine(const BenchmarkBatch& batch, const std::vector<BatchEntry>& entries) {
  // Without a bootstrap there are no ranks to report.
  if (!batch.bootstrap) return {};
  std::vector<std::size_t> ranked;
  for (std::size_t e = 0; e < batch.figures.size(); ++e)
    if (batch.figures[e].rank) ranked.push_back(e);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [&](std::size_t a, std::size_t b) { return batch.figures[a].rank->rank < batch.figures[b].rank->rank; });
  std::string line = "tiltyard: the 95 % intervals of " + std::to_string(batch.sweeps) + " sweeps separate " +
                     std::to_string(batch.separatedPairs) + " of " + std::to_string(batch.neighbouringPairs) +
                     " neighbouring pairs of the sorted table; ";
  std::string unsettled;
  // Each pass takes one group of equal rank. The entry at first always matches itself, so next
  // moves on by at least one and the loop ends.
  for (std::size_t first = 0; first < ranked.size();) {
    const statistics::SharedRank& rank = *batch.figures[ranked[first]].rank;
    std::vector<std::string> names;
    std::size_t next = first;
    for (; next < ranked.size() && batch.figures[ranked[next]].rank->rank == rank.rank; ++next)
      names.push_back(entries[ranked[next]].name);
    // Only shared ranks are named; if there are none, the line says that every rank is settled.
    if (rank.shared)
      unsettled += (unsettled.empty() ? "" : "; ") + statistics::rankText(rank) + " " + namesWithCopiesJoined(names);
    first = next;
  }
  line += unsettled.empty() ? "every rank is settled" : "ranks they cannot settle: " + unsettled;
  std::string failed;
  for (std::size_t e = 0; e < batch.failed.size(); ++e)
    if (batch.failed[e]) failed += (failed.empty() ? "" : ", ") + entries[e].name;
  if (!failed.empty()) line += "; no rank (9999): " + failed;
  return line + ".\n";
}

}  // namespace workbench
