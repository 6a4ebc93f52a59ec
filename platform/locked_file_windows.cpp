// The locked append on Windows: the file is opened shared for reading and
// writing, so that the other writers can open it too, and LockFileEx holds
// it exclusively over the whole range while one of them reads and appends.
#include "platform/locked_file.h"

#include <windows.h>

#include "platform/exception.h"
#include "platform/file_access.h"
#include "platform/os_error.h"

namespace platform {
namespace {

[[noreturn]] void cannot(const char* what, const std::string& path, DWORD error) {
  throw Exception(std::string("Cannot ") + what + " file \"" + path + "\". " +
                  systemErrorText(static_cast<int>(error)));
}
[[noreturn]] void notRegular(const std::string& path) {
  throw Exception("Cannot create file \"" + path + "\". Not a regular file");
}

HANDLE handleOf(void* handle) { return static_cast<HANDLE>(handle); }

// The lock covers every byte the file has or can get.
bool lockWholeFile(HANDLE file) {
  OVERLAPPED at{};
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at) != 0;
}
void unlockWholeFile(HANDLE file) {
  OVERLAPPED at{};
  UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &at);
}

// A device name (CON, NUL, COM1, \\.\pipe\...) or a folder is no report file.
bool isRegular(HANDLE file) {
  if (GetFileType(file) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(file, &info) != 0 &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool setLength(HANDLE file, std::uint64_t length) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(length);
  return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

// Opens the file for reading and writing, or throws as the constructor
// says.
HANDLE openForAppending(const std::string& path, DWORD disposition, bool exists) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (exists) {
      // Unreadable comes first, as when the old content is loaded.
      HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (reader == INVALID_HANDLE_VALUE) cannot("open", path, GetLastError());
      CloseHandle(reader);
    }
    cannot("create", path, error);
  }
  if (!isRegular(file)) {
    CloseHandle(file);
    notRegular(path);
  }
  return file;
}

std::string folderOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/:");
  if (separator == std::string::npos) return ".";
  // A file in a root keeps the root's separator; "C:name" is in the drive's
  // current folder, "C:".
  return path.substr(0, separator + (separator == 0 || path[separator] == ':' || path[separator - 1] == ':'));
}

}  // namespace

void checkLockedFileOpens(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) notRegular(path);
    CloseHandle(openForAppending(path, OPEN_EXISTING, true));
    return;
  }
  if (const int error = folderWriteError(folderOf(path))) cannot("create", path, static_cast<DWORD>(error));
}

LockedFile::LockedFile(const std::string& path) : path_(path) {
  // The name is looked at before anything is opened: opening a device or a
  // pipe can have effects of its own.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) notRegular(path);
  HANDLE file = openForAppending(path, OPEN_ALWAYS, exists);
  if (!lockWholeFile(file)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    cannot("create", path, error);
  }
  handle_ = file;
}

LockedFile::~LockedFile() {
  if (!handle_) return;
  unlockWholeFile(handleOf(handle_));
  CloseHandle(handleOf(handle_));
}

std::string LockedFile::readAll() {
  std::string text;
  char buffer[65536];
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(handleOf(handle_), start, nullptr, FILE_BEGIN))
    cannot("open", path_, GetLastError());
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(handleOf(handle_), buffer, sizeof buffer, &n, nullptr))
      cannot("open", path_, GetLastError());
    if (n == 0) break;
    text.append(buffer, n);
  }
  return text;
}

std::uint64_t LockedFile::size() const {
  LARGE_INTEGER length;
  if (!GetFileSizeEx(handleOf(handle_), &length)) cannot("open", path_, GetLastError());
  return static_cast<std::uint64_t>(length.QuadPart);
}

void LockedFile::append(const std::string& text) {
  const HANDLE file = handleOf(handle_);
  const std::uint64_t oldLength = size();
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(oldLength);
  DWORD error = 0;
  if (!SetFilePointerEx(file, end, nullptr, FILE_BEGIN)) error = GetLastError();
  const char* p = text.data();
  std::size_t left = text.size();
  while (error == 0 && left > 0) {
    const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(file, p, chunk, &written, nullptr)) {
      error = GetLastError();
    } else if (written == 0) {
      error = ERROR_DISK_FULL;  // a short write that makes no progress
    }
    p += written;
    left -= written;
  }
  if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
  if (error != 0) {
    setLength(file, oldLength);
    FlushFileBuffers(file);
    cannot("create", path_, error);
  }
}

}  // namespace platform
