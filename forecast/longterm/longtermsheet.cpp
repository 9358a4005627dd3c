/*
 * Paints the long-term influence table through drawing primitives and records a box for each
 * clickable item. The column widths follow from the enabled techniques, and the x positions of the
 * table derive from them. One painter object serves one drawing: its steps run from top to bottom,
 * and each leaves row positions, the count of arc rows or highlight data that later steps read.
 * The text lines are told apart by their first character, which picks the column. The returned
 * layout holds the boxes for the click test and the heights known once the last row is placed.
 */
#include "forecast/longterm/longtermsheet.h"

#include "core/cp1251.h"

#include <algorithm>
#include <cmath>

namespace vm {

// 330 is extra() with all three techniques on (74 + 74 + 182), so that sheet is not moved. With
// none on, extra() is 75 + 86 = 161, and 84.5 rounds to the even 84 in the default rounding mode.
int LongTermColumns::leftOffset() const {
  return static_cast<int>(std::nearbyint((330 - extra()) / 2.0));
}

LongTermColumns LongTermColumnsFor(bool degreeDirections, bool solarArcDirections, bool profections) {
  LongTermColumns c;
  c.degreeWidth = degreeDirections ? 74 : 0;
  c.solarArcWidth = solarArcDirections ? 74 : 0;
  c.profectionWidth = profections ? 182 : 0;
  // The sum identifies the combination: 148 is both directions, 256 one direction with profections
  // and 330 all three, and these keep the default cell counts. A changed width must be changed in
  // the case labels too.
  switch (c.degreeWidth + c.solarArcWidth + c.profectionWidth) {
    case 0:  // the progressions take the free width
      c.progressionCells = 3;
      c.transitCells = 4;
      // 75 instead of 74 marks a widened progression column with no degree column behind it;
      // tableHead() tests for exactly this value. The third progression cell starts at 250, and
      // the transits move from 252 to 327 to make room.
      c.degreeWidth = 75;
      break;
    case 74:
      c.transitCells = 4;
      break;
    case 182:
      c.profectionCells = 3;
      c.profectionWidth = 290;
      break;
    default:
      break;
  }
  return c;
}

long ToneColour(CellTone tone, long harmoniousColour, long tenseColour) {
  switch (tone) {
    case CellTone::Plain: return 0;
    // Colours are packed as red + 256 * green + 65536 * blue, so this is a light grey and the
    // Mixed value below is a pure green of 180.
    case CellTone::Unrelated: return 200 + 256 * 200 + 65536 * 200;
    case CellTone::Harmonious: return harmoniousColour;
    case CellTone::Tense: return tenseColour;
    case CellTone::Mixed: return 180 * 256;
  }
  return 0;
}

namespace {

constexpr int kGlyphs = 1, kArial = 2, kCourier = 3;

// One drawing of the sheet.
class SheetPainter {
 public:
  SheetPainter(SheetPrimitives& draw, SheetTargetKind target, const LongTermSheetInputs& in)
      : d_(draw), target_(target), in_(in) {
    layout_.columns = LongTermColumnsFor(in.degreeDirections, in.solarArcDirections, in.profections);
    const LongTermColumns& c = layout_.columns;
    wg_ = c.degreeWidth;
    ws_ = c.solarArcWidth;
    wf_ = c.profectionWidth;
    v_ = c.extra();
    half_ = v_ / 2;
    for (std::size_t j = 0; j < 12; ++j) context_.elementLines[j] = ",";
    context_.sex = in.sex;
  }

  // The order is fixed: header() fills the element lines that decide cell colours, arcsBefore()
  // sets n_, from which tableHead() places the table, and closing() needs the final rows of
  // monthBlocks(). A second call on the same object would append every cell again.
  LongTermSheetLayout paint() {
    backgrounds();
    header();
    arcsBefore();
    tableHead();
    monthBlocks();
    closing();
    return layout_;
  }

