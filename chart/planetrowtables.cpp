// The fixed tables of the planet-table rows: row maps, labels and the number format.
#include "chart/planetrows.h"

#include "chart/orbclasses.h"
#include "core/bodyrows.h"
#include "core/glyphs.h"
#include "core/points.h"
#include "core/rounding.h"

#include <charconv>

namespace vm {
namespace {

// Glyph character of the body of a row 1..21; Saturn with its other glyph.
unsigned char rowGlyph(int row) {
  const BodyIndex b = BodyOfTableRow(TableRow(row));
  return b == body::PartOfFortune ? kPartOfFortuneSymbol : GlyphOfObjectCodeAltSaturn(ObjectCodeOfBody(b));
}

constexpr const char* kCuspLabel[12] = {"A\xE5", "II", "III", "IC", "V", "VI",
                                        "D\xE5", "VIII", "IX", "MC", "XI", "XII"};

}  // namespace

int OrbClassOfRow(int row) {
  // The bodies up to the Part of Fortune, then the twelve cusps.
  constexpr int kLastBodyRow = row::LastBodyRow.value;
  if (row >= 1 && row <= kLastBodyRow) return OrbRowOf(OrbClassOfBody(TableRowToBodyIndex(row)));
  return OrbRowOf(OrbClassOfCusp(row - kLastBodyRow));
}

BodyIndex TableRowToBodyIndex(int row) {
  return row >= 13 && row <= row::LastBodyRow.value ? BodyOfTableRow(TableRow(row)) : BodyIndex(row);
}

int HoraryOrbLineOfRow(int row) {
  switch (row) {
    case 1:
    case 2: return row;
    case 3:
    case 4: return 11;
    case 22: return 12;  // Ascendant
    case 31: return 13;  // MC
    case 28: return 15;  // Descendant
    case 25: return 16;  // IC
    default: return row >= 5 && row <= 12 ? row - 2 : row;
  }
}

std::string RowPointLabel(int row) {
  if (row >= 1 && row <= row::LastBodyRow.value) return std::string(1, static_cast<char>(rowGlyph(row)));
  if (int cusp = planetTableRow::CuspOf(row)) return kCuspLabel[cusp - 1];
  return {};
}

void OneDecimalText(double x, std::string& text) {
  char digits[32];
  text.assign(digits, OneDecimalChars(x, digits));
}

char* OneDecimalChars(double x, char* out) {
  int whole = TruncToInt(x);
  double fraction = (x - whole) * 10;
  int tenth = RoundHalfEven(fraction);
  if (tenth == 10) tenth = 9;
  if (tenth == 8) {
    tenth = TruncToInt(fraction);
    if (tenth == 8) tenth = 9;
  }
  char* end = std::to_chars(out, out + 15, whole).ptr;
  *end++ = '.';
  return std::to_chars(end, end + 12, tenth).ptr;
}

}  // namespace vm
