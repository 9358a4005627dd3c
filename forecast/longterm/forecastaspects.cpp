/*
 * Writes, as lines of text, the aspects that moving points make to the points of a natal chart.
 * ForecastAspectLines turns the moment into Julian centuries, takes the natal points once, builds
 * the moving points for the chosen kind and compares each with the natal list. A moving point is
 * held at two positions, now and slightly later; the change in its distance from exactness tells
 * an applying aspect from a separating one. The orb rules and the directed headings depend on the
 * order of the natal list.
 */
#include "forecast/longterm/forecastaspects.h"

#include "chart/derivedpoints.h"
#include "chart/longitudetext.h"
#include "chart/rowpositions.h"
#include "core/aspects.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/points.h"
#include "core/timebase.h"
#include "core/words.h"

#include <cmath>

namespace vm {

namespace {

// Moments a point is judged against for its motion.
constexpr double kLaterCenturies = 4e-10;
// Directed points advance by a fixed step in degrees instead of being computed for a second
// moment, so they count as moving forward whatever the sign of the arc.
constexpr double kLaterDegrees = 4e-7;

// The angles tried, ascending, with the orb column of each.
struct TriedAngle {
  int angle;
  double exact;
  int slot;
};
constexpr TriedAngle tried(Aspect a) { return {DegreesOf(a), AngleOf(a), SlotOf(a)}; }
constexpr TriedAngle kAngles[] = {
    tried(Aspect::Conjunction), tried(Aspect::Vigintile), tried(Aspect::Semisextile),
    tried(Aspect::Decile), tried(Aspect::Novile), tried(Aspect::Semisquare), tried(Aspect::Septile),
    tried(Aspect::Sextile), tried(Aspect::Quintile), tried(Aspect::Binovile), tried(Aspect::Square),
    tried(Aspect::Centile), tried(Aspect::Tridecile), tried(Aspect::Trine),
    tried(Aspect::Sesquiquadrate), tried(Aspect::Biquintile), tried(Aspect::Quincunx),
    tried(Aspect::Opposition)};
constexpr int kParallelSlot = SlotOf(Aspect::Parallel), kContraparallelSlot = SlotOf(Aspect::Contraparallel);

// Orb classes of TableRow 1..21 for transits (and the natal points from 21 of
// progressions) and for progressed points (and the natal bodies of progressions).
constexpr int kForecastClass[22] = {0, 1, 1, 9, 9, 2, 2, 2, 3, 4, 5, 5, 5, 6, 8, 10, 11, 7, 7, 7, 7, 17};
// Differs from kForecastClass only in rows 2 and 5 to 8, where a progressed point gets another orb
// class than a transiting one.
constexpr int kMovingClass[22] = {0, 1, 2, 9, 9, 3, 3, 3, 4, 4, 5, 5, 5, 6, 8, 10, 11, 7, 7, 7, 7, 17};
constexpr int kLifePointClass = 5;
// Bodies 1..12 of directions and profections.
constexpr int kDirectedClass[13] = {0, 1, 2, 9, 9, 3, 3, 3, 4, 4, 5, 5, 5};

int cuspClass(int cusp) {
  switch (cusp) {
    case 1: return 12;
    case 4: return 15;
    case 7: return 13;
    case 10: return 14;
    default: return 16;
  }
}

// One point of the list: where it stands now and a moment later, its name and orb class.
struct ListPoint {
  double longitude = 0, laterLongitude = 0;
  double declination = 0, laterDeclination = 0;
  // Stays false for cusps, the Part of Fortune and everything in directions and profections, which
  // keeps those points out of the parallel tests.
  bool hasDeclination = false;
  int orbClass = 0;
  bool cusp = false;
  std::string name;  // display name in the lines
};

bool isTransitOrProgression(SecondChartKind k) {
  return k == SecondChartKind::Transits || k == SecondChartKind::Progressions;
}

unsigned char glyphOfRow(int row) { return GlyphOfObjectCode(ObjectCodeOfBody(BodyOfTableRow(TableRow{row}))); }

// The name of a point in the lines: TableRow 1..21, or a cusp 1..12.
std::string rowName(int row) {
  switch (row) {
    case 3: return Ru("Сев.Узел");
    case 4: return Ru("Южн.Узел");
    case row::Proserpina.value: return Ru("Прозерпина");
    case row::BlackMoon.value: return Ru("Лилит");
    case row::Selena.value: return Ru("Селена");
    case row::PartOfFortune.value: return Ru("Парс Фортуны");
    default: break;
  }
  std::string name;
  GlyphPointNameNominative(glyphOfRow(row), name);
  return name;
}

std::string cuspName(int cusp) {
  switch (cusp) {
    case 1: return Ru("Асцендент");
    case 4: return "IC";
    case 7: return Ru("Десцендент");
    case 10: return "MC";
    default: break;
  }
  std::string numeral;
  RomanNumeral(cusp, numeral);
  return Ru("кусп.") + numeral;
}

std::string rowGenitive(int row) {
  std::string name;
  GlyphPointNameGenitive(glyphOfRow(row), name);
  return name;
}

// Indexed by place in the directed list: 1 to 12 are the bodies and 12 + n is cusp n, so 16 is IC
// and 22 is MC.
const char* const kDirectedGenitive[25] = {
    "", "Солнца", "Луны", "Северного Лунного Узла", "Южного Лунного Узла", "Меркурия",
    "Венеры", "Марса", "Юпитера", "Сатурна", "Урана", "Нептуна", "Плутона", "Асцендента",
    "куспида II дома", "куспида III дома", "IC", "куспида V дома", "куспида VI дома",
    "Десцендента", "куспида VIII дома", "куспида IX дома", "MC", "куспида XI дома",
    "куспида XII дома"};

// The natal points of the list.
std::vector<ListPoint> natalPoints(SecondChartKind kind, const ForecastAspectChart& c) {
  // The order must hold. For transits and progressions places 1 to 20 are table rows, 21 is the
  // Part of Fortune and 21 + n is cusp n; for the other kinds 12 + n is cusp n. aspectLines and
  // the directed headings count on these places, so a point inserted midway would shift orb rules
  // and names.
  std::vector<ListPoint> points;
  const bool houses = HasHouses(c.houseSystem);
  if (isTransitOrProgression(kind)) {
    // Without houses the list ends before the Part of Fortune, leaving out the cusps with it.
    const int last = houses ? 33 : 20;
    const bool progressions = kind == SecondChartKind::Progressions;
    for (int r = 1; r <= last; ++r) {
      ListPoint p;
      if (r <= row::PartOfFortune.value) {
        p.longitude = c.longitude[r];
        p.name = rowName(r);
        p.orbClass = progressions && r < row::PartOfFortune.value ? kMovingClass[r] : kForecastClass[r];
      } else {
        const int cusp = r - 21;
        p.longitude = c.cusp[cusp];
        p.name = cuspName(cusp);
        p.orbClass = cuspClass(cusp);
        p.cusp = true;
      }
      if (r < row::PartOfFortune.value) {
        p.declination = p.laterDeclination = c.declination[r];
        p.hasDeclination = true;
      }
      p.laterLongitude = p.longitude;
      points.push_back(std::move(p));
    }
  } else {
    const int last = houses ? 24 : 12;
    for (int n = 1; n <= last; ++n) {
      ListPoint p;
      if (n <= 12) {
        p.longitude = c.longitude[n];
        p.name = rowName(n);
        p.orbClass = kDirectedClass[n];
      } else {
        p.longitude = c.cusp[n - 12];
        p.name = cuspName(n - 12);
        p.orbClass = cuspClass(n - 12);
        p.cusp = true;
      }
      p.laterLongitude = p.longitude;
      points.push_back(std::move(p));
    }
  }
  return points;
}

// One moving point with the heading of its block.
struct MovingPoint {
  ListPoint point;
  std::string heading;
  std::string longitudePrefix;    // name and marker before the angle
  std::string declinationPrefix;  // name and marker before "ПРЛ"/"КПР" (without them)
  bool lifePoint = false;
};

ListPoint movingAt(const MovingPointAt& at, int point, double t, double later) {
  ListPoint p;
  const EclipticPosition now = at(point, t);
  const EclipticPosition then = at(point, later);
  p.longitude = now.longitude;
  p.laterLongitude = then.longitude;
  // Both on the equator of the moment: the motion is the point's own.
  const double eps = TrueObliquityOfDate(t);
  p.declination = DeclinationOfPoint(now.longitude, now.latitude, eps);
  p.laterDeclination = DeclinationOfPoint(then.longitude, then.latitude, eps);
  p.hasDeclination = true;
  return p;
}

std::vector<MovingPoint> movingPoints(SecondChartKind kind, const ForecastAspectChart& c, double T,
                                      const MovingPointAt& at) {
  std::vector<MovingPoint> list;
  switch (kind) {
    case SecondChartKind::Transits:
      for (int r = 1; r <= 20; ++r) {
        MovingPoint m;
        // The step of 4e-10 century is about 1.3 seconds, short enough to read the direction of
        // motion at the moment itself, retrograde included.
        m.point = movingAt(at, r, T, T + kLaterCenturies);
        m.point.orbClass = kForecastClass[r];
        m.point.name = rowName(r);
        m.heading = Ru("Транзиты ") + rowGenitive(r);
        m.longitudePrefix = m.point.name + Ru(" (т)  --  ");
        m.declinationPrefix = m.point.name + Ru(" (т)  --  ");
        list.push_back(std::move(m));
      }
      break;
    case SecondChartKind::Progressions: {
      // Uranus, Neptune, Pluto and the nodes are not progressed; each point listed gives two
      // blocks, direct and then converse.
      constexpr int kOrder[] = {1, 2, 5, 6, 7, 8, 9, object::LifePoint.value};
      for (int k : kOrder) {
        for (int sign : {1, -1}) {
          // A day stands for a year: 36.525 years after birth T - T0 is 0.36525, which gives 0.001
          // century, or 36.525 days, counted after birth for direct and before it for converse
          // motion.
          const double tp = c.T0 + sign * (T - c.T0) / 365.25;
          MovingPoint m;
          // The later moment steps away from birth in both directions, so a converse point is
          // judged along its own backward course as life goes on.
          m.point = movingAt(at, k, tp, tp + sign * kLaterCenturies);
          const bool direct = sign > 0;
          if (k == object::LifePoint.value) {
            m.lifePoint = true;
            m.point.orbClass = kLifePointClass;
            m.heading = direct ? Ru("Точка жизни (прямое движение)") : Ru("Точка жизни (обратное движение)");
            m.longitudePrefix = Ru("Точка жизни  --  ");
            m.declinationPrefix = Ru("Точка жизни  --  ");
          } else {
            m.point.orbClass = kMovingClass[k];
            m.point.name = rowName(k);
            m.heading = (direct ? Ru("Прямые прогрессии ") : Ru("Обратные прогрессии ")) + rowGenitive(k);
            m.longitudePrefix = m.point.name + Ru(" (п)  --  ");
            m.declinationPrefix = m.longitudePrefix;
          }
          list.push_back(std::move(m));
        }
      }
      break;
    }
    case SecondChartKind::DegreeDirections:
    case SecondChartKind::SolarArcDirections:
    case SecondChartKind::Profections: {
      double arc = 0;
      // Degree directions move one degree a year: at 30 years T - T0 is 0.3 and the arc 30.
      // Profections move 30 degrees a year, so 13 years give 390, a full circle and 30 degrees.
      // The solar arc is the Sun's travel from its natal longitude to the day-for-a-year moment.
      if (kind == SecondChartKind::DegreeDirections) arc = Norm360((T - c.T0) * 100);
      else if (kind == SecondChartKind::Profections) arc = (T - c.T0) * 3000;
      else arc = Norm180(at(1, c.T0 + (T - c.T0) / 365.25).longitude - c.longitude[1]);
      const bool profection = kind == SecondChartKind::Profections;
      const std::string heading = profection ? Ru("Префекции ") : Ru("Дирекции ");
      const std::string marker = profection ? Ru(" (п)  --  ") : Ru(" (д)  --  ");
      for (ListPoint natal : natalPoints(kind, c)) {
        MovingPoint m;
        m.point = natal;
        m.point.longitude = Norm360(natal.longitude + arc);
        // This can pass 360 slightly; listDistance brings the difference back into the circle.
        m.point.laterLongitude = m.point.longitude + kLaterDegrees;
        // The number comes from how many points are already listed, which matches
        // kDirectedGenitive only while natalPoints keeps its order and no point is skipped.
        const int n = static_cast<int>(list.size()) + 1;
        m.heading = heading + Ru(kDirectedGenitive[n]);
        m.longitudePrefix = m.point.name + marker;
        list.push_back(std::move(m));
      }
      break;
    }
    case SecondChartKind::None: break;
  }
  return list;
}

// The orb of a column in degrees, 0 when either point's own entry is 0.
double orbOf(const OrbTable& orbs, const ListPoint& moving, const ListPoint& natal, bool natalRules,
             int slot) {
  // Entries are arc minutes and their sign is ignored. A zero on either side switches the aspect
  // off, even when the other point's orb is the one used. With 90 for the moving point and 60 for
  // the natal one the orb is 1.5 degrees, or 1 when the natal point rules.
  const int own = std::abs(orbs.at(moving.orbClass, slot));
  const int other = std::abs(orbs.at(natal.orbClass, slot));
  if (own == 0 || other == 0) return 0;
  return (natalRules ? other : own) / 60.0;
}

// The distance on the circle as the list measures it: only 200 and more is folded.
double listDistance(double moving, double natal) {
  const double d = Norm360(moving - natal);
  return d >= 200 ? std::fabs(d - 360) : d;
}

std::string motionEnding(bool applying) { return applying ? Ru(" сход.") : Ru(" расх."); }

void aspectLines(SecondChartKind kind, const ForecastAspectChart& c, const MovingPoint& m,
                 const std::vector<ListPoint>& natal, std::vector<std::string>& out) {
  const bool declinations = isTransitOrProgression(kind);
  // From this place in the natal list on, the natal point's orb decides: the Part of Fortune and
  // cusps for transits and progressions, the cusps for the directed kinds. Before it the moving
  // point's orb decides.
  const int firstNatalRuling = declinations ? row::PartOfFortune.value : 13;
  const size_t before = out.size();
  for (size_t i = 0; i < natal.size(); ++i) {
    const ListPoint& n = natal[i];
    const int number = static_cast<int>(i) + 1;
    const bool natalRules = number >= firstNatalRuling;
    if (!declinations && m.point.cusp && n.cusp) continue;  // cusp to cusp: never an aspect
    const double d = listDistance(m.point.longitude, n.longitude);
    const double later = listDistance(m.point.laterLongitude, n.longitude);
    // The loop goes on after a match, so overlapping orbs can give one pair several lines, in
    // ascending order of angle.
    for (const TriedAngle& a : kAngles) {
      const double orb = orbOf(c.orbs, m.point, n, natalRules, a.slot);
      const double off = std::fabs(d - a.exact);
      if (orb <= 0 || !(off < orb)) continue;
      // Applying means the distance from exactness is shrinking; no change at all counts as
      // separating.
      out.push_back(m.longitudePrefix + ThreePlaceText(a.angle) + Ru("°  --  ") + n.name +
                    Ru(" (н)  --  ") + DegreeTenthsText(off) + Ru("°") +
                    motionEnding(off > std::fabs(later - a.exact)));
    }
    if (!declinations || !n.hasDeclination || !m.point.hasDeclination) continue;
    const double md = m.point.declination, mdLater = m.point.laterDeclination;
    // Signed declinations are compared, so a parallel normally needs both points on the same side
    // of the equator. 20.0 and 20.5 are 0.5 apart and print as 30 arc minutes.
    const double e = AngularDistance(md - n.declination);
    const double eLater = AngularDistance(mdLater - n.declination);
    if (e < orbOf(c.orbs, m.point, n, natalRules, kParallelSlot)) {
      out.push_back(m.declinationPrefix + Ru("ПРЛ  --  ") + n.name + Ru(" (н)  --  ") +
                    std::to_string(static_cast<int>(std::lround(e * 60))) + "'" + motionEnding(e > eLater));
    }
    const double f = std::fabs(std::fabs(md) - std::fabs(n.declination));
    const double fLater = std::fabs(std::fabs(mdLater) - std::fabs(n.declination));
    // Opposite signs are required, so a point exactly on the equator forms no contraparallel. 20.2
    // and -20.0 differ by 0.2 and print as 12. Near the equator, 0.1 and -0.1 can pass both tests
    // if the orbs allow.
    if (md * n.declination < 0 && f < orbOf(c.orbs, m.point, n, natalRules, kContraparallelSlot)) {
      out.push_back(m.declinationPrefix + Ru("КПР  --  ") + n.name + Ru(" (н)  --  ") +
                    std::to_string(static_cast<int>(std::lround(f * 60))) + "'" + motionEnding(f > fLater));
    }
  }
  if (out.size() == before) out.push_back(Ru("   - нет -"));
}

std::string dateText(const MovingMoment& m) {
  std::string month;
  MonthNameGenitive(m.month, month);
  return std::to_string(m.day) + " " + month + " " + std::to_string(m.year) + Ru(" г.");
}

}  // namespace

std::string DegreeTenthsText(double x) {
  // The padding to two digits leaves a digit before the point: 0.3 becomes 3, then "03", then
  // "0.3"; 12.34 becomes 123 and "12.3".
  std::string digits = TwoDigitText(static_cast<int>(std::lround(x * 10)));
  digits.insert(digits.size() - 1, ".");
  return digits;
}

// For progressions t is the day-for-a-year moment: t - T0 times 36525 is days, and 30 / 7 degrees
// a day turns 7 days, or 7 years of life, into 30 degrees. Converse moments lie before T0, so
// minus 7 days gives -30, hence 330.
double LifePointLongitude(double T0, double t) { return Norm360((t - T0) * 36525 * 30 / 7); }

std::vector<std::string> ForecastAspectLines(SecondChartKind kind, const ForecastAspectChart& chart,
                                             const MovingMoment& moment, const MovingPointAt& at) {
  std::vector<std::string> out;
  // Other kinds return before the header is written, so the result is wholly empty.
  if (!IsMovingChartKind(kind)) return out;
  std::string header = chart.name + " - " + dateText(moment);
  if (kind == SecondChartKind::Transits)
    header += " " + TwoDigitText(moment.hour) + ":" + TwoDigitText(moment.minute) + " GMT";
  out.push_back(header);
  const double T = JulianCenturiesET(moment.day, moment.month, moment.year, moment.hour, moment.minute, 0);
  const std::vector<ListPoint> natal = natalPoints(kind, chart);
  for (const MovingPoint& m : movingPoints(kind, chart, T, at)) {
    out.emplace_back();
    out.push_back(m.heading);
    aspectLines(kind, chart, m, natal, out);
  }
  return out;
}

MovingPointAt LibraryMovingPoints(const ChartStore& store, const ChartData& chart, double T0) {
  return [&store, &chart, T0](int point, double T) -> EclipticPosition {
    // Handled first, since the life point comes from a formula instead of a table row and lies on
    // the ecliptic.
    if (point == object::LifePoint.value) return {LifePointLongitude(T0, T), 0};
    double latitude = 0;
    switch (point) {
      case 1:
      case 3:
      case 4: break;  // the Sun and the nodes stay on the ecliptic
      case row::BlackMoon.value: latitude = BlackMoonLatitudeAt(store.settings.kind, T); break;
      case row::Selena.value: latitude = SelenaLatitudeAt(store.settings.kind, T); break;
      default: latitude = EphemerisLatitude(BodyOfTableRow(TableRow{point}), T); break;
    }
    return {BodyPositionAt(store, chart, point, T), latitude};
  };
}

ForecastAspectChart ForecastAspectChartOf(const ChartStore& s, const ChartData& chart) {
  ForecastAspectChart c;
  c.name = chart.name;
  c.T0 = s.currentChartT;
  c.houseSystem = s.houseSystemInUse;
  // Row 21 has a longitude but no declination, which is why the second loop stops one short.
  for (int r = 1; r <= row::PartOfFortune.value; ++r) c.longitude[r] = ChartRowLongitude(s, r);
  for (int r = 1; r < row::PartOfFortune.value; ++r) c.declination[r] = ChartRowDeclination(s, r);
  c.cusp = s.positions.cusp;
  c.orbs = s.settings.kind.orbTable;
  return c;
}

MovingMoment MovingMomentOf(const ChartStore& s) {
  const RadixChart& r = s.radix;
  return {r.moment.day, r.moment.month, r.moment.year, r.moment.hour, r.moment.minute};
}

std::string ForecastAspectCaption(SecondChartKind kind, const std::string& name, const MovingMoment& m) {
  // Starts as the transit wording, so the cases for transits and None have nothing to set; both
  // kinds of directions share one caption.
  const char* what = " - Транзиты на ";
  switch (kind) {
    case SecondChartKind::Progressions: what = " - Прогрессии на "; break;
    case SecondChartKind::DegreeDirections:
    case SecondChartKind::SolarArcDirections: what = " - Дирекции на "; break;
    case SecondChartKind::Profections: what = " - Префекции на "; break;
    case SecondChartKind::Transits:
    case SecondChartKind::None: break;
  }
  std::string caption = name + Ru(what) + TwoDigitText(m.day) + "." + TwoDigitText(m.month) + "." +
                        std::to_string(m.year);
  if (kind == SecondChartKind::Transits)
    caption += "  " + TwoDigitText(m.hour) + ":" + TwoDigitText(m.minute) + " GMT";
  return caption;
}

}  // namespace vm
