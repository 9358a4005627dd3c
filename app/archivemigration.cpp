#include "app/archivemigration.h"

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"

#include <climits>
#include <cstdlib>

namespace vm {
namespace fs = std::filesystem;

namespace {

constexpr long kNotNumber = LONG_MIN;

std::optional<long> number(std::string_view text) {
  long v = toLong(text, kNotNumber);
  if (v == kNotNumber) return std::nullopt;
  return v;
}

std::string line(const Lines& record, size_t index) {
  return index < record.size() ? record[index] : std::string();
}

std::string twoDigits(long v) { return zeroPad(v, 2); }

// "DD°MM'L" (three degree digits for longitudes), degrees and minutes without sign.
std::string coordinateText(long deg, long min, int degreeDigits, char positive, char negative) {
  const char letter = deg + min / 60.0 >= 0 ? positive : negative;
  return zeroPad(std::labs(deg), degreeDigits) + '\xB0' + twoDigits(std::labs(min)) + '\'' + letter;
}

}  // namespace

std::optional<std::string> archiveLineFromOldRecord(const Lines& record, const std::string& id) {
  if (record.size() < 14) return std::nullopt;
  long v[10];
  for (size_t i = 0; i < 6; ++i) {  // day, month, year, hour, minute, second
    auto n = number(field(record[2 + i], 0, 4));
    if (!n) return std::nullopt;
    v[i] = *n;
  }
  for (size_t i = 0; i < 4; ++i) {  // latitude and longitude degrees and minutes
    auto n = number(record[8 + i]);
    if (!n) return std::nullopt;
    v[6 + i] = *n;
  }
  long& latDeg = v[6];
  long& latMin = v[7];
  const long lonDeg = v[8], lonMin = v[9];
  if (latDeg == 50 && latMin == 26 && lonDeg == 30 && lonMin == 31) latMin = 27;

  const std::string hours = trim(line(record, 14));
  std::string offset;
  if (hours.empty() || hours.size() > 5 || hours == "99") {
    offset = padLeft("0", 10) + "G";
  } else {
    const long seconds = toLong(hours) * 3600 + toLong(trim(line(record, 15))) * 60;
    offset = padLeft(std::to_string(seconds), 10) + "L";
  }

  const std::string kind(field(record[1], 0, 1));
  return padRight(field(record[0], 0, 24), 24) + ' ' + twoDigits(v[0]) + '.' + twoDigits(v[1]) +
         '.' + zeroPad(v[2], 4) + ' ' + twoDigits(v[3]) + ':' + twoDigits(v[4]) + ':' +
         twoDigits(v[5]) + ' ' + coordinateText(latDeg, latMin, 2, '\xF1', '\xFE') +
         coordinateText(lonDeg, lonMin, 3, '\xE2', '\xE7') +
         padRight(field(record[12], 0, 24), 24) + "  " + id + kind + offset + record[13];
}

bool migrateOldArchiveList(const fs::path& folder, std::string_view listName, Lines& out) {
  auto list = readLines(ProgramFolder::resolveUnder(folder, listName));
  if (!list) return false;
  for (const auto& entry : *list) {
    if (entry.size() != 82) continue;
    const std::string id(field(entry, 78, 4));
    const fs::path recordPath =
        ProgramFolder::resolveUnder(folder, "ARCHIVES\\" + safePathComponent(id));
    auto record = readLines(recordPath);
    if (!record) return false;
    auto archiveLine = archiveLineFromOldRecord(*record, id);
    if (!archiveLine) return false;
    out.push_back(*archiveLine);
  }
  return true;
}

void migrateOldArchives(const fs::path& folder) {
  const fs::path archive = ProgramFolder::resolveUnder(folder, "DataBase.dat");
  if (!writeLines(archive, {})) return;
  Lines migrated;
  for (const char* list : {"PERSONAL", "ELECTIVE", "FINDING", "HORARY"})
    if (!migrateOldArchiveList(folder, list, migrated)) break;
  // Best effort: without the new archive the old lists stay and are migrated next start.
  if (!migrated.empty()) (void)writeLines(archive, migrated);
}

}  // namespace vm
