/*
 * Finds one day's sky events and prints them day by day into a rich-text document. step() has
 * ComputeAspectCalendarDay sample the points at both ends of the day window, search point pairs
 * for crossings in between and collect text lines keyed by minute; the void-of-course lines join
 * the same list before it is sorted. The pair search must run first, because the minute of the
 * Moon's ingress it finds is an input of the void text. writeDay then cuts the lines at fixed
 * character positions to switch fonts, so the label and mark strings and those positions must
 * change together.
 */
#include "forecast/month/aspectcalendar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/aspects.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/eclipses.h"
#include "core/placetext.h"
#include "core/rounding.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/month/calendardocument.h"

namespace vm {
namespace {

// T counts Julian centuries of 36525 days, so steps in days or hours are scaled by these before
// they are added to it.
constexpr double kDayT = 1.0 / 36525.0;
constexpr double kHourT = kDayT / 24.0;
const char* const kGlyphFont = "ZIDEREVA";

// A point of the calendar: a body, the start of a sign, or the Moon's perigee or apogee.
struct CalendarPoint {
  enum class Kind {
    Body,       // `body`: the Moon, the Sun, Mercury .. Pluto or a lunar node
    SignStart,  // 0° of sign `sign` (1 Aries .. 12 Pisces)
    Perigee,    // the osculating lunar perigee
    Apogee,     // the osculating lunar apogee
  };
  Kind kind = Kind::Body;
  BodyIndex body = NoBody;
  int sign = 0;

