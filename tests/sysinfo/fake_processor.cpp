/*
 * Replays recorded CPUID answers. The builder methods fill a table keyed by leaf and sub-leaf and
 * return the fake, so calls chain; cpuid() reads that table, counts the calls and, for leaf 1,
 * adds what depends on the calling thread. The mutex guards the counts and the list of probed
 * processors, but the builders do not take it, so recordings must be complete before probe threads
 * start.
 */
#include "fake_processor.h"

#include <algorithm>
#include <string>

#include "platform/threads.h"
#include "tests/support/processor_set.h"

// "Genu" gives 0x756E6547. The cast through unsigned char stops bytes from 0x80 up from
// sign-extending into the higher ones.
std::uint32_t textWord(std::string_view four) {
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < 4 && i < four.size(); ++i)
    word |= static_cast<std::uint32_t>(static_cast<unsigned char>(four[i])) << (8 * i);
  return word;
}

bool mayRunOnAtLeast(unsigned n) { return platform::allowedLogicalProcessors().size() >= n; }

FakeProcessor::FakeProcessor() : allowed_(platform::allowedLogicalProcessors()) {}

FakeProcessor& FakeProcessor::answer(std::uint32_t leaf, sysinfo::CpuidRegisters regs,
                                     std::uint32_t subLeaf) {
  answers_[{leaf, subLeaf}].push_back(regs);
  return *this;
}

FakeProcessor& FakeProcessor::vendor(std::string_view id, std::uint32_t maxLeaf) {
  std::string padded(id);
  padded.resize(12, '\0');
  // The string runs through EBX, EDX, ECX while the registers are listed EBX, ECX, EDX, hence
  // bytes 8-11 before 4-7.
  return answer(0, {maxLeaf, textWord(padded.substr(0, 4)), textWord(padded.substr(8, 4)),
                    textWord(padded.substr(4, 4))});
}

FakeProcessor& FakeProcessor::leaf1(std::uint32_t eax, std::uint32_t edx, std::uint32_t ecx,
                                    std::uint32_t ebx) {
  return answer(1, {eax, ebx, ecx, edx});
}

FakeProcessor& FakeProcessor::maxExtendedLeaf(std::uint32_t maxLeaf) {
  return answer(0x80000000, {maxLeaf, 0, 0, 0});
}

FakeProcessor& FakeProcessor::brand(std::string_view text) {
  std::string padded(text);
  padded.resize(48, '\0');
  for (std::uint32_t i = 0; i < 3; ++i) {
    auto word = [&](int k) { return textWord(std::string_view(padded).substr(16 * i + 4 * k, 4)); };
    answer(0x80000002 + i, {word(0), word(1), word(2), word(3)});
  }
  return *this;
}

int FakeProcessor::calls(std::uint32_t leaf) const {
  std::lock_guard lock(mutex_);
  auto it = calls_.find(leaf);
  return it == calls_.end() ? 0 : it->second;
}

std::vector<unsigned> FakeProcessor::probedOn() const {
  std::lock_guard lock(mutex_);
  return probedOn_;
}

sysinfo::CpuidRegisters FakeProcessor::cpuid(std::uint32_t leaf, std::uint32_t subLeaf) {
  std::lock_guard lock(mutex_);
  // Counted per leaf, across its sub-leaves. With two recorded answers, calls 0, 1 and 2 get
  // answers 0, 1 and 1.
  int call = calls_[leaf]++;
  sysinfo::CpuidRegisters regs{0, 0, 0, 0};
  if (auto it = answers_.find({leaf, subLeaf}); it != answers_.end())
    regs = it->second[std::min<std::size_t>(call, it->second.size() - 1)];
  if (leaf == 1) {
    const int cpu = testsupport::currentProcessor();
    if (std::this_thread::get_id() != maker_ && cpu >= 0) probedOn_.push_back(cpu);
    if (!apicIdOnProcessor.empty()) {
      // Looks up the position among the allowed processors, not the number: with 2, 3 and 5
      // allowed, processor 3 reports entry 1. Processors without an entry report 0xFF.
      const auto at = std::find(allowed_.begin(), allowed_.end(), static_cast<unsigned>(cpu));
      const auto k = static_cast<std::size_t>(at - allowed_.begin());
      const std::uint32_t id = k < apicIdOnProcessor.size() ? apicIdOnProcessor[k] : 0xFF;
      regs.ebx = (regs.ebx & 0x00FFFFFF) | (id << 24);
    }
  }
  return regs;
}

void FakeProcessor::executeSseInstruction() {
  {
    // The inner scope releases the lock before ud2 can fault, so the mutex is not left held.
    std::lock_guard lock(mutex_);
    ++sseExecutions_;
  }
  if (sseFaults) asm volatile("ud2");  // what a system without XMM state does to SSE code
}
