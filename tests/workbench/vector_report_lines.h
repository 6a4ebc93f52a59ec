// The report table operations over lines a test or a benchmark holds
// itself, without a pane.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "workbench/report_table.h"

class VectorReportLines final : public workbench::ReportLines {
 public:
  explicit VectorReportLines(std::vector<std::string>& lines) : lines_(lines) {}
  int count() const override { return static_cast<int>(lines_.size()); }
  std::string line(int index) const override { return lines_[index]; }
  void exchange(int i, int j) override { std::swap(lines_[i], lines_[j]); }
  void remove(int index) override { lines_.erase(lines_.begin() + index); }

 private:
  std::vector<std::string>& lines_;
};
