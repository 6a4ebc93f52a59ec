// The main window's title: the design's caption, the compiler with its
// settings, and the processor target with its details.
#pragma once

#include <string>

namespace workbench {

std::string windowTitle(const std::string& designCaption, const std::string& compiler,
                        const std::string& compilerSettings, const std::string& targetName,
                        const std::string& cpuDetails);

}  // namespace workbench
