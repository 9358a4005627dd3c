#include "forecast/month/monthday.h"

#include "chart/longitudetext.h"
#include "chart/orbclasses.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/eclipses.h"
#include "core/fields.h"
#include "core/lunar.h"
#include "core/series1900.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/daily/housearcs.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/month/aspectcalendar.h"
#include "forecast/month/monthlongrange.h"
#include "forecast/month/monthscan.h"
#include "forecast/month/lunardayline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

constexpr double kDay = 1.0 / 36525.0;
constexpr double kMinute = kDay / 1440.0;
constexpr char kDegree = '\xB0';
constexpr char kIngress = '\xF7';  // 247
constexpr unsigned char kSignGlyphs[12] = {165, 166, 170, 173, 175, 179,
                                           183, 184, 190, 193, 195, 197};

bool cross(double a, double b) { return a * b < 0; }
int nearest(double x) { return static_cast<int>(std::lround(x)); }

BodyIndex bodyOf(int point) { return point == kMonthChiron ? body::Chiron : BodyIndex(point); }
bool isSlow(int point) { return point == 3 || point == 4 || point >= 8; }

double fastLongitude(int point, double T) {
  switch (point) {
    case 1: return AnalyticSunLongitude(T);
    case 5: return AnalyticMercuryLongitude(T);
    case 6: return AnalyticVenusLongitude(T);
    default: return AnalyticMarsLongitude(T);
  }
}

double pointLongitude(int point, double T) {
  return isSlow(point) ? EphemerisLongitude(bodyOf(point), T) : fastLongitude(point, T);
}

double moonAt(double T) { return EphemerisLongitude(body::Moon, T); }
double bodyAt(int point, double T) { return EphemerisLongitude(BodyIndex(point), T); }

char glyphOf(int point) {
  return point == kMonthChiron || point == 0 ? kChironGlyph : PlanetGlyph(BodyIndex(point));
}

// Transit-table row of a point; other numbers, the nodes among them, give the fallback.
int orbRowOfPlanet(int point, int fallback) {
  if (point == kMonthChiron) return OrbRowOf(OrbPointClass::Chiron);
  const BodyIndex b(point);
  return body::IsPlanet(b) && !body::IsNode(b) ? OrbRowOf(OrbClassOfBody(b)) : fallback;
}

int orbEntry(const OrbTable& table, int row, int column) {
  if (row < 1 || row > OrbTable::kClasses || column < 1 || column > OrbTable::kSlots) return 0;
  return table.at(row, column);
}

std::string clockText(int minutes) {
  if (minutes >= 1440) return "24:00";
  if (minutes < 0) minutes = 0;
  return TwoDigitText(minutes / 60) + ":" + TwoDigitText(minutes % 60);
}

char aspectGlyphOfStep(int k) {
  switch (k) {
    case 0: return '\xCA';
    case 2:
    case 10: return '\xCB';
    case 3:
    case 9: return '\xCD';
    case 4:
    case 8: return '\xCF';
    default: return '\xD1';
  }
}

const std::string& voidPrefix() {
  static const std::string prefix = Ru("%б/к  ");
  return prefix;
}
const std::string& dash() {
  static const std::string text = Ru(" — ");
  return text;
}

}  // namespace

// ---- Region clock ----

MonthRegionClock::MonthRegionClock(MonthTimeBase base, const std::string& region)
    : local_(base == MonthTimeBase::Local) {
  if (local_) table_ = TimeRegionTable::load(region);
}

int MonthRegionClock::correctionMinutes(int day, int month, int year, int hour, int minute) const {
  if (!local_ || !table_) return 0;
  int second = 0;
  NormalizeDateTime(day, month, year, hour, minute, second);
  const int offset = table_->atClock(day, month, year, hour, minute, 0).total();
  return static_cast<int>(std::lround(-offset / 60.0));
}

// ---- Positions ----

