// The version resource of a module, read through the Windows version API.
#include "platform/module_version.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace platform {

bool readVersionRecord(const std::string& path, VersionRecord& record) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (size == 0) return false;
  std::vector<char> buffer(size, 0);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, buffer.data())) return false;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  char root[] = "\\";
  // fixed points into buffer, not to memory of its own, so the fields are copied out before buffer
  // goes.
  if (!VerQueryValueA(buffer.data(), root, reinterpret_cast<void**>(&fixed), &length) || !fixed ||
      length < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != 0xFEEF04BD)
    return false;
  // The signature is filled in from the constant, so the caller gets the same form of record as
  // from an ELF section.
  std::memcpy(record.signature, kVersionRecordSignature, sizeof record.signature);
  record.fileVersionMS = fixed->dwFileVersionMS;
  record.fileVersionLS = fixed->dwFileVersionLS;
  return true;
}

std::string runningModuleFileName() {
  std::vector<char> path(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A result that fills the buffer means the path was cut off, so the buffer doubles, from 260
    // to 520 and on, until there is room to spare.
    if (n < path.size()) return std::string(path.data(), n);
    path.resize(path.size() * 2);
  }
}

}  // namespace platform
