/*
 * Joins the strings its callers supply with fixed punctuation into the caption, processor tag,
 * file name and run header lines, keeping no state and inserting each part unchanged, so whatever
 * goes into a file name must already suit one.
 */
#include "workbench/report_file_texts.h"

namespace workbench {

std::string windowTitle(const std::string& designCaption, const std::string& compiler,
                        const std::string& compilerSettings, const std::string& targetName,
                        const std::string& cpuDetails) {
  return designCaption + "   (" + compiler + " with " + compilerSettings + ") (" + targetName +
         " : " + cpuDetails + ")";
}

std::string composeCpuString(int vantorTarget, const std::string& targetName,
                             const std::string& vendorName, int effFamily, int effModel) {
  // With family 6 and model 15, targets 0 to 4 give "<target>_<vendor>_F6_M15"; a number outside
  // that range, negative ones included, gets the bare target name.
  if (vantorTarget >= 0 && vantorTarget <= 4)
    return targetName + "_" + vendorName + "_F" + std::to_string(effFamily) + "_M" +
           std::to_string(effModel);
  return targetName;
}

std::string reportFileName(ReportKind kind, const std::string& version, const std::string& cpuString) {
  // Results is the fall-through, so a kind added to the enum would also be named "Results" until
  // it gets its own branch.
  const char* what = kind == ReportKind::Validation  ? "Validation"
                     : kind == ReportKind::Benchmark ? "Benchmark"
                                                     : "Results";
  return std::string(CHALLENGE_NAME) + "_" + version + "_" + what + "_" + cpuString + ".txt";
}

std::string runHeaderLine1(ReportKind kind, const std::string& date, const std::string& time,
                           const std::string& executableName, const std::string& version,
                           const std::string& compilerSettings) {
  // Only Validation is told apart here; Results would read "benchmark".
  const char* run = kind == ReportKind::Validation ? "validation" : "benchmark";
  return "[" + date + " " + time + "] Running \"" + executableName + "\" " + run + " version " +
         version + " with compiler settings: \"" + compilerSettings + "\".";
}

std::string runHeaderLine2(const std::string& osText, const std::string& cpuName,
                           const std::string& cpuDetails) {
  return "OS: \"" + osText + "\". CPU :\"" + cpuName + " / " + cpuDetails + "\".";
}

}  // namespace workbench