MonthDayPositions MonthDayPositions::compute(double Td, double moonWindowStart) {
  MonthDayPositions p;
  p.Td = Td;
  const int all[12] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, kMonthChiron};
  for (int point : all) {
    p.day[point] = pointLongitude(point, Td);
    p.halfBefore[point] = pointLongitude(point, Td - 0.5 * kDay);
    p.halfAfter[point] = pointLongitude(point, Td + 0.5 * kDay);
    if (!isSlow(point)) continue;
    p.dayHalfBefore[point] = pointLongitude(point, Td - 1.5 * kDay);
    p.dayHalfAfter[point] = pointLongitude(point, Td + 1.5 * kDay);
    p.twoHalfBefore[point] = pointLongitude(point, Td - 2.5 * kDay);
    p.twoHalfAfter[point] = pointLongitude(point, Td + 2.5 * kDay);
  }
  const int spans[3][2] = {{5, 11}, {6, 16}, {7, 21}};
  for (const auto& [point, span] : spans) {
    p.latitude[point] = EphemerisLatitude(BodyIndex(point), Td);
    for (int k = -span; k <= span; ++k)
      p.samples[point].push_back(fastLongitude(point, Td + (k - 0.5) * kDay));
    const double before = Td - 0.5 * kDay, after = Td + 0.5 * kDay;
    p.motionBefore[point] = Norm180(fastLongitude(point, before + 4e-7) - fastLongitude(point, before));
    p.motionAfter[point] = Norm180(fastLongitude(point, after + 4e-7) - fastLongitude(point, after));
  }
  p.moonStart = AnalyticMoonLongitude(moonWindowStart);
  p.moonEnd = AnalyticMoonLongitude(moonWindowStart + 26.0 / 24 * kDay);
  return p;
}

// ---- The day ----

MonthDay::MonthDay(const MonthForecastState& s, const MonthRegionClock& clock, int day)
    : s_(s), clock_(clock), day_(day) {
  moon_.correction = clock.correctionMinutes(day, s.month, s.year, 0, 0);
  const int c = moon_.correction;
  const double Td = JulianCenturiesET(day, s.month, s.year, 12, 0, 0) + c * kMinute;
  p_ = MonthDayPositions::compute(Td, clockT(-60));
}

double MonthDay::clockT(int minutes) const {
  return JulianCenturiesET(day_, s_.month, s_.year, 0, minutes + moon_.correction, 0);
}

int MonthDay::clockMinute(int t) const {
  const int c = clock_.correctionMinutes(day_, s_.month, s_.year, t / 60, t % 60);
  return t - c + moon_.correction;
}

double MonthDay::natalLongitude(int target) const {
  if (target == 0) return s_.natalChiron;
  if (target <= 12) return s_.natal[target];
  return s_.transitCusps[target - 12];
}

double MonthDay::windowPosition(int point, double days, bool after) const {
  if (days == 0.5) return after ? p_.halfAfter[point] : p_.halfBefore[point];
  if (days == 1.5) return after ? p_.dayHalfAfter[point] : p_.dayHalfBefore[point];
  return after ? p_.twoHalfAfter[point] : p_.twoHalfBefore[point];
}

std::string MonthDay::conjunctionEvent(int planet, int target) const {
  const int row = target <= 12 ? (planet == 1 ? 1 : 2) : MonthTargetOrbRow(target);
  const int own = orbEntry(s_.transitOrbs, planet == 1 ? 1 : 2, 1);
  const int other = orbEntry(s_.transitOrbs, MonthTargetOrbRow(target), 1);
  const double orb = own == 0 || other == 0 ? 0 : std::abs(orbEntry(s_.transitOrbs, row, 1)) / 60.0;
  const double L = natalLongitude(target);
  const double A = Norm180(p_.day[planet] - L);
  const double bm = Norm180(L - p_.halfBefore[planet]), bp = Norm180(L - p_.halfAfter[planet]);
  const std::string head = std::string(1, glyphOf(planet)) + '\xCA';
  const std::string label =
      target <= 12 ? std::string(1, glyphOf(target)) : HouseArcCuspLabel(target - 12);
  std::string text;
  if (target <= 12 && !s_.options.exactTransitsOnly)
    text = head + label + std::to_string(nearest(std::fabs(A))) + kDegree;
  if (cross(bm, bp)) text = head + label + (target <= 12 ? "[0]" : "");
  if (planet != 1 && target <= 12) {
    const double vm = p_.motionBefore[planet], vp = p_.motionAfter[planet];
    if (bm > 0 && bp > 0 && vm > 0 && vp < 0) text = head + label + "[R]";
    if (bm < 0 && bp < 0 && vm < 0 && vp > 0) text = head + label + "[D]";
  }
  if (std::fabs(A) <= orb && !text.empty() && target != planet) return text;
  return {};
}

