/*
 * Decides whether a planet in aspect to a cusp earns a '*' or a '-'. CuspContactMark groups the
 * angle into one of four columns, looks up the houses that matter for that cusp and planet, and
 * gives the star when the planet signifies at least one of them by standing in it or ruling its
 * cusp. The rules are short texts, parsed into a table on first use. The sign and house functions
 * also serve PlanetElementLine, which lists a planet's houses.
 */
#include "forecast/longterm/housesignificance.h"

#include "core/bodyrows.h"
#include "core/bodytables.h"
#include "core/timebase.h"

#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace vm {
namespace {

// The houses of one cell of the rule table. A cell may name other houses for a woman's
// chart (the Sun and Mars standing for the men of her life) than for every other chart.
struct RuleCell {
  std::vector<int> womanHouses;
  std::vector<int> otherHouses;
};

// Columns of the rule table by the aspect: conjunction; quincunx; the soft aspects
// (semisextile, sextile, trine); the hard ones (semisquare, square, sesquiquadrate,
// opposition).
enum class AngleColumn : int { Conjunction = 0,
                               // The values index the four cells of a rule row, so they must keep
                               // the order of RuleRow::cells; None has to be turned away before
                               // any lookup.
                               Quincunx = 1,
                               Soft = 2,
                               Hard = 3,
                               None = -1 };

// The sign, which tells the side of the aspect, is dropped: 60 and -60 share a column. An angle
// not listed gives None, hence the mark '-'.
AngleColumn columnOfAngle(int angle) {
  switch (std::abs(angle)) {
    case 0: return AngleColumn::Conjunction;
    case 150: return AngleColumn::Quincunx;
    case 30:
    case 60:
    case 120: return AngleColumn::Soft;
    case 45:
    case 90:
    case 135:
    case 180: return AngleColumn::Hard;
    default: return AngleColumn::None;
  }
}

// Takes numbers and commas only: strtol does not advance over a letter, and the loop would not
// end. An empty text gives no houses.
std::vector<int> parseHouses(const char* text) {
  std::vector<int> houses;
  while (*text) {
    char* end = nullptr;
    houses.push_back(static_cast<int>(std::strtol(text, &end, 10)));
    text = *end == ',' ? end + 1 : end;
  }
  return houses;
}

// A cell written as "1,5,7" (every chart), "" (no house), or "F1,6,7,8|1,6,8" (a woman's
// chart before the bar, every other chart after it).
RuleCell parseCell(const char* text) {
  RuleCell cell;
  if (text[0] != 'F') {
    cell.womanHouses = cell.otherHouses = parseHouses(text);
    return cell;
  }
  std::string s(text + 1);
  // An empty part after the bar leaves no houses, so "F1,5,7|" can mark a woman's chart only.
  const size_t bar = s.find('|');
  cell.womanHouses = parseHouses(s.substr(0, bar).c_str());
  cell.otherHouses = parseHouses(s.substr(bar + 1).c_str());
  return cell;
}

struct RuleRow {
  int cusp;
  std::initializer_list<int> planets;
  const char* cells[4];  // conjunction, quincunx, soft, hard
};

constexpr const char* kEighth = "1,3,4,5,6,7,8,10";
constexpr std::initializer_list<int> kAll = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// The houses that an aspect of a planet to a cusp must touch to count.
const RuleRow kRules[] = {
    {1, {1}, {"F1,5,7|", "F1,5,7|", "F1,5,7|", "F1,5,7|"}},
    {1, {2, 6}, {"1,5,7", "1,5,7", "1,5,7", "1,5,7"}},
    {1, {3, 8}, {"7", "7", "7", "7"}},
    {1, {4}, {"1,6,8,12", "1,6,8,12", "1,6,8,12", "1,6,8,12"}},
    {1, {5}, {"1,9", "1,9", "1,9", "1,9"}},
    {1, {7}, {"F1,6,7,8|1,6,8", "F1,6,7,8|1,6,8", "F1,7|", "1,6,8"}},
    {1, {9}, {"1,6,8,12", "1,6,8,12", "1,8", "1,6,8,12"}},
    {1, {10}, {"1,6,7,8,12", "1,6,7,8,12", "", "1,6,7,8,12"}},
    {1, {11}, {"1,12", "1,12", "", "1,12"}},
    {1, {12}, {"1,6,8,12", "1,6,8,12", "", "1,6,8,12"}},
    {2, kAll, {"1,2", "1,2", "1,2", "1,2"}},
    {3, {1, 2, 3, 5, 6, 8, 10, 11}, {"", "", "", ""}},
    {3, {4, 7, 9, 12}, {"3,8", "3,8", "", "3,8"}},
    {4, {1, 3}, {"", "1,4", "1,4", ""}},
    {4, {2}, {"1,4,8", "1,4,8", "1,4", "1,4,8"}},
    {4, {4}, {"1,4,8,10", "1,4,8,10", "", "1,4,8,10"}},
    {4, {5}, {"1,4", "1,4", "1,4", "1,4"}},
    {4, {6}, {"", "", "", ""}},
    {4, {7}, {"1,4,8,9,10", "1,4,8,9,10", "1,4,9", "1,4,8,9,10"}},
    {4, {8}, {"", "1,4,9", "1,4,9", ""}},
    {4, {9, 12}, {"1,4,8,10", "1,4,8,10", "1,4", "1,4,8,10"}},
    {4, {10, 11}, {"1,4,9", "1,4,9", "1,4,9", "1,4,9"}},
    {5, {1, 2, 3, 5, 6, 8, 11}, {"1,5,7", "1,5,7", "1,5,7", "5,7,8"}},
    {5, {4}, {"5,7,8", "5,7,8", "1,5,7", "5,7,8"}},
    {5, {7, 9, 10, 12}, {"1,5,7,8", "1,5,7,8", "1,5,7", "5,7,8"}},
    {6, kAll, {"1,6,8,10,12", "1,6,10", "1,6,10", "1,6,8,10,12"}},
    {7, {1, 5, 8, 10}, {"1,4,5,7,10", "1,4,5,7,10", "1,4,5,7,10", "1,4,5,7,10"}},
    {7, {2, 6}, {"1,4,5,7", "1,4,5,7", "1,4,5,7", "1,4,5,7"}},
    {7, {3}, {"1,4,5,7", "1,4,5,7", "1,4,5,7", ""}},
    {7, {4}, {"1,4,5,7,10", "1,4,5,7,10", "", "1,4,5,7,8,10"}},
    {7, {7, 9, 12}, {"1,4,5,7,10", "1,4,5,7,10", "1,4,5,7,10", "1,4,5,7,8,10"}},
    {7, {11}, {"1,4,5,7,10", "1,4,5,7,10", "1,4,5,7", "1,4,5,7,10"}},
    {8, {1, 8, 12}, {kEighth, kEighth, "1,2,8,10", kEighth}},
    {8, {2, 3, 4, 6, 7, 10, 11}, {kEighth, kEighth, "", kEighth}},
    {8, {5, 9}, {kEighth, kEighth, "1,2,8", kEighth}},
    {9, kAll, {"1,4,9", "1,4,9", "1,4,9", "1,4,9"}},
    {10, {1, 2, 3, 5, 8, 10, 11}, {"1,10", "1,10", "1,10", ""}},
    {10, {4}, {"4,8,10", "4,8,10", "", "4,8,10"}},
    {10, {6}, {"7", "7", "7", "7"}},
    {10, {7, 9}, {"1,4,8,10", "1,4,8,10", "1,10", "4,8,10"}},
    {10, {12}, {"1,4,8,10", "1,4,8,10", "1,10", "1,4,8,10"}},
    {11, kAll, {"", "", "", ""}},
    {12, kAll, {"1,6,8,12", "1,6,8,12", "", "1,6,8,12"}},
};

using RuleTable = std::array<BodyValues<std::array<RuleCell, 4>>, 13>;  // [cusp][planet][column]

// Built on the first call and kept. Each cusp and planet pair appears in one row of kRules; if a
// second row named it, the later would overwrite the earlier. Index 0 of the cusps stays empty.
const RuleTable& ruleTable() {
  static const RuleTable table = [] {
    RuleTable t{};
    for (const RuleRow& row : kRules)
      for (int planet : row.planets)
        for (int c = 0; c < 4; ++c) t[row.cusp][BodyIndex(planet)][c] = parseCell(row.cells[c]);
    return t;
  }();
  return table;
}

// The two home signs of each planet (0: none), for the element lines.
constexpr BodyValues<std::array<int, 2>> kHomeSigns = BodyValuesFrom<std::array<int, 2>>(
    body::Sun, {{5, 5}, {4, 4}, {0, 0}, {0, 0}, {6, 3}, {7, 2}, {8, 1}, {12, 9}, {10, 11}, {10, 11}, {12, 9}, {8, 1}});

}  // namespace

