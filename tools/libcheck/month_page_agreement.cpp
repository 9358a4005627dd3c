// How closely the month page's days and minutes agree with the ephemeris library called
// directly: the exact-day marks "[0]" of the transit lines, the Moon's contact minutes, the
// lunar phase minutes (also against the aspect calendar's minute of the same lunation) and
// the void-of-course ends. The page lines come from the month forecast's own day routines on
// the Greenwich clock (the void ends also on the Moscow clock); each is checked against the
// library's exact moment found by bisection on its longitudes. Run by hand:
//   cmake --build build --target month_page_agreement && build/tools/month_page_agreement [first last [chart]]
// (the years of the exact-day sweep, 1950 2049 unless given; a chart 1..6 alone, else all six).
#include "chartdata/archive.h"
#include "chartdata/timeregionoffset.h"
#include "core/aspects.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/rounding.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/longterm/slowtransitscan.h"
#include "forecast/month/aspectcalendar.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/monthday.h"
#include "forecast/month/monthrun.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace vm;
namespace fs = std::filesystem;

// ---- The library ----

int libraryBody(BodyIndex b) {
  if (b == body::Sun) return SE_SUN;
  if (b == body::Moon) return SE_MOON;
  if (b == body::Mercury) return SE_MERCURY;
  if (b == body::Venus) return SE_VENUS;
  if (b == body::Mars) return SE_MARS;
  if (b == body::Jupiter) return SE_JUPITER;
  if (b == body::Saturn) return SE_SATURN;
  if (b == body::Uranus) return SE_URANUS;
  if (b == body::Neptune) return SE_NEPTUNE;
  if (b == body::Pluto) return SE_PLUTO;
  if (b == body::Chiron) return SE_CHIRON;
  return SE_TRUE_NODE;  // the nodes: the true node, the South one opposite
}

// The South node has no number of its own in the library: it is the true node turned by 180°,
// brought back under 360.
double libraryLongitude(BodyIndex b, double jdUt) {
  double x[6] = {};
  char error[AS_MAXCH] = {};
  swe_calc_ut(jdUt, libraryBody(b), SEFLG_SWIEPH, x, error);
  return b == body::SouthNode ? std::fmod(x[0] + 180, 360) : x[0];
}

// Brings an angle into (-180, 180]: 350 becomes -10, -190 becomes 170 and -180 becomes 180. fmod
// keeps the sign of its operand, hence a correction on both sides.
double norm180(double x) {
  x = std::fmod(x, 360);
  if (x > 180) x -= 360;
  if (x <= -180) x += 360;
  return x;
}

// The moments in [from, to] where f changes sign (f continuous where |f| < 30), found on
// steps of `step` days and refined by bisection to a few microseconds.
std::vector<double> roots(const std::function<double(double)>& f, double from, double to, double step) {
  std::vector<double> out;
  double a = from, fa = f(a);
  while (a < to) {
    // The last step is shortened to end at `to`. Two crossings inside one step cancel out and go
    // unseen, so the step must be short against the time between them.
    const double b = std::min(a + step, to), fb = f(b);
    // The limit of 30 tells a root from the jump of norm180, where 179 is followed by -179. Zero
    // counts as not negative, so a root that falls on a step's end is not reported twice.
    if ((fa < 0) != (fb < 0) && std::fabs(fa) < 30 && std::fabs(fb) < 30) {
      double lo = a, hi = b, flo = fa;
      // Forty halvings bring even a step of one day below the spacing of doubles at the size of a
      // Julian day, so more would gain nothing.
      for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2, fm = f(mid);
        // `lo` keeps the sign the function had at the start of the step, so the crossing stays
        // between `lo` and `hi` whether the function rises or falls.
        if ((fm < 0) == (flo < 0)) lo = mid, flo = fm;
        else hi = mid;
      }
      out.push_back((lo + hi) / 2);
    }
    a = b, fa = fb;
  }
  return out;
}

