#include "chartdata/deletedcharts.h"

#include "core/fields.h"
#include "core/programfolder.h"
#include "core/reservemarks.h"

#include <algorithm>
#include <set>
#include <string>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;
namespace {

fs::path recordPath(const fs::path& folder) { return ProgramFolder::resolveUnder(folder, "RESERVE\\Deleted"); }

// The second line: the mark of the copy the record belongs to.
constexpr std::string_view kCopyMark = "copy ";
// Between a changed line and the line that replaced it.
constexpr char kReplacedBy = '\t';
// Far beyond any archive (at most 9999 charts), and never beyond an int.
constexpr long kMostCounted = 99999999;

struct Record {
  ProgramDeletions deletions;
  std::string mark;  // "" in a file of an older version
};

std::optional<Record> readRecord(const fs::path& folder) {
  const auto lines = ReadLines(recordPath(folder));
  if (!lines || lines->empty()) return std::nullopt;
  const auto count = ParseSettingsInteger((*lines)[0]);
  if (!count || *count < 0) return std::nullopt;
  Record r;
  for (size_t i = 1; i < lines->size(); ++i) {
    const std::string& l = (*lines)[i];
    if (i == 1 && l.rfind(kCopyMark, 0) == 0) {
      r.mark = l.substr(kCopyMark.size());
    } else if (const size_t tab = l.find(kReplacedBy); tab != std::string::npos) {
      r.deletions.lines.push_back(l.substr(0, tab));
      r.deletions.replacedBy[r.deletions.lines.back()] = l.substr(tab + 1);
    } else if (!l.empty()) {
      r.deletions.lines.push_back(l);
    }
  }
  r.deletions.unnamed = std::max(0, static_cast<int>(*count) - static_cast<int>(r.deletions.lines.size()));
  return r;
}

}  // namespace

std::string ReserveCopyMark(const fs::path& copy) {
  const auto bytes = ReadFileBytes(copy);
  return bytes ? MarkOfBytes(*bytes).sha256 : std::string();
}

ProgramDeletions ReadProgramDeletions(const fs::path& folder, const fs::path& copy) {
  const auto record = readRecord(folder);
  // A record of an older version names no copy: it is taken for the present one.
  if (!record || (!record->mark.empty() && record->mark != ReserveCopyMark(copy))) return {};
  return record->deletions;
}

namespace {

bool writeRecord(const fs::path& folder, const fs::path& copy, const ProgramDeletions& kept) {
  const long count = std::min(kMostCounted, static_cast<long>(kept.unnamed) + static_cast<long>(kept.lines.size()));
  Lines file = {std::to_string(count), std::string(kCopyMark) + ReserveCopyMark(copy)};
  for (const std::string& line : kept.lines) {
    const auto by = kept.replacedBy.find(line);
    file.push_back(by == kept.replacedBy.end() ? line : line + kReplacedBy + by->second);
  }
  const fs::path path = recordPath(folder);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return WriteLines(path, file);
}

}  // namespace

bool KeepProgramDeletions(const fs::path& folder, const fs::path& copy, const Lines& gone,
                          const std::map<std::string, std::string>& replacedBy) {
  if (gone.empty()) return true;
  ProgramDeletions kept = ReadProgramDeletions(folder, copy);
  std::set<std::string> known(kept.lines.begin(), kept.lines.end());
  for (const std::string& line : gone) {
    if (line.empty()) continue;
    if (known.insert(line).second) kept.lines.push_back(line);
    // What the program did last to a line (it may have been put back and changed again) is
    // what accounts for it.
    if (const auto by = replacedBy.find(line); by != replacedBy.end()) kept.replacedBy[line] = by->second;
    else kept.replacedBy.erase(line);
  }
  return writeRecord(folder, copy, kept);
}

bool TieProgramDeletionsToCopy(const fs::path& folder, const fs::path& copy) {
  const auto record = readRecord(folder);
  return !record || !record->mark.empty() || writeRecord(folder, copy, record->deletions);
}

void ClearProgramDeletions(const fs::path& folder) {
  std::error_code ec;
  fs::remove(recordPath(folder), ec);
}

}  // namespace vm
