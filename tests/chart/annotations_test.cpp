#include "chart/bodylist.h"
#include "chart/bodypositions.h"
#include "chart/criticaldegree.h"
#include "chart/planetaryhour.h"
#include "chart/voidmoon.h"
#include "computefixture.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/houses.h"
#include "tests/chart/libraryephemeris.h"
#include "tests/support/moonevents.h"
#include "tests/support/sunevents.h"

#include <swephexp.h>

#include <cstdio>
#include <utility>

namespace vm {
namespace {

TEST(CriticalDegree, MarksByQualityOfTheSign) {
  struct {
    double x;
    char mark;
  } cases[] = {
      {13.0, '!'}, {30 + 20.95, '!'}, {60 + 29.7, '!'}, {0.2, '!'}, {90.0, '!'}, {12.35, ' '}, {30.0, ' '}, {30 + 8.0, ' '}, {60 + 4.0, '!'}, {60 + 17.0, '!'}, {120 + 9.0, '!'}, {270 + 25.5, '!'}, {359.9, '!'}, {200.0, ' '}};
  for (auto c : cases) EXPECT_EQ(CriticalDegreeMark(c.x), c.mark) << c.x;
}

TEST(PlanetaryHourHelpers, WeekdayStepsAndOneCharacterTexts) {
  const int steps[] = {4, 7, 3, 6, 2, 5, 1, 4};
  for (int d = 0; d <= 7; ++d) EXPECT_EQ(WeekdayRulerStep(d), steps[d]);
  EXPECT_EQ(PadOneCharText("b"), " b");
  EXPECT_EQ(PadOneCharText("ab"), "ab");
  EXPECT_EQ(PadOneCharText(""), "");
}

class Annotations : public fixture::ComputeFixture {
 protected:
  // The chart at a universal moment at the fixture's place, positions as the computation
  // has them for the sunrise and hour routines.
  void at(int d, int mo, int y, int h, int mi) {
    setChart(d, mo, y, h, mi, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    compute("XR");
  }
  void atT(double T) {
    ChartStore& s = store();
    const ChartData& c = chart();
    s.currentChartT = T;
    s.chartArmc = ArmcOfCenturies(c.coordinates, T);
    ComputeCurrentCusps(store(), chart());
    pos().longitude[body::Sun] = EphemerisLongitude(body::Sun, T);
  }
  static constexpr double kMinute = 1.0 / 1440 / 36525;
};

// T of a universal-time Julian day.
double centuriesOf(double jd) { return (jd + swe_deltat(jd) - 2415020.0) / 36525; }

// The wheel's hour turns where the library's sunrise and sunset fall: five minutes either
// side of each, the hour is the last of the night, the first of the day, the last of the day
// and the first of the night; the first night hour of a Friday is Mars's.
TEST_F(Annotations, PlanetaryHoursTurnAtTheLibrarysSunriseAndSunset) {
  at(15, 3, 2024, 12, 0);  // Friday in Moscow
  const double jd = testsupport::JulianDayUt(15, 3, 2024, 12);
  const auto crossings = testsupport::LibrarySunCrossings(jd - 0.5, jd + 0.5, 55.75, 37 + 37 / 60.0);
  ASSERT_EQ(crossings.size(), 2u);
  const double rise = crossings[0].jd, set = crossings[1].jd, fiveMinutes = 5.0 / 1440;
  const struct {
    double jd;
    int hour;
  } turns[] = {{rise - fiveMinutes, 24}, {rise + fiveMinutes, 1}, {set - fiveMinutes, 12}, {set + fiveMinutes, 13}};
  for (const auto& turn : turns) {
    atT(centuriesOf(turn.jd));
    FillDayAndHourRulers(context());
    EXPECT_EQ(results().planetaryHourNumber, turn.hour);
  }
  EXPECT_EQ(results().dayRulerGlyph, GlyphOfObjectCode(ObjectCodeOfBody(body::Venus)));
  EXPECT_EQ(results().hourRulerGlyph, GlyphOfObjectCode(ObjectCodeOfBody(body::Mars)));
}

// Where the Sun neither sets nor rises (Murmansk at midsummer and midwinter) the chart has
// no planetary hour and no ruler of the hour, and says which of the two it is; the day is the
// local date's (a Thursday and a Friday).
TEST_F(Annotations, APolarDayOrNightHasNoPlanetaryHour) {
  const struct {
    int day, month, year;
    SunPath path;
    BodyIndex dayRuler;
  } cases[] = {{21, 6, 1990, SunPath::NeverSets, body::Jupiter}, {21, 12, 1990, SunPath::NeverRises, body::Venus}};
  for (const auto& c : cases) {
    setChart(c.day, c.month, c.year, 12, 0, 0, {68, 58, 33, 5}, HouseSystem::Placidus);
    compute("XR");
    EXPECT_EQ(testsupport::LibraryPlanetaryHour(testsupport::JulianDayUt(c.day, c.month, c.year, 12), 68 + 58 / 60.0,
                                                33 + 5 / 60.0),
              0);
    EXPECT_EQ(results().planetaryHourNumber, 0);
    EXPECT_EQ(results().sunPath, c.path);
    EXPECT_EQ(results().hourRulerGlyph, ' ');
    EXPECT_EQ(results().dayRulerGlyph, GlyphOfObjectCode(ObjectCodeOfBody(c.dayRuler)));
  }
}

TEST_F(Annotations, BeforeSunriseTheDayBelongsToTheEveBefore) {
  at(16, 3, 2024, 0, 0);  // Saturday, 03:00 in Moscow
  EXPECT_GE(results().planetaryHourNumber, 13);
  EXPECT_EQ(results().dayRulerGlyph, GlyphOfObjectCode(ObjectCodeOfBody(body::Venus)));
  at(16, 3, 2024, 9, 0);  // Saturday, noon
  EXPECT_EQ(results().dayRulerGlyph, GlyphOfObjectCode(ObjectCodeOfBody(body::Saturn)));
  EXPECT_LE(results().planetaryHourNumber, 12);
  EXPECT_NE(results().lunarDayText.text().find(Ru("-й лунный день")), std::string::npos);
}

// The lunar day is worked out when read, from its own chart's moment and place, whatever
// was computed since. Just after the new moon of 2024-01-11 (11:57 UT) and before the
// Moon's next rise at Moscow it is the first day; two weeks on, near the full moon, the
// fourteenth to the sixteenth.
TEST_F(Annotations, LunarDayReadLaterIsThatOfItsOwnChart) {
  at(11, 1, 2024, 12, 30);
  const ChartResults first = results();
  at(25, 1, 2024, 12, 0);
  const ChartResults second = results();
  at(3, 7, 1961, 4, 0);
  EXPECT_EQ(first.lunarDayText.text(), Ru("1-й лунный день"));
  const std::string& later = second.lunarDayText;
  EXPECT_TRUE(later == Ru("14-й лунный день") || later == Ru("15-й лунный день") || later == Ru("16-й лунный день")) << later;
}

// Moments of 2024 near the Moon's sign exits. The exits and the aspects' perfections were
// found with the ephemeris library (its own positions, bisected to a second): an aspect a
// minute before the exit keeps the Moon in course, one a minute after it leaves her void.
// A store of its own: the search reads only its T and bodies.
TEST(VoidOfCourseMoon, MoonAboutToLeaveItsSignIsVoidOnlyWithoutAnAspectAhead) {
  struct Case {
    const char* what;
    double T;
    bool isVoid;
    double degreeInSign = -1;  // where the Moon stands, when the case is chosen by it
  } const cases[] = {
      {"29°50' Cancer, the trine to the Sun perfects in some 13 minutes", 1.241331412175, false, 29 + 50 / 60.0},
      {"29°50' Virgo, nothing ahead before Libra", 1.240041593717, true, 29 + 50 / 60.0},
      // Aquarius is left at +15.90 h, the sextile to Mercury perfects at +15.95 h.
      {"13.01.2024 11:35", JulianCenturiesET(13, 1, 2024, 11, 35, 0), true},
      // Cancer is left at 13:50:53, the opposition to Pluto perfects 1.4 minutes later.
      {"20.11.2024 13:41", JulianCenturiesET(20, 11, 2024, 13, 41, 0), true},
      // Taurus is left at 13:57:57, the trine to the Sun perfects 0.8 minutes before.
      {"20.01.2024 13:50", JulianCenturiesET(20, 1, 2024, 13, 50, 0), false},
      // Capricorn is left at 15:19:34, the sextile to Mars perfects 0.8 minutes before.
      {"30.04.2024 15:10", JulianCenturiesET(30, 4, 2024, 15, 10, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChartStore store;
    store.currentChartT = c.T;
    ChartPositions& p = store.positions;
    for (BodyIndex b = body::Sun; b <= body::Pluto; ++b) p.longitude[b] = BodyLongitudeAt(store.settings.kind, b, c.T);
    if (c.degreeInSign >= 0) {
      EXPECT_NEAR(std::fmod(p.longitude[body::Moon], 30), c.degreeInSign, 1e-3);
    }
    std::string text = VoidOfCourseMoonText(store);
    if (!c.isVoid) {
      EXPECT_EQ(text, "  ");
      continue;
    }
    ASSERT_EQ(text.size(), 24u);
    EXPECT_EQ(text.substr(0, 21), "VOC _.  Last aspect: ");
    EXPECT_NE(text[21], ' ');
    const std::string aspects = {char(kGlyphConjunction), char(kGlyphSextile), char(kGlyphSquare),
                                 char(kGlyphTrine), char(kGlyphOpposition)};
    EXPECT_NE(aspects.find(text[23]), std::string::npos);
  }
}

// The speed column is the library's speed at the chart's moment for every body it computes,
// the node and the Black Moon of each kind; a difference of two places 1.26 s apart showed the
// Moon of 10.07.1941 06:21:04 UT as 13.817 (the library: 13.8296).
TEST_F(Annotations, TheSpeedColumnIsTheLibrarys) {
  struct Moment {
    int d, mo, y, h, mi, s;
    int nodeKind, blackMoonKind;
  };
  const Moment moments[] = {{10, 7, 1941, 6, 21, 4, 1, 0}, {15, 3, 2024, 12, 0, 0, 0, 1}, {1, 1, 1800, 0, 0, 0, 1, 1},
                            {29, 2, 2096, 23, 59, 59, 0, 0}, {7, 11, 1377, 5, 5, 5, 1, 0}};
  for (const Moment& m : moments) {
    changeKindSettings("XR", [&](KindSettings& k) {
      k.nodeKind = m.nodeKind;
      k.blackMoonKind = m.blackMoonKind;
      k.selenaKind = 1;
    });
    setChart(m.d, m.mo, m.y, m.h, m.mi, m.s, {55, 45, 37, 37}, HouseSystem::Placidus);
    compute("XR");
    const double jdUt = swe_julday(m.y, m.mo, m.d, m.h + m.mi / 60.0 + m.s / 3600.0, SE_GREG_CAL);
    // Selena opposite the Black Moon and the South Node move with them.
    auto bodies = testsupport::LibraryBodies(m.nodeKind, m.blackMoonKind);
    for (const auto& [b, id] : testsupport::LibraryBodies(m.nodeKind, m.blackMoonKind)) {
      if (b == body::BlackMoon) bodies.push_back({body::Selena, id});
      if (b == body::NorthNode) bodies.push_back({body::SouthNode, id});
    }
    for (const auto& [b, id] : bodies) {
      double x[6] = {};
      char err[256] = {};
      ASSERT_GE(swe_calc_ut(jdUt, id, SEFLG_SPEED, x, err), 0) << err;
      SCOPED_TRACE(testing::Message() << m.d << "." << m.mo << "." << m.y << " body " << b.value);
      EXPECT_NEAR(BodyListSpeed(store(), b), x[3], 1e-6);
      char digits[32];
      std::snprintf(digits, sizeof digits, "%c%.15g", x[3] < 0 ? '-' : '+', std::fabs(x[3]));
      EXPECT_EQ(results().bodyRowTexts[b].substr(13, 7), std::string(digits).substr(0, 7));
    }
  }
  // Selena of its own circle moves at the circle's rate.
  changeKindSettings("XR", [](KindSettings& k) { k.selenaKind = 0; });
  at(15, 3, 2024, 12, 0);
  EXPECT_NEAR(BodyListSpeed(store(), body::Selena), 5143.33333 / 36525, 1e-12);
}

TEST_F(Annotations, MeanNodesShowTheirRetrogradeMark) {
  changeKindSettings("XR", [](KindSettings& k) { k.nodeKind = 0; });
  at(15, 3, 2024, 12, 0);
  for (BodyIndex node : {body::NorthNode, body::SouthNode}) {
    const std::string& row = results().bodyRowTexts[node];
    EXPECT_EQ(row[11], 'R');
    EXPECT_EQ(row.substr(13, 4), "-0.0");
    EXPECT_EQ(results().bodyMotionLetters[node], 'R');
  }
  // The lights never carry a motion letter; every row keeps its columns.
  EXPECT_EQ(results().bodyMotionLetters[body::Sun], ' ');
  for (BodyIndex b = body::First; b <= body::Last; ++b)
    EXPECT_GE(results().bodyRowTexts[b].size(), 54u) << b.value;
}

}  // namespace
}  // namespace vm
