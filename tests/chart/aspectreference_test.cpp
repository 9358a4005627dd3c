// The wheel's aspects of random natal charts against an independent computation: the
// positions from the ephemeris library (swe_calc, swe_houses_armc with the true obliquity of
// the date, declinations from the library's equatorial positions), the orbs from the shipped
// orb table by the classes of the points, applying when the distance from the exact angle
// shrinks between the chart's moment and a moment later. The angles and cusps move on by the
// chart's step in that moment; Selena and Proserpina, which the library does not compute,
// come from the chart. An aspect whose distance from its angle lies within 0.01 degrees of
// the orb limit may go either way, and so may the motion of one within 0.01 degrees of exact.
// The planet table is read both as a whole (the chart's table, every row made at once) and
// row by row; the wheel's aspects under the menu's family filters, colour modes, motion and
// partile filters, exact orbs and orb percentages follow the same reference.
#include "chart/aspectfinder.h"
#include "chart/aspectslots.h"
#include "chart/bodypositions.h"
#include "chart/chartcompute.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chart/planetrows.h"
#include "core/houses.h"
#include "core/points.h"
#include "core/timebase.h"
#include "tests/chart/computefixture.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace vm {
namespace {

constexpr double kEdge = 0.01;  // degrees either side of an orb limit

// A point of the reference: longitude now and a moment later, declination now and later
// (none for the cusps but the Ascendant and the MC, and none for the Part of Fortune).
struct RefPoint {
  double lon = 0, later = 0, dec = 0, laterDec = 0;
  bool hasDec = false;
};

double obliquityOf(double jdEt) {
  double x[6];
  char err[256];
  swe_calc(jdEt, SE_ECL_NUT, 0, x, err);
  return x[0];
}

// Declination of an ecliptic place of the date.
double declinationOf(double lon, double lat, double eps) {
  double in[3] = {lon, lat, 1}, out[3];
  swe_cotrans(in, out, -eps);
  return out[1];
}

RefPoint libraryBody(int ipl, double jdEt, double laterJdEt) {
  double x[6], y[6];
  char err[256];
  swe_calc(jdEt, ipl, 0, x, err);
  swe_calc(laterJdEt, ipl, 0, y, err);
  double e[6], f[6];
  swe_calc(jdEt, ipl, SEFLG_EQUATORIAL, e, err);
  swe_calc(laterJdEt, ipl, SEFLG_EQUATORIAL, f, err);
  return {x[0], y[0], e[1], f[1], true};
}

// The orb-table class of a first (position 1) or second point by the finder's numbering.
int orbClassOf(int p, int position) {
  if (position == 2 && p == 13) return 17;
  switch (p) {
    case 1: case 2: return 1;
    case 5: case 6: case 7: return 2;
    case 8: return 3;
    case 9: return 4;
    case 10: case 11: case 12: return 5;
    case 0: return 6;
    case -1: case -2: case -3: case -4: return 7;
    case -7: return 8;
    case 3: case 4: return 9;
    case -6: return 10;
    case -5: return 11;
    case 13: return 12;
    case 15: return 13;
    case 14: return 14;
    case 16: return 15;
    case 25: return 17;
    default: return 16;  // the other cusps
  }
}

// Cusp numbers of the first points 13..24.
constexpr int kCuspOfFirst[12] = {1, 10, 7, 4, 2, 3, 5, 6, 8, 9, 11, 12};

struct Angle {
  int slot;
  double degrees;
};
constexpr Angle kAngles[] = {{1, 0},   {2, 30},  {3, 60},   {4, 120},  {5, 150},  {6, 90},  {7, 180},
                             {8, 45},  {9, 135}, {10, 72},  {11, 36},  {12, 144}, {13, 108}, {14, 40},
                             {15, 80}, {16, 100}, {17, 20}, {18, 51.428571}};

// The planet table's labels of the angles (the septile searched at 51).
constexpr const char* kAngleLabels[] = {"\xCA", "\xD3", "\xCB", "\xCF", "\xD5", "\xCD ", "\xD1",
                                        "\xD7", "\xD8", "72\xB0 ", "36\xB0 ", "144\xB0 ", "108\xB0 ",
                                        "40\xB0 ", "80\xB0 ", "100\xB0 ", "20\xB0 ", "51\xB0 "};

using Key = std::tuple<int, int, int, bool>;  // first, second, slot, applying

struct Tally {
  int charts = 0, aspects = 0, agreeing = 0, atEdge = 0, nearExact = 0, tableEntries = 0;
  std::vector<std::string> faults;
};

// The menu "Аспекты" and the orb percentages of one check.
struct Menu {
  char filter = 'L';
  int colourMode = 1;
  bool applying = false, separating = false, exact = false, partile = false;
  int applyingPercent = 0, separatingPercent = 0;  // 0: as shipped
  // The orbs of the parallel and the contraparallel of every class, arc minutes, when set.
  bool parallelOrbsSet = false;
  int parallelOrb = 0, contraparallelOrb = 0;
};

// The slots each family of the menu finds; 'L' all of them, 'R' none.
bool familyFinds(char filter, int slot, int colourMode) {
  const bool minor = slot >= 10 && slot <= 18, parallel = slot >= 19;
  if ((minor || parallel) && colourMode != 1) return false;  // black and white: no minor family, no parallels
  switch (filter) {
    case 'L': return true;
    case 'E': return slot >= 2 && slot <= 5;
    case 'H': return slot >= 6 && slot <= 9;
    case 'C': return slot >= 10 && slot <= 13;
    case 'K': return slot >= 14 && slot <= 17;
    case '7': return slot == 18;
    case 'P': return parallel;
    default: return false;
  }
}

// The whole degree within the sign, by hand.
int wholeDegreeInSign(double x) { return static_cast<int>(std::fmod(std::fabs(x), 30.0)); }
bool nearWholeDegree(double x) {
  const double f = std::fmod(std::fabs(x), 1.0);
  return f < kEdge || f > 1 - kEdge;
}

class AspectReference : public fixture::ComputeFixture {
 protected:
  // The reference aspects of the chart now in the store; `edge` gets the pairs and slots
  // whose distance lies within kEdge of their orb limit, `exact` those within kEdge of the
  // exact angle, where the motion may be judged either way.
  std::set<Key> reference(std::set<std::tuple<int, int, int>>& edge, std::set<std::tuple<int, int, int>>& exact,
                          const Menu& menu = {}) {
    const ChartData& c = chart();
    const KindSettings& k = store().settings.kind;
    const double hour = c.moment.hour + c.moment.minute / 60.0 + c.moment.second / 3600.0;
    const double jdUt = swe_julday(c.moment.year, c.moment.month, c.moment.day, hour, SE_GREG_CAL);
    const double jdEt = jdUt + swe_deltat(jdUt);
    const double laterJdEt = jdEt + kLaterT * 36525;
    const double eps = obliquityOf(jdEt), laterEps = obliquityOf(laterJdEt);

    std::map<int, RefPoint> body;
    const std::pair<int, int> library[] = {
        {1, SE_SUN}, {2, SE_MOON}, {5, SE_MERCURY}, {6, SE_VENUS}, {7, SE_MARS}, {8, SE_JUPITER},
        {9, SE_SATURN}, {10, SE_URANUS}, {11, SE_NEPTUNE}, {12, SE_PLUTO}, {0, SE_CHIRON},
        {-1, SE_CERES}, {-2, SE_PALLAS}, {-3, SE_JUNO}, {-4, SE_VESTA},
        {3, k.nodeKind == 0 ? SE_MEAN_NODE : SE_TRUE_NODE},
        {-6, k.blackMoonKind == 1 ? SE_OSCU_APOG : SE_MEAN_APOG}};
    for (auto [p, ipl] : library) body[p] = libraryBody(ipl, jdEt, laterJdEt);
    const RefPoint& n = body[3];
    body[4] = {Norm360(n.lon + 180), Norm360(n.later + 180), -n.dec, -n.laterDec, true};
    for (int p : {-5, -7}) {  // not in the library: the chart's own
      const ChartPositions& s = pos();
      const BodyIndex b(p);
      const double laterLatitude = BodyLatitudeAt(k, b, store().currentChartLaterT);
      body[p] = {s.longitude[b], s.laterLongitude[b], declinationOf(s.longitude[b], s.latitude[b], eps),
                 declinationOf(s.laterLongitude[b], laterLatitude, laterEps), true};
    }

    // Placidus cusps of the library at the sidereal time of the place.
    const double armc = Norm360(swe_sidtime(jdUt) * 15 + c.coordinates.longitude());
    double cusps[13], ascmc[10];
    swe_houses_armc(armc, c.coordinates.latitude(), eps, 'P', cusps, ascmc);
    std::map<int, RefPoint> first = body;
    for (int f = 13; f <= 24; ++f) {
      const double lon = cusps[kCuspOfFirst[f - 13]];
      RefPoint r{lon, Norm360(lon + kCuspLaterStep)};
      if (f == 13 || f == 14) r.hasDec = false;  // the wheel's parallels take bodies alone
      first[f] = r;
    }
    // The Part of Fortune from the library's Ascendant and lights.
    auto fortune = [&](double asc, double sun, double moon) {
      if (k.partOfFortuneFormula != 0 && Norm360(asc - sun) > 180) return Norm360(asc + sun - moon);
      return Norm360(asc + moon - sun);
    };
    const RefPoint& sun = body[1];
    const RefPoint& moon = body[2];
    const RefPoint fortunePoint{fortune(cusps[1], sun.lon, moon.lon),
                                fortune(Norm360(cusps[1] + kCuspLaterStep), sun.later, moon.later)};
    first[25] = fortunePoint;
    std::map<int, RefPoint> second = body;
    second[13] = fortunePoint;

    auto shown = [&](int a, int b) {
      auto either = [&](auto is) { return is(a) || is(b); };
      if (either([](int p) { return p == 0; }) && k.showChiron == 0) return false;
      if (either([](int p) { return p >= -4 && p <= -1; }) && k.showAsteroids == 0) return false;
      if (either([](int p) { return p == -7; }) && k.showProserpina == 0) return false;
      if (either([](int p) { return p == -6 || p == -5; }) && k.showBlackMoonSelena == 0) return false;
      if ((a == 25 || b == 13) && k.showPartOfFortune == 0) return false;
      return true;
    };
    const double a = k.applyingOrbPercent / 100.0, s = k.separatingOrbPercent / 100.0;
    auto pairOrb = [&](int f, int q, int slot) {
      int o1 = k.orbTable.at(orbClassOf(f, 1), slot), o2 = k.orbTable.at(orbClassOf(q, 2), slot);
      if (menu.exact) {  // each orb cut to the exact percentage, rounded half to even
        o1 = static_cast<int>(std::lrint(o1 * k.exactOrbPercent / 100.0));
        o2 = static_cast<int>(std::lrint(o2 * k.exactOrbPercent / 100.0));
      }
      if (o1 <= 0 || o2 <= 0) return 0.0;
      return (f >= 13 ? std::min(o1, o2) : std::max(o1, o2)) / 60.0;
    };

    // The planet table of the Sun, the Moon and the planets: every pair both ways round
    // within the whole orb (the table takes no percentages), with its motion letter.
    for (int n = 1; n <= 12; ++n)
      for (int i = 1; i <= 12; ++i) {
        if (n == i || (n >= 3 && n <= 4 && i >= 3 && i <= 4)) continue;
        const RefPoint &one = body[n], &two = body[i];
        const double arcNow = AngularDistance(one.lon - two.lon), arcLater = AngularDistance(one.later - two.later);
        for (std::size_t k = 0; k < std::size(kAngles); ++k) {
          const int o1 = orbLimit(k, n), o2 = orbLimit(k, i);
          if (o1 <= 0 || o2 <= 0) continue;
          const double orb = std::max(o1, o2) / 60.0;
          const double now = std::fabs(arcNow - kAngles[k].degrees);
          if (std::fabs(now - orb) < kEdge) continue;
          tableExpected_.push_back({n, i, static_cast<int>(k), now < orb, std::fabs(arcLater - kAngles[k].degrees) < now});
        }
      }

    std::set<Key> out;
    // `x`, `y`: the pair's longitudes, or declinations for the parallels, for the partile test.
    auto judge = [&](int f, int q, int slot, double now, double later, bool passesSign, double x, double y) {
      const double orb = pairOrb(f, q, slot);
      if (orb <= 0 || !passesSign || !familyFinds(menu.filter, slot, menu.colourMode)) return;
      const bool applying = later <= now;
      const double limit = orb * (applying ? a : s);
      if (std::fabs(now - limit) < kEdge || std::fabs(now - orb * a) < kEdge || std::fabs(now - orb * s) < kEdge)
        edge.insert({f, q, slot});
      if (menu.partile && (nearWholeDegree(x) || nearWholeDegree(y))) edge.insert({f, q, slot});
      if (now < kEdge) exact.insert({f, q, slot});
      // Ticking one motion keeps that motion alone; ticking both or neither keeps both.
      if (menu.applying != menu.separating && applying != menu.applying) return;
      if (menu.partile && wholeDegreeInSign(x) != wholeDegreeInSign(y)) return;
      if (now < limit) out.insert({f, q, slot, applying});
    };
    for (const auto& [f, one] : first)
      for (const auto& [q, two] : second) {
        if (f <= q || !shown(f, q)) continue;
        if (f == 4 && q == 3) continue;  // the two ends of the nodes' axis
        const double arcNow = AngularDistance(one.lon - two.lon);
        const double arcLater = AngularDistance(one.later - two.later);
        for (const Angle& an : kAngles) {
          const double now = std::fabs(arcNow - an.degrees), later = std::fabs(arcLater - an.degrees);
          judge(f, q, an.slot, now, later, an.slot != 1 || now > 0, one.lon, two.lon);
        }
        if (f > 12 || q > 12 || !one.hasDec || !two.hasDec) continue;
        judge(f, q, SlotOf(Aspect::Parallel), std::fabs(one.dec - two.dec), std::fabs(one.laterDec - two.laterDec),
              one.dec * two.dec >= 0, one.dec, two.dec);
        const double contra = std::fabs(std::fabs(one.dec) - std::fabs(two.dec));
        judge(f, q, SlotOf(Aspect::Contraparallel), contra,
              std::fabs(std::fabs(one.laterDec) - std::fabs(two.laterDec)), one.dec * two.dec < 0 && contra > 0,
              one.dec, two.dec);
      }
    return out;
  }