std::string MonthDay::ownPlaceAspects(int planet) const {
  const double L = s_.natal[planet];
  const double A = Norm180(p_.day[planet] - L);
  const double bm = Norm180(L - p_.halfBefore[planet]), bp = Norm180(L - p_.halfAfter[planet]);
  const std::string g(1, glyphOf(planet));
  const int row = planet == 1 ? 1 : 2;
  const bool exactOnly = s_.options.exactTransitsOnly;
  auto orbOf = [&](int a) {
    return std::abs(orbEntry(s_.transitOrbs, row, AspectNumber(a, 0))) / 60.0;
  };
  std::string text;
  // A line of a fast planet whose aspect holds through more than the given share of the
  // sampled days is marked "$": it lasts for weeks.
  auto markLasting = [&](int a, double orb) {
    if (planet == 1 || text.size() >= 20) return;
    const int limit = planet == 5 ? 10 : (planet == 6 ? 15 : 20);
    int count = 0;
    for (double x : p_.samples[planet]) {
      const double d = std::fabs(Norm180(x - L));
      if (a == 0 ? d < orb : (a - orb < d && d < a + orb)) ++count;
    }
    if (count > limit) text += '$';
  };
  for (int a : {30, 45, 60, 90, 120, 135, 150}) {
    const double orb = orbOf(a);
    const std::string asp(1, AspectGlyphOfAngle(a));
    bool set = false;
    if (a - orb < std::fabs(A) && std::fabs(A) < a + orb && !exactOnly) {
      text = g + asp + g + std::to_string(nearest(std::fabs(std::fabs(A) - a))) + kDegree;
      set = true;
    }
    if (((std::fabs(bm) < a && a < std::fabs(bp)) || (std::fabs(bm) > a && a > std::fabs(bp))) &&
        orb > 0) {
      text = g + asp + g + "[0]";
      set = true;
    }
    if (set) markLasting(a, orb);
  }
  {
    const double orb = orbOf(0);
    bool set = false;
    if (std::fabs(A) < orb && orb > 0 && !exactOnly) {
      text = g + '\xCA' + g + std::to_string(nearest(std::fabs(A))) + kDegree;
      set = true;
    }
    if (std::fabs(A) <= orb && cross(bm, bp)) {
      text = g + '\xCA' + g + "[0]";
      set = true;
    }
    if (set) markLasting(0, orb);
  }
  {
    const double orb = orbOf(180);
    bool set = false;
    if (180 - orb < std::fabs(A) && std::fabs(A) < 180 + orb && !exactOnly) {
      text = g + '\xD1' + g + std::to_string(nearest(std::fabs(std::fabs(A) - 180))) + kDegree;
      set = true;
    }
    if (cross(bm, bp) && std::fabs(bm) > 90 && std::fabs(bp) > 90 && orb > 0) {
      text = g + '\xD1' + g + "[0]";
      set = true;
    }
    if (set) markLasting(180, orb);
  }
  return text.substr(0, 20);
}

std::string MonthDay::aspectEvent(int moving, int target) const {
  const int jj = target == 0 ? kMonthChiron : target;
  const double L = natalLongitude(target);
  std::string text;
  auto tryAngles = [&](double dm, double dp, char digit, bool majorOnly) {
    static const int kAll[8] = {120, 45, 60, 90, 135, 30, 150, 180};
    static const int kMajor[4] = {120, 60, 90, 180};
    const int* angles = majorOnly ? kMajor : kAll;
    const int count = majorOnly ? 4 : 8;
    for (int k = 0; k < count; ++k) {
      const int a = angles[k];
      const bool perfects =
          a == 180 ? ((dm < -175 && dp > 175) || (dm > 175 && dp < -175))
                   : ((std::fabs(dm) < a && a < std::fabs(dp)) || (std::fabs(dm) > a && a > std::fabs(dp)));
      if (!perfects) continue;
      const int column = AspectNumber(a, 0);
      if (orbEntry(s_.transitOrbs, orbRowOfPlanet(moving, 0), column) == 0 ||
          orbEntry(s_.transitOrbs, orbRowOfPlanet(jj, 0), column) == 0)
        continue;
      if (!s_.options.thirdCategoryTransits && jj != moving) continue;
      text = std::string(1, glyphOf(moving)) + AspectGlyphOfAngle(a) + glyphOf(target) + "[" +
             digit + "]";
    }
  };
  if (moving > 7) {
    for (double w : {2.5, 1.5, 0.5})
      tryAngles(Norm180(windowPosition(moving, w, false) - L),
                Norm180(windowPosition(moving, w, true) - L), w == 2.5 ? '2' : (w == 1.5 ? '1' : '0'),
                false);
  } else {
    tryAngles(Norm180(p_.halfBefore[moving] - L), Norm180(p_.halfAfter[moving] - L), '0', true);
  }
  return text.substr(0, 13);
}

