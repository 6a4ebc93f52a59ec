// The candidates that read the first characters before the length words
// (the YEB units and CompareStr_QIS_IA32_1), every copy: a string whose
// length word holds 0 is empty only behind an equal first byte, and equal
// references are answered without a read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "candidates/candidate_table.h"
#include "platform/fault_guard.h"
#include "tests/candidates/guard_page.h"
#include "tests/candidates/pages.h"
#include "tests/candidates/value_tables.h"

namespace {

const char* const kAlgorithms[] = {"CompareStr_YEB_PAS_1",   "CompareStr_YEB_IA32_12",
                                   "CompareStr_YEB_IA32_14", "CompareStr_YEB_IA32_15",
                                   "CompareStr_YEB_IA32_16", "CompareStr_YEB_IA32_17",
                                   "CompareStr_QIS_IA32_1"};

class FirstCharactersFirst : public testing::TestWithParam<const char*> {};

TEST_P(FirstCharactersFirst, StoredLengthZeroIsEmptyOnlyBehindAnEqualFirstByte) {
  using testsupport::GuardedString;
  GuardedString zzz("zzz", 0), zyy("zyyyyyyyyyyyyy", 0), otherZzz("zzz", 0);
  GuardedString abc("abc"), z14("zzzzzzzzzzzzzz");
  for (const candidates::CandidateEntry& e : testsupport::copiesOf(GetParam())) {
    EXPECT_EQ(e.function(zzz.ref(), abc.ref()), 'z' - 'a') << e.shownName;
    EXPECT_EQ(e.function(abc.ref(), zzz.ref()), 'a' - 'z') << e.shownName;
    EXPECT_EQ(e.function(zyy.ref(), z14.ref()), -14) << e.shownName;
    EXPECT_EQ(e.function(z14.ref(), zyy.ref()), 14) << e.shownName;
    EXPECT_EQ(e.function(zzz.ref(), otherZzz.ref()), 0) << e.shownName;
    EXPECT_EQ(e.function(zzz.ref(), nullptr), 0) << e.shownName;
    EXPECT_EQ(e.function(nullptr, zzz.ref()), 0) << e.shownName;
  }
}

// An unreadable address passed twice does not fault.
TEST_P(FirstCharactersFirst, SameReferenceReadsNothing) {
  testsupport::Pages noAccess(1);
  noAccess.denyAccess(0);
  const char* ref = noAccess.data() + 16;
  for (const candidates::CandidateEntry& e : testsupport::copiesOf(GetParam())) {
    std::int32_t result = -1;
    EXPECT_NO_THROW(result = platform::guarded([&] { return e.function(ref, ref); }))
        << e.shownName;
    EXPECT_EQ(result, 0) << e.shownName;
  }
}

INSTANTIATE_TEST_SUITE_P(Unit, FirstCharactersFirst, testing::ValuesIn(kAlgorithms),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
