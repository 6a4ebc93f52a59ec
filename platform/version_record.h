// The version record every program of the tool carries (on Linux in an ELF
// section of its own, on Windows as the version resource's fixed file
// information), so the version can be read from the file without running it.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr const char kVersionSectionName[] = ".tiltyard.version";
inline constexpr char kVersionRecordSignature[8] = {'T', 'I', 'L', 'T', 'V', 'E', 'R', '1'};

// File version major.minor.release.build, two 16-bit fields to a word, high
// field first; stored little-endian like the rest of an i386 image.
struct VersionRecord {
  char signature[8];
  std::uint32_t fileVersionMS;  // major << 16 | minor
  std::uint32_t fileVersionLS;  // release << 16 | build
};
static_assert(sizeof(VersionRecord) == 16);

}  // namespace platform
