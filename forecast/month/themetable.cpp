/*
 * Draws the month's table of daily influences through SheetPrimitives, for the screen or for
 * print, and finds the theme under a point of its header bands. Each day is a row with pairs of
 * bars for eight themes and exclamation marks for three more. Drawing is painter's work: fills
 * come first, then rules, symbols and rows, so the order of calls decides what stays visible.
 * ThemeTableHintAt repeats the band coordinates used in drawing, and the two must move together.
 */
#include "forecast/month/themetable.h"

#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/month/monthpage.h"
#include "forecast/month/themetabletexts.h"

namespace vm {
namespace {

// The x of the table's right border, shared by the drawing and the hit test.
constexpr int kRight = 741;

struct Rgb {
  int r, g, b;
};
// Red sits in the lowest byte: 255 is pure red, and 16777215, used for print, gives 255, 255, 255,
// which is white.
Rgb rgbOf(long colour) {
  return {static_cast<int>(colour & 255), static_cast<int>((colour >> 8) & 255),
          static_cast<int>((colour >> 16) & 255)};
}

// Keeps references to the primitives and the inputs, so it must not outlive either; DrawThemeTable
// builds and uses it within one expression.
class ThemeTableDrawing {
 public:
  ThemeTableDrawing(SheetPrimitives& d, const ThemeTableInputs& in)
      : d_(d), in_(in), days_(DaysInMonth(in.month, in.year)), e_(30 * days_), printer_(d.printing()) {}

  int draw() {
    background();
    title();
    bands();
    rules();
    for (int band = 0; band < 3; ++band) header(band);
    for (int day = 1; day <= days_; ++day) row(day);
    black();
    d_.line(10, e_ + 125, kRight, e_ + 125);
    // On the screen all below the table is wiped with the window colour, so the legend has to be
    // drawn after this.
    if (!printer_) {
      brushOf(in_.windowColour);
      penOf(in_.windowColour);
      d_.rectangle(10, e_ + 126, 742, 20000);
    }
    if (in_.legend) legend();
    // The result is the same with or without the legend and lies below the last hint line at e_ +
    // 456; for 31 days it is 1432.
    return e_ + 502;
  }

 private:
  void black() { d_.pen(0, 1, 0, 0, 0); }
  void penOf(long c) {
    const Rgb x = rgbOf(c);
    d_.pen(0, 1, x.r, x.g, x.b);
  }
  void brushOf(long c) {
    const Rgb x = rgbOf(c);
    d_.brush(x.r, x.g, x.b);
  }
  void font(int kind, int height, int width, int r = 0, int g = 0, int b = 0) {
    d_.font(kind, height, width, r, g, b);
  }
  long cellBackground() const { return printer_ ? 16777215 : in_.tableBackground; }

  void background() {
    // In print the sheet is left unpainted; the other fills of large areas are skipped too or done
    // in white.
    if (printer_) return;
    brushOf(in_.windowColour);
    penOf(in_.windowColour);
    d_.rectangle(0, 0, 1000, 20000);
  }

  void title() {
    font(3, 17, 0);
    const std::string& name = in_.chartName;
    // Centres the name on x = 375, the middle of the table, counting 8 units a character: 20
    // characters start at 295. This relies on font kind 3 having characters of one width.
    d_.text(375 - 4 * static_cast<int>(name.size()), 12, name);
    std::string month;
    MonthName(in_.month, month);
    font(3, 16, 0);
    d_.text(140, 35, Ru("Таблица ежедневных астрологических влияний на ") + month + " " + std::to_string(in_.year) + Ru(" г."));
  }

