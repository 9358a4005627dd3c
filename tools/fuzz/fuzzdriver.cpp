#include "tools/fuzz/fuzzdriver.h"

#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/time.h>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <signal.h>

// Built with a sanitizer, its report ends the run: the input is kept first.
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_FUZZ_DEATH_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_FUZZ_DEATH_CALLBACK 1
#endif
#endif
#ifdef VELMORA_FUZZ_DEATH_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace vm::fuzz {
namespace {

namespace fs = std::filesystem;

// The input being run and the file that holds it while it runs: written before every run
// and removed when the whole run ends without a fault, so whatever stops the process (a
// sanitizer's report, a signal, a hang, a kill) leaves the last input behind.
std::string gCurrent;
char gCrashFile[256] = "";
int gCrashFd = -1;

// The note after a fault; only calls that are safe when the process is about to end.
void noteKeptInput() {
  if (gCrashFd < 0) return;
  const char note[] = "\nThe input is kept in ";
  (void)!::write(2, note, sizeof note - 1);
  (void)!::write(2, gCrashFile, std::strlen(gCrashFile));
  (void)!::write(2, "\n", 1);
}

// One file per run, overwritten in place: no file is created or renamed per input.
bool openCrashFile(const char* name) {
  std::snprintf(gCrashFile, sizeof gCrashFile, "crash-%s-%d.bin", name, static_cast<int>(::getpid()));
  gCrashFd = ::open(gCrashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (gCrashFd < 0) std::fprintf(stderr, "fuzz_%s: cannot write %s in the current folder\n", name, gCrashFile);
  return gCrashFd >= 0;
}

bool keepInput(std::string_view input) {
  size_t done = 0;
  while (done < input.size()) {
    const ssize_t n = ::pwrite(gCrashFd, input.data() + done, input.size() - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return ::ftruncate(gCrashFd, static_cast<off_t>(input.size())) == 0;
}

void removeCrashFile() {
  ::close(gCrashFd);
  gCrashFd = -1;
  ::unlink(gCrashFile);
}

void onHang(int) {
  const char note[] = "\nOne input ran longer than the hang limit.";
  (void)!::write(2, note, sizeof note - 1);
  noteKeptInput();
  std::_Exit(3);
}

void onFatalSignal(int signal) {
  noteKeptInput();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

std::uint64_t next(std::uint64_t& state) {
  // xorshift64*: a fixed sequence for a given seed, so a run can be repeated.
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 2685821657736338717ULL;
}

size_t below(std::uint64_t& state, size_t n) { return n == 0 ? 0 : static_cast<size_t>(next(state) % n); }

// Numbers a hostile or damaged file puts where a field's number belongs.
const char* const kExtremes[] = {"2147483647", "-2147483648", "2147483648", "9223372036854775807",
                                 "-9223372036854775808", "153722867280912931", "99999999999999999999",
                                 "0", "-1", "4294967296", "1e308", "-0", "99", "00", "199x", "nan", "inf"};

std::string replaceNumber(std::string input, std::uint64_t& state) {
  // The digit run at a random place, or a random place, gets an extreme number.
  if (input.empty()) return kExtremes[below(state, std::size(kExtremes))];
  size_t at = below(state, input.size());
  size_t end = at;
  while (end < input.size() && std::isdigit(static_cast<unsigned char>(input[end]))) ++end;
  return input.substr(0, at) + kExtremes[below(state, std::size(kExtremes))] + input.substr(end);
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  std::string out;
  size_t at = 0;
  for (size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size())
    out += text.substr(at, hit - at) + std::string(to);
  return out + text.substr(at);
}

}  // namespace

std::string Mutate(std::string input, const std::vector<std::string>& seeds, std::uint64_t& state) {
  const size_t size = input.size();
  switch (below(state, 16)) {
    case 0:  // cut short
      input.resize(below(state, size + 1));
      break;
    case 1:  // random bytes written over
      for (size_t i = 0, n = 1 + below(state, 16); i < n && size > 0; ++i)
        input[below(state, size)] = static_cast<char>(next(state));
      break;
    case 2: {  // random bytes put in
      std::string bytes;
      for (size_t i = 0, n = 1 + below(state, 32); i < n; ++i) bytes += static_cast<char>(next(state));
      input.insert(below(state, size + 1), bytes);
      break;
    }
    case 3:  // NUL bytes
      input.insert(below(state, size + 1), std::string(1 + below(state, 4), '\0'));
      break;
    case 4:  // one line of 200,000 characters
      input.insert(below(state, size + 1), std::string(200000, static_cast<char>('0' + below(state, 75))));
      break;
    case 5:  // CR-only line ends
      input = replaceAll(input, "\r\n", "\r");
      break;
    case 6:  // LF-only line ends
      input = replaceAll(input, "\r\n", "\n");
      break;
    case 7:  // UTF-8 instead of Windows-1251
      input = Cp1251ToUtf8(input);
      break;
    case 8:
    case 9:  // an extreme number
      input = replaceNumber(input, state);
      break;
    case 10: {  // lines shuffled
      Lines lines = SplitLines(input);
      for (size_t i = lines.size(); i > 1; --i) std::swap(lines[i - 1], lines[below(state, i)]);
      input = JoinLines(lines);
      break;
    }
    case 11: {  // a line repeated or dropped
      Lines lines = SplitLines(input);
      if (lines.empty()) break;
      const size_t at = below(state, lines.size());
      if (next(state) & 1) lines.insert(lines.begin() + static_cast<long>(at), lines[at]);
      else lines.erase(lines.begin() + static_cast<long>(at));
      input = JoinLines(lines);
      break;
    }
    case 12: {  // spliced with another seed
      if (seeds.empty()) break;
      const std::string& other = seeds[below(state, seeds.size())];
      input = input.substr(0, below(state, size + 1)) + other.substr(below(state, other.size() + 1));
      break;
    }
    case 13:  // bits flipped
      for (size_t i = 0, n = 1 + below(state, 8); i < n && size > 0; ++i)
        input[below(state, size)] ^= static_cast<char>(1 << below(state, 8));
      break;
    case 14:  // a byte of a line, or a field, blanked
      if (size > 0) input[below(state, size)] = ' ';
      break;
    default:  // nothing at all, or one of the bytes that end lines
      input = below(state, 4) == 0 ? std::string() : input + std::string(1, "\r\n\x1A\x7F"[below(state, 4)]);
      break;
  }
  return input;
}

std::vector<std::string> SeedsFromFolder(const fs::path& folder, size_t maxFiles, size_t maxBytes) {
  std::vector<std::string> seeds;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (seeds.size() >= maxFiles) break;
    if (auto bytes = ReadFileBytes(entry.path())) seeds.push_back(bytes->substr(0, maxBytes));
  }
  return seeds;
}

int RemoveStaleScratchFolders(const fs::path& parent, std::string_view program) {
  const std::string prefix = "velmora-" + std::string(program) + "-";
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(parent, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix) || !entry.is_directory(ec)) continue;
    // velmora-<program>-<pid>-XXXXXX: the digits up to the next '-' are the run's process.
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos) continue;
    const std::string digits = rest.substr(0, dash);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) || digits.size() > 9)
      continue;
    const auto pid = static_cast<pid_t>(std::atol(digits.c_str()));
    if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;  // running, or not ours to judge
    if (fs::remove_all(entry.path(), ec) > 0 && !ec) ++removed;
  }
  return removed;
}

