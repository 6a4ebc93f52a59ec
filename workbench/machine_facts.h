// The facts about the machine a run record keeps, and the warnings a
// command-line benchmark gives about conditions that spoil timings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reports/run_record.h"

namespace workbench {

// Everything but the header texts, the tag, the loads and the priority,
// which the caller knows.
reports::MachineFacts currentMachineFacts();

// What is known to spoil timings here and now: a load average at or above
// 1, a frequency governor other than "performance", fewer processors
// allowed than online, a hypervisor. Empty when none applies.
std::vector<std::string> timingSpoilers();
// One line naming them, or empty when there are none.
std::string timingSpoilersLine(const std::vector<std::string>& spoilers);

// One short paragraph naming the unstable entries with their spreads and
// the advice to rerun; empty when there are none.
struct UnstableEntry {
  std::string name;
  std::optional<double> spreadPercent;  // empty: a round gave "9999"
};
std::string unstableEntriesParagraph(const std::vector<UnstableEntry>& entries, int rounds,
                                     double limitPercent);

}  // namespace workbench
