// The data shipped in data/: the atlas, the actual place, the signature and the time
// regions, as the program reads them, and the regions against the system time-zone
// database they were made from.
#include "chartdata/atlas.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/timeregionoffset.h"
#include "core/collate.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace vm {
namespace {

namespace fs = std::filesystem;

// SetUp makes this folder of the source tree the program's root, so a test that wrote through the
// program's functions would change the shipped data itself.
const fs::path kData = fs::path(VELMORA_SOURCE_DIR) / "data";

class ShippedData : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may take it that atlas_
  // was read.
  void SetUp() override {
    ProgramFolder::setRoot(kData);
    auto lines = ReadLines(kData / "cities.dat");
    ASSERT_TRUE(lines);
    atlas_ = *lines;
  }
  Lines atlas_;
};

// Gives the file names without extension, "EG-Egypt" for EG-Egypt.tr. The set makes two folders
// comparable whatever order the directory is walked in; a missing folder throws.
std::set<std::string> regionFilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".tr") names.insert(e.path().stem().string());
  return names;
}

// True for an empty string, so callers check the length first. The bytes go through unsigned char
// because std::isdigit is undefined for negative values, which letters above 127 would give.
bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

TEST_F(ShippedData, AtlasLinesAreCompleteSortedAndNameShippedRegions) {
  ASSERT_GT(atlas_.size(), 10000u);
  for (size_t i = 0; i < atlas_.size(); ++i) {
    const std::string& line = atlas_[i];
    SCOPED_TRACE(ToQString(line).toStdString());
    // Fatal, because the substr calls below count on the full length and would throw on a line
    // shorter than the coordinate column.
    ASSERT_EQ(line.size(), kAtlasLineLength);
    AtlasPlace p = ParseAtlasLine(line);
    EXPECT_FALSE(p.name.empty());
    // The coordinates are the rest of the line, so nothing may follow them. With the next check
    // this proves that parsing and formatting undo each other byte for byte.
    EXPECT_EQ(line.substr(kAtlasCoordinateColumn), CoordinateText(p.coordinates));
    EXPECT_EQ(FormatAtlasLine(p.name, p.region, p.coordinates), line);
    ASSERT_FALSE(AtlasRegion(line).empty());
    EXPECT_TRUE(TimeRegionFileExists(p.region));
    EXPECT_TRUE(fs::is_regular_file(kData / "Reserve" / "TR" / (p.region + ".tr")));
    if (i > 0) { EXPECT_TRUE(RussianLessThan(atlas_[i - 1], line)); }  // sorted, no line twice
  }
}

TEST_F(ShippedData, AtlasHoldsThePlacesTheProgramNames) {
  const std::string giza = Ru("Гиза                      EG-Egypt         30°00'с   031°07'в");
  EXPECT_NE(std::find(atlas_.begin(), atlas_.end(), giza), atlas_.end());

  std::map<std::string, std::string> regionByName;
  for (const auto& line : atlas_) {
    AtlasPlace p = ParseAtlasLine(line);
    // emplace keeps the first entry, so of several places with one name the first in atlas order
    // is the one checked.
    regionByName.emplace(p.name, p.region);
  }
  const std::pair<const char*, const char*> places[] = {
      {"Москва", "RU-Moscow"},
      {"Санкт-Петербург", "RU-Moscow"},
      {"Тверь", "RU-Moscow"},
      {"Новосибирск", "RU-Novosibirsk"},
      {"Бишкек", "KG-Kyrgyzstan"},
      {"Актау", "KZ-Aqtau"},
  };
  for (const auto& [name, region] : places) {
    auto it = regionByName.find(Ru(name));
    ASSERT_NE(it, regionByName.end()) << name;
    EXPECT_EQ(it->second, region) << name;
  }
  // The place the program corrects 50°26' to.
  auto kyiv = FindAtlasLineByCoordinates(atlas_, {50, 26, 30, 31});
  ASSERT_TRUE(kyiv);
  EXPECT_EQ(atlas_[*kyiv].substr(kAtlasCoordinateColumn), Ru("50°27'с   030°31'в"));
}

