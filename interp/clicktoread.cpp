/*
 * Turns a mouse press on the chart picture into a ClickTarget, and a ClickTarget into the text to
 * read. ChartPressTarget compares the press with fixed and ring-relative areas; where areas are
 * tested in turn, a later match overwrites an earlier one, so the order of the tests is their
 * priority. WriteClickText picks a writing function by the target's kind. These functions mostly
 * write a headline first and then look up a paragraph through a shared Writer, which also
 * remembers the last text file opened. Strings are Windows-1251 bytes, hence the hex escapes for
 * Russian.
 */
#include "interp/clicktoread.h"

#include "chart/longitudetext.h"
#include "chart/rulerships.h"
#include "core/glyphs.h"
#include "core/ownplaceholder.h"
#include "core/words.h"
#include "interp/aspectcodes.h"
#include "interp/forecasttexts.h"
#include "interp/pointnumbers.h"
#include "wheel/wheelhelpers.h"

#include <cmath>

namespace vm {

namespace {

// ---- hit areas --------------------------------------------------------------------

int signOfLongitude(double x) {
  // Signs count from 1: 29.9 gives 1 and 30 gives 2. Values outside the circle are clamped and not
  // wrapped, so 360 gives 12; normalise first where that matters.
  int s = static_cast<int>(std::floor(x / 30.0)) + 1;
  return s < 1 ? 1 : (s > 12 ? 12 : s);
}

// fmod keeps the sign of its argument, so -10 stays -10 there and becomes 350 here.
double norm360(double x) {
  x = std::fmod(x, 360.0);
  return x < 0 ? x + 360.0 : x;
}

// Degrees are counted as ordinals: 45.5 is sign 2 with 15.5 inside it, which makes it the 16th
// degree, and 0.0 is the 1st.
void setDegree(ClickTarget& t, double longitude) {
  t.kind = ClickKind::Degree;
  t.longitude = norm360(longitude);
  t.sign = signOfLongitude(t.longitude);
  t.degree = static_cast<int>(std::floor(t.longitude - 30.0 * (t.sign - 1))) + 1;
  // A tiny negative longitude can round to exactly 360 in norm360, which would give degree 31 of
  // sign 12.
  if (t.degree > 30) t.degree = 30;
}

// The body of a planet-table row; the right button reads row 4 as the North Node.
BodyIndex bodyOfPlanetRow(int n, bool rightButton) {
  if (rightButton && n == 4) return body::NorthNode;
  return BodyOfTableRow(TableRow(n));
}

// Houses 1 and 7, 2 and 8 and so on swap: 12 gives 17 % 12 + 1 = 6. House 0 means no house and
// stays 0.
int oppositeHouse(int h) { return h == 0 ? 0 : (h + 5) % 12 + 1; }
int oppositeSign(int s) { return (s + 5) % 12 + 1; }

bool returnInDoubleWheel(const WheelInputs& in) { return in.modes.returnWithRadix(); }

// The star's name in a row label "Name (1 ...)" or a header line "...: Name (...)".
std::string starNameBefore(const std::string& text, std::size_t from) {
  // Without " (" the whole rest of the text is the name.
  const std::size_t open = text.find(" (", from);
  std::string name = text.substr(from, open == std::string::npos ? std::string::npos : open - from);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The left button reads degrees only. It first takes the body under the pointer, then lets the
// planet table and the house table overwrite it. A combination or a return shown with its radix
// leaves the target as it came.
void leftPress(const WheelInputs& in, const ChartPress& p, ClickTarget& t) {
  const HitGeometry& g = p.geometry;
  const int x = p.x, y = p.y;
  const ChartKind kind = in.modes.displayedChartKind;
  if (in.combination.shown || returnInDoubleWheel(in)) return;
  if (p.body) {
    const BodyIndex b = p.body->body;
    double lambda = p.body->longitude;
    setDegree(t, lambda);
    t.body = b;
    t.antiscion = true;
    if (body::IsBody(b)) t.critical = in.rows.bodyCriticalMarks[b] == '!';
  }
  if (x > 25 && x < 260 && y > 693 && y < 1113) {
    // Table rows are 21 units high, and the division gives the row number, counted from 1.
    const int n = (y - g.centreY - g.ringOuter - 56) / 21;
    const BodyIndex b = bodyOfPlanetRow(n, false);
    if (body::IsBody(b)) {
      setDegree(t, in.positions.longitude[b]);
      t.body = b;
      t.antiscion = true;
      t.critical = in.rows.bodyCriticalMarks[b] == '!';
    }
  }
  // This table stands to the right of the ring and is read only when the chart has houses.
  if (HasHouses(in.positions.houseSystemInUse) && x > g.centreX + g.ringOuter + 100 &&
      x < g.centreX + g.ringOuter + 238) {
    std::optional<double> lambda;
    if (y > 298 && y < 538) {
      // Rows of 20 units: y = 299 gives 21 / 20 = 1 and y = 537 gives 259 / 20 = 12.
      const int k = (y - 278) / 20;
      if (k >= 1 && k <= 12) lambda = in.positions.drawnCusp[k - 1];
    } else if (y > 546 && y < 566) {
      lambda = in.positions.longitude[body::PartOfFortune];
    } else if (y > 568 && y < 586) {
      lambda = in.positions.drawnVertex;
    } else if (y > 588 && y < 606) {
      // May pass 360; setDegree brings it back into the circle.
      lambda = in.positions.drawnVertex + 180.0;
    }
    if (lambda) {
      setDegree(t, *lambda);
      // A hit above may have filled these fields, so they are cleared and not just left alone.
      t.body = NoBody;
      t.antiscion = false;  // the house table reads the degree alone
      t.critical = false;
    }
  }
  (void)kind;
}

// Tests the areas from the general to the particular. The aspect circle ends the search at once;
// after it the single-wheel layout and the return with its radix have separate sets of areas, the
// first one ending in its own return.
void rightPress(const WheelInputs& in, const ChartPress& p, ClickTarget& t) {
  const HitGeometry& g = p.geometry;
  const int x = p.x, y = p.y;
  const ChartKind kind = in.modes.displayedChartKind;
  const bool isReturn = in.modes.isReturn();
  const bool withHouses = HasHouses(in.positions.houseSystemInUse);
  const int cx = g.centreX, ro = g.ringOuter, cy = g.centreY;

  // The South Node is read as the North Node, whose text covers both ends of the axis. House 0
  // tells the writers that the chart has no houses.
  auto bodyTarget = [&](BodyIndex b, ClickKind k) {
    if (b == body::SouthNode) b = body::NorthNode;
    t.kind = k;
    t.body = b;
    t.partOfFortune = b == body::PartOfFortune;
    t.sign = signOfLongitude(in.positions.longitude[b]);
    t.house = withHouses ? in.positions.bodyHouse[b] : 0;
  };

  if (!returnInDoubleWheel(in) && p.body && body::IsBody(p.body->body) && !p.body->inner)
    bodyTarget(p.body->body, isReturn ? ClickKind::ReturnBody : ClickKind::Body);

  // Comparing squares spares the root. The circle's centre lies g.shift to the left of centreX.
  // This test overrides a body found just above.
  const int dx = x - (cx - g.shift), dy = y - cy;
  if (dx * dx + dy * dy < g.aspectRadius * g.aspectRadius) {
    t.kind = ClickKind::AspectTable;
    return;
  }

  if (!returnInDoubleWheel(in)) {
    const ChartKind mode = in.modes.displayedChartKind;
    if (mode == ChartKind::Live && x > 10 && x < 150 && y > 20 && y < 38) t.kind = ClickKind::MoonSign;
    // The area answers only while the mark is there; an empty text or a leading space means that
    // it is not.
    const bool voidMoon = !in.header.voidMoonMark.empty() && in.header.voidMoonMark[0] != ' ';
    if (kind == ChartKind::Horary || kind == ChartKind::Election) {
      if (x > 3 && x < 150 && y > 3 && y < 19) t.kind = ClickKind::DayRuler;
      if (x > 3 && x < 150 && y > 18 && y < 42) t.kind = ClickKind::HourRuler;
      if (mode == ChartKind::Election && x > 5 && x < 150) {
        if (y > 41 && y < 56) t.kind = ClickKind::LunarDay;
        if (y > 55 && y < 74) t.kind = ClickKind::MoonSign;
        if (y > 73 && y < 90 && voidMoon) t.kind = ClickKind::VoidMoon;
      }
    } else if (kind != ChartKind::SearchHorary) {
      if (x > 10 && x < 150 && y > 37 && y < 55 && voidMoon) t.kind = ClickKind::VoidMoon;
      if (x > 10 && x < 150 && y > 5 && y < 18) t.kind = ClickKind::LunarDay;
    }
    // The offset 56 below is 21 less than the 77 used here, so the first row gets number 1: y =
    // tableTop + 1 gives 22 / 21 = 1, and the last unit inside gives 440 / 21 = 20.
    const int tableTop = cy + ro + 77, tableBottom = cy + ro + 497;
    if (x > 25 && x < 690 && y > tableTop && y < tableBottom) {
      const int n = (y - cy - ro - 56) / 21;
      const BodyIndex b = bodyOfPlanetRow(n, true);
      if (body::IsBody(b)) {
        // For a return the table answers only in view 1 and with houses, because the text of a
        // return body is about its house.
        if (!isReturn) bodyTarget(b, ClickKind::Body);
        else if (in.modes.twoChartView == 1 && withHouses) bodyTarget(b, ClickKind::ReturnBody);
      }
    }
    if (withHouses && x > cx + ro + 100 && x < cx + ro + 238) {
      if (y > 298 && y < 538) {
        const int k = (y - 278) / 20;
        if (k >= 1 && k <= 12) {
          t.kind = ClickKind::Cusp;
          t.cusp = k;
          t.sign = signOfLongitude(in.positions.drawnCusp[k - 1]);
        }
      } else if (y > 546 && y < 566) {
        t.kind = ClickKind::Body;
        t.body = body::PartOfFortune;
        t.partOfFortune = true;
        t.sign = signOfLongitude(in.positions.longitude[body::PartOfFortune]);
        t.house = in.positions.bodyHouse[body::PartOfFortune];
      }
    }
    // The same table rows further to the right, where a press reads the star beside the body; a
    // row without a star label gives no target.
    if (x > 762 && x < cx + ro + 240 && y > tableTop && y < tableBottom) {
      const int n = (y - cy - ro - 56) / 21;
      const BodyIndex b = bodyOfPlanetRow(n, false);
      if (body::IsBody(b) && !in.rows.bodyStarLabels[b].empty()) {
        t.kind = ClickKind::Star;
        t.star = in.rows.bodyStarLabels[b];
      }
    }
    const std::string& rising = in.header.risingStarsText;
    const std::string& culminating = in.header.culminatingStarsText;
    auto starOfLine = [&](const std::string& line) {
      // Drops the heading in front of the star, so that writeStar finds the name at the start of
      // the text.
      const std::size_t colon = line.find(": ");
      t.kind = ClickKind::Star;
      t.star = colon == std::string::npos ? line : line.substr(colon + 2);
    };
    // True when exactly one of the two lines has text. The left edge is estimated at 8 units a
    // character around x = 320: a line of 20 characters starts at 320 - 80 = 240.
    if (rising.empty() != culminating.empty()) {
      const std::string& line = rising.empty() ? culminating : rising;
      const int len = static_cast<int>(line.size());
      if (y > cy + ro + 498 && y < cy + ro + 518 && x > 320 - 8 * (len / 2) && x < 600)
        starOfLine(line);
    } else if (!rising.empty() && y > cy + ro + 400) {
      // With both lines present the rising one ends near the middle and grows to the left, so only
      // its left edge depends on the length: 20 characters give 437 - 160 = 277.
      const int len = static_cast<int>(rising.size());
      if (x > 437 - 8 * len && x < 490) starOfLine(rising);
      else if (x > 497 && x < 1000) starOfLine(culminating);
    }
    // With a combination shown, whatever was found since the circle test is dropped, including the
    // fields already filled.
    if (in.combination.shown && t.kind != ClickKind::AspectTable) t = ClickTarget{};
    return;
  }

  // A return shown with its radix: the side table and the aspect grid.
  for (int k = 1; k <= 12; ++k)
    if (x > cx + ro + 20 && x < cx + ro + 200 && y > 19 * k + 409 && y < 19 * k + 428) {
      t.kind = ClickKind::ReturnCusp;
      t.cusp = k;
    }
  if (x > 70 && x < cx + ro + 240 && y > cy + ro + 78) {
    // The grid: one visual row per list line and after every tenth cell.
    int visualRow = 0;
    // visualRow runs ahead of line when a list is long: one of 12 entries takes two visual rows.
    // The target keeps the list line, because gridLinePoint derives the first point from that.
    for (int line = 1; line <= in.rows.planetRowCount && line <= 33; ++line) {
      const std::string& text = in.rows.planetRowRadixTexts[line - 1];
      std::size_t pos = 0;
      int column = 0;
      ++visualRow;
      // As in the aspect table, fewer than three remaining characters are no entry.
      while (text.size() > pos + 2) {
        const std::size_t comma = text.find(',', pos);
        const std::size_t end = comma == std::string::npos ? text.size() : comma + 1;
        // The break comes before the eleventh entry and not after the tenth, so a list of exactly
        // ten does not open an empty row.
        if (column == 10) {
          column = 0;
          ++visualRow;
        }
        const int top = cy + ro + 22 * visualRow + 78;
        // The box is narrower than the 88-unit step, so the space between two entries answers
        // nothing.
        if (x > 66 + 88 * column && x < 140 + 88 * column && y > top && y < top + 22) {
          t.kind = ClickKind::ReturnAspect;
          t.gridLine = line;
          t.entry = text.substr(pos, end - pos);
        }
        ++column;
        pos = end;
      }
    }
    // A press in the grid that hits no entry drops a body found earlier; a cusp row found above is
    // kept.
    if (t.kind != ClickKind::ReturnAspect && t.kind != ClickKind::ReturnCusp) t.kind = ClickKind::Nothing;
  }
  for (int n = 1; n <= 21; ++n)
    if (x > cx + ro + 20 && x < cx + ro + 200 && y > 19 * n + 8 && y < 19 * n + 28) {
      const BodyIndex b = n == 4 ? body::NorthNode : BodyOfTableRow(TableRow(n));
      // Row 4 shares the house of row 3, because writeReturnRow works out the opposite house
      // itself.
      const int houseRow = n == 4 ? 3 : n;
      t.kind = ClickKind::ReturnRow;
      t.body = b;
      t.gridLine = houseRow;  // the row whose radix house is read
      t.partOfFortune = n == row::PartOfFortune.value;
    }
}

}  // namespace

// Starts from a default target, which comes back unchanged when nothing is hit.
ClickTarget ChartPressTarget(const WheelInputs& in, const ChartPress& press) {
  ClickTarget t;
  if (press.rightButton) rightPress(in, press, t);
  else leftPress(in, press, t);
  return t;
}

// ---- writers ----------------------------------------------------------------------

namespace {

const std::string kUnderscores38(38, '_');
const std::string kUnderscores24(24, '_');
const std::string kUnderscores26(26, '_');

// This and the next helpers return as a value what the naming functions write into a reference.
std::string signIn(int s) {
  std::string r;
  SignNameIn(s, r);
  return r;
}
std::string inHouse(int h) {
  std::string r;
  InHouseText(h, r);
  return r;
}
std::string roman(int h) {
  std::string r;
  HouseRoman(h, r);
  return r;
}
std::string bodyName(BodyIndex b) {
  std::string r;
  BodyNameByIndex(b.value, r);
  return r;
}
std::string plainBodyName(BodyIndex b) {
  std::string r;
  BodyName(b.value, r);
  return r;
}

// Collects the lines of one answer and knows how paragraphs are stored. It holds a reference to
// the context, which must outlive it; take() moves the result out and so comes last.
class Writer {
 public:
  Writer(const ClickContext& c) : c_(c), sex_(c.chart.sex) {}

