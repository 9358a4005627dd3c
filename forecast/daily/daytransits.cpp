#include "forecast/daily/daytransits.h"

#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/lunar.h"
#include "core/rounding.h"
#include "core/series1900.h"
#include "core/timebase.h"
#include "forecast/longterm/housesignificance.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

constexpr double kDay = 1.0 / 36525.0;  // one day in Julian centuries
constexpr char kConjunctionGlyph = '\xCA';
constexpr char kParallelGlyph = '\xE6';
constexpr char kContraparallelGlyph = '\xE7';
constexpr int kParallelColumn = 18;
constexpr int kContraparallelColumn = 19;
constexpr int kAspectAngles[] = {30, 45, 60, 90, 120, 135, 150, 180};

// Orb row of a body (1..13, 0 Chiron) or natal point (13..24 cusps when isCusp).
int orbRowOfBody(int body) {
  switch (body) {
    case 1:
    case 2: return 0;
    case 5:
    case 6:
    case 7: return 1;
    case 8: return 2;
    case 9: return 3;
    case 10:
    case 11:
    case 12: return 4;
    case 0:
    case 13: return 5;
    case 3:
    case 4: return 8;
    default: return 0;
  }
}
int orbRowOfCusp(int cusp) {
  switch (cusp) {
    case 1: return 11;
    case 7: return 12;
    case 10: return 13;
    case 4: return 14;
    default: return 15;
  }
}
int orbRowOfNatal(int natal) { return natal >= 13 ? orbRowOfCusp(natal - 12) : orbRowOfBody(natal); }

double orbDegrees(int minutes) { return std::abs(minutes) / 60.0; }

std::string bodyGlyph(int body) {
  return std::string(1, body == 0 || body == 13 ? kChironGlyph : PlanetGlyph(body));
}
std::string natalLabel(int natal) {
  static const char* const kCusps[13] = {"", "A\xE5 ", "II ", "III ", "IV ",
                                         "V ", "VI ", "VII ", "VIII ", "IX ",
                                         "X ", "XI ", "XII "};
  return natal >= 13 ? kCusps[natal - 12] : bodyGlyph(natal);
}

double natalLongitude(const DailyForecastState& s, int natal) {
  if (natal == 0) return s.natalChiron;
  if (natal >= 13) return s.transitCusps[natal - 12];
  return s.natalPlanets[natal];
}
double dayLongitude(const DailyForecastState& s, int body) {
  return body == 0 || body == 13 ? s.dayChiron : s.dayBodies[body];
}

std::string degreesText(double separation) {
  return "(" + std::to_string(RoundHalfEven(std::fabs(separation))) + "\xB0)";
}

// The analytic series of the fast planets, for their motion around the day.
double analyticFast(int body, double T) {
  switch (body) {
    case 1: return AnalyticSunLongitude(T);
    case 5: return AnalyticMercuryLongitude(T);
    case 6: return AnalyticVenusLongitude(T);
    case 7: return AnalyticMarsLongitude(T);
    default: return 0;
  }
}
double ephemerisSlow(int body, double T) {
  if (body == 13) return EphemerisLongitude(body::Chiron, T);  // the day positions' 13 is Chiron
  const BodyIndex b{body};
  const bool slow = body::IsNode(b) || (b >= body::Jupiter && b <= body::Pluto);
  return slow ? EphemerisLongitude(b, T) : 0;
}

// The separation passes the aspect angle between the two moments.
bool crosses(double before, double after, int angle) {
  if (angle == 180) return (before < -175 && after > 175) || (before > 175 && after < -175);
  const double a = std::fabs(before), b = std::fabs(after);
  return (a < angle && angle < b) || (b < angle && angle < a);
}

// Natal latitude of a natal point (0 Chiron, 1..12), the Sun and the nodes 0.
double natalLatitude(const DailyForecastState& s, int natal) {
  if (natal == 0) return s.natalLatitudes[9];
  if (natal == 2) return s.natalLatitudes[0];
  if (natal >= 5 && natal <= 12) return s.natalLatitudes[natal - 4];
  return 0;
}
double dayLatitude(const DailyForecastState& s, int body) {
  if (body == 0 || body == 13) return s.dayLatitudes[8];
  if (body >= 5 && body <= 12) return s.dayLatitudes[body - 5];
  return 0;
}

