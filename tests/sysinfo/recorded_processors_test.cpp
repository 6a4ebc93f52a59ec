// Whole recorded processors, run end to end: probing, code target, the
// processor tag of the report file names, the cache sizes, and the three
// texts a user sees (the processor description of the report headers, the
// vendor and SIMD summary, and the window title built from them), and the
// signature the run record keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "identification_fixture.h"
#include "recorded_processor.h"
#include "reports/report_file_texts.h"
#include "stepping_counter.h"
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/processor_signature.h"
#include "reports/report_file_texts.h"
#include "workbench/window_title.h"

namespace {

struct RecordedCase {
  const char* file;  // in the processors folder
  int effFamily, effModel;
  const char* target;
  const char* tag;
  int codeL1, dataL1, l2, l3;
  const char* description;
  const char* details;
  // As the vendor documents them; the codes above follow the tag's rules.
  const char* vendor;
  int family, model, stepping;
  const char* brand;
  bool hypervisor;
};

void PrintTo(const RecordedCase& c, std::ostream* out) { *out << c.file; }

const RecordedCase kRecorded[] = {
    {"xeon-kvm", 6, 5, "Blended_SSE2", "Blended_SSE2_Intel_F6_M5", 0, 0, 256, 0,
     "Intel(R) Xeon(R) Processor @ 2.00GHz (GenuineIntel, type 0, family 6, model 5, "
     "stepping 4), 2000.0 MHz, 15 CPU cores, 1 physical CPUs",
     "Intel MMX SSE SSE2 SSE3",
     "GenuineIntel", 6, 0x55, 4, "Intel(R) Xeon(R) Processor @ 2.00GHz", true},
    {"epyc-guest", 26, 2, "Blended_SSE2", "Blended_SSE2_AMD_F26_M2", 32, 48, 1024, 0,
     "AMD EPYC (AuthenticAMD, type 0, family 0BF, model 02, stepping 1), 2596.1 MHz, "
     "15 CPU cores, 1 physical CPUs",
     "AMD MMX SSE SSE2 SSE3",
     "AuthenticAMD", 0x1A, 2, 1, "AMD EPYC", true},
    {"core-i7-8700", 6, 14, "Blended_SSE2", "Blended_SSE2_Intel_F6_M14", 0, 0, 256, 0,
     "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz (GenuineIntel, type 0, family 6, model E, "
     "stepping A), 3192.0 MHz, 12 logical CPUs, 6 CPU cores, 1 physical CPUs",
     "Intel MMX SSE SSE2 SSE3",
     "GenuineIntel", 6, 0x9E, 10, "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz", false},
    {"pentium4-ht", 15, 2, "Northwood", "Northwood", 12, 8, 512, 0,
     "Intel(R) Pentium(R) 4 CPU 3.06GHz (GenuineIntel, type 0, family 00F, model 02, "
     "stepping 9), 3066.0 MHz, 2 logical CPUs, 1 physical CPUs",
     "Intel MMX SSE SSE2",
     "GenuineIntel", 15, 2, 9, "Intel(R) Pentium(R) 4 CPU 3.06GHz", false},
    {"athlon64-x2", 15, 43, "AMD_64X2", "AMD_64X2", 64, 64, 1024, 0,
     "AMD Athlon(tm) 64 X2 Dual Core Processor 4800+ (AuthenticAMD, type 0, family 00F, "
     "model 2B, stepping 1), 2400.0 MHz, 2 CPU cores, 1 physical CPUs",
     "AMD MMX SSE SSE2 SSE3",
     "AuthenticAMD", 15, 0x2B, 1, "AMD Athlon(tm) 64 X2 Dual Core Processor 4800+", false},
    {"core-i5-5200u", 6, 13, "Blended_SSE2", "Blended_SSE2_Intel_F6_M13", 0, 0, 256, 0,
     "Intel(R) Core(TM) i5-5200U CPU @ 2.20GHz (GenuineIntel, type 0, family 6, model D, "
     "stepping 4), 2195.0 MHz, 4 logical CPUs, 2 CPU cores, 1 physical CPUs",
     "Intel MMX SSE SSE2 SSE3",
     "GenuineIntel", 6, 0x3D, 4, "Intel(R) Core(TM) i5-5200U CPU @ 2.20GHz", false},
};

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
  const std::string tag = reports::composeCpuString(VantorTarget, VantorTargetStr[VantorTarget],
                                                      VendorStr[CPU.Vendor], CPU.EffFamily,
                                                      CPU.EffModel);
  EXPECT_EQ(tag, c.tag);
  EXPECT_EQ(CPU.CodeL1CacheSize, c.codeL1);
  EXPECT_EQ(CPU.DataL1CacheSize, c.dataL1);
  EXPECT_EQ(CPU.L2CacheSize, c.l2);
  EXPECT_EQ(CPU.L3CacheSize, c.l3);

  EXPECT_EQ(SystemInfoCPU(), c.description);
  EXPECT_EQ(SystemInfoCPUDetails(), c.details);
  const std::string title = workbench::windowTitle("Challenge", "GCC", "R- Q- O+", c.target, c.details);
  EXPECT_EQ(title, std::string("Challenge   (GCC with R- Q- O+) (") + c.target + " : " + c.details + ")");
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