  void line(std::string s) { out_.lines.push_back(std::move(s)); }
  void empty() { out_.lines.emplace_back(); }
  Lines open(const std::string& name) {
    // Set before reading and overwritten by the next call, so the answer names the last file
    // opened.
    out_.readerTextFile = "Texts\\" + name;
    return c_.texts.read(out_.readerTextFile);
  }
  // The paragraph after key line `key`: non-empty lines not beginning with '[' up to a
  // blank line, a '['-line or the end. Lines for the other sex are left out.
  int paragraph(const Lines& lines, std::size_t key) {
    int shown = 0;
    for (std::size_t i = key + 1; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      if (IsBlankTextLine(l) || l[0] == '[') break;
      if (auto text = LineForSex(l, sex_)) {
        line(*text);
        ++shown;
      }
    }
    // Counts the lines shown, not those found: a paragraph written entirely for the other sex
    // gives 0 and is treated as missing.
    return shown;
  }
  // Only the first matching key line counts, even if its paragraph shows nothing. The test also
  // gets empty lines; there l[0] is the null character, so a comparison with '[' simply fails. The
  // result stays 0 when the placeholder was added.
  template <typename Test>
  int lookup(const Lines& lines, Test test, bool placeholder) {
    int shown = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (test(lines[i])) {
        shown = paragraph(lines, i);
        break;
      }
    if (shown == 0 && placeholder) addPlaceholder();
    return shown;
  }
  void addPlaceholder() {
    for (const std::string& l : OwnTextPlaceholderLines()) line(l);
  }
  ClickText take() { return std::move(out_); }
  const ClickContext& c() const { return c_; }
  ChartSex sex() const { return sex_; }