void append(Lines& lines, const std::string& line) {
  if (!line.empty()) lines.push_back(line);
}

std::string lunarDayLine(const DailyForecastState& s) {
  // The lunar day is counted in universal time, whatever time region the month options hold.
  const DailyMoment& f = s.forecastMoment;
  const EarthPlace& p = s.lunarDayPlace;
  const int n = LunarDayNumber(f.day, f.month, f.year, f.hour, f.minute, p);
  return n > 0 ? "G" + std::to_string(n) + Ru("-й лунный день") : std::string();
}

std::string moonSignLine(const DailyForecastState& s) {
  static constexpr char kSignGlyphs[12] = {'\xA5', '\xA6', '\xAA', '\xAD', '\xAF', '\xB3',
                                           '\xB7', '\xB8', '\xBC', '\xC1', '\xC3', '\xC5'};
  const int sign = std::clamp(TruncToInt(s.dayBodies[2] / 30.0), 0, 11);
  return std::string("_\xF6") + kSignGlyphs[sign];
}

double dayPosition(int body, double T) {
  return body >= 5 && body <= 7 ? analyticFast(body, T) : ephemerisSlow(body, T);
}

std::string retrogradeLine(const DailyForecastState& s) {
  std::string line = "R";
  for (int p = 5; p <= 12; ++p)
    if (Norm180(dayPosition(p, s.dayT + 0.000001) - s.dayBodies[p]) < 0)
      line += bodyGlyph(p) + "  ";
  return line.size() > 1 ? line : std::string();
}

}  // namespace

NearDayPositions NearDayPositions::compute(double dayT) {
  NearDayPositions near;
  for (int days : {-3, -2, -1, 1, 2, 3}) {
    const double T = dayT + days * kDay;
    if (days == 1 || days == -1)
      for (int body : {1, 5, 6, 7}) near.values_[body][days + 3] = analyticFast(body, T);
    for (int body : {3, 4, 8, 9, 10, 11, 12, 13})
      near.values_[body][days + 3] = ephemerisSlow(body, T);
  }
  return near;
}

double NearDayPositions::at(int body, int days) const {
  if (body < 0 || body > 13 || days < -3 || days > 3) return 0;
  return values_[body == 0 ? 13 : body][days + 3];
}

std::string TransitConjunctionLine(const DailyForecastState& s, const NearDayPositions& near,
                                   int a, int p) {
  const int ownOrb = s.transitOrbs[orbRowOfBody(a)][0];
  const int targetOrb = s.transitOrbs[orbRowOfNatal(p)][0];
  const double orb = ownOrb == 0 || targetOrb == 0 ? 0 : orbDegrees(p < 13 ? ownOrb : targetOrb);
  const double N = natalLongitude(s, p);
  const double X = dayLongitude(s, a);
  const double sep = Norm180(X - N);
  const std::string head = bodyGlyph(a) + kConjunctionGlyph + natalLabel(p);
  std::string line;
  if (p < 13 || a > 7 || a == 2) line = head + degreesText(sep);
  if (a == 1 || (a >= 5 && a <= 7)) {
    const double s1 = Norm180(N - near.at(a, -1));
    const double s2 = Norm180(N - near.at(a, 1));
    if (s1 * s2 < 0) line = head + "[0]";
    if (a >= 5 && p < 13) {
      const double before = s.dayT - kDay, after = s.dayT + kDay;
      const double m1 = Norm180(analyticFast(a, before + 0.0000004) - analyticFast(a, before));
      const double m2 = Norm180(analyticFast(a, after + 0.0000004) - analyticFast(a, after));
      if (s1 > 0 && s2 > 0 && m1 > 0 && m2 < 0) line = head + "[R]";
      if (s1 < 0 && s2 < 0 && m1 < 0 && m2 > 0) line = head + "[D]";
    }
  }
  return !line.empty() && std::fabs(sep) <= orb ? line : std::string();
}

