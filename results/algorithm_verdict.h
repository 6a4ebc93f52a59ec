// A against B from the machines' sweeps: how much faster A is on each
// machine and over them all, with the verdict the intervals support, as
// `tiltyard-results --compare` prints it and a CI job gates on it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "results/comparison.h"
#include "figures/verdict.h"

namespace results {

struct MachineVerdict {
  std::size_t machine = 0;  // index into the machines
  // The algorithms with a line on the machine; without both, no comparison.
  bool hasA = false, hasB = false;
  std::size_t sweeps = 0;  // of its newest run record, 0 without one
  // With enough sweeps: whether each has a figure (none for an algorithm
  // whose every copy failed while it was timed, or that the record lacks).
  bool figureA = false, figureB = false;
  figures::Comparison comparison;
};

struct AlgorithmVerdict {
  std::string a, b;
  std::vector<MachineVerdict> machines;  // every machine, in machine order
  figures::Comparison overall;
};

// Whether any machine has a benchmark line of a copy of the algorithm.
bool hasAlgorithm(const std::vector<Machine>& machines, const std::string& algorithm);

AlgorithmVerdict compareOnMachines(const std::vector<Machine>& machines, const std::string& a, const std::string& b);

// The lines the program prints, one per machine and one over them.
std::string renderVerdict(const AlgorithmVerdict& verdict, const std::vector<Machine>& machines);

// 0 faster, 3 slower, 4 no difference shown or too few sweeps.
int verdictExitCode(figures::Verdict verdict);

}  // namespace results
