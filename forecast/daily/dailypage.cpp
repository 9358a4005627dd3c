/*
 * Draws the daily forecast page through SheetPrimitives, for screen or paper, and records the
 * rectangles that answer clicks. ReadDailyWorkFiles() supplies the lists of lines, and
 * DrawDailyPage() passes them to a PageDrawer whose run() makes one pass. The columns push the
 * table's bottom down to their longest list, and transits() sets aside the lines for the lower
 * rows, so the grid, those rows and the foot must come later. DailyPageCellAt() then looks up a
 * point in the returned layout. Texts are handled as one byte per character.
 */
#include "forecast/daily/dailypage.h"

#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/glyphs.h"
#include "core/readordefaults.h"
#include "core/timebase.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

constexpr std::size_t kLineLimit = 80;
constexpr unsigned char kLunarPhaseMark = 0xF6;  // 'ц': the second character of the phase line

Lines cut(Lines lines) {
  for (std::string& l : lines)
    if (l.size() > kLineLimit) l.resize(kLineLimit);
  return lines;
}

// Characters first..last (1-based, inclusive) of a text, as far as it reaches.
std::string chars(const std::string& s, std::size_t first, std::size_t last) {
  // Lets callers ask for more than there is: positions 2 to 100 of "abc" give "bc", and 4 to 5
  // give an empty text.
  if (first < 1 || first > s.size() || last < first) return {};
  return s.substr(first - 1, std::min(last, s.size()) - first + 1);
}

// Gives 0 past the end, so tests on short lines simply fail. The result is unsigned so that it
// compares correctly with codes above 127.
unsigned char charAt(const std::string& s, std::size_t oneBased) {
  return oneBased >= 1 && oneBased <= s.size() ? static_cast<unsigned char>(s[oneBased - 1]) : 0;
}

bool holdsHouseLabel(const std::string& line) { return HoldsCuspLabel(line); }

// A transit line that the page does not draw: the retrograde, Moon, lunar-day, blank and
// lunar-phase lines.
bool specialTransitLine(const std::string& line) {
  // An empty line yields 0 here and does not count as special, so transits() tests for it
  // separately.
  const unsigned char c1 = charAt(line, 1);
  return c1 == ' ' || c1 == 'G' || c1 == 'M' || c1 == 'R' || charAt(line, 2) == kLunarPhaseMark;
}

// The bracketed time of a transit: nine characters from the opening bracket, trimmed, and
// the x its text starts at (the closing bracket 4, 5 or more places on).
struct BracketText {
  std::string text;
  int x = 0;
};
BracketText bracketed(const std::string& s, int x4, int x5, int xOther) {
  BracketText b;
  const std::size_t open = s.find('(');
  if (open == std::string::npos) return b;
  b.text = Trim(s.substr(open, 9));
  const std::size_t close = s.find(')');
  // "(123)" has a gap of 4 and "(1234)" one of 5. A missing closing bracket gives -1 and so
  // xOther; without an opening bracket the text stays empty and callers draw nothing.
  const std::ptrdiff_t gap = close == std::string::npos ? -1 : static_cast<std::ptrdiff_t>(close - open);
  b.x = gap == 4 ? x4 : (gap == 5 ? x5 : xOther);
  return b;
}

std::string withoutBrackets(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '(' || c == ')'; }), s.end());
  return s;
}

// Holds one drawing pass. It keeps references to the primitives and the inputs, so it must not
// outlive the call that made it. transits() fills the retrograde, lunar phase, Moon and lunar-day
// texts that the lower rows draw.
class PageDrawer {
 public:
  PageDrawer(SheetPrimitives& draw, const DailyPageInputs& in) : d_(draw), in_(in) {}

  DailyPageLayout run(bool printing);

 private:
  // While a life area is highlighted, ordinary row text turns grey and the line colours carry the
  // highlight.
  long rowColour() const { return in_.highlight.area != 0 ? kDailyGrey : kDailyBlack; }
  long markerColour() const {
    const int a = in_.highlight.area;
    if (a == 0) return kDailyBlack;
    return a == 7 || a == 8 || a == 9 ? in_.highlight.tense : in_.highlight.harmonious;
  }
  void font(int kind, int height, int width, long colour) { d_.font(kind, height, width, colour, 0, 0); }
  // Must run before glyphText(): on paper the text is drawn in the font set here, on screen each
  // character gets its own font in the colour remembered here.
  void highlight(DailyLineKind kind, const std::string& line) {
    glyphColour_ = LifeAreaLineColour(in_.highlight, kind, line);
    d_.glyphFont(1, 16, 10, glyphColour_, 0, 0);
  }
  void glyphText(int x, int y, const std::string& text);
  void plainText(int x, int y, const std::string& text) { d_.text(x, y, withoutBrackets(text)); }
  void cell(char kind, std::string text, int left, int right, int top, int bottom) {
    layout_.cells.push_back({kind, std::move(text), left, right, top, bottom});
  }
  // The table ends 25 below the text line of its last row: for n = 4 the text is at 162 and the
  // bottom at 187. The longest column wins.
  void grow(int n) { layout_.tableBottom = std::max(layout_.tableBottom, 22 * n + 99); }

