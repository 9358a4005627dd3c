/*
 * Draws the run file as two tables, one below the other, through the sheet primitives. PageDrawer
 * goes through the lines once with a shared index: the equatorial table takes them up to "$", the
 * natal and solar table continues from there to "!". The first character of a line decides its
 * column, and "#" closes an event by moving every column below the lowest one. The house-system
 * names stand after "!", so they are fetched before drawing starts.
 */
#include "rectify/offsettablespage.h"

#include "core/cp1251.h"
#include "core/fields.h"

#include <algorithm>

namespace vm {

namespace {

constexpr int kGlyphFont = 1, kSansFont = 2, kCourierFont = 3, kSymbolFont = 4;

struct Rgb {
  int r, g, b;
};
Rgb rgbOf(ArcEntryColour c) {
  switch (c) {
    case ArcEntryColour::Red: return {255, 0, 0};
    case ArcEntryColour::Grey: return {200, 200, 200};
    case ArcEntryColour::Black: break;
  }
  return {0, 0, 0};
}

// A line of the natal and solar section that ends in a recipe number loses it.
std::string withoutRecipeNumber(const std::string& line) {
  // Two characters are cut, and only from a line that has a colon and does not end in the degree
  // sign.
  if (line.find(':') != std::string::npos && !line.empty() && line.back() != '\xB0' &&
      line.size() >= 2)
    return line.substr(0, line.size() - 2);
  return line;
}

class PageDrawer {
 public:
  PageDrawer(SheetPrimitives& d, const OffsetTablesPage& p) : d_(d), p_(p) {}

  int draw() {
    const auto [natal, solar] = OffsetTablesHouseSystems(p_.file);
    d_.font(kCourierFont, 17, 0, 0, 0, 0);
    // Centres the name on x = 375 by counting 5 units for half a character; the name is
    // Windows-1251, so its size is its number of characters.
    d_.text(375 - 5 * static_cast<int>(p_.chartName.size()), 14, p_.chartName);
    size_t i = 0;
    const int f = equatorialTable(i);
    const int end = natalSolarTable(i, f, natal, solar);
    // The hint lies below the tables and is not part of the returned bottom.
    if (p_.natalOffset != kNoManualOffset && p_.screen) {
      d_.font(kSansFont, 16, 0, 255, 0, 0);
      d_.text(20, end + 20,
              Ru("Нажмите Esc или дважды щелкните мышью для отмены выделения."));
    }
    return end + 3;
  }

 private:
  void headerText(int x, int y, const char* utf8) {
    d_.font(kSansFont, 16, 0, 0, 0, 0);
    d_.text(x, y, Ru(utf8));
  }

  // A heading centred over its column, never left of it.
  void columnHeading(int left, int right, int y, const std::string& text) {
    // Sets no font itself, so the caller must choose one first. Between 130 and 376 a width of 200
    // starts at 153, while one of 260 would start at 123 and is moved to 134.
    const int width = d_.textAdvance(text);
    d_.text(std::max(left + 4, (left + right - width) / 2), y, text);
  }

  void band(int top, int bottom) {
    const QColor& h = p_.headerColour;
    // The pen goes back to black at the end, but the brush keeps the header colour for the
    // headings that follow. bodyBrush() must therefore be called before the table body is drawn.
    d_.pen(0, 1, h.red(), h.green(), h.blue());
    d_.brush(h.red(), h.green(), h.blue());
    d_.rectangle(9, top, 736, bottom);
    d_.pen(0, 1, 0, 0, 0);
  }

  // Texts of the table body stand on its own colour.
  void bodyBrush() {
    const QColor& b = p_.bodyColour;
    d_.brush(b.red(), b.green(), b.blue());
  }

