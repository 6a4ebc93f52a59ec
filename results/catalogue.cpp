// This version's names, from the candidate table: entry 0 is the baseline,
// the others name their algorithm by the short name of the copies.
#include "results/catalogue.h"

#include <algorithm>

#include "candidates/candidate_table.h"

namespace results {

Catalogue thisVersionCatalogue() {
  Catalogue catalogue;
  const auto& table = candidates::candidateTable();
  catalogue.baseline = table[0].shownName;
  for (std::size_t i = 1; i < table.size(); ++i) {
    const std::string name = algorithmName(table[i].shownName);
    if (std::find(catalogue.algorithms.begin(), catalogue.algorithms.end(), name) == catalogue.algorithms.end())
      catalogue.algorithms.push_back(name);
  }
  return catalogue;
}

}  // namespace results
