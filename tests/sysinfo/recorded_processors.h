// Whole recorded processors as the identification reads them: the files in
// processors/ and what each must give, for the tests of every layer that
// builds on the identification (the processor tag of the report file names,
// the window title).
#pragma once

#include <ostream>

namespace testsupport {

struct RecordedCase {
  const char* file;  // in the processors folder
  int effFamily, effModel;
  const char* target;
  const char* vendorName;  // as the vendor table names it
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

inline void PrintTo(const RecordedCase& c, std::ostream* out) { *out << c.file; }

inline const RecordedCase kRecorded[] = {
    {"xeon-kvm", 6, 5, "Blended_SSE2", "Intel", "Blended_SSE2_Intel_F6_M5", 0, 0, 256, 0,
     "Intel(R) Xeon(R) Processor @ 2.00GHz (GenuineIntel, type 0, family 6, model 5, "
     "stepping 4), 2000.0 MHz, 15 CPU cores, 1 physical CPUs",
     "Intel MMX SSE SSE2 SSE3",
     "GenuineIntel", 6, 0x55, 4, "Intel(R) Xeon(R) Processor @ 2.00GHz", true},
    {"epyc-guest", 26, 2, "Blended_SSE2", "AMD", "Blended_SSE2_AMD_F26_M2", 32, 48, 1024, 0,
     "AMD EPYC (AuthenticAMD, type 0, family 0BF, model 02, stepping 1), 2596.1 MHz, "
     "15 CPU cores, 1 physical CPUs",
     "AMD MMX SSE SSE2 SSE3",
     "AuthenticAMD", 0x1A, 2, 1, "AMD EPYC", true},
    {"core-i7-8700", 6, 14, "Blended_SSE2", "Intel", "Blended_SSE2_Intel_F6_M14", 0, 0, 256, 0,
     "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz (GenuineIntel, type 0, family 6, model E, "
     "stepping A), 3192.0 MHz, 12 logical CPUs, 6 CPU cores, 1 physical CPUs",
     "Intel MMX SSE SSE2 SSE3",
     "GenuineIntel", 6, 0x9E, 10, "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz", false},
    {"pentium4-ht", 15, 2, "Northwood", "Intel", "Northwood", 12, 8, 512, 0,
     "Intel(R) Pentium(R) 4 CPU 3.06GHz (GenuineIntel, type 0, family 00F, model 02, "
     "stepping 9), 3066.0 MHz, 2 logical CPUs, 1 physical CPUs",
     "Intel MMX SSE SSE2",
     "GenuineIntel", 15, 2, 9, "Intel(R) Pentium(R) 4 CPU 3.06GHz", false},
    {"athlon64-x2", 15, 43, "AMD_64X2", "AMD", "AMD_64X2", 64, 64, 1024, 0,
     "AMD Athlon(tm) 64 X2 Dual Core Processor 4800+ (AuthenticAMD, type 0, family 00F, "
     "model 2B, stepping 1), 2400.0 MHz, 2 CPU cores, 1 physical CPUs",
     "AMD MMX SSE SSE2 SSE3",
     "AuthenticAMD", 15, 0x2B, 1, "AMD Athlon(tm) 64 X2 Dual Core Processor 4800+", false},
    {"core-i5-5200u", 6, 13, "Blended_SSE2", "Intel", "Blended_SSE2_Intel_F6_M13", 0, 0, 256, 0,
     "Intel(R) Core(TM) i5-5200U CPU @ 2.20GHz (GenuineIntel, type 0, family 6, model D, "
     "stepping 4), 2195.0 MHz, 4 logical CPUs, 2 CPU cores, 1 physical CPUs",
     "Intel MMX SSE SSE2 SSE3",
     "GenuineIntel", 6, 0x3D, 4, "Intel(R) Core(TM) i5-5200U CPU @ 2.20GHz", false},
};

}  // namespace testsupport
