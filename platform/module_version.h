// Reads the version record out of a program file of the tool.
#pragma once

#include <string>

#include "platform/version_record.h"

namespace platform {

// The record of the program file at path (on Linux its ELF section, on
// Windows its version resource); false when the file cannot be read, is no
// program file or has no (well-formed) record.
bool readVersionRecord(const std::string& path, VersionRecord& record);

// The path that names the running program's own file.
std::string runningModuleFileName();

}  // namespace platform