  struct TableEntry {
    int row, partner, angle;
    bool listed, applying;
  };
  std::vector<TableEntry> tableExpected_;
  int orbLimit(std::size_t angle, int point) {
    return std::abs(store().settings.kind.orbTable.at(orbClassOf(point, 1), kAngles[angle].slot));
  }

  // Computes the natal chart as the main window does; returns the aspects the wheel found.
  std::vector<FoundAspect> computeNatal(const Menu& menu = {}) {
    std::vector<FoundAspect> found;
    ChartComputeInput in;
    in.mode.kind = ChartKind::Natal;
    in.callerMode = CallerMode::OpenChart;
    in.aspects.familyFilter = menu.filter;
    in.aspects.colourMode = menu.colourMode;
    in.aspects.applyingTicked = menu.applying;
    in.aspects.separatingTicked = menu.separating;
    in.aspects.exactTicked = menu.exact;
    in.aspects.partileTicked = menu.partile;
    in.aspects.found = &found;
    compute(in);
    return found;
  }

  // Computes the chart as the main window does and compares its aspects with the reference.
  void check(int d, int mo, int y, int h, int mi, int s, const EarthPlace& place, Tally& tally, const Menu& menu = {}) {
    setChart(d, mo, y, h, mi, s, place, HouseSystem::Placidus);
    const std::vector<FoundAspect> found = computeNatal(menu);
    std::set<std::tuple<int, int, int>> edge, exact;
    tableExpected_.clear();
    const std::set<Key> expected = reference(edge, exact, menu);
    // The chart's table, read from its middle row first, and each row made alone.
    const std::string& firstRead = results().planetRowTexts[kPlanetTableRows / 2];
    (void)firstRead;
    for (const TableEntry& e : tableExpected_)
      for (const bool whole : {true, false}) {
      const std::string text = whole ? results().planetRowTexts[e.row] : CurrentChartRowText(store(), chart(), e.row);
      const std::string head = std::string(kAngleLabels[e.angle]) + RowPointLabel(e.partner) + "  (";
      const std::size_t at = text.find(head);
      char letter = ' ';
      if (at != std::string::npos) letter = text[text.find(')', at) - 1];
      const bool applying = letter == 'a' || letter == 'p';
      ++tally.tableEntries;
      if ((at != std::string::npos) != e.listed || (e.listed && applying != e.applying)) {
        char line[160];
        std::snprintf(line, sizeof line, "%02d.%02d.%04d %02d:%02d:%02d: %s row %d partner %d angle %g: %s", d, mo, y,
                      h, mi, s, whole ? "table" : "lone", e.row, e.partner, kAngles[e.angle].degrees,
                      !e.listed ? "listed beyond the orb" : at == std::string::npos ? "not listed" : "wrong motion");
        tally.faults.push_back(line);
      }
    }
    std::set<Key> got;
    for (const FoundAspect& f : found) got.insert({f.first, f.second, f.slot, f.applying});
    ++tally.charts;
    tally.aspects += static_cast<int>(expected.size());
    auto name = [&](const Key& key, const char* what) {
      char text[200];
      std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d %+.2f %+.2f: %s %d-%d slot %d %s", d, mo, y,
                    h, mi, s, place.latitude(), place.longitude(), what, std::get<0>(key), std::get<1>(key),
                    std::get<2>(key), std::get<3>(key) ? "applying" : "separating");
      return std::string(text);
    };
    auto pairSlot = [](const Key& key) { return std::tuple{std::get<0>(key), std::get<1>(key), std::get<2>(key)}; };
    for (const Key& key : expected) {
      if (got.count(key)) ++tally.agreeing;
      else if (exact.count(pairSlot(key))) ++tally.nearExact;
      else if (edge.count(pairSlot(key))) ++tally.atEdge;
      else tally.faults.push_back(name(key, "missing from the wheel:"));
    }
    for (const Key& key : got)
      if (!expected.count(key) && !exact.count(pairSlot(key))) {
        if (edge.count(pairSlot(key))) ++tally.atEdge;
        else tally.faults.push_back(name(key, "not in the reference:"));
      }
  }
};