  void header();
  void elements();
  void arcColumn(const Lines& main, const Lines& approaching, int dx, char kind);
  void transits();
  void extraTransits();
  void grid();
  void lunarRow();
  void retrogradeRow();
  void headings();
  void foot();

  SheetPrimitives& d_;
  const DailyPageInputs& in_;
  bool printing_ = false;
  long glyphColour_ = kDailyBlack;
  DailyPageLayout layout_;
  std::string retrograde_, lunarPhase_, moon_, lunarDay_;
};

void PageDrawer::glyphText(int x, int y, const std::string& text) {
  // On paper the text goes out in one call with braces as round brackets; on screen each character
  // is placed singly and braces become square brackets.
  if (printing_) {
    std::string whole = text;
    std::replace(whole.begin(), whole.end(), '{', '(');
    std::replace(whole.begin(), whole.end(), '}', ')');
    d_.text(x, y, whole);
    return;
  }
  int advance = 0;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0xB0) continue;  // the degree sign is left out
    std::string one(1, ch);
    int dx = 0, dy = 0;
    // The range from '0' to ':' takes in the colon, which follows '9' in the character code.
    if (c == '(' || c == ')' || c == '.' || (c >= '0' && c <= ':') || c == '{' || c == '}') {
      font(3, 16, 0, glyphColour_);
      if (c == '{') one = "[";
      if (c == '}') one = "]";
      if (c == '.') dx = -3;
    } else if (c == '*') {
      font(4, 18, 0, glyphColour_);
      dx = -1, dy = -1;
    } else {
      font(1, 16, 0, glyphColour_);
    }
    d_.text(x + advance + dx, y + dy, one);
    // A point sits 3 to the left and takes a fixed 5. After a digit 8 wide, the point is drawn at
    // x + 5 and the next character at x + 13. The advance is measured after the font is set, since
    // it depends on it.
    advance += c == '.' ? 5 : d_.textAdvance(one);
  }
}

void PageDrawer::header() {
  const std::string& name = in_.chartName;
  font(3, 17, 0, kDailyBlack);
  // Centred on 355 by counting 8 per character, without measuring: a name of 10 characters starts
  // at 315. The click cell below, 255 to 455, has the same middle.
  d_.text(355 - 4 * static_cast<int>(name.size()), 10, name);
  d_.pen(0, 1, 0, 0, 0);
  std::string date = DailyDateLine(in_.forecastMoment);
  if (date.size() > 80) date.resize(80);
  font(3, 17, 0, kDailyBlack);
  d_.text(330 - 4 * static_cast<int>(date.size()), 32, date);
  cell('I', {}, 255, 455, 8, 29);
}

void PageDrawer::elements() {
  font(2, 16, 0, kDailyBlack);
  d_.text(440, 64, Ru("Планеты как элементы домов (") + HouseSystemText(in_.elementsHouseSystem) + ")");
  for (int i = 1; i <= 12; ++i) {
    const std::string& line = in_.elementLines[i];
    font(1, 16, 0, kDailyBlack);
    d_.text(467, 21 * i + 66, chars(line, 1, 1));
    font(3, 16, 0, kDailyBlack);
    d_.text(484, 21 * i + 67, chars(line, 3, 102));
    // Bounds are exclusive when a click is looked up: row 1 spans 88 to 108 and row 2 starts at
    // 109. The cell keeps the full line, including the second character, which is not drawn.
    cell('D', line, 465, 600, 21 * i + 67, 21 * i + 87);
  }
}

