// This version's names: the baseline and its algorithms, from the one list
// of names (candidates/candidate_list.h), with no candidate code linked.
#pragma once

#include "results/comparison.h"

namespace results {

ContestNames thisVersionNames();

}  // namespace results
