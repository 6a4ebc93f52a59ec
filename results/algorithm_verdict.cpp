// A against B over the machines' sweeps.
#include "results/algorithm_verdict.h"

#include <algorithm>

#include "candidates/entry_name.h"
#include "figures/entry_figures.h"
#include "results/report.h"
#include "results/report_texts.h"

namespace results {

namespace {

// Compares two algorithms on each machine, combines those comparisons into an overall one, and
// turns the result into text and an exit code. compareOnMachines gives every machine a line but
// passes on only the machines where both algorithms have entries and the sweeps have intervals.
// renderVerdict later uses the flags kept on each line to say why a verdict is lacking, and looks
// up names by machine index, so it needs the same machine list in the same order.
bool hasLineOf(const Machine& machine, const std::string& algorithm) {
  return std::any_of(machine.entries.begin(), machine.entries.end(),
                     [&](const auto& entry) { return candidates::algorithmOf(entry.first) == algorithm; });
}

// "+20.3", "-16.9": the sign always shown, so a reader of the line need not
// guess which way it points.
std::string signedPercent(double value) {
  std::string text = fixed(value, 1);
  // A small negative value such as -0.04 rounds to "-0.0"; without this step it would print as a
  // loss. It comes out as "+0.0".
  if (text == "-0.0") text = "0.0";
  return text.front() == '-' ? text : "+" + text;
}

std::string comparisonText(const figures::Comparison& comparison) {
  // A missing percentage or interval is worded as too few sweeps, whatever the verdict says, which
  // also guards the dereferences below.
  if (comparison.verdict == figures::Verdict::TooFewSweeps || !comparison.percentFaster ||
      !comparison.percentInterval)
    return figures::verdictText(figures::Verdict::TooFewSweeps);
  return signedPercent(*comparison.percentFaster) + " % [" + signedPercent(comparison.percentInterval->low) + ", " +
         signedPercent(comparison.percentInterval->high) + "]: " + figures::verdictText(comparison.verdict);
}

}  // namespace

bool hasAlgorithm(const std::vector<Machine>& machines, const std::string& algorithm) {
  return std::any_of(machines.begin(), machines.end(),
                     [&](const Machine& machine) { return hasLineOf(machine, algorithm); });
}

AlgorithmVerdict compareOnMachines(const std::vector<Machine>& machines, const std::string& a, const std::string& b) {
  AlgorithmVerdict verdict;
  verdict.a = a;
  verdict.b = b;
  std::vector<figures::Comparison> judged;
  for (std::size_t m = 0; m < machines.size(); ++m) {
    const Machine& machine = machines[m];
    MachineVerdict line;
    line.machine = m;
    line.hasA = hasLineOf(machine, a);
    line.hasB = hasLineOf(machine, b);
    line.comparison.machines = 1;
    if (machine.sweeps) line.sweeps = machine.sweeps->sweeps;
    // When this fails, the line keeps its default comparison and both figure flags stay false; the
    // machine then has no part in the overall verdict.
    if (line.hasA && line.hasB && machine.sweeps && machine.sweeps->hasIntervals()) {
      const statistics::MedianBootstrap bootstrap = machine.sweeps->bootstrap();
      const std::vector<std::size_t> copiesA = machine.sweeps->copiesOf(a), copiesB = machine.sweeps->copiesOf(b);
      line.figureA = figures::algorithmFigure(bootstrap, copiesA).has_value();
      line.figureB = figures::algorithmFigure(bootstrap, copiesB).has_value();
      line.comparison = figures::compareAlgorithms(bootstrap, copiesA, copiesB);
      // The over-all figure needs only the ratios; the bootstrap goes.
      judged.push_back(line.comparison);
    }
    verdict.machines.push_back(std::move(line));
  }
  verdict.overall = figures::compareOverMachines(judged);
  return verdict;
}

std::string renderVerdict(const AlgorithmVerdict& verdict, const std::vector<Machine>& machines) {
  std::string out = verdict.a + " against " + verdict.b +
                    ": how much faster the first is, from the median sweep totals, with its " +
                    figures::confidenceText() + " interval\n";
  for (const MachineVerdict& line : verdict.machines) {
    out += machineLabel(line.machine) + " " + machines[line.machine].name + ": ";
    if (!line.hasA || !line.hasB) {
      out += !line.hasA && !line.hasB ? "neither has a line there\n"
                                      : (line.hasA ? verdict.b : verdict.a) + " has no line there\n";
      continue;
    }
    // The sweep count is tested first because the figure flags are also false when no comparison
    // was made. Without it, a machine with too few sweeps would be reported as having a failed
    // algorithm.
    if (line.sweeps >= statistics::kMinimumSweeps && (!line.figureA || !line.figureB)) {
      out += "no verdict: " + (line.figureA ? verdict.b : verdict.a) +
             " has no sweep figure there (it failed while it was timed, or the run record lacks it)\n";
      continue;
    }
    out += comparisonText(line.comparison);
    if (line.comparison.verdict == figures::Verdict::TooFewSweeps)
      out += line.sweeps == 0 ? " (no sweeps in a run record)" : " (" + counted(line.sweeps, "sweep") + ")";
    out += "\n";
  }
  // The count is that of the overall comparison, not of the lines printed above, which include
  // machines without a verdict.
  const std::size_t over = verdict.overall.machines;
  out += (over == 0 ? std::string("Over the machines") : "Over " + counted(over, "machine")) + ": " +
         comparisonText(verdict.overall) + "\n";
  return out;
}

int verdictExitCode(figures::Verdict verdict) {
  switch (verdict) {
    case figures::Verdict::Faster:
      return 0;
    case figures::Verdict::Slower:
      return 3;
    // Both cases leave the switch for the shared code 4, so a caller cannot tell them apart by
    // exit code; the printed text does.
    case figures::Verdict::NoDifferenceShown:
    case figures::Verdict::TooFewSweeps:
      break;
  }
  return 4;
}

}  // namespace results
