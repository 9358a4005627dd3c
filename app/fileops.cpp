#include "app/fileops.h"

#include "core/textfile.h"

#include <system_error>

namespace vm {
namespace fs = std::filesystem;

bool fileExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool isRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool copyWholeFile(const fs::path& from, const fs::path& to) {
  auto bytes = isRegularFile(from) ? readFileBytes(from) : std::nullopt;
  return bytes && writeFileAtomic(to, *bytes);
}

}  // namespace vm
