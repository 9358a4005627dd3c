/*
 * Converts charts to and from fixed-column archive lines, checks files of such lines, and rewrites
 * the archive on disk. The functions that save, delete and move charts hand a change to one
 * helper, which takes the file lock, reads the lines afresh, refuses damaged or ambiguous ones,
 * applies the change and passes the result to WriteArchive. WriteArchive takes no lock itself; it
 * compares old and new lines, records what disappears, writes, then lets the chart files follow. A
 * chart's readLine remembers its line as last read or written, which is how a save notices that
 * another copy of the program got there first.
 */
#include "chartdata/archive.h"

#include "chartdata/atlas.h"
#include "chartdata/chartfiles.h"
#include "chartdata/columns.h"
#include "chartdata/deletedcharts.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/writegap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace vm {
namespace {

// Real number in the general format, up to 15 significant digits, '.' as separator.
std::string formatSunShift(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string s = buf;
  // snprintf takes the decimal separator from the C locale, so a comma can appear here; the file
  // keeps a point whatever the locale.
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

// A whole number of seconds of at most a day either way, or 99 (not given) for any other
// text: an offset beyond that would carry a moment out of range in every sum it enters.
int offsetField(std::string_view text) {
  std::string t = Trim(text);
  // One leading sign is skipped. With two, as in "+-5", the first other character stands at 2, so
  // digits stays 0 and the sign fails the digit test below.
  size_t digits = t.find_first_not_of("+-") == 1 ? 1 : 0;
  if (t.size() <= digits || t.size() > digits + 6 || t.find_first_not_of("0123456789", digits) != std::string::npos)
    return kOffsetNotGiven;
  // Six digits at most have got this far, so the value fits a long before the range is tested:
  // -86400 passes, 86401 reads as not given.
  const long v = ToLong(t, kOffsetNotGiven);
  return v < -kArchiveOffsetLimit || v > kArchiveOffsetLimit ? kOffsetNotGiven : static_cast<int>(v);
}

// Columns 1-84 of a line: the chart as the archive list shows it (name, event marker, date,
// time, coordinates, place).
constexpr size_t kShownChartColumns = 84;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isArchiveIdText(std::string_view id) {
  return id.size() == 4 && std::all_of(id.begin(), id.end(), isDigit);
}

// Reads the archive under its lock, lets the change have the lines and writes them back.
// The change returns false to leave the file as it was.
SharedRewrite rewriteArchive(const std::function<bool(Lines&)>& change, std::chrono::milliseconds lockWait) {
  const SharedFileLock lock(ArchivePath(), lockWait);
  if (!lock.held()) return SharedRewrite::Busy;
  // Read only once the lock is held, so the change works on what the last writer left and not on
  // lines a window read earlier.
  auto archive = ReadArchive();
  // Nothing is written over an archive that holds what a rewrite would harm.
  if (!archive || !CheckArchiveLines(*archive, /*linesOnly=*/true).ok() || !change(*archive))
    return SharedRewrite::Failed;
  return WriteArchive(*archive) ? SharedRewrite::Done : SharedRewrite::Failed;
}

// The line first, every other line with its id dropped.
void putFirst(Lines& archive, std::string line) {
  const std::string id(ArchiveLineId(line));
  // Matches by id and not by text, so the older line of an edited chart goes and the new one
  // stands in for it at the top.
  std::erase_if(archive, [&](const std::string& l) { return ArchiveLineId(l) == id; });
  archive.insert(archive.begin(), std::move(line));
}

}  // namespace

std::string FormatArchiveLine(const ChartData& c) {
  const bool event = RecordKindRowOf(c.recordKind).eventMarker;
  std::string coordinates = CoordinateText(c.coordinates);
  std::string line;
  line.reserve(kArchiveFullLineLength + 16);
  // Readers find fields by position, so the pieces must fill their columns exactly: 24 for the
  // name, 1 for the marker, 11 for the date and 9 for the time put the coordinates at column 46.
  line += PadRight(c.name, 24);
  line += event ? kEventMarker : ' ';
  line += ZeroPadded(c.moment.day, 2) + "." + ZeroPadded(c.moment.month, 2) + "." + ZeroPadded(c.moment.year, 4) + " ";
  line += ZeroPadded(c.moment.hour, 2) + ":" + ZeroPadded(c.moment.minute, 2) + ":" + ZeroPadded(c.moment.second, 2) + " ";
  // Needs at least ten characters from CoordinateText: substr(10) throws on a shorter text.
  line += coordinates.substr(0, 7) + coordinates.substr(10);  // without the three blanks
  line += PadRight(c.place, 24) + "  ";
  line += PadRight(c.archiveId, 4);
  // A line read with a kind byte the program does not know gets that byte back from readLine, so
  // saving does not erase it; a chart without such a line gets a blank.
  line += ByteOfRecordKind(c.recordKind, c.readLine.size() > kArchiveKindColumn ? c.readLine[kArchiveKindColumn] : ' ');
  line += PadLeft(std::to_string(c.offsetSeconds), 10);
  line += c.timeKindLetter;
  // Stands last because its length varies; no later column depends on where it ends.
  line += formatSunShift(c.sunShift);
  return line;
}

ArchiveLineRead ReadArchiveLine(std::string_view line) {
  ArchiveLineRead r;
  // The whole number of columns first..last; the first field without one is noted.
  auto number = [&](int first, int last) {
    // Turns 1-based inclusive columns into a 0-based start and a length: 26..27 becomes start 25,
    // length 2.
    const auto value = ParseSettingsInteger(
        Field(line, static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1)));
    // A failure noted earlier is kept, so with both day and year unreadable the day's columns
    // 26..27 are reported, while both fields read 0.
    if (!value && !r.notANumber) r.notANumber = ArchiveColumns{first, last};
    return value.value_or(0);
  };
  ChartData& c = r.chart;
  c.name = TrimmedField(line, 0, 24);
  c.moment.day = number(26, 27);
  c.moment.month = number(29, 30);
  c.moment.year = number(32, 35);
  c.moment.hour = number(37, 38);
  c.moment.minute = number(40, 41);
  c.moment.second = number(43, 44);
  c.coordinates = EarthPlace::fromHemispheres(number(46, 47), number(49, 50), ColumnChar(line, 51),
                                              number(53, 55), number(57, 58), ColumnChar(line, 59));
  c.place = TrimmedField(line, 60, 24);
  c.archiveId = std::string(ArchiveLineId(line));
  if (line.size() > kArchiveKindColumn) c.recordKind = RecordKindOfByte(line[kArchiveKindColumn]);
  c.offsetSeconds = offsetField(Field(line, 91, 10));
  if (line.size() > kArchiveTimeKindColumn) c.timeKindLetter = line[kArchiveTimeKindColumn];
  c.sunShift = ToDouble(Field(line, 102, 99), 0.0);
  // Kept byte for byte: SaveReadArchiveChart compares it with the archive to detect a foreign
  // change, and FormatArchiveLine takes an unknown kind byte from it.
  c.readLine = std::string(line);
  return r;
}


