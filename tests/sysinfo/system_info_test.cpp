// The description texts, on recorded processors and given version records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <variant>

#include "identification_fixture.h"
#include "platform/module_version.h"
#include "platform/os_version.h"
#include "stepping_counter.h"
#include "sysinfo/SystemInfoUnit.h"
#include "tests/support/processor_set.h"

namespace {

// A recorded processor whose time-stamp counter runs at 2793.04 MHz.
class Description : public IdentificationTest {
 protected:
  Description() {
    // The measured frequency is kept between calls, so it is dropped here and again in the
    // destructor; otherwise a test could show a rate measured with another counter.
    ForgetFrequencyCPUForTesting();
    // A read of the performance counter moves counter.now by 1, which is a millisecond at 1000
    // counts a second. The time-stamp counter gains 2793040 ticks in that step, hence 2793.04 MHz,
    // shown with one decimal as 2793.0.
    fake.timeStampCounter = [this] { return 2793040 * counter.now; };
    install();
  }
  ~Description() override {
    ForgetFrequencyCPUForTesting();
  }
  SteppingCounter counter{1000, 1};
  // Declared after counter, so it is constructed later and destroyed earlier, and counter is alive
  // for its whole lifetime.
  platform::ScopedPerformanceCounter installedCounter{counter};
};

TEST_F(Description, Pentium4NorthwoodWithHyperThreading) {
  if (!mayRunOnAtLeast(2)) GTEST_SKIP() << "needs two logical processors";
  fake.logicalProcessors = 2;
  fake.apicIdOnProcessor = {0, 1};
  // EBX bits 16 to 23 of leaf 1 claim 2 logical processors per package, and the odd APIC ID 1
  // confirms the second thread. With a single core in the package, the text leaves the core count
  // out.
  fake.vendor("GenuineIntel", 2).leaf1(0x00000F29, kPentium4Edx | kHTT, 0, 0x00020000);
  EXPECT_EQ(SystemInfoCPU(),
            "Pentium 4 [Northwood] (GenuineIntel, type 0, family 00F, model 02, stepping 9), "
            "2793.0 MHz, 2 logical CPUs, 1 physical CPUs");
}

TEST_F(Description, FamilyModelAndSteppingDigits) {
  struct Case {
    std::uint32_t signature;
    const char* text;
  };
  // Family 15 is written with three family and two model digits, the extended ones first:
  // 0x00140F1A has extended family 01 before F and extended model 4 before 1, giving 01F and 41.
  // Family 6 prints one digit for each, so the extended model 2 in 0x000216A5 does not appear; its
  // type 1 comes from bits 12 and 13.
  const Case cases[] = {
      {0x000006D6, "CentaurHauls, type 0, family 6, model D, stepping 6, 2793.0 MHz"},
      {0x00000F20, "CentaurHauls, type 0, family 00F, model 02, stepping 0, 2793.0 MHz"},
      {0x00140F1A, "CentaurHauls, type 0, family 01F, model 41, stepping A, 2793.0 MHz"},
      {0x0B00F21, "CentaurHauls, type 0, family 0BF, model 02, stepping 1, 2793.0 MHz"},
      {0x000216A5, "CentaurHauls, type 1, family 6, model A, stepping 5, 2793.0 MHz"},
  };
  for (const Case& c : cases) {
    // A new fake for each case keeps the answers of the previous one out. It borrows the fixture's
    // time-stamp function, which goes on following the fixture's counter.
    FakeProcessor p;
    p.timeStampCounter = fake.timeStampCounter;
    p.vendor("CentaurHauls", 1).leaf1(c.signature, kPentium4Edx);
    sysinfo::ScopedProcessor scoped(p);
    EXPECT_EQ(SystemInfoCPU(), c.text);
  }
}

TEST_F(Description, BrandStringComesFirst) {
  struct Case {
    std::string brand;
    std::string shown;
  };
  // 48 characters fill the three brand leaves of 16 bytes each and leave no room for a NUL, so the
  // reader has to stop by length.
  const std::string full48 = "Intel(R) Pentium(R) M processor 2.00GHz  [48 ch]";
  ASSERT_EQ(full48.size(), 48u);
  // Blanks and control characters in front of the brand are dropped. A brand with no text still
  // keeps the table's name out, so that description begins with the blank before the bracket.
  const Case cases[] = {
      {"      Intel(R) Pentium(R) M processor 1.60GHz", "Intel(R) Pentium(R) M processor 1.60GHz"},
      {"\t\x01 Genuine", "Genuine"},
      {full48, full48},
      {"", ""},
  };
  for (const Case& c : cases) {
    FakeProcessor p;
    p.timeStampCounter = fake.timeStampCounter;
    // Family 6 model 13 is in the name table, which a brand string overrides.
    p.vendor("GenuineIntel", 1).leaf1(0x6D6, kPentium4Edx).maxExtendedLeaf(0x80000004).brand(c.brand);
    sysinfo::ScopedProcessor scoped(p);
    EXPECT_EQ(SystemInfoCPU(),
              c.shown + " (GenuineIntel, type 0, family 6, model D, stepping 6), 2793.0 MHz");
  }
}

TEST_F(Description, NameTableWithoutBrandString) {
  // The brand needs all three leaves up to 0x80000004. With the limit one lower it counts as
  // absent, and the name is looked up by vendor, family and model.
  fake.vendor("GenuineIntel", 1).leaf1(0x6D6, kPentium4Edx).maxExtendedLeaf(0x80000003);
  EXPECT_EQ(SystemInfoCPU(),
            "Intel Pentium M [Dothan] (GenuineIntel, type 0, family 6, model D, stepping 6), "
            "2793.0 MHz");
}

TEST_F(Description, NoLeafAboveZeroGivesAnEmptyDescription) {
  // Without leaf 1 there is no signature to describe, but the rate is still appended, so the text
  // starts with its comma.
  fake.vendor("GenuineIntel", 0);
  EXPECT_EQ(SystemInfoCPU(), ", 2793.0 MHz");
}

TEST_F(Description, CountTexts) {
  struct Case {
    const char* what;
    const char* vendor;
    std::uint32_t maxLeaf, log, htt, logPerPhys, leaf4Eax, coresMinusOne;
    const char* tail;
  };
  // Packages are the system's processors divided by those in one package. The AMD pair has 1 + 1 =
  // 2 cores from ECX of leaf 0x80000008, so 4 processors make 2 packages; the Intel dual core gets
  // its 1 + 1 from EAX bits 26 to 31 of leaf 4. The larger Intel package claims 31 + 1 = 32 cores,
  // which are cut to the 15 the guest has.
  const Case cases[] = {
      {"one logical processor", "GenuineIntel", 4, 1, 0, 0, 0, 0, " MHz"},
      {"two single-threaded packages", "GenuineIntel", 2, 2, 0, 0, 0, 0, " MHz, 2 physical CPUs"},
      {"dual core", "GenuineIntel", 4, 2, kHTT, 2, 1u << 26, 0, " MHz, 2 CPU cores, 1 physical CPUs"},
      {"two dual-core AMD packages", "AuthenticAMD", 1, 4, kHTT, 2, 0, 1,
       " MHz, 4 CPU cores, 2 physical CPUs"},
      // A 15-processor guest of a 15-core EPYC: leaf 0x80000008 fits.
      {"EPYC guest", "AuthenticAMD", 1, 15, kHTT, 16, 0, 14, " MHz, 15 CPU cores, 1 physical CPUs"},
      // A guest given fewer processors than the package leaf 4 describes:
      // the package cannot hold more than the system has.
      {"Intel guest of a larger package", "GenuineIntel", 4, 15, 0, 0, 31u << 26, 0,
       " MHz, 15 CPU cores, 1 physical CPUs"},
  };
  for (const Case& c : cases) {
    FakeProcessor p;
    p.timeStampCounter = fake.timeStampCounter;
    p.logicalProcessors = c.log;
    // Both core-count leaves are loaded for either vendor, with zero in the one that the case's
    // vendor does not use.
    p.vendor(c.vendor, c.maxLeaf)
        .leaf1(0xF41, kPentium4Edx | c.htt, 0, c.logPerPhys << 16)
        .answer(4, {c.leaf4Eax, 0, 0, 0})
        .maxExtendedLeaf(0x80000008)
        .answer(0x80000008, {0, 0, c.coresMinusOne, 0});
    sysinfo::ScopedProcessor scoped(p);
    const std::string text = SystemInfoCPU();
    // The name and signature in front of the rate are not compared. If the rate were missing, find
    // would give npos and substr would throw, which fails the test.
    EXPECT_EQ(text.substr(text.find(" MHz")), c.tail) << c.what;
  }
}

TEST_F(Description, ConfirmedThreadsBeyondTheSystemCountAreCutToIt) {
  if (!mayRunOnAtLeast(2)) GTEST_SKIP() << "needs two logical processors";
  // Leaf 1 claims four logical processors per package and no leaf 4 splits
  // them into cores; an odd APIC ID confirms threads. The system has two.
  fake.logicalProcessors = 2;
  fake.apicIdOnProcessor = {0, 1};
  fake.vendor("GenuineIntel", 2).leaf1(0xF41, kPentium4Edx | kHTT, 0, 0x00040000);
  // The raw count keeps the claimed 0x00040000 >> 16 = 4 threads per core. The cut to the system's
  // 2 happens later, when the text is made, and it also keeps the package count at 1.
  TCpuCount claimed;
  CountCPUsIntel(claimed);
  EXPECT_EQ(claimed.LogPerCore, 4u);
  const std::string text = SystemInfoCPU();
  EXPECT_EQ(text.substr(text.find(" MHz")), " MHz, 2 logical CPUs, 1 physical CPUs");
}

TEST_F(Description, CPUDetailsListVendorAndSimd) {
  struct Case {
    TVendor vendor;
    TInstructionSupport support;
    const char* text;
  };
  // The listing has a fixed order whatever the order of the set, as the AMD case shows, and it
  // passes over FPU, CMOV, 3DNow and x64 support.
  const Case cases[] = {
      {cvIntel, {isFPU, isMMX, isSSE, isSSE2}, "Intel MMX SSE SSE2"},
      {cvUnknown, {isFPU, isCMOV}, "Unknown"},
      {cvAMD, {isSSE3, isSSE2, isSSE, isMMX, is3DNow, isX64}, "AMD MMX SSE SSE2 SSE3"},
      {cvCentaur, {isSSE}, "Centaur (VIA) SSE"},
  };
  for (const Case& c : cases) {
    // CPU is a global record, so it is reset to keep fields of an earlier case or probe out of
    // this one.
    CPU = TCPU{};
    CPU.Vendor = c.vendor;
    CPU.InstructionSupport = c.support;
    EXPECT_EQ(SystemInfoCPUDetails(), c.text);
  }
  // What the system's missing XMM support removed is not listed.
  fake.sseFaults = true;
  // The processor claims SSE3 here, but the faulting SSE trial makes the probe take the SSE levels
  // out again, and MMX remains.
  fake.vendor("GenuineIntel", 1).leaf1(0x6D6, kPentium4Edx, kSSE3);
  probe();
  EXPECT_EQ(SystemInfoCPUDetails(), "Intel MMX");
}

TOSVersionInfo versionInfo(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor,
                           std::uint32_t build, const char* csd) {
  TOSVersionInfo info{};
  info.dwOSVersionInfoSize = sizeof info;
  info.dwPlatformId = platformId;
  info.dwMajorVersion = major;
  info.dwMinorVersion = minor;
  info.dwBuildNumber = build;
  // strncpy fills the rest of the field with NULs but adds none when the text takes all of it, so
  // a reader must also stop at the field's size.
  std::strncpy(info.szCSDVersion, csd, sizeof info.szCSDVersion);
  return info;
}

TEST(SystemInfoWindows, WindowsVersionRecords) {
  // Five 4-byte numbers and 128 characters make 20 + 128 = 148 bytes, the size of the Windows
  // record, with no padding.
  static_assert(sizeof(TOSVersionInfo) == 148);
  struct Case {
    TOSVersionInfo info;
    const char* text;
  };
  // The build field is printed whole and signed: 0x040A08AE gives 67766446, with 4.10 in its upper
  // half and 2222 in its lower, while 0xC40003B6 has the top bit set and shows as 3288335286 -
  // 4294967296 = -1006632010. Version 6.1 gets no name, so its text begins with the blank.
  const Case cases[] = {
      {versionInfo(2, 5, 1, 2600, "Service Pack 2"), "Windows XP (NT.5.1.2600) Service Pack 2"},
      {versionInfo(2, 5, 1, 2600, ""), "Windows XP (NT.5.1.2600) "},
      {versionInfo(2, 3, 51, 1057, "Service Pack 5"), "Windows NT 3.51 (NT.3.51.1057) Service Pack 5"},
      {versionInfo(2, 6, 0, 6002, "Service Pack 2"), "Windows Vista (NT.6.0.6002) Service Pack 2"},
      {versionInfo(2, 6, 1, 7601, "Service Pack 1"), " (NT.6.1.7601) Service Pack 1"},
      // The 9x systems keep version numbers in the build field's upper half.
      {versionInfo(1, 4, 10, 0x040A08AE, " A "), "Windows 98 (9x.4.10.67766446)  A "},
      {versionInfo(1, 4, 0, 0xC40003B6, ""), "Windows 95 (9x.4.0.-1006632010) "},
      {versionInfo(1, 4, 90, 0x045A0BB8, " "), "Windows Me (9x.4.90.73010104)  "},
      {versionInfo(0, 3, 10, 0, ""), "3.10.0) "},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeWindowsVersion(c.info), c.text);

  // A service-pack text that fills the field has no NUL: 128 characters.
  TOSVersionInfo full = versionInfo(2, 5, 0, 2195, "");
  std::memset(full.szCSDVersion, 'x', sizeof full.szCSDVersion);
  EXPECT_EQ(DescribeWindowsVersion(full), "Windows 2000 (NT.5.0.2195) " + std::string(128, 'x'));
}

TEST(SystemInfoWindows, LinuxInTheSameShape) {
  struct Case {
    platform::OsRelease release;
    const char* text;
  };
  // Only the leading dotted number of the kernel release is kept: 6.1.0-18-amd64 becomes 6.1.0,
  // and the loose dot of "6.8." goes too. A release that does not start with a number, such as
  // git-abc, is shown whole.
  const Case cases[] = {
      {{"Debian GNU/Linux 12 (bookworm)", "Linux", "6.1.0-18-amd64",
        "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)"},
       "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 "
       "(2024-02-01)"},
      {{"Linux", "Linux", "6.18.44-fc-v3296", "#1 SMP"}, "Linux (Linux.6.18.44) #1 SMP"},
      {{"Ubuntu 24.04 LTS", "Linux", "6.8.", "#1"}, "Ubuntu 24.04 LTS (Linux.6.8) #1"},
      {{"Custom", "Linux", "git-abc", ""}, "Custom (Linux.git-abc) "},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeLinuxVersion(c.release), c.text);
}

TEST(SystemInfoWindows, DescribesThisSystemInItsOwnForm) {
  const platform::OsVersion version = platform::queryOsVersion();
  const std::string text = SystemInfoWindows();
  if (const auto* release = std::get_if<platform::OsRelease>(&version)) {
    EXPECT_EQ(release->kernelName, "Linux");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(release->prettyName + " (Linux.", 0), 0u) << text;
    EXPECT_NE(text.find(") " + release->kernelVersion), std::string::npos) << text;
  } else {
    const auto& windows = std::get<platform::WindowsVersion>(version);
    const std::string numbers = " (NT." + std::to_string(windows.majorVersion) + "." +
                                std::to_string(windows.minorVersion) + "." +
                                std::to_string(static_cast<int>(windows.buildNumber)) + ") ";
    EXPECT_NE(text.find(numbers), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.find(numbers) + numbers.size()), windows.servicePack) << text;
  }
}

