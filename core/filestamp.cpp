#include "core/filestamp.h"

#include <atomic>

#include <sys/stat.h>

namespace vm {
namespace {

std::atomic<std::uint64_t>& writeCount() {
  static std::atomic<std::uint64_t> count{0};
  return count;
}

}  // namespace

std::uint64_t FilesWrittenByProgram() { return writeCount().load(); }
void CountFileWritten() { ++writeCount(); }

std::optional<FileStamp> FileStampOf(const std::filesystem::path& path) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return std::nullopt;
  FileStamp f;
  f.size = static_cast<std::uintmax_t>(s.st_size);
  f.modifiedNs = static_cast<std::int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
  f.fileNumber = static_cast<std::uint64_t>(s.st_ino);
  f.device = static_cast<std::uint64_t>(s.st_dev);
  f.programWrites = FilesWrittenByProgram();
  return f;
}

}  // namespace vm