// Draws one arc column; dx shifts it, 0 for natal and 100 for solar. Both lists share the row
// counter, so after three main rows the first approaching one is row 4, with its text at 162.
void PageDrawer::arcColumn(const Lines& main, const Lines& approaching, int dx, char kind) {
  int n = 0;
  for (const std::string& line : main) {
    ++n;
    // For a line starting with 'd' a main row shows just that marker, while an approaching row
    // adds characters 3 to 10 beside it. The cell gets the whole line in both cases.
    if (charAt(line, 1) == 'd') {
      font(1, 20, 0, markerColour());
      d_.text(61 + dx, 22 * n + 71, "d");
    } else {
      highlight(DailyLineKind::HouseArc, line);
      glyphText(50 + dx, 22 * n + 74, line);
    }
    // The natal column's exact rows answer a pixel lower than every other row.
    if (kind == 'N') cell(kind, line, 33 + dx, 120 + dx, 22 * n + 74, 22 * n + 94);
    else cell(kind, line, 33 + dx, 120 + dx, 22 * n + 73, 22 * n + 93);
    grow(n);
  }
  for (const std::string& line : approaching) {
    ++n;
    font(4, 15, 7, rowColour());
    d_.text(38 + dx, 22 * n + 73, "\xBB");
    if (charAt(line, 1) == 'd') {
      font(1, 20, 0, markerColour());
      d_.text(49 + dx, 22 * n + 71, "d");
      font(3, 16, 8, rowColour());
      d_.text(68 + dx, 22 * n + 73, chars(line, 3, 10));
    } else {
      highlight(DailyLineKind::HouseArc, line);
      glyphText(50 + dx, 22 * n + 74, line);
    }
    cell(kind, line, 33 + dx, 120 + dx, 22 * n + 73, 22 * n + 93);
    grow(n);
  }
}

void PageDrawer::transits() {
  int n = 0;
  for (const std::string& line : in_.files.tran) {
    // Counted before the skip below, so an undrawn line still uses up a row: after one such line
    // the next transit is row 2, at 118. Undrawn lines at the end do not lengthen the table.
    ++n;
    const unsigned char c1 = charAt(line, 1);
    // These lines are set aside before the skip, or the lower rows would have nothing to draw. If
    // a kind occurs twice, the later line replaces the earlier.
    if (c1 == 'R') retrograde_ = line;
    if (charAt(line, 2) == kLunarPhaseMark) lunarPhase_ = line;
    // The leading 'M' is dropped, so positions in moon_ are one less than in the line.
    if (c1 == 'M') moon_ = chars(line, 2, 100);
    if (c1 == 'G') lunarDay_ = line;
    if (line.empty() || specialTransitLine(line)) continue;
    highlight(DailyLineKind::Transit, line);
    glyphText(240, 22 * n + 74, chars(line, 1, 1));
    glyphText(256, 22 * n + 74, chars(line, 2, 2));
    if (!holdsHouseLabel(line)) {
      glyphText(270, 22 * n + 74, chars(line, 3, 3));
    } else {
      // A house label can be longer than one character: it runs from the third character to the
      // next blank, or to the end of the line.
      const std::size_t blank = line.find(' ', 2);
      glyphText(269, 22 * n + 75, line.substr(2, blank == std::string::npos ? std::string::npos : blank - 2));
    }
    const std::string s = chars(line, 4, 12);
    font(3, 16, 8, rowColour());
    const std::size_t square = s.find('[');
    // Square brackets take precedence over round ones and stay visible, because plainText()
    // removes just the round ones.
    if (s.find(']') != std::string::npos && square != std::string::npos) {
      plainText(296, 22 * n + 74, Trim(s.substr(square, 9)));
    } else {
      const BracketText b = bracketed(s, 298, 294, 302);
      if (!b.text.empty()) plainText(b.x, 22 * n + 74, b.text);
    }
    cell('T', line, 233, 320, 22 * n + 73, 22 * n + 93);
    grow(n);
  }
}

void PageDrawer::extraTransits() {
  int n = 0;
  for (const std::string& line : in_.files.tranv) {
    ++n;
    highlight(DailyLineKind::ExtraTransit, line);
    glyphText(333, 22 * n + 74, chars(line, 1, 1));
    glyphText(348, 22 * n + 74, chars(line, 2, 2));
    const std::size_t open = line.find('(');
    // The third part ends before the round bracket: "AB12(5)" gives "12". A line of two characters
    // or fewer has no such part.
    if (line.size() > 2) glyphText(363, 22 * n + 74, line.substr(2, open == std::string::npos ? std::string::npos : open - 2));
    font(3, 16, 8, rowColour());
    const BracketText b = bracketed(line, 388, 384, 392);
    if (!b.text.empty()) plainText(b.x, 22 * n + 74, b.text);
    cell('V', line, 327, 410, 22 * n + 73, 22 * n + 93);
    grow(n);
  }
}

