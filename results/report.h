// What the renderers show: the machines collected, the ranking by the total
// (and with --by-sub by each sub-benchmark), and the warnings; and the
// renderers of the text formats. The chart renderer has its own header.
#pragma once

#include <string>
#include <vector>

#include "results/collection.h"
#include "results/comparison.h"

namespace results {

struct Report {
  const Collection* collection = nullptr;
  std::vector<Table> tables;  // the total first, then sub-benchmarks 1 to 3 when asked for
  std::string baseline;       // the baseline's name, against which speeds are relative
};

// The renderers, one per file: each writes the whole report in its format.
std::string renderMarkdown(const Report& report);
std::string renderCsv(const Report& report);
std::string renderJson(const Report& report);
// One self-contained page; the charts are SVG documents put in as they are.
std::string renderHtml(const Report& report, const std::vector<std::string>& chartSvgs);

}  // namespace results
