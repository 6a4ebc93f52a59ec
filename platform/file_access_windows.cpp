// On Windows the folder's access list decides, not its read-only attribute
// (which Explorer uses for its own purposes): the process's token is checked
// against it for the right to add a file.
#include "platform/file_access.h"

#include <windows.h>

#include <vector>

namespace platform {
namespace {

class Handle {
 public:
  Handle() = default;
  ~Handle() {
    if (handle_) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE* out() { return &handle_; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

// True unless the system says for certain that the token may not add a
// file; where it cannot say, the write itself will.
bool tokenMayAddFile(const std::string& folder) {
  const SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                                     DACL_SECURITY_INFORMATION;
  DWORD needed = 0;
  GetFileSecurityA(folder.c_str(), parts, nullptr, 0, &needed);
  if (needed == 0) return true;
  std::vector<unsigned char> descriptor(needed);
  if (!GetFileSecurityA(folder.c_str(), parts, descriptor.data(), needed, &needed)) return true;
  Handle process;
  Handle impersonation;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, process.out()) ||
      !DuplicateToken(process.get(), SecurityImpersonation, impersonation.out()))
    return true;
  GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
  DWORD wanted = FILE_ADD_FILE;
  MapGenericMask(&wanted, &mapping);
  PRIVILEGE_SET privileges{};
  DWORD privilegesLength = sizeof privileges;
  DWORD granted = 0;
  BOOL allowed = TRUE;
  if (!AccessCheck(descriptor.data(), impersonation.get(), wanted, &mapping, &privileges, &privilegesLength,
                   &granted, &allowed))
    return true;
  return allowed != FALSE;
}

}  // namespace

int folderWriteError(const std::string& folder) {
  const std::string name = folder.empty() ? "." : folder;
  const DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // A file in a folder that is missing has no path, as CreateFile says.
    const DWORD error = GetLastError();
    return static_cast<int>(error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error);
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return ERROR_DIRECTORY;
  return tokenMayAddFile(name) ? 0 : ERROR_ACCESS_DENIED;
}

namespace {

std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The folder's full path, with backslashes and in lower case, ending in one
// backslash, so that a folder and those inside it compare by prefix.
std::string comparable(const std::string& folder) {
  char full[MAX_PATH * 4];
  const DWORD length = GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
  std::string path = length > 0 && length < sizeof full ? std::string(full, length) : folder;
  for (char& c : path)
    if (c == '/') c = '\\';
  if (path.empty() || path.back() != '\\') path += '\\';
  return lowerCase(path);
}

// The Windows folder and the programs' folders, where an installed copy
// lives and only administrators write.
bool isSystemFolder(const std::string& folder) {
  const std::string path = comparable(folder);
  std::vector<std::string> systems;
  char buffer[MAX_PATH * 4];
  if (const UINT length = GetWindowsDirectoryA(buffer, sizeof buffer); length > 0 && length < sizeof buffer)
    systems.emplace_back(buffer, length);
  for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"})
    if (const DWORD length = GetEnvironmentVariableA(variable, buffer, sizeof buffer); length > 0 && length < sizeof buffer)
      systems.emplace_back(buffer, length);
  for (const std::string& system : systems)
    if (path.rfind(comparable(system), 0) == 0) return true;
  return false;
}

}  // namespace

bool folderIsUsersOwn(const std::string& folder) {
  const std::string name = folder.empty() ? "." : folder;
  return !isSystemFolder(name) && folderIsWritable(name);
}

std::string currentFolder() {
  const DWORD length = GetCurrentDirectoryA(0, nullptr);
  if (length == 0) return ".";
  std::string folder(length, '\0');
  const DWORD written = GetCurrentDirectoryA(length, folder.data());
  if (written == 0 || written >= length) return ".";
  folder.resize(written);
  return folder;
}

}  // namespace platform