 private:
  const ClickContext& c_;
  ChartSex sex_;
  ClickText out_;
};

// Columns count from 1, so a key in column 2 follows the opening '['. Characters between the two
// parts are not compared.
bool keyAt(const std::string& l, std::size_t minLength, std::size_t col1, const std::string& a,
           std::size_t col2, const std::string& b) {
  return l.size() > minLength && ColumnsHold(l, col1, a) && ColumnsHold(l, col2, b);
}

bool withHouses(const DocumentChart& ch) { return HasHouses(ch.houseSystemInUse); }

// Writes the headline for every chart kind, and paragraphs for natal and relocation charts alone.
// A relocation looks up the house; a natal chart looks up the sign, then the house, then the
// retrograde motion.
void writeBody(Writer& w, const ClickTarget& t) {
  const DocumentChart& ch = w.c().chart;
  const ChartKind mode = ch.chartKind;
  const ChartKind kind = ch.chartKind;
  const BodyIndex b = t.body;
  const int s = t.sign;
  const int h = withHouses(ch) ? t.house : 0;
  const bool retro = body::IsBody(b) && ch.motionLetter[b] == 'R';

  std::string head;
  if (retro) head = (b == body::Venus || b < body::Chiron) ? "\xD0\xE5\xF2\xF0\xEE\xE3\xF0\xE0\xE4\xED\xE0\xFF "
                                                           : "\xD0\xE5\xF2\xF0\xEE\xE3\xF0\xE0\xE4\xED\xFB\xE9 ";
  head += bodyName(b);
  if (mode != ChartKind::Relocation) head += " " + signIn(s);
  if (h != 0) {
    if (mode != ChartKind::Relocation) head += " " + inHouse(h);
    else head += " " + inHouse(h) + " \xF0\xE5\xEB\xEE\xEA\xE0\xF6\xE8\xE8";  // релокации
  }
  // The North Node's line ends with a comma before the South Node's, retrograde or not.
  if (b == body::NorthNode) head += ",";
  w.line(head);
  // The node's target holds one end of the axis; the other is worked out: sign 3 gives (3 + 5) %
  // 12 + 1 = 9.
  if (b == body::NorthNode) {
    if (mode == ChartKind::Live) w.empty();
    std::string south = bodyName(body::SouthNode);
    if (mode != ChartKind::Relocation) south += " " + signIn(oppositeSign(s));
    if (h != 0) south += " " + inHouse(oppositeHouse(h));
    if (mode == ChartKind::Relocation && h != 0) south += " \xF0\xE5\xEB\xEE\xEA\xE0\xF6\xE8\xE8";
    w.line(south);
  }
  if (kind != ChartKind::Natal && kind != ChartKind::Relocation) return;
  const std::string tn = TwoDigitText(TextPointNumberOfBody(b).value);
  const std::string southTail = ", \xDE\xE6\xED\xFB\xE9 - ";  // ", Южный - "
  if (kind == ChartKind::Relocation) {
    // Opened before the house is checked, so the answer names the file even when there is nothing
    // to look up.
    const Lines lines = w.open("P-Rel-Hs.txt");
    if (h == 0) return;
    w.empty();
    w.lookup(
        lines, [&](const std::string& l) {
          return l.size() > 5 && l[0] == '[' && keyAt(l, 5, 3, tn, 6, TwoDigitText(h));
        },
        true);
    return;
  }
  const Lines lines = w.open("P-SG-HS.txt");
  // Each of the three searches runs over the whole file, so the order of the keys in the
  // file does not matter.
  w.line(kUnderscores38);
  std::string signHead = bodyName(b) + " " + signIn(s);
  if (b == body::NorthNode) signHead += southTail + signIn(oppositeSign(s)) + ".";
  w.empty();
  w.line(signHead);
  w.empty();
  // Sign keys have the point in columns 2-3 and the sign in 5-6. House keys carry an 'h' in column
  // 2, which moves both numbers one to the right and keeps the two sorts apart.
  int shown = w.lookup(
      lines, [&](const std::string& l) {
        return l[0] == '[' && keyAt(l, 5, 2, tn, 5, TwoDigitText(s));
      },
      true);
  if (h != 0) {
    // No dividing line after a placeholder, since lookup then reports 0.
    if (shown > 0) w.line(kUnderscores38);
    std::string houseHead = bodyName(b) + " " + inHouse(h);
    if (b == body::NorthNode) houseHead += southTail + inHouse(oppositeHouse(h)) + ".";
    w.empty();
    w.line(houseHead);
    w.empty();
    shown = w.lookup(
        lines, [&](const std::string& l) {
          return l[0] == '[' && l.size() > 5 && (l[1] == 'h' || l[1] == 'H') && keyAt(l, 5, 3, tn, 6, TwoDigitText(h));
        },
        true);
  }
  // The nodes move backwards as a rule and have no retrograde paragraph of their own.
  if (retro && !body::IsNode(b)) {
    if (shown > 0) w.line(kUnderscores38);
    w.empty();
    w.line(plainBodyName(b) +
           " \xE2 \xF0\xE5\xF2\xF0\xEE\xE3\xF0\xE0\xE4\xED\xEE\xE9 "
           "\xF4\xE0\xE7\xE5 \xE4\xE2\xE8\xE6\xE5\xED\xE8\xFF");  // в ретроградной фазе движения
    w.empty();
    // Retrograde paragraphs are keyed by '$' and the point number. In the aspect files read by
    // FindAspectParagraphs a '$' line means the end instead.
    w.lookup(
        lines, [&](const std::string& l) { return ColumnsHold(l, 1, "$" + tn); }, true);
  }
}

std::string returnLabel(const DocumentChart& ch) { return ch.returnKindLabel; }
bool isSolar(const DocumentChart& ch) { return ch.returnKindLabel == "\xF1\xEE\xEB\xFF\xF0"; }  // "соляр"

void writeReturnBody(Writer& w, const ClickTarget& t) {
  const DocumentChart& ch = w.c().chart;
  const int h = t.house;
  const std::string tn = TwoDigitText(TextPointNumberOfBody(t.body).value);
  std::string head = bodyName(t.body);
  if (h != 0) {
    // Russian says "во" before "втором", hence the separate case for house 2.
    head += (h == 2 ? " \xE2\xEE " : " \xE2 ") + roman(h) + " \xE4\xEE\xEC\xE5";  // во/в .. доме
    if (t.body == body::NorthNode) {
      const int o = oppositeHouse(h);
      head += std::string(o == 8 ? ", \xDE\xE6\xED\xFB\xE9 - \xE2\xEE " : ", \xDE\xE6\xED\xFB\xE9 - \xE2 ") + roman(o) +
              " \xE4\xEE\xEC\xE5 " + returnLabel(ch) + "\xED\xEE\xE3\xEE \xE3\xEE\xF0\xEE\xF1\xEA\xEE\xEF\xE0.";
    } else {
      head += " " + returnLabel(ch) + "\xED\xEE\xE3\xEE \xE3\xEE\xF0\xEE\xF1\xEA\xEE\xEF\xE0.";  // ного гороскопа.
    }
  }
  w.line(head);
  // Without a house, or with steConjunction set, the headline is the whole answer and no file is
  // opened.
  if (h == 0 || w.c().steConjunction) return;
  const Lines lines = w.open(isSolar(ch) ? "SOL-P-HS.txt" : "LUN-P-HS.txt");
  w.empty();
  w.lookup(
      lines, [&](const std::string& l) { return l[0] == '[' && keyAt(l, 5, 2, tn, 5, TwoDigitText(h)); }, true);
}

// "Куспид VII дома соляра в X доме радикса" and the paragraph of HS-SOL-R / HS-LUN-R.
void writeReturnCuspInRadix(Writer& w, int k, int radixHouse, bool heading) {
  // Both numbers are two digits wide: cusp 7 in radix house 10 looks for "07" in column 2 and "10"
  // in column 5. A missing paragraph is passed over without a placeholder.
  const DocumentChart& ch = w.c().chart;
  if (heading)
    w.line("\xCA\xF3\xF1\xEF\xE8\xE4 " + roman(k) + " \xE4\xEE\xEC\xE0 " + returnLabel(ch) + "\xE0 " +
           inHouse(radixHouse) + " \xF0\xE0\xE4\xE8\xEA\xF1\xE0");
  if (w.c().steConjunction) return;
  const Lines lines = w.open(isSolar(ch) ? "HS-SOL-R.txt" : "HS-LUN-R.txt");
  w.empty();
  w.lookup(
      lines, [&](const std::string& l) { return l[0] == '[' && keyAt(l, 8, 2, TwoDigitText(k), 5, TwoDigitText(radixHouse)); },
      false);
}

void writeCusp(Writer& w, const ClickTarget& t) {
  const DocumentChart& ch = w.c().chart;
  const ChartKind kind = ch.chartKind;
  const int k = t.cusp;
  const int s = t.sign;
  if (kind == ChartKind::SolarReturn || kind == ChartKind::LunarReturn) {
    // Cusps follow the other rows in the radix houses: cusp 7 is read from row 29.
    writeReturnCuspInRadix(w, k, ch.radixHouseOfRow(k + 22), true);
    w.line(kUnderscores24);
    w.empty();
  }
  std::string head;
  switch (k) {
    case 1: head = "\xC0\xF1\xF6\xE5\xED\xE4\xE5\xED\xF2 "; break;  // Асцендент
    case 4: head = "IC "; break;
    case 7: head = "\xC4\xE5\xF1\xF6\xE5\xED\xE4\xE5\xED\xF2 "; break;  // Десцендент
    case 10: head = "MC "; break;
    default: head = "\xCA\xF3\xF1\xEF\xE8\xE4 " + roman(k) + " \xE4\xEE\xEC\xE0 ";  // Куспид .. дома
  }
  w.line(head + signIn(s));
  // Filled for a natal chart only; the lookups that use it further down are limited to natal
  // charts too.
  Lines lines;
  if (kind == ChartKind::Natal) {
    lines = w.open("H-Sign.txt");
    w.empty();
    // Cusp keys begin with "[1" and ruler keys with "[u". Cusp 5 in sign 9 needs "[105" at the
    // start and "09" in column 6; a ruler's house stands in column 7.
    w.lookup(
        lines, [&](const std::string& l) { return keyAt(l, 8, 1, "[1", 3, TwoDigitText(k)) && ColumnsHold(l, 6, TwoDigitText(s)); },
        true);
  }
  // Horary charts stop at the cusp itself; the rulers below are left out.
  if (kind == ChartKind::SearchHorary || kind == ChartKind::Horary || k > 12) return;
  // The ruler, and with the system of second rulers a co-ruler of its own, each with its
  // house and its paragraph (the file searched from its start each time).
  const int ruler = ModernRulerOfSign(s).value;
  const int coRuler = ch.rulershipSystem == 2 ? SecondRulerOfSign(s).value : 0;
  // A co-ruler that is the same body as the ruler is set to 0, which the loop skips, so no ruler
  // is written twice.
  const std::pair<int, const char*> rulers[] = {
      {ruler, "\xD3\xEF\xF0\xE0\xE2\xE8\xF2\xE5\xEB\xFC "},                                    // Управитель
      {coRuler != ruler ? coRuler : 0, "\xD1\xEE\xF3\xEF\xF0\xE0\xE2\xE8\xF2\xE5\xEB\xFC "}};  // Соуправитель
  for (const auto& [body, title] : rulers) {
    const int rulerHouse = body != 0 ? ch.houseOfBody(BodyIndex(body)) : 0;
    // Covers both the absent co-ruler and a body whose house is not known.
    if (rulerHouse == 0) continue;
    w.line(kUnderscores24);
    w.empty();
    std::string rulerName;
    GlyphPointNameNominative(GlyphOfObjectCode(ObjectCodeOfBody(BodyIndex(body))), rulerName);
    w.line(title + roman(k) + " \xE4\xEE\xEC\xE0 - " + rulerName +
           (rulerHouse == 2 ? " - \xE2\xEE " : " - \xE2 ") + roman(rulerHouse) + " \xE4\xEE\xEC\xE5.");
    if (kind == ChartKind::Natal) {
      w.empty();
      w.lookup(
          lines, [&](const std::string& l) { return keyAt(l, 8, 1, "[u", 3, TwoDigitText(k)) && ColumnsHold(l, 7, TwoDigitText(rulerHouse)); },
          true);
    }
  }
}

void writeMoonSign(Writer& w) {
  // The press areas for the Moon's sign set just the kind, and t.sign may stem from another hit,
  // so the sign is taken from the Moon's longitude.
  const int s = DocumentChart::signOf(w.c().chart.longitude[body::Moon]);
  w.line("\xCB\xF3\xED\xE0 " + signIn(s));  // Луна
  const Lines lines = w.open("Moonsign.txt");
  w.empty();
  w.lookup(
      lines, [&](const std::string& l) { return l.size() > 5 && ColumnsHold(l, 1, "[" + TwoDigitText(s)); }, false);
}

void writeLunarDay(Writer& w) {
  const DocumentChart& ch = w.c().chart;
  const std::string& day = ch.lunarDayText;
  w.line(day);
  const Lines lines = w.open(ch.chartKind == ChartKind::Natal ? "MOONDRDX.txt" : "MOONDAYS.txt");
  // An empty text would be found in the first '[' line and bring up the wrong day.
  if (day.empty()) return;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The added space lets a day text that ends in a space match a key standing at the very end of
    // its line.
    if (lines[i].empty() || lines[i][0] != '[' || (lines[i] + " ").find(day) == std::string::npos) continue;
    w.empty();
    // Runs to the next blank line; unlike Writer::paragraph, a '[' line does not stop it.
    for (std::size_t j = i + 1; j < lines.size() && !IsBlankTextLine(lines[j]); ++j)
      if (auto text = LineForSex(lines[j], w.sex())) w.line(*text);
    return;
  }
  w.empty();
}

void writeStar(Writer& w, const ClickTarget& t) {
  const std::string& text = t.star;
  const std::string name = starNameBefore(text, 0);
  w.line(name);
  const std::size_t open = text.find('(');
  if (open != std::string::npos) {
    // Glyphs are searched from the bracket on, so letters of the star's name are not taken for
    // planets.
    const std::string tail = text.substr(open);
    const ObjectCode p = ObjectCodeOfText(tail, 'N');
    ObjectCode q;
    // Looks for a second planet among codes 1 to 9. The loop does not stop at a hit, so the
    // highest matching code stays; with none, q remains 0 and a single planet gives the nature.
    for (ObjectCode b{1}; b.value <= 9; ++b)
      if (b != p && tail.find(static_cast<char>(GlyphOfObjectCode(b))) != std::string::npos) q = b;
    struct Class {
      const char* mark;
      const char* text;
    };
    static const Class kClasses[] = {
        {"(1", "\xC7\xE2\xE5\xE7\xE4\xE0 \xEF\xE5\xF0\xE2\xEE\xE9 \xE2\xE5\xEB\xE8\xF7\xE8\xED\xFB"},
        {"(V", "\xCF\xE5\xF0\xE5\xEC\xE5\xED\xED\xE0\xFF \xE7\xE2\xE5\xE7\xE4\xE0"},
        {"(C", "\xC7\xE2\xE5\xE7\xE4\xED\xEE\xE5 \xF1\xEA\xEE\xEF\xEB\xE5\xED\xE8\xE5"},
        {"(N", "\xD2\xF3\xEC\xE0\xED\xED\xEE\xF1\xF2\xFC"},
        {"(2", "\xC7\xE2\xE5\xE7\xE4\xE0 \xE2\xF2\xEE\xF0\xEE\xE9 \xE2\xE5\xEB\xE8\xF7\xE8\xED\xFB"},
        {"(3", "\xC7\xE2\xE5\xE7\xE4\xE0 \xF2\xF0\xE5\xF2\xFC\xE5\xE9 \xE2\xE5\xEB\xE8\xF7\xE8\xED\xFB"},
        {"(4", "\xC7\xE2\xE5\xE7\xE4\xE0 \xF7\xE5\xF2\xE2\xE5\xF0\xF2\xEE\xE9 \xE2\xE5\xEB\xE8\xF7\xE8\xED\xFB"},
    };
    std::string cls;
    for (const Class& k : kClasses)
      if (text.find(k.mark) != std::string::npos) cls = k.text;
    if (p.value != 0) {
      std::string gp, gq;
      GlyphPointNameGenitive(GlyphOfObjectCode(p), gp);
      std::string nature = gp;
      if (q.value != 0) {
        GlyphPointNameGenitive(GlyphOfObjectCode(q), gq);
        nature = gq + " \xE8 " + gp;  // и
      }
      w.line(cls + ", \xE8\xEC\xE5\xE5\xF2 \xEF\xF0\xE8\xF0\xEE\xE4\xF3 " + nature + ".");  // имеет природу
    } else if (!cls.empty()) {
      w.line(cls + ".");
    }
  }
  const Lines lines = w.open("Stars.txt");
  w.empty();
  // The name may stand anywhere in a line that holds a '[', and the first such line is used. A
  // star without a paragraph gets no placeholder.
  w.lookup(
      lines, [&](const std::string& l) {
        return l.find('[') != std::string::npos && (l + " ").find(name) != std::string::npos;
      },
      false);
}

void writeReturnCusp(Writer& w, const ClickTarget& t) {
  const DocumentChart& ch = w.c().chart;
  const int k = t.cusp;
  writeReturnCuspInRadix(w, k, ch.radixHouseOfRow(k + 22), true);
  // The opposite cusp reads its own row of the radix houses: VII..XII for I..VI and
  // I..VI for VII..XII.
  const int o = k > 6 ? k - 6 : k + 6;
  // Passing false leaves out the second headline, so the paragraph of the opposite cusp follows
  // directly: a press on cusp 4 also reads cusp 10.
  if (!w.c().steConjunction) writeReturnCuspInRadix(w, o, ch.radixHouseOfRow(o + 22), false);
}

void writeReturnRow(Writer& w, const ClickTarget& t) {
  const DocumentChart& ch = w.c().chart;
  // gridLine is the row whose house is read, which for the North Node is 3 although the press was
  // on row 4.
  const int h = ch.radixHouseOfRow(t.gridLine);
  // The Part of Fortune has a text number of its own and does not go through the body table.
  const int tn = t.partOfFortune ? kPartOfFortuneTextNumber.value : TextPointNumberOfBody(t.body).value;
  std::string head = t.partOfFortune ? "\xCF\xE0\xF0\xF1 \xD4\xEE\xF0\xF2\xF3\xED\xFB" : bodyName(t.body);
  if (t.body == body::NorthNode) {
    head += " " + returnLabel(ch) + (h == 2 ? "\xE0 \xE2\xEE " : "\xE0 \xE2 ") + roman(h) +
            " \xE4\xEE\xEC\xE5, \xDE\xE6\xED\xFB\xE9 -" + (oppositeHouse(h) == 8 ? " \xE2\xEE " : " \xE2 ") +
            roman(oppositeHouse(h)) + " \xE4\xEE\xEC\xE5 \xF0\xE0\xE4\xE8\xEA\xF1\xE0.";
  } else {
    head += " " + returnLabel(ch) + (h == 2 ? "\xE0 \xE2\xEE " : "\xE0 \xE2 ") + roman(h) +
            " \xE4\xEE\xEC\xE5 \xF0\xE0\xE4\xE8\xEA\xF1\xE0";
  }
  w.line(head);
  if (w.c().steConjunction || h == 0) return;
  const Lines lines = w.open(isSolar(ch) ? "SOL-P-HR.txt" : "LUN-P-HR.txt");
  w.empty();
  w.lookup(
      lines, [&](const std::string& l) { return l[0] == '[' && keyAt(l, 8, 2, TwoDigitText(tn), 5, TwoDigitText(h)); }, true);
}

// The first point of a line of the return's aspect grid.
int gridLinePoint(int i) {
  if (i <= 2) return i;
  if (i <= 4) return i + 8;
  if (i <= 12) return i - 2;
  if (i <= 14) return i + 80;
  if (i <= 16) return 107 - i;
  if (i <= 20) return i + 78;
  if (i == 21) return 90;
  if (i == 22) return 13;
  if (i <= 24) return i - 6;
  if (i == 25) return 16;
  if (i <= 27) return i - 7;
  if (i == 28) return 15;
  if (i <= 30) return i - 8;
  if (i == 31) return 14;
  return i - 9;
}

void writeReturnAspect(Writer& w, const ClickTarget& t) {
  const DocumentChart& ch = w.c().chart;
  const int p1 = gridLinePoint(t.gridLine);
  const ObjectCode partner = PartnerOfEntry(t.entry);
  const int p2 = AspectPointNumberOfObject(partner).value;
  std::string aspect;
  AspectNamePrepositionalOfText(t.entry, aspect);
  std::string partnerName;
  // Angle 0 is worded with "с" and the instrumental, any other with "к" and the dative.
  const bool conjunction = AspectGlyphAngle(t.entry) == 0;
  if (conjunction) CuspPointNameInstrumental(GlyphOfObjectCode(partner), partnerName);
  else CuspPointNameDative(GlyphOfObjectCode(partner), partnerName);
  w.line(PointNameByNumber(AspectPointNumber(p1)) + " " + returnLabel(ch) + "\xE0 \xE2 " + aspect +
         (conjunction ? " \xF1 " : " \xEA ") + partnerName + " \xF0\xE0\xE4\xE8\xEA\xF1\xE0.");
  // Opened before the steConjunction test, so the answer names the file even when no paragraph
  // follows.
  const Lines lines = w.open(isSolar(ch) ? "s-asp-R.txt" : "L-asp-R.txt");
  if (w.c().steConjunction) {
    return;
  }
  w.empty();
  const AspectCode code = AspectCodeOfEntry(t.entry);
  // Looked up in this order alone, as p1 is a point of the return and p2 one of the radix; the
  // reverse key would mean another pair.
  auto found = FindAspectParagraphs(lines, p1, code.code, p2);
  if (found.empty() && !code.fallback.empty() && code.fallback != code.code)
    found = FindAspectParagraphs(lines, p1, code.fallback, p2);
  if (found.empty()) w.addPlaceholder();
  for (auto& l : found)
    if (auto text = LineForSex(l, w.sex())) w.line(*text);
}

void writeDegree(Writer& w, const ClickTarget& t) {
  const DocumentChart& ch = w.c().chart;
  const ChartKind kind = ch.chartKind;
  std::string sg;
  SignNameGenitive(t.sign, sg);
  std::string head = std::to_string(t.degree) + "-\xE9 \xE3\xF0\xE0\xE4\xF3\xF1 " + sg;  // -й градус
  w.line(head);
  if ((kind == ChartKind::Horary || kind == ChartKind::Election) && t.critical) w.line("\xCA\xF0\xE8\xF2\xE8\xF7\xE5\xF1\xEA\xE8\xE9 \xE3\xF0\xE0\xE4\xF3\xF1.");
  w.empty();
  const Lines lines = w.open(ch.chartKind == ChartKind::Natal ? "DEGREE-R.txt" : "DEGREE-A.txt");
  // Sign and degree as two digits each: 45.5° was stored as sign 2, degree 16, and gives
  // "[02.16]".
  const std::string key = "[" + TwoDigitText(t.sign) + "." + TwoDigitText(t.degree) + "]";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!ColumnsHold(lines[i], 1, key)) continue;
    // Ends at the first empty line and does not stop at a '[' line, unlike Writer::paragraph.
    for (std::size_t j = i + 1; j < lines.size() && !lines[j].empty(); ++j)
      if (auto text = LineForSex(lines[j], w.sex())) w.line(*text);
    break;
  }
  // A degree read from the house table stops here: leftPress cleared the flag and the body.
  if (!t.antiscion || !body::IsBody(t.body)) return;
  w.line(kUnderscores26);
  w.empty();
  // The genitive names use separate numbers for Chiron and the Part of Fortune; other bodies go by
  // their index.
  const int key2 = t.body == body::Chiron ? 13 : (t.body == body::PartOfFortune ? 99 : t.body.value);
  std::string genitive;
  PointNameGenitive(key2, genitive);
  // The antiscion mirrors the point on the axis 90°-270°: 45.5 gives 134.5, and 200 gives -20,
  // normalised to 340.
  const double a = norm360(180.0 - t.longitude);
  std::string dms, abbrev;
  LongitudeInSignDmsText(dms, a);
  SignAbbrev(abbrev, a);
  // Padded to a fixed width, so that the cuts below always find their columns.
  dms.resize(17, ' ');
  // The sign's abbreviation replaces the character at index 3 of the longitude text.
  std::string place = dms.substr(0, 3) + abbrev + dms.substr(4, 4) + " " + dms.substr(8, 9);
  while (!place.empty() && place.back() == ' ') place.pop_back();
  w.line("\xC0\xED\xF2\xE8\xF1 " + genitive + ":  " + place);  // Антис
}

}  // namespace