// The separation of a moving body from an aspect `angle` to longitude L: crosses 0 at the
// exact aspect (either side for 0 < angle < 180).
double aspectSeparation(BodyIndex moving, double L, int angle, double jd) {
  const double g = norm180(libraryLongitude(moving, jd) - L);
  // Conjunction and opposition need forms of their own: |g| only touches 0 at a conjunction and
  // |g| - 180 never rises above 0, so roots() would see no change of sign. For 90 the general form
  // works on both sides: g of -89 gives -1 and -91 gives 1.
  if (angle == 0) return g;
  if (angle == 180) return norm180(g + 180);
  return std::fabs(g) - angle;
}

std::string dateText(double jd) {
  int y, m, d;
  double h;
  swe_revjul(jd, SE_GREG_CAL, &y, &m, &d, &h);
  // Rounding comes after the date is split off, so a moment in the last half second of a day
  // prints as 24:00:00 of that day.
  const int s = static_cast<int>(std::lround(h * 3600));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d UT", d, m, y, s / 3600, s / 60 % 60, s % 60);
  return buf;
}

struct CivilDate {
  int day, month, year;
  bool operator==(const CivilDate&) const = default;
};

// ---- The program folder and the month ----

struct Birth {
  // Links the chart to its archive line: prepareFolder() writes it as the archive id, and
  // monthOf() is given nothing else of the birth.
  const char* id;
  CivilDateTime moment;  // universal time
  EarthPlace place;
};

// The first chart has a special part: sweep() checks the phase lines with it alone, and voidEnds()
// uses it whatever charts were asked for.
const Birth kBirths[] = {
    {"0001", {12, 3, 1975, 2, 40, 0}, {55, 2, 82, 55}},  {"0002", {14, 5, 1985, 3, 25, 0}, {55, 2, 82, 55}},
    {"0003", {7, 11, 1950, 18, 5, 0}, {55, 45, 37, 37}}, {"0004", {23, 8, 1990, 9, 50, 0}, {59, 56, 30, 19}},
    {"0005", {2, 1, 1962, 22, 15, 0}, {43, 7, 131, 54}}, {"0006", {30, 6, 2001, 13, 0, 0}, {56, 50, 60, 36}},
};

// Builds the program folder the month routines read: the copied data files, an archive with one
// line for each birth, and the HOUSES file. Whatever stood in the folder is deleted first. It
// returns false when a write fails, while a failed copy throws.
bool prepareFolder(const fs::path& folder) {
  const fs::path data = fs::path(VELMORA_SOURCE_DIR) / "data";
  fs::remove_all(folder);
  fs::create_directories(folder / "TR");
  for (const char* f : {"XZ", "XG", "TR/RU-Novosibirsk.tr", "TR/RU-Moscow.tr"}) fs::copy_file(data / f, folder / f);
  // The root must be set before ArchivePath() is called below, so that the archive is written into
  // this folder and not another.
  ProgramFolder::setRoot(folder);
  Lines archive;
  for (const Birth& b : kBirths) {
    ChartData c;
    c.name = Ru("Проверка");
    c.moment = b.moment;
    c.coordinates = b.place;
    c.place = Ru("Место");
    c.archiveId = b.id;
    c.recordKind = RecordKind::Man;
    archive.push_back(FormatArchiveLine(c));
  }
  const std::string placidus = Ru("Плацидус"), koch = Ru("Кох");
  return WriteLines(ArchivePath(), archive) && WriteLines(folder / "HOUSES", {placidus, koch, placidus, koch});
}

