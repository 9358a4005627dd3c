// The four house-arc files of the fixture chart are compared byte for byte with files that
// were checked by hand (tests/forecast/daily/golden). VELMORA_WRITE_GOLDEN=1 writes them
// anew.
#include "forecast/daily/housearcs.h"

#include "core/textfile.h"
#include "tests/forecast/daily/dailyfixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vm {
namespace fs = std::filesystem;
namespace {

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

TEST(HouseArcs, GoldenFilesAtFiveDayArcs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path folder = dir.path().toStdString();
  const fs::path golden = fs::path(VELMORA_SOURCE_DIR) / "tests/forecast/daily/golden";
  const bool write = std::getenv("VELMORA_WRITE_GOLDEN") != nullptr;
  for (const char* arc : {"1.0", "3.4", "354.5", "356.0", "5.5"}) {
    DailyForecastState s = DailyFixtureState();
    s.dayArc = std::strtod(arc, nullptr);
    ASSERT_TRUE(WriteHouseArcFiles(s, folder));
    for (const char* name : {"NDUG", "NDUGPR", "SDUG", "SDUGPR"}) {
      const fs::path expected = golden / arc / name;
      const std::string made = fileBytes(folder / name);
      if (write) {
        fs::create_directories(expected.parent_path());
        ASSERT_TRUE(WriteFileAtomic(expected, made));
        continue;
      }
      ASSERT_TRUE(fs::exists(expected)) << expected;
      EXPECT_EQ(made, fileBytes(expected)) << arc << " " << name;
    }
  }
}

TEST(HouseArcs, Headers) {
  const struct {
    double arc;
    const char* exact;        // first line of NDUG, "" for none
    const char* approaching;  // first line of NDUGPR when it is a header
  } cases[] = {
      {1.0, "d", ""},
      {3.4, "", "d.[3]"},
      {356.0, "", "d.[4]"},
      {354.5, "", "d.[6]"},
      {5.5, "", ""},
      {2.5, "", "d.[2]"},
      {357.5, "", "d.[2]"},
      {357.6, "d", ""},
      {4.5, "", "d.[4]"},
      {0.0, "d", ""},
  };
  DailyForecastState s = DailyFixtureState();
  // No events at all: every file holds its header only.
  s.planetScores.fill(1.0);
  for (BodyIndex p : body::Planets()) s.natalPlanets[p] = s.returnBodies[p] = 30.0 * (p.value - 1) + 15.0;
  for (const auto& c : cases) {
    s.dayArc = c.arc;
    const Lines exact = HouseArcFileLines(s, ArcChart::Natal, ArcKind::Exact);
    const Lines near = HouseArcFileLines(s, ArcChart::Natal, ArcKind::Approaching);
    EXPECT_EQ(exact, *c.exact ? Lines{c.exact} : Lines{}) << c.arc;
    EXPECT_EQ(near, *c.approaching ? Lines{c.approaching} : Lines{}) << c.arc;
  }
}

TEST(HouseArcs, DistancesAtTheEdges) {
  DailyForecastState s = DailyFixtureState();
  s.natalPlanets.fill(200.0);
  s.dayArc = 40.0;
  auto pair = [&](ArcKind kind, double planet) {
    s.natalPlanets[body::Moon] = planet;
    Lines lines = HouseArcPairLines(s, ArcChart::Natal, kind, ArcPass::Significant, 1, body::Moon);
    Lines other = HouseArcPairLines(s, ArcChart::Natal, kind, ArcPass::Other, 1, body::Moon);
    lines.insert(lines.end(), other.begin(), other.end());
    return lines;
  };
  // Cusp 1 (0) carried by 40 degrees meets the Moon at 40, in house 2: not significant.
  EXPECT_EQ(pair(ArcKind::Exact, 42.4), Lines{"A\xE5 ._"});
  EXPECT_TRUE(pair(ArcKind::Exact, 42.5).empty());
  EXPECT_TRUE(pair(ArcKind::Approaching, 42.5).empty());  // exactly 2.5: neither
  EXPECT_EQ(pair(ArcKind::Approaching, 43.5), Lines{"A\xE5 ._  {4}"});
  EXPECT_EQ(pair(ArcKind::Approaching, 44.5), Lines{"A\xE5 ._  {4}"});
  EXPECT_TRUE(pair(ArcKind::Approaching, 45.5).empty());  // 5.5 is not approaching
  // The Moon carried by 40 degrees meets the cusp: 321 + 40.
  EXPECT_EQ(pair(ArcKind::Exact, 321.0), Lines{"A\xE5 ._"});
  // With no arc an approaching pair is written twice, an exact one once.
  s.dayArc = 0;
  EXPECT_EQ(pair(ArcKind::Approaching, 357.0), (Lines{"A\xE5 ._  {3}", "A\xE5 ._  {3}"}));
  EXPECT_EQ(pair(ArcKind::Exact, 359.0), Lines{"A\xE5 ._"});
  // A strong planet is always starred.
  s.planetScores[body::Moon] = 4.5;
  EXPECT_EQ(pair(ArcKind::Exact, 359.0), Lines{"A\xE5 *_"});
}

TEST(HouseArcs, SolarMarksJudgeTheNatalChart) {
  DailyForecastState s = DailyFixtureState();
  s.dayArc = 0;
  // The return puts the Moon on its cusp 4; the natal Moon rules Cancer on natal cusp 4.
  s.returnBodies[body::Moon] = s.returnCusps[4];
  EXPECT_EQ(HouseArcPairLines(s, ArcChart::Solar, ArcKind::Exact, ArcPass::Significant, 4, body::Moon),
            Lines{"IV *_"});
  s.natalCusps[4] = 60.0;  // Gemini: the natal Moon no longer rules that cusp
  s.natalPlanets[body::Moon] = 300.0;
  EXPECT_EQ(HouseArcPairLines(s, ArcChart::Solar, ArcKind::Exact, ArcPass::Other, 4, body::Moon),
            Lines{"IV ._"});
}

TEST(HouseArcs, SynastryFilesCarryTheSuffix) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path folder = dir.path().toStdString();
  DailyForecastState s = DailyFixtureState();
  s.dayArc = 1.0;
  ASSERT_TRUE(WriteHouseArcFiles(s, folder, "2"));
  for (const char* name : {"NDUG2", "NDUGPR2", "SDUG2", "SDUGPR2"})
    EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_FALSE(WriteHouseArcFiles(s, folder / "missing"));
}

}  // namespace vm
