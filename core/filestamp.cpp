/*
 * Builds a file's stamp from stat and the program's own write count for that path. The counts live
 * in one process-wide map under a mutex, keyed by the path's normal form both when counting and
 * when looking up.
 */
#include "core/filestamp.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include <sys/stat.h>

namespace vm {
namespace {

struct WriteCounts {
  std::mutex guard;
  std::unordered_map<std::string, std::uint64_t> byPath;  // the path's normal form
};

WriteCounts& writeCounts() {
  static WriteCounts counts;
  return counts;
}

}  // namespace

std::uint64_t TimesWrittenByProgram(const std::filesystem::path& path) {
  WriteCounts& c = writeCounts();
  const std::lock_guard lock(c.guard);
  // Normalising is purely textual: "a/./b" and "a/b" share a count, a link and its target do not.
  const auto found = c.byPath.find(path.lexically_normal().native());
  return found == c.byPath.end() ? 0 : found->second;
}

void CountFileWritten(const std::filesystem::path& path) {
  WriteCounts& c = writeCounts();
  const std::lock_guard lock(c.guard);
  ++c.byPath[path.lexically_normal().native()];
}

std::optional<FileStamp> FileStampOf(const std::filesystem::path& path) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return std::nullopt;
  FileStamp f;
  f.size = static_cast<std::uintmax_t>(s.st_size);
  // 3 s and 5 ns give 3000000005.
  f.modifiedNs = static_cast<std::int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
  f.fileNumber = static_cast<std::uint64_t>(s.st_ino);
  f.device = static_cast<std::uint64_t>(s.st_dev);
  f.programWrites = TimesWrittenByProgram(path);
  return f;
}

}  // namespace vm