// Prepares the state of one chart and month, up to what the day pages need. prepareFolder() must
// have run, since only the chart's id is given here and its birth data come from the folder. The
// clock is Greenwich; callers that want Moscow change region and time base on the result, before
// they build the MonthRegionClock.
MonthForecastState monthOf(const char* id, int month, int year) {
  MonthForecastState s;
  s.chartId = id;
  s.month = month;
  s.year = year;
  s.monthPlace.coordinates = {55, 2, 82, 55};
  s.monthPlace.letters = "RU";
  s.monthPlace.name = Ru("Новосибирск");
  s.lunarDayPlace = s.monthPlace;
  s.region = "RU-Novosibirsk";
  s.timeBase = MonthTimeBase::Greenwich;
  // These three are turned on to check the widest set of lines: exactMarks() and moonContacts()
  // leave out cusps and Chiron when their options are off.
  s.options.transitsOverCusps = true;
  s.options.chironTransits = true;
  s.options.transitsOverChiron = true;
  const DailyForecastState daily;  // no daily or long-term forecast behind the month
  const LongTermForecastState longTerm;
  FolderOptionFiles folderOptions;
  MonthRunEngine engine(s, {daily, longTerm}, HouseSystem::Zariel, ReadSettingsFileMended, folderOptions);
  engine.chartStage();
  SolarReturnMoment(s, month, year);
  ChartOfMoment(s, HouseSystem::Zariel);
  return s;
}

// The longitude a target stands for. Cusps and bodies are indexed by different fields of the
// target, so the kind is asked first.
double natalOf(const MonthForecastState& s, TransitTarget t) {
  if (t.isCusp()) return s.transitCusps[t.cusp];
  return s.natal[t.body];
}

// Reads the aspect back from a line's glyph by trying each angle. The -1 for an unknown glyph
// cannot pass as an agreement: aspectSeparation() then gives |g| + 1, which has no zero, and the
// mark counts as being on another day.
int angleOfGlyph(char g) {
  for (int a : {0, 30, 45, 60, 90, 120, 135, 150, 180})
    if (AspectGlyphOfAngle(a) == g) return a;
  return -1;
}

// The comparison relies on the body order, in which Jupiter to Pluto follow one another; the nodes
// and Chiron are named apart. exactMarks() uses the result to decide whether a body's aspects to
// its own natal place are still to be taken.
bool isSlow(BodyIndex b) { return body::IsNode(b) || b >= body::Jupiter || b == body::Chiron; }

// ---- 1. Exact-day marks ----

struct Mark {
  BodyIndex moving;
  double L;
  int angle;
  std::string text;
};

// The "[0]" marks of a day, generated as the day's transit file generates its lines.
std::vector<Mark> exactMarks(const MonthForecastState& s, MonthDay& page) {
  std::vector<Mark> out;
  // Keeps a line only if it carries the exact-day mark, so empty texts and lines of other days
  // drop out here and callers need not test for them.
  auto take = [&](const std::string& text, BodyIndex moving, double L, int angle) {
    if (text.find("[0]") != std::string::npos) out.push_back({moving, L, angle, text});
  };
  const MonthOptions& o = s.options;
  const double Td = page.positions().Td;
  const bool overChiron = o.transitsOverChiron && !s.natalChironMissing;
  // Chiron moves only where the option is on and the ephemeris covers it at this date; otherwise
  // it must not enter `slow`.
  const bool chironMoves = o.chironTransits && !EphemerisAbsence(body::Chiron, Td).has_value();
  const BodyIndex first = overChiron ? body::Chiron : body::Sun;
  const std::vector<TransitTarget> bodies = TransitTargets(first, false);
  const BodyIndex fast[] = {body::Mars, body::Venus, body::Mercury, body::Sun};
  // Conjunctions of the fast bodies are the one group here that also takes the cusps as targets;
  // the later loops use `bodies`, built without them.
  for (TransitTarget t : TransitTargets(first, o.transitsOverCusps))
    for (BodyIndex p : fast) take(page.conjunctionEvent(p, t), p, natalOf(s, t), 0);
  for (BodyIndex p : fast) {
    const std::string text = page.ownPlaceAspects(p);
    // The aspect glyph is the second character of the line, so a shorter text has none to read.
    if (text.size() > 1) take(text, p, s.natal[p], angleOfGlyph(text[1]));
  }
  std::vector<BodyIndex> slow;
  if (chironMoves) slow.push_back(body::Chiron);
  for (BodyIndex b = body::Pluto; b >= body::Jupiter; --b) slow.push_back(b);
  std::vector<BodyIndex> moving = slow;
  moving.insert(moving.end(), std::begin(fast), std::end(fast));
  for (BodyIndex m : moving)
    for (TransitTarget t : bodies) {
      // Aspects to the nodes are not asked for. A fast body against its own natal place was taken
      // from ownPlaceAspects() above and would be counted twice.
      if (body::IsNode(t.body) || (t.body == m && !isSlow(m))) continue;
      const std::string text = page.aspectEvent(m, t);
      if (text.size() > 1) take(text, m, natalOf(s, t), angleOfGlyph(text[1]));
    }
  for (BodyIndex m : slow)
    for (TransitTarget t : bodies) take(page.slowAndMoonEvent(m, {MonthDayTarget::Kind::Natal, t}), m, natalOf(s, t), 0);
  // South node over natal South node is left out because the nodes lie opposite each other: it
  // falls at the same moment as North over natal North, which is kept.
  for (BodyIndex node : {body::SouthNode, body::NorthNode})
    for (TransitTarget t : bodies)
      if (!(node == body::SouthNode && t.body == body::SouthNode))
        take(page.slowAndMoonEvent(node, {MonthDayTarget::Kind::Natal, t}), node, natalOf(s, t), 0);
  return out;
}

