#include "chartdata/timeupdate.h"

#include "chartdata/atlas.h"
#include "chartdata/timeregionfile.h"
#include "core/collate.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"

#include <QDateTime>
#include <algorithm>
#include <map>
#include <set>

namespace vm {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRegionPrefix = "timeregions/";
constexpr std::string_view kRegionExtension = ".tr";
constexpr std::string_view kAtlasPath = "cities.dat";
constexpr size_t kEntryNameWidth = 32;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

int number(std::string_view line, size_t at, size_t length) {
  const std::string_view s = line.substr(at, length);
  return allDigits(s) ? std::stoi(std::string(s)) : -1;
}

// Fourteen digits of a valid date and time (year 1 to 9999).
bool validTimeKey(std::string_view line) {
  if (line.size() < 14 || !allDigits(line.substr(0, 14))) return false;
  const int year = number(line, 0, 4), month = number(line, 4, 2), day = number(line, 6, 2);
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
         number(line, 8, 2) <= 23 && number(line, 10, 2) <= 59 && number(line, 12, 2) <= 59;
}

// Sign, hours, separator, minutes, separator, seconds from `at` (9 characters).
bool validSignedTime(std::string_view line, size_t at, std::string_view separators) {
  if (line.size() < at + 9) return false;
  const char sign = line[at];
  const auto sep = [&](size_t i) { return separators.find(line[at + i]) != std::string_view::npos; };
  return (sign == '+' || sign == '-' || sign == ' ') && allDigits(line.substr(at + 1, 2)) && sep(3) &&
         number(line, at + 4, 2) <= 59 && number(line, at + 4, 2) >= 0 && sep(6) &&
         number(line, at + 7, 2) <= 59 && number(line, at + 7, 2) >= 0;
}

// A daylight rule of 10 characters from `at`.
bool validRule(std::string_view line, size_t at) {
  const std::string_view r = line.substr(at, 10);
  if (r.size() < 10 || !allDigits(r.substr(1))) return false;
  const int digit = r[1] - '0', month = number(r, 2, 2);
  const bool dayOk = (r[0] >= '0' && r[0] <= '3') ? (r[0] - '0') * 10 + digit >= 1 && (r[0] - '0') * 10 + digit <= 31
                     : (r[0] >= '4' && r[0] <= '9') || r[0] == 'L' ? digit <= 7
                                                                    : false;
  return dayOk && month >= 1 && month <= 12 && number(r, 6, 2) <= 59 &&
         number(r, 8, 2) <= 59;
}

bool validPeriodLine(std::string_view line) {
  if (!validTimeKey(line)) return false;
  if (line.size() == kTimeKeyLength) return true;  // undetermined
  if (line.find('?', kTimeKeyLength) != std::string_view::npos) {
    return std::all_of(line.begin() + kTimeKeyLength, line.end(),
                       [](char c) { return c == '?' || c == 'L' || c == ' ' || c == '+' || c == '-' || c == ':' || c == '~' || isDigit(c); });
  }
  if (line.size() != kPeriodOffsetOnlyLength && line.size() != kPeriodRulesLength &&
      line.size() != kPeriodFullLength)
    return false;
  if (!validSignedTime(line, 14, ":~")) return false;
  if (line.size() == kPeriodOffsetOnlyLength) return true;
  if (!validRule(line, 23) || !validRule(line, 33)) return false;
  return line.size() == kPeriodRulesLength || validSignedTime(line, 43, ":");
}

// DD°MM'L   DDD°MM'L
bool validCoordinateText(std::string_view c) {
  if (c.size() != 18) return false;
  const char lat = c[6], lon = c[17];
  return allDigits(c.substr(0, 2)) && number(c, 0, 2) <= 90 && c[2] == kDegreeSign &&
         allDigits(c.substr(3, 2)) && number(c, 3, 2) <= 59 && c[5] == '\'' && (lat == kNorth || lat == kSouth) &&
         c.substr(7, 3) == "   " && allDigits(c.substr(10, 3)) && number(c, 10, 3) <= 180 &&
         c[13] == kDegreeSign && allDigits(c.substr(14, 2)) && number(c, 14, 2) <= 59 && c[16] == '\'' &&
         (lon == kEast || lon == kWest);
}

bool validAtlasLine(std::string_view line) {
  return line.size() == kAtlasLineLength && !holdsControlCharacter(line) &&
         !trim(line.substr(0, 24)).empty() && validCoordinateText(line.substr(kAtlasCoordinateColumn));
}

std::string displayName(const std::string& path) {
  if (path.rfind(kRegionPrefix, 0) == 0 && path.size() >= kRegionPrefix.size() + 3)
    return ru("Часовой регион ") + path.substr(kRegionPrefix.size(), path.size() - kRegionPrefix.size() - 3);
  if (path == kAtlasPath) return ru("Список населённых пунктов");
  return path;
}

fs::path downloadedRegionFolder() { return ProgramFolder::path("WEB\\TR"); }

// The downloaded region files: safe name without the extension -> path.
std::map<std::string, fs::path> downloadedRegionFiles() {
  std::map<std::string, fs::path> files;
  std::error_code ec;
  const fs::path folder = downloadedRegionFolder();
  if (!fs::is_directory(folder, ec)) return files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = utf8ToCp1251(it->path().filename().string());
    if (name.size() <= kRegionExtension.size() ||
        cp1251Lower(name.substr(name.size() - kRegionExtension.size())) != kRegionExtension)
      continue;
    const std::string region = name.substr(0, name.size() - kRegionExtension.size());
    if (safePathComponent(region) == region) files[region] = it->path();
  }
  return files;
}

}  // namespace