TEST_F(AspectReference, TheIssuesChartsAgree) {
  Tally tally;
  check(9, 12, 1982, 3, 44, 37, {-21, -9, 22, 4}, tally);   // MC semisextile the Part of Fortune
  check(9, 9, 1995, 19, 18, 38, {-35, -48, 133, 45}, tally);  // the nodes' contraparallel
  for (const std::string& f : tally.faults) ADD_FAILURE() << f;
  EXPECT_GT(tally.agreeing, 20);
}

// The two ends of one axis stand opposite by construction: the nodes are joined by no
// aspect of any family on the wheel and in the table, the Ascendant and the Descendant by
// none in the table (the wheel pairs no two cusps).
TEST_F(AspectReference, TheEndsOfAnAxisAreNeverPaired) {
  const struct {
    int d, mo, y, h, mi, s;
    EarthPlace place;
  } charts[] = {{9, 9, 1995, 19, 18, 38, {-35, -48, 133, 45}},
                {9, 12, 1982, 3, 44, 37, {-21, -9, 22, 4}},
                {15, 6, 1990, 9, 30, 0, {55, 45, 37, 37}}};
  for (const auto& c : charts) {
    SCOPED_TRACE(c.y);
    setChart(c.d, c.mo, c.y, c.h, c.mi, c.s, c.place, HouseSystem::Placidus);
    const std::vector<FoundAspect> found = computeNatal();
    for (const FoundAspect& f : found) EXPECT_FALSE(f.first == 4 && f.second == 3) << "slot " << f.slot;
    const double south = pos().longitude[body::SouthNode], north = pos().longitude[body::NorthNode];
    const AspectDrawing& list = results().aspectDrawing;
    for (int i = 0; i < list.count(); ++i) {
      const AspectMark& r = list.records()[i];
      EXPECT_FALSE(r.kind == AspectMarkKind::Line && r.longitude1 == south && r.longitude2 == north)
          << "record " << i;
    }
    const struct {
      int row, partner;
    } axes[] = {{3, 4}, {4, 3}, {22, 28}, {28, 22}, {22, 31}, {31, 22}};
    for (const auto& a : axes)
      EXPECT_EQ(CurrentChartRowText(store(), chart(), a.row).find(RowPointLabel(a.partner) + "  ("), std::string::npos)
          << "row " << a.row << ": " << CurrentChartRowText(store(), chart(), a.row);
  }
}

