#include "chartdata/archivemigration.h"

#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/fileops.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/sharedfilelock.h"
#include "core/writegap.h"
#include "core/words.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;

namespace {

constexpr long kNotNumber = LONG_MIN;

std::optional<long> number(std::string_view text) {
  long v = ToLong(text, kNotNumber);
  if (v == kNotNumber) return std::nullopt;
  return v;
}

std::string line(const Lines& record, size_t index) {
  return index < record.size() ? record[index] : std::string();
}

constexpr size_t kListLineLength = 82;
// The entries waiting for a later start; a whole list that could not be read is kept as
// its name after this mark.
constexpr const char* kRetryFile = "ARCHIVES\\RETRY";
constexpr std::string_view kListMark = "*";
// The entries of ARCHIVES\RETRY already brought over while it could not be shortened (ARCHIVES
// write-protected): never brought again, though the program deletes their charts since.
constexpr const char* kBroughtFile = "RESERVE\\ARCHIVES-BROUGHT";

// The entries brought over before; nothing when the record of them stands there unread (then
// none may be brought, or a chart the user deleted would come back).
std::optional<std::set<std::string>> broughtBefore(const fs::path& folder) {
  const LinesRead read = ReadLinesTellingWhy(ProgramFolder::resolveUnder(folder, kBroughtFile));
  if (!read && read.failure != ReadFailure::Missing) return std::nullopt;
  return std::set<std::string>(read.lines.begin(), read.lines.end());
}

// Keeps the entries brought over that ARCHIVES\RETRY still lists; false when that cannot be
// written.
bool keepBrought(const fs::path& folder, const std::set<std::string>& brought) {
  const LinesRead listed = ReadLinesTellingWhy(ProgramFolder::resolveUnder(folder, kRetryFile));
  // A list that stands there unread may still name them all.
  Lines still;
  if (listed || listed.failure == ReadFailure::Missing) {
    for (const std::string& entry : listed.lines)
      if (brought.count(entry)) still.push_back(entry);
  } else {
    still.assign(brought.begin(), brought.end());
  }
  const fs::path path = ProgramFolder::resolveUnder(folder, kBroughtFile);
  std::error_code ec;
  if (still.empty()) return fs::remove(path, ec) || NothingAt(path);
  fs::create_directories(path.parent_path(), ec);
  return WriteLines(path, still);
}

// Keeps the entries for a later start, or removes the file when none wait.
void keepForRetry(const fs::path& folder, const Lines& unread) {
  const fs::path retry = ProgramFolder::resolveUnder(folder, kRetryFile);
  std::error_code ec;
  if (unread.empty()) {
    fs::remove(retry, ec);
    return;
  }
  fs::create_directories(retry.parent_path(), ec);
  (void)WriteLines(retry, unread);  // best effort: without it the records wait unnamed
}

// The line without its id: a record brought over keeps its chart when its id was taken.
std::string withoutId(std::string line) {
  if (line.size() >= kArchiveIdColumn + 4) line.replace(kArchiveIdColumn, 4, 4, ' ');
  return line;
}

// Drops the migrated lines the archive already holds (brought over by a start that ended
// before it could shorten ARCHIVES\RETRY, or could not write it): each record comes over once.
void dropBroughtOver(Lines& migrated, const Lines& archive) {
  std::set<std::string> held;
  for (const std::string& line : archive) held.insert(withoutId(line));
  std::erase_if(migrated, [&](const std::string& line) { return held.count(withoutId(line)) > 0; });
}

// "DD°MM'L" (three degree digits for longitudes), degrees and minutes without sign.
std::string coordinateText(long deg, long min, int degreeDigits, char positive, char negative) {
  const char letter = deg + min / 60.0 >= 0 ? positive : negative;
  return ZeroPadded(std::labs(deg), degreeDigits) + '\xB0' + TwoDigitText(std::labs(min)) + '\'' + letter;
}

}  // namespace

