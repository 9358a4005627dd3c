/*
 * Computes the transit lines of one day. The constructor fixes the day's bounds on the page's
 * clock and samples the bodies' longitudes there; the generators compare these with natal
 * longitudes and cusps, and a change of side between bounds makes a contact exact. The Moon
 * instead gets a clock minute, found by iteration over a 26-hour window. lines() runs the
 * generators in page order and joins their output. They share the Moon state: its correction must
 * be set before local minutes become T, and the sign ingress must be searched before the
 * void-of-course periods.
 */
#include "forecast/month/monthday.h"

#include "chart/longitudetext.h"
#include "chart/orbclasses.h"
#include "core/aspects.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/eclipses.h"
#include "core/fields.h"
#include "core/lunar.h"
#include "core/rounding.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/daily/housearcs.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/turningseparation.h"
#include "forecast/month/aspectcalendar.h"
#include "forecast/month/monthlongrange.h"
#include "forecast/month/monthscan.h"
#include "forecast/month/lunardayline.h"
#include "forecast/month/regioncorrection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace vm {
namespace {

constexpr double kDay = 1.0 / 36525.0;
constexpr double kMinute = kDay / 1440.0;
// The day's own bounds among MonthDayPositions::bound.
constexpr int kStart = MonthDayPositions::kStart, kEnd = MonthDayPositions::kEnd;
constexpr char kDegree = '\xB0';
constexpr char kIngress = '\xF7';  // 247
constexpr unsigned char kSignGlyphs[12] = {165, 166, 170, 173, 175, 179,
                                           183, 184, 190, 193, 195, 197};

// A zero at either end gives no crossing; `near` in slowAndMoonEvent relies on this when it puts 0
// in place of a distance that is too large.
bool cross(double a, double b) { return a * b < 0; }
int nearest(double x) { return static_cast<int>(std::lround(x)); }

// The nodes, Jupiter .. Pluto and Chiron; the Sun, Mercury, Venus and Mars are fast.
bool isSlow(BodyIndex point) { return body::IsNode(point) || point >= body::Jupiter || point == body::Chiron; }

double pointLongitude(BodyIndex point, double T) { return EphemerisLongitude(point, T); }

// Mercury, Venus and Mars at the sampled moments of the "$" count, kept for the month: the
// samples of one day are those of the next shifted by a day, so each moment is asked of the
// library once. The moment is taken to the whole minute, which the count does not feel.
double sampledLongitude(BodyIndex point, double T) {
  thread_local std::unordered_map<long long, double> kept;
  if (kept.size() > 20000) kept.clear();
  const long long minute = std::llround(T / kMinute);
  // Sixteen slots per minute keep the bodies apart, as long as their index values span at most
  // sixteen numbers.
  const long long key = minute * 16 + point.value;
  const auto found = kept.find(key);
  if (found != kept.end()) return found->second;
  const double longitude = EphemerisLongitude(point, static_cast<double>(minute) * kMinute);
  kept.emplace(key, longitude);
  return longitude;
}

// The library's speed of a body at a bound of a day, kept for the month as the samples are:
// the bounds of one day are those of the next shifted by a day.
double boundSpeed(BodyIndex point, double T) {
  thread_local std::unordered_map<long long, double> kept;
  if (kept.size() > 20000) kept.clear();
  const long long key = std::llround(T / kMinute) * 16 + point.value;
  const auto found = kept.find(key);
  if (found != kept.end()) return found->second;
  const double speed = LibraryLongitudeSpeed(point, T);
  kept.emplace(key, speed);
  return speed;
}

// Where a body turns between two bounds (NaN where it keeps its direction), kept for the month:
// each stretch belongs to five days' windows.
double stretchTurn(BodyIndex point, double T0, double T1) {
  thread_local std::unordered_map<long long, double> kept;
  if (kept.size() > 20000) kept.clear();
  // The key joins start minute, length and body. Stretches of 23, 24 or 25 hours are 1380, 1440 or
  // 1500 minutes, so the length stays below 4096 and cannot spill into the start.
  const long long key = (std::llround(T0 / kMinute) * 4096 + std::llround((T1 - T0) / kMinute) % 4096) * 16 + point.value;
  const auto found = kept.find(key);
  if (found != kept.end()) return found->second;
  const double at[2] = {T0, T1};
  double turn = 0;
  FindTurns(point, at, 2, [point](double T) { return boundSpeed(point, T); }, &turn);
  kept.emplace(key, turn);
  return turn;
}

double moonAt(double T) { return EphemerisLongitude(body::Moon, T); }

// The transit orb table's row of a planet or Chiron; 0 (no aspect) for the nodes.
int aspectOrbRow(BodyIndex point) { return body::IsNode(point) ? 0 : TransitOrbRow(point); }

// The fast planets in the order their lines are written; the slow moving bodies likewise,
// Chiron first when it transits.
constexpr BodyIndex kFastPlanets[] = {body::Mars, body::Venus, body::Mercury, body::Sun};
std::vector<BodyIndex> slowMoving(bool chiron) {
  std::vector<BodyIndex> v;
  if (chiron) v.push_back(body::Chiron);
  for (BodyIndex b = body::Pluto; b >= body::Jupiter; --b) v.push_back(b);
  return v;
}

// Rows and columns count from 1. Outside the table the answer is 0, read by callers as no orb,
// which covers row 0 from aspectOrbRow.
int orbEntry(const OrbTable& table, int row, int column) {
  if (row < 1 || row > OrbTable::kClasses || column < 1 || column > OrbTable::kSlots) return 0;
  return table.at(row, column);
}

std::string clockText(int minutes) {
  if (minutes >= 1440) return "24:00";
  if (minutes < 0) minutes = 0;
  return TwoDigitText(minutes / 60) + ":" + TwoDigitText(minutes % 60);
}

// k is the angle in steps of 30° round the full circle, so an angle and its mirror share a glyph:
// 120° (4) and 240° (8). Steps without a case, 180° (6) among them, take the last glyph.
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
  // Callers pass hour 24, or hour 0 with a minute count that may be negative or far above 59, so
  // the date and time must be brought into range before the table is asked.
  NormalizeDateTime(day, month, year, hour, minute, second);
  const int offset = table_->atClock(day, month, year, hour, minute, 0).total();
  // The offset is in seconds and its sign turns round, as the result is added to clock time: an
  // offset of 10800 gives -180, so 12:00 becomes 9:00.
  return static_cast<int>(std::lround(-offset / 60.0));
}