// Needs the final tableBottom, so it runs after all the columns. The inner dividers stop at B,
// which leaves the lunar row below undivided.
void PageDrawer::grid() {
  const int B = layout_.tableBottom;
  d_.pen(0, 1, 0, 0, 0);
  d_.line(30, 64, 416, 64);
  d_.line(30, 88, 416, 88);
  d_.line(30, B, 416, B);
  d_.line(30, B + 26, 416, B + 26);
  d_.line(30, 64, 30, B + 26);
  d_.line(416, 64, 416, B + 27);
  for (int x : {130, 230, 325}) d_.line(x, 64, x, B);
}

void PageDrawer::lunarRow() {
  const int B = layout_.tableBottom;
  const int area = in_.highlight.area;
  const bool severe = area == 7 || area == 8 || area == 9;
  font(1, 16, 10, rowColour());
  d_.text(50, B + 4, chars(lunarPhase_, 1, 1));
  d_.text(66, B + 4, chars(lunarPhase_, 2, 2));
  d_.text(78, B + 5, chars(lunarPhase_, 3, 3));
  font(3, 16, 8, rowColour());
  d_.text(122, B + 5, chars(lunarDay_, 2, 100));
  // An absent phase or lunar day draws empty texts but gets no cell, so a click there finds
  // nothing.
  if (!lunarPhase_.empty()) cell('T', lunarPhase_, 42, 99, B + 3, B + 25);
  if (!lunarDay_.empty()) cell('T', lunarDay_, 122, 265, B + 3, B + 25);
  if (moon_.empty()) return;
  const long moonColour = area == 0 ? kDailyBlack : (severe ? kDailyGrey : in_.highlight.tense);
  font(3, 16, 8, moonColour);
  d_.text(308, B + 5, chars(moon_, 1, 3));
  font(3, 20, 9, moonColour);
  d_.text(342, B + 2, "[");
  d_.text(383, B + 2, "]");
  font(1, 16, 10, moonColour);
  d_.text(289, B + 4, "_");
  // The ninth character of moon_ is the tenth of the transit line, because the 'M' was dropped.
  const unsigned char aspect = charAt(moon_, 9);
  // Characters 7 to 9 can differ in colour from the rest of the Moon text. In area 3, code 203 or
  // 207 makes them harmonious while the rest stays tense; in areas 7 to 9 everything is grey, and
  // with no area everything is black.
  long lastColour = moonColour;
  if (area == 0) lastColour = kDailyBlack;
  else if (severe) lastColour = kDailyGrey;
  else if (aspect == 203 || aspect == 207) lastColour = in_.highlight.harmonious;
  font(1, 16, 10, lastColour);
  d_.text(352, B + 4, chars(moon_, 7, 9));
  // The cell carries just "M", not the Moon line itself.
  cell('T', "M", 285, 400, B + 3, B + 25);
}

void PageDrawer::retrogradeRow() {
  // Returning here leaves bottomRows at its initial value, and foot() then reserves no extra
  // height for this row.
  if (retrograde_.empty()) return;
  const int B = layout_.tableBottom;
  d_.line(30, B, 30, B + 52);
  d_.line(416, B, 416, B + 52);
  d_.line(30, B + 52, 417, B + 52);
  font(3, 16, 8, rowColour());
  const std::string caption = Ru("Ретроградные планеты:");
  // Letters are set singly at a pitch of 8: the first of the 21 is at 51 and the last at 211,
  // clear of the signs that start at 227.
  for (std::size_t i = 1; i <= caption.size(); ++i)
    d_.text(8 * static_cast<int>(i) + 43, B + 31, caption.substr(i - 1, 1));
  // The signs stand at positions 2, 5, 8 and so on up to 29. Position 5 gives k = 1 and x = 248. A
  // blank sign gets no cell.
  for (std::size_t i = 2; i <= 29 && i <= retrograde_.size(); i += 3) {
    const std::string glyph = retrograde_.substr(i - 1, 1);
    const int k = static_cast<int>(i / 3);
    highlight(DailyLineKind::Retrograde, glyph);
    glyphText(21 * k + 227, B + 31, glyph);
    if (glyph != " ") cell('T', Ru("Р") + glyph, k == 0 ? 227 : 226 + 21 * k, std::min(248 + 21 * k, 410), B + 29, B + 55);
  }
  layout_.bottomRows = 52;
}

