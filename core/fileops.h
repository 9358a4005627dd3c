#pragma once
// Small file steps of start-up and close that fail quietly: a test for presence, and a
// whole-file copy written through a temporary file.
#include <filesystem>

namespace vm {

bool FileExists(const std::filesystem::path& path);
// Nothing at all stands at the path: no file, folder or link. A path that cannot be asked
// about (a folder without access on the way) is not "nothing": what may stand there must not
// be written over with defaults.
bool NothingAt(const std::filesystem::path& path);
bool IsRegularFile(const std::filesystem::path& path);
// Copies a file whole over the target; false (and the target untouched) when it fails.
[[nodiscard]] bool CopyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace vm
