// The operating-system services of the identification layer on Windows:
// error texts from the system, the version resource of program files, the
// version record and bound threads.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <variant>
#include <vector>

#include "platform/module_version.h"
#include "platform/os_error.h"
#include "platform/os_version.h"
#include "platform/threads.h"

namespace {

TEST(OsError, MessageCarriesCodeAndSystemText) {
  EXPECT_EQ(platform::osErrorMessage(0), "A call to an OS function failed");
  // The text depends on the system's language, so the expected message is built from it and not
  // from a literal.
  const std::string text = platform::systemErrorText(ERROR_ACCESS_DENIED);
  ASSERT_FALSE(text.empty());
  // The system's text without its full stop and line break.
  EXPECT_NE(text.back(), '.');
  EXPECT_NE(text.back(), '\n');
  EXPECT_EQ(platform::osErrorMessage(ERROR_ACCESS_DENIED), "System Error.  Code: 5.\r\n" + text);
  // Nothing may come between this and the raise, as another system call could replace the last
  // error.
  SetLastError(ERROR_FILE_NOT_FOUND);
  try {
    platform::raiseLastOsError();
    ADD_FAILURE() << "nothing raised";
  } catch (const platform::OsError& e) {
    EXPECT_EQ(e.code(), ERROR_FILE_NOT_FOUND);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the language-dependent rest open.
    EXPECT_EQ(std::string(e.what()).rfind("System Error.  Code: 2.\r\n", 0), 0u) << e.what();
  }
  platform::clearLastOsError();
  EXPECT_EQ(GetLastError(), 0u);
}

// Holds a path in the temporary folder, made distinct by the process id. The file itself appears
// when a test writes to path(); the destructor deletes it, so streams on it must be closed by
// then, as Windows refuses to delete a file held open without delete sharing.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              (name + "." + std::to_string(GetCurrentProcessId()))) {}
  ~ScratchFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

TEST(VersionRecord, ReadFromTheProgramFilesVersionResource) {
  platform::VersionRecord record{};
  ASSERT_TRUE(platform::readVersionRecord(platform::runningModuleFileName(), record));
  // The upper 16 bits hold the first part and the lower the second, so 2 and 9 make 0x00020009.
  // The third part, 4, is in the upper half of the next word, whose lower half is not checked.
  EXPECT_EQ(record.fileVersionMS, (2u << 16) | 9u);
  EXPECT_EQ(record.fileVersionLS >> 16, 4u);
}

TEST(VersionRecord, FilesWithoutOne) {
  ScratchFile text("tiltyard-text"), truncated("tiltyard-truncated");
  std::ofstream(text.path()) << "not a program file\n";
  {
    // The program's first 4 KB: valid headers, but the resources lie beyond
    // the end of the file.
    std::ifstream in(platform::runningModuleFileName(), std::ios::binary);
    std::vector<char> head(4096);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Writes just the bytes that were read. The temporary stream closes at the end of this
    // statement, so the data is on file before the reader opens it.
    std::ofstream(truncated.path(), std::ios::binary).write(head.data(), in.gcount());
  }
  // A missing file and a folder join the two prepared files; for each the reader must return false
  // and not throw.
  for (const std::string& path : {text.path(), truncated.path(), std::string("C:\\nonexistent\\tiltyard.exe"),
                                  std::filesystem::temp_directory_path().string()}) {
    platform::VersionRecord record{};
    EXPECT_FALSE(platform::readVersionRecord(path, record)) << path;
  }
}

TEST(RunningModule, NamesTheProgramFile) {
  const std::string path = platform::runningModuleFileName();
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  EXPECT_EQ(std::filesystem::path(path).extension(), ".exe") << path;
}

TEST(OsVersion, TheSystemsOwnVersionRecord) {
  const platform::OsVersion version = platform::queryOsVersion();
  // Fatal on failure, because std::get below would throw on any other alternative.
  ASSERT_TRUE(std::holds_alternative<platform::WindowsVersion>(version));
  const auto& windows = std::get<platform::WindowsVersion>(version);
  EXPECT_EQ(windows.platformId, 2u);  // every system this runs on is of the NT line
  EXPECT_GE(windows.majorVersion, 5u);
  EXPECT_LE(windows.servicePack.size(), 128u);
}

TEST(PinnedThread, RunsOnItsProcessorOnly) {
  // The mask has one bit per processor: 0b101 allows processors 0 and 2, and only such processors
  // are tried.
  DWORD_PTR allowed = 0, system = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system));
  const unsigned n = std::min(platform::onlineLogicalProcessors(), 4u);
  std::vector<unsigned> processors;
  for (unsigned i = 0; i < n; ++i)
    if (allowed & (DWORD_PTR{1} << i)) processors.push_back(i);
  // An empty list would let the test pass without starting a thread.
  ASSERT_FALSE(processors.empty());

  struct Seen {
    // -1 means the thread has not reported yet; the wait below relies on no processor having that
    // number.
    std::atomic<int> cpu{-1};
  };
  std::vector<std::shared_ptr<Seen>> seen;
  for (unsigned p : processors) {
    // Owned by the thread's function as well as the test, so a late thread does not write to freed
    // memory.
    auto s = std::make_shared<Seen>();
    seen.push_back(s);
    platform::startPinnedThread(p, [s] { s->cpu = static_cast<int>(GetCurrentProcessorNumber()); });
  }
  // The five seconds are shared by all threads. A thread that never reports leaves -1, which fails
  // the comparison below instead of blocking the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (std::size_t i = 0; i < processors.size(); ++i) {
    while (seen[i]->cpu < 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(seen[i]->cpu, static_cast<int>(processors[i]));
  }
}

TEST(PinnedThread, ProcessorOutsideTheAllowedSetIsRefused) {
  std::atomic<bool> ran{false};
  // Both numbers lie beyond bit 31, the last one of a 32-bit mask. The refusal must reach the
  // caller as an OsError, not appear later in the thread.
  for (unsigned p : {32u, 5000u}) {
    try {
      platform::startPinnedThread(p, [&ran] { ran = true; });
      ADD_FAILURE() << "processor " << p << " accepted";
    } catch (const platform::OsError& e) {
      EXPECT_EQ(e.code(), ERROR_INVALID_PARAMETER) << p;
    }
  }
  // Shows that no refused call ran its body on some other processor instead.
  EXPECT_FALSE(ran);
}

}  // namespace
