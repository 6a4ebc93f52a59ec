// Report files written the way the tool writes them (run blocks of two
// header lines, report lines and an empty line, CR LF), with figures the
// tests choose, so that expectations can be computed from the same figures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace results_test {

struct Line {
  std::string name;
  char digit = '4';
  std::array<unsigned, 3> subs{};
  bool faulted = false;  // the "9999" line
};

std::string benchmarkLine(const Line& line);
// A whole run block, its last line the empty one; every line ends in CR LF.
std::string benchmarkBlock(const std::string& cpu, const std::vector<Line>& lines,
                           const std::string& stamp = "12/20/26 05:33:38", const std::string& version = "2.9.4");
std::string validationBlock(const std::string& cpu, const std::vector<std::pair<std::string, bool>>& verdicts);

// The 69 shown names of this version's table.
std::vector<std::string> tableNames();

// A benchmark run as the tool writes it: the report file's block (one line
// per entry) and beside it its "tiltyard-run/2" record with every rerun by
// sweep. Each entry's ticks are its level times a slowdown of the sweep that
// every entry shares (up to 40 %, as a drifting host gives) times 1 % of
// noise of its own; entries of the same level and noise seed tick alike to
// the last count, so planted identical figures stay identical.
struct PlantedEntry {
  std::string name;
  double level = 1;
  std::uint32_t noise = 0;  // the seed of its own noise
};
void writePlantedRun(const std::string& reportPath, const std::string& processor,
                     const std::vector<PlantedEntry>& entries, std::uint32_t sweeps);

// A CPU text as header line 2 holds it: processor name, then the details
// of the measurement in parentheses.
std::string cpuText(const std::string& processor, double mhz = 2596.1);

}  // namespace results_test

namespace results_test {

// Five machines in folders under a root: lab/alpha (3 blocks), lab/beta (one
// block, with junk lines), lab/gamma (2 blocks, a validation file with one
// failed copy), lab/delta (the same CpuString and processor as alpha, 2
// blocks, one 9999 line) and old (version 2.9.3, one algorithm renamed).
struct FiveMachines {
  static constexpr int kMachines = 5;
  static int blocks(int machine);
  static std::string folder(int machine);
  static std::string cpuString(int machine);
  static std::string processor(int machine);
  static std::string version(int machine);
  // The names of the machine's entries, and their figures in each block;
  // faulted() marks the one 9999 line.
  static std::vector<std::string> names(int machine);
  static std::array<unsigned, 3> subs(int machine, int block, int entry);
  static bool faulted(int machine, int block, const std::string& name);
  static bool failedValidation(int machine, const std::string& name);
  // Junk lines in lab/beta's file, by line number.
  static std::vector<int> junkLines();
  // Writes the files below root; returns the benchmark file of each machine.
  static std::vector<std::string> write(const std::string& root);
};

}  // namespace results_test
