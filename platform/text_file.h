// 8-bit text files of lines, as the report files and saved reports are
// kept: each line ended by CR LF on writing; CR LF, LF or CR accepted on
// reading.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The file's lines, bytes unchanged. Throws Exception
// "Cannot open file "<path>". <reason>" when it cannot be read.
std::vector<std::string> loadTextLines(const std::string& path);

// Replaces the file with the lines, each followed by CR LF. The text goes to
// a temporary file in the same directory first and is moved over the old
// one only when it is complete, so a failed write leaves the old file as it
// was. Throws Exception "Cannot create file "<path>". <reason>".
void saveTextLines(const std::string& path, const std::vector<std::string>& lines);

// Splits a text at CR LF, LF or CR; text after the last break is a line, an
// empty tail is none.
// Replaces the file's bytes the same way (a symbolic link followed to its
// target, the old file's mode kept); where the folder may not be written but
// the file may, the file is written in place (a failure there can leave it
// cut short) unless that is refused. Throws Exception "Cannot create file "<path>". <reason>".
enum class InAClosedFolder { Refuse, WriteInPlace };
void replaceFileBytes(const std::string& path, const std::string& bytes,
                      InAClosedFolder closed = InAClosedFolder::WriteInPlace);

std::vector<std::string> splitTextLines(const std::string& text);

bool fileExists(const std::string& path);
// Deletes the file; false when it could not be deleted.
bool deleteFile(const std::string& path);

}  // namespace platform
