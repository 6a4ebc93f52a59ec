// SHA-256 (FIPS 180-4) of a file's bytes, so a run record can name exactly
// which shared object it loaded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// 64 lower-case hexadecimal digits.
std::string sha256Hex(const void* bytes, std::size_t count);
// Of the whole file; empty when it cannot be read.
std::optional<std::string> fileSha256Hex(const std::string& path);

}  // namespace platform