int signedUpdateCode(int code, bool automatic) { return automatic ? code : -code; }

int idleCodeAfterAnswer(int answer) {
  return answer == UpdateCode::Answered ? UpdateCode::IdleAutomatic : UpdateCode::IdleManual;
}

UpdateExchange readUpdateExchange() {
  const Lines pro = readLines(ProgramFolder::path("update.pro")).value_or(Lines{});
  UpdateExchange e;
  if (!pro.empty()) e.resource = pro[0];
  if (pro.size() > 1) e.code = static_cast<int>(toLong(trim(pro[1]), 0));
  if (pro.size() > 2) e.rest.assign(pro.begin() + 2, pro.end());
  return e;
}

bool writeUpdateExchange(const std::string& resource, int code) {
  Lines lines{withoutControlCharacters(resource), std::to_string(code)};
  const UpdateExchange old = readUpdateExchange();
  lines.insert(lines.end(), old.rest.begin(), old.rest.end());
  return writeLines(ProgramFolder::path("update.pro"), lines);
}

bool ensureUpdateExchangeFile() {
  if (ProgramFolder::exists("update.pro")) return true;
  return writeLines(ProgramFolder::path("update.pro"), {"", "1", "$20170801000000", "#"});
}

std::optional<std::string> updateResourceBase(const std::string& field) {
  std::string r = trim(field);
  while (!r.empty() && r.back() == '/') r.pop_back();
  for (std::string_view scheme : {"http://", "https://"}) {
    if (r.rfind(scheme, 0) != 0) continue;
    const std::string rest = r.substr(scheme.size());
    if (rest.empty() || rest[0] == '/' || holdsControlCharacter(rest) ||
        rest.find_first_of(" \"<>\\") != std::string::npos)
      return std::nullopt;
    return r;
  }
  return std::nullopt;
}

std::string readLastInstallLine() {
  const Lines inf = readLines(ProgramFolder::path("update.inf")).value_or(Lines{});
  return inf.empty() ? std::string() : inf[0];
}

bool writeLastInstallLine(const std::string& line) {
  return writeLines(ProgramFolder::path("update.inf"), {line});
}

std::string lastInstallStamp(const std::string& infLine) {
  return infLine.size() >= 14 && allDigits(std::string_view(infLine).substr(0, 14)) ? infLine.substr(0, 14)
                                                                                     : kNeverInstalled;
}