// ---- 2. Moon contacts ----

struct MoonCount {
  int lines = 0, off = 0;
};

// Compares each minute shown for a Moon contact with the library's. `jd0` is 0:00 of the page's
// day in universal time, and minutes on both sides count from it.
void moonContacts(const MonthForecastState& s, MonthDay& page, double jd0, MoonCount& count) {
  const MonthOptions& o = s.options;
  for (const MonthDayTarget& c : page.moonContacts()) {
    if (c.natal.isCusp() && !o.transitsOverCusps) continue;
    const std::string text = page.slowAndMoonEvent(body::Moon, c);
    // Only lines that begin with '_' are compared; an empty text means no contact on this day.
    if (text.empty() || text[0] != '_') continue;
    const std::size_t colon = text.rfind(':');
    // Steps back over at most two digits, so both 9:05 and 19:05 are read whole. atoi stops by
    // itself at whatever follows the minutes.
    std::size_t h = colon;
    while (h > 0 && text[h - 1] >= '0' && text[h - 1] <= '9' && colon - h < 2) --h;
    const int shown = std::atoi(text.substr(h, colon - h).c_str()) * 60 + std::atoi(text.substr(colon + 1).c_str());
    double L = 0;
    switch (c.kind) {
      case MonthDayTarget::Kind::Natal: L = natalOf(s, c.natal); break;
      // Adding 720 keeps the sum positive for a negative angle, since fmod would otherwise return
      // a negative longitude: Moon at 10 with -60 gives 310.
      case MonthDayTarget::Kind::MoonAspect: L = std::fmod(s.natal[body::Moon] + c.angle + 720, 360); break;
      case MonthDayTarget::Kind::SignStart: L = 30.0 * c.sign; break;
    }
    // The window reaches an hour past both midnights, so a contact just outside the day is still
    // found and reported with its time. The Moon moves about half a degree an hour, far below the
    // limit of 30 in roots().
    const auto r = roots([&](double jd) { return norm180(libraryLongitude(body::Moon, jd) - L); }, jd0 - 1.0 / 24,
                         jd0 + 25.0 / 24, 1.0 / 24);
    std::optional<int> best;
    double exact = 0;
    for (double jd : r) {
      // Minutes from the day's start, a half going to the even minute: 90.5 becomes 90 and 91.5
      // becomes 92. In the margins the result can be negative or 1440 and more.
      const int m = RoundHalfEven((jd - jd0) * 1440);
      if (!best || std::abs(m - shown) < std::abs(*best - shown)) best = m, exact = jd;
    }
    ++count.lines;
    if (!best || *best != shown) {
      // Each difference is counted, but only the first five are printed.
      if (++count.off <= 5)
        std::printf("  Moon contact off: %s shows %d:%02d, library %s\n", Utf8FromCp1251(text).utf8().c_str(),
                    shown / 60, shown % 60, best ? dateText(exact).c_str() : "none in the day");
    }
  }
}

