#pragma once
// Runs work in a child process that is killed in one gap between two writes (core/writegap.h),
// as a kill of the program there would: no handler, no destructor runs.
#include "core/writegap.h"

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace vm::testsupport {

// True when the child reached the gap and was killed there.
inline bool KilledInWriteGap(std::string_view gap, const std::function<void()>& work) {
  static std::string target;
  target = std::string(gap);
  const pid_t pid = ::fork();
  if (pid == 0) {
    WriteGapHookSlot() = [](std::string_view at) {
      if (at == target) ::raise(SIGKILL);
    };
    work();
    ::_exit(0);  // the gap was never reached
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace vm::testsupport