TEST(SystemInfoBuild, CompilerAndSettings) {
  const std::string compiler = SystemInfoCompiler();
  EXPECT_EQ(compiler.find_first_of(" \t"), std::string::npos) << compiler;
  // The dot after the major number makes the whole number count, so GCC-1 would not match GCC-12.
  EXPECT_EQ(compiler.rfind("GCC-" + std::to_string(__GNUC__) + ".", 0), 0u) << compiler;
  EXPECT_EQ(SystemInfoCompilerSettings(), "R- Q- O+");
}

TEST(SystemInfoBuild, VersionFromTheProgramFile) {
  // Starting from nines shows that the call writes each field, including the zeros expected
  // further down.
  TVersion ver{9, 9, 9, 9};
  GetModuleVersionDFL(platform::runningModuleFileName(), ver);
  EXPECT_EQ(ver.Major, 2);
  EXPECT_EQ(ver.Minor, 9);
  EXPECT_EQ(ver.Release, 4);
  EXPECT_EQ(ver.Build, TILTYARD_EXPECTED_BUILD_NUMBER);
  EXPECT_EQ(GetFormattedVersion(), "2.9.4");

  const std::string text = (std::filesystem::temp_directory_path() /
                            ("tiltyard-no-record-" + std::to_string(std::random_device{}()) + ".txt"))
                               .string();
  // The temporary stream is closed at the end of this statement, so the text is on disk before it
  // is read.
  std::ofstream(text) << "not a program file\n";
  // Both ways of having no version record, a readable file without one and a missing file, must
  // give zeros instead of the old values.
  for (const std::string& noRecord : {text, std::string("/nonexistent/tiltyard")}) {
    ver = {9, 9, 9, 9};
    GetModuleVersionDFL(noRecord, ver);
    EXPECT_EQ(ver.Major, 0) << noRecord;
    EXPECT_EQ(ver.Minor, 0) << noRecord;
    EXPECT_EQ(ver.Release, 0) << noRecord;
    EXPECT_EQ(ver.Build, 0) << noRecord;
  }
  // The checks above are EXPECTs, which do not leave the test, so the file is removed even after a
  // mismatch.
  std::filesystem::remove(text);
}

}  // namespace