Lines OwnPlaceAspectLines(const DailyForecastState& s, int a) {
  Lines lines;
  const double f = AngularDistance(dayLongitude(s, a) - natalLongitude(s, a));
  for (int angle : kAspectAngles) {
    const double orb = orbDegrees(s.transitOrbs[orbRowOfBody(a)][AspectSlotOfAngle(angle) - 1]);
    const double off = std::fabs(f - angle);
    if (off < orb)
      lines.push_back(bodyGlyph(a) + AspectGlyphOfAngle(angle) + bodyGlyph(a) + degreesText(off));
  }
  return lines;
}

std::string SlowConjunctionLine(const DailyForecastState& s, const NearDayPositions& near, int a,
                                int b) {
  const double N = natalLongitude(s, b);
  std::string line;
  for (int w = 3; w >= 1; --w) {
    double before = Norm180(near.at(a, -w) - N);
    double after = Norm180(near.at(a, w) - N);
    if (std::fabs(before) > 3) before = 0;
    if (std::fabs(after) > 3) after = 0;
    if ((before < 0 && after > 0) || (before > 0 && after < 0))
      line = bodyGlyph(a) + kConjunctionGlyph + natalLabel(b) + "[" + std::to_string(w - 1) + "]";
  }
  return line;
}

std::string TransitAspectLine(const DailyForecastState& s, const NearDayPositions& near, int a,
                              int b, int mode) {
  const double N = natalLongitude(s, b);
  const std::string from = bodyGlyph(a), to = natalLabel(b);
  std::string line;
  if (mode == 1) {
    if (a < 8) {
      const double s1 = Norm180(near.at(a, -1) - N), s2 = Norm180(near.at(a, 1) - N);
      for (int angle : {120, 60, 90, 180})
        if (crosses(s1, s2, angle)) line = from + AspectGlyphOfAngle(angle) + to + "[0]";
      return line;
    }
    for (int w = 3; w >= 1; --w) {
      const double s1 = Norm180(near.at(a, -w) - N), s2 = Norm180(near.at(a, w) - N);
      for (int angle : {120, 45, 60, 90, 135, 30, 150, 180}) {
        if ((angle == 30 || angle == 150) && a == b) continue;
        if (crosses(s1, s2, angle))
          line = from + AspectGlyphOfAngle(angle) + to + "[" + std::to_string(w - 1) + "]";
      }
    }
    return line;
  }
  const double X = dayLongitude(s, a);
  for (int angle : kAspectAngles) {
    const int column = AspectSlotOfAngle(angle) - 1;
    const int ownOrb = s.transitOrbs[orbRowOfBody(a)][column];
    const int targetOrb = s.transitOrbs[orbRowOfNatal(b)][column];
    const double orb = ownOrb == 0 || targetOrb == 0 ? 0 : orbDegrees(ownOrb);
    const double t1 = AngularDistance(X - N + angle), t2 = AngularDistance(X - N - angle);
    if (t1 < orb) line = from + AspectGlyphOfAngle(angle) + to + degreesText(t1);
    if (t2 < orb) line = from + AspectGlyphOfAngle(angle) + to + degreesText(t2);
  }
  return line;
}

std::string DeclinationTransitLine(const DailyForecastState& s, int a, int b) {
  const double dn = DeclinationOfPoint(natalLongitude(s, b), natalLatitude(s, b), TrueObliquityOfDate(s.birthT));
  const double dt = DeclinationOfPoint(dayLongitude(s, a), dayLatitude(s, a), TrueObliquityOfDate(s.dayT));
  const double d = std::fabs(std::fabs(dt) - std::fabs(dn));
  const auto& ownRow = s.transitOrbs[orbRowOfBody(a)];
  const auto& targetRow = s.transitOrbs[orbRowOfBody(b)];
  const double parallelOrb =
      targetRow[kParallelColumn] == 0 ? 0 : orbDegrees(ownRow[kParallelColumn]);
  const double contraOrb =
      ownRow[kContraparallelColumn] == 0 || targetRow[kContraparallelColumn] == 0
          ? 0
          : std::max(orbDegrees(ownRow[kContraparallelColumn]),
                     orbDegrees(targetRow[kContraparallelColumn]));
  const std::string minutes = "(" + std::to_string(TruncToInt(d * 60)) + "')";
  std::string line;
  if (d < parallelOrb && (dt * dn > 0 || std::fabs(dt - dn) < parallelOrb))
    line = bodyGlyph(a) + kParallelGlyph + bodyGlyph(b) + minutes;
  if (d < contraOrb && dt * dn < 0)
    line = bodyGlyph(a) + kContraparallelGlyph + bodyGlyph(b) + minutes;
  return line;
}