std::optional<OfferedFile> parseOfferedLine(const std::string& line) {
  if (line.size() < 15 || !validTimeKey(line)) return std::nullopt;
  OfferedFile f;
  f.stamp = line.substr(0, 14);
  f.path = line.substr(14);
  if (f.path == kAtlasPath) {
    f.kind = OfferedFile::Kind::Atlas;
    return f;
  }
  if (f.path.rfind(kRegionPrefix, 0) != 0 || f.path.size() <= kRegionPrefix.size() + kRegionExtension.size() ||
      f.path.substr(f.path.size() - kRegionExtension.size()) != kRegionExtension)
    return std::nullopt;
  f.region = f.path.substr(kRegionPrefix.size(), f.path.size() - kRegionPrefix.size() - kRegionExtension.size());
  if (f.region != trim(f.region) || safePathComponent(f.region) != f.region ||
      f.region.find_first_of("/\\%?#") != std::string::npos)
    return std::nullopt;
  return f;
}

OfferedList newOfferedFiles(const Lines& listed, const std::string& sinceStamp) {
  OfferedList result;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (trim(listed[i]).empty()) continue;
    const auto f = parseOfferedLine(listed[i]);
    if (!f) {
      result.files.clear();
      result.badLine = static_cast<int>(i + 1);
      return result;
    }
    if (f->stamp > sinceStamp) result.files.push_back(*f);
  }
  return result;
}

std::optional<std::string> updateListEntry(const std::string& line) {
  if (line.size() < 15) return std::nullopt;
  return padRight(displayName(line.substr(14)), kEntryNameWidth) + line.substr(6, 2) + "." + line.substr(4, 2) +
         "." + line.substr(0, 4) + "  " + line.substr(8, 2) + ":" + line.substr(10, 2) + ":" + line.substr(12, 2);
}

bool entryNamesAtlas(const std::string& entry) { return entry.find(ru("населённых")) != std::string::npos; }

Lines updateListEntries(const Lines& webLines, UpdateListOrder order) {
  const bool byName = order == UpdateListOrder::NameAscending || order == UpdateListOrder::NameDescending;
  std::vector<std::pair<std::string, std::string>> keyed;  // sort key, entry
  for (const std::string& line : webLines) {
    const auto entry = updateListEntry(line);
    if (!entry) continue;
    keyed.emplace_back(byName ? *entry : line.substr(0, 14) + "  " + *entry, *entry);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return russianLess(a.first, b.first); });
  if (order == UpdateListOrder::DateDescending || order == UpdateListOrder::NameDescending)
    std::reverse(keyed.begin(), keyed.end());
  Lines entries;
  for (auto& [key, entry] : keyed) entries.push_back(std::move(entry));
  return entries;
}

int firstBadTimeRegionLine(const Lines& lines) {
  if (lines.empty() || !validTimeKey(lines[0]) || holdsControlCharacter(lines[0])) return 1;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty() && i + 1 == lines.size()) continue;  // a blank last line
    if (!validPeriodLine(lines[i])) return static_cast<int>(i + 1);
  }
  return 0;
}

int firstBadAtlasLine(const Lines& lines) {
  if (lines.empty()) return 1;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!validAtlasLine(lines[i])) return static_cast<int>(i + 1);
  return 0;
}

Lines mergedAtlas(const Lines& downloaded, const Lines& present, const Lines& reserve) {
  const std::set<std::string> reserved(reserve.begin(), reserve.end());
  std::set<std::string> seen;
  Lines atlas;
  for (const std::string& l : downloaded)
    if (!l.empty() && seen.insert(l).second) atlas.push_back(l);
  for (const std::string& l : present)
    if (!l.empty() && !reserved.count(l) && seen.insert(l).second) atlas.push_back(l);
  std::stable_sort(atlas.begin(), atlas.end(),
                   [](const std::string& a, const std::string& b) { return russianLess(a, b); });
  return atlas;
}

int downloadedRegionCount() { return static_cast<int>(downloadedRegionFiles().size()); }

bool downloadedAtlasExists() {
  std::error_code ec;
  return fs::is_regular_file(ProgramFolder::path("WEB\\cities.dat"), ec);
}

void clearDownloadedUpdates() {
  std::error_code ec;
  for (const auto& [region, path] : downloadedRegionFiles()) fs::remove(path, ec);
  fs::remove(ProgramFolder::path("WEB\\cities.dat"), ec);
}

