/*
 * Turns a daily forecast state into the text lines of two files. DayTransitLines and
 * SlowTransitLines each narrow the options to what the state can supply, sample the ephemeris
 * around dayT once through NearDayPositions, then pass pairs of a moving body and a natal point to
 * builders that answer with one line or an empty string. The builders only read the state, but the
 * two list functions also write to it: latitudes must be filled in before DeclinationTransitLine
 * uses them. WriteDayTransitFiles builds the day's lines first, before SlowTransitLines replaces
 * positions in dayBodies.
 */
#include "forecast/daily/daytransits.h"

#include "core/aspects.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/lunar.h"
#include "core/rounding.h"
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
// Both columns count from 0 and are the last two of the 20 in an orb row.
constexpr int kParallelColumn = 18;
constexpr int kContraparallelColumn = 19;
constexpr auto kAspectAngles = DegreesOfAspects({Aspect::Semisextile, Aspect::Semisquare, Aspect::Sextile, Aspect::Square, Aspect::Trine, Aspect::Sesquiquadrate, Aspect::Quincunx, Aspect::Opposition});
// The aspects a fast body crosses, in the order a later one replaces an earlier one.
constexpr auto kFastCrossings = DegreesOfAspects({Aspect::Trine, Aspect::Sextile, Aspect::Square, Aspect::Opposition});
// The aspects a slow body crosses, in the same order.
constexpr auto kSlowCrossings = DegreesOfAspects({Aspect::Trine, Aspect::Semisquare, Aspect::Sextile, Aspect::Square, Aspect::Sesquiquadrate, Aspect::Semisextile, Aspect::Quincunx, Aspect::Opposition});

// The row of a point in the transit orb table, counted from 0.
const std::array<int, 20>& orbRow(const DailyForecastState& s, TransitTarget point) {
  // The table counts rows from 1; a row of 0 is held at the first one, so the index cannot go
  // negative.
  return s.transitOrbs[std::max(TransitOrbRow(point) - 1, 0)];
}
const std::array<int, 20>& orbRow(const DailyForecastState& s, BodyIndex body) {
  return orbRow(s, TransitTarget{body, 0});
}

// Orbs are kept in minutes of arc and their sign is dropped: 90 and -90 both give 1.5 degrees. A
// zero orb is tested by the callers before or through this value.
double orbDegrees(int minutes) { return std::abs(minutes) / 60.0; }

std::string bodyGlyph(BodyIndex body) { return std::string(1, SlowPointGlyph(body)); }
// A cusp's label is followed by a blank.
std::string natalLabel(TransitTarget natal) {
  return TransitTargetLabel(natal) + (natal.isCusp() ? " " : "");
}

// The Moon is left out: NearDayPositions holds no places for it, so the tests on the days either
// side cannot be made.
bool isFast(BodyIndex body) { return body == body::Sun || (body >= body::Mercury && body <= body::Mars); }

double natalLongitude(const DailyForecastState& s, TransitTarget natal) {
  if (natal.isCusp()) return s.transitCusps[natal.cusp];
  return s.natalPlanets[natal.body];
}
double dayLongitude(const DailyForecastState& s, BodyIndex body) {
  return s.dayBodies[body];
}

// Only the size is shown, and halves go to the even degree: -2.5 is written as 2, 3.5 as 4.
std::string degreesText(double separation) {
  return "(" + std::to_string(RoundHalfEven(std::fabs(separation))) + "\xB0)";
}

// The separation passes the aspect angle between the two moments.
bool crosses(double before, double after, int angle) {
  // A signed separation jumps between 180 and -180 at the opposition, so sizes would not show the
  // passage. From -179 to 179 counts as a crossing; the limit of 175 keeps an ordinary change of
  // sign near 0 out.
  if (angle == 180) return (before < -175 && after > 175) || (before > 175 && after < -175);
  // Sizes let one test serve the aspect on both sides of the point: 89.6 to 90.3 and -89.6 to
  // -90.3 both cross 90. The comparisons are strict, so an end lying exactly on the angle does not
  // count.
  const double a = std::fabs(before), b = std::fabs(after);
  return (a < angle && angle < b) || (b < angle && angle < a);
}