 private:
  bool printing() const { return target_ == SheetTargetKind::Printer; }
  // The packed colour goes whole into the red argument, with green and blue left 0. The pen gets
  // it too, so that a filled rectangle shows no outline of another colour.
  void fill(long colour) {
    d_.pen(0, 1, static_cast<int>(colour), 0, 0);
    d_.brush(static_cast<int>(colour), 0, 0);
  }
  void courier(int height, int width = 0, int r = 0, int g = 0, int b = 0) { d_.font(kCourier, height, width, r, g, b); }
  void arial(int height, int r = 0, int g = 0, int b = 0) { d_.font(kArial, height, 0, r, g, b); }
  void cellColour(const std::string& line) {
    const CellTone tone = DecideCellTone(line, in_.theme, context_);
    d_.glyphFont(kGlyphs, 16, 10, static_cast<int>(ToneColour(tone, in_.harmoniousColour, in_.tenseColour)), 0, 0);
  }
  void raise(int row) { layout_.imageHeight = std::max(layout_.imageHeight, row + 50); }
  void cell(char kind, const std::string& line, int left, int right, int top, int bottom) {
    layout_.cells.push_back(LongTermSheetCell{kind, line, left, right, top, bottom});
  }

  void backgrounds() {
    if (printing()) return;
    fill(in_.windowColour);
    // The final height is not known yet, so the fills run down to 20000; closing() paints the
    // window colour back over what lies below the table.
    d_.rectangle(0, 0, 1000, 20000);
    fill(in_.backgroundColour);
    d_.rectangle(10, 339, v_ + 594, 20000);
    fill(in_.headerColour);
    d_.rectangle(v_ + 420, 339, v_ + 594, 362);
  }

  void header() {
    d_.brush(static_cast<int>(in_.windowColour), 0, 0);
    courier(17);
    // Centres the name on half_ + 270, at 8 pixels a character: 10 characters start 40 pixels to
    // the left. The click box below stays 200 wide whatever the length of the name.
    const int titleLeft = half_ + 270 - 4 * static_cast<int>(in_.chartName.size());
    d_.text(titleLeft, 10, in_.chartName);
    cell('I', in_.chartName, titleLeft, titleLeft + 200, 8, 29);
    const std::string title = in_.result.empty() ? std::string() : in_.result[0];
    courier(16);
    // The first 26 characters are set one by one to hold an exact 8-pixel pitch; what follows them
    // is centred on a line of its own.
    for (std::size_t i = 0; i < 26 && i < title.size(); ++i)
      d_.text(half_ + 170 + 8 * static_cast<int>(i), 35, title.substr(i, 1));
    if (title.size() > 26) {
      const std::string system = title.substr(26, 100);
      d_.text(half_ + 265 - 4 * static_cast<int>(system.size()), 52, system);
    }
    for (int j = 1; j <= 12; ++j) {
      const std::string line = static_cast<std::size_t>(j) < in_.result.size() ? in_.result[j] : std::string();
      // Stored before the test for an empty line, so that a missing or empty line still leaves its
      // entry as a lone comma for DecideCellTone.
      context_.elementLines[j - 1] = line + ",";
      if (line.empty()) continue;
      cell('D', line, half_ + 227, half_ + 377, 19 * j + 56, 19 * j + 74);
      d_.font(kGlyphs, 16, 0, 0, 0, 0);
      d_.text(half_ + 227, 19 * j + 56, line.substr(0, 1));
      courier(16);
      if (line.size() > 2) d_.text(half_ + 247, 19 * j + 57, line.substr(2));
    }
    courier(16);
    d_.text(half_ + 125, 320, Ru("Таблица долгосрочных астрологических влияний"));
    d_.brush(static_cast<int>(in_.headerColour), 0, 0);
    arial(16);
    d_.text(v_ + 440, 342, Ru("Экваториальные дуги"));
  }

  // Lines come in twos: the arc, which is coloured and clickable, and a text beside it. With an
  // odd count the last arc is drawn without its text.
  void arcPair(const Lines& lines, std::size_t first, int y, int secondWidth, int hitTop, int hitBottom) {
    cell('E', lines[first], v_ + 430, v_ + 580, hitTop, hitBottom);
    // Sets the glyph font as well as the colour, so it has to come directly before the glyph text;
    // the courier call then switches back for the second line.
    cellColour(lines[first]);
    d_.glyphText(v_ + 430, y, lines[first]);
    courier(16, secondWidth);
    if (first + 1 < lines.size()) d_.text(v_ + 506, y, lines[first + 1]);
  }