const std::string& ScratchFolder() {
  static const std::string folder = [] {
    // In memory where the system has such a folder: the program's writers flush every
    // file to the disk, which would otherwise make most of a run's time.
    const fs::path parent = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    const std::string program = program_invocation_short_name;
    RemoveStaleScratchFolders(parent, program);
    std::string pattern =
        (parent / ("velmora-" + program + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    const char* made = ::mkdtemp(pattern.data());
    const std::string root = made ? made : "/tmp";
    ProgramFolder::setRoot(root);
    std::atexit([] { std::error_code ec; fs::remove_all(ProgramFolder::root(), ec); });
    return root;
  }();
  return folder;
}

void PutFile(const std::string& relative, std::string_view bytes) {
  const fs::path path = fs::path(ScratchFolder()) / relative;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int RunDriver(int argc, char** argv, const Target& target) {
  double seconds = 180;
  long long maxInputs = -1;
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  unsigned hangSeconds = 10;
  std::string replay;
  bool seedsOnly = false;
  if (argc == 2 && std::string(argv[1]) == "--seeds") {
    seedsOnly = true;
    argc = 1;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--seconds") seconds = std::atof(value.c_str());
    else if (option == "--inputs") maxInputs = std::atoll(value.c_str());
    else if (option == "--seed") state ^= std::strtoull(value.c_str(), nullptr, 10) * 0xD1B54A32D192ED03ULL + 1;
    else if (option == "--hang-seconds") hangSeconds = static_cast<unsigned>(std::atoi(value.c_str()));
    else if (option == "--replay") replay = value;
    else {
      std::fprintf(stderr, "usage: %s [--seconds N] [--inputs N] [--seed N] [--hang-seconds N] [--replay FILE] | --seeds\n",
                   argv[0]);
      return 2;
    }
  }
  (void)ScratchFolder();
#ifdef VELMORA_FUZZ_DEATH_CALLBACK
  __sanitizer_set_death_callback(noteKeptInput);
#endif
  for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(s, onFatalSignal);
  // A hang is measured in processor time, so a busy machine slowing every input down is not
  // taken for one; an input that waits without working is caught by the wall clock, later.
  std::signal(SIGPROF, onHang);
  std::signal(SIGALRM, onHang);

  if (!replay.empty()) {
    gCurrent = ReadFileBytes(replay).value_or(std::string());
    target.run(gCurrent);
    std::printf("fuzz_%s: %s ran without a fault\n", target.name, replay.c_str());
    return 0;
  }
  if (!openCrashFile(target.name)) return 2;

  // The seeds first as they are, then mutations of seeds and of earlier inputs.
  if (seedsOnly) {
    // A fuzzer without seeds has lost its inputs (a moved data file): the quick test says so.
    if (target.seeds.empty()) {
      std::fprintf(stderr, "fuzz_%s: no seed inputs\n", target.name);
      removeCrashFile();
      return 2;
    }
    maxInputs = static_cast<long long>(target.seeds.size());
  }
  std::vector<std::string> pool = target.seeds;
  if (pool.empty()) pool.push_back(std::string());
  const auto start = std::chrono::steady_clock::now();
  long long inputs = 0;
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  for (;; ++inputs) {
    if ((maxInputs >= 0 && inputs >= maxInputs) || (maxInputs < 0 && elapsed() >= seconds)) break;
    if (static_cast<size_t>(inputs) < target.seeds.size()) {
      gCurrent = target.seeds[static_cast<size_t>(inputs)];
    } else {
      gCurrent = pool[below(state, pool.size())];
      for (size_t m = 0, n = 1 + below(state, 4); m < n; ++m) gCurrent = Mutate(std::move(gCurrent), target.seeds, state);
      if (gCurrent.size() > 4 * 1024 * 1024) gCurrent.resize(4 * 1024 * 1024);
      // Some inputs go on being mutated: damage on damage.
      if (below(state, 8) == 0 && gCurrent.size() < 256 * 1024) {
        if (pool.size() < 256) pool.push_back(gCurrent);
        else if (pool.size() > target.seeds.size())
          pool[target.seeds.size() + below(state, pool.size() - target.seeds.size())] = gCurrent;
      }
    }
    if (!keepInput(gCurrent)) {
      std::fprintf(stderr, "fuzz_%s: cannot write %s\n", target.name, gCrashFile);
      return 2;
    }
    itimerval cpuLimit{};
    cpuLimit.it_value.tv_sec = hangSeconds;
    ::setitimer(ITIMER_PROF, &cpuLimit, nullptr);
    ::alarm(hangSeconds * 10);
    target.run(gCurrent);
    ::alarm(0);
    cpuLimit.it_value.tv_sec = 0;
    ::setitimer(ITIMER_PROF, &cpuLimit, nullptr);
    if (inputs > 0 && inputs % 20000 == 0)
      std::fprintf(stderr, "fuzz_%s: %lld inputs, %.0f s\n", target.name, inputs, elapsed());
  }
  removeCrashFile();
  std::printf("fuzz_%s: %lld inputs in %.0f s, 0 faults\n", target.name, inputs, elapsed());
  return 0;
}

}  // namespace vm::fuzz
