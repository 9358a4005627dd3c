// The time-region reader: a file of the folder TR through the line checks, the period
// reader and writer, the three offset readers at ordinary and extreme moments, the
// birth-data conversion, and the check of a downloaded region.
#include "chartdata/atlas.h"
#include "chartdata/birthtime.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/timeregionoffset.h"
#include "chartdata/timeupdate.h"
#include "core/civildatetime.h"
#include "core/fields.h"
#include "tools/fuzz/fuzzdriver.h"

#include <filesystem>

namespace {

using namespace vm;

fuzz::Target makeTarget() {
  fuzz::Target t{"timeregions", {}, {}};
  const std::filesystem::path shipped = std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "TR";
  for (const char* region : {"RU-Moscow.tr", "AU-Perth.tr", "US-New_York.tr", "EG-Egypt.tr"})
    if (auto bytes = ReadFileBytes(shipped / region)) t.seeds.push_back(*bytes);
  t.seeds.push_back(JoinLines({"20240101000000sig", "00010101000000?????????", "19000101000000+02:05:09",
                               "19570510000000+02:00:00L405010000L609300000+01:00:00",
                               "19810401000000-03:00:00L703020000L710030000+02:00:00"}));
  const std::string place = FormatAtlasLine("Fuzzland", "Fuzz", {55, 45, 37, 37});
  t.run = [place](std::string_view input) {
    const Lines lines = SplitLines(input);
    (void)FirstBadTimeRegionLine(lines, RegionFileCheck::Strict);
    (void)FirstBadTimeRegionLine(lines, RegionFileCheck::Reader);
    (void)CheckDownloadedRegion(lines);
    for (const std::string& l : lines) {
      (void)PeriodLineKey(l);
      if (auto p = ParseTimeRegionPeriod(l)) (void)FormatTimeRegionPeriod(*p);
    }
    const TimeRegionTable table = TimeRegionTable::fromLines(lines);
    const CivilDateTime moments[] = {{1, 1, 1, 0, 0, 0}, {31, 3, 1985, 2, 30, 0}, {27, 10, 2024, 2, 59, 59}, {31, 12, 3000, 23, 59, 59}, {29, 2, 2000, 12, 0, 0}};
    for (const CivilDateTime& m : moments) {
      (void)table.atUniversal(m.day, m.month, m.year, m.hour, m.minute, m.second);
      (void)table.atClock(m.day, m.month, m.year, m.hour, m.minute, m.second);
    }
    // The readers of the program folder's file, and the birth-data conversion over it.
    fuzz::PutFile("TR/Fuzz.tr", input);
    for (const CivilDateTime& m : moments) {
      (void)TimeRegionOffset("Fuzz", m.day, m.month, m.year, m.hour, m.minute, m.second);
      (void)RegionOffsetText(m.day, m.month, m.year, m.hour, m.minute, m.second - 10800, "Fuzz");
      (void)ConvertBirthTime({m, place, false}, BirthTimeKind::Local);
      (void)ConvertBirthTime({m, place, true}, BirthTimeKind::Local);
    }
  };
  return t;
}

}  // namespace

VELMORA_FUZZER(makeTarget)