// 95 degrees gives 3 + 1 = 4. Results are clamped, not wrapped: 360 gives 13 and becomes 12, and a
// longitude below 0 ends in sign 1, so longitudes need to be normalised beforehand.
int SignOfLongitude(double longitude) {
  int sign = static_cast<int>(longitude / 30.0) + 1;
  if (sign < 1) sign = 1;
  return sign > 12 ? 12 : sign;
}

BodyIndex SignRuler(double longitude) {
  static constexpr BodyIndex kRulers[13] = {NoBody,       body::Mars,    body::Venus,   body::Mercury, body::Moon,
                                            body::Sun,    body::Mercury, body::Venus,   body::Mars,    body::Jupiter,
                                            body::Saturn, body::Saturn,  body::Jupiter};
  return kRulers[SignOfLongitude(longitude)];
}

// Works from the ruler and not the sign, so both signs of a planet are replaced: Aries as well as
// Scorpio gives Pluto.
BodyIndex OuterRuler(double longitude) {
  const BodyIndex r = SignRuler(longitude);
  if (r == body::Mars) return body::Pluto;
  if (r == body::Jupiter) return body::Neptune;
  if (r == body::Saturn) return body::Uranus;
  return r;
}

// A longitude belongs to the house whose cusp it has reached without reaching the next, measured
// round the circle. With cusp 12 at 350 and cusp 1 at 20, longitude 5 is 15 past the one and 345
// past the other, so house 12. A point exactly on a cusp falls into the house beginning there. The
// result is 0 when no house fits, as when all cusps are equal.
int HouseOfLongitude(double longitude, const std::array<double, 13>& cusps) {
  int house = 0;
  for (int h = 1; h <= 12; ++h) {
    const double next = cusps[h == 12 ? 1 : h + 1];
    if (Norm360(longitude - cusps[h]) < 180 && Norm360(longitude - next) > 180) house = h;
  }
  return house;
}

