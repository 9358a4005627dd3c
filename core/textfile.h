#pragma once
// Whole-file reading and writing of the system's Windows-1251, CR LF text files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8text.h"

namespace vm {

using Lines = std::vector<std::string>;

// Why a file gave nothing, for readers whose messages tell the cases apart.
enum class ReadFailure {
  None,        // the file was read whole
  Missing,     // nothing stands at the path
  Unreadable,  // something stands there that cannot be read: no access, a folder, a read error
};
// The bytes or lines of a file with the reason when there are none.
struct BytesRead {
  std::string bytes;  // empty unless failure is None
  ReadFailure failure = ReadFailure::None;
  explicit operator bool() const { return failure == ReadFailure::None; }
};
struct LinesRead {
  Lines lines;  // empty unless failure is None
  ReadFailure failure = ReadFailure::None;
  explicit operator bool() const { return failure == ReadFailure::None; }
};
[[nodiscard]] BytesRead ReadFileBytesTellingWhy(const std::filesystem::path& path);
// The words that follow a file's name in a message of a failed read (UTF-8): "не найден"
// for a missing file, "не удается прочитать" for one that stands there but cannot be read.
Utf8Text ReadFailureWords(ReadFailure failure);
[[nodiscard]] LinesRead ReadLinesTellingWhy(const std::filesystem::path& path);

// The bytes of a file, or nothing when it cannot be read (missing, no access, a folder).
[[nodiscard]] std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// Lines split at CR LF (a lone LF is accepted too); a final line end adds no empty line.
[[nodiscard]] std::optional<Lines> ReadLines(const std::filesystem::path& path);
// The lines of a file a writer is about to rewrite: no lines when nothing stands at the
// path yet; nothing when something stands there that cannot be read, which a writer must
// never take for an empty file.
[[nodiscard]] std::optional<Lines> ReadLinesForRewrite(const std::filesystem::path& path);
Lines SplitLines(std::string_view text);
// The bytes end where a line ends (or there are none): every writer of the system ends its
// last line with CR LF, so a file that stops inside a line was cut off.
bool EndsWithLineEnd(std::string_view bytes);
std::string JoinLines(const Lines& lines);  // every line followed by CR LF

// Writes through a temporary file in the same folder that is renamed over the target,
// so the old file stays intact until the new one is complete. The temporary file has a
// name of its own ("<file>~velmora-<pid>-<n>.tmp"), is flushed to the disk before the
// rename and takes the permissions of the file it replaces. False when anything fails.
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
// The same, giving 0 or the errno of the failure.
[[nodiscard]] int WriteFileAtomicReporting(const std::filesystem::path& path, std::string_view bytes);
// Removes below the folder the temporary files of cut-off saves ("<file>~velmora-<pid>-<n>.tmp",
// a name no user gives a file) whose process ended or that nothing wrote for an hour. Names
// of any other form, "<file>.tmp<pid>-<n>" of earlier versions too, may be the user's and
// stay. The number removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);
// A line holding CR or LF would split into two lines of the file and shift every fixed
// column after it: such a list is refused whole (false) and the file stays as it was.
[[nodiscard]] bool WriteLines(const std::filesystem::path& path, const Lines& lines);
bool HoldsLineBreak(std::string_view line);

}  // namespace vm