std::string MonthDay::slowAndMoonEvent(int moving, int target) {
  static const int kMoonAngles[6] = {45, 60, 90, 120, 135, 180};
  double L = 0;
  std::string label;
  if (target <= 12) {
    L = natalLongitude(target);
    label = std::string(1, '\xCA') + glyphOf(target);
  } else if (target <= 23) {
    const bool plus = target <= 18;
    const int a = kMoonAngles[plus ? target - 13 : target - 19];
    L = Norm360(s_.natal[2] + (plus ? a : -a));
    label = std::string(1, AspectGlyphOfAngle(a)) + glyphOf(2);
  } else if (target <= 35) {
    L = 30.0 * (target - 24);
    label = std::string(1, kIngress) + static_cast<char>(kSignGlyphs[target - 24]);
  } else {
    L = s_.transitCusps[target - 35];
    label = std::string(1, '\xCA') + HouseArcCuspLabel(target - 35) + " ";
  }
  const std::string g(1, glyphOf(moving));
  std::string text;
  if (moving != 2) {
    for (double w : {2.5, 1.5}) {
      double dm = Norm180(windowPosition(moving, w, false) - L);
      double dp = Norm180(windowPosition(moving, w, true) - L);
      if (std::fabs(dm) > 3) dm = 0;
      if (std::fabs(dp) > 3) dp = 0;
      if (cross(dm, dp)) text = g + label + (w == 2.5 ? "[2]" : "[1]");
    }
  }
  double dm = Norm180((moving == 2 ? p_.moonStart : p_.halfBefore[moving]) - L);
  double dp = Norm180((moving == 2 ? p_.moonEnd : p_.halfAfter[moving]) - L);
  if (std::fabs(dm) > 30) dm = 0;
  if (std::fabs(dp) > 30) dp = 0;
  if (cross(dm, dp)) {
    if (moving != 2) {
      text = g + label + "[0]";
    } else {
      const int c = moon_.correction;
      double x = 1560 * std::fabs(dm) / std::fabs(dp - dm);
      const double dM = Norm360(p_.moonEnd - p_.moonStart);
      for (int i = 0; i < 2; ++i) {
        const double D = Norm180(
            moonAt(JulianCenturiesET(day_, s_.month, s_.year, 0, nearest(x) + c - 60, 0)) - L);
        x -= 1560 * D / dM;
      }
      x -= 60;
      int m = nearest(x);
      m = m + c - clock_.correctionMinutes(day_, s_.month, s_.year, 0, m);
      if (target >= 24 && target <= 35) moon_.ingressMinute = m;
      if (m >= 0 && m < 1440) text = "_" + label + std::to_string(m / 60) + ":" + TwoDigitText(m % 60);
    }
  }
  return text.substr(0, 23);
}