// House 0 counts as signified for any planet, so that test must come before the range check. A
// cusp in Scorpio accepts both Mars and Pluto as rulers.
bool PlanetSignifiesHouse(const SignificanceChart& chart, int house, BodyIndex planet) {
  if (house == 0) return true;
  if (house < 1 || house > 12 || !body::IsPlanet(planet)) return false;
  if (HouseOfLongitude(chart.longitudes[planet], chart.cusps) == house) return true;
  const double cusp = chart.cusps[house];
  return SignRuler(cusp) == planet || OuterRuler(cusp) == planet;
}

std::string PlanetElementLine(const SignificanceChart& chart, BodyIndex planet) {
  if (!body::IsPlanet(planet)) return {};
  const int h = HouseOfLongitude(chart.longitudes[planet], chart.cusps);
  std::string text(1, PlanetGlyph(planet));
  text += " - " + std::to_string(h) + ",";
  for (int n = 1; n <= 12; ++n) {
    const int sign = SignOfLongitude(chart.cusps[n]);
    // Bodies with home signs of 0 never match, as signs start at 1, and n != h keeps the occupied
    // house from being listed twice.
    if ((sign == kHomeSigns[planet][1] || sign == kHomeSigns[planet][0]) && n != h)
      text += std::to_string(n) + ",";
  }
  text.pop_back();
  return text;
}

char CuspContactMark(const SignificanceChart& chart, int cusp, int angle, BodyIndex planet) {
  const AngleColumn column = columnOfAngle(angle);
  if (column == AngleColumn::None || cusp < 1 || cusp > 12 || !body::IsPlanet(planet))
    return '-';
  const RuleCell& cell = ruleTable()[cusp][planet][static_cast<int>(column)];
  const std::vector<int>& houses = chart.sex == ChartSex::Female ? cell.womanHouses : cell.otherHouses;
  // One matching house is enough, and an empty list leaves '-'. Example: angle -90 to cusp 2 reads
  // "1,2", so the planet must signify house 1 or 2.
  for (int h : houses)
    if (PlanetSignifiesHouse(chart, h, planet)) return '*';
  return '-';
}

char PlanetGlyph(BodyIndex planet) {
  return body::IsPlanet(planet) ? static_cast<char>(BodyRowOf(planet).glyph) : ' ';
}

}  // namespace vm