// ---- Positions ----

MonthDayPositions MonthDayPositions::compute(double Td, MonthDayBounds bounds, double moonWindowStart) {
  MonthDayPositions p;
  p.Td = Td;
  p.bounds = bounds;
  const double at[kBounds] = {bounds.start - 2 * kDay, bounds.start - kDay, bounds.start,
                              bounds.end,                bounds.end + kDay, bounds.end + 2 * kDay};
  // NaN means no turn, so stretches that are not examined, such as the outer ones of the fast
  // planets, are read as plain motion.
  for (auto& stretches : p.turn.values) stretches.fill(std::numeric_limits<double>::quiet_NaN());
  // Where the body turns between bounds first and last, from the library's speeds there.
  const auto findTurns = [&](BodyIndex point, int first, int last) {
    for (int k = first; k < last; ++k) p.turn[point][k] = stretchTurn(point, at[k], at[k + 1]);
  };
  for (BodyIndex point : Range(body::Chiron, body::Pluto)) {
    if (point == body::Moon) continue;
    const BodyIndex i = point;
    p.day[i] = pointLongitude(point, Td);
    const bool slow = isSlow(point);
    // Only slow points get all six bounds; for the Sun, Mercury, Venus and Mars the entries
    // outside kStart..kEnd stay unfilled and must not be used by a wider window.
    for (int k = slow ? 0 : kStart; k <= (slow ? kBounds - 1 : kEnd); ++k) p.bound[i][k] = pointLongitude(point, at[k]);
    // The Sun never turns; the South Node turns with the North.
    if (slow && point != body::SouthNode) findTurns(point, 0, kBounds - 1);
  }
  // Has to follow the loop, which fills the North Node's turns. The nodes stand opposite, so a
  // turn at 200° for one is at 20° for the other; NaN is left as it is.
  p.turn[body::SouthNode] = p.turn[body::NorthNode];
  for (double& longitude : p.turn[body::SouthNode])
    if (!std::isnan(longitude)) longitude = Norm360(longitude + 180);
  const struct {
    BodyIndex point;
    int span;
  } spans[3] = {{body::Mercury, 11}, {body::Venus, 16}, {body::Mars, 21}};
  for (const auto& [point, span] : spans) {
    const BodyIndex i = point;
    p.latitude[i] = EphemerisLatitude(point, Td);
    for (int k = -span; k <= span; ++k)
      p.samples[i].push_back(sampledLongitude(point, bounds.start + k * kDay));
    p.motionBefore[i] = boundSpeed(point, bounds.start);
    p.motionAfter[i] = boundSpeed(point, bounds.end);
    findTurns(point, kStart, kEnd);
  }
  // The window reaches an hour beyond an ordinary day on both sides, so an event close to midnight
  // lies inside it rather than at its edge.
  p.moonStart = moonAt(moonWindowStart);
  p.moonEnd = moonAt(moonWindowStart + 26.0 / 24 * kDay);
  return p;
}

