// A recorded processor for the identification tests: CPUID answers by
// (leaf, sub-leaf), zeros for everything else; the FPU and SSE probes, the
// time-stamp counter, the system's processor count and the initial APIC ID
// each logical processor reports to a thread bound to it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "sysinfo/processor.h"

class FakeProcessor : public sysinfo::Processor {
 public:
  FakeProcessor();

  // Repeated answers for one leaf are given out in turn; the last one stays.
  FakeProcessor& answer(std::uint32_t leaf, sysinfo::CpuidRegisters regs, std::uint32_t subLeaf = 0);
  // Leaf 0: highest leaf and the 12-character identification string.
  FakeProcessor& vendor(std::string_view id, std::uint32_t maxLeaf);
  FakeProcessor& leaf1(std::uint32_t eax, std::uint32_t edx, std::uint32_t ecx = 0,
                       std::uint32_t ebx = 0);
  FakeProcessor& maxExtendedLeaf(std::uint32_t maxLeaf);
  // Leaves 0x80000002-4 from text padded with NULs to 48 bytes.
  FakeProcessor& brand(std::string_view text);

  int calls(std::uint32_t leaf) const;
  // The processor numbers that leaf 1 was asked on by threads other than the
  // one that made the fake: where the probe threads ran.
  std::vector<unsigned> probedOn() const;
  int sseExecutions() const { return sseExecutions_; }

  bool hasCpuid = true;
  bool hasFpu = true;
  bool sseFaults = false;  // the system does not save the XMM registers
  std::uint32_t logicalProcessors = 1;
  // When set, leaf 1 reports in EBX bits 24-31 entry k for a thread running
  // on the k-th logical processor this process may run on (as it stood when
  // the fake was made), so a recording replays the same on any machine.
  std::vector<std::uint32_t> apicIdOnProcessor;
  std::function<std::int64_t()> timeStampCounter = [] { return std::int64_t{0}; };

  sysinfo::CpuidRegisters cpuid(std::uint32_t leaf, std::uint32_t subLeaf) override;
  bool idFlagToggles() override { return hasCpuid; }
  bool fpuResponds() override { return hasFpu; }
  void executeSseInstruction() override;
  std::int64_t readTimeStampCounter() override { return timeStampCounter(); }
  std::uint32_t logicalProcessorCount() override { return logicalProcessors; }

 private:
  mutable std::mutex mutex_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<sysinfo::CpuidRegisters>> answers_;
  std::map<std::uint32_t, int> calls_;
  std::vector<unsigned> allowed_;
  std::thread::id maker_ = std::this_thread::get_id();
  std::vector<unsigned> probedOn_;
  int sseExecutions_ = 0;
};

// Four bytes of text as the register that holds them, lowest byte first.
std::uint32_t textWord(std::string_view four);

// Whether this process may run on at least n logical processors (probe
// threads of a replayed processor with threads per core need two).
bool mayRunOnAtLeast(unsigned n);
