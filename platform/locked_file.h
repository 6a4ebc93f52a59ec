// A regular file held under an exclusive lock for appending: the report
// files' writers take turns on the file itself, and what one of them adds is
// either all there or not at all.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class LockedFile {
 public:
  // Opens the file, creating it (mode 0666 less the umask) when missing, and
  // waits for an exclusive lock on it; the kernel drops the lock when the
  // process ends, however it ends (on Windows: shared for reading and
  // writing, locked with LockFileEx over the whole range). Throws Exception:
  //   "Cannot create file "<path>". Not a regular file" when the name leads
  //   to a device, a pipe, a socket or a folder (nothing is opened then);
  //   "Cannot open file "<path>". <reason>" when it exists but cannot be read;
  //   "Cannot create file "<path>". <reason>" when it cannot be opened for
  //   writing or created.
  explicit LockedFile(const std::string& path);
  ~LockedFile();
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  // The whole content. Throws "Cannot open file "<path>". <reason>".
  std::string readAll();
  std::uint64_t size() const;
  // Writes the text at the end and forces it to the disk. A write or sync
  // that fails (a full disk, the file-size limit) cuts the file back to the
  // length it had and throws "Cannot create file "<path>". <reason>". A
  // termination request (SIGINT, SIGTERM, SIGHUP, SIGQUIT) arriving meanwhile
  // takes effect once the text is complete.
  void append(const std::string& text);

 private:
  std::string path_;
#if defined(_WIN32)
  void* handle_ = nullptr;  // the file's HANDLE
#else
  int fd_ = -1;
#endif
};

// Throws the Exception LockedFile(path) would throw when it can neither
// open nor create the file, and returns when it could; creates, locks and
// changes nothing. An existing file is opened for reading and writing and
// closed again; a missing one is judged by its folder.
void checkLockedFileOpens(const std::string& path);

}  // namespace platform
