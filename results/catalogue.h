// This version's names, from the candidate table.
#pragma once

#include "results/comparison.h"

namespace results {

Catalogue thisVersionCatalogue();

}  // namespace results
