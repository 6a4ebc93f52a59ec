/*
 * Builds the version text from the running module's version record and the compiler's predefined
 * macros.
 */
#include "platform/program_version.h"

#include "platform/module_version.h"

namespace platform {

std::string compilerName() {
#if defined(__clang__)
  // Clang defines __GNUC__ too, so it must be tested for first.
  return "Clang-" + std::to_string(__clang_major__) + "." + std::to_string(__clang_minor__) + "." +
         std::to_string(__clang_patchlevel__);
#else
  return "GCC-" + std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
         std::to_string(__GNUC_PATCHLEVEL__);
#endif
}

std::string programVersionText(const std::string& programName) {
  VersionRecord record{};
  // A failed read is no error here: the record is reset, dropping anything half-filled, and the
  // text is still built.
  if (!readVersionRecord(runningModuleFileName(), record)) record = {};
  // Each word packs two numbers: 0x00020005 gives 2 (high), then 5 (low).
  const auto field = [](std::uint32_t word, bool high) { return std::to_string(high ? word >> 16 : word & 0xFFFF); };
  return programName + " " + field(record.fileVersionMS, true) + "." + field(record.fileVersionMS, false) + "." +
         field(record.fileVersionLS, true) + "\nbuild " + field(record.fileVersionLS, false) + "\ncompiler " +
         compilerName() + "\n";
}

}  // namespace platform