// The natal latitude of a natal body; the Sun and the nodes 0.
double natalLatitude(const DailyForecastState& s, BodyIndex natal) {
  if (natal == body::Sun || body::IsNode(natal) || natal < body::Chiron || natal > body::Pluto) return 0;
  return s.natalLatitudes[natal];
}
double dayLatitude(const DailyForecastState& s, BodyIndex body) {
  // The Moon, the Sun and the nodes fall through to 0. For the others the value is whatever the
  // state holds, so the caller must have filled it in.
  if (body == body::Chiron || (body >= body::Mercury && body <= body::Pluto)) return s.dayLatitudes[body];
  return 0;
}

// An empty string is how the line builders say there is nothing to write; it must not become a
// blank line in the file.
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
  // The clamp keeps the index inside the table even for a longitude of exactly 360, which would
  // give 12.
  const int sign = std::clamp(TruncToInt(s.dayBodies[body::Moon] / 30.0), 0, 11);
  return std::string("_\xF6") + kSignGlyphs[sign];
}

std::string retrogradeLine(const DailyForecastState& s) {
  std::string line = "R";
  for (BodyIndex p : Range(body::Mercury, body::Pluto))
    if (LibraryLongitudeSpeed(p, s.dayT) < 0) line += bodyGlyph(p) + "  ";
  // A length of 1 means that only the leading letter is there and no planet was moving backwards.
  return line.size() > 1 ? line : std::string();
}

// The options as the day can follow them: Chiron neither moves nor is met where the ephemeris
// library cannot give it.
DailyTransitOptions optionsOfTheDay(const DailyForecastState& s, DailyTransitOptions o) {
  // A missing natal Chiron cancels it only as a target, a missing Chiron of the day only as a
  // mover; the two options are independent.
  o.overChiron = o.overChiron && !s.natalChironMissing;
  o.chironTransits = o.chironTransits && !s.dayChironMissing;
  return o;
}

// The movers: the slow planets Jupiter .. Pluto, then Chiron when asked.
std::vector<BodyIndex> slowMovers(bool chiron) {
  // Chiron is added last by hand, since its index lies outside the range Jupiter .. Pluto. This
  // order is also the order of the lines.
  std::vector<BodyIndex> v;
  for (BodyIndex a : Range(body::Jupiter, body::Pluto)) v.push_back(a);
  if (chiron) v.push_back(body::Chiron);
  return v;
}

}  // namespace

NearDayPositions NearDayPositions::compute(double dayT) {
  NearDayPositions near;
  // NaN marks a stretch without a turn. It has to be set for each body first, because the fast
  // ones fill only their middle stretch.
  for (auto& stretches : near.turns_.values) stretches.fill(std::nan(""));
  // Day 0 has no slot: slots 0..2 are the days before and 3..5 the days after, so the middle
  // stretch, number 2, runs from -1 to +1.
  constexpr int kDays[6] = {-3, -2, -1, 1, 2, 3};
  double at[6];
  for (int k = 0; k < 6; ++k) at[k] = dayT + kDays[k] * kDay;
  const auto speed = [](BodyIndex b) { return [b](double T) { return LibraryLongitudeSpeed(b, T); }; };
  // The fast planets a day either side, the slow points and the nodes up to three days; where
  // each may turn between them (the Sun never does; the South Node turns with the North).
  for (BodyIndex b : {body::Sun, body::Mercury, body::Venus, body::Mars}) {
    // Slots 2 and 3 are the days -1 and +1. FindTurns gets just these two moments and writes its
    // one stretch at the matching index 2.
    for (int k : {2, 3}) near.places_[b][k] = EphemerisLongitude(b, at[k]);
    if (b != body::Sun) FindTurns(b, at + 2, 2, speed(b), near.turns_[b].data() + 2);
  }
  for (BodyIndex b : {body::NorthNode, body::SouthNode, body::Jupiter, body::Saturn, body::Uranus, body::Neptune,
                      body::Pluto, body::Chiron}) {
    for (int k = 0; k < 6; ++k) near.places_[b][k] = EphemerisLongitude(b, at[k]);
    if (b != body::SouthNode) FindTurns(b, at, 6, speed(b), near.turns_[b].data());
  }
  // The nodes stay opposite each other, so the South Node's turning longitude is the North's plus
  // 180: 200 becomes 20. NaN is passed on to keep the stretch marked as having no turn.
  for (int k = 0; k < 5; ++k) {
    const double north = near.turns_[body::NorthNode][k];
    near.turns_[body::SouthNode][k] = std::isnan(north) ? north : Norm360(north + 180);
  }
  return near;
}