std::optional<std::string> ArchiveLineFromOldRecord(const Lines& record, const std::string& id) {
  if (record.size() < 14) return std::nullopt;
  // day, month, year, hour, minute, second, each with its range
  constexpr long kLow[6] = {1, 1, 1, 0, 0, 0}, kHigh[6] = {31, 12, 9999, 23, 59, 59};
  long v[10];
  for (size_t i = 0; i < 6; ++i) {
    auto n = number(Field(record[2 + i], 0, 4));
    if (!n || *n < kLow[i] || *n > kHigh[i]) return std::nullopt;
    v[i] = *n;
  }
  // latitude and longitude degrees and minutes, signed alike
  constexpr long kCoordinateHigh[4] = {90, 59, 180, 59};
  for (size_t i = 0; i < 4; ++i) {
    auto n = number(record[8 + i]);
    if (!n || *n < -kCoordinateHigh[i] || *n > kCoordinateHigh[i]) return std::nullopt;
    v[6 + i] = *n;
  }
  long& latDeg = v[6];
  long& latMin = v[7];
  const long lonDeg = v[8], lonMin = v[9];
  if (latDeg == 50 && latMin == 26 && lonDeg == 30 && lonMin == 31) latMin = 27;

  const std::string hours = Trim(line(record, 14));
  std::string offset;
  if (hours.empty() || hours.size() > 5 || hours == "99") {
    offset = PadLeft("0", 10) + "G";
  } else {
    // Hours and minutes of an offset of at most a day: anything else is no offset.
    const auto h = number(hours);
    const std::string minutesText = Trim(line(record, 15));
    const auto m = minutesText.empty() ? std::optional<long>(0) : number(minutesText);
    if (!h || !m || *h < -24 || *h > 24 || *m < -59 || *m > 59) return std::nullopt;
    offset = PadLeft(std::to_string(*h * 3600 + *m * 60), 10) + "L";
  }

  const std::string kind(Field(record[1], 0, 1));
  return PadRight(Field(record[0], 0, 24), 24) + ' ' + TwoDigitText(v[0]) + '.' + TwoDigitText(v[1]) +
         '.' + ZeroPadded(v[2], 4) + ' ' + TwoDigitText(v[3]) + ':' + TwoDigitText(v[4]) + ':' +
         TwoDigitText(v[5]) + ' ' + coordinateText(latDeg, latMin, 2, '\xF1', '\xFE') +
         coordinateText(lonDeg, lonMin, 3, '\xE2', '\xE7') +
         PadRight(Field(record[12], 0, 24), 24) + "  " + id + kind + offset + record[13];
}

OldArchiveMigration MigrateOldRecords(const fs::path& folder, const Lines& listLines) {
  OldArchiveMigration result;
  for (const auto& entry : listLines) {
    if (entry.size() != kListLineLength) continue;
    const std::string id(Field(entry, 78, 4));
    const auto record = ReadLines(ProgramFolder::resolveUnder(folder, "ARCHIVES\\" + SafePathComponent(id)));
    const auto archiveLine = record ? ArchiveLineFromOldRecord(*record, id) : std::nullopt;
    if (archiveLine) result.lines.push_back(*archiveLine);
    else result.unread.push_back(entry);
  }
  return result;
}

void MigrateOldArchives(const fs::path& folder, std::chrono::milliseconds lockWait) {
  const fs::path archive = ArchivePath(folder);
  OldArchiveMigration all;
  for (const char* list : {"PERSONAL", "ELECTIVE", "FINDING", "HORARY"}) {
    // A missing list has nothing to bring over; one that cannot be read waits as a whole.
    const LinesRead entries = ReadLinesTellingWhy(ProgramFolder::resolveUnder(folder, list));
    if (entries.failure == ReadFailure::Missing) continue;
    if (!entries) {
      all.unread.push_back(std::string(kListMark) + list);
      continue;
    }
    OldArchiveMigration part = MigrateOldRecords(folder, entries.lines);
    all.lines.insert(all.lines.end(), part.lines.begin(), part.lines.end());
    all.unread.insert(all.unread.end(), part.unread.begin(), part.unread.end());
  }
  // Two records of one id would be dropped together by the next save: the later one gets a
  // free id.
  (void)RenumberRepeatedIds(all.lines);
  // Another copy of the program starting at the same moment writes the archive only once.
  const SharedFileLock lock(archive, lockWait);
  std::error_code ec;
  if (!lock.held() || fs::symlink_status(archive, ec).type() != fs::file_type::not_found) return;
  // The waiting entries first: ended before the archive is written, the next start finds no
  // archive and migrates again, writing the same entries.
  keepForRetry(folder, all.unread);
  BetweenWrites(kGapRetryBeforeArchive);
  // Best effort: without the new archive the old lists stay and are migrated next start.
  (void)WriteLines(archive, all.lines);
}