// ---- The day ----

MonthDay::MonthDay(const MonthForecastState& s, const MonthRegionClock& clock, int day)
    : s_(s), clock_(clock), day_(day) {
  const auto region = [&clock](int d, int m, int y, int h, int mi) { return clock.correctionMinutes(d, m, y, h, mi); };
  // The day runs from its 0:00 to the next day's 0:00, each with the clock's offset then.
  moon_.correction = FirstShownCorrection(region, day, s.month, s.year, 0, 0);
  MonthDayBounds bounds;
  // clockT reads moon_.correction, so the correction must be in place before this first call.
  bounds.start = clockT(0);
  // With the clock going from 2 to 3 hours ahead of universal time, the corrections are -120 and
  // -180, and 1440 - 180 + 120 leaves 1380 minutes, a day of 23 hours.
  bounds.end = bounds.start + (1440 + FirstShownCorrection(region, day, s.month, s.year, 24, 0) - moon_.correction) * kMinute;
  const double Td = JulianCenturiesET(day, s.month, s.year, 12, region(day, s.month, s.year, 12, 0), 0);
  p_ = MonthDayPositions::compute(Td, bounds, clockT(-60));
  chironMissing_ = EphemerisAbsence(body::Chiron, Td).has_value();
}

// Counts with the correction of 0:00 throughout, so minutes are elapsed time. To show a clock
// time, slowAndMoonEvent and lunarPhase add any change of the clock since then.
double MonthDay::clockT(int minutes) const {
  return JulianCenturiesET(day_, s_.month, s_.year, 0, minutes + moon_.correction, 0);
}

int MonthDay::clockMinute(int t) const {
  const int c = clock_.correctionMinutes(day_, s_.month, s_.year, t / 60, t % 60);
  return t - c + moon_.correction;
}

double MonthDay::natalLongitude(TransitTarget target) const {
  if (target.isCusp()) return s_.transitCusps[target.cusp];
  return s_.natal[target.body];
}

// The window may span only bounds that compute() filled. `sides` works on distances from L while
// `targets` holds full longitudes, so both must describe the same aspect.
template <class Sides>
bool MonthDay::meets(BodyIndex point, double L, int first, int last, const Sides& sides,
                     std::initializer_list<double> targets) const {
  const BodyIndex i = point;
  return MeetsAlong(p_.bound[i].data(), p_.turn[i].data(), first, last, L, sides, targets);
}

