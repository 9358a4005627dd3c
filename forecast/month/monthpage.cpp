/*
 * Draws a saved month as one tall page through SheetPrimitives and records a rectangle with its
 * text for the entries a user can click. The page is built from top to bottom: the chart header,
 * the long-range sections, then the day-by-day table with its legend. The long-range part leaves
 * its height in two shared counters, and the table starts from them, so the order of drawing
 * matters. Printing leaves out the background fills and the mouse hints. MonthPageCellAt later
 * finds the recorded rectangle under a point.
 */
#include "forecast/month/monthpage.h"

#include "core/aspects.h"
#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/timebase.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vm {
namespace {

// Whether the glyph draws a parallel or a contraparallel: those stand two points further right.
bool drawsParallel(unsigned char glyph) {
  // A byte that stands for no aspect gives an empty optional and so counts as not parallel.
  const std::optional<Aspect> a = AspectOfGlyph(glyph);
  return a && OfDeclinations(*a);
}

// Right end of the horizontal rules and of the table frame; text and cells are placed
// independently of it.
constexpr int kRight = 685;

// Serves for one page: R_ and E_ only grow and draw() moves the layout out, so a second draw() on
// the same object would start from leftover positions.
class MonthPageDrawing {
 public:
  MonthPageDrawing(SheetPrimitives& d, const MonthPageInputs& in)
      : d_(d), in_(in), m_(in.month), printing_(d.printing()) {}

  MonthPageLayout draw() {
    // The fill must come first, since it would cover anything already drawn.
    background();
    header();
    longRange();
    table();
    return std::move(layout_);
  }

 private:
  void black() { d_.pen(0, 1, 0, 0, 0); }
  void greyPen(int g) { d_.pen(0, 1, g, g, g); }
  void hline(int y, int grey = 0) {
    greyPen(grey);
    d_.line(40, y, kRight, y);
  }
  void font3(int height = 16, int width = 0) { d_.font(3, height, width, 0, 0, 0); }
  // Uses the colour left by the last lineKind call, so call that first. The glyph font stays
  // selected afterwards, and transitColumn relies on this when it draws the rest of an entry with
  // plain text calls.
  void glyphs(int x, int y, const std::string& text) {
    d_.glyphFont(1, 16, 10, colour_, 0, 0);
    d_.glyphText(x, y, text);
  }
  // The glyph colour of the line drawn next.
  void lineKind(MonthLineKind kind, const std::string& line) { colour_ = MonthLineColour(in_.highlight, kind, line); }
  void cell(char kind, const std::string& text, int left, int right, int top, int bottom) {
    layout_.cells.push_back({kind, text, left, right, top, bottom});
  }

  void background() {
    if (printing_) return;
    d_.pen(0, 1, in_.windowColour, 0, 0);
    d_.brush(in_.windowColour, 0, 0);
    d_.rectangle(0, 0, 1000, 20000);
  }

  void header() {
    const std::string& name = in_.chartName;
    font3(17);
    // Centres the name on x = 335 by counting 8 units a character: ten characters start at 295.
    d_.text(335 - 4 * static_cast<int>(name.size()), 10, name);
    cell('I', name, 255, 455, 8, 29);
    const Lines& elements = m_.section(MonthSection::Elements);
    if (!elements.empty()) {
      const std::string& head = elements[0];
      font3(16);
      // The first 26 characters are set one by one at a pitch of 8, so their columns do not depend
      // on the font's letter widths. What is left goes centred on the next row.
      for (size_t i = 0; i < 26 && i < head.size(); ++i)
        d_.text(235 + 8 * static_cast<int>(i), 35, head.substr(i, 1));
      if (head.size() > 26) {
        const std::string rest = head.substr(26);
        d_.text(330 - 4 * static_cast<int>(rest.size()), 52, rest);
      }
    }
    // Element 0 was the heading, so entries start at 1, with the first at y = 75. Byte 0 is drawn
    // as a glyph, byte 1 is skipped and the text starts at byte 2. An empty line ends the list.
    for (int k = 1; k <= 12 && k < static_cast<int>(elements.size()); ++k) {
      const std::string& line = elements[k];
      if (line.empty()) break;
      d_.font(1, 16, 0, 0, 0, 0);
      d_.text(269, 56 + 19 * k, line.substr(0, 1));
      font3(16);
      if (line.size() > 2) d_.text(288, 56 + 19 * k, line.substr(2));
      cell('D', line, 268, 425, 56 + 19 * k, 74 + 19 * k);
    }
  }