bool IsArchiveLine(std::string_view l) {
  // The length test comes first because the checks below index the line directly; it demands the
  // id and the kind byte after it.
  if (l.size() <= kArchiveIdColumn + 4 || l.size() > kArchiveTimeKindColumn + 1 + 99 ||
      HoldsControlCharacter(l))
    return false;
  // Day and month are tested each against its own range, not the day against the length of the
  // month.
  const bool date = InRange(DigitsAt(l, 25, 2), 1, 31) && l[27] == '.' && InRange(DigitsAt(l, 28, 2), 1, 12) &&
                    l[30] == '.' && DigitsAt(l, 31, 4) >= 0 && l[35] == ' ';
  const bool time = InRange(DigitsAt(l, 36, 2), 0, 23) && l[38] == ':' && InRange(DigitsAt(l, 39, 2), 0, 59) &&
                    l[41] == ':' && InRange(DigitsAt(l, 42, 2), 0, 59);
  const bool place = InRange(DigitsAt(l, 45, 2), 0, 90) && InRange(DigitsAt(l, 48, 2), 0, 59) &&
                     InRange(DigitsAt(l, 52, 3), 0, 180) && InRange(DigitsAt(l, 56, 2), 0, 59);
  if (!date || !time || !place || !isArchiveIdText(ArchiveLineId(l))) return false;
  const std::string offset = Trim(Field(l, 91, 10));
  // A blank offset is valid and ends the check here, before offset[0] is looked at.
  if (offset.empty()) return true;
  const size_t digits = offset[0] == '-' || offset[0] == '+' ? 1 : 0;
  // The limit of six digits also keeps std::stol below from throwing on a number out of range.
  if (offset.size() == digits || offset.size() > digits + 6 ||
      !std::all_of(offset.begin() + static_cast<long>(digits), offset.end(), isDigit))
    return false;
  return std::abs(std::stol(offset)) <= kArchiveOffsetLimit;
}