double NearDayPositions::at(BodyIndex body, int days) const {
  if (body < body::Chiron || body > body::Pluto || days < -3 || days > 3 || days == 0) return 0;
  // Day -3 is slot 0 and -1 slot 2; day 1 is slot 3 and 3 slot 5. The offsets differ because day 0
  // is skipped.
  return places_[body][days < 0 ? days + 3 : days + 2];
}

// Builds the line in steps, each later finding replacing the earlier: the degrees from the point,
// then an exact meeting "[0]", or a station "[R]" or "[D]" just short of it. The orb test at the
// end applies to all of these forms.
std::string TransitConjunctionLine(const DailyForecastState& s, const NearDayPositions& near,
                                   BodyIndex a, TransitTarget p) {
  const int ownOrb = orbRow(s, a)[0];
  const int targetOrb = orbRow(s, p)[0];
  // A zero in either row switches the orb off. Otherwise a cusp is judged by its own orb and a
  // natal body by that of the moving one.
  const double orb = ownOrb == 0 || targetOrb == 0 ? 0 : orbDegrees(p.isCusp() ? targetOrb : ownOrb);
  const double N = natalLongitude(s, p);
  const double X = dayLongitude(s, a);
  const double sep = Norm180(X - N);
  const std::string head = bodyGlyph(a) + kConjunctionGlyph + natalLabel(p);
  std::string line;
  // Over a cusp only the Moon, the slow planets and Chiron are written within their orb.
  if (!p.isCusp() || a == body::Moon || a == body::Chiron || a >= body::Jupiter) line = head + degreesText(sep);
  if (isFast(a)) {
    // Here a positive value means the point is still ahead of the body, the reverse of the
    // separations that meets passes to its test.
    const double s1 = Norm180(N - near.at(a, -1));
    const double s2 = Norm180(N - near.at(a, 1));
    // The product is also negative when the separation jumps from 179 to -179, with the body
    // opposite the point. The orb test in the return statement drops the line made in that case.
    const bool exact = near.meets(a, 1, N, [](double d1, double d2) { return d1 * d2 < 0; }, {N});
    if (exact) line = head + "[0]";
    // A station near the point without reaching it; one that passes it twice is exact.
    if (a != body::Sun && !p.isCusp() && !exact) {
      // The direction of motion is taken a day before and a day after from a step of 0.0000004
      // century, about 21 minutes. With the point ahead at both ends, forward then backward motion
      // means the body turned retrograde before reaching it; the mirrored signs mean it turned
      // direct.
      const double before = s.dayT - kDay, after = s.dayT + kDay;
      const double m1 = Norm180(EphemerisLongitude(a, before + 0.0000004) - EphemerisLongitude(a, before));
      const double m2 = Norm180(EphemerisLongitude(a, after + 0.0000004) - EphemerisLongitude(a, after));
      if (s1 > 0 && s2 > 0 && m1 > 0 && m2 < 0) line = head + "[R]";
      if (s1 < 0 && s2 < 0 && m1 < 0 && m2 > 0) line = head + "[D]";
    }
  }
  return !line.empty() && std::fabs(sep) <= orb ? line : std::string();
}

