#pragma once
// The driver the file-reader fuzzers share. Each fuzzer (one per reader, tools/fuzz/*.cpp)
// names its seeds, valid inputs of its format, and the reader calls one input goes
// through; the driver mutates the seeds the ways damaged files look (cut short, random
// and NUL bytes, 200,000-character lines, CR-only and LF-only line ends, UTF-8 instead of
// Windows-1251, extreme numbers, shuffled and repeated lines) and runs them for a while.
// Built with the sanitizer build, any memory error, undefined behaviour or hang stops the
// run. Each input is written to crash-<fuzzer>-<pid>.bin before it runs and the file is
// removed after a run without a fault, so the input that stopped a run is there for
// --replay whatever stopped it.
//
//   fuzz_<reader> [--seconds N] [--inputs N] [--seed N] [--hang-seconds N] [--replay FILE]
//   fuzz_<reader> --seeds    (runs the seeds alone, once each: the quick test of the build)
//
// Built with clang's libFuzzer instead (-DVELMORA_LIBFUZZER -fsanitize=fuzzer), the same
// fuzzer is a libFuzzer target: LLVMFuzzerTestOneInput runs the reader calls.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vm::fuzz {

struct Target {
  const char* name;                                 // "archive"
  std::vector<std::string> seeds;                   // valid inputs of the format
  std::function<void(std::string_view input)> run;  // the reader calls of one input
};

// The files of a folder as seeds: at most `maxFiles` of them, each cut to `maxBytes`.
std::vector<std::string> SeedsFromFolder(const std::filesystem::path& folder, size_t maxFiles, size_t maxBytes);

// One mutation of an input, with the seeds for splicing; deterministic for a given state.
std::string Mutate(std::string input, const std::vector<std::string>& seeds, std::uint64_t& state);

// The plain driver: runs mutated inputs until the time or the count is reached and prints
// "fuzz_<name>: <inputs> inputs in <s> s, 0 faults" (a fault ends the run before).
int RunDriver(int argc, char** argv, const Target& target);

// A program folder of the fuzzer's own in a temporary directory (made the program folder
// for the whole run), for the readers that read their files from it. It is named
// velmora-<program>-<pid>-XXXXXX, in /dev/shm where the system has it, else in /tmp, and
// removed when the run ends; a run that is killed cannot remove it.
const std::string& ScratchFolder();
// Removes from `parent` the scratch folders of earlier runs of `program` whose process has
// ended (killed runs); those of running processes and of other programs stay. Gives the
// count removed.
int RemoveStaleScratchFolders(const std::filesystem::path& parent, std::string_view program);
// Writes the bytes into a file of the scratch folder (a path relative to it, '/' between
// folders), without the flush of the program's own writer: fast enough for every input.
void PutFile(const std::string& relative, std::string_view bytes);

}  // namespace vm::fuzz

// The entry points of a fuzzer: `makeTarget` builds its Target once.
#ifdef VELMORA_LIBFUZZER
#define VELMORA_FUZZER(makeTarget)                                                    \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    static const vm::fuzz::Target target = makeTarget();                              \
    target.run(std::string_view(reinterpret_cast<const char*>(data), size));          \
    return 0;                                                                         \
  }
#else
#define VELMORA_FUZZER(makeTarget) \
  int main(int argc, char** argv) { return vm::fuzz::RunDriver(argc, argv, makeTarget()); }
#endif