std::string MonthDay::declinationAspects(int planet, int target) const {
  const double natalLat = target == 0 ? s_.natalChironLatitude : s_.natalLatitudes[target];
  const double dN = DeclinationOfPoint(natalLongitude(target), natalLat, TrueObliquityOfDate(s_.birthT));
  const double dT =
      DeclinationOfPoint(p_.day[planet], planet == 1 ? 0 : p_.latitude[planet], TrueObliquityOfDate(p_.Td));
  const double e = std::fabs(std::fabs(dT) - std::fabs(dN));
  auto orbIn = [&](int column) {
    if (orbEntry(s_.transitOrbs, MonthTargetOrbRow(target), column) == 0) return 0.0;
    return std::abs(orbEntry(s_.transitOrbs, planet == 1 ? 1 : 2, column)) / 60.0;
  };
  const std::string head(1, glyphOf(planet));
  const std::string tail = std::string(1, glyphOf(target)) + std::to_string(nearest(e)) + kDegree;
  std::string text;
  const double parallel = orbIn(19), contra = orbIn(20);
  if (e < parallel && (dN * dT > 0 || std::fabs(dT - dN) < parallel)) text = head + '\xE6' + tail;
  if (e < contra && dN * dT < 0) text = head + '\xE7' + tail;
  if (s_.options.exactTransitsOnly && nearest(e) != 0) text.clear();
  return text;
}

std::string MonthDay::lunarPhase() {
  const int c = moon_.correction;
  const double T0 = clockT(-60);
  const double T1 = T0 + kDay + 2.0 / 24 * kDay;
  const double M0 = moonAt(T0), M1 = moonAt(T1);
  const double v = Norm360(M1 - M0 - 1);
  auto elongation = [](double T) {
    return std::fmod(Norm360(moonAt(T) - EphemerisLongitude(body::Sun, T)), 90.0);
  };
  const double e0 = elongation(T0), e1 = elongation(T1);
  if (e1 >= e0 || v <= 0) return {};
  double T = T1 - e1 / v * kDay;
  for (int i = 0; i < 3; ++i) {
    double e = elongation(T);
    if (e > 45) e -= 90;
    T -= e / v * kDay;
  }
  const double M = moonAt(T), S = EphemerisLongitude(body::Sun, T);
  const double E = Norm360(M - S);
  int m = static_cast<int>(std::trunc((T - T0) / kMinute)) - 60;
  m = m + c - clock_.correctionMinutes(day_, s_.month, s_.year, 0, m);
  if (m < 0 || m >= 1440) return {};
  std::string inSign;
  LongitudeInSignText(inSign, M - 30 * std::floor(M / 30));
  const std::string place = inSign.substr(0, 2) +
                            static_cast<char>(kSignGlyphs[static_cast<int>(M / 30) % 12]) +
                            inSign.substr(5, 2);
  const int eclipse = EclipseOnDate(day_, s_.month, s_.year);
  char glyph = 0;
  if (E < 9 || E > 351) {
    if (eclipse == LunarEclipse) return {};
    glyph = eclipse == SolarEclipse ? '\xFD' : '\xF8';
  } else if (E > 81 && E < 99) {
    glyph = '\xF9';
  } else if (E > 261 && E < 279) {
    glyph = '\xFB';
  } else if (E > 171 && E < 189) {
    if (eclipse == SolarEclipse) return {};
    glyph = eclipse == LunarEclipse ? '\xFC' : '\xFA';
  } else {
    return {};
  }
  return std::string(1, glyph) + place + " - " + std::to_string(m / 60) + ":" + TwoDigitText(m % 60);
}

Lines MonthDay::voidOfCourseLines() const {
  // The periods the calendars show, on the page's clock, with the last aspect's glyphs.
  VoidDayContext cx;
  cx.region = [this](int d, int m, int y, int h, int mi) { return clock_.correctionMinutes(d, m, y, h, mi); };
  cx.moon = [](double T) { return ScanBodyLongitude(1, T); };
  cx.voidMoon = ScanVoidMoonAt;
  cx.planet = [](int i, double T) { return ScanBodyLongitude(i + 2, T); };
  cx.moonIngressMinute = moon_.ingressMinute;
  Lines out;
  for (const VoidDayPeriod& p : VoidOfCourseDayPeriods(day_, s_.month, s_.year, cx)) {
    std::string line = voidPrefix() + clockText(static_cast<int>(p.start)) + dash() + p.end;
    if (p.last.state == VoidMoonAnswer::State::VoidSince && p.last.body >= 2) {
      const BodyIndex planet = p.last.body == 2 ? body::Sun : BodyIndex(p.last.body + 2);  // Sun, Mercury .. Pluto
      line += "  [" + std::string(1, PlanetGlyph(planet)) + " " + aspectGlyphOfStep(p.last.angle / 30) + "]";
    }
    out.push_back(line);
  }
  return out;
}

