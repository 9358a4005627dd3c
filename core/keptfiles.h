#pragma once
// The bytes of the files the program read or wrote, kept with the stamp of their version,
// so that a file is read from the disk again only when it changed there: by another
// program (its stamp differs), or by the program's own writer, which keeps what it wrote in
// place of what was kept. A file read within a moment of its last change is not kept: a
// second change in the same tick of the file-system clock, of the same size, would leave
// its stamp as it was. The text-file reader and writer use it; nothing else needs to.
#include "core/filestamp.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The kept bytes of the file when `stamp` is still the stamp they were kept under.
std::optional<std::string> KeptFileBytes(const std::filesystem::path& path, const FileStamp& stamp);
// Keeps the bytes read from a file whose stamp was `stamp` before and after the read;
// nothing is kept when the file changed within the last moment, or is very large.
void KeepReadBytes(const std::filesystem::path& path, const FileStamp& stamp, std::string_view bytes);
// Keeps the bytes the program has just written, under the stamp of the file they became.
void KeepWrittenBytes(const std::filesystem::path& path, const FileStamp& stamp, std::string_view bytes);

// The files read from the disk so far (a kept file handed back is no read), and the paths
// of the reads after the first `count` of them (the last 256 at most): what a command read.
std::uint64_t FilesReadFromDisk();
std::vector<std::filesystem::path> FilesReadFromDiskSince(std::uint64_t count);
void CountFileReadFromDisk(const std::filesystem::path& path);
// The times a file of this name (in any folder) was asked of the text-file reader so far,
// read from the disk or handed back kept: whether a command asked for it at all.
std::uint64_t FileAsks(const std::string& fileName);
void CountFileAsked(const std::filesystem::path& path);

}  // namespace vm