  void arcsBefore() {
    d_.brush(static_cast<int>(in_.backgroundColour), 0, 0);
    int pairs = 0;
    for (std::size_t i = 0; i < in_.before.size(); i += 2) {
      ++pairs;
      arcPair(in_.before, i, 22 * pairs + 345, 0, 22 * (pairs - 1) + 366, 22 * (pairs - 1) + 388);
    }
    // Without arcs one empty row is still kept, so the table head starts at 22 * 1 + 365 = 387 at
    // the least.
    n_ = std::max(1, pairs);
    layout_.beforeRows = n_;
  }

  void tableHead() {
    const LongTermColumns& c = layout_.columns;
    const int top = 22 * n_ + 365;
    if (!printing()) {
      fill(in_.headerColour);
      d_.rectangle(10, top, v_ + 510, 22 * n_ + 388);
    }
    d_.pen(0, 1, 0, 0, 0);
    d_.line(v_ + 594, 340, v_ + 594, 22 * n_ + 366);
    d_.line(v_ + 420, 340, v_ + 420, 22 * n_ + 366);
    d_.line(10, 340, 10, 22 * n_ + 366);
    d_.line(10, top, v_ + 511, top);
    d_.line(10, 22 * n_ + 388, v_ + 510, 22 * n_ + 388);
    d_.line(10, 339, v_ + 594, 339);
    d_.line(v_ + 420, 362, v_ + 594, 362);
    d_.brush(static_cast<int>(in_.headerColour), 0, 0);
    arial(16);
    const int y = 22 * n_ + 368;
    d_.text(37 * c.progressionCells + 52, y, Ru("Прогрессии"));
    if (wg_ != 0 && wg_ != 75) d_.text(258, y, Ru("° / год"));
    if (ws_ > 0) d_.text(wg_ + 264, y, Ru("ДСД"));
    if (wf_ > 0) d_.text(wg_ + ws_ + 46 * c.profectionCells + 208, y, Ru("Префекции"));
    // Each further transit cell moves the heading by 43, half of the 86-pixel cell pitch, which
    // keeps it over the middle of its column.
    d_.text(wg_ + ws_ + wf_ + 43 * c.transitCells + 209, y, Ru("Транзиты"));
    courier(16, 8);
    d_.text(16, 22 * n_ + 369, Ru("ММ.ГГГГ"));
    const int r0 = 22 * n_ + 369;
    blockTop_ = r0;
    rows_.fill(r0);
    d_.pen(0, 1, 166, 166, 166);
    d_.brush(static_cast<int>(in_.backgroundColour), 0, 0);
  }

  // Indexes rows_ and counters_. A new month resets kProgression to kTransit in one loop and kArc
  // by itself, so a new table column belongs before kArc, and both arrays must grow with it.
  enum Row { kProgression,
             kDegree,
             kSolarArc,
             kProfection,
             kTransit,
             kArc };

  // Places the next cell of a column with `perRow` cells a row; returns its column index.
  int nextCell(Row row, int perRow) {
    // Counters start at -1, so the first cell of a month gets column 0 on the current row. With
    // three cells a row the results are 0, 1, 2, then 0 again with the row 22 lower.
    int& count = counters_[row];
    ++count;
    if (count >= perRow) {
      count = 0;
      rows_[row] += 22;
    }
    return count;
  }

  // The box keeps the whole line, while the drawing leaves out its first character, the kind
  // letter. The row must already have been advanced by nextCell().
  void eventCell(const std::string& line, int x, Row row, char kind, int left, int right) {
    cell(kind, line, left, right, rows_[row], rows_[row] + 20);
    cellColour(line);
    d_.glyphText(x, rows_[row], line.substr(1));
    raise(rows_[row]);
  }

