// Whole recorded processors, run end to end: probing, code target, the
// cache sizes, the two texts of the report headers (the processor
// description, the vendor and SIMD summary), and the signature the run
// record keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "identification_fixture.h"
#include "recorded_processor.h"
#include "recorded_processors.h"
#include "stepping_counter.h"
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/processor_signature.h"

namespace {

using testsupport::kRecorded;
using testsupport::RecordedCase;

std::string readRecording(const std::string& name) {
  std::ifstream in(std::string(TILTYARD_RECORDED_PROCESSORS) + "/" + name + ".txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class RecordedProcessor : public IdentificationTest,
                          public ::testing::WithParamInterface<RecordedCase> {
 protected:
  RecordedProcessor() { ForgetFrequencyCPUForTesting(); }
  ~RecordedProcessor() override {
    platform::installPerformanceCounter(nullptr);
    ForgetFrequencyCPUForTesting();
  }
  // A millisecond counter and a time-stamp counter at the recorded rate.
  SteppingCounter counter{1000, 1};
};

TEST_P(RecordedProcessor, IdentifiedTaggedAndDescribed) {
  const RecordedCase& c = GetParam();
  const std::string text = readRecording(c.file);
  ASSERT_FALSE(text.empty()) << c.file;
  const Recording recording = replayRecording(text, fake);
  install();
  const sysinfo::ProcessorSignature signature = sysinfo::readProcessorSignature();
  EXPECT_EQ(signature.vendor, c.vendor);
  EXPECT_EQ(signature.family, c.family);
  EXPECT_EQ(signature.model, c.model);
  EXPECT_EQ(signature.stepping, c.stepping);
  EXPECT_EQ(signature.brand, c.brand);
  EXPECT_EQ(signature.hypervisor, c.hypervisor);
  // The probe threads that confirm a second thread per core answer the
  // recorded APIC IDs in turn; one processor alone would answer only the
  // first, which is even.
  if (fake.apicIdOnProcessor.size() > 1 && !mayRunOnAtLeast(2))
    GTEST_SKIP() << "needs two logical processors";
  const auto khz = static_cast<std::int64_t>(recording.mhz * 1000 + 0.5);
  fake.timeStampCounter = [this, khz] { return khz * counter.now; };
  platform::installPerformanceCounter(&counter);
  probe();

  EXPECT_EQ(CPU.EffFamily, c.effFamily);
  EXPECT_EQ(CPU.EffModel, c.effModel);
  EXPECT_STREQ(VantorTargetStr[VantorTarget], c.target);
  EXPECT_STREQ(VendorStr[CPU.Vendor], c.vendorName);
  EXPECT_EQ(CPU.CodeL1CacheSize, c.codeL1);
  EXPECT_EQ(CPU.DataL1CacheSize, c.dataL1);
  EXPECT_EQ(CPU.L2CacheSize, c.l2);
  EXPECT_EQ(CPU.L3CacheSize, c.l3);

  EXPECT_EQ(SystemInfoCPU(), c.description);
  EXPECT_EQ(SystemInfoCPUDetails(), c.details);
}

INSTANTIATE_TEST_SUITE_P(Recorded, RecordedProcessor, ::testing::ValuesIn(kRecorded),
                         [](const ::testing::TestParamInfo<RecordedCase>& info) {
                           std::string name = info.param.file;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

TEST(Recording, UnreadableLineIsNamed) {
  FakeProcessor fake;
  try {
    replayRecording("leaf 1 00000F29 0\nleaf 2 zz 0 0 0\n", fake);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("line 1"), std::string::npos) << e.what();
  }
}

}  // namespace
