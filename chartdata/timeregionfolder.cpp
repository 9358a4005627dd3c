/*
 * Lists, rewrites, deletes and restores region files as wholes, and builds and checks the texts
 * that go with them. A rewrite that keeps part of the old content takes the SharedFileLock first,
 * reads the lines under it and writes the complete result back, so the lock must span both steps.
 * A restore lists the backups, then reads, checks and writes them one at a time. Nothing is
 * remembered between calls: the functions go back to the disk for their answer.
 */
#include "chartdata/timeregionfolder.h"

#include "core/calendar.h"
#include "chartdata/timeregionfile.h"
#include "core/collate.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/sharedfilelock.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;

fs::path RegionFolderPath(RegionFolder folder) {
  return ProgramFolder::path(folder == RegionFolder::Backup ? "Reserve\\TR" : "TR");
}

fs::path RegionFilePath(std::string_view region, RegionFolder folder) {
  return folder == RegionFolder::Working ? TimeRegionPath(region)
                                         : ProgramFolder::path("Reserve\\TR\\" + SafePathComponent(region) + ".tr");
}

std::vector<std::string> ListRegions(RegionFolder folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing or unreadable folder sets ec and ends the loop, so it gives an empty list and not an
  // error.
  for (fs::directory_iterator it(RegionFolderPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string file = it->path().filename().string();
    // The size test drops a file named just ".tr", which would give a region with an empty name.
    if (file.size() <= 3 || Cp1251Lower(file.substr(file.size() - 3)) != ".tr") continue;
    names.push_back(Utf8ToCp1251(file.substr(0, file.size() - 3)));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return RussianLessThan(a, b);
  });
  return names;
}

std::vector<std::string> CountryRegions(const std::vector<std::string>& regions,
                                        std::string_view region) {
  std::vector<std::string> out;
  // A region of fewer than two characters has no country part, so it matches nothing, not
  // everything.
  if (region.size() < 2) return out;
  const std::string_view country = region.substr(0, 2);
  for (const auto& r : regions)
    if (r.size() >= 2 && std::string_view(r).substr(0, 2) == country) out.push_back(r);
  return out;
}

bool DeletePeriodLines(const fs::path& file, const std::set<std::string>& keys,
                       std::string_view header) {
  const SharedFileLock lock(file);
  if (!lock.held()) return false;
  const auto read = ReadLinesForRewrite(file);
  if (!read) return false;  // a file that cannot be read is not rewritten from nothing
  const Lines& old = *read;
  Lines out{std::string(header)};
  // Starts at 1 because the new header already stands in place of the old one. A line shorter than
  // 14 characters is compared whole.
  for (size_t i = 1; i < old.size(); ++i)
    if (!keys.count(old[i].substr(0, std::min<size_t>(14, old[i].size())))) out.push_back(old[i]);
  return WriteLines(file, out);
}

bool EmptyRegionFile(const fs::path& file) { return WriteLines(file, {}); }

bool DeleteRegionFile(const fs::path& file) {
  std::error_code ec;
  // fs::remove returns false without an error when there was no file, so deleting a missing region
  // also reports false.
  return fs::remove(file, ec) && !ec;
}

bool StampRegionFile(const fs::path& file, std::string_view header) {
  const SharedFileLock lock(file);
  if (!lock.held()) return false;
  const auto read = ReadLinesForRewrite(file);
  if (!read) return false;
  Lines lines = *read;
  if (lines.empty())
    lines.emplace_back(header);
  else
    lines[0] = std::string(header);
  return WriteLines(file, lines);
}

bool BackupExists(std::string_view region) {
  std::error_code ec;
  return !region.empty() && fs::is_regular_file(RegionFilePath(region, RegionFolder::Backup), ec);
}

RestoreResult RestoreRegions(RegionScope scope, std::string_view region) {
  RestoreResult r;
  std::vector<std::string> names;
  // Both wider scopes list the backup folder, not TR, so a region whose working file was deleted
  // comes back too.
  if (scope == RegionScope::Region)
    names = {std::string(region)};
  else if (scope == RegionScope::Country)
    names = CountryRegions(ListRegions(RegionFolder::Backup), region);
  else
    names = ListRegions(RegionFolder::Backup);
  std::error_code ec;
  fs::create_directories(RegionFolderPath(RegionFolder::Working), ec);
  for (const auto& name : names) {
    auto bytes = ReadFileBytes(RegionFilePath(name, RegionFolder::Backup));
    // A copy that gives no bytes is passed over without being counted or named in the result.
    if (!bytes) continue;
    // A copy cut off or holding a line the readers cannot take never replaces the working file.
    if (!EndsWithLineEnd(*bytes) || FirstBadTimeRegionLine(SplitLines(*bytes), RegionFileCheck::Reader) != 0) {
      r.damaged.push_back(name);
      continue;
    }
    // The first failed write ends the restore. With three regions and the second failing, copied
    // is 1 and the third is not tried.
    if (!WriteFileAtomic(RegionFilePath(name, RegionFolder::Working), *bytes)) {
      r.failed = true;
      return r;
    }
    ++r.copied;
  }
  return r;
}

std::string BackupDate() {
  auto lines = ReadLines(ProgramFolder::path("Reserve\\Current"));
  return lines && !lines->empty() ? (*lines)[0] : std::string();
}

bool SignatureCharacterAllowed(unsigned char c) { return c >= 32 && c <= 126 && c != 60; }

SignatureCheck CheckSignatureText(std::string_view text) {
  SignatureCheck c;
  c.text = std::string(text);
  // Walks from the end and removes one character at most. "ab<c" becomes "abc" with the caret at
  // 2, where the "<" stood.
  for (size_t i = c.text.size(); i-- > 0;) {
    if (!SignatureCharacterAllowed(static_cast<unsigned char>(c.text[i]))) {
      c.text.erase(i, 1);
      c.refused = true;
      c.caret = i;
      break;
    }
  }
  // Runs after the removal, so its caret, the end of the cut text, replaces the one set above.
  if (c.text.size() > kMaxSignatureLength) {
    c.text.resize(kMaxSignatureLength);
    c.refused = true;
    c.caret = kMaxSignatureLength;
  }
  return c;
}

std::string StampText(int day, int month, int year, int hour, int minute, int second) {
  return ZeroPadded(day, 2) + "." + ZeroPadded(month, 2) + "." + ZeroPadded(year, 4) + " \x95 " +
         ZeroPadded(hour, 2) + ":" + ZeroPadded(minute, 2) + ":" + ZeroPadded(second, 2) + " GMT";
}

std::string CurrentStampText() {
  // The clock is read once, so the date and the time cannot fall on different sides of midnight.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QDate d = now.date();
  const QTime t = now.time();
  return StampText(d.day(), d.month(), d.year(), t.hour(), t.minute(), t.second());
}

// Picks the fields by the fixed columns of StampText: day at 0, month at 3, year at 6, then hour,
// minute and second at 13, 16 and 19. "05.03.2021 • 14:07:09 GMT" gives "20210305140709". Both
// functions must change together.
std::string StampTimeKey(std::string_view s) {
  auto part = [&](size_t at, size_t len) { return std::string(Field(s, at, len)); };
  return part(6, 4) + part(3, 2) + part(0, 2) + part(13, 2) + part(16, 2) + part(19, 2);
}

std::string RegionFileDate(std::string_view region) {
  const QFileInfo info(QString::fromStdString(RegionFilePath(region).string()));
  if (!info.exists()) return {};
  return info.lastModified().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

}  // namespace vm