UpdateInstallResult installDownloadedUpdates() {
  using Outcome = UpdateInstallResult::Outcome;
  UpdateInstallResult result;
  auto failed = [&result](const std::string& file, ReadFailure why) {
    result.outcome = Outcome::Failed;
    result.failedFile = file;
    result.readFailure = why;
    return result;
  };
  // Everything is read and checked before anything is written.
  std::map<std::string, Lines> regions;
  for (const auto& [region, path] : downloadedRegionFiles()) {
    const LinesRead read = readLinesTellingWhy(path);
    if (!read) return failed("WEB\\TR\\" + region + ".tr", read.failure);
    if (const int bad = firstBadTimeRegionLine(read.lines)) {
      clearDownloadedUpdates();
      result.outcome = Outcome::Refused;
      result.refusedFile = "TR\\" + region + ".tr";
      result.refusedLine = bad;
      return result;
    }
    regions[region] = read.lines;
  }
  std::optional<Lines> atlas;
  Lines present, reserve;
  if (downloadedAtlasExists()) {
    const LinesRead downloaded = readLinesTellingWhy(ProgramFolder::path("WEB\\cities.dat"));
    if (!downloaded) return failed("WEB\\cities.dat", downloaded.failure);
    // The atlas and its reserve copy may be missing (then empty), never unreadable: that
    // would lose the user's own places.
    for (const auto& [file, lines] : {std::pair<const char*, Lines*>{"cities.dat", &present},
                                      std::pair<const char*, Lines*>{"Reserve\\cities.dat", &reserve}}) {
      const LinesRead read = readLinesTellingWhy(ProgramFolder::path(file));
      if (!read && read.failure != ReadFailure::Missing) return failed(file, read.failure);
      *lines = read.lines;
    }
    if (const int bad = firstBadAtlasLine(downloaded.lines)) {
      clearDownloadedUpdates();
      result.outcome = Outcome::Refused;
      result.refusedFile = std::string(kAtlasPath);
      result.refusedLine = bad;
      return result;
    }
    atlas = downloaded.lines;
  }
  if (regions.empty() && !atlas) return result;

  std::error_code ec;
  fs::create_directories(ProgramFolder::path("TR"), ec);
  for (const auto& [region, lines] : regions) {
    const std::string file = "TR\\" + region + ".tr";
    if (!writeLines(ProgramFolder::path(file), lines)) {
      result.partly = !result.regions.empty();
      return failed(file, ReadFailure::None);
    }
    result.regions.push_back(region);
    fs::remove(ProgramFolder::path("WEB\\TR\\" + region + ".tr"), ec);
  }
  if (atlas) {
    fs::create_directories(ProgramFolder::path("Reserve"), ec);
    for (const auto& [file, lines] : {std::pair<const char*, Lines>{"cities.dat", mergedAtlas(*atlas, present, reserve)},
                                      std::pair<const char*, Lines>{"Reserve\\cities.dat", *atlas}}) {
      if (!writeLines(ProgramFolder::path(file), lines)) {
        result.partly = true;
        return failed(file, ReadFailure::None);
      }
    }
    result.atlas = true;
    fs::remove(ProgramFolder::path("WEB\\cities.dat"), ec);
  }
  result.outcome = Outcome::Installed;
  return result;
}

std::string UpdateInstallFailureText(const UpdateInstallResult& result) {
  const std::string file = result.failedFile;
  if (result.readFailure != ReadFailure::None)
    return ru("Файл ") + file + " " + ru(ReadFailureWords(result.readFailure)) + ru(". Ничего не изменено.");
  if (!result.partly) return ru("Не удалось записать файл ") + file + ru(". Ничего не изменено.");
  return ru("Обновление прервано: не удалось записать файл ") + file + ru(". Уже заменены: ") +
         std::to_string(result.regions.size()) + ru(" часовых регионов; время карт архива пересчитано.");
}

LinesRead readOfferedListTellingWhy() { return readLinesTellingWhy(ProgramFolder::path("web\\update.web")); }

std::string OfferedListReadFailureText(ReadFailure failure) {
  return ru("Файл списка обновлений web\\update.web ") + ru(ReadFailureWords(failure)) + ".";
}

std::string updateStampNow() {
  return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss")).toStdString();
}

}  // namespace vm
