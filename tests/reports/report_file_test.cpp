// Run blocks appended in place under the report file's own lock: every
// block of writers that finish together, nothing left behind by a write
// that fails or is killed, and the file's owner, mode and links untouched.
#include "reports/report_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/exception.h"
#include "platform/locked_file.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

constexpr uid_t kNobody = 65534;

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string crLf(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A run block whose every line names its writer.
Lines blockOf(const std::string& writer, int lines = 3) {
  Lines block{"[" + writer + "] Running \"tiltyard\" validation", "OS: \"x\". CPU :\"y / z\"."};
  for (int i = 0; i < lines; ++i) block.push_back(writer + "\t" + std::to_string(i) + "\tPassed");
  block.push_back("");
  return block;
}

// Runs body in a child process and returns its exit code (128 + signal when
// a signal ended it). An exception escaping body ends the child with 99.
int inChild(const std::function<int()>& body, bool asNobody = false) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (asNobody && geteuid() == 0 &&
        (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0))
      _exit(98);
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The message the append ends with or returns for its record, or "" when
// both were written.
std::string appendError(const std::string& path, const Lines& block, const std::string& record = {}) {
  try {
    return reports::appendRunBlock(path, block, record);
  } catch (const platform::Exception& e) {
    return e.what();
  }
}

// The same for the check before a batch.
std::string checkError(const std::string& path) {
  try {
    return reports::checkRunBlockFiles(path);
  } catch (const platform::Exception& e) {
    return e.what();
  }
}

class ReportFile : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tiltyard-reports-XXXXXX";
    dir_ = mkdtemp(pattern);
    chmod(dir_.c_str(), 0755);
  }
  void TearDown() override {
    chmod(dir_.c_str(), 0755);
    fs::remove_all(dir_);
  }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }
  Lines entries() const {
    Lines names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string dir_;
};

TEST_F(ReportFile, AppendsInPlaceAndEndsACutOffLastLineFirst) {
  struct Case {
    const char* old;  // nullptr: no file yet
    const char* kept;
  };
  const Lines block = blockOf("new");
  for (const Case& c : {Case{nullptr, ""}, Case{"", ""}, Case{"old\r\n\r\n", "old\r\n\r\n"},
                        Case{"old\r\nCompareStr", "old\r\nCompareStr\r\n"},
                        Case{"old\r", "old\r\n"}, Case{"old\n", "old\n"}}) {
    const std::string path = file("r.txt");
    fs::remove(path);
    if (c.old) writeBytes(path, c.old);
    ASSERT_EQ(appendError(path, block), "");
    EXPECT_EQ(bytesOf(path), c.kept + crLf(block)) << (c.old ? c.old : "(none)");
  }
  // A second block follows the first; the file is the same file throughout.
  const std::string path = file("r.txt");
  fs::create_hard_link(path, file("link.txt"));
  reports::appendRunBlock(path, blockOf("second"));
  EXPECT_EQ(bytesOf(file("link.txt")), "old\n" + crLf(block) + crLf(blockOf("second")));
  EXPECT_EQ(entries(), (Lines{"link.txt", "r.txt"}));
}

TEST_F(ReportFile, ANameThatLeadsToNoRegularFileIsRefusedAndLeftAsItIs) {
  ASSERT_EQ(mkfifo(file("pipe").c_str(), 0644), 0);
  fs::create_directory(file("folder.txt"));
  fs::create_symlink("/dev/null", file("null.txt"));
  fs::create_symlink(file("pipe"), file("pipe.txt"));
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = file("socket.txt");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  for (const char* name : {"pipe", "pipe.txt", "null.txt", "socket.txt", "folder.txt", "/dev/null"}) {
    const std::string path = name[0] == '/' ? name : file(name);
    EXPECT_EQ(appendError(path, blockOf("new")),
              "Cannot create file \"" + path + "\". Not a regular file");
  }
  close(listener);
  EXPECT_TRUE(fs::is_fifo(file("pipe")));
  EXPECT_EQ(fs::read_symlink(file("null.txt")), "/dev/null");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink(file("pipe.txt")));
  EXPECT_TRUE(fs::is_empty(file("folder.txt")));
  EXPECT_EQ(entries(), (Lines{"folder.txt", "null.txt", "pipe", "pipe.txt", "socket.txt"}));

  // The record's name is held to the same rule; the block stays.
  writeBytes(file("r.txt"), "old\r\n");
  fs::create_symlink("/dev/null", file("r.jsonl"));
  EXPECT_EQ(appendError(file("r.txt"), blockOf("new"), "{}"),
            "Cannot create file \"" + file("r.jsonl") + "\". Not a regular file");
  EXPECT_EQ(bytesOf(file("r.txt")), "old\r\n" + crLf(blockOf("new")));
  EXPECT_EQ(fs::read_symlink(file("r.jsonl")), "/dev/null");
}