  void bands() {
    d_.pen(0, 1, 225, 225, 225);
    brushOf(printer_ ? 16777215 : in_.headerBackground);
    d_.rectangle(10, 54, 742, 77);
    d_.rectangle(10, 527, 742, 550);
    d_.rectangle(10, e_ + 100, 742, e_ + 125);
    if (printer_) return;
    brushOf(in_.tableBackground);
    penOf(in_.tableBackground);
    // One fill covers the whole body from the first band to the last, including the place of the
    // middle band, which is therefore drawn a second time below.
    d_.rectangle(10, 77, 742, e_ + 100);
    // The bands lie on top of the body again.
    d_.pen(0, 1, 225, 225, 225);
    brushOf(in_.headerBackground);
    d_.rectangle(10, 527, 742, 550);
    // Faint upright lines every 5 units act as a scale behind the bars. They stop at the middle
    // band and go on beneath it.
    for (int x = 65; x <= 660; x += 5) {
      d_.line(x, 77, x, 527);
      d_.line(x, 550, x, e_ + 100);
    }
  }

  void rules() {
    black();
    // The line between day number and weekday is drawn in two pieces so that it does not cross the
    // middle band.
    d_.line(34, 77, 34, 527);
    d_.line(34, 550, 34, e_ + 100);
    d_.line(10, 527, kRight, 527);
    d_.line(10, 550, kRight, 550);
    d_.line(10, 54, kRight, 54);
    d_.line(10, 77, kRight, 77);
    // From 60 to 660 there are eight columns 75 wide for the bars, then three 27 wide for the
    // marks.
    for (int x : {10, 60, 135, 210, 285, 360, 435, 510, 585, 660, 687, 714, 741})
      d_.line(x, 54, x, e_ + 126);
  }

  void header(int band) {
    // The middle band splits the rows: 77 to 527 holds 15 of them at 30 each, and the rest follow
    // from 550. For 31 days that is 16 rows, ending at 1030, where the last band begins.
    const int top[3] = {54, 527, e_ + 100};
    const int base[3] = {51, 523, e_ + 97};
    black();
    font(2, 16, 0);
    d_.text(22, top[band] + 3, Ru("День"));
    for (int t = 1; t <= kThemeCount; ++t) symbol(t, ThemeTableColumns()[t - 1].xFrom, base[band]);
    // The spade's cell is cleared above its band so it does not reach into the line above.
    if (!printer_) {
      // Above the first band lies the window, above the other two the table body, so the clearing
      // colour differs.
      const long fill = band == 0 ? in_.windowColour : in_.tableBackground;
      brushOf(fill);
      penOf(fill);
      if (band == 0) d_.rectangle(662, 51, 688, 53);
      else d_.rectangle(662, base[band] - 1, 688, top[band]);
      black();
      // The clearing also wipes pieces of the rules around the cell, which are put back here.
      d_.line(10, top[band], kRight, top[band]);
      d_.line(660, top[band] - 3, 660, top[band]);
      d_.line(687, top[band] - 3, 687, top[band]);
    }
  }