void RetryOldRecords(const fs::path& folder, std::chrono::milliseconds lockWait) {
  const fs::path retry = ProgramFolder::resolveUnder(folder, kRetryFile);
  const auto waiting = ReadLines(retry);
  if (!waiting || waiting->empty()) return;
  std::optional<std::set<std::string>> brought = broughtBefore(folder);
  if (!brought) return;  // tried again at a later start
  Lines entries;
  OldArchiveMigration lists;  // whole lists that could not be read before
  for (const std::string& w : *waiting) {
    if (w.rfind(kListMark, 0) != 0) {
      if (!brought->count(w)) entries.push_back(w);
      continue;
    }
    const LinesRead listed = ReadLinesTellingWhy(ProgramFolder::resolveUnder(folder, w.substr(kListMark.size())));
    if (listed) {
      for (const std::string& entry : listed.lines)
        if (!brought->count(entry)) entries.push_back(entry);
    } else if (listed.failure != ReadFailure::Missing) {
      lists.unread.push_back(w);
    }
  }
  OldArchiveMigration now = MigrateOldRecords(folder, entries);
  now.unread.insert(now.unread.begin(), lists.unread.begin(), lists.unread.end());
  const auto notBrought = std::count_if(waiting->begin(), waiting->end(), [&](const std::string& w) { return !brought->count(w); });
  if (now.lines.empty() && static_cast<long>(now.unread.size()) == notBrought) return;  // nothing new reads
  const fs::path archivePath = ArchivePath(folder);
  // Read and written under the archive's lock: a chart another copy of the program saves
  // meanwhile is kept. Held elsewhere, the records wait for the next start.
  const SharedFileLock lock(archivePath, lockWait);
  if (!lock.held()) return;
  auto archive = ReadLines(archivePath);
  if (!archive || !CheckArchiveLines(*archive, /*linesOnly=*/true).ok()) return;  // tried again later
  dropBroughtOver(now.lines, *archive);
  if (!now.lines.empty()) {
    Lines merged = *archive;
    merged.insert(merged.end(), now.lines.begin(), now.lines.end());
    if (RenumberRepeatedIds(merged) < 0) return;  // no free ids: the records keep waiting
    if (!WriteLines(archivePath, merged)) return;
  }
  // Ended here, the entries stay listed: the next start finds their records in the archive
  // and adds none again. With ARCHIVES write-protected they stay listed for good, and the
  // record of those brought over keeps them from coming back once the program deletes them.
  BetweenWrites(kGapArchiveBeforeRetry);
  const std::set<std::string> unread(now.unread.begin(), now.unread.end());
  for (const std::string& entry : entries)
    if (entry.size() == kListLineLength && !unread.count(entry)) brought->insert(entry);
  (void)keepBrought(folder, *brought);  // best effort, as the rest of the start
  keepForRetry(folder, now.unread);
  (void)keepBrought(folder, *brought);  // only what RETRY still lists
}

Utf8Text OldRecordsWaitingMessage(const fs::path& folder) {
  const auto waiting = ReadLines(ProgramFolder::resolveUnder(folder, kRetryFile));
  if (!waiting || waiting->empty()) return {};
  const std::set<std::string> brought = broughtBefore(folder).value_or(std::set<std::string>{});
  // An entry whose record is in the archive already is named no more, though ARCHIVES\RETRY
  // could not be shortened.
  std::set<std::string> held;
  if (const auto archive = ReadLines(ArchivePath(folder)))
    for (const std::string& line : *archive) held.insert(withoutId(line));
  auto broughtOver = [&](const std::string& entry) {
    const OldArchiveMigration one = MigrateOldRecords(folder, {entry});
    return !one.lines.empty() && held.count(withoutId(one.lines.front())) > 0;
  };
  Utf8Text files;
  for (const std::string& w : *waiting) {
    if (w.rfind(kListMark, 0) != 0 && (brought.count(w) || broughtOver(w))) continue;
    if (!files.empty()) files += ", ";
    files += w.rfind(kListMark, 0) == 0 ? Utf8FromCp1251(w.substr(kListMark.size()))
                                        : "ARCHIVES\\" + Utf8FromCp1251(SafePathComponent(Field(w, 78, 4)));
  }
  if (files.empty()) return {};
  return "Из старого архива не перенесены записи, файлы которых не читаются: " + files +
         ".\nОни будут перенесены в архив при следующем запуске, когда эти файлы станут читаемы.";
}

}  // namespace vm
