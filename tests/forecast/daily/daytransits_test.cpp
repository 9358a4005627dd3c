#include "forecast/daily/daytransits.h"

#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "forecast/daily/dailyrun.h"
#include "tests/forecast/daily/dailyfixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <swephexp.h>
#include <utility>

namespace vm {
namespace fs = std::filesystem;
namespace {

// The fixture chart on 14 December 2026, 06:00 GMT, in Novosibirsk, with every orb 1
// degree and the Sun, the Moon and the cusps 2 degrees.
DailyForecastState fixtureDay() {
  DailyForecastState s = DailyFixtureState();
  s.forecastMoment = {14, 12, 2026, 6, 0, 0};
  s.lunarDayPlace = {55, 2, 82, 55};
  s.dayT = JulianCenturiesET(14, 12, 2026, 6, 0, 0);
  s.returnT = s.dayT;
  DayTransitPositions(s, HouseSystem::Zariel);
  for (auto& row : s.transitOrbs) row.fill(60);
  for (int row : {0, 11, 12, 13, 14, 15}) s.transitOrbs[row][0] = 120;
  s.transitCusps = s.natalCusps;
  // -2° for the Moon, then half a degree more for each of Mercury .. Pluto and Chiron.
  const BodyIndex latitudeBodies[] = {body::Moon,   body::Mercury, body::Venus,   body::Mars,  body::Jupiter,
                                      body::Saturn, body::Uranus,  body::Neptune, body::Pluto, body::Chiron};
  for (int i = 0; i < 10; ++i) s.natalLatitudes[latitudeBodies[i]] = 0.5 * i - 2;
  return s;
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

TEST(DayTransits, WithoutOptionsTheFileEndsWithTheMoonLines) {
  DailyForecastState s = fixtureDay();
  const Lines tran = DayTransitLines(s, {});
  ASSERT_GE(tran.size(), 2u);
  auto moon = std::find_if(tran.begin(), tran.end(),
                           [](const std::string& l) { return l.rfind("_\xF6", 0) == 0; });
  ASSERT_NE(moon, tran.end());
  EXPECT_EQ(moon->size(), 3u);
  // Lunar day, void of course, retrograde planets follow in this order.
  auto next = moon + 1;
  ASSERT_NE(next, tran.end());
  EXPECT_EQ(next->rfind("G", 0), 0u);
  EXPECT_NE(next->find(Ru("-й лунный день")), std::string::npos);
  ++next;
  ASSERT_NE(next, tran.end());
  EXPECT_TRUE(*next == "  " || next->rfind(Ru("Mб/к  ["), 0) == 0) << *next;
  ++next;
  if (next != tran.end()) {
    EXPECT_EQ(next->rfind("R", 0), 0u);
  }
  // No cusp and no Chiron without their options.
  for (const std::string& l : tran) {
    EXPECT_EQ(l.find("A\xE5 "), std::string::npos) << l;
    EXPECT_EQ(l.find('x'), std::string::npos) << l;
    EXPECT_EQ(l.find('\xE6'), std::string::npos) << l;
  }
}

TEST(DayTransits, ConjunctionsWithinOrbAndAtTheLimit) {
  DailyForecastState s = fixtureDay();
  const NearDayPositions near = NearDayPositions::compute(s.dayT);
  s.transitOrbs[4][0] = 120;  // Uranus .. Pluto: 2 degrees
  s.dayBodies[body::Pluto] = 200.0;
  s.natalPlanets[body::Pluto] = 198.0;
  EXPECT_EQ(TransitConjunctionLine(s, near, body::Pluto, {body::Pluto, 0}), "w\xCAw(2\xB0)");
  s.natalPlanets[body::Pluto] = 197.9;
  EXPECT_EQ(TransitConjunctionLine(s, near, body::Pluto, {body::Pluto, 0}), "");
  // An orb of 0 on either side lets only an exact hit through.
  s.natalPlanets[body::Pluto] = 199.5;
  s.transitOrbs[4][0] = 0;
  EXPECT_EQ(TransitConjunctionLine(s, near, body::Pluto, {body::Pluto, 0}), "");
  s.natalPlanets[body::Pluto] = 200.0;
  EXPECT_EQ(TransitConjunctionLine(s, near, body::Pluto, {body::Pluto, 0}), "w\xCAw(0\xB0)");
}

TEST(DayTransits, CuspsTakeTheirOwnOrbsAndTheSunOnlyCrosses) {
  DailyForecastState s = fixtureDay();
  const NearDayPositions near = NearDayPositions::compute(s.dayT);
  s.transitCusps[1] = Norm360(s.dayBodies[body::Moon] - 1.0);
  EXPECT_EQ(TransitConjunctionLine(s, near, body::Moon, {NoBody, 1}),
            "_\xCA"
            "A\xE5 (1\xB0)");
  s.transitOrbs[11][0] = 30;  // the Ascendant's orb is half a degree
  EXPECT_EQ(TransitConjunctionLine(s, near, body::Moon, {NoBody, 1}), "");
  // The Sun a degree and a half short of the Midheaven (within the orb, but not reached
  // within a day) gives nothing; crossing it today gives "[0]".
  s.transitCusps[10] = Norm360(s.dayBodies[body::Sun] + 1.5);
  EXPECT_EQ(TransitConjunctionLine(s, near, body::Sun, {NoBody, 10}), "");
  s.transitCusps[10] = EphemerisLongitude(body::Sun, s.dayT);
  EXPECT_EQ(TransitConjunctionLine(s, near, body::Sun, {NoBody, 10}), "[\xCAMC [0]");
}

TEST(DayTransits, OwnPlaceAspectsStopShortOfTheOrb) {
  DailyForecastState s = fixtureDay();
  s.dayBodies[body::Saturn] = 100.0;
  s.natalPlanets[body::Saturn] = 10.5;  // 89.5 degrees: half a degree from the square
  EXPECT_EQ(OwnPlaceAspectLines(s, body::Saturn), Lines{"m\xCDm(0\xB0)"});
  s.natalPlanets[body::Saturn] = 11.0;  // exactly the orb of one degree
  EXPECT_TRUE(OwnPlaceAspectLines(s, body::Saturn).empty());
}

TEST(DayTransits, SlowCrossings) {
  DailyForecastState s = fixtureDay();
  const NearDayPositions near = NearDayPositions::compute(s.dayT);
  // Jupiter on its own natal place today: crossed within one day, so "[0]".
  s.natalPlanets[body::Jupiter] = EphemerisLongitude(body::Jupiter, s.dayT);
  EXPECT_EQ(SlowConjunctionLine(s, near, body::Jupiter, body::Jupiter), "j\xCAj[0]");
  // Within three degrees but not reached in three days: no line.
  s.natalPlanets[body::Jupiter] = Norm360(EphemerisLongitude(body::Jupiter, s.dayT) + 2.9);
  EXPECT_EQ(SlowConjunctionLine(s, near, body::Jupiter, body::Jupiter), "");
  // Saturn squares a natal point crossed within one day.
  s.natalPlanets[body::Moon] = Norm360(EphemerisLongitude(body::Saturn, s.dayT) - 90.0);
  EXPECT_EQ(TransitAspectLine(s, near, body::Saturn, body::Moon, DayAspectTest::Crossing), "m\xCD_[0]");
  // Orb mode: a trine a third of a degree off.
  s.dayBodies[body::Uranus] = 40.0;
  s.natalPlanets[body::Moon] = 160.3;
  EXPECT_EQ(TransitAspectLine(s, near, body::Uranus, body::Moon, DayAspectTest::WithinOrb), "o\xCF_(0\xB0)");
}

TEST(DayTransits, Declinations) {
  DailyForecastState s = fixtureDay();
  s.dayBodies[body::Sun] = 90.0;
  s.natalPlanets[body::Venus] = 90.0;
  s.natalLatitudes[body::Venus] = 0;
  EXPECT_EQ(DeclinationTransitLine(s, body::Sun, body::Venus),
            "[\xE6"
            "b(0')");
  s.natalPlanets[body::Venus] = 270.0;
  EXPECT_EQ(DeclinationTransitLine(s, body::Sun, body::Venus),
            "[\xE7"
            "b(0')");
  s.transitOrbs[1][19] = 0;  // Venus refuses contraparallels
  EXPECT_EQ(DeclinationTransitLine(s, body::Sun, body::Venus), "");
}

// A slow body and its own natal place, Chiron among them: its aspects to its own place are
// listed once in TRANV, and the semisextile and the quincunx to its own place are left out of
// TRAN, as for every slow body.
TEST(DayTransits, ASlowBodyMeetsItsOwnPlaceOnce) {
  struct Case {
    BodyIndex body;
    char glyph;
  };
  const DailyTransitOptions options{false, true, true, false};
  for (const Case& c : {Case{body::Jupiter, 'j'}, Case{body::Saturn, 'm'}, Case{body::Uranus, 'o'},
                        Case{body::Neptune, 'r'}, Case{body::Pluto, 'w'}, Case{body::Chiron, 'x'}}) {
    SCOPED_TRACE(c.glyph);
    auto ownPlaceLines = [&](const Lines& lines) {
      Lines own;
      for (const std::string& l : lines)
        if (l.size() > 3 && l[0] == c.glyph && l[2] == c.glyph) own.push_back(l);
      return own;
    };
    auto setNatal = [&](DailyForecastState& s, double longitude) {
      s.natalPlanets[c.body] = longitude;
    };
    // The body of the day exactly square its natal place: one line "(0°)".
    DailyForecastState s = fixtureDay();
    s.dayBodies[body::Chiron] = 100;
    s.dayBodies[c.body] = 100;
    setNatal(s, 10);
    EXPECT_EQ(ownPlaceLines(SlowTransitLines(s, options)), (Lines{std::string{c.glyph, '\xCD', c.glyph} + "(0\xB0)"}));
    // The body of the day passing 60 and 30 degrees from its natal place today: the sextile
    // is written "[0]", the semisextile not at all.
    const double now = EphemerisLongitude(c.body, s.dayT);
    s = fixtureDay();
    setNatal(s, Norm360(now - 60));
    EXPECT_EQ(ownPlaceLines(DayTransitLines(s, options)), (Lines{std::string{c.glyph, '\xCB', c.glyph} + "[0]"}));
    s = fixtureDay();
    setNatal(s, Norm360(now - 30));
    EXPECT_EQ(ownPlaceLines(DayTransitLines(s, options)), Lines{});
  }
}

TEST(DayTransits, VoidOfCourseSurvivesAMoonWithoutMotion) {
  DailyForecastState s = fixtureDay();
  const std::string text = DayVoidOfCourseText(s);
  EXPECT_TRUE(text == "  " || text.rfind(Ru("Mб/к  ["), 0) == 0) << text;
  s.dayBodies[body::Moon] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(DayVoidOfCourseText(s), "  ");
}

// The library's place and speed of a body (SE_ number) at a universal-time Julian day.
std::pair<double, double> libraryPlace(int body, double jd) {
  double x[6] = {};
  char error[AS_MAXCH] = {};
  swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SPEED, x, error);
  return {x[0], x[3]};
}

// A body that turns near the forecast moment meets a natal point twice within a day either
// side of it: the line is exact ("[0]") when the library has a moment of the aspect in those
// two days (found on its longitudes), whether the body then stands on one side of the point
// at both ends or not. The point is put where the body is some hours before its turn (met
// twice), or a little beyond its turn (never met).
TEST(DayTransits, ATurnThatMeetsThePointTwiceIsExact) {
  enum class Line { Conjunction, SlowConjunction, Aspect };
  const struct {
    const char* what;
    BodyIndex moving;
    int sweBody;
    BodyIndex natal;
    int angle;
    Line line;
    int day, month, year;
    double hoursBefore;  // the point is the body's place this long before the turn; < 0: beyond the turn
  } rows[] = {
      {"Mercury's station, 11.02.1994", body::Mercury, SE_MERCURY, body::Sun, 0, Line::Conjunction, 11, 2, 1994, 10},
      {"Mercury's station, beyond it", body::Mercury, SE_MERCURY, body::Sun, 0, Line::Conjunction, 11, 2, 1994, -10},
      {"Jupiter's station, 4.05.1996", body::Jupiter, SE_JUPITER, body::Moon, 90, Line::Aspect, 4, 5, 1996, 20},
      {"the true node's turn, 24.11.1963", body::NorthNode, SE_TRUE_NODE, body::Venus, 0, Line::SlowConjunction, 24,
       11, 1963, 6},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The turn: the library's speed bisected within the days around the date.
    double lo = swe_julday(r.year, r.month, r.day, 0, SE_GREG_CAL) - 3, hi = lo + 7;
    const bool forward = libraryPlace(r.sweBody, lo).second > 0;
    ASSERT_NE(forward, libraryPlace(r.sweBody, hi).second > 0);
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2;
      (libraryPlace(r.sweBody, mid).second > 0 ? forward : !forward) ? lo = mid : hi = mid;
    }
    const double turn = lo;
    // The point, at the aspect's angle behind the body's place.
    double L = libraryPlace(r.sweBody, turn - std::fabs(r.hoursBefore) / 24).first - r.angle;
    if (r.hoursBefore < 0) L = 2 * (libraryPlace(r.sweBody, turn).first - r.angle) - L;  // mirrored beyond the turn
    L = Norm360(L);
    const auto off = [&](double jd) {
      const double d = std::remainder(libraryPlace(r.sweBody, jd).first - L, 360.0);
      return r.angle == 0 ? d : std::fabs(d) - r.angle;
    };
    int moments = 0;
    for (double t = turn - 1; t < turn + 1; t += 1.0 / 1440) moments += off(t) * off(t + 1.0 / 1440) < 0;
    EXPECT_EQ(moments, r.hoursBefore > 0 ? 2 : 0);
    int y, m, d;
    double h;
    swe_revjul(turn, SE_GREG_CAL, &y, &m, &d, &h);
    DailyForecastState s = fixtureDay();
    s.dayT = JulianCenturiesET(d, m, y, 0, 0, static_cast<int>(h * 3600));
    s.dayBodies[r.moving] = EphemerisLongitude(r.moving, s.dayT);
    s.natalPlanets[r.natal] = L;
    const NearDayPositions near = NearDayPositions::compute(s.dayT);
    std::string line;
    if (r.line == Line::Conjunction) line = TransitConjunctionLine(s, near, r.moving, {r.natal, 0});
    if (r.line == Line::SlowConjunction) line = SlowConjunctionLine(s, near, r.moving, r.natal);
    if (r.line == Line::Aspect) line = TransitAspectLine(s, near, r.moving, r.natal, DayAspectTest::Crossing);
    const bool exact = line.size() > 3 && line.substr(line.size() - 3) == "[0]";
    EXPECT_EQ(exact, moments > 0) << line;
  }
}

// The true node turns twice within the days around a forecast moment: a natal point put
// where it stands two hours before its second turn is met twice around that turn. The day's
// mark is the one the library's longitudes give (the nearest window of one, two or three days
// either side holding a moment the node stands on the point), for every such pair of turns in
// 2000-2004 whose turns fall in different stretches between the days.
TEST(DayTransits, ASecondTurnWithinTheDaysIsSeen) {
  const double from = swe_julday(2000, 1, 1, 0, SE_GREG_CAL), to = swe_julday(2005, 1, 1, 0, SE_GREG_CAL);
  constexpr double kStep = 1.0 / 12;
  std::vector<double> turns;
  for (double t = from; t < to; t += kStep) {
    double lo = t, hi = t + kStep;
    const bool forward = libraryPlace(SE_TRUE_NODE, lo).second > 0;
    if (forward == (libraryPlace(SE_TRUE_NODE, hi).second > 0)) continue;
    for (int i = 0; i < 40; ++i) {
      const double mid = (lo + hi) / 2;
      ((libraryPlace(SE_TRUE_NODE, mid).second > 0) == forward ? lo : hi) = mid;
    }
    turns.push_back(lo);
  }
  int cases = 0;
  for (std::size_t i = 1; i < turns.size(); ++i) {
    const double first = turns[i - 1], second = turns[i];
    if (second - first > 3.5) continue;
    // The forecast moment a day and a half before the second turn: it falls in the stretch of
    // days +1 .. +2, the first turn in an earlier one; no stretch holds two turns.
    const double moment = second - 1.5;
    const double bounds[6] = {moment - 3, moment - 2, moment - 1, moment + 1, moment + 2, moment + 3};
    bool twoInOne = false;
    for (int k = 0; k < 5; ++k) {
      int inside = 0;
      for (double t : turns) inside += t > bounds[k] && t < bounds[k + 1];
      twoInOne = twoInOne || inside > 1;
    }
    if (twoInOne || first < bounds[0]) continue;
    int y, m, d;
    double h;
    swe_revjul(moment, SE_GREG_CAL, &y, &m, &d, &h);
    SCOPED_TRACE(testing::Message() << d << "." << m << "." << y << " " << h << " h");
    const double L = libraryPlace(SE_TRUE_NODE, second - 2.0 / 24).first;
    // The library's mark: the narrowest window with a moment on the point.
    const auto off = [&](double jd) { return std::remainder(libraryPlace(SE_TRUE_NODE, jd).first - L, 360.0); };
    std::string expected;
    for (int w = 3; w >= 1; --w) {
      bool met = false;
      for (double t = moment - w; t < moment + w && !met; t += 1.0 / 288) met = off(t) * off(t + 1.0 / 288) < 0;
      if (met) expected = "[" + std::to_string(w - 1) + "]";
    }
    DailyForecastState s = fixtureDay();
    s.dayT = JulianCenturiesET(d, m, y, 0, 0, static_cast<int>(h * 3600));
    s.natalPlanets[body::Venus] = Norm360(L);
    const NearDayPositions near = NearDayPositions::compute(s.dayT);
    const std::string line = SlowConjunctionLine(s, near, body::NorthNode, body::Venus);
    EXPECT_EQ(line.size() >= 3 ? line.substr(line.size() - 3) : line, expected) << line;
    // Where nothing nearer meets the point, the two passes around the second turn make "[1]".
    cases += expected == "[1]";
  }
  EXPECT_GE(cases, 5);
}

TEST(DayTransits, FixtureDayFiles) {
  // TRAN and TRANV of the fixture day with every option, kept byte for byte.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path folder = dir.path().toStdString();
  DailyForecastState s = fixtureDay();
  ASSERT_TRUE(WriteDayTransitFiles(s, {true, true, true, true}, folder));
  const fs::path golden = fs::path(VELMORA_SOURCE_DIR) / "tests/forecast/daily/golden/day";
  const bool write = std::getenv("VELMORA_WRITE_GOLDEN") != nullptr;
  for (const char* name : {"TRAN", "TRANV"}) {
    if (write) {
      fs::create_directories(golden);
      ASSERT_TRUE(WriteFileAtomic(golden / name, fileBytes(folder / name)));
      continue;
    }
    EXPECT_EQ(fileBytes(folder / name), fileBytes(golden / name)) << name;
  }
  // After the run the page reads the library's positions of the day.
  for (const auto& [b, swe] : {std::pair{body::Sun, SE_SUN}, {body::Mercury, SE_MERCURY}, {body::Venus, SE_VENUS},
                               {body::Mars, SE_MARS}}) {
    double x[6] = {};
    char err[AS_MAXCH] = {};
    swe_calc(s.dayT * 36525.0 + 2415020.0, swe, 0, x, err);
    EXPECT_NEAR(s.dayBodies[b], x[0], 1e-9) << b.value;
  }
}

}  // namespace vm

