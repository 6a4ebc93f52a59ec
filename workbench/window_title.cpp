// The main window's title.
#include "workbench/window_title.h"

namespace workbench {

// Joins the parts unchecked: "A", "B", "C", "D", "E" give "A   (B with C) (D : E)", and an empty
// part leaves its separators standing.
std::string windowTitle(const std::string& designCaption, const std::string& compiler,
                        const std::string& compilerSettings, const std::string& targetName,
                        const std::string& cpuDetails) {
  return designCaption + "   (" + compiler + " with " + compilerSettings + ") (" + targetName +
         " : " + cpuDetails + ")";
}

}  // namespace workbench