ArchiveFileCheck CheckArchiveLines(const Lines& lines, bool linesOnly) {
  ArchiveFileCheck check;
  // The keys are views into `lines`, which stays unchanged during the loop; the shared id is
  // copied into the result because that outlives them.
  std::map<std::string_view, int> seen;  // id -> 1-based line
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty()) continue;
    const bool bad = linesOnly ? HoldsControlCharacter(l) : !IsArchiveLine(l);
    if (bad) {
      check.badLine = static_cast<int>(i + 1);
      return check;
    }
    if (l.size() < kArchiveIdColumn + 4 || check.firstOfPair) continue;
    const auto [at, fresh] = seen.emplace(ArchiveLineId(l), static_cast<int>(i + 1));
    if (!fresh) {
      check.firstOfPair = at->second;
      check.secondOfPair = static_cast<int>(i + 1);
      check.sharedId = std::string(at->first);
    }
  }
  return check;
}

std::string ArchiveFileCheckText(std::string_view file, const ArchiveFileCheck& check) {
  if (check.badLine)
    return Ru("Файл ") + std::string(file) + Ru(" поврежден: строка ") + std::to_string(check.badLine) +
           Ru(" не является записью гороскопа.");
  return Ru("В файле ") + std::string(file) + Ru(" строки ") + std::to_string(check.firstOfPair) + Ru(" и ") +
         std::to_string(check.secondOfPair) + Ru(" имеют один номер ") + check.sharedId + ".";
}

int RenumberRepeatedIds(Lines& lines) {
  std::vector<size_t> repeated;
  // Indexed by the id's number, 0 to 9999. The first pass marks the ids of the whole file before
  // any is given out, so a renumbered line cannot take one that a later line holds: 0001, 0001,
  // 0002 becomes 0001, 0003, 0002.
  std::vector<bool> used(10000, false);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::string_view id = ArchiveLineId(lines[i]);
    const int n = isArchiveIdText(id) ? DigitsAt(id, 0, 4) : -1;
    if (n < 0 || used[static_cast<size_t>(n)]) repeated.push_back(i);
    else used[static_cast<size_t>(n)] = true;
  }
  // Works on a copy, so running out of ids halfway leaves the caller's lines untouched.
  Lines renumbered = lines;
  int next = 1;
  for (size_t i : repeated) {
    while (next <= 9999 && used[static_cast<size_t>(next)]) ++next;
    if (next > 9999) return -1;
    used[static_cast<size_t>(next)] = true;
    std::string& line = renumbered[i];
    // A line too short to hold an id is padded with blanks first, so that the replacement lands in
    // the id's columns.
    if (line.size() < kArchiveIdColumn + 4) line.resize(kArchiveIdColumn + 4, ' ');
    line.replace(kArchiveIdColumn, 4, ZeroPadded(next, 4));
  }
  lines = std::move(renumbered);
  return static_cast<int>(repeated.size());
}

std::optional<size_t> FindArchiveLine(const Lines& archive, std::string_view id) {
  for (size_t i = 0; i < archive.size(); ++i)
    if (ArchiveLineId(archive[i]) == id) return i;
  return std::nullopt;
}

std::optional<ChartData> FindArchiveChart(const Lines& archive, std::string_view id) {
  const std::optional<size_t> at = FindArchiveLine(archive, id);
  if (!at) return std::nullopt;
  return ParseArchiveLine(archive[*at]);
}

