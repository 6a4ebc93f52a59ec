// The texts that name and head the report files: the window title, the
// processor tag, the file names and the two header lines of a run block.
#pragma once

#include <string>

// The function under test: first component of the report file names.
inline constexpr char CHALLENGE_NAME[] = "CompareStr";

namespace workbench {

std::string windowTitle(const std::string& designCaption, const std::string& compiler,
                        const std::string& compilerSettings, const std::string& targetName,
                        const std::string& cpuDetails);

// The first five targets (the blended ones) carry vendor, family and model;
// a processor-specific target is its name alone.
std::string composeCpuString(int vantorTarget, const std::string& targetName,
                             const std::string& vendorName, int effFamily, int effModel);

enum class ReportKind { Validation, Benchmark, Results };
std::string reportFileName(ReportKind kind, const std::string& version, const std::string& cpuString);

// Header line 1 of a run block ("validation" or "benchmark" run).
std::string runHeaderLine1(ReportKind kind, const std::string& date, const std::string& time,
                           const std::string& executableName, const std::string& version,
                           const std::string& compilerSettings);
std::string runHeaderLine2(const std::string& osText, const std::string& cpuName,
                           const std::string& cpuDetails);

}  // namespace workbench
