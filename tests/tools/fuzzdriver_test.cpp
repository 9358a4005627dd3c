// The fuzz driver keeps the input that stopped a run, whatever stopped it (a sanitizer ends
// the process without a signal, a kill leaves no handler to run), and leaves nothing behind
// after a run without a fault.
#include "core/programfolder.h"
#include "core/textfile.h"
#include "tools/fuzz/fuzzdriver.h"

#include <csignal>
#include <cstdlib>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct ChildEnd {
  bool exited = false;
  int code = 0;  // the exit status, or the signal
};

// Runs the driver over the seeds in a child process whose current folder is `folder`. The
// reader ends the process at once on "exit" (as a sanitizer's report does: no signal) and
// kills it on "kill" (no handler can run).
ChildEnd runDriverInChild(const fs::path& folder, const std::vector<std::string>& seeds) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    fs::current_path(folder);
    const vm::fuzz::Target target{"probe", seeds, [](std::string_view input) {
                                    if (input != "exit" && input != "kill") return;
                                    std::error_code ec;
                                    fs::remove_all(vm::ProgramFolder::root(), ec);
                                    if (input == "kill") ::raise(SIGKILL);
                                    std::_Exit(7);
                                  }};
    std::string inputs = std::to_string(seeds.size());
    char* argv[] = {const_cast<char*>("fuzz_probe"), const_cast<char*>("--inputs"), inputs.data(), nullptr};
    const int code = vm::fuzz::RunDriver(3, argv, target);
    std::error_code ec;
    fs::remove_all(vm::ProgramFolder::root(), ec);  // the driver's scratch folder
    std::_Exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
  return {false, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
}

std::vector<fs::path> filesOf(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  return files;
}

TEST(FuzzDriver, TheInputThatStoppedTheRunIsKeptAndAFaultlessRunLeavesNothing) {
  struct Case {
    std::vector<std::string> seeds;
    ChildEnd end;
    const char* kept;  // the crash file's bytes, or nullptr for none
  };
  const Case cases[] = {
      {{"first", "second"}, {true, 0}, nullptr},
      {{"first", "exit", "third"}, {true, 7}, "exit"},
      {{"first", "kill"}, {false, SIGKILL}, "kill"},
  };
  for (const Case& c : cases) {
    char pattern[] = "/tmp/velmora-fuzzdriver-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    const ChildEnd end = runDriverInChild(folder, c.seeds);
    EXPECT_EQ(end.exited, c.end.exited) << c.seeds.back();
    EXPECT_EQ(end.code, c.end.code) << c.seeds.back();
    const std::vector<fs::path> files = filesOf(folder);
    if (!c.kept) {
      EXPECT_TRUE(files.empty()) << files.front();
    } else {
      ASSERT_EQ(files.size(), 1u) << c.seeds.back();
      EXPECT_TRUE(files[0].filename().string().starts_with("crash-probe-")) << files[0];
      EXPECT_EQ(vm::ReadFileBytes(files[0]), std::string(c.kept));
    }
    fs::remove_all(folder);
  }
}

// A killed run leaves its scratch folder behind (no handler runs): the next run of the same
// fuzzer removes it at its start; the folders of running processes, of other fuzzers and of
// other names stay.
TEST(FuzzDriver, TheNextRunRemovesTheScratchFoldersOfKilledRunsOfItsOwn) {
  const pid_t ended = ::fork();
  if (ended == 0) std::_Exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  const fs::path parent = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  const std::string self = program_invocation_short_name;  // the fuzzer's name for the driver
  const std::string endedPid = std::to_string(ended), runningPid = std::to_string(::getppid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {"velmora-" + self + "-" + endedPid + "-stale1", true},
      {"velmora-" + self + "-" + runningPid + "-running", false},
      {"velmora-fuzz_other-" + endedPid + "-other", false},
      {"velmora-" + self + "-x" + endedPid + "-nopid", false},
      {"velmora-fuzz-" + endedPid + "-oldnaming", false},
  };
  for (const Case& c : cases) {
    fs::create_directories(parent / c.name);
    std::ofstream(parent / c.name / "Z") << "1\r\n";
  }
  char pattern[] = "/tmp/velmora-fuzzdriver-test-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const ChildEnd end = runDriverInChild(pattern, {"first"});
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.code, 0);
  for (const Case& c : cases) {
    EXPECT_EQ(fs::exists(parent / c.name), !c.removed) << c.name;
    std::error_code ec;
    fs::remove_all(parent / c.name, ec);
  }
  fs::remove_all(pattern);
}

}  // namespace
