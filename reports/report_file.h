// Appending run blocks to report files, and the run record kept beside each.
#pragma once

#include <string>
#include <vector>

namespace reports {

// The run record's file for a report file: the same name with the
// extension ".jsonl" in place of ".txt" (appended when there is none).
std::string recordFileName(const std::string& reportPath);

// Appends one run block (its lines, each to be ended by CR LF) to the report
// file, creating it when missing. The old content is read first and must be
// readable: Exception "Cannot open file "<path>". <reason>"; a write that
// fails throws "Cannot create file "<path>". <reason>" and loses no old
// block. When recordLine is not empty it is appended, with a line feed, to
// recordFileName(reportPath) after the block.
void appendRunBlock(const std::string& reportPath, const std::vector<std::string>& block,
                    const std::string& recordLine = {});

}  // namespace reports