  void monthBlocks() {
    const LongTermColumns& c = layout_.columns;
    for (std::size_t i = 13; i < in_.result.size(); ++i) {
      const std::string& line = in_.result[i];
      if (line.empty()) continue;
      switch (line[0]) {
        case '0':
        case '1': {
          // The new block starts below the longest column of the previous one. If the transits
          // ended at row 437 and the others higher, the rule goes to 456 and the new month to 461.
          int top = blockTop_;
          for (int r : rows_) top = std::max(top, r);
          blockTop_ = top;
          for (int r = kProgression; r <= kTransit; ++r) rows_[r] = top + 24;
          // Arcs add 22 before they draw, unlike the other columns, so they start 22 higher: 2 +
          // 22 puts the first arc level with the first events at top + 24.
          rows_[kArc] = top + 2;
          counters_.fill(-1);
          d_.line(10, top + 19, v_ + 511, top + 19);
          courier(16, 8);
          d_.text(15, top + 24, line);
          cell('M', line, 13, 80, top + 23, top + 44);
          raise(top + 24);
          break;
        }
        // Both kinds share the progression column and the click kind 'P'; an '=' line also gets
        // the sign drawn 11 pixels left of its glyphs.
        case 'P':
        case '=': {
          const int col = nextCell(kProgression, c.progressionCells);
          if (line[0] == '=') {
            courier(16, 8);
            d_.text(75 * col + 89, rows_[kProgression] + 1, "=");
          }
          eventCell(line, 75 * col + 100, kProgression, 'P', 75 * col + 100, 75 * col + 170);
          break;
        }
        case 'G':
          if (!in_.degreeDirections) break;
          nextCell(kDegree, 1);
          // A degree column of width 75 is the widened progressions': nothing to read there.
          eventCell(line, 252, kDegree, wg_ == 75 ? '0' : 'G', 252, 322);
          break;
        case 'S':
          if (!in_.solarArcDirections) break;
          nextCell(kSolarArc, 1);
          eventCell(line, wg_ + 252, kSolarArc, 'S', wg_ + 252, wg_ + 322);
          break;
        case 'F': {
          if (!in_.profections) break;
          // nextCell() runs here, before eventCell() reads the row it may have moved. With all
          // three techniques on, the two cells start at 74 + 74 + 252 = 400 and at 488.
          const int x = wg_ + ws_ + 252 + 88 * nextCell(kProfection, c.profectionCells);
          eventCell(line, x, kProfection, 'F', x, x + 88);
          break;
        }
        case 'T': {
          const int x = wg_ + ws_ + wf_ + 252 + 86 * nextCell(kTransit, c.transitCells);
          eventCell(line, x, kTransit, 'T', x, x + 80);
          break;
        }
        case '*':
        case '-':
          rows_[kArc] += 22;
          cell('E', line, v_ + 520, v_ + 590, rows_[kArc], rows_[kArc] + 20);
          cellColour(line);
          d_.glyphText(v_ + 520, rows_[kArc], line);
          raise(rows_[kArc]);
          break;
        default:
          break;  // a line of no known kind draws nothing
      }
    }
  }

