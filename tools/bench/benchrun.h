#pragma once
// What every benchmark shares: the short run that CI makes (a few items, one round), the
// figure lines that the budget check (check_budgets.py) reads, and the end of a run that
// failed, which names the reason and exits with status 1 so that nothing passes silently.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace vm::bench {

// The shipped data folder of the source tree the benchmark was built from.
inline std::filesystem::path ShippedDataFolder() { return std::filesystem::path(VELMORA_SOURCE_DIR) / "data"; }

// True when the run is to be short: "--short" among the arguments, or VELMORA_BENCH_SHORT
// set to 1. "--short" is taken out of argv (argc lowered), so the benchmark reads its own
// arguments as before.
inline bool TakeShortFlag(int& argc, char** argv) {
  bool found = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--short") == 0) found = true;
    else argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  const char* env = std::getenv("VELMORA_BENCH_SHORT");
  return found || (env && std::strcmp(env, "1") == 0);
}

// The full count, or the few of a short run.
inline int CountFor(bool shortRun, int full, int few) { return shortRun ? few : full; }

// Ends the run: "<benchmark>: FAILED: <why>" on stderr, exit status 1.
[[noreturn]] inline void Fail(const std::string& why) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: FAILED: %s\n", program_invocation_short_name, why.c_str());
  std::exit(1);
}

// Fails the run with `why` unless `holds`.
inline void Require(bool holds, const std::string& why) {
  if (!holds) Fail(why);
}

// The line the budget check reads: "figure <name> <value>". A figure is a ratio of two
// times measured in the same run, so that it does not depend on the machine's speed.
inline void PrintFigure(const char* name, double value) {
  std::printf("figure %s %.4f\n", name, value);
}

}  // namespace vm::bench