TEST_F(ReportFile, WritersThatFinishTogetherKeepEveryBlockWhole) {
  constexpr int kWriters = 8;
  const std::string path = file("r.txt");
  writeBytes(path, crLf(blockOf("old")));
  // The writers wait at a pipe until all of them exist, then append at once.
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t child = fork();
    if (child == 0) {
      close(gate[1]);
      char byte;
      if (read(gate[0], &byte, 1) != 0) _exit(3);
      _exit(appendError(path, blockOf("writer" + std::to_string(w), 2000), "{\"writer\":" + std::to_string(w) + "}").empty() ? 0 : 1);
    }
    writers.push_back(child);
  }
  close(gate[0]);
  close(gate[1]);
  for (pid_t child : writers) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Every block is there once and in one piece, the old one first, and the
  // record lines come in the same order as the blocks.
  const std::string text = bytesOf(path);
  std::string expected = crLf(blockOf("old"));
  const std::string records = bytesOf(file("r.jsonl"));
  std::size_t at = expected.size();
  for (std::size_t line = 0; line < static_cast<std::size_t>(kWriters); ++line) {
    const std::size_t open = records.find("{\"writer\":", line * 13);
    ASSERT_NE(open, std::string::npos) << records;
    const std::string writer = "writer" + std::string(1, records[open + 10]);
    const std::string block = crLf(blockOf(writer, 2000));
    ASSERT_EQ(text.compare(at, block.size(), block), 0) << "block " << line << " is not " << writer;
    at += block.size();
  }
  EXPECT_EQ(at, text.size());
  EXPECT_EQ(records.size(), static_cast<std::size_t>(kWriters) * 13);
}

TEST_F(ReportFile, AWriterWaitsForTheLockAndTakesTheFileThatHasTheNameThen) {
  const std::string path = file("r.txt");
  writeBytes(path, "old\r\n");
  // Another process holds the lock, then puts a new file in the old one's
  // place before it lets go, as C of another run does by deleting it.
  int locked[2], release[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(release), 0);
  std::fflush(nullptr);
  const pid_t holder = fork();
  if (holder == 0) {
    platform::LockedFile lock(path);
    char byte = 'L';
    if (write(locked[1], &byte, 1) != 1 || read(release[0], &byte, 1) != 1) _exit(1);
    fs::rename(path, file("old.txt"));
    writeBytes(path, "fresh\r\n");
    _exit(0);
  }
  char byte;
  ASSERT_EQ(read(locked[0], &byte, 1), 1);
  std::string error = "not run";
  std::thread writer([&] { error = appendError(path, blockOf("late")); });
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(bytesOf(path), "old\r\n") << "wrote without the lock";
  ASSERT_EQ(write(release[1], &byte, 1), 1);
  writer.join();
  waitpid(holder, nullptr, 0);
  for (int fd : {locked[0], locked[1], release[0], release[1]}) close(fd);
  EXPECT_EQ(error, "");
  EXPECT_EQ(bytesOf(path), "fresh\r\n" + crLf(blockOf("late")));
  EXPECT_EQ(bytesOf(file("old.txt")), "old\r\n");
}