  void closing() {
    const LongTermColumns& c = layout_.columns;
    int lowest = blockTop_;
    for (int r : rows_) lowest = std::max(lowest, r);
    // Rows hold the top of the last cell drawn, so 24 more clears its height. Vertical rules are
    // drawn only now because their lower end depends on this value.
    const int e = lowest + 24;
    layout_.tableBottom = e;
    const int headTop = 22 * n_ + 365;
    d_.pen(0, 1, 0, 0, 0);
    d_.line(80, 22 * n_ + 366, 80, e);
    d_.line(10, e, v_ + 511, e);
    // A column of width 0 puts its rule on top of its neighbour's, so absent columns need no test.
    // With no technique on all four fall on 317; with all on they are 242, 316, 390 and 572.
    for (int x : {75 * c.progressionCells + 92, wg_ + 242, wg_ + ws_ + 242, wg_ + ws_ + wf_ + 242})
      d_.line(x, headTop, x, e);
    d_.line(v_ + 510, 22 * n_ + 366, v_ + 510, e);
    d_.brush(static_cast<int>(in_.backgroundColour), 0, 0);
    int m = 0;
    for (std::size_t i = 0; i < in_.after.size(); i += 2) {
      ++m;
      arcPair(in_.after, i, e - 19 + 22 * m, 8, e + 22 * m - 20, e + 22 * m);
    }
    const int f = e + 22 * m + 4;
    d_.pen(0, 1, 0, 0, 0);
    d_.line(10, f, v_ + 594, f);
    d_.line(v_ + 594, 339, v_ + 594, f);
    d_.line(10, 340, 10, f);
    d_.line(v_ + 420, e, v_ + 420, f);
    if (!printing()) {
      fill(in_.windowColour);
      d_.rectangle(10, f + 1, v_ + 594, 20000);
    }
    clockNote(f + 18);
    if (target_ == SheetTargetKind::Screen) hints(f + 20);
    // Leaves room for the hints, the last of which starts at e + 22 * m + 82. This replaces the
    // running maximum kept while the rows were drawn.
    layout_.imageHeight = e + 22 * m + 140;
    // Ends just below the clock note, which starts at e + 22 * m + 22, and so leaves out the hints
    // drawn on the screen alone.
    layout_.drawnHeight = e + 22 * m + 41;
  }

  // The days after "=" are days of universal time, whatever the chart's own clock: the
  // sheet says so under the table, on the screen and on paper.
  void clockNote(int y) {
    d_.brush(static_cast<int>(in_.windowColour), 0, 0);
    arial(16);
    d_.text(30, y, Ru(kUniversalTimeNote));
  }

  void hints(int f) {
    static const char* const kHints[3] = {
        "Щелкните правой кнопкой мыши по обозначению дуги, транзита или прогрессии для получения трактовки.",
        "Щелкните правой кнопкой мыши по строке с месяцем и годом для получения таблицы ежедневных влияний.",
        "Нажмите Esc или дважды щелкните мышью для отмены выделения."};
    d_.brush(static_cast<int>(in_.windowColour), 0, 0);
    // True exactly when profections are on: without them the sum is 74, 75 or 148, with them at
    // least 256 or the widened 290.
    const bool wide = wg_ + ws_ + wf_ >= 150;
    const int shown = in_.theme != 0 ? 3 : 2;
    for (int i = 0; i < shown; ++i) {
      const int y = f + 18 + 20 * i;
      const bool red = i == 2;
      if (wide) {
        courier(16, 0, red ? 200 : 0, 0, red ? 0 : 200);
        d_.text(30, y, "* " + Ru(kHints[i]));
      } else {
        arial(16, red ? 200 : 0, 0, red ? 0 : 200);
        d_.text(30, y, Ru(kHints[i]));
        d_.text(18, y + 3, "*");
      }
    }
  }

  SheetPrimitives& d_;
  SheetTargetKind target_;
  // A reference, so the inputs must outlive the painter; DrawLongTermSheet() keeps to this by
  // using a temporary painter within one call.
  const LongTermSheetInputs& in_;
  LongTermSheetLayout layout_;
  HighlightContext context_;
  int wg_ = 0, ws_ = 0, wf_ = 0, v_ = 0, half_ = 0, n_ = 1;
  int blockTop_ = 0;
  std::array<int, 6> rows_{};
  std::array<int, 6> counters_{-1, -1, -1, -1, -1, -1};
};

}  // namespace

// Scans to the end instead of stopping at the first match, so a later cell wins where boxes
// overlap. Edges belong to no box: with profection cells at 400..488 and 488..576, a click at x =
// 488 hits neither.
LongTermSheetCell LongTermSheetCellAt(const LongTermSheetLayout& layout, int x, int y) {
  LongTermSheetCell hit;
  for (const LongTermSheetCell& c : layout.cells)
    if (c.kind != '0' && c.left < x && x < c.right && c.top < y && y < c.bottom) hit = c;
  return hit;
}

LongTermSheetLayout DrawLongTermSheet(SheetPrimitives& draw, SheetTargetKind target,
                                      const LongTermSheetInputs& inputs) {
  return SheetPainter(draw, target, inputs).paint();
}

}  // namespace vm
