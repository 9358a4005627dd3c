/*
 * Computes the influences of one to twelve months and writes them as one HTML table, a row per
 * method and a column per month. LongTermPageChartOf first copies what the page needs out of the
 * chart store, and the rows work from that copy, the period, the orb tables and the ephemeris.
 * Progression, direction and transit rows yield keyed cells, which keyedColumns places month after
 * month so that an influence keeps its line; profections and equatorial arcs write their cells
 * directly. LongTermPageHtml clamps the period, joins the rows and returns the page as a string.
 */
#include "forecast/longterm/longtermpagewriter.h"

#include "chart/orbclasses.h"
#include "core/aspects.h"
#include "core/bodytables.h"
#include "core/chartsex.h"
#include "core/cp1251.h"
#include "core/htmltext.h"
#include "core/programfolder.h"
#include "core/bodies.h"
#include "core/timebase.h"
#include "core/universalmoment.h"
#include "core/words.h"
#include "forecast/longterm/equatorialarcs.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/longtermpage.h"
#include "forecast/longterm/slowtransitscan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace vm {
namespace {

// The keyed rows and the profections walk the angles in this order, so it also decides the order
// in which hits are found and placed.
constexpr auto kAngles = DegreesOfAspects({Aspect::Conjunction, Aspect::Semisextile, Aspect::Semisquare, Aspect::Sextile, Aspect::Square, Aspect::Trine, Aspect::Sesquiquadrate, Aspect::Quincunx, Aspect::Opposition});
constexpr double kMinute = 1.0 / 1440 / 36525;  // one minute in Julian centuries
constexpr double kDay = 1.0 / 36525;

// A point of a row: its natal longitude, its picture, the cusp it is (0: none) and the body
// it is (NoBody for a cusp).
struct PagePoint {
  double longitude = 0;
  const char* code = "";
  int cusp = 0;
  BodyIndex body = NoBody;
  bool missing = false;  // a body the ephemeris library cannot give: in no cell
};

// The picture of a body: Chiron, then the Sun .. Pluto by BodyIndex.
const char* bodyCode(BodyIndex b) {
  static constexpr BodyValues<const char*> kCodes = BodyValuesFrom<const char*>(
      body::Chiron, {"hir", "sun", "lun", "suz", "yuz", "mer", "ven", "mar", "jup", "sat", "urn", "nep", "plu"});
  return b >= body::Chiron && b <= body::Pluto ? kCodes[b] : "";
}

// Only Chiron can be marked missing here; every other body counts as present.
PagePoint bodyPoint(const LongTermPageChart& c, BodyIndex b) {
  return {c.longitudes[b], bodyCode(b), 0, b, b == body::Chiron && c.chironMissing};
}

const char* const kCuspCodes[13] = {"", "asc", "dva", "iii", "ic", "v", "vi",
                                    "dsc", "viii", "ix", "mc", "xi", "xii"};

PagePoint cuspPoint(const LongTermPageChart& c, int cusp) { return {c.cusps[cusp], kCuspCodes[cusp], cusp}; }

// The natal points of the progression row in the page's order (from 1; 0 unused): the bodies
// below, the cusps I..XII, Chiron.
constexpr BodyIndex kProgressionNatalBodies[] = {body::Moon,    body::Sun,     body::Mercury, body::Venus,
                                                 body::Mars,    body::Jupiter, body::Saturn,  body::Uranus,
                                                 body::Neptune, body::Pluto,   body::NorthNode, body::SouthNode};
// The position in this list is the natal number in the progression row's keys: bodies 1..12, cusps
// 13..24, Chiron 25. The moving points of that row are numbered by directionPoints instead, where
// Chiron is 8.
std::vector<PagePoint> progressionNatalPoints(const LongTermPageChart& c) {
  std::vector<PagePoint> p = {{}};
  for (BodyIndex b : kProgressionNatalBodies) p.push_back(bodyPoint(c, b));
  for (int n = 1; n <= 12; ++n) p.push_back(cuspPoint(c, n));
  p.push_back(bodyPoint(c, body::Chiron));
  return p;
}

// The points of the direction, profection and transit rows in the page's order (from 1; 0
// unused): the bodies below, then the cusps I..XII.
constexpr BodyIndex kDirectionBodies[] = {body::Moon, body::Sun, body::Mercury, body::Venus, body::Mars,
                                          body::Jupiter, body::Saturn, body::Chiron, body::Uranus, body::Neptune,
                                          body::Pluto, body::NorthNode, body::SouthNode};

// Bodies take 1..13 and cusps 14..25. The row functions use these bounds as plain numbers in their
// slices and loops, so a change to the body list has to be carried there too.
std::vector<PagePoint> directionPoints(const LongTermPageChart& c) {
  std::vector<PagePoint> p = {{}};
  for (BodyIndex b : kDirectionBodies) p.push_back(bodyPoint(c, b));
  for (int n = 1; n <= 12; ++n) p.push_back(cuspPoint(c, n));
  return p;
}

// The place of a body in the rows' order.
int directionPointOf(BodyIndex b) {
  // The body must be in the list: for any other the search stops at the end and the result is 14,
  // the number of cusp I.
  const auto* it = std::find(std::begin(kDirectionBodies), std::end(kDirectionBodies), b);
  return static_cast<int>(it - std::begin(kDirectionBodies)) + 1;
}
// The place of a body or a cusp in the rows' order (the number its cell keys carry).
int directionPointOf(TransitTarget t) {
  return t.isCusp() ? static_cast<int>(std::size(kDirectionBodies)) + t.cusp : directionPointOf(t.body);
}

const char* aspectCode(int angle) {
  switch (std::abs(angle)) {
    case 0: return "cnj";
    case 30: return "psx";
    case 45: return "pkv";
    case 60: return "sxt";
    case 90: return "kva";
    case 120: return "trn";
    case 135: return "ptk";
    case 150: return "kvi";
    case 180: return "opp";
    default: return "";
  }
}

double movingBodyLongitude(BodyIndex b, double T, const EphemerisSource& eph) {
  return eph.longitude(LibraryBodyOf(b), T);
}

std::string background(const LongTermPageChart& c, int angle) {
  // The conjunction belongs to neither colour group and keeps one fixed light green; the other
  // aspects take the light shade of the chart's harmonious or tense colour.
  switch (angle) {
    case 0: return "e0f0e0";
    case 30:
    case 60:
    case 120:
    case 150: return LightBackgroundOfColour(c.harmoniousColour);
    case 45:
    case 90:
    case 135:
    case 180: return LightBackgroundOfColour(c.tenseColour);
    default: return "ffffff";
  }
}

double orbDegrees(const OrbTable& t, int row, int angle) {
  // The table holds minutes of arc and the sign is dropped, so 90 and -90 both give 1.5 degrees. A
  // row or slot outside the table gives 0, and because the callers compare with a strict
  // less-than, nothing is ever within such an orb.
  const int slot = AspectSlotOfAngle(angle);
  if (row < 1 || row > OrbTable::kClasses || slot < 1 || slot > OrbTable::kSlots) return 0;
  return std::abs(t.at(row, slot)) / 60.0;
}

// The moving point passes over the target between the two positions (and not over the
// point opposite it, where the side changes as well).
bool crossed(double p1, double p2, double target) {
  // With the target at 10, positions 9 and 11 lie at -1 and +1, so the sign changes at distance 1:
  // a crossing. Positions 189 and 191 lie at 179 and -179, which also changes sign, but the
  // distance of 179 rules it out. A position exactly on the target makes the product 0 and does
  // not count.
  return Norm180(p1 - target) * Norm180(p2 - target) < 0 && AngularDistance(p1 - target) < 90;
}

// The day of the month on which a motion from p1 (day 1, 0:00) to p2 (the last day, 23:59:59)
// reaches the target, in proportion to the distances.
int proportionalDay(int days, double p1, double p2, double target) {
  // In a month of 30 days, distances of 1 degree before and 2 after give 30 * 1 / 3 + 1, day 11.
  // Call it only after crossed() has said yes: both distances are then above zero, so the division
  // is defined and the day stays within the month.
  const double d1 = AngularDistance(p1 - target), d2 = AngularDistance(p2 - target);
  return static_cast<int>(std::trunc(days * d1 / (d1 + d2) + 1));
}

// Moments of one month of the page, universal time.
struct MonthMoments {
  int month = 1, year = 2000, days = 31;
  // S is 0:00 on the 1st, E 23:59:59 on the last day, H 0:00 on the 15th, and nextS 0:00 on the
  // 1st of the following month. Progressions, directions and profections use S, E and H; transits
  // use S and nextS.
  double S = 0, E = 0, H = 0, nextS = 0;
};
MonthMoments momentsOf(int month, int year) {
  MonthMoments m;
  m.month = month;
  m.year = year;
  m.days = DaysInMonth(month, year);
  m.S = JulianCenturiesET(1, month, year, 0, 0, 0);
  m.E = JulianCenturiesET(m.days, month, year, 23, 59, 59);
  m.H = JulianCenturiesET(15, month, year, 0, 0, 0);
  // December has no month 13 to ask for, so its successor is January of the next year.
  m.nextS = month == 12 ? JulianCenturiesET(1, 1, year + 1, 0, 0, 0) : JulianCenturiesET(1, month + 1, year, 0, 0, 0);
  return m;
}

std::string pictures(const char* moving, const char* letter, int angle, const char* natal, const char* gap) {
  return std::string("<img src=image/") + moving + "y.gif>" + gap + letter + "<img src=image/" + aspectCode(angle) +
         "y.gif><img src=image/" + natal + "y.gif>";
}

const std::string kSmallGap = "<font style=\"font-size:4px\">&nbsp;</font>";
const std::string kArialGap = "<font style=\"font-size:6px\" face=arial>&nbsp;</font>";

std::string cellStart(const std::string& bg) { return "<tr><td align=center height=16 bgcolor=#" + bg + ">"; }
std::string barCell(const std::string& bg) { return cellStart(bg) + "&nbsp;</td></tr>"; }
// Day 0 means that the aspect does not become exact in the month; the cell then shows its symbols
// without a number.
std::string dayText(int d) { return d > 0 ? std::to_string(d) : std::string(); }

// The symbol cell of the progression row (its closing "</font>" belongs to it) and of the
// direction and profection rows.
std::string progressionCell(const std::string& bg, const char* moving, int angle, const char* natal, int d) {
  return cellStart(bg) + pictures(moving, Ru("п").c_str(), angle, natal, kSmallGap.c_str()) + kSmallGap + Ru("н") +
         "&nbsp;</font><font color=red>" + dayText(d) + "</td></tr>";
}
std::string directionCell(const std::string& bg, const char* moving, int angle, const char* natal, int d) {
  return cellStart(bg) + pictures(moving, Ru("п").c_str(), angle, natal, kSmallGap.c_str()) + kSmallGap + Ru("н") +
         "&nbsp;<font color=red>" + dayText(d) + "</td></tr>";
}

// A keyed row: the hits of each month placed on the lines of the month before.
std::string keyedColumns(const LongTermPagePeriod& period,
                         const std::function<std::vector<std::string>(int i, const MonthMoments&)>& hitsOf) {
  std::string html;
  // Empty for the first month, so its hits fill the lines from the top in the order they were
  // found.
  SlotList previous;
  for (int i = 1; i <= period.months; ++i) {
    const auto [m, y] = PageMonthOf(period, i);
    const SlotList placed = PlaceMonthCells(previous, hitsOf(i, momentsOf(m, y)));
    html += MonthColumnHtml(placed);
    // Each placement looks back at the one just made, so the months have to be worked through in
    // calendar order.
    previous = placed;
  }
  return html;
}

// In the first and last column an influence is spelled out even without a crossing, so a bar that
// reaches the edge of the page can still be identified.
bool edgeMonth(const LongTermPagePeriod& p, int i) { return i == 1 || i == p.months; }

// Rows of the progression orbs: natal planets by the class of the moving point (Moon ..
// Saturn, each with a class of its own), natal cusps and Chiron by their own class.
int progressionOrbRow(const PagePoint& moving, const PagePoint& natal) {
  if (natal.cusp) return OrbRowOf(OrbClassOfCusp(natal.cusp));
  if (natal.body == body::Chiron) return OrbRowOf(OrbPointClass::Chiron);
  // Natal planets and nodes take the orb of the moving body, and value() demands that it has a
  // class; this holds for Moon .. Saturn, the bodies the progression row moves.
  return OrbRowOf(MovingClassOfPlanet(moving.body.value).value());
}

// Rows of the direction orbs: every body by the first row, the cusps by their class.
int directionOrbRow(const PagePoint& natal) { return natal.cusp ? OrbRowOf(OrbClassOfCusp(natal.cusp)) : 1; }

// The keyed hits of one month of a progression or direction row.
std::vector<std::string> movingHits(const LongTermPageChart& c, const LongTermPagePeriod& period, int i,
                                    const MonthMoments& mm, const std::vector<PagePoint>& moving,
                                    const std::vector<PagePoint>& natal,
                                    const std::function<double(int j, double T)>& positionAt,
                                    const std::function<double(int j, int n, int angle)>& orbOf, bool progression) {
  std::vector<std::string> hits;
  for (std::size_t j = 1; j < moving.size(); ++j) {
    if (moving[j].missing) continue;
    // The two ends of the month tell whether the aspect becomes exact and on which day; the
    // position on the 15th tells whether it is within orb at all.
    const double p1 = positionAt(static_cast<int>(j), mm.S), p2 = positionAt(static_cast<int>(j), mm.E),
                 p3 = positionAt(static_cast<int>(j), mm.H);
    for (std::size_t n = 1; n < natal.size(); ++n) {
      // Cusps are passed over in a chart without houses, as is a natal body the ephemeris could
      // not give.
      if ((natal[n].cusp && !HasHouses(c.houseSystem)) || natal[n].missing) continue;
      for (int a : kAngles) {
        const double orb = orbOf(static_cast<int>(j), static_cast<int>(n), a);
        // An aspect can be met on either side of the natal point: 350 with an angle of 30 gives 20
        // and 320. For 0 and 180 both sides are the same place.
        const double plus = Norm360(natal[n].longitude + a), minus = Norm360(natal[n].longitude - a);
        // Being within orb on the 15th is required even when the aspect is crossed during the
        // month, so a zero orb switches the aspect off.
        if (!(AngularDistance(p3 - plus) < orb || AngularDistance(p3 - minus) < orb)) continue;
        int d = 0;
        const bool crossPlus = crossed(p1, p2, plus), crossMinus = crossed(p1, p2, minus);
        if (crossPlus) d = proportionalDay(mm.days, p1, p2, plus);
        // If both sides are crossed, the day of this one replaces the other. For 0 and 180 nothing
        // changes, since the two targets coincide.
        if (crossMinus) d = proportionalDay(mm.days, p1, p2, minus);
        const std::string bg = background(c, a);
        const std::string key = PageCellKey(static_cast<int>(j), a, static_cast<int>(n));
        // A crossing shows the symbols with its day, an edge month the symbols without one if
        // nothing is crossed, and other months a bar of the same colour. All three carry the key,
        // which is what keeps the influence on its line.
        if (crossPlus || crossMinus || edgeMonth(period, i))
          hits.push_back(key + (progression ? progressionCell(bg, moving[j].code, a, natal[n].code, d)
                                            : directionCell(bg, moving[j].code, a, natal[n].code, d)));
        else
          hits.push_back(key + barCell(bg));
      }
    }
  }
  return hits;
}

// A day after birth stands for a year of life. Thirty years are 0.3 century; divided by 365.25 and
// counted in days of 1/36525 century, that is 30 days after birth.
double progressedT(const LongTermPageChart& c, double T) { return c.birthT + (T - c.birthT) / 365.25; }

// The transit orb row of a point, transiting or natal.
int transitOrbRow(const PagePoint& point) {
  // The cusp is tested first because a cusp's body is NoBody, which has no orb class to look up.
  return OrbRowOf(point.cusp ? OrbClassOfCusp(point.cusp) : OrbClassOfBody(point.body));
}
// The natal points the transit rows test: every body of the rows but the Moon, the
// Ascendant and the cusps II and VI.
constexpr TransitTarget kTransitNatalPoints[] = {
    {body::Sun},     {body::Mercury}, {body::Venus},   {body::Mars},      {body::Jupiter},
    {body::Saturn},  {body::Chiron},  {body::Uranus},  {body::Neptune},   {body::Pluto},
    {body::NorthNode}, {body::SouthNode}, {NoBody, 1}, {NoBody, 2}, {NoBody, 6}};

// Labels of the cusps in the equatorial-arc entries.
const char* const kArcCuspLabels[13] = {"", "As", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

std::string arcEntry(bool direct, char mark, int cusp, int angle, BodyIndex planet) {
  std::string e = "<tr><td align=center><font face=arial style=\"font-size:13px\"><font face=verdana>";
  e += mark;
  e += "</font> ";
  const std::string aspect = std::string("<img src=image/") + aspectCode(angle) + ".gif>";
  const std::string body = std::string("<img src=image/") + bodyCode(planet) + ".gif>";
  const std::string label = std::string("<b>") + kArcCuspLabels[cusp] + "</b>";
  // The order tells the two kinds apart: a direct arc reads cusp, aspect, planet and a converse
  // one planet, aspect, cusp.
  if (direct)
    e += label + "</font>" + aspect + body;
  else
    e += body + aspect + label;
  return e + "</td></tr>";
}

}  // namespace

namespace {
// A whole number typed in a field, surrounding blanks allowed; nothing for any other text.
std::optional<int> typedNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Six digits at most keep the value well inside an int. A sign or a decimal point fails the
  // digit test below, so negative numbers are refused as text.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}
}  // namespace

int PageFirstMonth(int itemIndex, std::string_view typed, int fallback) {
  // A picked list item wins over the typed text, item 0 being January. Any other index, such as
  // -1, leaves the choice to the typed number and then to the fallback.
  if (itemIndex >= 0 && itemIndex < 12) return itemIndex + 1;
  const auto n = typedNumber(typed);
  return n && *n >= 1 && *n <= 12 ? *n : fallback;
}

int PageYear(std::string_view typed, int currentYear) {
  const auto n = typedNumber(typed);
  return n && *n >= 1 && *n <= 3000 ? *n : currentYear;
}

std::string PageLastMonthLabel(const LongTermPagePeriod& period) {
  // The length is clamped as the page itself clamps it, so the label agrees with the last column.
  // Four months from 11.2013 give 02.2014.
  const auto [m, y] = PageMonthOf(period, std::clamp(period.months, 1, 12));
  return PadTwoDigits(std::to_string(m)) + "." + std::to_string(y);
}

std::array<int, 2> PageMonthOf(const LongTermPagePeriod& period, int i) {
  // Months of the period count from 1. The third month from 11.2013 first comes out as 13 and is
  // carried over to 1.2014.
  int m = period.firstMonth + i - 1, y = period.firstYear;
  while (m > 12) {
    m -= 12;
    ++y;
  }
  return {m, y};
}

// Each planet, cusp and angle yields a direct and a converse arc; a key turns the arc into a
// moment, and the moment picks the month's cell. Entries within a cell therefore stand in the
// order of the loops, not by date.
std::array<std::string, 12> PageEquatorialArcCells(const LongTermPageChart& c, double T0, int months,
                                                   const EphemerisSource& eph) {
  std::array<std::string, 12> cells;
  months = std::clamp(months, 1, 12);
  EquatorialArcChart chart;
  chart.birthT = c.birthT;
  chart.birthArmc = c.birthArmc;
  chart.birthPlace = c.birthPlace;
  chart.longitudes = c.longitudes;
  chart.latitudes = c.latitudes;
  chart.marks = SignificanceChart{c.longitudes, c.cusps, c.sex};
  const CivilDateTime first = UniversalMomentOf(T0);
  // The month after the period, counted from 0 so that division carries the year. November with 4
  // months gives 14, which is March (14 % 12 + 1) of the next year (14 / 12).
  const int endMonth = first.month - 1 + months;
  const double tTo = JulianCenturiesET(1, endMonth % 12 + 1, first.year + endMonth / 12, 0, 0, 0);
  // When the whole period lies before the birth, the arcs are counted back from it instead of
  // forward.
  const bool forward = tTo > c.birthT;
  auto place = [&](double C, bool direct, int cusp, int angle, BodyIndex planet) {
    // The period is half open: its first instant belongs to it, the start of the month after it
    // does not. The test also has to come before the cell is chosen, since it keeps the month
    // number inside the array.
    if (!(T0 <= C && C < tTo)) return;
    const int k = CalendarMonthOfPeriod(T0, C);
    std::string& cell = cells[k - 1];
    if (!cell.empty()) cell += "<tr><td height=6><img src=6h.gif></td></tr>";
    cell += arcEntry(direct, CuspContactMark(chart.marks, cusp, angle, planet), cusp, angle, planet);
  };
  auto moment = [&](double arc, double key) {
    // T counts centuries, so one unit of arc and key together is one year: a sum of 35.5 lands
    // 35.5 years from birth.
    return forward ? c.birthT + (arc + key) / 100 : c.birthT - (arc + key) / 100;
  };
  for (BodyIndex planet : body::Planets()) {
    const bool node = body::IsNode(planet);
    for (int cusp = 1; cusp <= 12; ++cusp)
      for (int angle : kArcAngles) {
        // The nodes are taken in conjunction only.
        if (node && angle != 0) continue;
        // An arc that reaches kArcLimit is left out, the direct and the converse one each on its
        // own.
        const ArcPair arcs = EquatorialArc(chart, cusp, angle, planet, eph);
        if (arcs.direct < kArcLimit)
          place(moment(arcs.direct, ForwardArcKey(chart, arcs.direct)), true, cusp, angle, planet);
        if (arcs.converse < kArcLimit) {
          // A converse arc is dated twice, with the forward and the backward key, and so can
          // appear in two different months; a direct arc is dated with the forward key alone.
          place(moment(arcs.converse, ForwardArcKey(chart, arcs.converse)), false, cusp, angle, planet);
          place(moment(arcs.converse, BackwardArcKey(chart, arcs.converse)), false, cusp, angle, planet);
        }
      }
  }
  return cells;
}

std::string ProgressionRowColumns(const LongTermPageChart& c, const LongTermPagePeriod& period, const OrbTable& xg,
                                  const EphemerisSource& eph) {
  const std::vector<PagePoint> natal = progressionNatalPoints(c);
  const std::vector<PagePoint> points = directionPoints(c);
  // The slice keeps the unused entry 0, so indices 1..7 still agree with the numbers the keys
  // carry.
  const std::vector<PagePoint> moving(points.begin(), points.begin() + 8);  // Moon .. Saturn
  // The page's month is real time; only here is it turned into the progressed moment at which the
  // body's position is read.
  auto position = [&](int j, double T) { return movingBodyLongitude(moving[j].body, progressedT(c, T), eph); };
  auto orb = [&](int j, int n, int a) { return orbDegrees(xg, progressionOrbRow(moving[j], natal[n]), a); };
  return keyedColumns(period, [&](int i, const MonthMoments& mm) {
    return movingHits(c, period, i, mm, moving, natal, position, orb, true);
  });
}

std::string DirectionRowColumns(PageDirection kind, const LongTermPageChart& c, const LongTermPagePeriod& period,
                                const OrbTable& xg) {
  const std::vector<PagePoint> points = directionPoints(c);
  // Entry 0 and the thirteen bodies: the cusps receive aspects in this row but are not moved
  // themselves.
  const std::vector<PagePoint> moving(points.begin(), points.begin() + 14);
  auto position = [&](int j, double T) {
    // 100 degrees a century is one degree a year; before birth the difference is negative and the
    // points move backwards.
    if (kind == PageDirection::OneDegree) return Norm360(points[j].longitude + 100 * (T - c.birthT));
    // The way of the progressed Sun from its natal place is added to each point. Norm180 takes it
    // across 0 Aries without a jump: a progressed 5 against a natal 350 gives 15, not -345.
    return Norm360(points[j].longitude + Norm180(EphemerisLongitude(body::Sun, progressedT(c, T)) - c.longitudes[body::Sun]));
  };
  // The orb depends on the natal point alone, so the moving index goes unused.
  auto orb = [&](int, int n, int a) { return orbDegrees(xg, directionOrbRow(points[n]), a); };
  return keyedColumns(period, [&](int i, const MonthMoments& mm) {
    return movingHits(c, period, i, mm, moving, points, position, orb, false);
  });
}

std::string ProfectionRowColumns(const LongTermPageChart& c, const LongTermPagePeriod& period) {
  const std::vector<PagePoint> points = directionPoints(c);
  std::string html;
  for (int i = 1; i <= period.months; ++i) {
    const auto [m, y] = PageMonthOf(period, i);
    const MonthMoments mm = momentsOf(m, y);
    // Profections carry no keys: each month lists its own crossings from the top, and no influence
    // holds a line from one month to the next.
    html +=
        "<td valign=top><table width=100% cellpadding=0 cellspacing=0><tbody style=\"font-family:tahoma;"
        "font-size:9px\">";
    for (int j = 1; j <= 13; ++j) {
      if (points[j].missing) continue;
      // 3000 degrees a century are 30 a year, one sign, or 2.5 a month.
      auto at = [&](double T) { return Norm360(points[j].longitude + 3000 * (T - c.birthT)); };
      const double p1 = at(mm.S), p2 = at(mm.E), p3 = at(mm.H);
      for (int n = 1; n <= 25; ++n) {
        const bool cusp = points[n].cusp != 0;
        if ((cusp && !HasHouses(c.houseSystem)) || points[n].missing) continue;
        for (int a : kAngles) {
          // Cusps are shown for the conjunction only, and bodies for 0, 60, 90, 120 and 180. A
          // point's aspects to its own natal place are the exception: there all the angles may
          // appear.
          const bool mayShow = a == 0 || (!cusp && a != 30 && a != 45 && a != 135 && a != 150) || n == j;
          if (!mayShow) continue;
          const double plus = Norm360(points[n].longitude + a), minus = Norm360(points[n].longitude - a);
          // The two sides of an aspect make separate cells here, each with its own day, whereas
          // the keyed rows join them in one hit.
          if (crossed(p1, p2, plus) && AngularDistance(p3 - plus) < 9)
            html += directionCell(background(c, a), points[j].code, a, points[n].code,
                                  proportionalDay(mm.days, p1, p2, plus));
          // For 0 and 180 this side is the same place as the other one, and the crossing would be
          // listed twice.
          if (a > 0 && a < 180 && crossed(p1, p2, minus) && AngularDistance(p3 - minus) < 9)
            html += directionCell(background(c, a), points[j].code, a, points[n].code,
                                  proportionalDay(mm.days, p1, p2, minus));
        }
      }
    }
    // The closing spacer row is written for every month, so a column without crossings still has
    // content.
    html += "<tr height=2><td><img src=6.gif></td></tr></table></td>";
  }
  return html;
}

std::string TransitRowColumns(BodyIndex body, const LongTermPageChart& c, const LongTermPagePeriod& period,
                              const OrbTable& xz, const EphemerisSource& eph) {
  const std::vector<PagePoint> points = directionPoints(c);
  // One number serves twice: as the index into points and as the moving point of the cell keys.
  const int row = directionPointOf(body);
  const char* code = points[row].code;
  auto at = [&](double T) { return movingBodyLongitude(body, T, eph); };
  return keyedColumns(period, [&](int i, const MonthMoments& mm) {
    std::vector<std::string> hits;
    // A body the library cannot give in the month transits nothing.
    if (EphemerisAbsence(body, mm.S) || EphemerisAbsence(body, mm.nextS)) return hits;
    // The month ends at the start of the next one, not at its last second, so neighbouring months
    // share their boundary and no crossing falls between them.
    const double p1 = at(mm.S), p2 = at(mm.nextS);
    // The motion over four minutes gives the direction at each end of the month. Opposite signs
    // mean that the body has turned in between, and such a month is spelled out further down.
    const double motion = Norm180(at(mm.S + 4 * kMinute) - p1);
    const double nextMotion = Norm180(at(mm.nextS + 4 * kMinute) - p2);
    const bool turns = motion * nextMotion < 0;
    std::vector<double> daily;  // 0:00 of days 1..32, read when a crossing needs its day
    // The daily positions are worked out at most once a month, at the first crossing that needs
    // them, and then shared by the remaining targets and angles.
    auto dayOfCrossing = [&](double target) {
      if (daily.empty())
        for (int d = 1; d <= 32; ++d) daily.push_back(at(mm.S + (d - 1) * kDay));
      // Day d runs from daily[d - 1] to daily[d], and the first day with a crossing wins. The
      // result is 0 when no daily step shows one.
      for (int d = 1; d <= 31; ++d)
        if (crossed(daily[d - 1], daily[d], target)) return d;
      return 0;
    };
    for (TransitTarget target : kTransitNatalPoints) {
      const int n = directionPointOf(target);
      if ((points[n].cusp && !HasHouses(c.houseSystem)) || points[n].missing) continue;
      for (int a : kAngles) {
        const double o1 = orbDegrees(xz, transitOrbRow(points[row]), a);
        const double o2 = orbDegrees(xz, transitOrbRow(points[n]), a);
        // A zero orb on either side drops the aspect, although only one of the two values is used
        // as the orb below.
        if (o1 == 0 || o2 == 0) continue;
        // A natal body takes the transiting body's orb, a cusp its own.
        const double orb = points[n].cusp ? o2 : o1;
        const double plus = Norm360(points[n].longitude + a), minus = Norm360(points[n].longitude - a);
        const bool crossPlus = crossed(p1, p2, plus), crossMinus = crossed(p1, p2, minus);
        // Being within orb at either end of the month is enough, unlike in movingHits, which looks
        // at the 15th; a crossing counts whatever the orb.
        const bool hit = AngularDistance(p1 - plus) < orb || AngularDistance(p2 - plus) < orb ||
                         AngularDistance(p1 - minus) < orb || AngularDistance(p2 - minus) < orb || crossPlus ||
                         crossMinus;
        if (!hit) continue;
        const std::string bg = background(c, a);
        std::string cell = PageCellKey(row, a, n);
        if (crossPlus || crossMinus) {
          // The plus side is asked first and the minus side only if that gave no day. When the
          // daily steps show no crossing for either, the last day of the month is printed.
          int d = crossPlus ? dayOfCrossing(plus) : 0;
          if (d == 0 && crossMinus) d = dayOfCrossing(minus);
          if (d == 0) d = mm.days;
          cell += cellStart(bg) + pictures(code, Ru("т").c_str(), a, points[n].code, "") + kArialGap + Ru("н") +
                  "&nbsp;<font color=red>" + std::to_string(d) + "</td></tr>";
        } else if (edgeMonth(period, i) || turns) {
          // An edge month, or one in which the body turns, shows the symbols without a day; the
          // plain bar is left for months that merely continue the influence.
          cell += cellStart(bg) + pictures(code, Ru("т").c_str(), a, points[n].code, kSmallGap.c_str()) +
                  kArialGap + Ru("н") + "</td></tr>";
        } else {
          cell += barCell(bg);
        }
        hits.push_back(std::move(cell));
      }
    }
    return hits;
  });
}

std::string LongTermPageHtml(const LongTermPageChart& c, const LongTermPagePeriod& requested, const OrbTable& xg,
                             const OrbTable& xz, const EphemerisSource& eph) {
  LongTermPagePeriod period = requested;
  // The limit of twelve matches the fixed array of arc cells. All rows get this clamped copy, so
  // their column counts agree with the headings.
  period.months = std::clamp(period.months, 1, 12);
  const std::string crlf = "\r\n";
  const std::string title = Ru("Таблица долгосрочных астрологических влияний");
  auto monthName = [](int m) {
    std::string name;
    MonthName(m, name);
    return name;
  };
  std::string html = "<html><head><title>" + title +
                     "</title><META content=\"text/html; charset=windows-1251\" http-equiv=Content-Type><style>" +
                     crlf + "<!--" + crlf + "@page Section1" + crlf + "{size:841.9pt 595.3pt;" + crlf +
                     "mso-page-orientation:landscape;" + crlf + "margin:70.9pt 1.0cm 42.55pt 36.85pt;" + crlf +
                     "mso-header-margin:35.45pt;" + crlf + "mso-footer-margin:35.45pt;" + crlf +
                     "mso-paper-source:0;}" + crlf + "div.Section1" + crlf + "{page:Section1;}" + crlf + "-->" +
                     crlf + "</style>" + crlf + "</head><body leftmargin=2>" + crlf;
  // The chart's name is the user's text: markup characters in it are shown, not obeyed.
  const std::string name = HtmlEscaped(c.name);
  html += "<div class=Section1><div align=center><font face=times style=\"font-size:11pt\"><B>" + name +
          "</B></FONT><br><table><tr><td><font face=\"courier new\" style=\"font-size:11pt\">" + title +
          "</td></tr></table><table border=1 cellspacing=0 cellpadding=2><tbody style=\"font-size:13px;"
          "font-family:arial\"><tr align=center bgcolor=#ffffee><td>" +
          Ru("Месяц<br>Год") + "</td>";
  for (int i = 1; i <= period.months; ++i) {
    const auto [m, y] = PageMonthOf(period, i);
    html += "<td width=100><font face=arial>&nbsp;" + monthName(m) + "&nbsp;</font><br>" + std::to_string(y) + "</td>";
  }
  // Equatorial arcs are measured to cusps, so without houses the row is left out altogether; the
  // other rows stay and skip their cusps.
  if (HasHouses(c.houseSystem)) {
    // The start of the first column, from which the arc cells count their months.
    const double T0 = JulianCenturiesET(1, period.firstMonth, period.firstYear, 0, 0, 0);
    const auto arcs = PageEquatorialArcCells(c, T0, period.months, eph);
    html += Ru("</tr><tr align=center><td valign=top>Экв. дуги</td>");
    for (int i = 0; i < period.months; ++i)
      html += "<td valign=top><table cellspacing=0 cellpadding=0><tr><td height=2><img src=6.gif></td></tr>" +
              arcs[i] + "</td></tr></table></td>";
  }
  html += Ru("</tr><tr align=center><td valign=top>Прогрессии<br><font face=tahoma "
             "style=\"font-size:8pt\"><img src=6h.gif><br>сутки <font face=arial>=</font> год<br></td>") +
          ProgressionRowColumns(c, period, xg, eph) + "</tr>";
  const std::string directions = Ru(
      "</tr><tr align=center><td valign=top><font face=arial style=\"font-size:12px\">Символические<font "
      "style=\"font-size:13px\">");
  html += directions +
          Ru("<br>дирекции<br><font face=tahoma style=\"font-size:11px\"><img src=8h.gif width=90><br>1<font "
             "face=verdana>&deg;</font> <font face=arial>= </font> 1 год<br></td>") +
          DirectionRowColumns(PageDirection::OneDegree, c, period, xg) + "</tr>";
  html += directions +
          Ru("<br>дирекции<br><font face=tahoma style=\"font-size:11px\"><img src=8h.gif width=90><br>суточный "
             "пробег<br>Солнца <font face=arial>=</font> 1 год<br></td>") +
          DirectionRowColumns(PageDirection::SolarArc, c, period, xg) + "</tr>";
  html += Ru("</tr><tr align=center><td valign=top><font face=arial style=\"font-size:13px\">Префекции<br><img "
             "src=4h.gif width=90><br><font face=tahoma style=\"font-size:11px\">30&deg; <font face=arial>=</font> 1 "
             "год<br><font face=tahoma style=\"font-size:13px\"><br>") +
          ProfectionCycleText(period.firstMonth, period.firstYear, c.birthMonth, c.birthYear) + "</td>" +
          ProfectionRowColumns(c, period) + "</tr>";
  struct TransitRow {
    BodyIndex body;
    const char* genitive;
  };
  static constexpr TransitRow kTransitRows[] = {{body::Jupiter, "Юпитера"}, {body::Saturn, "Сатурна"},
                                                {body::Chiron, "Хирона"},   {body::Uranus, "Урана"},
                                                {body::Neptune, "Нептуна"}, {body::Pluto, "Плутона"}};
  // Each call places its lines afresh, so one body's influences do not push another's down. The
  // order of the table above is the order of the rows.
  for (const TransitRow& r : kTransitRows)
    html += Ru("</tr><tr align=center><td valign=top><font face=arial style=\"font-size:13px\">Транзиты<br>") +
            Ru(r.genitive) + "</td>" + TransitRowColumns(r.body, c, period, xz, eph) + "</tr>";
  html += Ru("<tr align=center bgcolor=#ffffee><td><font face=arial style=\"font-size:13px\">Месяц<br>Год</td>");
  for (int i = 1; i <= period.months; ++i) {
    const auto [m, y] = PageMonthOf(period, i);
    html += "<td><font face=arial style=\"font-size:13px\">&nbsp;" + monthName(m) +
            "&nbsp;</font><font face=tahoma style=\"font-size:13px\"><br>" + std::to_string(y) + "</td>";
  }
  html += "</tr></table></div></body></html>" + crlf;
  return html;
}

LongTermPageChart LongTermPageChartOf(const ChartStore& s, const ChartData& d) {
  LongTermPageChart c;
  c.name = d.name;
  c.birthT = s.currentChartT;
  c.birthArmc = s.chartArmc;
  // The place is built from the degrees and minutes of latitude; the longitude is not passed on.
  c.birthPlace = EarthPlace{d.coordinates.latDeg, d.coordinates.latMin};
  c.birthMonth = d.moment.month;
  c.birthYear = d.moment.year;
  c.sex = SexOf(d.recordKind);
  c.houseSystem = s.houseSystemInUse;
  for (BodyIndex b : body::Planets()) {
    c.longitudes[b] = s.positions.longitude[b];
    // The Sun and the nodes lie on the ecliptic by definition, so their latitude is set to 0
    // whatever the store holds.
    const bool flat = b == body::Sun || body::IsNode(b);
    c.latitudes[b] = flat ? 0 : s.positions.latitude[b];
  }
  c.longitudes[body::Chiron] = s.positions.longitude[body::Chiron];
  // bodyPoint hands this mark on, and the rows then skip Chiron both as a moving and as a natal
  // point.
  c.chironMissing = s.positions.missing[body::Chiron];
  // Cusp numbers are used directly as indices, 1..12; entry 0 is not filled.
  for (int n = 1; n <= 12; ++n) c.cusps[n] = s.positions.cusp[n];
  c.harmoniousColour = s.settings.colours.harmonious;
  c.tenseColour = s.settings.colours.tense;
  return c;
}

std::filesystem::path LongTermPagePath() { return ProgramFolder::path("long.htm"); }

}  // namespace vm
