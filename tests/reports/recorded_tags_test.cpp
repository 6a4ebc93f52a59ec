// The processor tag of the report file names for whole recorded processors,
// from what their identification gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "reports/report_file_texts.h"
#include "sysinfo/VantorCPUID.h"
#include "tests/sysinfo/recorded_processors.h"

namespace {

TEST(RecordedTags, EachRecordedProcessorGetsItsTag) {
  for (const testsupport::RecordedCase& c : testsupport::kRecorded) {
    const auto target = std::find_if(VantorTargetStr.begin(), VantorTargetStr.end(),
                                     [&c](const char* name) { return std::string(name) == c.target; });
    ASSERT_NE(target, VantorTargetStr.end()) << c.file;
    const int index = static_cast<int>(std::distance(VantorTargetStr.begin(), target));
    EXPECT_EQ(reports::composeCpuString(index, c.target, c.vendorName, c.effFamily, c.effModel), c.tag) << c.file;
  }
}

}  // namespace
