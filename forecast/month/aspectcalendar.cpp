#include "forecast/month/aspectcalendar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/eclipses.h"
#include "core/placetext.h"
#include "core/rounding.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/month/calendardocument.h"

namespace vm {
namespace {

constexpr double kDayT = 1.0 / 36525.0;
constexpr double kHourT = kDayT / 24.0;
const char* const kGlyphFont = "ZIDEREVA";

// Chart bodies of the calendar numbers 1..10.
const BodyIndex kBodies[] = {body::Moon, body::Sun, body::Mercury, body::Venus,
                             body::Mars, body::Jupiter, body::Saturn, body::Uranus,
                             body::Neptune, body::Pluto};
// Glyphs in "ZIDEREVA" of the calendar numbers 1..10.
const char kGlyphs[] = {'_', '[', '\x60', 'b', 'f', 'j', 'm', 'o', 'r', 'w'};

std::string secondBodyLabel(int number) {
  if (number >= 2 && number <= 10) return std::string(1, kGlyphs[number - 1]) + Ru("  –  ");
  if (number >= 11 && number <= 22) {
    std::string sign;
    SignNameIn(number - 10, sign);
    return sign + Ru("  –  с ");
  }
  switch (number) {
    case 23: return Ru("в перигее  –  ");
    case 24: return Ru("в апогее  –  ");
    case 25: return Ru("на Сев.Узле  –  ");
    case 26: return Ru("на Южн.Узле  –  ");
    default: return {};
  }
}

// Aspect marks between the first glyph and the second body's label.
std::string aspectMark(int angle) {
  switch (angle) {
    case 0: return Ru("  0°  ");
    case 60: return Ru("  60° ");
    case 90: return Ru("  90° ");
    case 120: return Ru(" 120° ");
    default: return Ru(" 180° ");
  }
}

RtfRun run(std::string text, bool glyphs = false) {
  RtfRun r;
  r.text = std::move(text);
  if (glyphs) r.font = kGlyphFont;
  return r;
}

}  // namespace

double ScanBodyLongitude(int number, double T) {
  if (number >= 1 && number <= 10) return EphemerisLongitude(kBodies[number - 1], T);
  if (number >= 11 && number <= 22) return 30.0 * (number - 11);
  switch (number) {
    case 23: return OsculatingPerigee(T);
    case 24: return OsculatingApogee(T);
    case 25: return EphemerisLongitude(body::NorthNode, T);
    case 26: return EphemerisLongitude(body::SouthNode, T);
    default: return 0;
  }
}

namespace {

// The minutes from the exact moment of the Moon's aspect `target` to calendar body `n` back
// to T, starting from the estimate `daysAgo` that the speeds at T give: Newton steps on the
// separation until it is exact to a fraction of a second.
double exactAspectMinutesBefore(double T, double daysAgo, int n, double target) {
  if (n == 0 || !std::isfinite(daysAgo)) return std::numeric_limits<double>::infinity();
  double t = T - daysAgo * kDayT;
  for (int step = 0; step < 8; ++step) {
    const double miss = Norm180(ScanBodyLongitude(1, t) - ScanBodyLongitude(n, t) - target);
    const double relative = Norm180(ScanBodyLongitude(1, t + kHourT) - ScanBodyLongitude(n, t + kHourT) -
                                    ScanBodyLongitude(1, t) + ScanBodyLongitude(n, t)) *
                            24;
    if (relative <= 0) break;
    t -= miss / relative * kDayT;
    if (std::fabs(miss) < 1e-6) break;
  }
  return (T - t) / kDayT * 1440;
}

}  // namespace

VoidMoonAnswer ScanVoidMoonAt(double T) {
  const double moon = ScanBodyLongitude(1, T);
  const double moonSpeed = Norm180(ScanBodyLongitude(1, T + kHourT) - moon) * 24;  // per day
  if (moonSpeed <= 0) return {};
  const double toSignEnd = (30 - (moon - 30.0 * TruncToInt(moon / 30))) / moonSpeed;
  static const double kTargets[] = {0, 60, 90, 120, 180, 240, 270, 300};
  double lastAgo = std::numeric_limits<double>::infinity();
  int lastBody = 0;
  double lastTarget = 0;
  for (int n = 2; n <= 10; ++n) {
    const double p = ScanBodyLongitude(n, T);
    const double relative = moonSpeed - Norm180(ScanBodyLongitude(n, T + kHourT) - p) * 24;
    if (relative <= 0) continue;
    const double separation = Norm360(moon - p);
    for (double target : kTargets) {
      const double ahead = Norm360(target - separation);
      if (ahead > 1e-9 && ahead < 359.999 && ahead / relative < toSignEnd) return {};
      const double ago = Norm360(separation - target) / relative;
      if (ago < lastAgo) {
        lastAgo = ago;
        lastBody = n;
        lastTarget = target;
      }
    }
  }
  const double minutes = exactAspectMinutesBefore(T, lastAgo, lastBody, lastTarget);
  if (!(minutes <= 3500)) return {VoidMoonAnswer::State::VoidNoAspect, 0};
  return {VoidMoonAnswer::State::VoidSince, RoundHalfEven(minutes), lastBody, static_cast<int>(lastTarget)};
}

AspectCalendarDay ComputeAspectCalendarDay(int day, int month, int year, int previousCorrection,
                                           const AspectCalendarOptions& o,
                                           const CalendarPlace& place,
                                           const RegionCorrection& region) {
  AspectCalendarDay out;
  const ScanDayWindow w = MakeScanDayWindow(day, month, year, previousCorrection, region);
  out.correction = w.correction;
  double p0[27] = {}, p1[27] = {};
  for (int n = 1; n <= 26; ++n) {
    p0[n] = ScanBodyLongitude(n, w.t0);
    p1[n] = ScanBodyLongitude(n, w.t1);
  }
  const int eclipse = EclipseOnDate(day, month, year);
  int moonIngressMinute = -20;

  for (int a = 1; a <= 10; ++a) {
    const bool moon = a == 1;
    const LongitudeAt bodyA = [a](double T) { return ScanBodyLongitude(a, T); };
    for (int b = a + 1; b <= 26; ++b) {
      const bool wanted = b <= 10 ? (moon ? o.moonConjunctions || o.moonOtherAspects : o.planetAspects)
                                  : (moon ? o.moonIngresses : o.planetIngresses);
      if (!wanted || (b > 22 && !moon)) continue;
      const LongitudeAt bodyB = [b](double T) { return ScanBodyLongitude(b, T); };
      const PairSeparation sep{Norm180(p0[b] - p0[a]), Norm180(p1[b] - p1[a])};
      auto minuteOf = [&](double angle) -> std::optional<int> {
        const auto c = FindCrossing(sep, angle);
        return c ? RefineEventMinute(*c, bodyA, bodyB, w, region) : std::nullopt;
      };
      const std::string head(1, kGlyphs[a - 1]);
      if (b >= 11) {
        if (const auto m = minuteOf(0)) {
          out.events.push_back({*m, head + " " + secondBodyLabel(b) + ClockText(*m) + "      "});
          if (moon && b <= 22) moonIngressMinute = *m;
        }
        continue;
      }
      for (int angle : {0, 60, 90, 120, 180}) {
        if (moon && (angle == 0 ? !o.moonConjunctions : !o.moonOtherAspects)) continue;
        const auto m = minuteOf(angle);
        if (!m) continue;
        std::string text = head + aspectMark(angle) + secondBodyLabel(b) + ClockText(*m);
        if (moon && b == 2 && angle == 0) {
          text += Ru(eclipse == SolarEclipse ? " - с.затм." : " - новолуние");
        } else if (moon && b == 2 && angle == 180) {
          text += Ru(eclipse == LunarEclipse ? " - л.затм." : " - полнолуние");
        }
        out.events.push_back({*m, std::move(text)});
      }
    }
  }

  if (o.voidMoon) {
    VoidDayContext cx;
    cx.region = region;
    cx.moon = [](double T) { return ScanBodyLongitude(1, T); };
    cx.voidMoon = ScanVoidMoonAt;
    cx.planet = [](int i, double T) { return ScanBodyLongitude(i + 2, T); };
    cx.moonIngressMinute = moonIngressMinute;
    out.voidText = VoidOfCourseDayText(day, month, year, cx);
    std::string_view rest = out.voidText;
    while (rest.size() >= 4) {
      const std::size_t end = rest.find("\r\n");
      const std::string_view segment = rest.substr(0, end);
      if (segment.size() > 4)
        out.events.push_back({std::atoi(std::string(segment.substr(0, 4)).c_str()),
                              std::string(segment.substr(4))});
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 2);
    }
  }
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const CalendarEvent& x, const CalendarEvent& y) { return x.minute < y.minute; });

  if (o.lunarDays) {
    LunarDayContext cx;
    cx.region = region;
    cx.coordinates = place.coordinates;
    out.lunarDay = LunarDayText(day, month, year, cx);
  }
  if (o.retrograde) {
    std::string line = "Re:  ";
    for (int n = 3; n <= 10; ++n)
      if (Norm180(p0[n] - p1[n]) > 0) line += std::string(1, kGlyphs[n - 1]) + "  ";
    if (line.size() >= 7) out.retrograde = line;
  }
  out.moonSign = TruncToInt(Norm360(ScanBodyLongitude(1, w.t0 + kHourT)) / 30) + 1;
  return out;
}