// ---- 3. Phases ----

struct PhaseCount {
  // Three comparisons are kept apart: page against library, page against calendar, and calendar
  // against library. Together they tell which side departs when page and calendar disagree.
  int lines = 0, offLibrary = 0, calendarCompared = 0, offCalendar = 0, calendarOffLibrary = 0;
};

// Checks the minute of a day's lunar phase against the library and then against the aspect
// calendar. Days without a phase line return at once and are not counted.
void phase(MonthDay& page, int day, int month, int year, double jd0, PhaseCount& count) {
  const std::string text = page.lunarPhase();
  if (text.size() < 5) return;
  // The line ends in HH:MM, so the hour is read five characters from the end and the minute two
  // from the end.
  const int shown = std::atoi(text.substr(text.size() - 5, 2).c_str()) * 60 + std::atoi(text.substr(text.size() - 2).c_str());
  ++count.lines;
  std::optional<int> library;
  int angle = 0;
  // The phases are the moments when the Moon is 0, 90, 180 or 270° ahead of the Sun.
  for (int k = 0; k < 4; ++k) {
    const auto r = roots(
        [&](double jd) {
          return norm180(libraryLongitude(body::Moon, jd) - libraryLongitude(body::Sun, jd) - 90.0 * k);
        },
        jd0 - 1.0 / 24, jd0 + 25.0 / 24, 1.0 / 24);
    for (double jd : r) {
      const int m = RoundHalfEven((jd - jd0) * 1440);
      // Only a moment whose rounded minute lies in the day counts: 23:59:40 rounds to 1440 and is
      // left out. The last quarter (k = 3, 270°) is a square like the first, so its angle is set
      // to 90 for the calendar's text.
      if (m >= 0 && m < 1440) library = m, angle = k == 3 ? 90 : 90 * k;
    }
  }
  if (!library || *library != shown) {
    if (++count.offLibrary <= 5)
      std::printf("  phase off: %02d.%02d.%d page %d:%02d library %d\n", day, month, year, shown / 60, shown % 60,
                  library ? *library : -1);
  }
  if (!library) return;
  // With no correction the calendar's minutes are in universal time, like those of the page, which
  // is checked here on the Greenwich clock.
  const RegionCorrection gmt = [](int, int, int, int, int) { return 0; };
  const AspectCalendarDay calendar = ComputeAspectCalendarDay(day, month, year, {}, {"x", {55, 45, 37, 37}}, gmt);
  static const std::string moon(1, PlanetGlyph(body::Moon)), sun(1, PlanetGlyph(body::Sun));
  // The beginning of the calendar's text for this aspect of Moon and Sun. Of the events that start
  // with it, the one nearest the page's minute is taken.
  const std::string head = moon + Ru(angle == 0 ? "  0°  " : angle == 90 ? "  90° " : " 180° ") + sun;
  std::optional<int> inCalendar;
  for (const CalendarEvent& e : calendar.events)
    if (e.text.rfind(head, 0) == 0 && (!inCalendar || std::abs(e.minute - shown) < std::abs(*inCalendar - shown)))
      inCalendar = e.minute;
  if (!inCalendar) return;
  ++count.calendarCompared;
  // The counter is raised inside the condition, so it moves only when the minutes differ, and from
  // the sixth difference on nothing is printed.
  if (*inCalendar != shown && ++count.offCalendar <= 5)
    std::printf("  phase vs calendar: %02d.%02d.%d page %d:%02d calendar %d:%02d\n", day, month, year, shown / 60,
                shown % 60, *inCalendar / 60, *inCalendar % 60);
  if (*inCalendar != *library) ++count.calendarOffLibrary;
}

