#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/exception.h"

namespace platform {
namespace {

// The caller passes errno by value, because building the message may change it.
[[noreturn]] void cannot(const char* what, const std::string& path, int error) {
  throw Exception(std::string("Cannot ") + what + " file \"" + path + "\". " + std::strerror(error));
}

// Closes a descriptor and removes a temporary file unless it was kept.
struct TemporaryFile {
  std::string path;
  int fd = -1;
  bool kept = false;
  ~TemporaryFile() {
    if (fd >= 0) ::close(fd);
    if (!kept && !path.empty()) ::unlink(path.c_str());
  }
};

// write may take fewer bytes than offered, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated. After false, errno holds the reason.
bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::vector<std::string> loadTextLines(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) cannot("open", path, errno);
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may change errno.
      int error = errno;
      ::close(fd);
      cannot("open", path, error);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return splitTextLines(text);
}

namespace {

// Replaces the file with the text: through a symbolic link to its target,
// and not at all when it may not be written. A temporary file beside the
// target takes the text and the old file's mode and is renamed over it once
// complete. Where the folder may not be written, a file that may be is
// written in place when the caller allows it.
void replaceWith(const std::string& shownPath, const std::string& text, bool inPlaceInAClosedFolder) {
  std::string path = shownPath;
  const bool exists = ::access(path.c_str(), F_OK) == 0;
  if (exists) {
    if (::access(path.c_str(), W_OK) != 0) cannot("create", shownPath, errno);
    if (char* target = ::realpath(path.c_str(), nullptr)) {
      path = target;
      std::free(target);
    }
  }
  std::string directory = ".";
  if (std::size_t slash = path.rfind('/'); slash != std::string::npos)
    directory = slash == 0 ? "/" : path.substr(0, slash);
  TemporaryFile temp;
  temp.path = directory + "/.tiltyard-XXXXXX";
  std::vector<char> name(temp.path.begin(), temp.path.end());
  name.push_back('\0');
  temp.fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (temp.fd < 0) {
    const int error = errno;
    temp.path.clear();
    if (exists && inPlaceInAClosedFolder && (error == EACCES || error == EPERM)) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (fd < 0) cannot("create", shownPath, errno);
      const bool written = writeAll(fd, text);
      const int writeError = errno;
      if (::close(fd) != 0 || !written) cannot("create", shownPath, written ? errno : writeError);
      return;
    }
    cannot("create", shownPath, error);
  }
  temp.path = name.data();
  // Keep the permissions an existing file had; a new one gets the usual.
  struct stat old {};
  mode_t mode = 0666;
  if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (!writeAll(temp.fd, text) || ::fchmod(temp.fd, mode) != 0 || ::fsync(temp.fd) != 0)
    cannot("create", shownPath, errno);
  int fd = temp.fd;
  temp.fd = -1;
  if (::close(fd) != 0) cannot("create", shownPath, errno);
  if (::rename(temp.path.c_str(), path.c_str()) != 0) cannot("create", shownPath, errno);
  temp.kept = true;
}

}  // namespace

void replaceFileBytes(const std::string& path, const std::string& bytes, InAClosedFolder closed) {
  replaceWith(path, bytes, closed == InAClosedFolder::WriteInPlace);
}

bool fileExists(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links; a directory or device counts as no file.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool deleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace platform
