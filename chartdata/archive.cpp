#include "chartdata/archive.h"

#include "chartdata/atlas.h"
#include "chartdata/columns.h"
#include "core/fields.h"
#include "core/programfolder.h"

#include <algorithm>
#include <cstdio>

namespace vm {
namespace {

// Real number in the general format, up to 15 significant digits, '.' as separator.
std::string formatSunShift(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string s = buf;
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

// A whole number of seconds, or 99 (not given) for any other text.
int offsetField(std::string_view text) {
  std::string t = trim(text);
  size_t digits = t.find_first_not_of("+-") == 1 ? 1 : 0;
  if (t.size() <= digits || t.find_first_not_of("0123456789", digits) != std::string::npos)
    return kOffsetNotGiven;
  return static_cast<int>(toLong(t, kOffsetNotGiven));
}

bool hasIdIn(const std::string& line, const std::set<std::string>& ids) {
  return ids.count(std::string(archiveLineId(line))) > 0;
}

}  // namespace

std::string formatArchiveLine(const ChartData& c) {
  bool event = c.kindLetter == 'E' || c.kindLetter == '\xD5';
  std::string coordinates = coordinateText({c.latDeg, c.latMin, c.lonDeg, c.lonMin});
  std::string line;
  line.reserve(kArchiveFullLineLength + 16);
  line += padRight(c.name, 24);
  line += event ? kEventMarker : ' ';
  line += zeroPad(c.moment.day, 2) + "." + zeroPad(c.moment.month, 2) + "." + zeroPad(c.moment.year, 4) + " ";
  line += zeroPad(c.moment.hour, 2) + ":" + zeroPad(c.moment.minute, 2) + ":" + zeroPad(c.moment.second, 2) + " ";
  line += coordinates.substr(0, 7) + coordinates.substr(10);  // without the three blanks
  line += padRight(c.place, 24) + "  ";
  line += padRight(c.archiveId, 4);
  line += c.kindLetter;
  line += padLeft(std::to_string(c.offsetSeconds), 10);
  line += c.timeKindLetter;
  line += formatSunShift(c.sunShift);
  return line;
}

ChartData parseArchiveLine(std::string_view line) {
  ChartData c;
  c.name = trimmedField(line, 0, 24);
  c.moment.day = columnInt(line, 25, 2);
  c.moment.month = columnInt(line, 28, 2);
  c.moment.year = columnInt(line, 31, 4);
  c.moment.hour = columnInt(line, 36, 2);
  c.moment.minute = columnInt(line, 39, 2);
  c.moment.second = columnInt(line, 42, 2);
  c.latDeg = columnInt(line, 45, 2);
  c.latMin = columnInt(line, 48, 2);
  c.latLetter = columnChar(line, 51) == kSouth ? kSouth : kNorth;
  if (c.latLetter == kSouth) c.latDeg = -c.latDeg, c.latMin = -c.latMin;
  c.lonDeg = columnInt(line, 52, 3);
  c.lonMin = columnInt(line, 56, 2);
  c.lonLetter = columnChar(line, 59) == kWest ? kWest : kEast;
  if (c.lonLetter == kWest) c.lonDeg = -c.lonDeg, c.lonMin = -c.lonMin;
  c.place = trimmedField(line, 60, 24);
  c.archiveId = std::string(archiveLineId(line));
  if (line.size() > 90) c.kindLetter = line[90];
  c.offsetSeconds = offsetField(field(line, 91, 10));
  if (line.size() > kArchiveTimeKindColumn) c.timeKindLetter = line[kArchiveTimeKindColumn];
  c.sunShift = toDouble(field(line, 102, 99), 0.0);
  return c;
}

std::string_view archiveLineId(std::string_view line) { return field(line, kArchiveIdColumn, 4); }

std::optional<size_t> findArchiveLine(const Lines& archive, std::string_view id) {
  for (size_t i = 0; i < archive.size(); ++i)
    if (archiveLineId(archive[i]) == id) return i;
  return std::nullopt;
}

std::optional<std::string> NewFreeArchiveId(const Lines& archive) {
  std::vector<bool> used(10000, false);
  for (const auto& line : archive) {
    std::string_view id = archiveLineId(line);
    if (id.size() == 4 && std::all_of(id.begin(), id.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      used[static_cast<size_t>(toLong(id))] = true;
  }
  for (int n = 1; n <= 9999; ++n)
    if (!used[n]) return zeroPad(n, 4);
  return std::nullopt;
}

std::filesystem::path archivePath() { return ProgramFolder::path("DataBase.dat"); }

std::optional<Lines> readArchive() { return readLines(archivePath()); }

bool writeArchive(const Lines& lines) { return writeLines(archivePath(), lines); }

bool saveArchiveLineFirst(std::string_view line) {
  auto archive = readArchive();
  if (!archive) return false;
  std::string id(archiveLineId(line));
  Lines out{std::string(line)};
  for (auto& l : *archive)
    if (archiveLineId(l) != id) out.push_back(std::move(l));
  return writeArchive(out);
}

bool deleteArchiveIds(const std::set<std::string>& ids) {
  auto archive = readArchive();
  if (!archive) return false;
  std::erase_if(*archive, [&](const std::string& l) { return hasIdIn(l, ids); });
  return writeArchive(*archive);
}

bool moveArchiveIdsToTop(const std::set<std::string>& ids) {
  auto archive = readArchive();
  if (!archive) return false;
  std::stable_partition(archive->begin(), archive->end(),
                        [&](const std::string& l) { return hasIdIn(l, ids); });
  return writeArchive(*archive);
}

}  // namespace vm
