#pragma once
// What tells a file's new version from the one read before: its size, modification time
// and file number, and the count of the program's own writes of that file so far. The
// file-system clock ticks coarsely and file numbers are reused, so a rewrite by the program
// within one tick is caught by the count; a change by another program at human pace by
// the time and size. Writing one file leaves the stamps of the others as they were.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace vm {

struct FileStamp {
  std::uintmax_t size = 0;
  std::int64_t modifiedNs = 0;  // modification time, nanoseconds since 1970
  std::uint64_t fileNumber = 0;
  std::uint64_t device = 0;
  std::uint64_t programWrites = 0;  // TimesWrittenByProgram(path) when the stamp was taken
  bool operator==(const FileStamp&) const = default;
};

// Nothing when the file does not exist or cannot be examined.
std::optional<FileStamp> FileStampOf(const std::filesystem::path& path);

// The program's own writes of a file (by its path as written): the text-file writer counts
// every file it writes.
std::uint64_t TimesWrittenByProgram(const std::filesystem::path& path);
void CountFileWritten(const std::filesystem::path& path);

}  // namespace vm
