// The signature's decoding rules where no recorded processor shows them.
#include <gtest/gtest.h>

#include "fake_processor.h"
#include "sysinfo/processor_signature.h"

namespace {

TEST(ProcessorSignature, ExtendedFieldsAsEachVendorAppliesThem) {
  struct Case {
    const char* vendor;
    std::uint32_t eax;
    // Unlike the packed numbers the name lookup takes, a family above 15 is a sum here, while the
    // extended model goes in front of the model digit. 0x00A50F00 splits into extended family
    // 0x0A, extended model 5, family F, model 0 and stepping 0, so the family is 15 + 10 = 25 and
    // the model 0x50.
    int family, model, stepping;
  };
  const Case cases[] = {
      // Family 6: Intel adds the extended model, AMD does not.
      {"GenuineIntel", 0x000106A5, 6, 0x1A, 5},
      {"AuthenticAMD", 0x000106A5, 6, 0xA, 5},
      // Family 15: both add extended family and model.
      {"GenuineIntel", 0x00F10F43, 15 + 0xF, 0x14, 3},
      {"AuthenticAMD", 0x00A50F00, 15 + 0xA, 0x50, 0},
      // Below family 6 and 15 the extended fields mean nothing.
      {"GenuineIntel", 0x0FF30543, 5, 4, 3},
  };
  for (const Case& c : cases) {
    FakeProcessor fake;
    fake.vendor(c.vendor, 1).leaf1(c.eax, 0);
    // readProcessorSignature takes no processor, so the fake reaches it through this object, which
    // must be in place before the call.
    sysinfo::ScopedProcessor scoped(fake);
    const sysinfo::ProcessorSignature s = sysinfo::readProcessorSignature();
    EXPECT_EQ(s.vendor, c.vendor);
    EXPECT_EQ(s.family, c.family) << c.vendor << std::hex << " " << c.eax;
    EXPECT_EQ(s.model, c.model) << c.vendor << std::hex << " " << c.eax;
    EXPECT_EQ(s.stepping, c.stepping) << c.vendor << std::hex << " " << c.eax;
  }
}

TEST(ProcessorSignature, WhatTheProcessorDoesNotTellStaysEmpty) {
  {
    // No leaf 1 and no brand leaves: the vendor alone.
    FakeProcessor fake;
    // Highest leaf 0 puts leaf 1 out of reach, and 0x80000003 is one short of the last brand leaf.
    // The answers loaded anyway hold family 6 and the hypervisor bit, ECX bit 31, so a read past
    // either limit would show.
    fake.vendor("GenuineIntel", 0).leaf1(0x00050654, 0, 1u << 31).maxExtendedLeaf(0x80000003);
    fake.brand("never asked for");
    sysinfo::ScopedProcessor scoped(fake);
    const sysinfo::ProcessorSignature s = sysinfo::readProcessorSignature();
    EXPECT_EQ(s.vendor, "GenuineIntel");
    EXPECT_EQ(s.family, 0);
    EXPECT_FALSE(s.hypervisor);
    EXPECT_EQ(s.brand, "");
    EXPECT_EQ(fake.calls(1), 0);
  }
  {
    FakeProcessor fake;
    fake.hasCpuid = false;
    fake.vendor("GenuineIntel", 1).leaf1(0x00050654, 0, 1u << 31);
    sysinfo::ScopedProcessor scoped(fake);
    const sysinfo::ProcessorSignature s = sysinfo::readProcessorSignature();
    EXPECT_EQ(s.vendor, "");
    EXPECT_EQ(s.model, 0);
    EXPECT_FALSE(s.hypervisor);
    // Without the instruction not even leaf 0 may be asked, although the fake has a vendor ready.
    EXPECT_EQ(fake.calls(0), 0);
  }
}

TEST(ProcessorSignature, BrandWithoutItsPadding) {
  for (const char* padded : {"  Made-up CPU 1.0GHz  ", "Made-up CPU 1.0GHz"}) {
    FakeProcessor fake;
    fake.vendor("GenuineIntel", 1).leaf1(0x00000F29, 0).maxExtendedLeaf(0x80000004).brand(padded);
    sysinfo::ScopedProcessor scoped(fake);
    EXPECT_EQ(sysinfo::readProcessorSignature().brand, "Made-up CPU 1.0GHz") << '"' << padded << '"';
  }
}

}  // namespace