Lines MonthDay::lunarLines() {
  Lines out;
  const EarthPlace& place = s_.lunarDayPlace.coordinates;
  // The Moon's sign, or its ingress with the time.
  const double moon = moonAt(clockT(0));
  std::string sign = Ru("_ц") + static_cast<char>(kSignGlyphs[static_cast<int>(moon / 30) % 12]);
  for (int target = 24; target <= 35; ++target)
    if (std::string t = slowAndMoonEvent(2, target); !t.empty()) sign = t;
  out.push_back(sign);
  // The lunar days.
  const RegionCorrection region = [this](int d, int m, int y, int h, int mi) {
    return clock_.correctionMinutes(d, m, y, h, mi);
  };
  out.push_back(LunarDayPageLine(LunarDaysOfDate(day_, s_.month, s_.year, place, region)));
  // The phase and the void-of-course periods.
  if (std::string phase = lunarPhase(); !phase.empty()) out.push_back(phase);
  for (std::string& line : voidOfCourseLines()) out.push_back(std::move(line));
  return out;
}

std::string MonthDay::retrogradeLine() const {
  std::string line;
  for (BodyIndex planet : Range(body::Mercury, body::Pluto)) {
    const double T = p_.Td;
    if (Norm180(EphemerisLongitude(planet, T) - EphemerisLongitude(planet, T + 1e-6)) > 0)
      line += std::string(1, PlanetGlyph(planet)) + "  ";
  }
  return line.empty() ? line : "\xD0" + line;
}

std::vector<int> MonthDay::moonContactCodes() const {
  static const int kMoonAngles[6] = {45, 60, 90, 120, 135, 180};
  std::vector<std::pair<double, int>> points;
  for (int p = 1; p <= 12; ++p) points.push_back({s_.natal[p], p});
  for (int k = 0; k < 6; ++k) points.push_back({Norm360(s_.natal[2] + kMoonAngles[k]), 13 + k});
  for (int k = 0; k < 5; ++k) points.push_back({Norm360(s_.natal[2] - kMoonAngles[k]), 19 + k});
  for (int n = 1; n <= 12; ++n) points.push_back({s_.transitCusps[n], 35 + n});
  points.push_back({s_.natalChiron, 0});
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> codes;
  for (const auto& point : points) codes.push_back(point.second);
  return codes;
}

Lines MonthDay::lines() {
  const MonthOptions& o = s_.options;
  Lines out;
  auto add = [&](const std::string& line) {
    if (!line.empty()) out.push_back(line.substr(0, 90));
  };
  moon_.ingressMinute = -20;
  const int first = o.transitsOverChiron ? 0 : 1;
  const int lastMoving = o.chironTransits ? kMonthChiron : 12;
  for (int j = first; j <= (o.transitsOverCusps ? 24 : 12); ++j)
    for (int planet : {7, 6, 5, 1}) add(conjunctionEvent(planet, j));
  for (int planet : {7, 6, 5, 1}) add(ownPlaceAspects(planet));
  for (int m = lastMoving; m >= 1; --m) {
    if (m >= 2 && m <= 4) continue;
    for (int j = first; j <= 12; ++j) {
      if (j == 3 || j == 4 || (j == m && m <= 7)) continue;
      add(aspectEvent(m, j));
    }
  }
  for (int m = lastMoving; m >= 8; --m)
    for (int j = first; j <= 12; ++j) add(slowAndMoonEvent(m, j));
  for (int node : {4, 3})
    for (int j = first; j <= 12; ++j)
      if (!(node == 4 && j == 4)) add(slowAndMoonEvent(node, j));
  for (int code : moonContactCodes()) {
    if (code >= (o.transitsOverCusps ? 48 : 24)) continue;
    if (code == 0 && !o.chironTransits && !o.transitsOverChiron) continue;
    add(slowAndMoonEvent(2, code));
  }
  if (o.declinationTransits)
    for (int planet : {1, 5, 6, 7})
      for (int j = first; j <= 12; ++j)
        if (j != 3 && j != 4) add(declinationAspects(planet, j));
  if (o.lunarFactors)
    for (const std::string& line : lunarLines()) add(line);
  if (o.retrogradePlanets) add(retrogradeLine());
  return out;
}

}  // namespace vm