// ---- 4. Void-of-course ends ----

void voidEnds() {
  // Minutes the clock is ahead of universal time in May 2026: 0 for Greenwich, 180 for Moscow.
  for (const int offset : {0, 180}) {
    int lines = 0, off = 0;
    const char* id = kBirths[0].id;
    MonthForecastState s = monthOf(id, 5, 2026);
    s.region = "RU-Moscow";
    s.timeBase = offset ? MonthTimeBase::Local : MonthTimeBase::Greenwich;
    const MonthRegionClock clock(s.timeBase, s.region);
    for (int d = 1; d <= 31; ++d) {
      // Midnight on the page's clock in universal time: for Moscow, 0:00 on 5 May is 21:00 on 4
      // May.
      const double jd0 = swe_julday(2026, 5, d, 0, SE_GREG_CAL) - offset / 1440.0;
      MonthDay page(s, clock, d);
      for (const std::string& l : page.lines()) {
        // A period shown up to 24:00 runs past the day, so there is no ingress in it to compare.
        if (l[0] != '%' || l.find(Ru("— 24:00")) != std::string::npos) continue;
        const std::size_t dash = l.rfind(Ru("— "));
        if (dash == std::string::npos) continue;
        // The last dash stands before the end time, whose five characters are HH:MM.
        const std::string end = l.substr(dash + Ru("— ").size(), 5);
        const int shown = std::atoi(end.substr(0, 2).c_str()) * 60 + std::atoi(end.substr(3, 2).c_str());
        // The ingress that ends the period: the Moon's next sign start within the day.
        std::optional<int> library;
        double exact = 0;
        // The loop tries all twelve sign starts. The Moon needs more than two days for a sign, so
        // at most one of them is crossed in the day.
        for (int sign = 0; sign < 12; ++sign)
          for (double jd : roots([&](double t) { return norm180(libraryLongitude(body::Moon, t) - 30.0 * sign); }, jd0,
                                 jd0 + 1, 1.0 / 24)) {
            const int m = RoundHalfEven((jd - jd0) * 1440);
            if (!library || std::abs(m - shown) < std::abs(*library - shown)) library = m, exact = jd;
          }
        ++lines;
        if (!library || *library != shown) {
          ++off;
          std::printf("  void end off: %s against %s\n", Utf8FromCp1251(l).utf8().c_str(),
                      library ? dateText(exact).c_str() : "none");
        }
      }
    }
    std::printf("4. void-of-course ends, May 2026, %s clock: %d ends, %d not the library's ingress minute\n",
                offset ? "Moscow" : "Greenwich", lines, off);
  }
}

// The names of the moving bodies, for the examples printed.
const char* bodyName(BodyIndex b) {
  // The Moon is not in the list and would come out as the South node; the callers only pass moving
  // bodies of exactMarks(), which never include it.
  if (b == body::Sun) return "Sun";
  if (b == body::Mercury) return "Mercury";
  if (b == body::Venus) return "Venus";
  if (b == body::Mars) return "Mars";
  if (b == body::Jupiter) return "Jupiter";
  if (b == body::Saturn) return "Saturn";
  if (b == body::Uranus) return "Uranus";
  if (b == body::Neptune) return "Neptune";
  if (b == body::Pluto) return "Pluto";
  if (b == body::Chiron) return "Chiron";
  return b == body::NorthNode ? "North node" : "South node";
}

