// CPUID hands out its texts (vendor, brand) four characters to a register,
// lowest byte first.
#pragma once

#include <cstdint>
#include <string>

namespace sysinfo {

inline void appendRegisterText(std::string& text, std::uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) text += static_cast<char>((word >> shift) & 0xFF);
}

}  // namespace sysinfo
