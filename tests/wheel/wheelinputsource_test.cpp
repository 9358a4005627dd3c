#include "wheel/wheelinputsource.h"
#include "chart/chartstore.h"
#include "chart/combinedchart.h"
#include "chart/livechart.h"
#include "wheel/drawingstate.h"
#include "tests/support/modetext.h"

#include "chart/chartaccessors.h"
#include "chart/horaryresults.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "tests/chart/computefixture.h"

#include <swephexp.h>

#include <cmath>
#include <string>
#include <utility>

namespace vm {
namespace {

// The chart computation's horary results on their way to the wheel: a real chart is
// computed, then the wheel's inputs are gathered as the main window gathers them.
class WheelInputsHandOff : public fixture::ComputeFixture {
 protected:
  WheelInputs gathered(const std::string& modeString, ChartFlagsForWheel flags = {}) {
    WheelModeReading mode;
    mode.chart.kind = KindOfModeText(modeString);
    store().houseSystemInUse = HouseSystem::Placidus;
    return GatherWheelInputs({context(), drawing_, live_, pair_}, mode, flags);
  }
  static bool isPlanetGlyph(unsigned char g) {
    for (int code = 1; code <= 12; ++code)
      if (GlyphOfObjectCode(ObjectCode{code}) == g) return true;
    return false;
  }
  DrawingState drawing_;
  LiveChartValues live_;
  CombinationPair pair_;
};

TEST_F(WheelInputsHandOff, HoraryPanelGetsTheMoonsAspectsAndTheTableItsStrengthMarks) {
  compute("XH");
  const WheelInputs in = gathered("XH");
  const WheelHeaderTexts& h = in.header;
  const size_t items = h.moonSeparatingAspects.size() + h.moonApplyingAspects.size();
  ASSERT_GT(items, 0u) << "the Moon makes aspects within its sign on 15 June 1990";
  std::string rebuilt;
  for (const std::string& item : h.moonSeparatingAspects) rebuilt += item;
  rebuilt += h.moonApplyingAspects.empty() ? Ru("б/к") : Ru("Сх ");
  for (const std::string& item : h.moonApplyingAspects) rebuilt += item;
  EXPECT_EQ(rebuilt, results().moonAspectText);
  for (const auto* list : {&h.moonSeparatingAspects, &h.moonApplyingAspects})
    for (const std::string& item : *list) {
      ASSERT_EQ(item.size(), 3u);
      EXPECT_NE(item[0], ' ');  // the point's row label
      EXPECT_EQ(item[1], ' ');
    }

  int red = 0, blue = 0;
  for (BodyIndex b : Range(body::Sun, body::Saturn)) {
    EXPECT_EQ(in.rows.horaryStrengthRed[b], results().bestDignityPlanet[b]) << b.value;
    EXPECT_EQ(in.rows.horaryStrengthBlue[b], results().bestStrengthPlanet[b]) << b.value;
    red += in.rows.horaryStrengthRed[b];
    blue += in.rows.horaryStrengthBlue[b];
  }
  EXPECT_GE(red, 1);
  EXPECT_GE(blue, 1);
}

TEST_F(WheelInputsHandOff, SearchChartGetsTheMoonsLastConjunction) {
  compute("XD");
  ASSERT_FALSE(results().moonConjunctionText.empty());
  const WheelInputs in = gathered("XD");
  const auto joined = LatestMoonConjunction(context());
  ASSERT_TRUE(joined.has_value());
  EXPECT_EQ(in.header.lastMoonConjunctionCode, joined->code.value);
  EXPECT_NE(in.header.lastMoonConjunctionCode, 0);
  EXPECT_GE(in.header.lastMoonConjunctionHouse, 1);
  EXPECT_LE(in.header.lastMoonConjunctionHouse, 12);
  EXPECT_EQ(in.header.lastMoonConjunctionHouse, ChartHouseOfLongitude(store(), joined->longitude));
}

// The body the Moon joined last before a moment, found from the ephemeris library alone: for
// each of the Sun and Mercury to Pluto the arc the Moon has gone past it (0 to 360 degrees)
// is walked back an hour at a time until it wraps round through 0, and the conjunction is
// narrowed down inside that hour.
struct LibraryConjunction {
  int body = 0;  // ObjectCode of the body
  double hoursAgo = 0;
};
double arcPast(double jdUt, int planet) {
  double moon[6] = {}, other[6] = {};
  char err[AS_MAXCH];
  const double jdEt = jdUt + swe_deltat(jdUt);
  swe_calc(jdEt, SE_MOON, 0, moon, err);
  swe_calc(jdEt, planet, 0, other, err);
  return std::fmod(moon[0] - other[0] + 720.0, 360.0);
}
LibraryConjunction lastConjunctionByLibrary(double jdUt) {
  const std::pair<int, int> bodies[] = {{SE_SUN, 1},     {SE_MERCURY, 5}, {SE_VENUS, 6},   {SE_MARS, 7},
                                        {SE_JUPITER, 8}, {SE_SATURN, 9},  {SE_URANUS, 10}, {SE_NEPTUNE, 11},
                                        {SE_PLUTO, 12}};
  LibraryConjunction best{0, 1e9};
  for (const auto& [planet, code] : bodies) {
    double later = jdUt, earlier = jdUt - 1 / 24.0;
    while (arcPast(earlier, planet) < arcPast(later, planet)) later = earlier, earlier -= 1 / 24.0;
    for (int i = 0; i < 40; ++i) {
      const double middle = (earlier + later) / 2;
      (arcPast(middle, planet) < arcPast(later, planet) ? later : earlier) = middle;
    }
    const double hoursAgo = (jdUt - later) * 24;
    if (hoursAgo < best.hoursAgo) best = {code, hoursAgo};
  }
  return best;
}

// An ordinary horary chart names in its header the body the Moon left last, as the ephemeris
// library finds it; «нет» stands only for an empty list.
TEST_F(WheelInputsHandOff, HoraryHeaderNamesTheBodyTheMoonLeftLast) {
  struct Case {
    int day, month, year, hour, minute;
  };
  const Case cases[] = {
      {18, 12, 2026, 8, 57},  // the Moon at 9°57' Aries two degrees past Saturn
      {15, 6, 1990, 9, 30},
      {1, 1, 2000, 0, 0},
      {3, 4, 1981, 22, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year << " " << c.hour << ":" << c.minute);
    setChart(c.day, c.month, c.year, c.hour, c.minute, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    compute("XH");
    const WheelInputs in = gathered("XH");
    const LibraryConjunction expected =
        lastConjunctionByLibrary(swe_julday(c.year, c.month, c.day, c.hour + c.minute / 60.0, SE_GREG_CAL));
    ASSERT_NE(expected.body, 0);
    EXPECT_EQ(in.header.lastMoonConjunctionCode, expected.body) << expected.hoursAgo << " hours ago";
    EXPECT_EQ(in.header.lastMoonConjunctionHouse, ChartHouseOfLongitude(store(), pos().longitude[BodyIndex(expected.body)]));
  }
}

TEST_F(WheelInputsHandOff, VoidMoonGlyphsReachTheRulersPanel) {
  // Step through the hours of a few days until the Moon is void of course.
  bool found = false;
  for (int hour = 0; hour < 96 && !found; hour += 2) {
    setChart(15 + hour / 24, 6, 1990, hour % 24, 0, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    compute("XE");
    const std::string& text = results().voidMoonText;
    if (text.rfind("VOC", 0) != 0 || text.size() < 24) continue;
    found = true;
    const WheelInputs in = gathered("XE");
    ASSERT_EQ(in.header.voidMoonGlyphs.size(), 3u) << text;
    EXPECT_TRUE(isPlanetGlyph(static_cast<unsigned char>(in.header.voidMoonGlyphs[0])));
    EXPECT_EQ(in.header.voidMoonGlyphs[1], ' ');
    const unsigned char aspect = static_cast<unsigned char>(in.header.voidMoonGlyphs[2]);
    EXPECT_TRUE(aspect == 202 || aspect == 203 || aspect == 205 || aspect == 207 || aspect == 209);
    EXPECT_EQ(in.header.voidMoonMark, text);
  }
  EXPECT_TRUE(found);
}

TEST_F(WheelInputsHandOff, ThematicObjectStandsOverTheHouseTables) {
  compute("XR");
  ChartFlagsForWheel flags;
  flags.ascendantBodyText = Ru("Венера");
  EXPECT_EQ(gathered("XR", flags).header.ascendantBodyText, Ru("Венера"));
  EXPECT_EQ(gathered("XR").header.ascendantBodyText, "");
}

}  // namespace
}  // namespace vm