TEST_F(ShippedData, ActualSignatureAndReserveCopies) {
  auto actual = ReadActual();
  ASSERT_TRUE(actual);
  EXPECT_EQ(actual->name, Ru("Москва"));
  EXPECT_EQ(actual->coordinates, (EarthPlace{55, 45, 37, 37}));
  EXPECT_EQ(actual->region, "RU-Moscow");
  EXPECT_NE(std::find(atlas_.begin(), atlas_.end(), actual->atlasLine), atlas_.end());
  // The region stored with the actual place must be the one its own atlas line yields, or choosing
  // the same place again would change the region.
  EXPECT_EQ(ActualFromAtlasLine(actual->atlasLine).region, actual->region);

  // ReadSignature returns a plain value with no sign of failure, so the file's presence needs its
  // own check.
  ASSERT_TRUE(fs::is_regular_file(kData / "Signature"));
  Signature s = ReadSignature();
  EXPECT_FALSE(s.signEveryChange);

  for (const char* file : {"cities.dat", "Actual"})
    EXPECT_EQ(ReadFileBytes(kData / file), ReadFileBytes(kData / "Reserve" / file)) << file;
  auto current = ReadLines(kData / "Reserve" / "Current");
  ASSERT_TRUE(current);
  ASSERT_FALSE(current->empty());
  EXPECT_FALSE((*current)[0].empty());
}

// The header of a shipped region: "<TimeKey>tzdata <version> <zone>".
struct ShippedHeader {
  std::string version, zone;
};

// "20250101000000tzdata 2025b Europe/Moscow" gives version "2025b" and zone "Europe/Moscow". The
// key must be 14 digits, and the version ends at the first blank after it.
std::optional<ShippedHeader> parseShippedHeader(const std::string& header) {
  if (header.size() < kTimeKeyLength || !allDigits(header.substr(0, kTimeKeyLength)))
    return std::nullopt;
  std::string rest = header.substr(kTimeKeyLength);
  // rfind with position 0 can match only at the start, which makes it a prefix test; the 7 below
  // is the length of that prefix.
  if (rest.rfind("tzdata ", 0) != 0) return std::nullopt;
  rest = rest.substr(7);
  size_t blank = rest.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  return ShippedHeader{rest.substr(0, blank), rest.substr(blank + 1)};
}

TEST_F(ShippedData, EveryRegionFileParsesInOrder) {
  auto regions = regionFilesIn(kData / "TR");
  ASSERT_GT(regions.size(), 300u);
  EXPECT_EQ(regions, regionFilesIn(kData / "Reserve" / "TR"));
  for (const auto& region : regions) {
    SCOPED_TRACE(region);
    // An atlas line has 14 columns for the region, so a longer name would not fit.
    EXPECT_LE(region.size(), 14u);
    // Regions are grouped by country on their first two characters, which the hyphen closes off.
    EXPECT_EQ(region[2], '-');
    fs::path path = TimeRegionPath(region);
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(kData / "Reserve" / "TR" / (region + ".tr")));
    auto lines = ReadLines(path);
    ASSERT_TRUE(lines);
    ASSERT_GE(lines->size(), 2u);
    EXPECT_TRUE(parseShippedHeader((*lines)[0]));
    // The first period starts with the year 1, so each later moment has a period in force.
    EXPECT_EQ((*lines)[1].substr(0, kTimeKeyLength), "00010101000000");
    // The empty string is less than any key, so the first period passes. The comparison is strict:
    // two periods with one start fail.
    std::string previousKey;
    for (size_t i = 1; i < lines->size(); ++i) {
      const std::string& line = (*lines)[i];
      SCOPED_TRACE(line);
      // Only the two lengths the program counts as complete are allowed here, with no shortened
      // form between them.
      ASSERT_TRUE(line.size() == kPeriodOffsetOnlyLength || line.size() == kPeriodFullLength);
      auto p = ParseTimeRegionPeriod(line);
      ASSERT_TRUE(p);
      EXPECT_TRUE(p->determined);
      EXPECT_EQ(p->hasDaylight, line.size() == kPeriodFullLength);
      EXPECT_EQ(FormatTimeRegionPeriod(*p), line);
      std::string key = PeriodLineKey(line);
      EXPECT_LT(previousKey, key);
      previousKey = key;
    }
  }
}

