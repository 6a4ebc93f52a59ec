// This version's names, from the one list of names: the baseline and each
// algorithm, as the table shows them without the copy letter.
#include "results/contest_names.h"

#include "candidates/candidate_list.h"
#include "candidates/entry_name.h"

namespace results {

ContestNames thisVersionNames() {
  ContestNames contest;
  contest.baseline = candidates::kBaselineName;
  for (const candidates::Algorithm& algorithm : candidates::kAlgorithms)
    contest.algorithms.push_back(std::string(candidates::kNamePrefix) + std::string(algorithm.name));
  return contest;
}

}  // namespace results
