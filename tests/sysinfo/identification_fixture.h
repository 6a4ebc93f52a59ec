// Runs each test against its own recorded processor and puts the start-up
// probe of the real one back afterwards, so tests in any order see the same.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "fake_processor.h"
#include "sysinfo/VantorCPUID.h"

class IdentificationTest : public ::testing::Test {
 protected:
  ~IdentificationTest() override {
    scoped_.reset();
    CPU = savedCPU_;
    VantorTarget = savedTarget_;
  }

  // Installs fake (for the rest of the test) and probes it as start-up does.
  void probe() {
    install();
    GetCPUInfo();
    GetVantorTarget();
  }
  void install() {
    if (!scoped_) scoped_ = std::make_unique<sysinfo::ScopedProcessor>(fake);
  }

  FakeProcessor fake;

 private:
  TCPU savedCPU_ = CPU;
  TVantorTarget savedTarget_ = VantorTarget;
  std::unique_ptr<sysinfo::ScopedProcessor> scoped_;
};

// Leaf-1 EDX bits.
inline constexpr std::uint32_t kFPU = 1u << 0, kTSC = 1u << 4, kCX8 = 1u << 8, kSEP = 1u << 11,
                               kCMOV = 1u << 15, kMMX = 1u << 23, kFXSR = 1u << 24,
                               kSSE = 1u << 25, kSSE2 = 1u << 26, kHTT = 1u << 28;
// Leaf-1 ECX bits.
inline constexpr std::uint32_t kSSE3 = 1u << 0, kMON = 1u << 3, kCX16 = 1u << 13;
inline constexpr std::uint32_t kPentium4Edx = kFPU | kTSC | kCX8 | kSEP | kCMOV | kMMX | kFXSR |
                                              kSSE | kSSE2;