// Builds a key such as "05.120.17", expected right after the '['. The lines come back unfiltered,
// so callers pass them through LineForSex themselves. The result is empty both when the key is
// missing and when a blank line follows it.
std::vector<std::string> FindAspectParagraphs(const Lines& lines, int p1, const std::string& code, int p2) {
  const std::string key = TwoDigitText(p1) + "." + code + "." + TwoDigitText(p2);
  std::vector<std::string> found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (!l.empty() && l[0] == '$') break;  // the end mark: nothing after it answers a key
    if (!ColumnsHold(l, 2, key)) continue;
    for (std::size_t j = i + 1; j < lines.size() && !IsBlankTextLine(lines[j]); ++j) found.push_back(lines[j]);
    break;
  }
  return found;
}

// Each kind has one writing function, and AspectTable and Nothing give an empty answer. The three
// Moon panel kinds bypass w and take both lines and file name from the forecast writer.
ClickText WriteClickText(const ClickContext& c, const ClickTarget& t) {
  Writer w(c);
  switch (t.kind) {
    case ClickKind::Degree: writeDegree(w, t); break;
    case ClickKind::Body: writeBody(w, t); break;
    case ClickKind::ReturnBody: writeReturnBody(w, t); break;
    case ClickKind::Cusp: writeCusp(w, t); break;
    case ClickKind::MoonSign: writeMoonSign(w); break;
    case ClickKind::LunarDay: writeLunarDay(w); break;
    case ClickKind::Star: writeStar(w, t); break;
    case ClickKind::ReturnCusp: writeReturnCusp(w, t); break;
    case ClickKind::ReturnRow: writeReturnRow(w, t); break;
    case ClickKind::ReturnAspect: writeReturnAspect(w, t); break;
    case ClickKind::VoidMoon:
    case ClickKind::DayRuler:
    case ClickKind::HourRuler: {
      // The Moon panel's items read the lunar texts; a missing file leaves the headings.
      ForecastChart forecast;
      // Only the sex is filled in; the other forecast fields keep their defaults.
      forecast.sex = c.chart.sex;
      const char* line = t.kind == ClickKind::VoidMoon ? "M" : (t.kind == ClickKind::DayRuler ? "d" : "h");
      ForecastReading reading =
          WriteForecastReading(forecast, c.texts, 'T', [line](ForecastTextWriter& writer) { writer.transit(line, false); });
      ClickText out{std::move(reading.lines), std::move(reading.readerTextFile)};
      return out;
    }
    case ClickKind::AspectTable:
    case ClickKind::Nothing: break;
  }
  return w.take();
}

}  // namespace vm