  // The symbol of theme t drawn with its column starting at x0 and its cell at y.
  void symbol(int t, int x0, int y) {
    const long back = printer_ ? 16777215 : in_.headerBackground;
    // Themes 1 to 8 are placed for a column 75 wide, themes 9 to 11 for one 27 wide. The letters
    // and codes become pictures only in the faces ThemeTableFontFace gives for kinds 1 and 4.
    switch (t) {
      case 1:  // a red heart
        font(4, 22, 0, 225, 0, 0);
        d_.text(x0 + 29, y - 1, "\xA9");
        break;
      case 2:  // two wine glasses, red bowls on black stems
        for (int x : {x0 + 24, x0 + 37}) {
          black();
          d_.line(x + 4, y + 11, x + 4, y + 18);
          d_.line(x + 1, y + 18, x + 8, y + 18);
          d_.pen(0, 1, 180, 0, 0);
          d_.brush(225, 0, 0);
          d_.rectangle(x, y + 4, x + 9, y + 11);
        }
        break;
      case 3:  // waves and a compass: travel
        font(4, 16, 0, 0, 0, 127);
        d_.text(x0 + 23, y + 3, "\xBB");
        font(4, 18, 0, 0, 0, 127);
        d_.text(x0 + 33, y + 1, "\xC4");
        font(4, 16, 0, 0, 0, 127);
        d_.text(x0 + 45, y + 3, "\xBB");
        break;
      case 4:  // a green dollar
        font(2, 17, 12, 0, 150, 0);
        d_.text(x0 + 31, y + 1, "$");
        break;
      case 5:  // an orange brick wall of nine bricks
        d_.pen(0, 1, 150, 60, 0);
        d_.brush(255, 127, 0);
        for (int r = 0; r < 3; ++r)
          for (int k = 0; k < 3; ++k) {
            // The middle row is shifted by 7, half a brick: it starts at x0 + 21, the rows above
            // and below at x0 + 14.
            const int x = x0 + 14 + k * 14 + (r == 1 ? 7 : 0);
            d_.rectangle(x, y + 5 + 5 * r, x + 14, y + 10 + 5 * r);
          }
        break;
      case 6:  // an ampersand: an agreement
        font(2, 18, 9);
        d_.text(x0 + 29, y + 1, "&");
        break;
      case 7:  // Greek letters: study
        font(4, 14, 0, 180, 0, 180);
        d_.text(x0 + 28, y + 3, "S");
        font(4, 14, 0, 0, 0, 255);
        d_.text(x0 + 37, y + 3, "p");
        font(4, 13, 0, 0, 180, 0);
        d_.text(x0 + 45, y + 3, "b");
        break;
      case 8:  // Mars in red
        font(1, 16, 0, 225, 0, 0);
        d_.text(x0 + 29, y + 2, "f");
        break;
      case 9:  // a spade
        font(4, 24, 14);
        d_.text(x0 + 4, y - 3, "\xAA");
        break;
      case 10:  // a red cross
        d_.pen(0, 1, 225, 0, 0);
        d_.brush(225, 0, 0);
        d_.rectangle(x0 + 12, y + 5, x0 + 16, y + 19);
        d_.rectangle(x0 + 7, y + 10, x0 + 21, y + 14);
        break;
      case 11:  // a barred window
        black();
        for (int k = 0; k < 6; ++k) d_.line(x0 + 7, y + 5 + 3 * k, x0 + 22, y + 5 + 3 * k);
        d_.pen(0, 2, 0, 0, 127);
        for (int k = 0; k < 3; ++k) d_.line(x0 + 10 + 5 * k, y + 4, x0 + 10 + 5 * k, y + 20);
        break;
      default: break;
    }
    (void)back;
    // Only the pen is put back. Brush and font stay as the symbol left them, so a caller sets its
    // own before drawing on.
    black();
  }

  void row(int day) {
    const int c = ThemeTableRowTop(day);
    black();
    font(3, 16, 0);
    // A single digit starts 4 units further right, which centres it under the two-digit numbers.
    d_.text(day >= 10 ? 14 : 18, c + 53, std::to_string(day));
    d_.text(39, c + 53, MonthWeekdayAbbrev(WeekdayOfDate(day, in_.month, in_.year)));
    d_.line(10, c + 77, kRight, c + 77);
    const auto& columns = ThemeTableColumns();
    for (int t = 0; t < 8; ++t) {
      const int x0 = columns[t].xFrom;
      // Days count from 1 and the score rows from 0, hence day - 1. A bar is four fifths of its
      // score long, rounded down: 50 gives 40 units.
      const int b = in_.scores[columns[t].benefic][day - 1];
      const int v = in_.scores[columns[t].destructive][day - 1];
      d_.pen(0, 1, 0, 255, 0);
      d_.brush(0, 255, 0);
      d_.rectangle(x0, c + 54, x0 + 4 * b / 5, c + 63);
      d_.pen(0, 1, 225, 0, 0);
      d_.brush(225, 0, 0);
      d_.rectangle(x0, c + 62, x0 + 4 * v / 5, c + 71);
    }
    brushOf(cellBackground());
    black();
    font(2, 16, 9);
    // One start for each column and number of marks: every further mark moves the text 3 units
    // left, so that it stays centred in the narrow cell.
    const int xs[3][3] = {{671, 668, 665}, {698, 695, 692}, {725, 722, 719}};
    for (int m = 0; m < 3; ++m) {
      const int mark = in_.scores[14 + m][day - 1];
      // Marks outside 1 to 3 draw nothing; the check also keeps the index into xs in range.
      if (mark >= 1 && mark <= 3) d_.text(xs[m][mark - 1], c + 55, std::string(mark, '!'));
    }
  }