// Random charts of the years 1900 to 2100 at places below the polar circles: 250, or as many
// as VELMORA_ASPECT_CHARTS says (VELMORA_ASPECT_CHARTS=1000 for the full check, some 16
// seconds).
TEST_F(AspectReference, RandomChartsAgree) {
  const char* asked = std::getenv("VELMORA_ASPECT_CHARTS");
  const int count = asked ? std::atoi(asked) : 250;
  std::mt19937 random(48);
  std::uniform_int_distribution<int> year(1900, 2100), month(1, 12), day(1, 28), hour(0, 23), minute(0, 59),
      second(0, 59), latDeg(-65, 65), lonDeg(-179, 179), arcMinute(0, 59);
  Tally tally;
  for (int i = 0; i < count; ++i) {
    const int d = day(random), mo = month(random), y = year(random), h = hour(random), mi = minute(random),
              s = second(random);
    const int la = latDeg(random), laMin = arcMinute(random), lo = lonDeg(random), loMin = arcMinute(random);
    const EarthPlace place{la, la < 0 ? -laMin : laMin, lo, lo < 0 ? -loMin : loMin};
    check(d, mo, y, h, mi, s, place, tally);
  }
  std::printf("charts %d, wheel: reference aspects %d, agreeing %d, at the orb edge %d, motion within 0.01 of exact %d; "
              "table pairs %d; faults %zu\n",
              tally.charts, tally.aspects, tally.agreeing, tally.atEdge, tally.nearExact, tally.tableEntries,
              tally.faults.size());
  for (std::size_t i = 0; i < tally.faults.size() && i < 40; ++i) ADD_FAILURE() << tally.faults[i];
  EXPECT_TRUE(tally.faults.empty()) << tally.faults.size() << " disagreements";
}

