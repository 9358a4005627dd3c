/*
 * Draws the table of aspects below the wheel, one row for each body or house cusp. DrawAspectGrid
 * takes its vertical offset from AspectGridShift, draws the title, and then for each row the label
 * and the entries cut from the row's text at its commas. Each row reports how many lines it took,
 * and that running count places the next row, so a long row pushes the later ones down. Entries
 * are single-byte text in which each byte picks its own font, and the same routine measures and
 * draws them.
 */
#include "wheel/aspectgrid.h"

#include "core/aspects.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "wheel/planettable.h"
#include "wheel/wheelhelpers.h"

#include <algorithm>
#include <optional>

namespace vm {

namespace {

// Colours are packed as red + 256 * green + 65536 * blue: the teal is 0, 191, 191, the same three
// numbers drawRowEntries gives for the letters of a reception.
constexpr long kGrey180 = 180 + 180 * 256 + 180 * 65536;
constexpr long kConjunctionGreen = 180 * 256;
constexpr long kReceptionTeal = 191 * 256 + 191 * 65536;
constexpr unsigned char kCyrillicVe = 0xC2;  // 'В' of a mutual reception "ВР-…"

bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

std::vector<std::string> AspectRowEntries(const std::string& rowText) {
  std::vector<std::string> entries;
  size_t start = 0;
  // An entry counts only with its closing comma: "a,b,c" gives "a" and "b", and "a,,b," keeps the
  // empty entry in the middle.
  while (start < rowText.size()) {
    size_t comma = rowText.find(',', start);
    if (comma == std::string::npos) break;  // the text after the last comma is no entry
    entries.push_back(rowText.substr(start, comma - start));
    start = comma + 1;
  }
  return entries;
}

long AspectEntryColour(const std::string& entry, const AspectFamilyColours& colours, int colourMode,
                       bool horary) {
  if (entry.empty()) return 0;
  long colour = 0;
  bool family = true;
  if (const std::optional<Aspect> a = AspectOfTableEntry(entry)) {
    switch (FamilyOf(*a)) {
      case AspectFamily::Conjunction:
        colour = kConjunctionGreen;
        family = false;
        break;
      case AspectFamily::Harmonious: colour = colours[0]; break;
      case AspectFamily::Tense: colour = colours[1]; break;
      case AspectFamily::Creative: colour = colours[2]; break;
      case AspectFamily::Karmic: colour = colours[3]; break;
      case AspectFamily::Septiles: colour = colours[4]; break;
      case AspectFamily::Parallels: colour = colours[5]; break;
    }
  } else if (static_cast<unsigned char>(entry[0]) == kCyrillicVe) {
    colour = kReceptionTeal;
    family = false;
  } else {
    family = false;
  }
  // The order of these three lines matters. White becomes grey for a family colour in mode 1,
  // every other mode then turns all colours black, and the horary grey comes last, so it holds in
  // all modes.
  if (colourMode == 1 && family && colour == kWhite) colour = kGrey180;
  if (colourMode != 1) colour = 0;
  if (horary && (holds(entry, "s") || holds(entry, "i"))) colour = kGrey180;
  return colour;
}

namespace {

// Draws the entry's characters from x, or with `draw` false only measures them; gives the
// x after the last character.
int mixedText(WheelCanvas& c, long colour, int x, int y, const std::string& text, bool draw) {
  // The font is set before the width is taken, as the width depends on it. A measuring pass
  // therefore changes the canvas font too, and whoever draws next has to set its own.
  for (char ch : text) {
    const unsigned char u = static_cast<unsigned char>(ch);
    int dy = 0;
    std::string one(1, ch);
    if (ch == '(' || ch == ')' || ch == ',' || ch == '.' || (ch >= '0' && ch <= '9') || u == 0xB0) {
      c.fontValue(7, 14, 0, colour);
      dy = 1;
    } else if (ch == 'A' || ch == 'C' || ch == 'D' || ch == 'I' || ch == 'M' || ch == 'V' || ch == 'X' ||
               u == 229) {
      c.fontValue(2, 16, 0, colour);
    } else if (ch == 'x') {
      c.fontValue(1, 18, 11, colour);
      dy = -2;
    } else if (u == 132 || u == 140) {
      c.fontValue(1, 15, 11, colour);
    } else if (u == 151) {
      c.fontValue(1, 18, 15, colour);
    } else if (u == 152) {
      c.fontValue(1, 15, 14, colour);
    } else if (u == 153) {
      c.fontValue(1, 17, 14, colour);
    } else if (u == 197) {
      c.fontValue(6, 20, 8, colour);
      dy = -2;
    } else {
      c.fontValue(1, 16, 0, colour);
    }
    // The replacement comes after the font was chosen by the original byte: 229 is drawn as "s" in
    // font 2, while a plain "s" gets font 1. The width is that of the replacement.
    if (ch == 'l') one = "m";
    if (u == 229) one = "s";
    if (draw) c.text(x, y + dy, one);
    x += c.draw.textWidth(one) + (u == 197 ? 2 : 0);
  }
  return x;
}

}  // namespace

void DrawMixedText(WheelCanvas& c, long colour, int x, int y, const std::string& text) {
  mixedText(c, colour, x, y, text, true);
}

namespace {

struct GridTitle {
  ChartKind kind;
  Utf8Literal text;
  int x;
};
constexpr GridTitle kTitles[] = {
    {ChartKind::Natal, "ТАБЛИЦА АСПЕКТОВ РАДИКСА", 269},
    {ChartKind::SolarReturn, "ТАБЛИЦА АСПЕКТОВ СОЛЯРА", 269},
    {ChartKind::Horary, "ТАБЛИЦА АСПЕКТОВ ХОРАРНОГО ГОРОСКОПА", 239},
    {ChartKind::Event, "ТАБЛИЦА АСПЕКТОВ ГОРОСКОПА СОБЫТИЯ", 239},
    {ChartKind::Election, "ТАБЛИЦА АСПЕКТОВ ЭЛЕКТИВНОГО ГОРОСКОПА", 230},
    {ChartKind::Relocation, "ТАБЛИЦА АСПЕКТОВ ГОРОСКОПА РЕЛОКАЦИИ", 239},
    {ChartKind::LunarReturn, "ТАБЛИЦА АСПЕКТОВ ЛУНАРА", 269},
};

void drawGridTitle(WheelCanvas& c, int G) {
  const WheelModes& m = c.in.modes;
  const int cx = c.largeSet().centreX;
  c.draw.font(3, 16, 8, 0, 0, 0);
  c.brushValue(c.colours.page);
  if (m.returnWithRadix()) {
    if (c.in.chart.steConjunctionFlag != 0)
      c.words(cx - 160, G + 1012, "ВЗАИМНЫЕ АСПЕКТЫ ГОРОСКОПА СТЭ-КОНЪЮНКЦИИ И РАДИКСА");
    else if (m.displayedChartKind == ChartKind::SolarReturn)
      c.words(cx - 100, G + 1012, "ВЗАИМНЫЕ АСПЕКТЫ СОЛЯРА И РАДИКСА");
    else
      c.words(cx - 100, G + 1012, "ВЗАИМНЫЕ АСПЕКТЫ ЛУНАРА И РАДИКСА");
    return;
  }
  if (m.hasMovingChart()) {
    c.words(299, G + 1014, "ТАБЛИЦА АСПЕКТОВ");
    return;
  }
  // A kind that is not in kTitles leaves the grid without a title.
  for (const GridTitle& t : kTitles)
    if (m.displayedChartKind == t.kind) c.words(t.x, G + 1014, t.text);
}

// The label of grid row r: its font, position and text.
void drawRowLabel(WheelCanvas& c, int row, int o, int G) {
  // Indexed by row - 22: row 31 gives index 9, "MC". The texts for rows 22 and 28 are empty
  // because those rows show a glyph.
  static const char* kCuspTexts[12] = {"", "  II", "  III", "  IC", "  V", "  VI",
                                       "", " VIII", "  IX", "MC", " XI", " XII"};
  // These fonts repeat the ones in mixedText, so that a sign looks alike in the label and in the
  // entries: 132 and 140 take 1, 15, 11 in both places. Change them together.
  switch (row) {
    case 13: c.draw.font(1, 18, 11, 0, 0, 0); break;
    case 14: c.draw.font(1, 17, 14, 0, 0, 0); break;
    case 15: c.draw.font(1, 15, 14, 0, 0, 0); break;
    case 16: c.draw.font(1, 18, 15, 0, 0, 0); break;
    case 21: c.draw.font(6, 20, 8, 0, 0, 0); break;
    case 22:
    case 28: c.draw.font(1, 15, 11, 0, 0, 0); break;
    default: c.draw.font(1, 16, 0, 0, 0, 0);
  }
  if (row <= 21) {
    int x = 26, y = G + o + 1015;
    if (row == 14 || row == 15) x = 29;
    else if (row == 16) {
      x = 28;
      y = G + o + 1014;
    } else if (row == 13) y = G + o + 1013;
    else if (row == 21) {
      x = 27;
      y = G + o + 1012;
    }
    c.glyph(x, y, BodyIndexGlyph(BodyOfTableRow(TableRow(row))));
  } else if (row == 22 || row == 28) {
    c.glyph(22, G + o + 1015, row == 22 ? 132 : 140);
  } else {
    // Centred in the label column (16 to 52): the blanks of the older layout pushed the
    // wider numerals ("VIII", "XII") onto the column's rule.
    const std::string label = Trim(kCuspTexts[row - 22]);
    c.text(34 - c.draw.textWidth(label) / 2, G + o + 1015, label);
  }
}

// The entries of one row in cells of 88 units, ten to a line; an entry that would leave
// less than a clear gap of 12 before the next cell (an aspect named by its angle, "108° ☽
// (0.6)") takes the next cell too, so two entries never read as one. Gives the number of
// lines used.
int drawRowEntries(WheelCanvas& c, const std::string& rowText, int o, int G) {
  constexpr int kCells = 10, kCellWidth = 88, kGap = 12;
  const bool horary = c.in.modes.displayedChartKind == ChartKind::Horary;
  const std::vector<std::string> entries = AspectRowEntries(rowText);
  int line = 0, cell = 0;
  for (const std::string& e : entries) {
    const long colour = AspectEntryColour(e, c.in.aspectColours, c.state.colourMode, horary);
    const bool reception = holds(e, Ru("ВР"));
    const bool weak = horary && c.state.colourMode != 1 && (holds(e, "s") || holds(e, "i"));
    // The last two bytes of the entry give way to ")". The dash is added in a horary chart outside
    // colour mode 1.
    const std::string shown =
        (e.size() >= 2 ? e.substr(0, e.size() - 2) : std::string()) + (weak ? ")-" : ")");
    const int width = reception ? kCellWidth - kGap : mixedText(c, colour, 0, 0, shown, false);
    // Rounded up to whole cells with the gap counted in: a width of 76 gives 175 / 88 = 1 cell, 77
    // gives 176 / 88 = 2. A reception is counted as 76, one cell. The upper limit keeps an entry
    // wider than a line from asking for more cells than a line has.
    const int cells = std::clamp((width + kGap + kCellWidth - 1) / kCellWidth, 1, kCells);
    // The line breaks only when another entry needs room, so exactly ten cells use one line. A row
    // with no entries still counts as one line.
    if (cell + cells > kCells) {
      ++line;
      cell = 0;
    }
    const int x = 66 + kCellWidth * cell, y = G + o + 1014 + 22 * line;
    cell += cells;
    if (reception) {
      // The glyph is byte 6, so a shorter entry shows its letters alone; bytes 4 and 5 are not
      // drawn. The glyph follows the colour mode, the letters stay teal in every mode.
      if (e.size() >= 7) {
        c.fontValue(1, 16, 0, colour);
        c.text(x + 34, y, e.substr(6, 1));
      }
      c.draw.font(2, 15, 5, 0, 191, 191);
      c.text(x, y, e.substr(0, 4));
    } else {
      mixedText(c, colour, x, y, shown, true);
    }
  }
  return line + 1;
}

}  // namespace

int AspectGridShift(const WheelCanvas& c) {
  if (c.in.modes.returnWithRadix()) return c.wheelBottom() - 936;
  // Under the single wheel the grid covers the lower rows of the planet table; it moves
  // down below the last row the table shows (Lilith, Selena, the asteroids), its title
  // standing where the next row would.
  int lastRow = 0;
  for (BodyIndex b : Range(body::First, body::Pluto))
    if (c.in.flags.bodyShown[b]) lastRow = std::max(lastRow, TableRowOfBody(b).value);
  // With the wheel's bottom at 700 and a last row of 14 this is 700 + 56 + 315 + 4 = 1075, a shift
  // of 61. With a star line, 1075 is above 1198 + 20, so the title goes to 1228 and the shift is
  // 214. A last row of 10 gives 991, and the grid stays where it is.
  int titleTop = c.wheelBottom() + 56 + 21 * (lastRow + 1) + 4;
  // Moved down, the grid no longer covers the line of rising and culminating stars at the
  // foot of the table: its title then goes below the table's frame.
  const int stars = c.wheelBottom() + 498;
  const bool starLine = !c.in.header.culminatingStarsText.empty() || !c.in.header.risingStarsText.empty();
  if (titleTop > 1014 && starLine && titleTop < stars + 20) titleTop = c.wheelBottom() + 528;
  return std::max(0, titleTop - 1014);
}

int DrawAspectGrid(WheelCanvas& c) {
  const int X0 = c.wheelRight();
  const bool withRadix = c.in.modes.returnWithRadix();
  const int G = AspectGridShift(c);
  // Rows 22 to 33 are the house cusps. Without houses the grid ends at 20, so row 21 drops out
  // with them.
  const int rows = HasHouses(c.in.positions.houseSystemInUse) ? 33 : 20;
  // The radix texts are stored from index 0, the chart's own from index 1.
  auto text = [&](int row) -> const std::string& {
    return withRadix ? c.in.rows.planetRowRadixTexts[row - 1] : c.in.rows.planetRowTexts[row];
  };

  drawGridTitle(c, G);
  c.brushValue(c.colours.table);
  c.penValue(0, 1, c.colours.table);
  c.draw.rectangle(16, G + 1032, X0 + 254, G + 1232);

  int used = 0;
  for (int r = 1; r <= rows; ++r) {
    // `used` counts the lines of the rows above: after a first row of 12 one-cell entries it is 2,
    // and the second row starts 44 units lower than the first.
    const int o = 22 * (used + 1);
    if (!c.printing()) {
      c.brushValue(c.colours.table);
      c.penValue(0, 1, c.colours.table);
      c.draw.rectangle(16, G + o + 1012, X0 + 254, G + o + 1232);
    }
    c.brushValue(c.colours.table);
    drawRowLabel(c, r, o, G);
    used += drawRowEntries(c, text(r), o, G);
    const int cc = 22 * used;
    c.draw.pen(0, 1, 133, 133, 133);
    c.draw.line(16, G + cc + 1033, X0 + 254, G + cc + 1033);
    if (!c.printing()) {
      c.brushValue(c.colours.page);
      c.penValue(0, 1, c.colours.page);
      // Clears what the row's table-coloured fill left below its rule, so it has to follow the
      // entries. It starts at the height where the next row's fill begins, and after the last row
      // the page colour remains there.
      c.draw.rectangle(16, G + cc + 1034, X0 + 254, G + cc + 1233);
    }
  }

  const int D = 22 * used;
  // The frame and the rule of the label column come after all the rows, because the fills of the
  // rows span the whole width and would paint over them.
  c.draw.pen(0, 2, 0, 0, 0);
  c.draw.line(16, G + D + 1033, X0 + 254, G + D + 1033);
  c.draw.line(16, G + 1031, 16, G + D + 1033);
  c.draw.line(16, G + 1032, X0 + 254, G + 1032);
  c.draw.line(X0 + 254, G + 1031, X0 + 254, G + D + 1032);
  c.draw.pen(0, 3, 220, 220, 220);
  c.draw.line(X0 + 258, G + 1036, X0 + 258, G + D + 1036);
  c.draw.line(19, G + D + 1036, X0 + 258, G + D + 1036);
  c.draw.pen(0, 2, 111, 111, 111);
  c.draw.line(52, G + 1032, 52, G + D + 1032);
  // The y returned lies 31 units below the bottom border.
  return G + D + 1064;
}

}  // namespace vm
