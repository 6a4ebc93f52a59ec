// The machine itself: each probe is the bare instruction sequence. Also
// CpuId and RdTsc, the system texts' way through the same door.
#include "sysinfo/processor.h"

#include <atomic>

#include "platform/threads.h"
#include "platform/x87_control.h"
#include "sysinfo/SystemInfoUnit.h"

namespace sysinfo {
namespace {

class Machine final : public Processor {
 public:
  constexpr Machine() = default;

  CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subLeaf) override {
    CpuidRegisters r;
    // EBX is saved by hand: in position-independent code it is the GOT
    // register and may not be named as an output.
    asm volatile(
        "xchg{l} {%%}ebx, %k1\n\t"
        "cpuid\n\t"
        "xchg{l} {%%}ebx, %k1"
        : "=a"(r.eax), "=&r"(r.ebx), "=c"(r.ecx), "=d"(r.edx)
        : "0"(leaf), "2"(subLeaf));
    return r;
  }

  bool idFlagToggles() override {
    std::uint32_t before, after;
    asm volatile(
        "pushfl\n\t"
        "popl %0\n\t"
        "movl %0, %1\n\t"
        "xorl $0x200000, %1\n\t"
        "pushl %1\n\t"
        "popfl\n\t"
        "pushfl\n\t"
        "popl %1\n\t"
        "pushl %0\n\t"  // put the flags back as they were
        "popfl"
        : "=&r"(before), "=&r"(after)
        :
        : "cc");
    return before != after;
  }

  bool fpuResponds() override {
    std::uint16_t status = 0x5A5A;
    std::uint16_t control = 0;
    asm volatile("fninit\n\tfnstsw %0" : "+m"(status));
    bool present = false;
    if (status == 0) {
      asm volatile("fnstcw %0" : "=m"(control));
      present = (control & 0x103F) == 0x3F;
    }
    // FNINIT loaded the default control word; the process runs on its own.
    platform::restoreCleanX87State();
    return present;
  }

  // x AND x is x: the register keeps its value, so nothing is clobbered (and
  // the program is built without SSE, so none could be named).
  void executeSseInstruction() override { asm volatile("andps %xmm0, %xmm0"); }

  std::int64_t readTimeStampCounter() override {
    std::uint32_t low, high;
    asm volatile("rdtsc" : "=a"(low), "=d"(high));
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
  }

  std::uint32_t logicalProcessorCount() override { return platform::onlineLogicalProcessors(); }
};

constinit Machine machine;
// Read by probe threads while the window thread waits; a test installs its
// processor before it starts any.
constinit platform::InstallSeam<Processor> seam{&machine};

}  // namespace

Processor& currentProcessor() { return *seam.installed(); }

Processor* installProcessor(Processor* processor) { return seam.install(processor); }

}  // namespace sysinfo

// The two raw instruction helpers of the system texts, on the same door.
void CpuId(std::uint32_t InfoIndex, TCpuIdRecord& Res) {
  sysinfo::CpuidRegisters r = sysinfo::currentProcessor().cpuid(InfoIndex, 0);
  Res = {r.eax, r.ebx, r.ecx, r.edx};
}

std::int64_t RdTsc() { return sysinfo::currentProcessor().readTimeStampCounter(); }