std::string DayVoidOfCourseText(const DailyForecastState& s) {
  const std::string none = "  ";
  const double M = s.dayBodies[2];
  const double perMinute = Norm180(EphemerisLongitude(body::Moon, s.dayT + kDay / 1440.0) - M);
  // A Moon that seems not to move (a broken position) has no last aspect to report.
  if (!std::isfinite(perMinute) || std::fabs(perMinute) < 1e-9) return none;
  const double r = 1.0 / perMinute;  // minutes per degree
  const int moonSign = TruncToInt(M / 30.0);
  const double pos = M - 30.0 * moonSign;
  double t = (30.0 - pos) * r;
  const double M2 = EphemerisLongitude(body::Moon, s.dayT + t / 1440.0 * kDay);
  t -= Norm180(M2 - 30.0 * (moonSign + 1)) * r;
  if (!std::isfinite(t)) return none;
  const double endT = s.dayT + RoundHalfEven(t) / 1440.0 * kDay;

  static constexpr int kPlanets[] = {1, 5, 6, 7, 8, 9, 10, 11, 12};
  static constexpr int kMultiples[] = {0, 2, 3, 4, 6, 8, 9, 10};
  double best = 9999;
  std::string text = none;
  for (int i : kPlanets) {
    const double P = s.dayBodies[i];
    const double Pe = i == 1   ? EphemerisLongitude(body::Sun, endT)
                      : i == 5 ? EphemerisLongitude(body::Mercury, endT)
                      : i == 6 ? EphemerisLongitude(body::Venus, endT)
                      : i == 7 ? EphemerisLongitude(body::Mars, endT)
                               : ephemerisSlow(i, endT);
    for (int j : kMultiples) {
      const double q = Norm360(j * 30.0 + Pe);
      if (TruncToInt(q / 30.0) != moonSign) continue;
      const int signNow = TruncToInt(P / 30.0), signEnd = TruncToInt(Pe / 30.0);
      if (signNow == signEnd && P - 30.0 * signNow > pos) return none;
      if (signNow != signEnd && Norm180(Pe - P) < 0) return none;
      const double denominator = (30.0 - pos) - Norm180(Pe - P);
      if (std::fabs(denominator) < 1e-9) continue;
      const double tau = Norm180(M - P - j * 30.0) * t / denominator;
      if (tau < best) {
        best = tau;
        const char glyph = j == 0                ? '\xCA'
                           : (j == 2 || j == 10) ? '\xCB'
                           : (j == 3 || j == 9)  ? '\xCD'
                           : (j == 4 || j == 8)  ? '\xCF'
                                                 : '\xD1';
        text = Ru("Mб/к  [") + bodyGlyph(i) + " " + glyph + "]";
      }
    }
  }
  return text;
}

