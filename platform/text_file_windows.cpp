// Text files on Windows: the same rules as on Linux, through the Win32 file
// calls; error texts carry the system's own message for the code.
#include "platform/text_file.h"

#include <windows.h>

#include "platform/exception.h"
#include "platform/os_error.h"

namespace platform {
namespace {

// The code is fetched at the call, before building the message can change the last error.
[[noreturn]] void cannot(const char* what, const std::string& path, DWORD error) {
  throw Exception(std::string("Cannot ") + what + " file \"" + path + "\". " +
                  systemErrorText(static_cast<int>(error)));
}

// Owns a file handle. close resets h, so the destructor does nothing after an explicit close; with
// nothing open it reports success.
struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~Handle() { close(); }
  bool close() {
    bool ok = true;
    if (h != INVALID_HANDLE_VALUE) ok = CloseHandle(h) != 0;
    h = INVALID_HANDLE_VALUE;
    return ok;
  }
};

// Removes a temporary file unless it was kept.
struct TemporaryFile {
  std::string path;
  bool kept = false;
  ~TemporaryFile() {
    if (!kept && !path.empty()) DeleteFileA(path.c_str());
  }
};

bool writeAll(HANDLE file, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // WriteFile takes a 32-bit count, so a long text goes out in pieces of at most 1 GiB: 2.5 GiB
    // takes three calls when each is written in full.
    DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(file, p, chunk, &written, nullptr)) return false;
    p += written;
    left -= written;
  }
  return true;
}

// The separator stays when it denotes a root: "C:\a.txt" gives "C:\", because "C:" alone would
// mean that drive's current directory. "C:\out\a.txt" gives "C:\out", and a bare name gives ".".
std::string directoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

}  // namespace

std::vector<std::string> loadTextLines(const std::string& path) {
  Handle file;
  // Other programs may have the file open for reading or writing meanwhile. The Handle closes it
  // on return and when cannot throws.
  file.h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file.h == INVALID_HANDLE_VALUE) cannot("open", path, GetLastError());
  std::string text;
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.h, buffer, sizeof buffer, &n, nullptr)) cannot("open", path, GetLastError());
    // A successful read of no bytes marks the end of the file.
    if (n == 0) break;
    text.append(buffer, n);
  }
  return splitTextLines(text);
}

namespace {

// Replaces the file with the text: not at all when it may not be written;
// through a temporary file beside it, moved over it once complete. Where the
// folder may not be written, a file that may be is written in place when the
// caller allows it.
void replaceWith(const std::string& path, const std::string& text, bool inPlaceInAClosedFolder) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    cannot("create", path, ERROR_ACCESS_DENIED);
  TemporaryFile temp;
  char name[MAX_PATH + 16];
  if (GetTempFileNameA(directoryOf(path).c_str(), "tly", 0, name) == 0) {
    const DWORD error = GetLastError();
    if (exists && inPlaceInAClosedFolder && error == ERROR_ACCESS_DENIED) {
      Handle file;
      file.h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file.h == INVALID_HANDLE_VALUE) cannot("create", path, GetLastError());
      if (!writeAll(file.h, text)) cannot("create", path, GetLastError());
      if (!file.close()) cannot("create", path, GetLastError());
      return;
    }
    cannot("create", path, error);
  }
  temp.path = name;
  Handle file;
  file.h = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file.h == INVALID_HANDLE_VALUE) cannot("create", path, GetLastError());
  if (!writeAll(file.h, text) || !FlushFileBuffers(file.h)) cannot("create", path, GetLastError());
  if (!file.close()) cannot("create", path, GetLastError());
  if (!MoveFileExA(name, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    cannot("create", path, GetLastError());
  temp.kept = true;
}

}  // namespace

void replaceFileBytes(const std::string& path, const std::string& bytes, InAClosedFolder closed) {
  replaceWith(path, bytes, closed == InAClosedFolder::WriteInPlace);
}

bool fileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A directory counts as no file, and so does a path whose attributes cannot be read.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool deleteFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

}  // namespace platform