// Later findings overwrite earlier ones: the distance at noon, then "[0]" for a crossing, or "[R]"
// and "[D]" for a station. What remains is dropped unless the noon distance is within the orb.
// Cusps get only the exact mark.
std::string MonthDay::conjunctionEvent(BodyIndex planet, TransitTarget target) const {
  const BodyIndex i = planet;
  const int planetRow = planet == body::Sun ? 1 : 2;
  const bool natalBody = !target.isCusp();
  const int row = natalBody ? planetRow : TransitOrbRow(target);
  const int own = orbEntry(s_.transitOrbs, planetRow, 1);
  const int other = orbEntry(s_.transitOrbs, TransitOrbRow(target), 1);
  // Entries are minutes of arc with the sign ignored, so -90 and 90 both mean 1.5°. A zero for
  // either partner leaves an orb of 0. A cusp's orb comes from its own row.
  const double orb = own == 0 || other == 0 ? 0 : std::abs(orbEntry(s_.transitOrbs, row, 1)) / 60.0;
  const double L = natalLongitude(target);
  const double A = Norm180(p_.day[i] - L);
  const double bm = Norm180(L - p_.bound[i][kStart]), bp = Norm180(L - p_.bound[i][kEnd]);
  const std::string head = std::string(1, SlowPointGlyph(planet)) + '\xCA';
  const std::string label =
      natalBody ? std::string(1, SlowPointGlyph(target.body)) : HouseArcCuspLabel(target.cusp);
  std::string text;
  if (natalBody && !s_.options.exactTransitsOnly)
    text = head + label + std::to_string(nearest(std::fabs(A))) + kDegree;
  const bool exact = meets(planet, L, kStart, kEnd, cross, {L});
  if (exact) text = head + label + (natalBody ? "[0]" : "");
  // A station near the point without reaching it; one that passes it twice is exact.
  if (planet != body::Sun && natalBody && !exact) {
    // "[R]" is a planet short of the point at both ends, direct at the start and retrograde at the
    // end. "[D]" is the mirror case, beyond the point and turning direct.
    const double vm = p_.motionBefore[i], vp = p_.motionAfter[i];
    if (bm > 0 && bp > 0 && vm > 0 && vp < 0) text = head + label + "[R]";
    if (bm < 0 && bp < 0 && vm < 0 && vp > 0) text = head + label + "[D]";
  }
  if (std::fabs(A) <= orb && !text.empty() && target.body != planet) return text;
  return {};
}

