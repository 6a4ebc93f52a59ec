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

namespace results {

// Sub-benchmarks 1 to 3 and the total, as the benchmark line holds them.
using Scores = std::array<std::uint32_t, 4>;
enum class Score { sub1 = 0, sub2 = 1, sub3 = 2, total = 3 };
std::string scoreName(Score score);  // "sub 1" ... "total"

// One entry on one machine: per run block, the smallest of each score over
// the entry's scored lines in that block (none when it had only 9999 lines
// or no line there); `faulted` when any of its lines was a 9999 line.
struct EntryFigures {
  std::vector<std::optional<Scores>> blocks;
  bool faulted = false;
  // The best over all blocks, as "Clean" keeps it: no value when no line scored.
  std::optional<std::uint32_t> best(Score score) const;
  // (slowest block - fastest block) / fastest block over the blocks that scored.
  std::optional<double> blockSpread(Score score) const;
};

struct Machine {
  std::string name;  // unique among the machines compared
  std::string file, validationFile, recordFile, folder;
  std::string cpuString, version, processor, os, cpu, details;
  std::string executable, settings;  // of header line 1 (the newest block)
  std::vector<std::string> runDates;  // "date time" of each run block, oldest first
  std::size_t blockCount = 0;
  std::map<std::string, EntryFigures> entries;  // by the entry's shown name
  std::set<std::string> failedValidation;       // entries with a "Failed" line
  bool validated = false;
  // From the run record, when there is one.
  std::set<std::string> unstable;
  std::optional<int> rounds;
  // The record's start, its machine's fields and its wall time, as it holds them.
  nlohmann::ordered_json recordFacts = nlohmann::ordered_json::object();

  // Adds one run block's benchmark lines (name, 9999 or not, scores).
  void addBlock(const std::vector<std::pair<std::string, std::optional<Scores>>>& lines);
};

// The names this version's table knows: the baseline and the algorithms.
struct Catalogue {
  std::string baseline;
  std::vector<std::string> algorithms;  // table order
};

// An algorithm is named by the short name of its copies: the shown name
// without "_a" to "_d"; a name without a copy letter is its own algorithm.
std::string algorithmName(std::string_view entryName);

struct Cell {
  bool present = false;  // the algorithm has a line on this machine
  std::string bestCopy;  // shown name of its fastest copy
  std::optional<std::uint32_t> value;
  std::optional<double> relative;         // baseline / value
  std::optional<double> alignmentSpread;  // (slowest copy - fastest copy) / fastest copy
  std::optional<double> blockSpread;      // of the fastest copy between the run blocks
  std::size_t copies = 0;                 // copies with a scored line
  bool faulted = false;
  bool failedValidation = false;
  bool unstable = false;
};

struct Row {
  std::string algorithm;
  bool inTable = false;  // known to this version's table
  int rank = 0;
  std::optional<double> geometricMean;  // over the machines with a relative speed
  std::vector<std::string> faultedOn, failedOn;  // machine names
  std::vector<Cell> cells;                       // one per machine, in machine order
  bool marked() const { return !faultedOn.empty() || !failedOn.empty(); }
  std::string status() const;  // "passed", or what marks it and where
};

struct Table {
  Score score = Score::total;
  std::vector<Row> rows;  // rank order, fastest first
};

// Ranks by the geometric mean, fastest first: first every algorithm that
// passed everywhere, then the marked ones, then those without any relative
// speed; ties in table order, then by name.
Table compare(const std::vector<Machine>& machines, Score score, const Catalogue& catalogue);

// The spread between a machine's run blocks over all its entries.
struct BlockSpreadSummary {
  std::size_t entries = 0;  // entries scored in two or more blocks
  double median = 0, largest = 0;
  std::string largestEntry;
};
BlockSpreadSummary blockSpreadSummary(const Machine& machine);

}  // namespace results