  void legend() {
    black();
    d_.brush(255, 255, 255);
    d_.line(498, e_ + 144, 742, e_ + 144);
    d_.line(742, e_ + 144, 742, e_ + 258);
    d_.line(742, e_ + 258, 498, e_ + 258);
    d_.line(498, e_ + 258, 498, e_ + 144);
    font(2, 16, 0);
    d_.pen(0, 1, 0, 200, 0);
    d_.brush(0, 255, 0);
    d_.rectangle(510, e_ + 154, 538, e_ + 165);
    d_.pen(0, 1, 200, 0, 0);
    d_.brush(225, 0, 0);
    d_.rectangle(510, e_ + 173, 538, e_ + 184);
    brushOf(printer_ ? 16777215 : in_.windowColour);
    black();
    d_.text(546, e_ + 150, Ru("- благотворное влияние"));
    d_.text(546, e_ + 169, Ru("- деструктивное влияние"));
    d_.text(510, e_ + 195, Ru("! - вероятность незначительная"));
    d_.text(510, e_ + 214, Ru("!! - вероятность повышенная"));
    d_.text(510, e_ + 233, Ru("!!! - вероятность высокая (до 60%)"));
    d_.text(31, e_ + 138, Ru("Условные обозначения:"));
    const int ys[kThemeCount] = {160, 184, 208, 232, 256, 280, 304, 328, 352, 376, 401};
    for (int t = 1; t <= kThemeCount; ++t) {
      const int y = e_ + ys[t - 1];
      // The two starting points even out the different offsets within wide and narrow columns, so
      // that all symbols stand in one column left of the texts at x = 79.
      symbol(t, t <= 8 ? 24 - 14 : 38, y - 3);
      font(2, 16, 0);
      d_.text(79, y, Ru(ThemeTableColumns()[t - 1].legend));
    }
    // The hints speak of clicking with the mouse and are left out in print.
    if (!printer_) {
      font(3, 16, 0, 0, 0, 200);
      d_.text(22, e_ + 438,
              Ru("* Щелкните правой кнопкой мыши по нужной строке в таблице для получения трактовки."));
      d_.text(22, e_ + 456,
              Ru("* Щелкните правой кнопкой мыши по строке с датой для получения общей трактовки дня."));
    }
  }

  SheetPrimitives& d_;
  const ThemeTableInputs& in_;
  // e_ is the height of all day rows at 30 each, 840 for 28 days and 930 for 31, and all that lies
  // below the rows is placed from it. It is computed from days_, so it must stay declared after
  // it.
  int days_, e_;
  bool printer_;
};

}  // namespace

QString ThemeTableFontFace(int kind) {
  switch (kind) {
    case 1: return QStringLiteral("ZIDEREVA");
    case 2: return QStringLiteral("ARIAL CYR");
    case 3: return QStringLiteral("courier NEW CYR");
    case 4: return QStringLiteral("SYMBOL");
    case 5: return QStringLiteral("VERDANA CYR");
    default: return {};
  }
}

int DrawThemeTable(SheetPrimitives& draw, const ThemeTableInputs& in) {
  return ThemeTableDrawing(draw, in).draw();
}

// Gives the theme number for a point in one of the three header bands and 0 anywhere else,
// including the day column left of x = 60. days must be the length of the month drawn, since the
// last band moves with it: for 31 days it spans 1030 to 1055.
int ThemeTableHintAt(int x, int y, int days) {
  if (x < 60 || x > kRight) return 0;
  const int e = 30 * days;
  const bool inBand = (y >= 54 && y <= 77) || (y >= 527 && y <= 551) || (y >= e + 100 && y <= e + 125);
  if (!inBand) return 0;
  const int t = ThemeColumnAt(x);
  return t >= 1 ? t : 0;
}

}  // namespace vm