Lines OwnPlaceAspectLines(const DailyForecastState& s, BodyIndex a) {
  Lines lines;
  const double f = AngularDistance(dayLongitude(s, a) - natalLongitude(s, {a, 0}));
  // The conjunction is not among these angles; TransitConjunctionLine deals with it. Unlike
  // TransitAspectLine, each angle that fits adds its own line.
  for (int angle : kAspectAngles) {
    // Aspect slots count from 1, the columns of the row from 0.
    const double orb = orbDegrees(orbRow(s, a)[AspectSlotOfAngle(angle) - 1]);
    const double off = std::fabs(f - angle);
    // The number written is the distance from the exact aspect, not the separation: with an orb of
    // 2 degrees, 91.2 from the natal place gives a square with 1 degree. The strict comparison
    // makes a zero orb write nothing.
    if (off < orb)
      lines.push_back(bodyGlyph(a) + AspectGlyphOfAngle(angle) + bodyGlyph(a) + degreesText(off));
  }
  return lines;
}

std::string SlowConjunctionLine(const DailyForecastState& s, const NearDayPositions& near, BodyIndex a,
                                BodyIndex b) {
  const double N = natalLongitude(s, {b, 0});
  std::string line;
  // A change of side with both ends within 3 degrees of the point.
  const auto near3 = [](double before, double after) {
    // An end too far away is set to 0, which fails both sign tests. So -0.2 to 0.3 passes and -4
    // to 1 does not, nor does the jump from 179 to -179 opposite the point.
    if (std::fabs(before) > 3) before = 0;
    if (std::fabs(after) > 3) after = 0;
    return (before < 0 && after > 0) || (before > 0 && after < 0);
  };
  // The window shrinks from three days to one and a narrower hit replaces a wider one, so the
  // number is that of the smallest window: "[0]" within one day, "[2]" only within three.
  for (int w = 3; w >= 1; --w)
    if (near.meets(a, w, N, near3, {N}))
      line = bodyGlyph(a) + kConjunctionGlyph + natalLabel({b, 0}) + "[" + std::to_string(w - 1) + "]";
  return line;
}

// Returns at most one line for the pair, even when several angles fit: the last assignment wins,
// so the order of the loops decides which aspect is reported.
std::string TransitAspectLine(const DailyForecastState& s, const NearDayPositions& near, BodyIndex a,
                              BodyIndex b, DayAspectTest test) {
  const double N = natalLongitude(s, {b, 0});
  const std::string from = bodyGlyph(a), to = natalLabel({b, 0});
  std::string line;
  if (test == DayAspectTest::Crossing) {
    const auto meetsAngle = [&](int w, int angle) {
      // The two targets are the places where the aspect is exact on either side of the natal
      // point. They matter for a body that turns inside a stretch and passes such a place twice,
      // where the ends alone show no crossing.
      return near.meets(a, w, N, [angle](double s1, double s2) { return crosses(s1, s2, angle); },
                        {N + angle, N - angle});
    };
    if (a >= body::Sun && a < body::Jupiter) {
      for (int angle : kFastCrossings)
        if (meetsAngle(1, angle)) line = from + AspectGlyphOfAngle(angle) + to + "[0]";
      return line;
    }
    // The window outranks the angle: a trine met within one day replaces an opposition met only
    // within three. Inside one window the later angle in kSlowCrossings wins.
    for (int w = 3; w >= 1; --w) {
      for (int angle : kSlowCrossings) {
        // A slow body's semisextile and quincunx to its own place are left out.
        if ((angle == 30 || angle == 150) && a == b) continue;
        if (meetsAngle(w, angle)) line = from + AspectGlyphOfAngle(angle) + to + "[" + std::to_string(w - 1) + "]";
      }
    }
    return line;
  }
  const double X = dayLongitude(s, a);
  for (int angle : kAspectAngles) {
    const int column = AspectSlotOfAngle(angle) - 1;
    const int ownOrb = orbRow(s, a)[column];
    const int targetOrb = orbRow(s, b)[column];
    // The width comes from the moving body's row; the natal point's row can only switch the aspect
    // off. With an orb of 0 the strict tests below cannot pass.
    const double orb = ownOrb == 0 || targetOrb == 0 ? 0 : orbDegrees(ownOrb);
    // t1 measures from the exact place at N - angle, t2 from the one at N + angle. For the
    // opposition both are the same place.
    const double t1 = AngularDistance(X - N + angle), t2 = AngularDistance(X - N - angle);
    if (t1 < orb) line = from + AspectGlyphOfAngle(angle) + to + degreesText(t1);
    if (t2 < orb) line = from + AspectGlyphOfAngle(angle) + to + degreesText(t2);
  }
  return line;
}

