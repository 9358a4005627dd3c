// Beyond the polar circle the judgement reads the querent and the first house from the real
// Ascendant (the library's), not from cusp I of the polar house system: the shipped
// preliminary rules on the Ascendant's degree and its ruler's motion checked against
// swe_houses and swe_calc_ut.
#include "horary/interpreter.h"
#include "chart/chartaccessors.h"
#include "chart/judgedchart.h"
#include "tests/horary/horaryfixture.h"

#include <swephexp.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace vm::horary {
namespace {

class PolarJudgement : public fixture::HoraryChartFixture {
 protected:
  void SetUp() override {
    HoraryChartFixture::SetUp();
    std::filesystem::create_directories(folder() / "TEXTS");
    std::filesystem::copy_file(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS" / "Horary.txt",
                               folder() / "TEXTS" / "Horary.txt");
  }
};

// The traditional ruler of each sign, as the library's body number.
constexpr int kTraditionalRuler[12] = {SE_MARS, SE_VENUS, SE_MERCURY, SE_MOON,    SE_SUN,    SE_MERCURY,
                                       SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_SATURN, SE_JUPITER};

TEST_F(PolarJudgement, TheAscendantsDegreeAndRulerAreTheLibrarys) {
  struct Case {
    const char* what;
    int day, month, year, hour, minute;
    EarthPlace place;
  } const cases[] = {
      // Cusp I Pisces 20.4°, the Ascendant Gemini 11.34°: Mercury, not Jupiter, is the querent.
      {"67°34' N, 22.12.2025", 22, 12, 2025, 9, 0, {67, 34, 33, 24}},
      // Cusp I Leo 3.69°, the Ascendant Virgo 0°35': the first degree rises.
      {"68°58' N, 14.02.2026", 14, 2, 2026, 14, 15, {68, 58, 33, 5}},
  };
  ASSERT_EQ(store().settings.kind.rulershipSystem, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setChart(c.day, c.month, c.year, c.hour, c.minute, 0, c.place, HouseSystem::EqualMc);
    computeHorary();
    ASSERT_TRUE(store().positions.polarFirstCusp);
    const double jd = swe_julday(c.year, c.month, c.day, c.hour + c.minute / 60.0, SE_GREG_CAL);
    double cusps[13], angles[10];
    swe_houses(jd, c.place.latitude(), c.place.longitude(), 'E', cusps, angles);
    const double ascendant = angles[0];
    ASSERT_GT(std::fabs(Norm180(ascendant - store().positions.cusp[1])), 1.0);  // cusp I is elsewhere
    const int degree = static_cast<int>(std::fmod(ascendant, 30)) + 1;
    double x[6];
    char err[256];
    ASSERT_GE(swe_calc_ut(jd, kTraditionalRuler[static_cast<int>(ascendant / 30)], SEFLG_SPEED, x, err), 0);
    const bool rulerRetrograde = x[3] < 0;

    panes_ = {};
    ASSERT_TRUE(RunJudgement(context(), JudgementKind::Preliminary, context_, judgement_).ok);
    int degreeTexts = 0;
    bool retrogradeText = false;
    for (const auto& [pane, text] : panes_.additions) {
      const std::string t = fixture::Utf8(text);
      if (t.find("Асцендент в ") != std::string::npos && t.find("градусе знака") != std::string::npos)
        ++degreeTexts;
      if (t.find("Управитель Асцендента ретрограден") != std::string::npos) retrogradeText = true;
    }
    const bool earlyOrLate = degree <= 3 || degree >= 28;
    EXPECT_EQ(degreeTexts, earlyOrLate ? 1 : 0) << "degree " << degree;
    EXPECT_EQ(retrogradeText, rulerRetrograde);
  }
}

// Over random moments beyond the polar circles, north and south, in each polar house system:
// the judged chart's house I begins at the library's Ascendant and holds what lies just below
// it, the point just above it is in house XII, every house has a width and the twelve go round
// the circle once; the quesited window reads the same cusps.
TEST_F(PolarJudgement, HouseOneBeginsAtTheLibrarysAscendant) {
  struct Moment {
    int day, month, year, hour, minute;
    EarthPlace place;
  };
  std::vector<Moment> moments = {{22, 12, 2025, 9, 0, {67, 34, 33, 24}}};  // Ascendant 71.34°, polar cusp II 20.42°
  std::mt19937 random(93);
  auto in = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  while (moments.size() < 80) {
    const int minutes = in(66 * 60 + 48, 72 * 60) * (in(0, 1) ? 1 : -1);
    const int longitude = in(-180 * 60, 180 * 60);
    moments.push_back({in(1, 28), in(1, 12), in(1900, 2100), in(0, 23), in(0, 59),
                       {minutes / 60, minutes % 60, longitude / 60, longitude % 60}});
  }
  constexpr HouseSystem kPolarSystems[] = {HouseSystem::EqualMc, HouseSystem::Morinus, HouseSystem::Zariel};
  for (std::size_t i = 0; i < moments.size(); ++i) {
    const Moment& m = moments[i];
    const HouseSystem system = kPolarSystems[i % std::size(kPolarSystems)];
    SCOPED_TRACE(testing::Message() << m.day << "." << m.month << "." << m.year << " " << m.hour << ":" << m.minute
                                    << " UT, " << m.place.latitude() << ", " << m.place.longitude() << ", " << system);
    setChart(m.day, m.month, m.year, m.hour, m.minute, 0, m.place, system);
    computeHorary();
    ASSERT_TRUE(store().positions.polarFirstCusp);
    double cusps[13], angles[10];
    swe_houses_ex(swe_julday(m.year, m.month, m.day, m.hour + m.minute / 60.0, SE_GREG_CAL), 0, m.place.latitude(),
                  m.place.longitude(), 'E', cusps, angles);
    const double ascendant = angles[0];
    const JudgedChart judged(context());
    const Cusps& judgedCusps = judged.context().store.positions.cusp;
    EXPECT_NEAR(Norm180(judgedCusps[1] - ascendant), 0, 1e-3);
    EXPECT_EQ(HouseOfLongitudeAmong(judgedCusps, Norm360(ascendant + 0.5)), 1);
    EXPECT_EQ(HouseOfLongitudeAmong(judgedCusps, Norm360(ascendant - 0.5)), 12);
    EXPECT_EQ(HouseOfLongitudeAmong(judgedCusps, Norm360(ascendant + 180.5)), 7);
    double round = 0;
    for (int n = 1; n <= 12; ++n) {
      const double width = Norm360(judgedCusps[n % 12 + 1] - judgedCusps[n]);
      EXPECT_GT(width, 0.5) << "house " << n;
      round += width;
      EXPECT_EQ(JudgedCuspLongitude(store(), n), judgedCusps[n]) << "cusp " << n;
    }
    EXPECT_NEAR(round, 360, 1e-9);
  }
}

}  // namespace
}  // namespace vm::horary
