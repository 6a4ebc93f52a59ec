// Times one sort of the report pane as "Bench Test" leaves it before its
// last sort: 555 sorted benchmark lines and the newest, fastest line at the
// bottom, which the bubble sort carries up one place per pass. Prints the
// figures; not a test.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "candidates/candidate_table.h"
#include "tests/workbench/main_form_test_access.h"
#include "tests/workbench/vector_report_lines.h"
#include "ui/application.h"
#include "workbench/MainUnit.h"
#include "workbench/report_table.h"

namespace {

constexpr int kLines = 556;  // one "Bench Test": 4 x (69 + 1 + 69)

std::vector<std::string> paneBeforeTheLastSort() {
  std::vector<std::string> lines;
  for (int i = 0; i < kLines - 1; ++i) {
    const std::string total = std::to_string(2500 + i * 7);
    lines.push_back(std::string(candidates::candidateTable()[i % 69].shownName) +
                    "\t4\t812\t95\t1203\t" + total);
  }
  lines.push_back(std::string(candidates::candidateTable()[0].shownName) +
                  "\t4\t700\t90\t1100\t1890");
  return lines;
}

template <class F>
double millisecondsOf(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  ui::Application application(argc, argv);
  TMainForm form;
  constexpr int kRounds = 5;
  double best = 1e300, bestPlain = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    form.ReportRichEdit->clear();
    for (const std::string& line : paneBeforeTheLastSort()) form.ReportRichEdit->addLine(line);
    best = std::min(best, millisecondsOf([&] { MainFormTestAccess::SortRichEdit(form); }));

    std::vector<std::string> plain = paneBeforeTheLastSort();
    VectorReportLines table(plain);
    bestPlain = std::min(bestPlain, millisecondsOf([&] { workbench::sortByScore(table); }));
  }
  std::printf("SortRichEdit, %d lines, fastest at the bottom: %.2f ms (best of %d)\n", kLines, best,
              kRounds);
  std::printf("the same sort on a plain list of lines:        %.2f ms\n", bestPlain);
  std::printf("first line after the sort: %s\n", form.ReportRichEdit->line(0).c_str());
  return 0;
}