// Offsets of the system time-zone database through the C library.
class SystemZone {
 public:
  // Changes TZ for the whole process, so only one object may be alive at a time and no other
  // thread may use local time meanwhile.
  explicit SystemZone(const std::string& zone) {
    const char* old = std::getenv("TZ");
    // The value is copied before setenv, which may overwrite the storage getenv pointed to.
    if (old) saved_ = old, hadTz_ = true;
    setenv("TZ", (":" + zone).c_str(), 1);
    tzset();
  }
  // An unset TZ and an empty one mean different things to the C library, hence the separate flag.
  // tzset is called again because localtime_r need not look at the variable itself.
  ~SystemZone() {
    if (hadTz_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static int offset(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
  }

 private:
  std::string saved_;
  bool hadTz_ = false;
};

// Takes the last word of the first line. A missing file leaves the line empty, and the empty
// result makes the caller's assertion fail.
std::string installedTzdataVersion() {
  std::ifstream in("/usr/share/zoneinfo/tzdata.zi");
  std::string first;
  std::getline(in, first);  // "# version 2025b"
  size_t blank = first.rfind(' ');
  return blank == std::string::npos ? std::string() : first.substr(blank + 1);
}

// TimeRegionOffset takes universal time with months from 1 and full years, while tm counts months
// from 0 and years from 1900: time 0 becomes 1, 1, 1970.
int regionOffsetAt(const std::string& region, std::time_t t) {
  std::tm u{};
  gmtime_r(&t, &u);
  return TimeRegionOffset(region, u.tm_mday, u.tm_mon + 1, u.tm_year + 1900, u.tm_hour,
                          u.tm_min, u.tm_sec);
}

// Every region against the zone it follows: at moments spread over 1900-2040, and the
// second before and the second of each change of offset found between two of them.
TEST_F(ShippedData, TimeRegionOffsetFollowsTheSystemDatabase) {
  const std::string installed = installedTzdataVersion();
  ASSERT_FALSE(installed.empty()) << "no time-zone database in /usr/share/zoneinfo";
  const std::time_t from = -2208988800;  // 1900-01-01
  const std::time_t to = 2240524800;     // 2041-01-01
  // 14966220 seconds, which gives 298 moments for each region. Being no whole number of days, the
  // step also moves the time of day from one moment to the next.
  const std::time_t step = 173 * 86400 + 5 * 3600 + 17 * 60;
  int regionsCompared = 0, moments = 0;
  for (const auto& region : regionFilesIn(kData / "TR")) {
    auto lines = ReadLines(TimeRegionPath(region));
    ASSERT_TRUE(lines && !lines->empty());
    auto header = parseShippedHeader((*lines)[0]);
    ASSERT_TRUE(header) << region;
    // With different database versions a difference would say nothing about the reader, so the
    // whole test is skipped.
    if (header->version != installed)
      GTEST_SKIP() << "the regions were made from tzdata " << header->version
                   << ", the system has " << installed
                   << "; regenerate them with tools/datagen/make_time_regions.py";
    SystemZone zone(header->zone);
    int failures = 0;
    auto expectAt = [&](std::time_t t) {
      ++moments;
      int want = SystemZone::offset(t), got = regionOffsetAt(region, t);
      // At most three differences are reported for each region, so one wrong rule does not flood
      // the output.
      if (got != want && ++failures <= 3)
        ADD_FAILURE() << region << " (" << header->zone << ") at Unix time " << t << ": file "
                      << got << ", database " << want;
    };
    std::time_t previous = from;
    int previousOffset = SystemZone::offset(from);
    for (std::time_t t = from; t < to; t += step) {
      expectAt(t);
      int offset = SystemZone::offset(t);
      if (offset != previousOffset) {  // the first change after previous, to the second
        std::time_t a = previous, b = t;
        // Bisection: a keeps the old offset and b another one throughout. About 24 halvings bring
        // a full step down to one second, leaving b as the first second of a new offset.
        while (b - a > 1) {
          std::time_t mid = a + (b - a) / 2;
          (SystemZone::offset(mid) == previousOffset ? a : b) = mid;
        }
        expectAt(b - 1);
        expectAt(b);
      }
      previous = t;
      previousOffset = offset;
    }
    ++regionsCompared;
  }
  RecordProperty("regions", regionsCompared);
  RecordProperty("moments", moments);
}

}  // namespace
}  // namespace vm