void PageDrawer::headings() {
  font(2, 15, 5, kDailyBlack);
  // run() left the table's brush selected, so the header band's own is set again before the
  // headings; paper has no bands.
  if (!printing_) d_.brush(in_.headerBackground, 0, 0);
  d_.text(35, 69, Ru("Натальные дуги"));
  d_.text(137, 69, Ru("Солярные дуги"));
  d_.text(249, 69, Ru("Транзиты"));
  d_.text(337, 69, Ru("ТРАНЗИТЫ"));
}

void PageDrawer::foot() {
  const int B = layout_.tableBottom;
  // The twelve element rows on the right end at 339, so the minimum of 390 keeps the foot below
  // them when the table is short. With B = 187 and a retrograde row, 269 is raised to 390 and the
  // page height becomes 440.
  const int L = std::max(B + layout_.bottomRows + 30, 390);
  layout_.pageHeight = L + 50;
  // The page height is set before this return, so a printed page has it too.
  if (printing_) return;
  d_.pen(0, 1, in_.windowColour, 0, 0);
  d_.brush(in_.windowColour, 0, 0);
  // run() painted the table background far down because the table's height was not known yet; this
  // covers the excess, starting just below the retrograde row's bottom line at B + 52.
  d_.rectangle(30, B + 53, 416, 20000);
  font(3, 16, 0, 200L * 65536);
  d_.text(31, L - 8, Ru("* Щелкните правой кнопкой мыши по нужной строке для получения трактовки."));
  if (in_.highlight.area != 0) {
    font(3, 16, 0, 200);
    d_.text(31, L + 11, Ru("* Нажмите Esc или дважды щелкните мышью для отмены выделения."));
  }
}

DailyPageLayout PageDrawer::run(bool printing) {
  printing_ = printing;
  if (!printing_) {
    d_.pen(0, 1, in_.windowColour, 0, 0);
    d_.brush(in_.windowColour, 0, 0);
    d_.rectangle(0, 0, 1000, 20000);
  }
  header();
  elements();
  // The backgrounds go down before the columns, as painting them later would cover the rows.
  if (!printing_) {
    d_.pen(0, 1, in_.tableBackground, 0, 0);
    d_.brush(in_.tableBackground, 0, 0);
    d_.rectangle(30, 64, 416, 20000);
    d_.pen(0, 1, in_.headerBackground, 0, 0);
    d_.brush(in_.headerBackground, 0, 0);
    d_.rectangle(30, 64, 416, 88);
    d_.brush(in_.tableBackground, 0, 0);
  }
  arcColumn(in_.files.ndug, in_.files.ndugpr, 0, 'N');
  arcColumn(in_.files.sdug, in_.files.sdugpr, 100, 'S');
  transits();
  extraTransits();
  grid();
  lunarRow();
  retrogradeRow();
  headings();
  foot();
  return layout_;
}

}  // namespace

DailyWorkFiles ReadDailyWorkFiles(const std::filesystem::path& folder) {
  auto read = [&](const char* name) { return cut(ReadLinesOrDefaults(folder / name)); };
  // The lists are placed by position, so this order must match the members of DailyWorkFiles.
  return {read("NDUG"), read("NDUGPR"), read("SDUG"), read("SDUGPR"), read("TRAN"), read("TRANV")};
}

std::string DailyWeekdayWord(int day, int month, int year) {
  std::string word;
  WeekdayNameAccusative(WeekdayOfDate(day, month, year), word);
  return word;
}

std::string DailyDateLine(const DailyMoment& m) {
  std::string month;
  MonthNameGenitive(m.month, month);
  if (month.size() > 15) month.resize(15);
  return Ru("Астрологический прогноз на ") + DailyWeekdayWord(m.day, m.month, m.year) + " " +
         std::to_string(m.day) + " " + month + " " + std::to_string(m.year) + Ru(" года ") +
         std::to_string(m.hour) + ":" + TwoDigitText(m.minute) + " GMT";
}

DailyPageLayout DrawDailyPage(SheetPrimitives& draw, const DailyPageInputs& inputs) {
  PageDrawer drawer(draw, inputs);
  return drawer.run(draw.printing());
}

DailyPageCell DailyPageCellAt(const DailyPageLayout& layout, int x, int y) {
  DailyPageCell hit;
  // The search does not stop at the first match, so where cells overlap the one added last wins. A
  // point on a border or outside all cells returns a default cell.
  for (const DailyPageCell& c : layout.cells)
    if (x > c.left && x < c.right && y > c.top && y < c.bottom) hit = c;
  return hit;
}

}  // namespace vm
