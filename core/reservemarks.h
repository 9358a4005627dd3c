#pragma once
// RESERVE\Marks: which bytes a reserve copy holds when it is whole, so that a copy cut at a
// line end, or another file put in its place, is told from the one shipped or written by the
// program, whatever its format says. One line per mark: the SHA-256 of the copy's bytes (64
// hex digits), a blank, the number of its lines, a blank, the copy's name under RESERVE
// ("cities.dat", "Исходные\cities.dat"). A copy may carry two marks while the program
// replaces it (the new one is marked before it is written, the old mark dropped after), so a
// kill between the two writes leaves either copy acceptable. The archive's copy has a record
// of its own (chartdata/deletedcharts.h).
#include "core/textfile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The mark of a copy's bytes.
struct CopyMark {
  std::string sha256;  // lower-case hex
  size_t lines = 0;    // as SplitLines counts them
  bool operator==(const CopyMark&) const = default;
};
CopyMark MarkOfBytes(std::string_view bytes);

// What a copy's bytes are, judged against the marks of its name.
enum class CopyIdentity {
  Marked,    // a mark names exactly these bytes: the copy is whole
  Other,     // the name has marks and none names these bytes: cut, changed or replaced outside
  Unmarked,  // the name has no mark (a folder of an older version): judged by its format alone
};
struct CopyJudgement {
  CopyIdentity identity = CopyIdentity::Unmarked;
  size_t markedLines = 0;  // Other: the lines of the (last) copy marked
};
CopyJudgement JudgeReserveCopy(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);

// Adds the mark of these bytes to those of the name (before the copy is written). False when
// the marks cannot be written: the copy must not be written then.
[[nodiscard]] bool AddReserveCopyMark(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);
// Leaves the mark of these bytes alone for the name (after the copy is written, or for a copy
// of an older folder found whole by its format).
[[nodiscard]] bool SetReserveCopyMark(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);

// The path of RESERVE\Marks in the folder.
std::filesystem::path ReserveMarksPath(const std::filesystem::path& folder);

}  // namespace vm
