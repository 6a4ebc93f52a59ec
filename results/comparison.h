// The comparison model: machines with their entries' best figures over all
// run blocks, and the table that ranks the algorithms across the machines by
// the geometric mean of their speed relative to the baseline.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "figures/rank_table.h"
#include "statistics/bootstrap.h"
#include "statistics/figure_bootstrap.h"
#include "statistics/rank_intervals.h"

namespace results {

// Sub-benchmarks 1 to 3 and the total, as the benchmark line holds them.
using Scores = std::array<std::uint32_t, 4>;

enum class Score { Sub1 = 0, Sub2 = 1, Sub3 = 2, Total = 3 };
std::string scoreName(Score score);  // "sub 1" ... "total"

// One entry on one machine: per run block, the smallest of each score over
// the entry's scored lines in that block (none when it had only 9999 lines
// or no line there); `faulted` when any of its lines was a 9999 line.
struct EntryBlocks {
  std::vector<std::optional<Scores>> blocks;
  bool faulted = false;
  // The best over all blocks, as "Clean" keeps it: no value when no line scored.
  std::optional<std::uint32_t> best(Score score) const;
  // The spread between the slowest and the fastest block that scored, in
  // per cent; empty below two such blocks or when both are 0.
  std::optional<double> blockSpread(Score score) const;
};

// The sweeps of a machine's newest run record: every entry's sweep totals,
// resampled with the record's bootstrap seed, so its intervals are the ones
// the tool computed.
struct SweepSample {
  std::vector<std::string> entries;  // shown names, in the record's order
  std::uint32_t sweeps = 0;
  std::uint32_t seed = 0;  // of the bootstrap
  // [sweep][entry]; an entry that failed has no totals, so no figure.
  statistics::SweepTotals totals;
  // [sweep][entry][sub-benchmark]: the reruns the figure ranked by is formed from.
  statistics::SweepParts parts;
  bool hasIntervals() const { return sweeps >= statistics::kMinimumSweeps; }
  // Computed when asked for, not kept: 10,000 resamples of every entry
  // are too much to hold for each of many machines.
  statistics::MedianBootstrap bootstrap() const;
  // The indices of the entries that are copies of the algorithm.
  std::vector<std::size_t> copiesOf(const std::string& algorithm) const;
};

struct Machine {
  std::string name;  // unique among the machines compared
  std::string file, validationFile, recordFile, folder;
  std::string cpuString, version, processor, os, cpu, details;
  std::string executable, settings;  // of header line 1 (the newest block)
  std::vector<std::string> runDates;  // "date time" of each run block, oldest first
  std::size_t blockCount = 0;
  std::map<std::string, EntryBlocks> entries;  // by the entry's shown name
  std::set<std::string> failedValidation;       // entries with a "Failed" line
  std::set<std::string> passedValidation;       // entries with a "Passed" line
  bool validated = false;                       // a validation file with lines belongs to it
  // From the run record, when there is one.
  std::set<std::string> unstable;
  std::optional<int> rounds;
  std::optional<SweepSample> sweeps;  // from a record that holds its reruns by sweep
  // Entries loaded from --candidate files: not part of the contest's table.
  // A run with them writes files of its own; collecting puts their entries
  // beside those of the contest's files of the same machine.
  bool loadedRun = false;
  std::set<std::string> loadedEntries;  // shown names
  // The record's start, its machine's fields and its wall time, as it holds them.
  nlohmann::ordered_json recordFacts = nlohmann::ordered_json::object();

  // Adds one run block's benchmark lines (name, 9999 or not, scores).
  void addBlock(const std::vector<std::pair<std::string, std::optional<Scores>>>& lines);
};

// The names this version's table knows: the baseline and the algorithms.
struct ContestNames {
  std::string baseline;
  std::vector<std::string> algorithms;  // table order
};


struct Cell {
  bool present = false;  // the algorithm has a line on this machine
  std::string bestCopy;  // shown name of its fastest copy
  std::optional<std::uint32_t> value;
  std::optional<double> relative;         // baseline / value
  std::optional<double> alignmentSpread;  // in per cent, of the slowest and the fastest copy
  std::optional<double> blockSpread;      // in per cent, of the fastest copy between the run blocks
  std::size_t copies = 0;                 // copies with a scored line
  bool faulted = false;
  bool failedValidation = false;
  // Every copy with a line on this machine has a "Passed" line in its
  // validation file and none a "Failed" one: without that, no claim.
  bool validated = false;
  bool unstable = false;
  // From the machine's sweeps, in the total's table only: the relative speed
  // is then the baseline's figure over the algorithm's (each its fastest
  // copy, chosen again in every resample; the figure the tool ranks by),
  // with its interval, and the rank among the machine's algorithms with
  // its interval.
  std::optional<statistics::Interval> relativeInterval;
  std::optional<double> figure;  // the fastest copy's figure, in score units
  std::optional<statistics::Interval> figureInterval;
  std::optional<statistics::RankInterval> machineRank;
  // The interval of the figure of the algorithm ranked next on this
  // machine over this one's.
  std::optional<statistics::Interval> nextRatioInterval;
};

struct Row {
  std::string algorithm;
  bool inTable = false;  // known to this version's table
  bool loaded = false;   // a loaded routine's: ranked with the others, not part of the contest's table
  int rank = 0;  // its position; 0: no relative speed anywhere, nothing to rank it by
  // The rank's interval, where the geometric mean has one; else both rank.
  int rankLow = 0, rankHigh = 0;
  std::optional<double> geometricMean;  // over the machines with a relative speed
  // Where every one of those machines gave an interval: the geometric
  // mean's, each resample combining the machines' resamples.
  std::optional<statistics::Interval> geometricMeanInterval;
  std::vector<std::size_t> faultedOn, failedOn;  // machines, by index
  std::vector<std::size_t> notValidatedOn;       // present there, but no validation line passed it
  std::size_t presentOn = 0;                     // machines with a line of it
  std::vector<Cell> cells;                       // one per machine, in machine order
  bool marked() const { return !faultedOn.empty() || !failedOn.empty(); }
  bool ranked() const { return rank > 0; }
};

// An entry of a machine's newest run with intervals: the figure it is
// ranked by, its interval, its rank with the rank's interval, and the
// interval of the next entry's figure over its own (in rank order).
struct EntryRank {
  std::string name;
  double figure = 0;
  std::optional<statistics::Interval> figureInterval;
  statistics::RankInterval rank;
  std::optional<statistics::Interval> nextRatioInterval;
};

struct Table {
  Score score = Score::Total;
  // Per machine (by index), its entries in rank order; empty without
  // intervals, and in the sub-benchmarks' tables.
  std::vector<std::vector<EntryRank>> entries;
  std::vector<Row> rows;  // rank order, fastest first
  // Machines (by index) without a scored baseline line: they give no
  // relative speeds and take no part in the geometric means.
  std::vector<std::size_t> withoutBaseline;
};

// Ranks by the geometric mean, fastest first: first every algorithm without
// a failed validation or 9999 line, then the marked ones; ties in table
// order, then by name. Those without any relative speed come last, unranked.
// Where geometric means have intervals, the rank's interval comes from
// ranking them again in each resample, among the algorithms of the same
// group that have one.
Table compare(const std::vector<Machine>& machines, Score score, const ContestNames& contest);

// The spread between a machine's run blocks over all its entries.
struct BlockSpreadSummary {
  std::size_t entries = 0;  // entries scored in two or more blocks
  double median = 0, largest = 0;
  std::string largestEntry;
};
BlockSpreadSummary blockSpreadSummary(const Machine& machine);

}  // namespace results