TEST_F(ReportFile, AWriteCutShortIsTakenBackAndReported) {
  const std::string path = file("r.txt");
  const std::string old = crLf(blockOf("old"));
  writeBytes(path, old);
  // The file-size limit stands in for a full disk: the kernel takes part of
  // the block, then refuses the rest.
  const int code = inChild([&] {
    const rlimit limit{static_cast<rlim_t>(old.size() + 20), static_cast<rlim_t>(old.size() + 20)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    return appendError(path, blockOf("new", 100)) ==
                   "Cannot create file \"" + path + "\". File too large"
               ? 0
               : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(bytesOf(path), old);
  EXPECT_EQ(entries(), Lines{"r.txt"});

  // A record that cannot be written leaves the block, the result the user
  // asked for: here the record has already grown past the limit the block
  // still fits in.
  writeBytes(file("r.jsonl"), std::string(old.size() + 4000, 'x') + "\n");
  const int recordCode = inChild([&] {
    const rlimit limit{static_cast<rlim_t>(old.size() + 2000), static_cast<rlim_t>(old.size() + 2000)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    return appendError(path, blockOf("new"), "{\"run\":2}") ==
                   "Cannot create file \"" + file("r.jsonl") + "\". File too large"
               ? 0
               : 1;
  });
  EXPECT_EQ(recordCode, 0);
  EXPECT_EQ(bytesOf(path), old + crLf(blockOf("new")));
  EXPECT_EQ(fs::file_size(file("r.jsonl")), old.size() + 4001);
}

// The check before a batch foretells what the append after it will meet,
// in a folder the user may not write, and creates nothing itself.
TEST_F(ReportFile, TheCheckBeforeABatchForetellsTheAppendAndCreatesNothing) {
  struct Case {
    const char* name;
    int reportMode;  // -1: no report file
    int recordMode;  // -1: no record
    const char* reportError;  // thrown, with the report's name; nullptr: none
    const char* recordError;  // returned, with the record's name; nullptr: none
  };
  const Case cases[] = {
      {"missing", -1, -1, "Cannot create file \"%s\". Permission denied", nullptr},
      {"norecord", 0644, -1, nullptr, "Cannot create file \"%s\". Permission denied"},
      {"both", 0644, 0644, nullptr, nullptr},
      {"readonly", 0444, 0644, "Cannot create file \"%s\". Permission denied", nullptr},
      {"unreadable", 0200, -1, "Cannot open file \"%s\". Permission denied", nullptr},
      {"readonlyrecord", 0644, 0444, nullptr, "Cannot create file \"%s\". Permission denied"},
      {"unreadablerecord", 0644, 0200, nullptr, "Cannot open file \"%s\". Permission denied"},
  };
  const auto expected = [](const char* message, const std::string& path) {
    std::string text = message ? message : "";
    if (message) text.replace(text.find("%s"), 2, path);
    return text;
  };
  const auto place = [&](const std::string& path, int mode) {
    if (mode < 0) return;
    writeBytes(path, "old\n");
    if (geteuid() == 0) {
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
    chmod(path.c_str(), static_cast<mode_t>(mode));
  };
  for (const Case& c : cases) {
    place(file(std::string(c.name) + ".txt"), c.reportMode);
    place(file(std::string(c.name) + ".jsonl"), c.recordMode);
  }
  // A root run gives root up; the folder belongs to someone else then.
  if (geteuid() != 0) chmod(dir_.c_str(), 0555);
  const Lines before = entries();
  for (const Case& c : cases) {
    const std::string report = file(std::string(c.name) + ".txt");
    const std::string message =
        c.reportError ? expected(c.reportError, report) : expected(c.recordError, reports::recordFileName(report));
    EXPECT_EQ(inChild([&] { return checkError(report) == message ? 0 : 1; }, true), 0) << c.name;
    EXPECT_EQ(entries(), before) << c.name;
    EXPECT_EQ(inChild([&] { return appendError(report, blockOf("new"), "{}") == message ? 0 : 1; }, true), 0)
        << c.name;
  }
  chmod(dir_.c_str(), 0755);
  EXPECT_EQ(entries(), before);

  // Where the user may write, a missing report and record are no fault, and
  // a missing folder is named as creating the file would name it.
  EXPECT_EQ(checkError(file("new.txt")), "");
  EXPECT_EQ(checkError(file("none/new.txt")),
            "Cannot create file \"" + file("none/new.txt") + "\". No such file or directory");
  fs::create_symlink("/dev/null", file("null.txt"));
  EXPECT_EQ(checkError(file("null.txt")), "Cannot create file \"" + file("null.txt") + "\". Not a regular file");
  EXPECT_EQ(entries(), [&] {
    Lines names = before;
    names.push_back("null.txt");
    std::sort(names.begin(), names.end());
    return names;
  }());
}

TEST_F(ReportFile, TheRecordLineFollowsTheBlockOnALineOfItsOwn) {
  const std::string path = file("CompareStr_2.9.4_Validation_Yonah.txt");
  EXPECT_EQ(reports::recordFileName(path), file("CompareStr_2.9.4_Validation_Yonah.jsonl"));
  EXPECT_EQ(reports::recordFileName("v2.0/report"), "v2.0/report.jsonl");
  writeBytes(reports::recordFileName(path), "{\"run\":1}");  // its line break lost
  reports::appendRunBlock(path, blockOf("new"), "{\"run\":2}");
  reports::appendRunBlock(path, blockOf("newer"));  // no record: none is added
  EXPECT_EQ(bytesOf(reports::recordFileName(path)), "{\"run\":1}\n{\"run\":2}\n");
  EXPECT_EQ(bytesOf(path), crLf(blockOf("new")) + crLf(blockOf("newer")));
}

// What an ordinary user may do: the old content must be readable, the file
// writable; the folder need not be.
TEST_F(ReportFile, PermissionsOfTheFileDecideNotThoseOfTheFolder) {
  struct Case {
    const char* name;
    mode_t mode;
    const char* message;  // nullptr: appended
  };
  const std::string old = crLf(blockOf("old"));
  for (const Case& c : {Case{"writable.txt", 0644, nullptr},
                        Case{"unreadable.txt", 0200, "Cannot open file \"%s\". Permission denied"},
                        Case{"readonly.txt", 0444, "Cannot create file \"%s\". Permission denied"}}) {
    const std::string path = file(c.name);
    writeBytes(path, old);
    if (geteuid() == 0) {
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
    chmod(path.c_str(), c.mode);
  }
  // A root run gives root up; the folder belongs to someone else then.
  if (geteuid() != 0) chmod(dir_.c_str(), 0555);
  for (const Case& c : {Case{"writable.txt", 0644, nullptr},
                        Case{"unreadable.txt", 0200, "Cannot open file \"%s\". Permission denied"},
                        Case{"readonly.txt", 0444, "Cannot create file \"%s\". Permission denied"}}) {
    const std::string path = file(c.name);
    std::string expected;
    if (c.message) {
      expected = c.message;
      expected.replace(expected.find("%s"), 2, path);
    }
    EXPECT_EQ(inChild([&] { return appendError(path, blockOf("new")) == expected ? 0 : 1; }, true), 0)
        << c.name;
    chmod(path.c_str(), 0644);
    EXPECT_EQ(bytesOf(path), c.message ? old : old + crLf(blockOf("new"))) << c.name;
  }
  chmod(dir_.c_str(), 0755);
  EXPECT_EQ(entries(), (Lines{"readonly.txt", "unreadable.txt", "writable.txt"}));
}

TEST_F(ReportFile, RootAppendingToAnotherUsersReportKeepsOwnerModeAndLinks) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  const std::string path = file("r.txt");
  writeBytes(path, "old\r\n");
  ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  fs::create_hard_link(path, file("link.txt"));
  reports::appendRunBlock(path, blockOf("root"), "{}");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_nlink, 2u);
  EXPECT_EQ(bytesOf(file("link.txt")), "old\r\n" + crLf(blockOf("root")));
  // The user can go on appending.
  EXPECT_EQ(inChild([&] { return appendError(path, blockOf("user")).empty() ? 0 : 1; }, true), 0);
}

TEST_F(ReportFile, AWriterKilledAtAnyMomentLeavesNothingButItsReport) {
  const std::string path = file("r.txt");
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      for (int i = 0; i < 100000; ++i) reports::appendRunBlock(path, blockOf("w", 50), "{}");
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 17 * attempt));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Killed early, the record (or even the report) may not exist yet.
    for (const std::string& name : entries())
      EXPECT_TRUE(name == "r.txt" || name == "r.jsonl") << name << " left behind";
  }
  // Whatever the last kill cut off, the next block starts on a line of its own.
  reports::appendRunBlock(path, blockOf("after"));
  const std::string text = bytesOf(path);
  const std::string block = crLf(blockOf("after"));
  ASSERT_GE(text.size(), block.size());
  EXPECT_EQ(text.substr(text.size() - block.size()), block);
  EXPECT_EQ(text[text.size() - block.size() - 1], '\n');
}

TEST_F(ReportFile, TerminationRequestsWaitUntilTheBlockIsWhole) {
  const std::string path = file("r.txt");
  const Lines big = blockOf("big", 40000);  // about a megabyte: a write long enough to hit
  const std::string bigText = crLf(big);
  for (const int signal : {SIGTERM, SIGINT}) {
    fs::remove(path);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      for (int i = 0; i < 40; ++i) reports::appendRunBlock(path, big);
      _exit(0);
    }
    std::this_thread::sleep_for(30ms);
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(fs::file_size(path) % bigText.size(), 0u) << "a block was cut by signal " << signal;
  }
}

}  // namespace
