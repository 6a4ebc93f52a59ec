// Large-file offsets: a report may outgrow 2 GiB on a 32-bit build.
#define _FILE_OFFSET_BITS 64

#include "platform/locked_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/exception.h"
#include "platform/file_access.h"

namespace platform {
namespace {

[[noreturn]] void cannot(const char* what, const std::string& path, const std::string& reason) {
  throw Exception(std::string("Cannot ") + what + " file \"" + path + "\". " + reason);
}
[[noreturn]] void cannot(const char* what, const std::string& path, int error) {
  cannot(what, path, std::strerror(error));
}
[[noreturn]] void notRegular(const std::string& path) { cannot("create", path, "Not a regular file"); }

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// While a block is written, a request to end the process waits until the
// block is complete, and the file-size limit makes the write fail instead of
// killing the process half-way. Dispositions are process-wide, so this
// holds whichever thread the signal would have gone to.
constexpr int kDeferredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::atomic<int> deferredSignal{0};

void rememberSignal(int signal) { deferredSignal.store(signal); }

class WriteWithoutInterruption {
 public:
  WriteWithoutInterruption() {
    deferredSignal.store(0);
    struct sigaction defer {};
    defer.sa_handler = rememberSignal;
    sigemptyset(&defer.sa_mask);
    for (std::size_t i = 0; i < std::size(kDeferredSignals); ++i) {
      sigaction(kDeferredSignals[i], nullptr, &previous_[i]);
      // A signal the process ignores or handles itself keeps its way.
      deferred_[i] = !(previous_[i].sa_flags & SA_SIGINFO) && previous_[i].sa_handler == SIG_DFL;
      if (deferred_[i]) sigaction(kDeferredSignals[i], &defer, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previousFileSize_);
  }
  ~WriteWithoutInterruption() {
    sigaction(SIGXFSZ, &previousFileSize_, nullptr);
    for (std::size_t i = 0; i < std::size(kDeferredSignals); ++i)
      if (deferred_[i]) sigaction(kDeferredSignals[i], &previous_[i], nullptr);
    if (const int signal = deferredSignal.exchange(0)) ::raise(signal);
  }
  WriteWithoutInterruption(const WriteWithoutInterruption&) = delete;
  WriteWithoutInterruption& operator=(const WriteWithoutInterruption&) = delete;

 private:
  struct sigaction previous_[std::size(kDeferredSignals)] {};
  bool deferred_[std::size(kDeferredSignals)] {};
  struct sigaction previousFileSize_ {};
};

// Opens the file for reading and appending, or throws as the constructor
// says.
int openForAppending(const std::string& path, int extraFlags, bool exists) {
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | extraFlags, 0666);
  if (fd >= 0) return fd;
  const int error = errno;
  if (exists) {
    // Unreadable comes first, as when the old content is loaded.
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (reader < 0) cannot("open", path, errno);
    ::close(reader);
  }
  cannot("create", path, error);
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void checkLockedFileOpens(const std::string& path) {
  struct stat named {};
  if (::stat(path.c_str(), &named) == 0) {
    if (!S_ISREG(named.st_mode)) notRegular(path);
    ::close(openForAppending(path, 0, true));
    return;
  }
  if (const int error = folderWriteError(folderOf(path))) cannot("create", path, error);
}

LockedFile::LockedFile(const std::string& path) : path_(path) {
  // The name is looked at before anything is opened: opening a device or a
  // pipe can have effects of its own.
  for (;;) {
    struct stat named {};
    const bool exists = ::stat(path.c_str(), &named) == 0;
    if (exists && !S_ISREG(named.st_mode)) notRegular(path);
    fd_ = openForAppending(path, O_CREAT, exists);
    struct stat opened {};
    if (::fstat(fd_, &opened) != 0) {
      const int error = errno;
      ::close(fd_);
      cannot("open", path, error);
    }
    if (!S_ISREG(opened.st_mode)) {
      ::close(fd_);
      notRegular(path);
    }
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd_);
      cannot("create", path, error);
    }
    // Another process may have removed or replaced the file while this one
    // waited for the lock: then the lock is on a file nobody will read
    // again, and the name's new file is the one to take.
    struct stat now {};
    if (::stat(path.c_str(), &now) == 0 && sameFile(now, opened)) break;
    ::close(fd_);
    fd_ = -1;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

LockedFile::~LockedFile() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

std::string LockedFile::readAll() {
  std::string text;
  char buffer[65536];
  for (off_t offset = 0;;) {
    const ssize_t n = ::pread(fd_, buffer, sizeof buffer, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      cannot("open", path_, errno);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
  return text;
}

std::uint64_t LockedFile::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) cannot("open", path_, errno);
  return static_cast<std::uint64_t>(st.st_size);
}

void LockedFile::append(const std::string& text) {
  const std::uint64_t oldLength = size();
  WriteWithoutInterruption uninterrupted;
  // One write for the whole text; the loop only goes round when the kernel
  // took part of it, and the next write then tells why.
  const char* p = text.data();
  std::size_t left = text.size();
  int error = 0;
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd_) != 0) error = errno;
  if (error != 0) {
    ::ftruncate(fd_, static_cast<off_t>(oldLength));
    ::fsync(fd_);
    cannot("create", path_, error);
  }
}

}  // namespace platform