// Every month of the years for every chart on one clock: the exact-day marks, and on the
// Greenwich clock in 2025-26 the Moon contacts and (for one chart) the phase lines.
void sweep(int firstYear, int lastYear, bool moscow, const std::vector<Birth>& births) {
  int marks = 0, wrongDay = 0;
  MoonCount moon;
  PhaseCount phases;
  // Without a table, as on the Greenwich pass, clockDate() applies an offset of 0.
  const std::optional<TimeRegionTable> table = moscow ? TimeRegionTable::load("RU-Moscow") : std::nullopt;
    // The date on the clock of the page at a universal-time moment.
    const auto clockDate = [&table](double jd) {
      int y, mo, da;
      double h;
      swe_revjul(jd, SE_GREG_CAL, &y, &mo, &da, &h);
      const int second = static_cast<int>(h * 3600);
      // The offset is looked up at the universal time itself, so a change of clock takes effect at
      // its own moment. With three hours, 22:30 UT on the 4th belongs to the 5th.
      const int offset = table ? table->atUniversal(da, mo, y, second / 3600, second / 60 % 60, second % 60).total() : 0;
      swe_revjul(jd + offset / 86400.0, SE_GREG_CAL, &y, &mo, &da, &h);
      return CivilDate{da, mo, y};
    };
  // The days each pair (moving body, natal longitude, aspect) is marked exact on, by chart:
  // every exact moment the library gives such a pair over the years must have its mark.
  struct Pair {
    BodyIndex moving;
    double L;
    int angle;
    std::set<long long> days;  // year * 10000 + month * 100 + day on the clock
  };
  int exactMoments = 0, unmarked = 0;
  // 7 May 2026 becomes 20260507, one number for each date.
  const auto dateKey = [](const CivilDate& c) { return c.year * 10000LL + c.month * 100 + c.day; };
  for (const Birth& b : births) {
    std::map<std::tuple<int, long long, int>, Pair> pairs;
    for (int year = firstYear; year <= lastYear; ++year)
      for (int month = 1; month <= 12; ++month) {
        MonthForecastState s = monthOf(b.id, month, year);
        // This must come before the clock and the pages are built below, as the clock is made from
        // these two fields.
        if (moscow) {
          s.region = "RU-Moscow";
          s.timeBase = MonthTimeBase::Local;
        }
        const MonthRegionClock clock(s.timeBase, s.region);
        const bool moonYears = !moscow && year >= 2025 && year <= 2026;
        for (int d = 1; d <= s.dayCount; ++d) {
          MonthDay page(s, clock, d);
          // The clock day in universal time, about: from its 0:00 to the next day's 0:00 (a mark
          // is right when an exact moment of the window has the day's date on the clock).
          const double jd0 = swe_julday(year, month, d, 0, SE_GREG_CAL) + clock.correctionMinutes(d, month, year, 0, 0) / 1440.0;
          // The end of the day takes a correction of its own, as a day on which the clock changes
          // is not 24 hours long.
          const double jd1 = swe_julday(year, month, d, 24, SE_GREG_CAL) + clock.correctionMinutes(d + 1, month, year, 0, 0) / 1440.0;
          for (const Mark& m : exactMarks(s, page)) {
            ++marks;
            // The longitude is rounded to a millionth of a degree for the key, so the same natal
            // point computed anew each month falls into the same pair. Targets with equal
            // longitude share one.
            Pair& pair = pairs[{m.moving.value, std::llround(m.L * 1e6), m.angle}];
            pair.moving = m.moving, pair.L = m.L, pair.angle = m.angle;
            pair.days.insert(dateKey({d, month, year}));
            const auto f = [&](double jd) { return aspectSeparation(m.moving, m.L, m.angle, jd); };
            // The two hours on either side do not loosen the check: a root counts only if its date
            // on the clock is the page's day.
            const auto inDay = roots(f, jd0 - 2.0 / 24, jd1 + 2.0 / 24, 1.0 / 24);
            if (std::any_of(inDay.begin(), inDay.end(), [&](double jd) { return clockDate(jd) == CivilDate{d, month, year}; }))
              continue;
            ++wrongDay;
            // A wider search, used only to tell in the message where the library has the aspect.
            const auto near = roots(f, jd0 - 3, jd1 + 3, 1.0 / 24);
            if (wrongDay <= 10)
              std::printf("  mark on another day: %02d.%02d.%d %s, aspect %d to %.4f (chart %s); library exact %s\n", d,
                          month, year, bodyName(m.moving), m.angle, m.L, b.id,
                          near.empty() ? "none within 3 days" : dateText(near.front()).c_str());
          }
          if (moonYears) moonContacts(s, page, jd0, moon);
          // The ids are compared as pointers. That works because the births are copies of kBirths
          // entries and keep their pointers; an id built elsewhere with the same text would not
          // match.
          if (moonYears && b.id == kBirths[0].id) phase(page, d, month, year, jd0, phases);
        }
      }
    // Every exact moment of a marked pair inside the years (a day kept clear of each end).
    const double from = swe_julday(firstYear, 1, 2, 0, SE_GREG_CAL), to = swe_julday(lastYear, 12, 30, 0, SE_GREG_CAL);
    // Only pairs marked at least once in the years are followed; one that never got a mark does
    // not show up here.
    for (const auto& [key, pair] : pairs)
      for (double jd : roots([&](double t) { return aspectSeparation(pair.moving, pair.L, pair.angle, t); }, from, to, 1.0)) {
        ++exactMoments;
        // A day holds a date once however many lines marked it, so one mark is enough for each
        // exact moment of that date.
        if (pair.days.count(dateKey(clockDate(jd)))) continue;
        if (++unmarked <= 10)
          std::printf("  exact moment without its mark: %s (clock date %02d.%02d.%d) %s, aspect %d to %.4f (chart %s)\n",
                      dateText(jd).c_str(), clockDate(jd).day, clockDate(jd).month, clockDate(jd).year,
                      bodyName(pair.moving), pair.angle, pair.L, b.id);
      }
  }
  std::printf("1. exact-day marks [0], %d-%d, %zu charts, %s clock: %d marks, %d not on the library's day\n", firstYear,
              lastYear, births.size(), moscow ? "Moscow" : "Greenwich", marks, wrongDay);
  std::printf("   and the other way: %d exact moments of the pairs marked, %d without a mark on their clock day\n",
              exactMoments, unmarked);
  // Parts 2 and 3 have figures only on the Greenwich pass and only if the years reach 2025 or
  // 2026.
  if (moscow || moon.lines == 0) return;
  std::printf("2. Moon contacts in 2025-26 (as far as the years swept reach), %zu charts: %d minutes, %d not the "
              "library's moment rounded half even\n",
              births.size(), moon.lines, moon.off);
  std::printf("3. phase lines in 2025-26 (as far as the years swept reach): %d lines, %d not the library's minute; "
              "against the aspect calendar: %d compared, %d differ (calendar off the library: %d)\n",
              phases.lines, phases.offLibrary, phases.calendarCompared, phases.offCalendar, phases.calendarOffLibrary);
}

}  // namespace

int main(int argc, char** argv) {
  // The years count only when both are given; a single argument leaves 1950 to 2049.
  const int firstYear = argc > 2 ? std::atoi(argv[1]) : 1950, lastYear = argc > 2 ? std::atoi(argv[2]) : 2049;
  // The process id keeps runs side by side from deleting each other's folder, which
  // prepareFolder() empties first.
  const fs::path folder = fs::temp_directory_path() / ("month_page_agreement." + std::to_string(getpid()));
  if (!prepareFolder(folder)) {
    std::fprintf(stderr, "the program folder could not be prepared in %s\n", folder.c_str());
    return 1;
  }
  // A third argument 1..6 takes that chart alone (for runs side by side).
  std::vector<Birth> births(std::begin(kBirths), std::end(kBirths));
  // A number outside the range is drawn to its nearest end: 0 takes chart 1 and 9 takes chart 6.
  if (argc > 3) births = {kBirths[std::clamp(std::atoi(argv[3]), 1, 6) - 1]};
  sweep(firstYear, lastYear, false, births);
  sweep(firstYear, lastYear, true, births);
  voidEnds();
  fs::remove_all(folder);
  return 0;
}