  // One grid section of the long-range block; entry(x, y, line) draws one entry. The
  // entries start on the row below the section's label, whose glyph cells would otherwise
  // paint over it.
  template <typename Entry>
  void grid(const Lines& lines, int columns, int yBase, bool walkAll, Entry entry) {
    const bool any = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
    // R_ counts rows across all sections, so it moves on before the first entry to clear the
    // label. Here `any` also guards front() against an empty list. Without walkAll a blank first
    // line means nothing is drawn and no row is taken.
    if (any && (walkAll || !lines.front().empty())) ++R_;
    int c = 0;
    for (const std::string& line : lines) {
      if (line.empty()) {
        if (walkAll) continue;
        break;
      }
      // Wrapping is tested before an entry is drawn, so an exactly full row leaves no blank one
      // behind. With six columns, seven entries add two to R_ and the seventh stands in column 0.
      if (c == columns) {
        c = 0;
        ++R_;
      }
      entry(c, yBase + 22 * R_, line);
      ++c;
    }
  }

  void longRange() {
    std::string month;
    MonthName(m_.month, month);
    const std::string monthYear = month + " " + std::to_string(m_.year) + Ru(" г.");
    hline(315);
    font3(16);
    d_.text(75, 326, Ru("Долгосрочные и среднесрочные астрологические влияния на ") + monthYear);
    hline(350, 166);

    // Equatorial arcs.
    d_.font(2, 16, 0, 0, 0, 0);
    d_.text(42, 358, Ru("Экв. дуги"));
    grid(m_.section(MonthSection::EquatorialArcs), 6, 358, false, [&](int c, int y, const std::string& l) {
      lineKind(MonthLineKind::EquatorialArc, l);
      glyphs(24 + 95 * c, y, l);
      cell('E', l, 18 + 95 * c, 108 + 95 * c, y, y + 20);
    });
    hline(388 + 22 * R_, 166);

    // Progressions.
    d_.font(2, 16, 6, 0, 0, 0);
    // The label's y uses R_ as the arcs left it; the grid below then raises R_, and the closing
    // rule uses the new value.
    d_.text(42, 395 + 22 * R_, Ru("Прогрессии"));
    grid(m_.section(MonthSection::Progressions), 6, 396, false, [&](int c, int y, const std::string& l) {
      const int x = 42 + 85 * c;
      font3(16, 8);
      d_.text(x, y, l.substr(0, 1));
      lineKind(MonthLineKind::Progression, l);
      if (l.size() > 2) glyphs(x + 13, y, l.substr(2));
      cell('P', l, 51 + 85 * c, 121 + 85 * c, y, y + 21);
    });
    hline(424 + 22 * R_, 166);

    // Draws one optional section. A hidden one adds nothing to E_ or R_, so the sections below
    // close up. The 36 units put the label 7 below the previous rule: with E_ = 0 and R_ = 2 that
    // rule is at 468 and the label at 475.
    auto section = [&](MonthSection s, bool shown, int labelX, const std::string& label, int columns,
                       int x0, int step, char kind) {
      if (!shown) return;
      E_ += 36;
      d_.font(2, 16, 6, 0, 0, 0);
      if (s == MonthSection::DegreeDirections) {
        // "1° = 1 год", the sign of equality from the glyph font between its two halves.
        d_.text(labelX, E_ + 395 + 22 * R_, label.substr(0, label.find(' ')));
        d_.text(labelX + 32, E_ + 395 + 22 * R_, label.substr(label.rfind("1 ")));
        font3(16);
        d_.text(60, E_ + 395 + 22 * R_, "=");
      } else {
        d_.text(labelX, E_ + 395 + 22 * R_, label);
      }
      grid(m_.section(s), columns, E_ + 396, true, [&](int c, int y, const std::string& l) {
        lineKind(kind == 'G'   ? MonthLineKind::DegreeDirection
                 : kind == 's' ? MonthLineKind::SolarArcDirection
                               : MonthLineKind::Profection,
                 l);
        glyphs(x0 + step * c, y, l);
        const bool profection = kind == 'F';
        // The cell kind stays 's' for solar-arc directions because 'S' already marks the solar
        // arcs of the daily table. The text gets a capital letter in front, so it is one character
        // longer than the stored line.
        cell(kind, std::string(1, kind == 's' ? 'S' : kind) + l, profection ? 24 + 104 * c : 43 + 85 * c,
             profection ? 121 + 104 * c : 131 + 85 * c, y, y + 21);
      });
      hline(E_ + 424 + 22 * R_, 166);
    };
    section(MonthSection::DegreeDirections, in_.degreeDirections, 44, Ru("1°    1 год"), 6, 43, 85, 'G');
    section(MonthSection::SolarArcDirections, in_.solarArcDirections, 60, Ru("ДСД"), 6, 43, 85, 's');
    section(MonthSection::Profections, in_.profections, 40, Ru("Префекции"), 5, 25, 104, 'F');

    // Slow transits.
    E_ += 36;
    d_.font(2, 16, 6, 0, 0, 0);
    d_.text(43, E_ + 395 + 22 * R_, Ru("Транзиты"));
    grid(m_.section(MonthSection::SlowTransits), 5, E_ + 396, false, [&](int c, int y, const std::string& l) {
      const int h = 104 * c;
      lineKind(MonthLineKind::SlowTransit, l);
      glyphs(h + 25, y, l.substr(0, 1));
      if (l.size() > 1) {
        const unsigned char a = static_cast<unsigned char>(l[1]);
        glyphs(h + (drawsParallel(a) ? 41 : 39), y, l.substr(1, 1));
      }
      // Byte 0 and the aspect at byte 1 have places of their own, the glyphs from byte 2 run up to
      // the bracket, and the bracket's contents follow in the plain font without the brackets.
      const size_t open = l.find('(');
      if (l.size() > 2) glyphs(h + 53, y, l.substr(2, open == std::string::npos ? std::string::npos : open - 2));
      if (open != std::string::npos) {
        const size_t close = l.find(')', open);
        font3(16, 8);
        d_.text(h + 76, y, l.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
      }
      cell('R', l, 25 + 104 * c, 115 + 104 * c, y, y + 21);
    });
    hline(E_ + 424 + 22 * R_);
  }

  // One arc column of a day: two entries a row, timed arcs on rows of their own.
  int arcColumn(const Lines& lines, int base, int timeX, char kind, int day, int B) {
    // Here p is the place in the row, 1 or 2. Two untimed arcs, a timed one and another untimed
    // take rows B, B, B + 1 and B + 2. The result is the last row used, which is B itself for an
    // empty list.
    int row = B, p = 0;
    bool first = true, afterTimed = false;
    for (std::string line : lines) {
      if (line.empty()) continue;
      const size_t open = line.find('(');
      const bool timed = open != std::string::npos;
      if ((timed || afterTimed) && !first) {
        ++row;
        p = 1;
      } else if (p == 2) {
        ++row;
        p = 1;
      } else {
        ++p;
      }
      afterTimed = timed;
      first = false;
      const int y = MonthDayRowY(row, day);
      if (timed) {
        font3(16, 8);
        d_.text(timeX, y + 1, line.substr(open + 1, 9));
        // Ten characters go, starting two before the bracket, so the time is neither drawn again
        // as glyphs nor kept in the cell text. The loop edits its own copy of the line.
        const size_t from = open >= 2 ? open - 2 : 0;
        line.erase(from, 10);
      }
      if (const size_t dollar = line.find('$'); dollar != std::string::npos) line.erase(dollar, 1);
      if (!line.empty() && line[0] == 'd') {
        d_.font(1, printing_ ? 18 : 20, 0, 0, 0, 0);
        d_.text(base + 12 + 60 * p, y, line);
      } else {
        lineKind(MonthLineKind::DayArc, line);
        glyphs(base + 60 * p, y, line);
      }
      // Solar cells are 7 narrower to stay inside their column: the second one would end at 167 +
      // 120 + 56 = 343, past the rule at 340, and now ends at 336.
      cell(kind, lines.empty() ? std::string() : line, base + 60 * p, base + 56 + 60 * p - (kind == 'S' ? 7 : 0),
           y, y + 20);
    }
    return row;
  }

  // Codes not singled out here are drawn 14 high and 8 wide. Code 190 is also moved 2 left and 1
  // up to make up for its larger size.
  void signGlyph(int x, int y, unsigned char g) {
    int h = 14, w = 8;
    if (g == 179) w = 10;
    if (g == 183) h = 13, w = 10;
    if (g == 184) w = 9;
    if (g == 190) h = 16, w = 11, x -= 2, y -= 1;
    d_.font(1, h, w, 0, 0, 0);
    d_.text(x, y, std::string(1, static_cast<char>(g)));
  }

  // Lays out a day's transits, up to three a row, and returns the last row used. A special entry
  // opens a row and takes its first place; ordinary ones then fill places 2 and 3. A special
  // followed by three ordinary entries thus uses rows B, B, B and B + 1.
  int transitColumn(const Lines& lines, int day, int B) {
    int row = B, p = 0;
    bool first = true, afterSpecial = false;
    for (std::string line : lines) {
      if (line.empty()) continue;
      if (line.back() == '$') line.pop_back();
      // The bytes are compared as unsigned, because where char is signed a value such as 0xF8
      // would be negative and fail the range test.
      const unsigned char c0 = static_cast<unsigned char>(line[0]);
      const unsigned char c1 = line.size() > 1 ? static_cast<unsigned char>(line[1]) : 0;
      const bool special = line[0] == '\xD0' || line[0] == '%' || (c0 >= 0xF8 && c0 <= 0xFD) ||
                           c1 == 0xF6 || c1 == 0xF7;
      if (special || p >= 3) {
        if (!first) ++row;
        p = 1;
      } else if (afterSpecial) {
        p = 2;
      } else {
        ++p;
      }
      afterSpecial = special;
      first = false;
      const int y = MonthDayRowY(row, day);
      // Places 1, 2 and 3 put the leading glyph at x = 358, 472 and 586.
      const int R2 = 114 * p;
      if (c0 >= 0xF8 && c0 <= 0xFD) {
        d_.font(1, printing_ ? 18 : 20, 0, 0, 0, 0);
        d_.text(360, y - 2, line.substr(0, 1));
        if (line.size() > 3) signGlyph(400, y + 2, static_cast<unsigned char>(line[3]));
        font3(16, 8);
        d_.text(381, y + 1, line.substr(1, 2));
        if (line.size() > 4) d_.text(416, y + 1, line.substr(4));
        cell('T', line, 340, 699, y, y + 20);
      } else if (line[0] == '\xD0') {
        greyPen(200);
        d_.line(340, y - 3, kRight, y - 3);
        font3(16, 8);
        const std::string caption = Ru("Ретроградные планеты:");
        for (size_t i = 0; i < caption.size(); ++i)
          d_.text(349 + 8 * static_cast<int>(i + 1), y + 1, caption.substr(i, 1));
        // Planets stand at every third byte from 1, so k / 3 numbers them from 0: byte 4 is drawn
        // at 551. Each gets a cell of its own, with the 0xD0 mark in front, so a click picks out a
        // single planet.
        for (size_t k = 1; k < line.size() && k <= 28; k += 3) {
          lineKind(MonthLineKind::Retrograde, line.substr(k, 1));
          glyphs(530 + 21 * static_cast<int>(k / 3), y, line.substr(k, 1));
          cell('T', std::string(1, '\xD0') + line.substr(k, 1), 530 + 21 * static_cast<int>(k / 3),
               551 + 21 * static_cast<int>(k / 3), y, y + 20);
        }
      } else if (line[0] == '%' && line.size() > 1) {
        font3(16, 8);
        const size_t close = line.find(']');
        // With a closing bracket present, bytes 1 to 20 are text and bytes 22 to 24 are glyphs.
        // The brackets themselves are drawn separately in a larger font, one unit lower on legacy
        // Windows.
        if (close != std::string::npos) {
          d_.text(376, y - 1, line.substr(1, 20));
          d_.font(3, 20, 9, 0, 0, 0);
          d_.text(537, y - (in_.legacyWindows ? 3 : 4), "[");
          d_.text(578, y - (in_.legacyWindows ? 3 : 4), "]");
          d_.font(1, 16, 0, 0, 0, 0);
          if (line.size() > 22) d_.text(547, y - 2, line.substr(22, 3));
        } else {
          d_.text(376, y - 1, line.substr(1));
        }
        d_.font(1, 16, 0, 0, 0, 0);
        d_.text(358, y - 2, "_");
        cell('T', line, 359, 589, y, y + 20);
      } else if (c1 == 0xF6 || c1 == 0xF7) {
        // On the day's first row the rule above is already there, from the previous day or the
        // table head.
        if (row != B) {
          greyPen(200);
          d_.line(340, y - 3, kRight, y - 3);
        }
        d_.font(1, 16, 0, 0, 0, 0);
        d_.text(358, y, line.substr(0, 1));
        d_.font(1, 16, 10, 0, 0, 0);
        if (c1 == 0xF6) d_.text(376, y - 1, line.substr(1, 1));
        else d_.text(373, y, line.substr(1, 1));
        if (line.size() > 2) signGlyph(390, y + 2, static_cast<unsigned char>(line[2]));
        font3(16, 8);
        if (line.size() > 3) d_.text(409, y + 1, line.substr(3));
        cell('T', line, 340, 699, y, y + 20);
      } else if (line[0] == 'G') {
        font3(16, 8);
        d_.text(473, y, line.substr(1, 50));
        cell('T', line, 481, 699, y, y + 20);
      } else {
        lineKind(MonthLineKind::DayTransit, line);
        glyphs(R2 + 244, y, line.substr(0, 1));
        const unsigned char a = c1;
        if (line.size() > 1) d_.text(R2 + (drawsParallel(a) ? 261 : 259), y, line.substr(1, 1));
        // After the first two glyphs a cusp label is written in the glyph font. When the line
        // starts with '_', the part after the blank changes to the plain font. Other entries have
        // one more glyph and then plain text.
        const bool cusp = HoldsCuspLabel(line);
        if (cusp) {
          const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
          if (line[0] == '_') {
            const size_t blank = rest.find(' ');
            d_.text(R2 + 272, y + 1, rest.substr(0, blank));
            if (blank != std::string::npos) {
              font3(16, 8);
              d_.text(R2 + 296, y + 2, rest.substr(blank + 1));
            }
          } else {
            d_.text(R2 + 272, y + 1, rest.substr(0, 20));
          }
        } else {
          if (line.size() > 2) d_.text(R2 + 273, y, line.substr(2, 1));
          font3(16, 8);
          if (line.size() > 3) d_.text(R2 + 293, y + 1, line.substr(3, 20));
        }
        cell('T', line, 244 + R2, 350 + R2, y, y + 20);
      }
    }
    return row;
  }

  void table() {
    std::string month;
    MonthName(m_.month, month);
    const std::string monthYear = month + " " + std::to_string(m_.year) + Ru(" г.");
    // The table must start on a whole row of 22, since the day rows are counted in R0. With E_ =
    // 108 and R_ = 3, R0 is first 4 + 3 - 1 = 6, which puts the title at 612; that is less than
    // 616, so R0 becomes 7 and the title moves to 634.
    int R0 = E_ / 22 + R_ - 1;
    if (22 * R0 + 480 < E_ + 22 * R_ + 426 + 16) ++R0;
    const int T = 22 * R0;
    font3(16);
    d_.text(130, T + 480, Ru("Таблица ежедневных астрологических влияний на ") + monthYear);

    if (!printing_) {
      d_.pen(0, 1, in_.headerBackground, 0, 0);
      d_.brush(in_.headerBackground, 0, 0);
      d_.rectangle(40, T + 500, kRight, T + 538);
    }
    hline(T + 500);
    hline(T + 538);
    if (!printing_ && !in_.legacyWindows) d_.line(40, T + 500, 40, T + 505);
    d_.font(2, 16, 0, 0, 0, 0);
    d_.text(52, T + 509, Ru("День"));
    d_.text(106, T + 503, Ru("Натальные дуги"));
    d_.text(232, T + 503, Ru("Солярные дуги"));
    d_.text(490, T + 503, Ru("Транзиты"));
    const int g = printing_ ? 0 : 160;
    d_.font(3, 16, 8, g, g, g);
    // The house systems are not stored in column order: index 2 is natal, 3 solar and 1 transits.
    const std::string natal = HouseSystemText(m_.systems[2]), solar = HouseSystemText(m_.systems[3]),
                      transit = HouseSystemText(m_.systems[1]);
    d_.text(142 - 4 * static_cast<int>(natal.size()), T + 519, "(" + natal + ")");
    d_.text(270 - 4 * static_cast<int>(solar.size()), T + 519, "(" + solar + ")");
    // timeBase brings its own opening bracket; the closing one is added here.
    const std::string base = m_.timeBase + Ru(", куспиды - ") + transit + ")";
    d_.text(512 - 4 * static_cast<int>(base.size()), T + 518, base);
    if (!printing_) {
      d_.pen(0, 1, in_.tableBackground, 0, 0);
      d_.brush(in_.tableBackground, 0, 0);
      // The table's height is not known until the days are drawn, so its background runs to the
      // bottom of the sheet and the part below yEnd is painted over again later.
      d_.rectangle(40, T + 539, kRight, 20000);
    }

    const int days = DaysInMonth(m_.month, m_.year);
    int B = R0;
    // Static so that the lambda can return a reference to it for a day that has no group.
    static const Lines kNone;
    auto group = [&](MonthBlock b, int d) -> const Lines& {
      const auto& groups = m_.block(b);
      return d - 1 < static_cast<int>(groups.size()) ? groups[d - 1] : kNone;
    };
    for (int d = 1; d <= days; ++d) {
      const int y = MonthDayRowY(B, d);
      font3(17);
      d_.text(d >= 10 ? 44 : 48, y, std::to_string(d));
      d_.text(69, y, MonthWeekdayAbbrev(WeekdayOfDate(d, m_.month, m_.year)));
      const int natalRow = arcColumn(group(MonthBlock::NatalArcs, d), 43, 165, 'N', d, B);
      const int solarRow = arcColumn(group(MonthBlock::SolarArcs, d), 167, 289, 'S', d, B);
      const int transitRow = transitColumn(group(MonthBlock::Transits, d), d, B);
      // The tallest column decides where the day ends. The day number adds 26 units by itself and
      // B only the extra rows, so a one-row day leaves B unchanged and a three-row day is 26 + 44
      // = 70 high.
      B = std::max({natalRow, solarRow, transitRow});
      hline(22 * B + 26 * d + 540);
    }
    const int yEnd = 22 * B + 26 * days + 540;
    // The vertical rules wait until here because their length depends on yEnd.
    black();
    for (int x : {40, 90, 215, 340, kRight}) d_.line(x, T + 500, x, yEnd);
    d_.line(40, yEnd, kRight, yEnd);
    greyPen(166);
    d_.line(64, T + 538, 64, yEnd);
    if (!printing_) {
      d_.pen(0, 1, in_.windowColour, 0, 0);
      d_.brush(in_.windowColour, 0, 0);
      // Has to precede the footer, which is written in this area.
      d_.rectangle(40, yEnd + 1, kRight, 20000);
    }
    font3(16);
    d_.text(48, yEnd + 8, m_.solarCoordinates);
    d_.text(48, yEnd + 26, m_.lunarCoordinates);
    // The comparison is with the exact caption text, so rewording that caption where timeBase is
    // set would switch this line to the Greenwich note.
    d_.text(48, yEnd + 44, m_.timeBase == Ru("(время местное") ? Ru("Параметры местного времени: ") + m_.region : Ru("Время в таблице указано по Гринвичу"));
    d_.text(49, yEnd + 72, Ru("Условные обозначения:"));
    d_.font(1, printing_ ? 18 : 20, 0, 0, 0, 0);
    // Ordered to match the captions below, not by code: 0xF9 is third and 0xFD comes before 0xFC.
    // The seventh caption belongs to the "d" drawn separately.
    const unsigned char legend[6] = {0xF8, 0xFA, 0xF9, 0xFB, 0xFD, 0xFC};
    for (int k = 0; k < 6; ++k)
      d_.text(k == 5 ? 71 : 70, yEnd + 91 + 20 * k, std::string(1, static_cast<char>(legend[k])));
    d_.text(70, yEnd + 210, "d");
    font3(16);
    const char* captions[7] = {"- новолуние", "- полнолуние", "- первая четверть Луны",
                               "- третья четверть Луны", "- солнечное затмение", "- лунное затмение",
                               "- СТЭ-конъюнкция"};
    for (int k = 0; k < 7; ++k) d_.text(90, yEnd + 92 + 20 * k, Ru(captions[k]));
    if (!printing_) {
      d_.font(3, 16, 0, 0, 0, 200);
      d_.text(44, yEnd + 247, "*");
      d_.text(44, yEnd + 267, "*");
      d_.font(2, 16, 0, 0, 0, 200);
      d_.text(58, yEnd + 246, Ru("Щелкните правой кнопкой мыши по обозначению дуги или транзита для получения трактовки."));
      d_.text(58, yEnd + 266, Ru("Выберите опцию Интерпретация в меню Прогноз для получения общей трактовки каждого дня."));
    }
    layout_.imageHeight = yEnd + 333;
    layout_.printableHeight = yEnd + 210;
  }

  SheetPrimitives& d_;
  const MonthPageInputs& in_;
  const SavedMonth& m_;
  bool printing_;
  // R_ counts the rows of 22 units used by the long-range grids; E_ sums the 36 units that each
  // section after the progressions adds. Their y positions are built from both.
  int R_ = 0, E_ = 0;
  long colour_ = 0;
  MonthPageLayout layout_;
};

}  // namespace

std::string MonthWeekdayAbbrev(int weekday) {
  std::string name;
  // The double modulo brings negative numbers into 0..6 as well: -1 becomes 6.
  WeekdayShortName(((weekday % 7) + 7) % 7, name);
  return Cp1251Lower(name);
}

std::string MonthWindowCaption(const std::string& chartName, int month, int year) {
  std::string name;
  MonthName(month, name);
  return chartName + Ru(" - Астрологический прогноз на ") + name + " " + std::to_string(year) + Ru(" г.");
}

MonthPageLayout DrawMonthPage(SheetPrimitives& draw, const MonthPageInputs& in) {
  return MonthPageDrawing(draw, in).draw();
}

MonthPageCell MonthPageCellAt(const MonthPageLayout& layout, int x, int y) {
  MonthPageCell hit;
  // The last match wins, so an ordinary transit drawn beside a Moon phase takes the click although
  // the phase's cell spans 340 to 699. Points on an edge do not count, and a miss returns a
  // default cell.
  for (const MonthPageCell& c : layout.cells)
    if (c.left < x && x < c.right && c.top < y && y < c.bottom) hit = c;
  return hit;
}

}  // namespace vm