std::optional<std::string> NewFreeArchiveId(const Lines& archive) {
  std::vector<bool> used(10000, false);
  for (const auto& line : archive) {
    std::string_view id = ArchiveLineId(line);
    if (isArchiveIdText(id)) used[static_cast<size_t>(DigitsAt(id, 0, 4))] = true;
  }
  // Starts at 1: "0000" counts as an id when read but is not given out.
  for (int n = 1; n <= 9999; ++n)
    if (!used[n]) return ZeroPadded(n, 4);
  return std::nullopt;
}

namespace {
constexpr const char* kReserveArchive = "RESERVE\\DataBase.dat";
}  // namespace

std::filesystem::path ArchivePath() { return ProgramFolder::path(kArchiveFileName); }

std::filesystem::path ArchivePath(const std::filesystem::path& folder) {
  return ProgramFolder::resolveUnder(folder, kArchiveFileName);
}

std::filesystem::path ReserveArchivePath() { return ProgramFolder::path(kReserveArchive); }

std::filesystem::path ReserveArchivePath(const std::filesystem::path& folder) {
  return ProgramFolder::resolveUnder(folder, kReserveArchive);
}

std::optional<Lines> ReadArchive() { return ReadLines(ArchivePath()); }

bool WriteArchive(const Lines& lines, ArchiveWrite write) {
  // The lines this write deletes or replaces are kept first: the backup at close then tells
  // them from charts lost outside the program, whatever ends the program after this.
  Lines gone;
  // Old line to the new line with its id. An old line missing here but present in `gone` was
  // deleted, not changed.
  std::map<std::string, std::string> replacedBy;
  const LinesRead read = ReadLinesTellingWhy(ArchivePath());
  // An archive that stands there unread is never written over: what it holds is unknown.
  if (!read && read.failure != ReadFailure::Missing) return false;
  const std::optional<Lines> before = read ? std::optional<Lines>(read.lines) : std::nullopt;
  if (before) {
    // Whole lines are compared, so a chart that only moved is in both sets and does not count as
    // gone.
    const std::unordered_set<std::string_view> kept(lines.begin(), lines.end());
    const std::unordered_set<std::string_view> held(before->begin(), before->end());
    std::unordered_map<std::string_view, std::string_view> fresh;  // id -> a line new to the archive
    if (write == ArchiveWrite::ChangedCharts)
      for (const std::string& line : lines)
        if (!line.empty() && !held.count(line)) fresh.try_emplace(ArchiveLineId(line), line);
    for (const std::string& line : *before) {
      if (line.empty() || kept.count(line)) continue;
      gone.push_back(line);
      // If the line of 0007 is replaced by one with a new name, the old text goes into `gone` and
      // is paired with the new text. For OtherArchive `fresh` is empty, so nothing is paired.
      if (const auto by = fresh.find(ArchiveLineId(line)); by != fresh.end()) replacedBy[line] = by->second;
    }
  }
  // Failing here leaves the archive untouched.
  if (!KeepProgramDeletions(ProgramFolder::root(), ReserveArchivePath(), gone, replacedBy)) return false;
  BetweenWrites(kGapDeletedBeforeArchive);
  if (!WriteLines(ArchivePath(), lines)) return false;
  // The result is dropped because the archive is already written by now; trouble with the chart
  // files does not turn the save into a failure.
  if (before && write == ArchiveWrite::ChangedCharts) (void)FollowChangedChartLines(*before, lines);
  return true;
}

SharedRewrite SaveNewArchiveChart(ChartData& chart, std::chrono::milliseconds lockWait) {
  // The id is settled on this copy and the chart is updated only after Done, so a busy or failed
  // save leaves the caller's chart as it was.
  std::string id = chart.archiveId;
  const SharedRewrite result = rewriteArchive([&](Lines& archive) {
    // The id was chosen before the lock was taken. If 0012 has been used since, the chart moves to
    // the smallest id free in the lines just read.
    if (FindArchiveLine(archive, id)) {
      const auto free = NewFreeArchiveId(archive);
      if (!free) return false;
      id = *free;
    }
    ChartData saved = chart;
    saved.archiveId = id;
    putFirst(archive, FormatArchiveLine(saved));
    return true;
  }, lockWait);
  if (result == SharedRewrite::Done) {
    chart.archiveId = id;
    // Lets a later SaveReadArchiveChart recognise the chart as read under this id and compare it
    // with the line just written.
    chart.readLine = FormatArchiveLine(chart);
  }
  return result;
}

