// Appending run blocks to report files, and the run record kept beside each.
#pragma once

#include <string>
#include <vector>

namespace reports {

// The run record's file for a report file: the same name with the
// extension ".jsonl" in place of ".txt" (appended when there is none).
std::string recordFileName(const std::string& reportPath);

// Appends one run block (its lines, each to be ended by CR LF) to the end of
// the report file in place, creating it when missing. Writers of one file
// take turns under an exclusive lock on the file itself, so runs that end
// together keep every block, in the order they finished; the old blocks are
// never rewritten, and owner, mode and hard links stay as they are. Under the
// lock the old content is read first (Exception "Cannot open file "<path>".
// <reason>" when it cannot be); a last line without a line break gets CR LF
// before the block. The block is written with one write and synced; a write
// that fails throws "Cannot create file "<path>". <reason>" with the file cut
// back to its old length. A name that leads to anything but a regular file is
// refused with "Cannot create file "<path>". Not a regular file" and nothing
// is opened. When recordLine is not empty it is appended, with a line feed,
// to recordFileName(reportPath) after the block, under the same lock. The
// block is what the user asked for: a record that cannot be written leaves
// it in place, and its error (the same kinds of message, with the record's
// name) is returned; the result is empty when the record was written or
// none was given.
std::string appendRunBlock(const std::string& reportPath, const std::vector<std::string>& block,
                           const std::string& recordLine = {});

// Before a batch, whether its run block and record will find their files,
// found without creating, locking or changing anything: throws the error
// appendRunBlock would end with when the report file can be neither
// appended to nor created (an existing file must be readable and writable,
// a missing one is judged by its folder), and returns the error the record
// would get, empty when it can be written.
std::string checkRunBlockFiles(const std::string& reportPath);

}  // namespace reports