// The menu's filters and the orb settings over random charts: each family alone, the
// black-and-white mode without minor families and parallels, one motion, partile aspects,
// exact orbs, orb percentages other than the shipped ones, and parallels and
// contraparallels of different orbs, or none.
TEST_F(AspectReference, MenuFiltersAndOrbSettingsAgree) {
  const Menu menus[] = {
      {'E'}, {'H'}, {'C'}, {'K'}, {'7'}, {'P'}, {'R'},
      {.filter = 'L', .colourMode = 2},
      {.applying = true},
      {.separating = true},
      {.applying = true, .separating = true},
      {.partile = true},
      {.exact = true},
      {.applyingPercent = 70, .separatingPercent = 40},
      {.filter = 'E', .separating = true, .applyingPercent = 120, .separatingPercent = 55},
      {.parallelOrbsSet = true, .parallelOrb = 90, .contraparallelOrb = 20},
      {.parallelOrbsSet = true, .parallelOrb = 20, .contraparallelOrb = 90},
      {.filter = 'P', .parallelOrbsSet = true, .parallelOrb = 0, .contraparallelOrb = 75},
      {.filter = 'P', .parallelOrbsSet = true, .parallelOrb = 75, .contraparallelOrb = 0},
  };
  std::mt19937 random(52);
  std::uniform_int_distribution<int> year(1900, 2100), month(1, 12), day(1, 28), hour(0, 23), minute(0, 59),
      latDeg(-65, 65), lonDeg(-179, 179);
  for (const Menu& menu : menus) {
    SCOPED_TRACE(std::string("filter ") + menu.filter + " colour mode " + std::to_string(menu.colourMode) +
                 (menu.applying ? " applying" : "") + (menu.separating ? " separating" : "") +
                 (menu.partile ? " partile" : "") + (menu.exact ? " exact" : "") + " percentages " +
                 std::to_string(menu.applyingPercent) + "/" + std::to_string(menu.separatingPercent) +
                 (menu.parallelOrbsSet ? " parallel orbs " + std::to_string(menu.parallelOrb) + "/" +
                                             std::to_string(menu.contraparallelOrb)
                                       : ""));
    if (menu.applyingPercent != 0)
      changeKindSettings("XR", [&](KindSettings& k) {
        k.applyingOrbPercent = menu.applyingPercent;
        k.separatingOrbPercent = menu.separatingPercent;
      });
    if (menu.parallelOrbsSet)
      changeKindSettings("XR", [&](KindSettings& k) {
        for (int c = 1; c <= OrbTable::kClasses; ++c) {
          k.orbTable.at(c, SlotOf(Aspect::Parallel)) = menu.parallelOrb;
          k.orbTable.at(c, SlotOf(Aspect::Contraparallel)) = menu.contraparallelOrb;
        }
      });
    Tally tally;
    for (int i = 0; i < 12; ++i) {
      const int la = latDeg(random), lo = lonDeg(random);
      check(day(random), month(random), year(random), hour(random), minute(random), 0, {la, 0, lo, 0}, tally, menu);
    }
    if (menu.applyingPercent != 0) {
      EXPECT_EQ(store().settings.kind.applyingOrbPercent, menu.applyingPercent);
      EXPECT_EQ(store().settings.kind.separatingOrbPercent, menu.separatingPercent);
    }
    for (std::size_t i = 0; i < tally.faults.size() && i < 20; ++i) ADD_FAILURE() << tally.faults[i];
    // Every filter but 'R' finds aspects in a dozen charts: the check compares something.
    if (menu.filter == 'R') {
      EXPECT_EQ(tally.aspects, 0);
    } else {
      EXPECT_GT(tally.agreeing, 12);
    }
  }
}

}  // namespace
}  // namespace vm