// At most one line comes out: seven aspects are tried, then conjunction and opposition, and a
// later match replaces an earlier one. Within an aspect the exact mark replaces the distance in
// degrees.
std::string MonthDay::ownPlaceAspects(BodyIndex planet) const {
  const BodyIndex i = planet;
  const double L = s_.natal[i];
  const double A = Norm180(p_.day[i] - L);
  const std::string g(1, SlowPointGlyph(planet));
  const int row = planet == body::Sun ? 1 : 2;
  const bool exactOnly = s_.options.exactTransitsOnly;
  auto orbOf = [&](int a) {
    return std::abs(orbEntry(s_.transitOrbs, row, AspectNumber(a, 0))) / 60.0;
  };
  std::string text;
  // A line of a fast planet whose aspect holds through more than the given share of the
  // sampled days is marked "$": it lasts for weeks.
  auto markLasting = [&](int a, double orb) {
    if (planet == body::Sun || text.size() >= 20) return;
    // Mercury counts as lasting from 11 of its 23 samples, Venus from 16 of 33, Mars from 21 of
    // 43.
    const int limit = planet == body::Mercury ? 10 : (planet == body::Venus ? 15 : 20);
    int count = 0;
    for (double x : p_.samples[i]) {
      const double d = std::fabs(Norm180(x - L));
      if (a == 0 ? d < orb : (a - orb < d && d < a + orb)) ++count;
    }
    if (count > limit) text += '$';
  };
  static constexpr auto kSelfAspects = DegreesOfAspects({Aspect::Semisextile, Aspect::Semisquare, Aspect::Sextile, Aspect::Square, Aspect::Trine, Aspect::Sesquiquadrate, Aspect::Quincunx});
  for (int a : kSelfAspects) {
    const double orb = orbOf(a);
    const std::string asp(1, AspectGlyphOfAngle(a));
    bool set = false;
    // With a = 90 and a noon distance of 91.6° the line shows 2°, given an orb above 1.6°. An orb
    // of 0 leaves an empty interval and so no line.
    if (a - orb < std::fabs(A) && std::fabs(A) < a + orb && !exactOnly) {
      text = g + asp + g + std::to_string(nearest(std::fabs(std::fabs(A) - a))) + kDegree;
      set = true;
    }
    // Unsigned distances take in the aspect on both sides of the natal place, hence the targets L
    // + a and L - a. Going from 89.7° to 90.6° passes a square, and so does the way back.
    const auto passes = [a](double dm, double dp) {
      return (std::fabs(dm) < a && a < std::fabs(dp)) || (std::fabs(dm) > a && a > std::fabs(dp));
    };
    if (orb > 0 && meets(planet, L, kStart, kEnd, passes, {L + a, L - a})) {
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
    if (std::fabs(A) <= orb && meets(planet, L, kStart, kEnd, cross, {L})) {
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
    // A signed distance changes sign at 180° as well as at 0°. From 179.6° to -179.8° both ends
    // exceed 90°, so it is an opposition; from -0.2° to 0.3° is a conjunction and is refused.
    const auto opposes = [](double dm, double dp) { return cross(dm, dp) && std::fabs(dm) > 90 && std::fabs(dp) > 90; };
    if (orb > 0 && meets(planet, L, kStart, kEnd, opposes, {L + 180})) {
      text = g + '\xD1' + g + "[0]";
      set = true;
    }
    if (set) markLasting(180, orb);
  }
  return text.substr(0, 20);
}

// Takes bodies only: a cusp has a longitude here, but the orb row and the glyph are read from
// target.body. Of several matches the last one tried remains.
std::string MonthDay::aspectEvent(BodyIndex moving, TransitTarget target) const {
  const double L = natalLongitude(target);
  std::string text;
  // The window of a mark: the day itself for "[0]", a day or two beyond it for "[1]", "[2]".
  auto tryAngles = [&](int first, int last, char digit, bool majorOnly) {
    static constexpr auto kAll = DegreesOfAspects({Aspect::Trine, Aspect::Semisquare, Aspect::Sextile, Aspect::Square, Aspect::Sesquiquadrate, Aspect::Semisextile, Aspect::Quincunx, Aspect::Opposition});
    static constexpr auto kMajor = DegreesOfAspects({Aspect::Trine, Aspect::Sextile, Aspect::Square, Aspect::Opposition});
    const int* angles = majorOnly ? kMajor.data() : kAll.data();
    const int count = majorOnly ? 4 : 8;
    for (int k = 0; k < count; ++k) {
      const int a = angles[k];
      const auto perfects = [a](double dm, double dp) {
        return a == 180 ? ((dm < -175 && dp > 175) || (dm > 175 && dp < -175))
                        : ((std::fabs(dm) < a && a < std::fabs(dp)) || (std::fabs(dm) > a && a > std::fabs(dp)));
      };
      if (!meets(moving, L, first, last, perfects, {L + a, L - a})) continue;
      const int column = AspectNumber(a, 0);
      // The orb's size plays no part; a zero in either row switches the aspect off. Nodes have row
      // 0 and so give no line.
      if (orbEntry(s_.transitOrbs, aspectOrbRow(moving), column) == 0 ||
          orbEntry(s_.transitOrbs, aspectOrbRow(target.body), column) == 0)
        continue;
      if (!s_.options.thirdCategoryTransits && target.body != moving) continue;
      text = std::string(1, SlowPointGlyph(moving)) + AspectGlyphOfAngle(a) + SlowPointGlyph(target.body) + "[" +
             digit + "]";
    }
  };
  if (isSlow(moving)) {
    // Widest window first, so a narrower match overwrites a wider one and the smallest digit
    // remains. With w = 2 the window runs over bounds 0 to 5, the full range.
    for (int w : {2, 1, 0}) tryAngles(kStart - w, kEnd + w, static_cast<char>('0' + w), false);
  } else {
    tryAngles(kStart, kEnd, '0', true);
  }
  return text.substr(0, 13);
}

// Not const, because a SignStart search stores the Moon's ingress minute. Slow bodies and nodes
// get day marks from the stored bounds, the Moon a clock time from fresh positions.
std::string MonthDay::slowAndMoonEvent(BodyIndex moving, const MonthDayTarget& target) {
  double L = 0;
  std::string label;
  switch (target.kind) {
    case MonthDayTarget::Kind::Natal:
      L = natalLongitude(target.natal);
      label = target.natal.isCusp() ? '\xCA' + HouseArcCuspLabel(target.natal.cusp) + " "
                                    : std::string(1, '\xCA') + SlowPointGlyph(target.natal.body);
      break;
    case MonthDayTarget::Kind::MoonAspect:
      L = Norm360(s_.natal[body::Moon] + target.angle);
      label = std::string(1, AspectGlyphOfAngle(target.angle)) + PlanetGlyph(body::Moon);
      break;
    case MonthDayTarget::Kind::SignStart:
      L = 30.0 * target.sign;
      label = std::string(1, kIngress) + static_cast<char>(kSignGlyphs[target.sign]);
      break;
  }
  const bool moon = moving == body::Moon;
  std::string text;
  // A change of side with both ends within `limit` degrees of the point.
  const auto near = [](double limit) {
    // Zeroing a large distance makes cross fail, which keeps the sign change at 180° from passing
    // for a conjunction: 179° and -179° both turn into 0.
    return [limit](double dm, double dp) {
      return cross(std::fabs(dm) > limit ? 0 : dm, std::fabs(dp) > limit ? 0 : dp);
    };
  };
  if (!moon) {
    const std::string g(1, SlowPointGlyph(moving));
    for (int w : {2, 1})
      if (meets(moving, L, kStart - w, kEnd + w, near(3), {L})) text = g + label + (w == 2 ? "[2]" : "[1]");
    if (meets(moving, L, kStart, kEnd, near(30), {L})) text = g + label + "[0]";
    return text.substr(0, 23);
  }
  const double dm = Norm180(p_.moonStart - L), dp = Norm180(p_.moonEnd - L);
  // The window's 26 hours are 1560 minutes. With the Moon 5° short at the start and 9° past at the
  // end, the first guess is 1560 * 5 / 14, about 557 minutes into the window, or 497 after 0:00:
  // 8:17.
  if (near(30)(dm, dp)) {
    const int c = moon_.correction;
    // Minutes from the window's start; Newton steps on the Moon's mean motion of the
    // window until the moment is within a second, then rounded to the minute.
    double x = 1560 * std::fabs(dm) / std::fabs(dp - dm);
    const double dM = Norm360(p_.moonEnd - p_.moonStart);
    const double start = clockT(-60);
    for (int i = 0; i < 6; ++i) {
      const double D = Norm180(moonAt(start + x * kMinute) - L);
      x -= 1560 * D / dM;
      if (std::fabs(1560 * D / dM) < 0.01) break;
    }
    x -= 60;
    int m = RoundHalfEven(x);
    // Until here m is elapsed minutes. If the correction was -120 at 0:00 and is -180 at that
    // hour, 600 becomes 600 - 120 + 180 = 660, shown as 11:00.
    m = m + c - clock_.correctionMinutes(day_, s_.month, s_.year, 0, m);
    // Stored before the range check, so an ingress just outside the day also reaches the
    // void-of-course search, as a minute below 0 or from 1440 up.
    if (target.kind == MonthDayTarget::Kind::SignStart) moon_.ingressMinute = m;
    if (m >= 0 && m < 1440) text = "_" + label + std::to_string(m / 60) + ":" + TwoDigitText(m % 60);
  }
  return text.substr(0, 23);
}

std::string MonthDay::declinationAspects(BodyIndex planet, TransitTarget target) const {
  const double natalLat = s_.natalLatitudes[target.body];
  const double dN = DeclinationOfPoint(natalLongitude(target), natalLat, TrueObliquityOfDate(s_.birthT));
  const double dT = DeclinationOfPoint(p_.day[planet], planet == body::Sun ? 0 : p_.latitude[planet],
                                       TrueObliquityOfDate(p_.Td));
  // Only the distance from the equator is compared: 20.3° north and 19.9° south give 0.4°, and the
  // signs decide below between the two aspects.
  const double e = std::fabs(std::fabs(dT) - std::fabs(dN));
  auto orbIn = [&](int column) {
    if (orbEntry(s_.transitOrbs, TransitOrbRow(target), column) == 0) return 0.0;
    return std::abs(orbEntry(s_.transitOrbs, planet == body::Sun ? 1 : 2, column)) / 60.0;
  };
  const std::string head(1, SlowPointGlyph(planet));
  const std::string tail = std::string(1, SlowPointGlyph(target.body)) + std::to_string(nearest(e)) + kDegree;
  std::string text;
  const double parallel = orbIn(19), contra = orbIn(20);
  // Close to the equator the signs may differ: 0.3° and -0.2° are 0.5° apart and qualify with an
  // orb of 1°. The next test then replaces this line if its own orb allows.
  if (e < parallel && (dN * dT > 0 || std::fabs(dT - dN) < parallel)) text = head + '\xE6' + tail;
  if (e < contra && dN * dT < 0) text = head + '\xE7' + tail;
  if (s_.options.exactTransitsOnly && nearest(e) != 0) text.clear();
  return text;
}

// Looks for a quarter of the Moon through the elongation modulo 90°, which drops back to 0 at all
// four phases; the full elongation at the end tells which one it was.
std::string MonthDay::lunarPhase() {
  const int c = moon_.correction;
  const double T0 = clockT(-60);
  const double T1 = T0 + kDay + 2.0 / 24 * kDay;
  const double M0 = moonAt(T0), M1 = moonAt(T1);
  // The Moon's motion over the window less about 1° for the Sun's. It only sets the step size and
  // may be rough, because the loop measures the elongation anew.
  const double v = Norm360(M1 - M0 - 1);
  auto elongation = [](double T) {
    return std::fmod(Norm360(moonAt(T) - EphemerisLongitude(body::Sun, T)), 90.0);
  };
  const double e0 = elongation(T0), e1 = elongation(T1);
  // Without a quarter in the window the remainder just grows, say from 20° to 33°; from 85° to 8°
  // it has passed one. Testing v also keeps the divisions below from meeting 0.
  if (e1 >= e0 || v <= 0) return {};
  double T = T1 - e1 / v * kDay;
  for (int i = 0; i < 6; ++i) {
    double e = elongation(T);
    // A remainder such as 89.8° means 0.2° before the quarter, so it is turned into -0.2° and T
    // moves forward.
    if (e > 45) e -= 90;
    T -= e / v * kDay;
    if (std::fabs(e / v) * 86400 < 0.5) break;
  }
  const double M = moonAt(T), S = EphemerisLongitude(body::Sun, T);
  const double E = Norm360(M - S);
  // The minute rounded, as every time of the page and of the aspect calendar.
  int m = RoundHalfEven((T - T0) / kMinute) - 60;
  m = m + c - clock_.correctionMinutes(day_, s_.month, s_.year, 0, m);
  if (m < 0 || m >= 1440) return {};
  std::string inSign;
  LongitudeInSignText(inSign, M - 30 * std::floor(M / 30));
  const std::string place = inSign.substr(0, 2) +
                            static_cast<char>(kSignGlyphs[static_cast<int>(M / 30) % 12]) +
                            inSign.substr(5, 2);
  // The eclipse of this lunation, by its moment (not by the date on the page's clock).
  const EclipseKind eclipse = EclipseNear(T);
  char glyph = 0;
  // T already sits on a quarter, so the 9° margins only have to tell the four apart; new moon
  // needs two tests because the elongation wraps at 360°.
  if (E < 9 || E > 351) {
    glyph = eclipse == SolarEclipse ? '\xFD' : '\xF8';
  } else if (E > 81 && E < 99) {
    glyph = '\xF9';
  } else if (E > 261 && E < 279) {
    glyph = '\xFB';
  } else if (E > 171 && E < 189) {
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
  cx.moon = [](double T) { return EphemerisLongitude(body::Moon, T); };
  cx.voidMoon = ScanVoidMoonAt;
  cx.planet = EphemerisLongitude;
  // Meaningful only after lunarLines has tried the sign starts; lines() sets it to -20, a minute
  // outside the day, beforehand.
  cx.moonIngressMinute = moon_.ingressMinute;
  Lines out;
  for (const VoidDayPeriod& p : VoidOfCourseDayPeriods(day_, s_.month, s_.year, cx)) {
    std::string line = voidPrefix() + clockText(static_cast<int>(p.start)) + dash() + p.end;
    if (p.last.state == VoidMoonAnswer::State::VoidSince && p.last.body != NoBody)
      line += "  [" + std::string(1, PlanetGlyph(p.last.body)) + " " + aspectGlyphOfStep(p.last.angle / 30) + "]";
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
  // Trying the sign starts also records the ingress minute that voidOfCourseLines needs further
  // down. The Moon covers well under 30° in 26 hours, so at most one matches.
  for (int s = 0; s < 12; ++s)
    if (std::string t = slowAndMoonEvent(body::Moon, {MonthDayTarget::Kind::SignStart, {}, 0, s}); !t.empty())
      sign = t;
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
    if (LibraryLongitudeSpeed(planet, p_.Td) < 0) line += std::string(1, PlanetGlyph(planet)) + "  ";
  }
  return line.empty() ? line : "\xD0" + line;
}

std::vector<MonthDayTarget> MonthDay::moonContacts() const {
  static constexpr auto kMoonAngles = DegreesOfAspects({Aspect::Semisquare, Aspect::Sextile, Aspect::Square, Aspect::Trine, Aspect::Sesquiquadrate, Aspect::Opposition});
  using Kind = MonthDayTarget::Kind;
  std::vector<std::pair<double, MonthDayTarget>> points;
  auto natal = [&](TransitTarget t) { points.push_back({natalLongitude(t), {Kind::Natal, t}}); };
  auto aspect = [&](int a) {
    points.push_back({Norm360(s_.natal[body::Moon] + a), {Kind::MoonAspect, {}, a}});
  };
  for (BodyIndex b : body::Planets()) natal({b});
  for (int a : kMoonAngles) aspect(a);
  // The opposition, last in the list, is the same point on either side, so only the first five
  // angles get a mirrored point.
  for (int k = 0; k < 5; ++k) aspect(-kMoonAngles[k]);
  for (int n = 1; n <= 12; ++n) natal({NoBody, n});
  if (!s_.natalChironMissing) natal({body::Chiron});
  // A stable sort keeps the order of insertion for equal longitudes: bodies, aspect points, cusps,
  // Chiron.
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<MonthDayTarget> contacts;
  for (const auto& point : points) contacts.push_back(point.second);
  return contacts;
}

Lines MonthDay::lines() {
  const MonthOptions& o = s_.options;
  Lines out;
  auto add = [&](const std::string& line) {
    if (!line.empty()) out.push_back(line.substr(0, 90));
  };
  // Clears the ingress of an earlier run, as the Moon state outlives a call.
  moon_.ingressMinute = -20;
  // Chiron is met and moves only where the ephemeris library gives it.
  const bool overChiron = o.transitsOverChiron && !s_.natalChironMissing;
  const bool chironMoves = o.chironTransits && !chironMissing_;
  const BodyIndex first = overChiron ? body::Chiron : body::Sun;
  const std::vector<TransitTarget> bodies = TransitTargets(first, false);
  for (TransitTarget target : TransitTargets(first, o.transitsOverCusps))
    for (BodyIndex planet : kFastPlanets) add(conjunctionEvent(planet, target));
  for (BodyIndex planet : kFastPlanets) add(ownPlaceAspects(planet));
  // The slow bodies, then the fast ones; a fast planet's aspects to its own place are the
  // own-place lines above.
  std::vector<BodyIndex> moving = slowMoving(chironMoves);
  moving.insert(moving.end(), std::begin(kFastPlanets), std::end(kFastPlanets));
  for (BodyIndex m : moving)
    for (TransitTarget target : bodies) {
      if (body::IsNode(target.body) || (target.body == m && !isSlow(m))) continue;
      add(aspectEvent(m, target));
    }
  for (BodyIndex m : slowMoving(chironMoves))
    for (TransitTarget target : bodies) add(slowAndMoonEvent(m, {MonthDayTarget::Kind::Natal, target}));
  // The nodes stand opposite, so the South Node returns to its natal place together with the North
  // Node, and only the North Node's line is written.
  for (BodyIndex node : {body::SouthNode, body::NorthNode})
    for (TransitTarget target : bodies)
      if (!(node == body::SouthNode && target.body == body::SouthNode))
        add(slowAndMoonEvent(node, {MonthDayTarget::Kind::Natal, target}));
  for (const MonthDayTarget& contact : moonContacts()) {
    if (contact.natal.isCusp() && !o.transitsOverCusps) continue;
    // Natal Chiron is left out of the Moon's contacts only when both Chiron options are off.
    if (contact.kind == MonthDayTarget::Kind::Natal && contact.natal.body == body::Chiron && !o.chironTransits &&
        !o.transitsOverChiron)
      continue;
    add(slowAndMoonEvent(body::Moon, contact));
  }
  if (o.declinationTransits)
    for (BodyIndex planet : {body::Sun, body::Mercury, body::Venus, body::Mars})
      for (TransitTarget target : bodies)
        if (!body::IsNode(target.body)) add(declinationAspects(planet, target));
  if (o.lunarFactors)
    for (const std::string& line : lunarLines()) add(line);
  if (o.retrogradePlanets) add(retrogradeLine());
  return out;
}

}  // namespace vm