Lines DayTransitLines(DailyForecastState& s, const DailyTransitOptions& o) {
  const NearDayPositions near = NearDayPositions::compute(s.dayT);
  const int last = o.chironTransits ? 13 : 12;
  const int first = o.overChiron ? 0 : 1;
  const int end = o.throughCusps ? 24 : 12;
  Lines lines;
  for (int p = first; p <= end; ++p)
    for (int a : {1, 2, 5, 6, 7}) append(lines, TransitConjunctionLine(s, near, a, p));
  for (int a : {1, 2, 5, 6, 7})
    for (const std::string& l : OwnPlaceAspectLines(s, a)) lines.push_back(l);
  for (int a = 8; a <= last; ++a)
    for (int b = first; b <= 12; ++b) append(lines, SlowConjunctionLine(s, near, a, b));
  for (int a : {3, 4})
    for (int b = first; b <= 12; ++b)
      if (!(a == 4 && b == 4)) append(lines, SlowConjunctionLine(s, near, a, b));
  for (int a = 1; a <= last; ++a)
    for (int b = first; b <= 12; ++b) {
      if (b == 3 || b == 4 || (a >= 2 && a <= 4) || (a == b && a <= 7)) continue;
      append(lines, TransitAspectLine(s, near, a, b, 1));
    }
  s.dayLatitudes[0] = EphemerisLatitude(body::Mercury, s.dayT);
  s.dayLatitudes[1] = EphemerisLatitude(body::Venus, s.dayT);
  s.dayLatitudes[2] = EphemerisLatitude(body::Mars, s.dayT);
  if (o.byDeclination)
    for (int a : {1, 5, 6, 7})
      for (int b = first; b <= 12; ++b)
        if (b != 3 && b != 4) append(lines, DeclinationTransitLine(s, a, b));
  lines.push_back(moonSignLine(s));
  append(lines, lunarDayLine(s));
  lines.push_back(DayVoidOfCourseText(s));
  append(lines, retrogradeLine(s));
  return lines;
}

Lines SlowTransitLines(DailyForecastState& s, const DailyTransitOptions& o) {
  const NearDayPositions near = NearDayPositions::compute(s.dayT);
  const int last = o.chironTransits ? 13 : 12;
  const int first = o.overChiron ? 0 : 1;
  const int end = o.throughCusps ? 24 : 12;
  Lines lines = OwnPlaceAspectLines(s, 3);
  for (int p = first; p <= end; ++p) {
    if (p != 4) append(lines, TransitConjunctionLine(s, near, 3, p));
    if (p != 3 && p != 4) append(lines, TransitConjunctionLine(s, near, 4, p));
    for (int a = 8; a <= 12; ++a) append(lines, TransitConjunctionLine(s, near, a, p));
    if (o.chironTransits) append(lines, TransitConjunctionLine(s, near, 13, p));
  }
  for (int a = 8; a <= 12; ++a)
    for (const std::string& l : OwnPlaceAspectLines(s, a)) lines.push_back(l);
  if (o.chironTransits && o.overChiron)
    for (const std::string& l : OwnPlaceAspectLines(s, 0)) lines.push_back(l);
  for (int a = 8; a <= last; ++a)
    for (int b = first; b <= 12; ++b)
      if (b != 3 && b != 4 && a != b) append(lines, TransitAspectLine(s, near, a, b, 2));

  // The page reads the fast planets of the analytic series.
  const double T = s.dayT;
  s.dayBodies[1] = AnalyticSunLongitude(T);
  for (int b : {5, 6, 7}) s.dayBodies[b] = analyticFast(b, T);
  for (int b : {3, 4, 8, 9, 10, 11, 12}) s.dayBodies[b] = ephemerisSlow(b, T);
  s.dayChiron = EphemerisLongitude(body::Chiron, T);
  s.dayLatitudes[3] = EphemerisLatitude(body::Jupiter, T);
  s.dayLatitudes[4] = EphemerisLatitude(body::Saturn, T);
  s.dayLatitudes[5] = EphemerisLatitude(body::Uranus, T);
  s.dayLatitudes[6] = EphemerisLatitude(body::Neptune, T);
  s.dayLatitudes[7] = EphemerisLatitude(body::Pluto, T);
  s.dayLatitudes[8] = EphemerisLatitude(body::Chiron, T);
  if (o.byDeclination) {
    std::vector<int> bodies;
    if (o.chironTransits) bodies.push_back(0);
    for (int a = 8; a <= 12; ++a) bodies.push_back(a);
    for (int a : bodies)
      for (int b = first; b <= 12; ++b)
        if (b != 3 && b != 4) append(lines, DeclinationTransitLine(s, a, b));
  }
  return lines;
}

bool WriteDayTransitFiles(DailyForecastState& s, const DailyTransitOptions& options,
                          const std::filesystem::path& folder) {
  const bool tran = WriteLines(folder / "TRAN", DayTransitLines(s, options));
  const bool tranv = WriteLines(folder / "TRANV", SlowTransitLines(s, options));
  return tran && tranv;
}

}  // namespace vm
