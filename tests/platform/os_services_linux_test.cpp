// The operating-system services of the identification layer: error texts,
// the version record of program files, os-release and bound threads.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/module_version.h"
#include "platform/os_error.h"
#include "platform/os_version.h"
#include "platform/threads.h"

namespace {

TEST(OsError, MessageCarriesCodeAndSystemText) {
  // Code 0 means no error was recorded, so the message has neither a code nor a system text.
  EXPECT_EQ(platform::osErrorMessage(0), "A call to an OS function failed");
  EXPECT_EQ(platform::osErrorMessage(EACCES), "System Error.  Code: 13.\nPermission denied");
  // Set directly before the raise, since any library call in between could change errno.
  errno = ENOENT;
  try {
    platform::raiseLastOsError();
  } catch (const platform::OsError& e) {
    EXPECT_EQ(e.code(), ENOENT);
    EXPECT_STREQ(e.what(), "System Error.  Code: 2.\nNo such file or directory");
  }
}

// Names a file in the temporary folder, with the process id keeping parallel runs apart. The
// constructor creates nothing; a test writes the file through path(), and the destructor removes
// it, which does no harm if it was never written.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              (name + "." + std::to_string(::getpid()))) {}
  ~ScratchFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

TEST(VersionRecord, ReadFromTheProgramFile) {
  platform::VersionRecord record{};
  ASSERT_TRUE(platform::readVersionRecord(platform::runningModuleFileName(), record));
  // Each word packs two version parts, the first in the upper 16 bits: 2 and 9 give 0x00020009.
  // The next check takes the third part, 4, and leaves the fourth open.
  EXPECT_EQ(record.fileVersionMS, (2u << 16) | 9u);
  EXPECT_EQ(record.fileVersionLS >> 16, 4u);
}

TEST(VersionRecord, FilesWithoutOne) {
  ScratchFile text("tiltyard-text"), truncated("tiltyard-truncated"), forged("tiltyard-forged");
  std::ofstream(text.path()) << "not an ELF file\n";
  {
    // The program's first 4 KB: a valid header whose section table lies
    // beyond the end of the file.
    std::ifstream in(platform::runningModuleFileName(), std::ios::binary);
    std::vector<char> head(4096);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // gcount is the number of bytes really read, so a program shorter than 4 KB would not be
    // padded with zeros.
    std::ofstream(truncated.path(), std::ios::binary).write(head.data(), in.gcount());
  }
  {
    // The whole program with the record's signature spoiled (the reader's
    // own copy of the signature, in the program's constants, goes with it).
    std::ifstream in(platform::runningModuleFileName(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string signature(platform::kVersionRecordSignature, 8);
    ASSERT_NE(bytes.find(signature), std::string::npos);
    // Every copy has to go, or the reader could still find one. Overwriting the first byte stops
    // that copy from matching, so each new search from the start finds the next one; this ends
    // only because the signature does not itself begin with 'X'.
    for (std::size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature))
      bytes[at] = 'X';
    std::ofstream(forged.path(), std::ios::binary) << bytes;
  }
  // Besides the prepared files these are a system program without the record, a missing file and a
  // folder. Each must give false rather than an exception.
  for (const std::string& path :
       {std::string("/bin/sh"), text.path(), truncated.path(), forged.path(),
        std::string("/nonexistent/tiltyard"), std::string("/tmp")}) {
    platform::VersionRecord record{};
    EXPECT_FALSE(platform::readVersionRecord(path, record)) << path;
  }
}

TEST(OsRelease, PrettyNameFromTheFile) {
  struct Case {
    const char* text;
    const char* name;
  };
  // The rules covered: quotes of either kind are stripped, escaped quotes lose their backslash,
  // leading blanks and a trailing comment are ignored, the last assignment wins, and the key must
  // match as a whole. An empty or absent name becomes "Linux".
  const Case cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Fedora Linux 40'", "Fedora Linux 40"},
      {"PRETTY_NAME=Alpine", "Alpine"},
      {"  PRETTY_NAME=\"Say \\\"hi\\\"\"  # comment", "Say \"hi\""},
      {"PRETTY_NAME=\"first\"\nPRETTY_NAME=\"second\"", "second"},
      {"NAME=Debian\nXPRETTY_NAME=wrong", "Linux"},
      {"PRETTY_NAME=\"\"", "Linux"},
      {"", "Linux"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::prettyNameFromOsRelease(c.text), c.name) << c.text;
}

TEST(PinnedThread, RunsOnItsProcessorOnly) {
  cpu_set_t allowed;
  // The process may be confined to some processors, and only those can be pinned to.
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  const unsigned n = std::min(platform::onlineLogicalProcessors(), 4u);
  std::vector<unsigned> processors;
  for (unsigned i = 0; i < n; ++i)
    if (CPU_ISSET(i, &allowed)) processors.push_back(i);
  // With an empty list the loops below would pass without checking anything.
  ASSERT_FALSE(processors.empty());

  struct Seen {
    std::atomic<int> cpu{-1};
    std::atomic<int> setSize{-1};
  };
  std::vector<std::shared_ptr<Seen>> seen;
  for (unsigned p : processors) {
    // The thread and the test share ownership, so a thread that reports after the deadline still
    // writes to live memory.
    auto s = std::make_shared<Seen>();
    seen.push_back(s);
    platform::startPinnedThread(p, [s] {
      cpu_set_t mine;
      sched_getaffinity(0, sizeof mine, &mine);
      // Stored before cpu because the wait below watches cpu alone: once cpu is set, setSize is
      // set too.
      s->setSize = CPU_COUNT(&mine);
      s->cpu = sched_getcpu();
    });
  }
  // One deadline covers all threads together. If it passes, cpu is still -1 and the comparison
  // fails instead of the test hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (std::size_t i = 0; i < processors.size(); ++i) {
    while (seen[i]->cpu < 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(seen[i]->cpu, static_cast<int>(processors[i]));
    // A set of one shows that the thread is bound, not just running there by chance.
    EXPECT_EQ(seen[i]->setSize, 1);
  }
}

TEST(PinnedThread, ProcessorOutsideTheAllowedSetIsRefused) {
  std::atomic<bool> ran{false};
  // The first number lies past the processors online, the second past the 1024 that a cpu_set_t
  // holds.
  for (unsigned p : {platform::onlineLogicalProcessors() + 64, 5000u}) {
    try {
      platform::startPinnedThread(p, [&ran] { ran = true; });
      ADD_FAILURE() << "processor " << p << " accepted";
    } catch (const platform::OsError& e) {
      EXPECT_EQ(e.code(), EINVAL) << p;
    }
  }
  // The refusal must come without the body having run.
  EXPECT_FALSE(ran);
}

}  // namespace