std::string DeclinationTransitLine(const DailyForecastState& s, BodyIndex a, BodyIndex b) {
  // Each declination uses the obliquity of its own date, birth for the natal body and the forecast
  // day for the moving one.
  const double dn = DeclinationOfPoint(natalLongitude(s, {b, 0}), natalLatitude(s, b), TrueObliquityOfDate(s.birthT));
  const double dt = DeclinationOfPoint(dayLongitude(s, a), dayLatitude(s, a), TrueObliquityOfDate(s.dayT));
  const double d = std::fabs(std::fabs(dt) - std::fabs(dn));
  const auto& ownRow = orbRow(s, a);
  const auto& targetRow = orbRow(s, b);
  // Only the target's zero needs a test here, since a zero of the moving body gives an orb of 0 by
  // itself. The contraparallel takes the larger of two orbs, so there both zeros must be tested.
  const double parallelOrb =
      targetRow[kParallelColumn] == 0 ? 0 : orbDegrees(ownRow[kParallelColumn]);
  const double contraOrb =
      ownRow[kContraparallelColumn] == 0 || targetRow[kContraparallelColumn] == 0
          ? 0
          : std::max(orbDegrees(ownRow[kContraparallelColumn]),
                     orbDegrees(targetRow[kContraparallelColumn]));
  const std::string minutes = "(" + std::to_string(TruncToInt(d * 60)) + "')";
  std::string line;
  // Near the equator a parallel may span both sides: 0.2 and -0.1 differ by 0.3, which passes with
  // an orb of 0.5. If the contraparallel orb allows it as well, the next test replaces the line,
  // as the signs differ.
  if (d < parallelOrb && (dt * dn > 0 || std::fabs(dt - dn) < parallelOrb))
    line = bodyGlyph(a) + kParallelGlyph + bodyGlyph(b) + minutes;
  if (d < contraOrb && dt * dn < 0)
    line = bodyGlyph(a) + kContraparallelGlyph + bodyGlyph(b) + minutes;
  return line;
}

