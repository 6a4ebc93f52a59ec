// The one door through which the identification code reaches the processor
// (CPUID, the EFLAGS ID bit, the FPU and SSE probes, the time-stamp counter)
// and the system's count of logical processors. The program uses the real
// machine; tests install a recorded processor and replay it.
#pragma once

#include <cstdint>

#include "platform/install_seam.h"

namespace sysinfo {

struct CpuidRegisters {
  std::uint32_t eax, ebx, ecx, edx;
};

class Processor {
 public:
  virtual ~Processor() = default;
  // CPUID with EAX = leaf and ECX = subLeaf. Called from probe threads too,
  // so an implementation must be safe to call concurrently.
  virtual CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subLeaf) = 0;
  // Whether the EFLAGS ID bit (bit 21) can be flipped, i.e. CPUID exists.
  virtual bool idFlagToggles() = 0;
  // FNINIT/FNSTSW/FNSTCW probe for an x87 unit. Leaves the x87 unit with the
  // process control word loaded again.
  virtual bool fpuResponds() = 0;
  // Executes ANDPS XMM0, XMM0; faults when the system does not save the
  // SSE registers.
  virtual void executeSseInstruction() = 0;
  virtual std::int64_t readTimeStampCounter() = 0;
  // Logical processors online, as the operating system counts them.
  virtual std::uint32_t logicalProcessorCount() = 0;
};

// The processor in use: the machine itself unless a test installed another.
Processor& currentProcessor();
// Installs processor (null: the machine) and returns the one it replaces, so
// that the caller can put that one back.
Processor* installProcessor(Processor* processor);

// Installs a processor for the lifetime of this object, then puts back the
// one that was installed before it (scopes nest).
using ScopedProcessor = platform::ScopedInstall<Processor, installProcessor>;

}  // namespace sysinfo
