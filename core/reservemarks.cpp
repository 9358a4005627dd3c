#include "core/reservemarks.h"

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <optional>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;
namespace {

constexpr size_t kShaLength = 64;

struct MarkLine {
  CopyMark mark;
  std::string name;
};

// A line of the file, or nothing when it does not read as one (it is kept as it stands).
std::optional<MarkLine> parseMark(const std::string& line) {
  if (line.size() < kShaLength + 3 || line[kShaLength] != ' ') return std::nullopt;
  const size_t blank = line.find(' ', kShaLength + 1);
  if (blank == std::string::npos || blank + 1 >= line.size()) return std::nullopt;
  const std::string sha = line.substr(0, kShaLength);
  if (sha.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
  const std::string count = line.substr(kShaLength + 1, blank - kShaLength - 1);
  // Far beyond any copy's lines, and never beyond what std::stoull reads.
  constexpr size_t kMostDigits = 12;
  if (count.empty() || count.size() > kMostDigits || count.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return MarkLine{{sha, static_cast<size_t>(std::stoull(count))}, line.substr(blank + 1)};
}

std::string markLine(const CopyMark& mark, std::string_view name) {
  return mark.sha256 + " " + std::to_string(mark.lines) + " " + std::string(name);
}

bool sameName(std::string_view a, std::string_view b) {
  return Cp1251Upper(std::string(a)) == Cp1251Upper(std::string(b));
}

// The marks file changed for one name: `keep` tells which of its present marks stay.
template <class Keep>
bool rewriteMarks(const fs::path& folder, std::string_view name, std::string_view bytes, Keep keep) {
  const fs::path path = ReserveMarksPath(folder);
  // A file that stands there but cannot be read is not written over with its marks lost.
  const LinesRead read = ReadLinesTellingWhy(path);
  if (!read && read.failure != ReadFailure::Missing) return false;
  const CopyMark mark = MarkOfBytes(bytes);
  Lines out;
  bool present = false;
  for (const std::string& line : read.lines) {
    const auto parsed = parseMark(line);
    if (parsed && sameName(parsed->name, name)) {
      if (parsed->mark == mark) present = true;
      else if (!keep(parsed->mark)) continue;
    }
    out.push_back(line);
  }
  if (!present) out.push_back(markLine(mark, name));
  if (out == read.lines) return true;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return WriteLines(path, out);
}

}  // namespace

CopyMark MarkOfBytes(std::string_view bytes) {
  const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return {QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().toStdString(), SplitLines(bytes).size()};
}

fs::path ReserveMarksPath(const fs::path& folder) { return ProgramFolder::resolveUnder(folder, "RESERVE\\Marks"); }

CopyJudgement JudgeReserveCopy(const fs::path& folder, std::string_view name, std::string_view bytes) {
  CopyJudgement judged;
  const auto lines = ReadLines(ReserveMarksPath(folder));
  if (!lines) return judged;  // no marks, or none that can be read: as an older folder
  const CopyMark mark = MarkOfBytes(bytes);
  for (const std::string& line : *lines) {
    const auto parsed = parseMark(line);
    if (!parsed || !sameName(parsed->name, name)) continue;
    if (parsed->mark == mark) return {CopyIdentity::Marked, parsed->mark.lines};
    judged = {CopyIdentity::Other, parsed->mark.lines};
  }
  return judged;
}

bool AddReserveCopyMark(const fs::path& folder, std::string_view name, std::string_view bytes) {
  return rewriteMarks(folder, name, bytes, [](const CopyMark&) { return true; });
}

bool SetReserveCopyMark(const fs::path& folder, std::string_view name, std::string_view bytes) {
  return rewriteMarks(folder, name, bytes, [](const CopyMark&) { return false; });
}

}  // namespace vm
