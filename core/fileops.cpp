/*
 * Asks about paths through error codes instead of exceptions, and copies a file by way of memory.
 */
#include "core/fileops.h"

#include "core/textfile.h"

#include <system_error>

namespace vm {
namespace fs = std::filesystem;

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool NothingAt(const fs::path& path) {
  std::error_code ec;
  // The link itself is examined, not its target, so a dangling link counts as something there.
  return fs::symlink_status(path, ec).type() == fs::file_type::not_found;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool CopyWholeFile(const fs::path& from, const fs::path& to) {
  auto bytes = IsRegularFile(from) ? ReadFileBytes(from) : std::nullopt;
  return bytes && WriteFileAtomic(to, *bytes);
}

}  // namespace vm
