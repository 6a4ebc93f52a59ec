// Logical processors per core and cores per package, as CPUID states them.
// Whether the second logical processor of a core is really in use is asked
// of the processors themselves: a thread bound to each reads its initial
// APIC ID, and an odd one means a core runs two of them.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/os_error.h"
#include "platform/threads.h"
#include "sysinfo/SystemInfoUnit.h"
#include "sysinfo/processor.h"

namespace {

constexpr std::uint32_t cfHTTBit = 1u << 28;
constexpr auto kProbeWait = std::chrono::milliseconds(1000);

// Owned jointly by CheckHTEnabled and every probe thread it started, so a
// thread that outlives a failed or timed-out wait still writes into live
// memory.
struct ProbeSlots {
  explicit ProbeSlots(std::uint32_t n) : ApicIds(n) {}
  std::vector<std::uint32_t> ApicIds;
  std::mutex mutex;
  std::condition_variable allEnded;
  std::uint32_t running = 0;
};

std::uint32_t bits16to23(std::uint32_t value) { return (value >> 16) & 0xFF; }

}  // namespace

std::uint32_t CheckHTEnabledThread(void* Param) {
  TCpuIdRecord r;
  CpuId(1, r);
  *static_cast<std::uint32_t*>(Param) = r.EBX >> 24;
  return 0;
}

bool CheckHTEnabled(const TCpuCount& CpuCount) {
  // Thread I runs on the I-th processor this process may use, not on the
  // processor numbered I: numbers can have holes, and a cpuset can leave out
  // processors the count includes. With fewer allowed than counted, the
  // allowed ones are probed.
  const std::vector<unsigned> allowed = platform::allowedLogicalProcessors();
  const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(CpuCount.Log, allowed.size()));
  auto slots = std::make_shared<ProbeSlots>(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    {
      std::lock_guard lock(slots->mutex);
      ++slots->running;
    }
    try {
      platform::startPinnedThread(allowed[i], [slots, i] {
        CheckHTEnabledThread(&slots->ApicIds[i]);
        std::lock_guard lock(slots->mutex);
        --slots->running;
        slots->allEnded.notify_all();
      });
    } catch (...) {
      std::lock_guard lock(slots->mutex);
      --slots->running;  // never started; the ones that did keep their share
      throw;
    }
  }
  {
    std::unique_lock lock(slots->mutex);
    if (!slots->allEnded.wait_for(lock, kProbeWait, [&] { return slots->running == 0; }))
      throw platform::OsError(platform::waitTimedOutCode());
  }
  for (std::uint32_t id : slots->ApicIds)
    if (id & 1) return true;
  return false;
}

void CountCPUsAMD(TCpuCount& CpuCount) {
  CpuCount = {sysinfo::currentProcessor().logicalProcessorCount(), 1, 1};
  TCpuIdRecord r;
  CpuId(0, r);
  if (r.EAX < 1) return;
  CpuId(1, r);
  if (!(r.EDX & cfHTTBit)) return;
  const std::uint32_t logPerPhys = bits16to23(r.EBX);
  if (logPerPhys == 0) return;
  CpuId(0x80000000, r);
  if (r.EAX < 0x80000008) return;
  CpuId(0x80000008, r);
  CpuCount.CorePerPhys = (r.ECX & 0xFF) + 1;
  CpuCount.LogPerCore = logPerPhys / CpuCount.CorePerPhys;
  if (CpuCount.LogPerCore == 0) CpuCount.LogPerCore = 1;
  if (CpuCount.LogPerCore > 1 && !CheckHTEnabled(CpuCount)) CpuCount.LogPerCore = 1;
}

void CountCPUsIntel(TCpuCount& CpuCount) {
  CpuCount = {sysinfo::currentProcessor().logicalProcessorCount(), 1, 1};
  TCpuIdRecord r;
  CpuId(0, r);
  const std::uint32_t infoCount = r.EAX;
  if (infoCount >= 4) {
    CpuId(4, r);
    CpuCount.CorePerPhys = (r.EAX >> 26) + 1;
  }
  if (infoCount >= 1) {
    CpuId(1, r);
    if (r.EDX & cfHTTBit) {
      CpuCount.LogPerCore = bits16to23(r.EBX) / CpuCount.CorePerPhys;
      if (CpuCount.LogPerCore < 1)
        CpuCount.LogPerCore = 1;
      else if (CpuCount.LogPerCore > 1 && !CheckHTEnabled(CpuCount))
        CpuCount.LogPerCore = 1;
    }
  }
}