  // The label of an arc entry, one font per character: '*' in Symbol, digits and signs in
  // Courier, "°" left out, the rest (house numerals, marks, body glyphs) in the glyph font.
  void label(int x, int y, const std::string& text, Rgb c) {
    // On a printer the label goes out as one text in the glyph font, with spaces in place of the
    // degree signs.
    if (d_.printing()) {
      std::string whole = text;
      std::replace(whole.begin(), whole.end(), '\xB0', ' ');
      d_.font(kGlyphFont, 16, 0, c.r, c.g, c.b);
      d_.text(x, y, whole);
      return;
    }
    int advance = 0;
    for (char ch : text) {
      if (ch == '\xB0') continue;
      const std::string one(1, ch);
      int dx = 0, dy = 0;
      if (ch == '*') {
        d_.font(kSymbolFont, 18, 0, c.r, c.g, c.b);
        // The star is drawn one unit up and to the left; the shift does not enter the advance, so
        // later characters keep their places.
        dx = dy = -1;
      } else if ((ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.' || ch == ':') {
        d_.font(kCourierFont, 16, 0, c.r, c.g, c.b);
      } else {
        d_.font(kGlyphFont, 16, 0, c.r, c.g, c.b);
      }
      d_.text(x + advance + dx, y + dy, one);
      advance += d_.textAdvance(one);
    }
  }

  void arcEntry(int xLabel, int xArc, int y, const std::string& line, int arcDy) {
    const Rgb c = rgbOf(ArcEntryColourOf(line, p_.natalOffset, p_.solarOffset));
    const size_t open = line.find('(');
    // Skips the kind character, so the line must not be empty. The label ends before the bracket,
    // and the arc is taken from at most nine characters after it.
    const std::string text = open == std::string::npos ? line.substr(1) : line.substr(1, open - 1);
    label(xLabel, y, text, c);
    if (open == std::string::npos) return;
    std::string arc = line.substr(open + 1, 9);
    arc.erase(std::remove(arc.begin(), arc.end(), '\xB0'), arc.end());
    d_.font(kCourierFont, 16, 0, c.r, c.g, c.b);
    d_.text(xArc, y + arcDy, arc);
  }

  // An arc column: entries per row, the x of its entries, its cursor and count.
  struct Column {
    int perRow, xLabel, xArc, step;
    int y = 0, count = 0;
    // Returns the place within the row, from 0, and moves y down just before a new row begins.
    // With two per row, the calls return 0, 1, 0, and the third adds 22 to y; y thus stays on the
    // row of the last entry.
    int nextRow() {
      if (count > 0 && count % perRow == 0) y += 22;
      return (count++ % perRow);
    }
  };

  int equatorialTable(size_t& i) {
    d_.font(kSansFont, 16, 0, 0, 0, 0);
    headerText(180, 38, "Ректификация гороскопа по экваториальным дугам");
    band(59, 102);
    d_.line(9, 58, 737, 58);
    d_.line(9, 59, 737, 59);
    d_.line(9, 102, 737, 102);
    headerText(20, 65, "Событие");
    headerText(20, 81, "мм.гггг");
    headerText(305, 63, "Экваториальные дуги");
    headerText(249, 83, "1");
    headerText(499, 83, "2");
    headerText(650, 65, "Прогрессии");
    headerText(650, 82, "Транзиты");
    bodyBrush();
    // These two cursors are advanced before drawing, so they start one step above the first row:
    // 93 + 17 and 88 + 22 both give 110, the y of the arc columns.
    int first = 93, progression = 88, bottom = 102;
    Column plus{2, 135, 199, 130}, minus{2, 395, 459, 130};
    plus.y = minus.y = 110;
    for (; i < p_.file.size(); ++i) {
      const std::string& line = p_.file[i];
      if (line.empty()) continue;
      const char k = line[0];
      if (k == '$') {
        // Steps past the "$" so that the second table starts on the line after it.
        ++i;
        break;
      }
      if (k == '^' || k == '~') {
        first += k == '^' ? 17 : 23;
        d_.font(kSansFont, 16, 0, 0, 0, 0);
        d_.text(18, first, line.substr(1));
      } else if (k == '+' || k == '-') {
        Column& c = k == '+' ? plus : minus;
        const int e = c.nextRow();
        arcEntry(c.xLabel + c.step * e, c.xArc + c.step * e, c.y, line, 0);
      } else if (k == '\xCF' || k == '\xD2') {  // "Пр:", "Тр:"
        progression += 22;
        d_.font(kCourierFont, 16, 0, 0, 0, 0);
        // The three-character prefix is in Courier, and up to 20 characters after it are in the
        // glyph font.
        d_.text(649, progression, line.substr(0, 3));
        d_.font(kGlyphFont, 16, 0, 0, 0, 0);
        d_.text(677, progression, line.substr(3, 20));
      } else if (k == '#') {
        // The tallest column sets the event's height. The new cursors again meet on one row: b +
        // 12 + 17, b + 7 + 22 and the arc columns' b + 29.
        const int b = std::max({first, plus.y, minus.y, progression});
        bottom = b + 22;
        d_.pen(0, 1, 0, 0, 0);
        d_.line(10, bottom, 736, bottom);
        first = b + 12;
        plus = Column{2, 135, 199, 130};
        minus = Column{2, 395, 459, 130};
        plus.y = minus.y = b + 29;
        progression = b + 7;
      }
    }
    d_.pen(0, 1, 0, 0, 0);
    // Closes the table even when no "#" came, in which case the line falls on the header's lower
    // edge.
    d_.line(10, bottom, 736, bottom);
    // The vertical lines come last because their length is known only after all events. The one at
    // 380 starts lower, under the heading shared by both arc columns.
    for (int x : {10, 120, 640, 736}) d_.line(x, 59, x, bottom);
    d_.line(380, 85, 380, bottom);
    return bottom;
  }

  // Here f is the bottom of the first table, and every y is counted from it. The index i arrives
  // just past the "$", or at the end of the file if there was none.
  int natalSolarTable(size_t& i, int f, const std::string& natal, const std::string& solar) {
    headerText(156, f + 38, "Ректификация гороскопа по натальным и солярным дугам");
    band(f + 59, f + 92);
    d_.line(9, f + 59, 737, f + 59);
    d_.line(9, f + 92, 737, f + 92);
    headerText(20, f + 68, "Ключевая дата");
    d_.font(kSansFont, 16, 0, 0, 0, 0);
    columnHeading(130, 376, f + 68, ArcColumnHeading(Ru("Натальные дуги"), natal));
    columnHeading(376, 736, f + 68, ArcColumnHeading(Ru("Солярные дуги"), solar));
    bodyBrush();
    // As in the first table, the cursor starts one step early: f + 83 + 17 meets the arc columns
    // at f + 100.
    int first = f + 83, bottom = f + 92;
    Column n{2, 142, 204, 120}, s{3, 389, 449, 115};
    n.y = s.y = f + 100;
    for (; i < p_.file.size(); ++i) {
      const std::string line = withoutRecipeNumber(p_.file[i]);
      if (line.empty()) continue;
      const char k = line[0];
      if (k == '!') break;
      if (k == '^' || k == '~') {
        first += k == '^' ? 17 : 23;
        d_.font(kSansFont, 16, 0, 0, 0, 0);
        d_.text(18, first, line.substr(1));
      } else if (k == 'N') {
        const int e = n.nextRow();
        arcEntry(n.xLabel + n.step * e, n.xArc + n.step * e, n.y, line, 1);
      } else if (k == '*') {
        const int e = s.nextRow();
        arcEntry(s.xLabel + s.step * e, s.xArc + s.step * e, s.y, line, 1);
      } else if (k == 'S' || k == 's') {
        // The conjunction of the Sun with its natal place takes a row of both columns.
        for (Column* c : {&n, &s}) {
          // A started column first moves to a fresh row, an empty one uses its first row. Setting
          // count to a full row makes the next nextRow() step down, so no arc lands on this text.
          if (c->count > 0) c->y += 22;
          c->count = c->perRow;
        }
        d_.font(kSansFont, 16, 0, 0, 0, 0);
        if (k == 'S') {
          d_.text(141, n.y, line.substr(1));
          d_.text(388, s.y, line.substr(1));
        } else {
          // The lowercase variant puts a Symbol character in front, so its text starts 6 units
          // further right, at 147 and 394.
          d_.font(kSymbolFont, 16, 0, 0, 0, 0);
          d_.text(137, n.y, "\xBB");
          d_.text(384, s.y, "\xBB");
          d_.font(kSansFont, 16, 0, 0, 0, 0);
          d_.text(147, n.y, line.substr(1));
          d_.text(394, s.y, line.substr(1));
        }
      } else if (k == '#') {
        // Includes the conjunction rows, since those moved the y of both columns.
        const int b = std::max({first, n.y, s.y});
        bottom = b + 22;
        d_.pen(0, 1, 0, 0, 0);
        d_.line(10, bottom, 736, bottom);
        first = b + 12;
        n = Column{2, 142, 204, 120};
        s = Column{3, 389, 449, 115};
        n.y = s.y = b + 29;
      }
    }
    d_.pen(0, 1, 0, 0, 0);
    for (int x : {10, 130, 376, 736}) d_.line(x, f + 59, x, bottom);
    d_.line(10, bottom, 736, bottom);
    return bottom;
  }

  SheetPrimitives& d_;
  const OffsetTablesPage& p_;
};

}  // namespace

QString OffsetTablesFontFace(int kind) { return LongTermSheetFontFace(kind); }

int DrawOffsetTables(SheetPrimitives& draw, const OffsetTablesPage& page) {
  return PageDrawer(draw, page).draw();
}

int OffsetTablesPictureHeight(int tableBottom) {
  // Takes off the 3 that DrawOffsetTables added. The two cases join without a jump: an end of 400
  // gives 470, one of 401 gives 471.
  const int end = tableBottom - 3;
  return end < 401 ? 470 : end + 70;
}

std::string ArcColumnHeading(const std::string& title, const std::string& systemName) {
  const std::string name = Trim(systemName);
  return name.empty() ? title : title + "  (" + name + ")";
}

std::pair<std::string, std::string> OffsetTablesHouseSystems(const Lines& file) {
  const auto bang = std::find_if(file.begin(), file.end(),
                                 [](const std::string& l) { return !l.empty() && l[0] == '!'; });
  std::pair<std::string, std::string> names;
  if (bang == file.end()) return names;
  if (bang + 1 != file.end()) names.first = *(bang + 1);
  // The nested test matters: bang + 2 may be formed only when bang + 1 is not already the end. A
  // file cut off after the first name leaves the second empty.
  if (bang + 1 != file.end() && bang + 2 != file.end()) names.second = *(bang + 2);
  return names;
}

}  // namespace vm