// Finds when the Moon leaves its sign, then checks the planets. If one aspect is still to come in
// the sign, the answer is two blanks; otherwise it is the aspect the Moon made most recently.
std::string DayVoidOfCourseText(const DailyForecastState& s) {
  const std::string none = "  ";
  const double M = s.dayBodies[body::Moon];
  const double perMinute = Norm180(EphemerisLongitude(body::Moon, s.dayT + kDay / 1440.0) - M);
  // A Moon that seems not to move (a broken position) has no last aspect to report.
  if (!std::isfinite(perMinute) || std::fabs(perMinute) < 1e-9) return none;
  const double r = 1.0 / perMinute;  // minutes per degree
  const int moonSign = TruncToInt(M / 30.0);
  const double pos = M - 30.0 * moonSign;
  // A first estimate from the present speed, corrected once by where the Moon really is then. With
  // 20 degrees left at 110 minutes each, t is 2200; if the Moon would then be 0.5 past the sign's
  // end, 55 minutes come off.
  double t = (30.0 - pos) * r;
  const double M2 = EphemerisLongitude(body::Moon, s.dayT + t / 1440.0 * kDay);
  t -= Norm180(M2 - 30.0 * (moonSign + 1)) * r;
  if (!std::isfinite(t)) return none;
  const double endT = s.dayT + RoundHalfEven(t) / 1440.0 * kDay;

  static constexpr BodyIndex kPlanets[] = {body::Sun,    body::Mercury, body::Venus,   body::Mars, body::Jupiter,
                                           body::Saturn, body::Uranus,  body::Neptune, body::Pluto};
  static constexpr int kMultiples[] = {0, 2, 3, 4, 6, 8, 9, 10};
  double best = 9999;
  std::string text = none;
  for (BodyIndex i : kPlanets) {
    const double P = s.dayBodies[i];
    const double Pe = EphemerisLongitude(i, endT);
    for (int j : kMultiples) {
      // q is where the Moon would stand in this aspect to the planet's place at the end of the
      // sign. Outside the Moon's sign the multiple does not concern this passage.
      const double q = Norm360(j * 30.0 + Pe);
      if (TruncToInt(q / 30.0) != moonSign) continue;
      const int signNow = TruncToInt(P / 30.0), signEnd = TruncToInt(Pe / 30.0);
      // A planet at a higher degree of its sign than the Moon has of hers is yet to be aspected:
      // Moon at 10, planet at 20. A planet that slips back over a sign boundary before endT ends
      // the search too.
      if (signNow == signEnd && P - 30.0 * signNow > pos) return none;
      if (signNow != signEnd && Norm180(Pe - P) < 0) return none;
      // The Moon's remaining way less the planet's own motion is their relative motion in t
      // minutes. Dividing by it turns the degrees since the aspect into minutes: 5 degrees past, 5
      // still to go and t of 550 give 550 for a planet standing still.
      const double denominator = (30.0 - pos) - Norm180(Pe - P);
      if (std::fabs(denominator) < 1e-9) continue;
      const double tau = Norm180(M - P - j * 30.0) * t / denominator;
      if (tau < best) {
        best = tau;
        // Multiples on both sides of the circle share a glyph: 2 and 10 are 60 and 300 degrees,
        // the same sextile.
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

// The order of the loops is the order of the lines in the file. The state is changed only in the
// latitudes of Mercury, Venus and Mars, whether or not declinations are asked for.
Lines DayTransitLines(DailyForecastState& s, const DailyTransitOptions& asked) {
  const DailyTransitOptions o = optionsOfTheDay(s, asked);
  const NearDayPositions near = NearDayPositions::compute(s.dayT);
  const BodyIndex first = o.overChiron ? body::Chiron : body::Sun;
  const std::vector<BodyIndex> slow = slowMovers(o.chironTransits);
  constexpr BodyIndex kFast[] = {body::Sun, body::Moon, body::Mercury, body::Venus, body::Mars};
  Lines lines;
  for (TransitTarget p : TransitTargets(first, o.throughCusps))
    for (BodyIndex a : kFast) append(lines, TransitConjunctionLine(s, near, a, p));
  for (BodyIndex a : kFast)
    for (const std::string& l : OwnPlaceAspectLines(s, a)) lines.push_back(l);
  for (BodyIndex a : slow)
    for (BodyIndex b : Range(first, body::Pluto)) append(lines, SlowConjunctionLine(s, near, a, b));
  // South over natal South is skipped because it would repeat North over natal North.
  for (BodyIndex a : {body::NorthNode, body::SouthNode})
    for (BodyIndex b : Range(first, body::Pluto))
      if (!(a == body::SouthNode && b == body::SouthNode)) append(lines, SlowConjunctionLine(s, near, a, b));
  std::vector<BodyIndex> movers;
  for (BodyIndex a : Range(body::Sun, body::Pluto)) movers.push_back(a);
  if (o.chironTransits) movers.push_back(body::Chiron);
  for (BodyIndex a : movers)
    for (BodyIndex b : Range(first, body::Pluto)) {
      // Not the natal nodes, not the Moon or the nodes of the day, not a fast body to its own place.
      if (body::IsNode(b) || a == body::Moon || body::IsNode(a) || (a == b && isFast(a))) continue;
      append(lines, TransitAspectLine(s, near, a, b, DayAspectTest::Crossing));
    }
  // Must come before the declination loop, which reads these values through dayLatitude.
  for (BodyIndex b : {body::Mercury, body::Venus, body::Mars}) s.dayLatitudes[b] = EphemerisLatitude(b, s.dayT);
  if (o.byDeclination)
    for (BodyIndex a : {body::Sun, body::Mercury, body::Venus, body::Mars})
      for (BodyIndex b : Range(first, body::Pluto))
        if (!body::IsNode(b)) append(lines, DeclinationTransitLine(s, a, b));
  lines.push_back(moonSignLine(s));
  append(lines, lunarDayLine(s));
  // This text is never empty, so its line stays in the file, as two blanks, even when there is
  // nothing to report.
  lines.push_back(DayVoidOfCourseText(s));
  append(lines, retrogradeLine(s));
  return lines;
}

// The conjunctions and aspects use dayBodies as the caller left them; the declinations at the end
// use the positions and latitudes read afresh here. Moving the refresh changes which values the
// earlier lines show.
Lines SlowTransitLines(DailyForecastState& s, const DailyTransitOptions& asked) {
  const DailyTransitOptions o = optionsOfTheDay(s, asked);
  const NearDayPositions near = NearDayPositions::compute(s.dayT);
  const BodyIndex first = o.overChiron ? body::Chiron : body::Sun;
  const std::vector<BodyIndex> slow = slowMovers(o.chironTransits);
  Lines lines = OwnPlaceAspectLines(s, body::NorthNode);
  for (TransitTarget p : TransitTargets(first, o.throughCusps)) {
    // Of the meetings between nodes only North over natal North is kept; as the nodes are
    // opposite, the other pairs would say the same again.
    if (p.body != body::SouthNode) append(lines, TransitConjunctionLine(s, near, body::NorthNode, p));
    if (!body::IsNode(p.body)) append(lines, TransitConjunctionLine(s, near, body::SouthNode, p));
    for (BodyIndex a : slow) append(lines, TransitConjunctionLine(s, near, a, p));
  }
  for (BodyIndex a : Range(body::Jupiter, body::Pluto))
    for (const std::string& l : OwnPlaceAspectLines(s, a)) lines.push_back(l);
  // Chiron's own place needs both options, as it is mover and target at once.
  if (o.chironTransits && o.overChiron)
    for (const std::string& l : OwnPlaceAspectLines(s, body::Chiron)) lines.push_back(l);
  // A body's aspects to its own place are written above, Chiron's too.
  for (BodyIndex a : slow)
    for (BodyIndex b : Range(first, body::Pluto))
      if (!body::IsNode(b) && a != b) append(lines, TransitAspectLine(s, near, a, b, DayAspectTest::WithinOrb));

  // The page reads every position of the day from the ephemeris.
  const double T = s.dayT;
  for (BodyIndex b : {body::Sun, body::Mercury, body::Venus, body::Mars}) s.dayBodies[b] = EphemerisLongitude(b, T);
  for (BodyIndex b : {body::NorthNode, body::SouthNode, body::Jupiter, body::Saturn, body::Uranus, body::Neptune,
                      body::Pluto, body::Chiron})
    s.dayBodies[b] = EphemerisLongitude(b, T);
  // These latitudes have to be in place before the declination lines below; the fast planets' are
  // not touched here.
  for (BodyIndex b : {body::Jupiter, body::Saturn, body::Uranus, body::Neptune, body::Pluto, body::Chiron})
    s.dayLatitudes[b] = EphemerisLatitude(b, T);
  if (o.byDeclination) {
    std::vector<BodyIndex> bodies;
    if (o.chironTransits) bodies.push_back(body::Chiron);
    for (BodyIndex a : Range(body::Jupiter, body::Pluto)) bodies.push_back(a);
    for (BodyIndex a : bodies)
      for (BodyIndex b : Range(first, body::Pluto))
        if (!body::IsNode(b)) append(lines, DeclinationTransitLine(s, a, b));
  }
  return lines;
}

bool WriteDayTransitFiles(DailyForecastState& s, const DailyTransitOptions& options,
                          const std::filesystem::path& folder) {
  // Each result is stored before the two are joined, so a failure with TRAN does not keep TRANV
  // from being written or the state from being refreshed.
  const bool tran = WriteLines(folder / "TRAN", DayTransitLines(s, options));
  const bool tranv = WriteLines(folder / "TRANV", SlowTransitLines(s, options));
  return tran && tranv;
}

}  // namespace vm