  // The Moon, the Sun or a planet: the bodies whose aspects the calendar lists.
  bool moving() const { return kind == Kind::Body && !body::IsNode(body); }
};

// The Moon, the Sun and Mercury .. Pluto, in the order the calendar pairs them.
constexpr BodyIndex kMovingBodies[] = {body::Moon, body::Sun, body::Mercury, body::Venus, body::Mars,
                                       body::Jupiter, body::Saturn, body::Uranus, body::Neptune, body::Pluto};
// Every point of the calendar in its order: the moving bodies, the sign starts, the perigee,
// the apogee and the nodes; a moving body is paired with the points after it.
const std::vector<CalendarPoint>& calendarPoints() {
  // The pair loop and the retrograde loop both stop at the first point that is not moving, so the
  // moving bodies must stay in front.
  static const std::vector<CalendarPoint> points = [] {
    std::vector<CalendarPoint> p;
    for (BodyIndex b : kMovingBodies) p.push_back({CalendarPoint::Kind::Body, b, 0});
    for (int sign = 1; sign <= 12; ++sign) p.push_back({CalendarPoint::Kind::SignStart, NoBody, sign});
    p.push_back({CalendarPoint::Kind::Perigee, NoBody, 0});
    p.push_back({CalendarPoint::Kind::Apogee, NoBody, 0});
    p.push_back({CalendarPoint::Kind::Body, body::NorthNode, 0});
    p.push_back({CalendarPoint::Kind::Body, body::SouthNode, 0});
    return p;
  }();
  return points;
}

double pointLongitude(const CalendarPoint& p, double T) {
  switch (p.kind) {
    case CalendarPoint::Kind::Body: return EphemerisLongitude(p.body, T);
    case CalendarPoint::Kind::SignStart: return 30.0 * (p.sign - 1);
    case CalendarPoint::Kind::Perigee: return OsculatingPerigee(T);
    case CalendarPoint::Kind::Apogee: return OsculatingApogee(T);
  }
  return 0;
}

double moonLongitude(double T) { return EphemerisLongitude(body::Moon, T); }

std::string glyphOf(BodyIndex b) { return std::string(1, PlanetGlyph(b)); }

// The clock text is appended directly to the label, which therefore brings its own dash and
// spacing.
std::string secondPointLabel(const CalendarPoint& p) {
  switch (p.kind) {
    case CalendarPoint::Kind::SignStart: {
      std::string sign;
      SignNameIn(p.sign, sign);
      return sign + Ru("  –  с ");
    }
    case CalendarPoint::Kind::Perigee: return Ru("в перигее  –  ");
    case CalendarPoint::Kind::Apogee: return Ru("в апогее  –  ");
    case CalendarPoint::Kind::Body: break;
  }
  if (p.body == body::NorthNode) return Ru("на Сев.Узле  –  ");
  if (p.body == body::SouthNode) return Ru("на Южн.Узле  –  ");
  return glyphOf(p.body) + Ru("  –  ");
}

// Aspect marks between the first glyph and the second body's label.
std::string aspectMark(int angle) {
  // Each mark is six characters long in Windows-1251. After the one-character head this puts the
  // second body's glyph at index 7, where writeDay cuts it out.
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

// The minutes from the exact moment of the Moon's aspect `target` to body `n` back to T,
// starting from the estimate `daysAgo` that the speeds at T give: Newton steps on the
// separation until it is exact to a fraction of a second.
double exactAspectMinutesBefore(double T, double daysAgo, BodyIndex n, double target) {
  // Without a past aspect there is nothing to refine; the infinity makes the caller answer that no
  // aspect was found.
  if (n == NoBody || !std::isfinite(daysAgo)) return std::numeric_limits<double>::infinity();
  auto at = [n](double t) { return EphemerisLongitude(n, t); };
  double t = T - daysAgo * kDayT;
  for (int step = 0; step < 8; ++step) {
    // The miss is in degrees and the relative speed, taken over one hour, in degrees per day. A
    // miss of 0.5° at 12° per day moves t back by 1/24 day, or 60 minutes.
    const double miss = Norm180(moonLongitude(t) - at(t) - target);
    const double relative = Norm180(moonLongitude(t + kHourT) - at(t + kHourT) - moonLongitude(t) + at(t)) * 24;
    // When the Moon does not gain on the body the slope cannot lead back to the aspect, so the
    // estimate reached so far is kept.
    if (relative <= 0) break;
    t -= miss / relative * kDayT;
    if (std::fabs(miss) < 1e-6) break;
  }
  return (T - t) / kDayT * 1440;
}

}  // namespace

// Treats all speeds at T as constant. The first aspect due before the sign ends settles the matter
// with the default answer; otherwise the aspect with the smallest age is kept, and that one alone
// is refined with the ephemeris.
VoidMoonAnswer ScanVoidMoonAt(double T) {
  const double moon = moonLongitude(T);
  const double moonSpeed = Norm180(moonLongitude(T + kHourT) - moon) * 24;  // per day
  if (moonSpeed <= 0) return {};
  // Days until the Moon leaves its sign. At 100° and 13° per day it stands 10° into the fourth
  // sign, so 20 / 13 gives about 1.54 days.
  const double toSignEnd = (30 - (moon - 30.0 * TruncToInt(moon / 30))) / moonSpeed;
  // The separation runs from 0 to 360, so sextile, square and trine appear twice, once for each
  // side: 60 and 300, 90 and 270, 120 and 240.
  static const double kTargets[] = {0, 60, 90, 120, 180, 240, 270, 300};
  double lastAgo = std::numeric_limits<double>::infinity();
  BodyIndex lastBody = NoBody;
  double lastTarget = 0;
  for (BodyIndex n : kVoidAspectBodies) {
    const double p = EphemerisLongitude(n, T);
    const double relative = moonSpeed - Norm180(EphemerisLongitude(n, T + kHourT) - p) * 24;
    // The divisions below need a Moon that gains on the body; otherwise the body is passed over.
    if (relative <= 0) continue;
    const double separation = Norm360(moon - p);
    for (double target : kTargets) {
      // With a separation of 50° and a relative speed of 12° per day, the sextile lies 10° ahead,
      // due in 0.83 day, and the conjunction 50° back, 4.17 days ago. An aspect exact at T gives 0
      // ahead and so counts as already made.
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
  // The negated comparison sends a NaN here as well as infinity, so neither reaches the rounding
  // below.
  if (!(minutes <= 3500)) return {VoidMoonAnswer::State::VoidNoAspect, 0};
  return {VoidMoonAnswer::State::VoidSince, RoundHalfEven(minutes), lastBody, static_cast<int>(lastTarget)};
}

AspectCalendarDay ComputeAspectCalendarDay(int day, int month, int year, const AspectCalendarOptions& o,
                                           const CalendarPlace& place,
                                           const RegionCorrection& region) {
  AspectCalendarDay out;
  const ScanDayWindow w = MakeScanDayWindow(day, month, year, region);
  const std::vector<CalendarPoint>& points = calendarPoints();
  const std::size_t count = points.size();
  // Longitudes at the start and the end of the window, taken once per point, so testing a pair for
  // a crossing needs no further ephemeris call.
  std::vector<double> p0(count), p1(count);
  for (std::size_t n = 0; n < count; ++n) {
    p0[n] = pointLongitude(points[n], w.t0);
    p1[n] = pointLongitude(points[n], w.t1);
  }
  // The eclipse of a lunation found in this day's window, by moment: any eclipse within a day
  // of the window's middle belongs to it.
  const EclipseKind eclipse = EclipseNear((w.t0 + w.t1) / 2);
  // Stays at -20, outside the range 0..1439, when no ingress of the Moon is found or ingresses are
  // not ticked.
  int moonIngressMinute = -20;

  for (std::size_t a = 0; a < count && points[a].moving(); ++a) {
    const CalendarPoint& first = points[a];
    const bool moon = first.body == body::Moon;
    const LongitudeAt bodyA = [&first](double T) { return pointLongitude(first, T); };
    for (std::size_t b = a + 1; b < count; ++b) {
      const CalendarPoint& second = points[b];
      const bool signStart = second.kind == CalendarPoint::Kind::SignStart;
      // Either of the Moon's two aspect ticks lets a pair through; the angle loop below then drops
      // the kind that is not ticked.
      const bool wanted = second.moving() ? (moon ? o.moonConjunctions || o.moonOtherAspects : o.planetAspects)
                                          : (moon ? o.moonIngresses : o.planetIngresses);
      // The perigee, the apogee and the nodes are met by the Moon alone.
      if (!wanted || (!second.moving() && !signStart && !moon)) continue;
      const LongitudeAt bodyB = [&second](double T) { return pointLongitude(second, T); };
      const PairSeparation sep{Norm180(p0[b] - p0[a]), Norm180(p1[b] - p1[a])};
      // Empty when the separation does not cross the angle in the window, and also when the
      // refinement yields no minute.
      auto minuteOf = [&](double angle) -> std::optional<int> {
        const auto c = FindCrossing(sep, angle);
        return c ? RefineEventMinute(*c, bodyA, bodyB, w, region) : std::nullopt;
      };
      const std::string head = glyphOf(first.body);
      // Sign starts, perigee, apogee and nodes are only met, not aspected, so angle 0 is the one
      // searched.
      if (!second.moving()) {
        if (const auto m = minuteOf(0)) {
          // The trailing spaces count: writeDay takes a line shorter than 19 characters for an
          // aspect line and would cut this one in the wrong places.
          out.events.push_back({*m, head + " " + secondPointLabel(second) + ClockText(*m) + "      "});
          if (moon && signStart) moonIngressMinute = *m;
        }
        continue;
      }
      static constexpr auto kAspects = DegreesOfAspects({Aspect::Conjunction, Aspect::Sextile, Aspect::Square, Aspect::Trine, Aspect::Opposition});
      for (int angle : kAspects) {
        if (moon && (angle == 0 ? !o.moonConjunctions : !o.moonOtherAspects)) continue;
        const auto m = minuteOf(angle);
        if (!m) continue;
        std::string text = head + aspectMark(angle) + secondPointLabel(second) + ClockText(*m);
        const bool withSun = moon && second.body == body::Sun;
        // The eclipse kind was found for the whole day, so it is applied only to the Moon's
        // conjunction with or opposition to the Sun; without a matching eclipse the line names a
        // plain new or full moon.
        if (withSun && angle == 0) {
          text += Ru(eclipse == SolarEclipse ? " - с.затм." : " - новолуние");
        } else if (withSun && angle == 180) {
          text += Ru(eclipse == LunarEclipse ? " - л.затм." : " - полнолуние");
        }
        out.events.push_back({*m, std::move(text)});
      }
    }
  }

  if (o.voidMoon) {
    VoidDayContext cx;
    cx.region = region;
    cx.moon = moonLongitude;
    cx.voidMoon = ScanVoidMoonAt;
    cx.planet = EphemerisLongitude;
    cx.moonIngressMinute = moonIngressMinute;
    out.voidText = VoidOfCourseDayText(day, month, year, cx);
    // Each segment starts with a four-character minute key, which becomes the sort key and is not
    // printed: "0615" followed by text gives minute 615. A segment holding nothing but its key is
    // dropped.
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
  // The stable sort keeps events of the same minute in the order they were found, with
  // void-of-course lines after the aspects and ingresses.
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
    // A planet is listed when its longitude fell between the window's ends, so on a day of station
    // the net movement decides. Norm180 handles the wrap at 0°: from 0.2° to 359.9° gives 0.3,
    // which is retrograde.
    for (std::size_t n = 0; n < count && points[n].moving(); ++n)
      if (points[n].body != body::Sun && points[n].body != body::Moon && Norm180(p0[n] - p1[n]) > 0)
        line += glyphOf(points[n].body) + "  ";
    // The prefix has five characters and a glyph adds three, so a length of 7 or more means that
    // at least one planet was listed.
    if (line.size() >= 7) out.retrograde = line;
  }
  // Sampled one hour into the window. A longitude of 95.4° gives 3 whole signs, plus 1 makes sign
  // 4.
  out.moonSign = TruncToInt(Norm360(moonLongitude(w.t0 + kHourT)) / 30) + 1;
  return out;
}

AspectCalendarRun::AspectCalendarRun(int month, int year, AspectCalendarOptions options,
                                     CalendarPlace place, RegionCorrection region,
                                     std::string regionName)
    : month_(month), year_(year), options_(options), place_(std::move(place)), region_(std::move(region)), regionName_(std::move(regionName)) {
  scanMonth_ = CalendarFirstMonth(month);
  dayTotal_ = CalendarDayCount(month, year);
  AddCalendarTitle(document_, month, year);
}

// The closing note is written in the same call as the last day, so that call still returns true
// and the next one returns false.
bool AspectCalendarRun::step() {
  if (finished_) return false;
  ++day_;
  const AspectCalendarDay day =
      ComputeAspectCalendarDay(day_, scanMonth_, year_, options_, place_, region_);
  writeDay(day, day_);
  // Raised only after the day is written, because writeDay recognises the first day of the
  // document by a count of 0.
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
    // An aspect line is known by its length. The suffixes for lunations and eclipses make it
    // longer, so those are found by their words; "олуние" is common to both the new and the full
    // moon.
    const bool aspectLine = t.size() < 19 || t.find(Ru("затм.")) != std::string::npos ||
                            t.find(Ru("олуние")) != std::string::npos;
    std::vector<RtfRun> runs{run(t.substr(0, 2), true)};
    // In an aspect line characters 0 and 1 are the first glyph and a space, 2 to 6 the rest of the
    // mark, 7 the second glyph and the remainder plain text. The length check keeps the cuts at 7
    // and 8 inside the string.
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
  // The cut at 5 drops the plain prefix, so that only the planet glyphs are set in the glyph font.
  if (day.retrograde.size() >= 7) AddRtfLine(document_, {run("Re:  "), run(day.retrograde.substr(5), true)});
}

void AspectCalendarRun::writeClosing() { AppendLunarDayCoordinatesNote(document_, place_, false); }

void AppendLunarDayCoordinatesNote(RtfDocument& doc, const CalendarPlace& place, bool bullet) {
  // Outer blanks are trimmed because the full stop follows the name directly; a name of blanks
  // alone becomes empty.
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
