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

fs::path regionFolderPath(RegionFolder folder) {
  return ProgramFolder::path(folder == RegionFolder::Backup ? "Reserve\\TR" : "TR");
}

fs::path regionFilePath(std::string_view region, RegionFolder folder) {
  return folder == RegionFolder::Working ? timeRegionPath(region)
                                         : ProgramFolder::path("Reserve\\TR\\" + safePathComponent(region) + ".tr");
}

std::vector<std::string> listRegions(RegionFolder folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(regionFolderPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string file = it->path().filename().string();
    if (file.size() <= 3 || cp1251Lower(file.substr(file.size() - 3)) != ".tr") continue;
    names.push_back(utf8ToCp1251(file.substr(0, file.size() - 3)));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return russianLess(a, b);
  });
  return names;
}

std::vector<std::string> countryRegions(const std::vector<std::string>& regions,
                                        std::string_view region) {
  std::vector<std::string> out;
  if (region.size() < 2) return out;
  const std::string_view country = region.substr(0, 2);
  for (const auto& r : regions)
    if (r.size() >= 2 && std::string_view(r).substr(0, 2) == country) out.push_back(r);
  return out;
}

bool deletePeriodLines(const fs::path& file, const std::set<std::string>& keys,
                       std::string_view header) {
  const SharedFileLock lock(file);
  if (!lock.held()) return false;
  const auto read = readLinesForRewrite(file);
  if (!read) return false;  // a file that cannot be read is not rewritten from nothing
  const Lines& old = *read;
  Lines out{std::string(header)};
  for (size_t i = 1; i < old.size(); ++i)
    if (!keys.count(old[i].substr(0, std::min<size_t>(14, old[i].size())))) out.push_back(old[i]);
  return writeLines(file, out);
}

bool emptyRegionFile(const fs::path& file) { return writeLines(file, {}); }

bool deleteRegionFile(const fs::path& file) {
  std::error_code ec;
  return fs::remove(file, ec) && !ec;
}

bool stampRegionFile(const fs::path& file, std::string_view header) {
  const SharedFileLock lock(file);
  if (!lock.held()) return false;
  const auto read = readLinesForRewrite(file);
  if (!read) return false;
  Lines lines = *read;
  if (lines.empty())
    lines.emplace_back(header);
  else
    lines[0] = std::string(header);
  return writeLines(file, lines);
}

bool backupExists(std::string_view region) {
  std::error_code ec;
  return !region.empty() && fs::is_regular_file(regionFilePath(region, RegionFolder::Backup), ec);
}

RestoreResult restoreRegions(RegionScope scope, std::string_view region) {
  RestoreResult r;
  std::vector<std::string> names;
  if (scope == RegionScope::Region)
    names = {std::string(region)};
  else if (scope == RegionScope::Country)
    names = countryRegions(listRegions(RegionFolder::Backup), region);
  else
    names = listRegions(RegionFolder::Backup);
  std::error_code ec;
  fs::create_directories(regionFolderPath(RegionFolder::Working), ec);
  for (const auto& name : names) {
    auto bytes = readFileBytes(regionFilePath(name, RegionFolder::Backup));
    if (!bytes) continue;
    if (!writeFileAtomic(regionFilePath(name, RegionFolder::Working), *bytes)) {
      r.failed = true;
      return r;
    }
    ++r.copied;
  }
  return r;
}

std::string backupDate() {
  auto lines = readLines(ProgramFolder::path("Reserve\\Current"));
  return lines && !lines->empty() ? (*lines)[0] : std::string();
}

bool signatureCharacterAllowed(unsigned char c) { return c >= 32 && c <= 126 && c != 60; }

SignatureCheck checkSignatureText(std::string_view text) {
  SignatureCheck c;
  c.text = std::string(text);
  for (size_t i = c.text.size(); i-- > 0;) {
    if (!signatureCharacterAllowed(static_cast<unsigned char>(c.text[i]))) {
      c.text.erase(i, 1);
      c.refused = true;
      c.caret = i;
      break;
    }
  }
  if (c.text.size() > kMaxSignatureLength) {
    c.text.resize(kMaxSignatureLength);
    c.refused = true;
    c.caret = kMaxSignatureLength;
  }
  return c;
}

std::string stampText(int day, int month, int year, int hour, int minute, int second) {
  return zeroPad(day, 2) + "." + zeroPad(month, 2) + "." + zeroPad(year, 4) + " \x95 " +
         zeroPad(hour, 2) + ":" + zeroPad(minute, 2) + ":" + zeroPad(second, 2) + " GMT";
}

std::string currentStampText() {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QDate d = now.date();
  const QTime t = now.time();
  return stampText(d.day(), d.month(), d.year(), t.hour(), t.minute(), t.second());
}

std::string stampTimeKey(std::string_view s) {
  auto part = [&](size_t at, size_t len) { return std::string(field(s, at, len)); };
  return part(6, 4) + part(3, 2) + part(0, 2) + part(13, 2) + part(16, 2) + part(19, 2);
}

std::string regionFileDate(std::string_view region) {
  const QFileInfo info(QString::fromStdString(regionFilePath(region).string()));
  if (!info.exists()) return {};
  return info.lastModified().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

}  // namespace vm
