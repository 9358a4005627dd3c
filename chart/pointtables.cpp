/*
 * Turns a computed chart into fixed-column text lines: midpoints of point pairs by longitude and
 * by declination, and the Arabic parts of a list of formulas. Both midpoint builders walk the
 * pairs of a numbered point list, skip pairs with a missing body and pad one line per pair. The
 * Arabic parts go through a small evaluator that reads three-character operands and one-character
 * operators at fixed offsets and reports the sign each operator took, so that the printed formula
 * can show it. Widths count bytes, which equal columns because the text is Windows-1251.
 */
#include "chart/pointtables.h"

#include "chart/chartaccessors.h"
#include "chart/chartstore.h"
#include "chart/longitudetext.h"
#include "chart/rulerships.h"
#include "core/angletext.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/rounding.h"
#include "core/timebase.h"
#include "core/words.h"

#include <cctype>
#include <cmath>

namespace vm {
namespace {

// Pads or cuts to exactly width bytes, so that a long text cannot push the columns after it.
std::string fitted(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

bool hasHouses(const ChartStore& s) { return HasHouses(s.houseSystemInUse); }

// Degrees in sign, a blank, the sign's abbreviation, a blank, minutes (and seconds).
std::string positionColumns(double longitude, bool withSeconds) {
  std::string dms, sign;
  LongitudeInSignDmsText(dms, longitude);
  // Padding to 11 keeps both cuts below in range: degrees are read at offset 0, minutes from
  // offset 5. The result is 9 bytes wide, or 13 with seconds.
  dms.resize(11, ' ');
  SignAbbrev(sign, longitude);
  return dms.substr(0, 2) + " " + fitted(sign, 3) + " " + dms.substr(5, withSeconds ? 6 : 2);
}

// Without houses, or for a house number outside 1 to 12, the column is blank but keeps its width.
std::string houseColumn(const ChartStore& s, double longitude, size_t width) {
  std::string house;
  if (hasHouses(s)) {
    const int h = ChartHouseOfLongitude(s, longitude);
    if (h >= 1 && h <= 12) RomanNumeral(h, house);
  }
  return fitted(Trim(house), width);
}

constexpr BodyIndex kTablePlanets[11] = {body::Sun, body::Moon, body::Mercury, body::Venus,
                                         body::Mars, body::Jupiter, body::Saturn, body::Uranus,
                                         body::Neptune, body::Pluto, body::Chiron};

// Whether a planet of the tables is one the ephemeris library cannot give at the chart's
// moment (Chiron outside its years): such a planet is in no midpoint, list or conjunction.
bool tablePlanetMissing(const ChartStore& s, int i) { return s.positions.missing[kTablePlanets[i]]; }

// The label and the body of a planet-table operand.
BodyIndex operandBody(const std::string& t) {
  // Only the first one or two letters are compared, as Windows-1251 codes: С is the Sun before О
  // and otherwise Saturn, М is Mercury before Е and otherwise Mars. Chiron and the nodes have no
  // label here.
  const unsigned char a = t.size() > 0 ? t[0] : 0, b = t.size() > 1 ? t[1] : 0;
  const unsigned char S = 0xD1, O = 0xCE, L = 0xCB, M = 0xCC, E = 0xC5, V = 0xC2, Yu = 0xDE,
                      U = 0xD3, R = 0xD0, N = 0xCD, P = 0xCF;
  if (a == S) return b == O ? body::Sun : body::Saturn;
  if (a == L) return body::Moon;
  if (a == M) return b == E ? body::Mercury : body::Mars;
  if (a == V) return body::Venus;
  if (a == Yu) return body::Jupiter;
  if (a == U && b == R) return body::Uranus;
  if (a == N) return body::Neptune;
  if (a == P) return body::Pluto;
  return NoBody;
}

// Reads the digits at positions 1 and 2, behind the operand's letter; on failure value is left as
// it was.
bool twoDigits(const std::string& t, int& value) {
  if (t.size() < 3 || !std::isdigit(static_cast<unsigned char>(t[1])) ||
      !std::isdigit(static_cast<unsigned char>(t[2])))
    return false;
  value = (t[1] - '0') * 10 + (t[2] - '0');
  return true;
}

// The longitude of one three-character operand; false when it is none the formulas know.
bool operandLongitude(const ChartStore& s, const std::string& t, double& value) {
  const unsigned char a = t.empty() ? 0 : t[0];
  // Three digits are a fixed number of degrees, so 015 stands for 15. Values above 359 do no harm,
  // since EvaluatePartFormula normalizes the sum.
  if (std::isdigit(a)) {
    if (t.size() < 3 || !std::isdigit(static_cast<unsigned char>(t[1])) ||
        !std::isdigit(static_cast<unsigned char>(t[2])))
      return false;
    value = std::stoi(t.substr(0, 3));
    return true;
  }
  int n = 0;
  if (a == 0xCA) {  // 'К' and a cusp number
    if (!twoDigits(t, n) || n < 1 || n > 12) return false;
    value = CuspLongitude(s, n);
    return true;
  }
  // УР is left for operandBody, which reads it as Uranus. У05 means the longitude of the planet
  // that rules the sign on cusp 5.
  if (a == 0xD3 && t.size() > 1 && static_cast<unsigned char>(t[1]) != 0xD0) {  // 'У' and a cusp
    if (!twoDigits(t, n) || n < 1 || n > 12) return false;
    const int ruler = ModernRulerOfCusp(s, n).value;
    // ModernRulerOfCusp answers 0 when it finds no ruler, which must not be used as a body index.
    if (ruler < body::Sun.value || ruler > body::Pluto.value) return false;
    value = ChartBodyLongitude(s, BodyIndex(ruler));
    return true;
  }
  const BodyIndex b = operandBody(t);
  if (b == NoBody) return false;
  value = ChartBodyLongitude(s, b);
  return true;
}

}  // namespace

std::string ConjunctionList(const ChartStore& s, double longitude) {
  static const char* kLabels[13] = {"Сц(", "Лн(", "Мк(", "Вн(", "Ма(", "Юп(", "Са(",
                                    "Ур(", "Нп(", "Пт(", "Хр(", "As(", "MC("};
  std::string list;
  const int count = hasHouses(s) ? 13 : 11;
  for (int i = 0; i < count; ++i) {
    if (i < 11 && tablePlanetMissing(s, i)) continue;
    const double other = i < 11 ? ChartBodyLongitude(s, kTablePlanets[i]) : i == 11 ? ChartAscendant(s)
                                                                                    : CuspLongitude(s, 10);
    const double d = AngularDistance(longitude - other);
    // The limit is tested before rounding, so the printed distance is one digit: 9.4 prints as 9,
    // while 9.5 would become 10. That keeps each entry six bytes long.
    if (d < 9.5) list += Ru(kLabels[i]) + std::to_string(RoundHalfEven(d)) + ") ";
  }
  return list;
}

std::string MidpointPointName(int point) {
  static const char* kNames[19] = {"Солнце", "Луна", "Меркурий", "Венера", "Марс",
                                   "Юпитер", "Сатурн", "Уран", "Нептун", "Плутон",
                                   "Хирон", "Сев.Узел", "Южн.Узел", "Asc", "Dsc",
                                   "MC", "IC", "Вертекс", "A.вертекс"};
  return point >= 1 && point <= 19 ? Ru(kNames[point - 1]) : std::string();
}

double MidpointPointLongitude(const ChartStore& s, int point) {
  const ChartPositions& p = s.positions;
  if (point >= 1 && point <= 11) return ChartBodyLongitude(s, kTablePlanets[point - 1]);
  switch (point) {
    case 12: return ChartBodyLongitude(s, body::NorthNode);
    case 13: return ChartBodyLongitude(s, body::SouthNode);
    case 14: return ChartAscendant(s);
    // The Descendant is derived as the point opposite the Ascendant, and the Antivertex below in
    // the same way from the Vertex.
    case 15: return Norm360(ChartAscendant(s) + 180);
    case 16: return CuspLongitude(s, 10);
    case 17: return CuspLongitude(s, 4);
    case 18: return p.vertex;
    case 19: return Norm360(p.vertex + 180);
    default: return 0;
  }
}

bool MidpointPointMissing(const ChartStore& s, int point) {
  return point >= 1 && point <= 11 && tablePlanetMissing(s, point - 1);
}

double MidpointPointDeclination(const ChartStore& s, int point) {
  return point >= 1 && point <= 11 ? ChartBodyDeclination(s, kTablePlanets[point - 1]) : 0;
}

double NearerMidpoint(double first, double second) {
  // Halving the difference can land on the farther midpoint: 350 and 10 give 180, which is 170
  // from the first point, so it is turned to 0. For exactly opposite points both midpoints are 90
  // away and the computed one stays.
  double m = Norm360((second - first) / 2 + first);
  if (AngularDistance(m - first) > 90) m = Norm360(m + 180);
  return m;
}

TableLines MidpointsByLongitude(const ChartStore& s) {
  TableLines lines;
  // j starts after i, so each pair comes once: 19 * 18 / 2 = 171 lines, or 18 * 17 / 2 = 153 with
  // one point missing.
  for (int i = 1; i <= 19; ++i)
    for (int j = i + 1; j <= 19; ++j) {
      if (MidpointPointMissing(s, i) || MidpointPointMissing(s, j)) continue;
      const double m = NearerMidpoint(MidpointPointLongitude(s, i), MidpointPointLongitude(s, j));
      std::string line = fitted(MidpointPointName(i) + " - " + MidpointPointName(j), 23);
      line += positionColumns(m, false) + "   " + houseColumn(s, m, 6) + ConjunctionList(s, m);
      // The columns before the list take 23 + 9 + 3 + 6 = 41 bytes. The remaining 29 hold five
      // entries without the last blank; further ones are dropped.
      if (line.size() > 70) line.resize(70);
      lines.push_back(line);
    }
  return lines;
}

TableLines MidpointsByDeclination(const ChartStore& s) {
  static const char* kLabels[11] = {"Сц ", "Лн ", "Мк ", "Вн ", "Ма ", "Юп ",
                                    "Са ", "Ур ", "Нп ", "Пт ", "Хр "};
  TableLines lines;
  for (int i = 1; i <= 11; ++i)
    for (int j = i + 1; j <= 11; ++j) {
      if (MidpointPointMissing(s, i) || MidpointPointMissing(s, j)) continue;
      const double d = (MidpointPointDeclination(s, i) + MidpointPointDeclination(s, j)) / 2;
      std::string parallel = "| ", contra = "| ";
      for (int k = 1; k <= 11; ++k) {
        if (MidpointPointMissing(s, k)) continue;
        const double dk = MidpointPointDeclination(s, k);
        // A parallel compares signed values, a contraparallel the sizes of values with opposite
        // signs: for d = 12.5 a body at 12.1 is parallel, one at -12.1 contraparallel. Near the
        // equator a body can be both, as -0.4 is for d = 0.3.
        if (std::fabs(dk - d) < 1) parallel += Ru(kLabels[k - 1]);
        if (std::fabs(std::fabs(dk) - std::fabs(d)) < 1 && dk * d < 0) contra += Ru(kLabels[k - 1]);
      }
      // Each 23-byte list column holds the two-byte bar and seven three-byte labels; an eighth is
      // cut off.
      lines.push_back(fitted(MidpointPointName(i) + " - " + MidpointPointName(j), 19) +
                      AngleTextDegMinNS(d) + " " + fitted(parallel, 23) + fitted(contra, 23));
    }
  return lines;
}

bool ChartIsByDay(const ChartStore& s) {
  const int house = ChartHouseOfBody(s, body::Sun);
  return house >= 7 && house <= 12;
}

bool EvaluatePartFormula(const ChartStore& s, const std::string& formula, bool nightFormulaOn, bool byDay,
                         PartFormula& out) {
  // The blanks let the fixed offsets run past the end of a short formula: a missing operator then
  // reads as a blank and ends the loop.
  const std::string text = formula + "     ";
  double sum = 0;
  int sign = 1;
  out.shownSigns.clear();
  // At most five operands are read, at offsets 0, 4, 8, 12 and 16. An unknown one fails the whole
  // formula; out.longitude is then unchanged, but shownSigns may be partly filled.
  for (int k = 0; k < 5; ++k) {
    const size_t at = 4 * static_cast<size_t>(k);
    double value = 0;
    if (!operandLongitude(s, text.substr(at, 3), value)) return false;
    sum += sign * value;
    const char op = text[at + 3];
    // The operator sets the sign of the next operand. '*' adds by day and subtracts by night, '~'
    // does the reverse; with the night formula off both act as by day.
    if (op == '+') sign = 1;
    else if (op == '-') sign = -1;
    else if (op == '*') sign = !nightFormulaOn || byDay ? 1 : -1;
    else if (op == '~') sign = !nightFormulaOn || byDay ? -1 : 1;
    else break;
    out.shownSigns += sign > 0 ? '+' : '-';
    if (text[at + 4] == ' ') break;
  }
  // With cusp 1 at 100, the Moon at 50 and the Sun at 200, К01+ЛУН~СОЛ sums to -50 by day, so 310;
  // by night the Sun is added and the result is 350.
  out.longitude = Norm360(sum);
  return true;
}

PartsTable ArabicParts(const ChartStore& s, const std::vector<std::string>& formulaLines) {
  PartsTable table;
  // This one setting switches the night signs for all parts in the list, not just the Part of
  // Fortune.
  const bool night = s.settings.kind.partOfFortuneFormula == 1;
  const bool byDay = ChartIsByDay(s);
  for (size_t i = 0; i < formulaLines.size(); ++i) {
    if (formulaLines[i].empty() || formulaLines[i][0] != '$') continue;
    const std::string line = formulaLines[i].substr(1) + "     ";
    // A caret marks a heading, whose text is copied without a formula. Testing it before the '$'
    // split keeps headings out of badLines.
    const size_t caret = line.find('^');
    if (caret != std::string::npos) {
      table.lines.push_back(line.substr(0, caret));
      continue;
    }
    const size_t dollar = line.find('$');
    if (dollar == std::string::npos) {
      table.badLines.push_back(static_cast<int>(i + 1));
      continue;
    }
    const std::string name = line.substr(0, dollar);
    const std::string formula = Trim(line.substr(dollar + 1));
    PartFormula part;
    if (formula.empty() || !EvaluatePartFormula(s, formula, night, byDay, part)) {
      table.badLines.push_back(static_cast<int>(i + 1));
      continue;
    }
    std::string shown = formula.substr(0, 28);
    // Operators stand at offsets 3, 7, 11, 15 and 19, and the offset divided by 4 is their index
    // in shownSigns. By day К01+ЛУН~СОЛ is printed as К01+ЛУН-СОЛ.
    for (size_t c = 0; c < shown.size() && c < 22; ++c)
      if ((shown[c] == '*' || shown[c] == '~') && c % 4 == 3) {
        const size_t operand = c / 4;
        if (operand < part.shownSigns.size()) shown[c] = part.shownSigns[operand];
      }
    std::string out = fitted(name + " .............................", 28) + " ";
    out += positionColumns(part.longitude, true) + "   " + houseColumn(s, part.longitude, 7) + shown;
    table.lines.push_back(out);
  }
  return table;
}

}  // namespace vm
