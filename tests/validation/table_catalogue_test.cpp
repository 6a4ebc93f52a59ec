// The full catalogue passes for every entry of the candidate table.
#include <gtest/gtest.h>

#include <string>

#include "candidates/candidate_table.h"
#include "validation/runner.h"

namespace {

class TableEntry : public testing::TestWithParam<std::size_t> {
 protected:
  // CompareStrFunction is global: without this, later tests in the process would call the last
  // entry's function.
  void TearDown() override { CompareStrFunction = CompareStr; }
};

TEST_P(TableEntry, PassesTheWholeCatalogue) {
  CompareStrFunction = candidates::candidateTable()[GetParam()].function;
  // 0 means that no test failed, since the catalogue numbers its tests from 1.
  EXPECT_EQ(validation::runValidationCatalogue().failedTest, 0)
      << candidates::candidateTable()[GetParam()].shownName;
}

INSTANTIATE_TEST_SUITE_P(Table, TableEntry,
                         testing::Range<std::size_t>(0, candidates::kCandidateCount),
                         [](const auto& info) {
                           // gtest needs these names unique and made of letters, digits and
                           // underscores, so each shownName must be too.
                           return std::string(candidates::candidateTable()[info.param].shownName);
                         });

}  // namespace
