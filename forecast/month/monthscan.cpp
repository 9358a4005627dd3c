#include "forecast/month/monthscan.h"

#include <cmath>
#include <cstdlib>

#include "core/cp1251.h"
#include "core/ephemeris.h"
#include "core/lunar.h"
#include "core/rounding.h"
#include "core/timebase.h"
#include "forecast/month/lunardayline.h"
#include "core/words.h"

namespace vm {
namespace {

constexpr double kDayT = 1.0 / 36525.0;
constexpr double kMinuteT = kDayT / 1440.0;
const char* const kCrLf = "\r\n";
// The scan window is 26 hours long: the separation changes by s over this many minutes.
constexpr double kWindowMinutes = 26 * 60;

const std::string& voidMark() {
  static const std::string mark = Ru("_  б/к  ");
  return mark;
}
const std::string& dash() {
  static const std::string d = Ru(" – ");
  return d;
}

// Clock of a moment x minutes after the start of the local day, and its text.
struct DayClock {
  int day, month, year, c0;
  const RegionCorrection& region;
  double of(double x) const {
    const int h = TruncToInt(x / 60);
    return x - region(day, month, year, h, RoundHalfEven(x - 60.0 * h)) + c0;
  }
};

std::string clockText(double y) {
  const int h = TruncToInt(y / 60);
  return TwoDigitText(std::abs(h)) + ":" + TwoDigitText(std::abs(TruncToInt(y - 60.0 * h)));
}
std::string keyOf(double y) { return EventKey(TruncToInt(y)); }

}  // namespace

ScanDayWindow MakeScanDayWindow(int day, int month, int year, const RegionCorrection& region) {
  ScanDayWindow w;
  w.day = day;
  w.month = month;
  w.year = year;
  // Each bound with the offset the clock has at it, as the month page's day.
  w.correction = FirstShownCorrection(region, day, month, year, 0, 0);
  const int c0 = FirstShownCorrection(region, day, month, year, 0, -60);
  const int c1 = FirstShownCorrection(region, day, month, year, 24, 60);
  w.t0 = JulianCenturiesET(day, month, year, 0, c0 - 60, 0);
  w.minutes = 26 * 60 + c1 - c0;
  w.t1 = w.t0 + w.minutes * kMinuteT;
  return w;
}

std::optional<Crossing> FindCrossing(PairSeparation sep, double angle) {
  Crossing c;
  c.angle = angle;
  c.d0 = sep.d0;
  c.d1 = sep.d1;
  const double a0 = std::fabs(sep.d0), a1 = std::fabs(sep.d1);
  if (angle == 0) {
    if (!(sep.d0 * sep.d1 < 0 && a0 < 90)) return std::nullopt;
  } else if (angle == 180) {
    if (!(sep.d0 * sep.d1 < 0 && a0 > 90)) return std::nullopt;
    // Near the opposition the separation jumps from +180 to -180: measure from 180 instead.
    c.d0 = sep.d0 >= 0 ? sep.d0 - 180 : sep.d0 + 180;
    c.d1 = sep.d1 >= 0 ? sep.d1 - 180 : sep.d1 + 180;
  } else if (!((a0 > angle && angle > a1) || (a0 < angle && angle < a1))) {
    return std::nullopt;
  }
  c.s = c.d1 - c.d0;
  if (c.s == 0 || !std::isfinite(c.s)) return std::nullopt;
  const double from = (angle == 0 || angle == 180) ? std::fabs(c.d0) : std::fabs(a0 - angle);
  c.estimate = from * kWindowMinutes / std::fabs(c.s);
  return c;
}

std::optional<int> RefineEventMinute(const Crossing& crossing, const LongitudeAt& a,
                                     const LongitudeAt& b, const ScanDayWindow& window,
                                     const RegionCorrection& region) {
  double t = crossing.estimate * window.minutes / kWindowMinutes;
  for (int step = 0; step < 2; ++step) {
    const double at = window.t0 + t * kMinuteT;
    double e = Norm180(a(at) - b(at));
    e = e > 0 ? e - crossing.angle : e + crossing.angle;
    t += e / crossing.s * window.minutes;
  }
  if (!std::isfinite(t)) return std::nullopt;
  // Minutes after the day's 0:00 counted on the clock of that moment, then on the clock of
  // the moment itself.
  const double dayStart = JulianCenturiesET(window.day, window.month, window.year, 0, window.correction, 0);
  const double x = t + (window.t0 - dayStart) / kMinuteT;
  const DayClock clock{window.day, window.month, window.year, window.correction, region};
  const int minute = RoundHalfEven(clock.of(x));
  if (minute < 0 || minute >= 1440) return std::nullopt;
  return minute;
}

double OsculatingApogee(double T) {
  return eph::Calc(T * 36525.0 + kJdEpoch, eph::OscuApogee).longitude;
}
double OsculatingPerigee(double T) { return Norm360(OsculatingApogee(T) - 180); }

std::string ClockText(int minute) { return TwoDigitText(std::abs(minute / 60)) + ":" + TwoDigitText(std::abs(minute % 60)); }

std::string EventKey(int minute) {
  std::string s = std::to_string(minute < 0 ? 0 : minute);
  while (s.size() < 4) s.insert(s.begin(), '0');
  return s;
}

std::vector<VoidDayPeriod> VoidOfCourseDayPeriods(int day, int month, int year, const VoidDayContext& cx) {
  // The day from its 0:00 to the next day's 0:00, each with the clock's offset then.
  const int c0 = FirstShownCorrection(cx.region, day, month, year, 0, 0);
  const int c1 = cx.region(day, month, year, 23, 59);
  const double t0 = JulianCenturiesET(day, month, year, 0, c0, 0);
  // 1440 minutes, or 1380 and 1500 when the clock changes.
  const double length = 1440 + FirstShownCorrection(cx.region, day, month, year, 24, 0) - c0;
  const double t1 = t0 + length * kMinuteT;
  const double m0 = cx.moon(t0), m1 = cx.moon(t1);
  const double span = Norm180(m1 - m0);
  if (span <= 0) return {};
  const double r = length / span;
  const DayClock clock{day, month, year, c0, cx.region};
  const bool ingressKnown = c0 != c1 && cx.moonIngressMinute > 0 && cx.moonIngressMinute < 1440;
  auto endText = [&](double y) { return ingressKnown ? ClockText(cx.moonIngressMinute) : clockText(y); };
  using S = VoidMoonAnswer::State;
  std::vector<VoidDayPeriod> out;

  const int sign0 = TruncToInt(m0 / 30);
  if (sign0 == TruncToInt(m1 / 30)) {
    const VoidMoonAnswer end = cx.voidMoon(t1);
    if (end.state == S::VoidNoAspect || (end.state == S::VoidSince && end.minutes >= length + 1))
      return {{0, "24:00", end}};
    if (end.state == S::NotVoid) return {};
    const double start = clock.of(length - end.minutes);
    if (start >= 1440) return {};
    return {{start, ingressKnown ? ClockText(cx.moonIngressMinute) : std::string("24:00"), end}};
  }

  // The Moon enters the next sign during the day.
  double u = (30 - (m0 - 30.0 * sign0)) * r;
  for (int i = 0; i < 6; ++i) {
    const double step = Norm180(cx.moon(t0 + u * kMinuteT) - 30.0 * (sign0 + 1)) * r;
    u -= step;
    if (std::fabs(step) < 0.01) break;
  }
  u = RoundHalfEven(u);  // the ingress to the minute, as the pair scan gives it
  if (std::fabs(cx.moonIngressMinute - u) < 9) u = cx.moonIngressMinute;
  const double uClock = clock.of(u);
  const std::string ingressEnd = uClock >= 1440 ? std::string("24:00") : endText(uClock);

  const VoidMoonAnswer before = cx.voidMoon(t0 + (u - 2) * kMinuteT);
  if (before.state != S::NotVoid) {
    if (before.state == S::VoidSince && before.minutes < u - 2) {
      // The answer counts its minutes back from two minutes before the ingress.
      const double start = clock.of(u - 2 - before.minutes);
      if (start < 1440) out.push_back({start, ingressEnd, before});
    } else {
      out.push_back({0, ingressEnd, before});
    }
    // Void again before the end of the day in the new sign: a second segment, the first kept.
    const VoidMoonAnswer end = cx.voidMoon(t1);
    if (end.state == S::VoidSince) {
      const double start = clock.of(length - end.minutes);
      if (start < 1440) out.push_back({start, "24:00", end});
    }
  }
  const VoidMoonAnswer after = cx.voidMoon(t0 + (u + 2) * kMinuteT);
  if (after.state == S::VoidNoAspect && uClock < 1440) out.push_back({uClock, "24:00", after});
  if (out.empty()) {
    // No void period found by the answers: the last aspect made just before the ingress.
    const double v = std::max(uClock - 2, 0.0);
    const std::string ingress = clockText(uClock);
    const double at = t0 + std::max(u - 2, 0.0) * kMinuteT;
    const double moon = cx.moon(at);
    double best = 29.7;
    bool counted = false;
    for (BodyIndex b : kVoidAspectBodies) {
      const double body = cx.planet(b, at);
      const double degree = body - 30.0 * TruncToInt(body / 30);
      const int aspect = RoundHalfEven(AngularDistance(moon - body) / 30);
      if (degree > best && (aspect == 0 || aspect == 2 || aspect == 3 || aspect == 4 || aspect == 6)) {
        counted = true;
        best = degree;
      }
    }
    out.push_back({counted ? v : 0, ingress, {}});
  }
  return out;
}

std::string VoidOfCourseDayText(int day, int month, int year, const VoidDayContext& cx) {
  std::string text;
  for (const VoidDayPeriod& p : VoidOfCourseDayPeriods(day, month, year, cx))
    text += (text.empty() ? "" : kCrLf) + keyOf(p.start) + voidMark() + clockText(p.start) + dash() + p.end;
  return text;
}

std::string LunarDayText(int day, int month, int year, const LunarDayContext& cx) {
  return LunarDayCalendarText(LunarDaysOfDate(day, month, year, cx.coordinates, cx.region));
}

}  // namespace vm
