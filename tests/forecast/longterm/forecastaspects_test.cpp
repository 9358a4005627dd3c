// The aspect list of the moving chart: distances, orbs, motion, the life point, the
// directed cusps and the lines as the file holds them.
#include "forecast/longterm/forecastaspects.h"

#include "core/points.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/utf8text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace vm {
namespace {

// A chart whose every point stands at 0° unless a case moves it, with orbs of 12° for
// every class and column, so the distance alone decides.
ForecastAspectChart chartAt(double T0, HouseSystem houses) {
  ForecastAspectChart c;
  c.name = Ru("Проба");
  c.T0 = T0;
  c.houseSystem = houses;
  for (int r = 1; r <= 21; ++r) c.longitude[r] = 300 + r * 0.5;  // far from every case
  for (int r = 1; r <= 20; ++r) c.declination[r] = 0;
  for (int n = 1; n <= 12; ++n) c.cusp[n] = 301.0 + n * 0.25;
  for (auto& row : c.orbs.orbs) row.fill(12 * 60);
  return c;
}

// Moving points parked far from the natal ones, with the listed ones placed.
struct Sky {
  std::map<int, double> longitude;
  double speed = 0;  // degrees per century from the moment of the case
  double T = JulianCenturiesET(14, 12, 2026, 9, 5, 0);
  MovingPointAt at() const {
    return [this](int point, double t) -> EclipticPosition {
      auto it = longitude.find(point);
      const double base = it == longitude.end() ? 120 + point * 0.3 : it->second;
      return {base + speed * (t - T), 0};
    };
  }
};

bool holds(const std::vector<std::string>& lines, const std::string& utf8) {
  const std::string cp = Ru(utf8);
  return std::find(lines.begin(), lines.end(), cp) != lines.end();
}

std::string all(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += Utf8FromCp1251(l).utf8() + "\n";
  return s;
}

const MovingMoment kMoment{14, 12, 2026, 9, 5};

TEST(ForecastAspects, DegreeTenthsText) {
  const std::pair<double, const char*> cases[] = {{0.04, "0.0"}, {2.37, "2.4"}, {12.3, "12.3"}, {10, "10.0"}, {0.96, "1.0"}};
  for (auto [x, text] : cases) EXPECT_EQ(DegreeTenthsText(x), text) << x;
}

TEST(ForecastAspects, TransitAt190DegreesIsAnOppositionOfTen) {
  ForecastAspectChart c = chartAt(0.8, HouseSystem::Placidus);
  c.longitude[1] = 10;  // natal Sun
  Sky sky;
  sky.longitude[9] = 200;  // transiting Saturn 190° from the Sun
  sky.speed = 10;          // moving on: the distance grows, separating
  const auto lines = ForecastAspectLines(SecondChartKind::Transits, c, kMoment, sky.at());
  EXPECT_TRUE(holds(lines, "Сатурн (т)  --  180°  --  Солнце (н)  --  10.0° расх.")) << all(lines);
  // Folded only from 200°: at 209.8° the distance reads 150.2°, closing on the quincunx.
  sky.longitude[9] = 219.8;
  const auto folded = ForecastAspectLines(SecondChartKind::Transits, c, kMoment, sky.at());
  EXPECT_TRUE(holds(folded, "Сатурн (т)  --  150°  --  Солнце (н)  --  0.2° сход.")) << all(folded);
}

TEST(ForecastAspects, SeptileFromItsExactAngleAndAngleDigits) {
  ForecastAspectChart c = chartAt(0.8, HouseSystem::Placidus);
  for (auto& row : c.orbs.orbs) row.fill(30);  // half a degree everywhere
  c.longitude[2] = 0;                          // natal Moon
  Sky sky;
  sky.longitude[5] = 51.428571 + 0.3;  // Mercury
  sky.longitude[6] = 45.2;             // Venus
  sky.longitude[7] = 0.1;              // Mars
  const auto lines = ForecastAspectLines(SecondChartKind::Transits, c, kMoment, sky.at());
  EXPECT_TRUE(holds(lines, "Меркурий (т)  --  051°  --  Луна (н)  --  0.3° расх.")) << all(lines);
  EXPECT_TRUE(holds(lines, "Венера (т)  --  045°  --  Луна (н)  --  0.2° расх."));
  EXPECT_TRUE(holds(lines, "Марс (т)  --  000°  --  Луна (н)  --  0.1° расх."));
}

TEST(ForecastAspects, OrbRulesByColumnAndPoint) {
  ForecastAspectChart c = chartAt(0.8, HouseSystem::Placidus);
  c.longitude[1] = 0;
  c.cusp[10] = 0;  // the MC with the Sun
  Sky sky;
  sky.longitude[8] = 93;  // Jupiter 93° from both
  // Jupiter's row (3) allows 4° for squares, the MC's row (14) 2°: the natal MC rules.
  c.orbs.at(3, 6) = 4 * 60;
  c.orbs.at(14, 6) = 2 * 60;
  c.orbs.at(1, 6) = -5 * 60;  // a negative entry counts by its size
  auto lines = ForecastAspectLines(SecondChartKind::Transits, c, kMoment, sky.at());
  EXPECT_TRUE(holds(lines, "Юпитер (т)  --  090°  --  Солнце (н)  --  3.0° расх.")) << all(lines);
  EXPECT_FALSE(holds(lines, "Юпитер (т)  --  090°  --  MC (н)  --  3.0° расх."));
  // An own entry of 0 closes the column for the pair.
  c.orbs.at(1, 6) = 0;
  lines = ForecastAspectLines(SecondChartKind::Transits, c, kMoment, sky.at());
  EXPECT_FALSE(holds(lines, "Юпитер (т)  --  090°  --  Солнце (н)  --  3.0° расх."));
}

TEST(ForecastAspects, FileLayoutWithoutHouses) {
  ForecastAspectChart c = chartAt(0.8, HouseSystem::NoHouses);
  for (auto& row : c.orbs.orbs) row.fill(0);
  Sky sky;
  const auto lines = ForecastAspectLines(SecondChartKind::Transits, c, kMoment, sky.at());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(Utf8FromCp1251(lines[0]).utf8(), "Проба - 14 декабря 2026 г. 09:05 GMT");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(Utf8FromCp1251(lines[2]).utf8(), "Транзиты Солнца");
  EXPECT_EQ(Utf8FromCp1251(lines[3]).utf8(), "   - нет -");
  EXPECT_EQ(lines.size(), 1u + 20 * 3);  // every transiting point heads an empty block
  EXPECT_EQ(all(lines).find("кусп."), std::string::npos);
}

TEST(ForecastAspects, DeclinationLines) {
  ForecastAspectChart c = chartAt(0.8, HouseSystem::Placidus);
  c.declination[1] = 10;
  c.declination[2] = -10.2;
  Sky sky;
  sky.longitude[7] = 30;  // Mars at 30° of longitude, latitude 0
  const double dec = DeclinationOfPoint(30, 0, TrueObliquityOfDate(JulianCenturiesET(14, 12, 2026, 9, 5, 0)));
  c.declination[1] = dec - 0.1;
  c.declination[2] = -(dec + 0.05);
  sky.speed = 0;
  const auto lines = ForecastAspectLines(SecondChartKind::Transits, c, kMoment, sky.at());
  EXPECT_TRUE(holds(lines, "Марс (т)  --  ПРЛ  --  Солнце (н)  --  6' расх.")) << all(lines);
  EXPECT_TRUE(holds(lines, "Марс (т)  --  КПР  --  Луна (н)  --  3' расх.")) << all(lines);
}

TEST(ForecastAspects, LifePointAtSevenYears) {
  const double T0 = 0.8;
  const double sevenYears = 7.0 / 100 / 365.25;  // the progressed moment of age seven
  EXPECT_NEAR(LifePointLongitude(T0, T0 + sevenYears), 30, 1e-9);
  EXPECT_NEAR(LifePointLongitude(T0, T0 - sevenYears), 330, 1e-9);
}

TEST(ForecastAspects, ProgressionsRunBothWaysWithTheLifePoint) {
  const double T0 = JulianCenturiesET(1, 1, 2019, 0, 0, 0);
  ForecastAspectChart c = chartAt(T0, HouseSystem::Placidus);
  for (auto& row : c.orbs.orbs) row.fill(60);
  c.longitude[1] = 30;   // natal Sun on the direct life point
  c.longitude[2] = 330;  // natal Moon on the converse one
  const MovingMoment moment{1, 1, 2026, 0, 0};
  Sky sky;
  const MovingPointAt fixed = sky.at();
  const MovingPointAt at = [&](int point, double T) {
    return point == object::LifePoint.value ? EclipticPosition{LifePointLongitude(T0, T), 0} : fixed(point, T);
  };
  const auto lines = ForecastAspectLines(SecondChartKind::Progressions, c, moment, at);
  const std::string text = all(lines);
  // Headings in order: Sun direct, Sun converse ... the life point last.
  const auto direct = text.find("Прямые прогрессии Солнца");
  const auto converse = text.find("Обратные прогрессии Солнца");
  const auto lifeDirect = text.find("Точка жизни (прямое движение)");
  const auto lifeConverse = text.find("Точка жизни (обратное движение)");
  ASSERT_NE(lifeConverse, std::string::npos) << text;
  EXPECT_LT(direct, converse);
  EXPECT_LT(converse, lifeDirect);
  EXPECT_LT(lifeDirect, lifeConverse);
  const std::string afterDirect = text.substr(lifeDirect, lifeConverse - lifeDirect);
  const std::string afterConverse = text.substr(lifeConverse);
  EXPECT_NE(afterDirect.find("Точка жизни  --  000°  --  Солнце (н)"), std::string::npos) << afterDirect;
  EXPECT_NE(afterConverse.find("Точка жизни  --  000°  --  Луна (н)"), std::string::npos) << afterConverse;
  // The direct point moves on from the Sun; the converse one moves back, away from the Moon.
  EXPECT_NE(afterDirect.find("Солнце (н)  --  0.0° расх."), std::string::npos);
  EXPECT_NE(afterConverse.find("Луна (н)  --  0.0° расх."), std::string::npos);
}

TEST(ForecastAspects, DirectedCuspsMissNatalCuspsButMeetBodies) {
  ForecastAspectChart c = chartAt(0.8, HouseSystem::Placidus);
  const double T = JulianCenturiesET(kMoment.day, kMoment.month, kMoment.year, 0, 0, 0);
  c.T0 = T - 0.10;  // ten years: one degree a year gives 10°
  for (int n = 1; n <= 12; ++n) c.cusp[n] = 100 + n * 0.5;
  c.cusp[1] = 50;
  c.longitude[1] = 60.3;  // the Sun just ahead of the directed Ascendant
  c.cusp[3] = 60;         // and the third cusp with it
  const MovingMoment moment{kMoment.day, kMoment.month, kMoment.year, 0, 0};
  Sky sky;
  const auto lines = ForecastAspectLines(SecondChartKind::DegreeDirections, c, moment, sky.at());
  const std::string text = all(lines);
  EXPECT_NE(text.find("Дирекции Асцендента"), std::string::npos) << text;
  EXPECT_TRUE(holds(lines, "Асцендент (д)  --  000°  --  Солнце (н)  --  0.3° сход.")) << text;
  EXPECT_EQ(text.find("Асцендент (д)  --  000°  --  кусп.III"), std::string::npos);
  EXPECT_EQ(text.find("ПРЛ"), std::string::npos);  // no declinations for directions
  // 24 moving points with houses, 12 without.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string()), 24);
  c.houseSystem = HouseSystem::NoHouses;
  const auto bare = ForecastAspectLines(SecondChartKind::Profections, c, moment, sky.at());
  EXPECT_EQ(std::count(bare.begin(), bare.end(), std::string()), 12);
  EXPECT_EQ(Utf8FromCp1251(bare[0]).utf8(), "Проба - 14 декабря 2026 г.");
  EXPECT_EQ(Utf8FromCp1251(bare[2]).utf8(), "Префекции Солнца");
}

TEST(ForecastAspects, NoLinesOutsideMovingKindsAndCaptions) {
  Sky sky;
  EXPECT_TRUE(ForecastAspectLines(SecondChartKind::None, chartAt(0.8, HouseSystem::Placidus), kMoment, sky.at()).empty());
  const std::string name = Ru("Проба");
  EXPECT_EQ(Utf8FromCp1251(ForecastAspectCaption(SecondChartKind::Transits, name, kMoment)).utf8(),
            "Проба - Транзиты на 14.12.2026  09:05 GMT");
  EXPECT_EQ(Utf8FromCp1251(ForecastAspectCaption(SecondChartKind::SolarArcDirections, name, kMoment)).utf8(),
            "Проба - Дирекции на 14.12.2026");
}

}  // namespace
}  // namespace vm
