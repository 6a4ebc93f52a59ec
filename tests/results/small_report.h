// A report built by hand, small enough to read every line a renderer makes
// of it: two machines (the second without a baseline line, its name full of
// characters each format must escape), a ranked algorithm with an interval,
// a shared machine rank and a 9999 line, an unranked loaded one that failed
// its validation, and a warning.
#pragma once

#include "results/collection.h"
#include "results/report.h"

namespace results_test {

struct SmallReport {
  results::Collection collection;
  results::Report report;
  SmallReport();
  SmallReport(const SmallReport&) = delete;
  SmallReport& operator=(const SmallReport&) = delete;
};

}  // namespace results_test
