/*
 * Builds the signature from CPUID leaves, going on to a leaf after checking that the processor
 * reports it. The vendor text is read first because the model rule depends on it; fields whose
 * leaf is absent keep their defaults.
 */
#include "sysinfo/processor_signature.h"

#include <cstdint>
#include <cstring>

#include "sysinfo/processor.h"
#include "sysinfo/register_text.h"

namespace sysinfo {
namespace {

std::string withoutPadding(std::string text) {
  // Cuts at the first zero byte, so the blanks before it become trailing ones that the next lines
  // can trim.
  text.resize(std::strlen(text.c_str()));
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

ProcessorSignature readProcessorSignature() {
  Processor& processor = currentProcessor();
  ProcessorSignature signature;
  if (!processor.idFlagToggles()) return signature;
  const CpuidRegisters leaf0 = processor.cpuid(0, 0);
  // The vendor text runs EBX, EDX, ECX: "Genu", "ineI", "ntel".
  for (std::uint32_t word : {leaf0.ebx, leaf0.edx, leaf0.ecx}) appendRegisterText(signature.vendor, word);
  if (leaf0.eax >= 1) {
    const CpuidRegisters leaf1 = processor.cpuid(1, 0);
    const int baseFamily = (leaf1.eax >> 8) & 0xF, extendedFamily = (leaf1.eax >> 20) & 0xFF;
    const int baseModel = (leaf1.eax >> 4) & 0xF, extendedModel = (leaf1.eax >> 16) & 0xF;
    signature.stepping = leaf1.eax & 0xF;
    // Base 15 with extended 8 gives family 23.
    signature.family = baseFamily == 0xF ? baseFamily + extendedFamily : baseFamily;
    // AMD adds the extended model for family 15 and up only; Intel also
    // for family 6.
    const bool extended = baseFamily == 0xF || (baseFamily == 6 && signature.vendor != "AuthenticAMD");
    // Extended 1 with base 10 gives model 26.
    signature.model = extended ? (extendedModel << 4) + baseModel : baseModel;
    signature.hypervisor = (leaf1.ecx >> 31) & 1;
  }
  // This leaf returns the highest extended leaf; all three brand leaves must exist.
  if (processor.cpuid(0x80000000u, 0).eax >= 0x80000004u) {
    std::string brand;
    for (std::uint32_t leaf = 0x80000002u; leaf <= 0x80000004u; ++leaf) {
      const CpuidRegisters part = processor.cpuid(leaf, 0);
      for (std::uint32_t word : {part.eax, part.ebx, part.ecx, part.edx}) appendRegisterText(brand, word);
    }
    signature.brand = withoutPadding(std::move(brand));
  }
  return signature;
}

}  // namespace sysinfo