AspectCalendarRun::AspectCalendarRun(int month, int year, AspectCalendarOptions options,
                                     CalendarPlace place, RegionCorrection region,
                                     std::string regionName)
    : month_(month), year_(year), options_(options), place_(std::move(place)), region_(std::move(region)), regionName_(std::move(regionName)) {
  scanMonth_ = CalendarFirstMonth(month);
  dayTotal_ = CalendarDayCount(month, year);
  correction_ = region_(1, scanMonth_, year_, 0, 0);
  AddCalendarTitle(document_, month, year);
}

bool AspectCalendarRun::step() {
  if (finished_) return false;
  ++day_;
  const AspectCalendarDay day =
      ComputeAspectCalendarDay(day_, scanMonth_, year_, correction_, options_, place_, region_);
  correction_ = day.correction;
  writeDay(day, day_);
  ++daysDone_;
  if (CalendarDaysOver(day_, scanMonth_, month_, year_)) {
    writeClosing();
    finished_ = true;
  }
  return true;
}

void AspectCalendarRun::writeDay(const AspectCalendarDay& day, int d) {
  AddCalendarDayHeading(document_, daysDone_ == 0, regionName_, d, scanMonth_, year_);
  std::string sign;
  SignNameIn(day.moonSign, sign);
  AddRtfLine(document_, {run("_", true), run(" " + sign)});
  for (const CalendarEvent& e : day.events) {
    const std::string& t = e.text;
    const bool aspectLine = t.size() < 19 || t.find(Ru("затм.")) != std::string::npos ||
                            t.find(Ru("олуние")) != std::string::npos;
    std::vector<RtfRun> runs{run(t.substr(0, 2), true)};
    if (aspectLine && t.size() >= 8) {
      runs.push_back(run(t.substr(2, 5)));
      runs.push_back(run(t.substr(7, 1), true));
      runs.push_back(run(t.substr(8)));
    } else if (t.size() > 2) {
      runs.push_back(run(t.substr(2)));
    }
    AddRtfLine(document_, std::move(runs));
  }
  if (!day.lunarDay.empty()) AddRtfLine(document_, {run(day.lunarDay)});
  if (day.retrograde.size() >= 7) AddRtfLine(document_, {run("Re:  "), run(day.retrograde.substr(5), true)});
}

void AspectCalendarRun::writeClosing() { AppendLunarDayCoordinatesNote(document_, place_, false); }

void AppendLunarDayCoordinatesNote(RtfDocument& doc, const CalendarPlace& place, bool bullet) {
  std::string name = place.name;
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.erase(name.begin());
  AddRtfLine(doc, {});
  AddRtfLine(doc, {run(std::string(39, '_'))});
  AddRtfLine(doc, {});
  AddRtfLine(doc, {run((bullet ? Ru(" • ") : std::string()) +
                       Ru("Для расчета лунных дней использованы координаты:  ") +
                       PlaceText(place.coordinates, " - ", DegreeWidth::Plain) + "  " + name + ". ")});
  RtfRun bold = run(Ru("Актуал – Координаты"));
  bold.bold = true;
  AddRtfLine(doc, {run(Ru("Чтобы изменить установки, воспользуйтесь опцией ")), bold,
                   run(Ru(" в главном меню программы Velmora."))});
}

}  // namespace vm
