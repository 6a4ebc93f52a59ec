// This version's names, from the one list of names: the baseline and each
// algorithm, as the table shows them without the copy letter.
#include "results/catalogue.h"

#include "candidates/candidate_list.h"
#include "candidates/entry_name.h"

namespace results {

Catalogue thisVersionCatalogue() {
  Catalogue catalogue;
  catalogue.baseline = candidates::kBaselineName;
  for (const candidates::Algorithm& algorithm : candidates::kAlgorithms)
    catalogue.algorithms.push_back(std::string(candidates::kNamePrefix) + std::string(algorithm.name));
  return catalogue;
}

}  // namespace results