std::optional<Lines> FindReadRecords(const Lines& archive, const Lines& read, RecordMatch match) {
  Lines found;
  for (const std::string& line : read) {
    if (match == RecordMatch::WholeLine) {
      if (std::find(archive.begin(), archive.end(), line) == archive.end()) return std::nullopt;
      found.push_back(line);
      continue;
    }
    const auto at = FindArchiveLine(archive, ArchiveLineId(line));
    // Under SameChart an id that is gone is skipped, so the result can be shorter than `read`, or
    // even empty, and still count as found.
    if (!at) continue;
    if (!SameArchiveChart(archive[*at], line)) return std::nullopt;
    // The archive's own text is returned, not the window's older copy, because callers then pick
    // out lines by whole text.
    found.push_back(archive[*at]);
  }
  return found;
}

bool SameArchiveChart(std::string_view a, std::string_view b) {
  // The id, kind, offset and sun shift lie beyond these columns, so a difference there does not
  // make another chart.
  return Field(a, 0, kShownChartColumns) == Field(b, 0, kShownChartColumns);
}

SharedRewrite SaveReadArchiveChart(ChartData& chart, std::chrono::milliseconds lockWait) {
  const std::string line = FormatArchiveLine(chart);
  // rewriteArchive reports any refused change as Failed; this flag lets the caller tell a conflict
  // from a real failure.
  bool changed = false;
  const SharedRewrite written = rewriteArchive([&](Lines& archive) {
    const auto at = FindArchiveLine(archive, chart.archiveId);
    // Read under this id; the scratch line of unsaved charts is anyone's to replace.
    const bool read = chart.archiveId != kScratchArchiveId && ArchiveLineId(chart.readLine) == chart.archiveId;
    // The whole line: an edit shows some fields only, and would put back the others as read.
    if (at && read && archive[*at] != chart.readLine) {
      changed = true;
      return false;
    }
    putFirst(archive, line);
    return true;
  }, lockWait);
  if (changed) return SharedRewrite::Changed;
  // Without this a second save of the same chart would compare against the old text and report
  // Changed.
  if (written == SharedRewrite::Done) chart.readLine = line;
  return written;
}

namespace {

// Finds the records a window read as `match` says and lets the change have the archive and
// their lines as it holds them; Changed, and nothing written, when one is not found.
SharedRewrite rewriteReadRecords(const Lines& read, RecordMatch match,
                                 const std::function<void(Lines&, const std::set<std::string>&)>& change,
                                 std::chrono::milliseconds lockWait) {
  bool changed = false;
  const SharedRewrite written = rewriteArchive([&](Lines& archive) {
    const auto found = FindReadRecords(archive, read, match);
    if (!found) {
      changed = true;
      return false;
    }
    // The change gets its own copies of the lines, so it can erase or reorder the archive while
    // looking them up.
    change(archive, std::set<std::string>(found->begin(), found->end()));
    return true;
  }, lockWait);
  return changed ? SharedRewrite::Changed : written;
}

}  // namespace

SharedRewrite DeleteArchiveLines(const Lines& lines, RecordMatch match, std::chrono::milliseconds lockWait) {
  return rewriteReadRecords(lines, match, [&](Lines& archive, const std::set<std::string>& gone) {
    // If no line was found to drop, the archive is written back as it stood and the result is
    // still Done.
    std::erase_if(archive, [&](const std::string& l) { return gone.count(l) > 0; });
  }, lockWait);
}

SharedRewrite MoveArchiveLinesToTop(const Lines& lines, RecordMatch match, std::chrono::milliseconds lockWait) {
  return rewriteReadRecords(lines, match, [](Lines& archive, const std::set<std::string>& moved) {
    // The moved lines keep the order they have in the archive, not the order given: moving D and B
    // in A, B, C, D gives B, D, A, C.
    std::stable_partition(archive.begin(), archive.end(), [&](const std::string& l) { return moved.count(l) > 0; });
  }, lockWait);
}

}  // namespace vm
