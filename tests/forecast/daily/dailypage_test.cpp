/*
 * Draws the daily forecast page into a recording sink and checks it from two sides: the text of
 * the recorded drawing calls, and the cells that answer a click at given coordinates. The tests
 * that draw start from the same inputs, add work-file lines or a highlight where needed, and draw
 * once through DrawnPage. Its sink and returned layout are then read. Positions are exact pixels,
 * so a moved row, column or hint shows up as a failure.
 */
#include "forecast/daily/dailypage.h"

#include "core/cp1251.h"
#include "core/utf8text.h"
#include "tests/drawing/recordingsink.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// Draws the page on a recording sink of the screen target.
struct DrawnPage {
  test::RecordingSink sink;
  DailyPageLayout layout;
  explicit DrawnPage(const DailyPageInputs& in, SheetTargetKind target = SheetTargetKind::Screen) {
    // The band bottom of 1 << 24 lies far beyond the heights expected here, which stay in the
    // hundreds of pixels. The drawing object is local, while the sink and the layout are members
    // and stay readable after it is gone.
    SheetDrawingState state;
    state.target = static_cast<int>(target);
    state.bandBottom = 1 << 24;
    SheetPrimitives draw(state);
    draw.setSink(target, &sink);
    layout = DrawDailyPage(draw, in);
  }
  bool drew(const QString& call) const { return sink.calls.contains(call); }
};

// A text as the glyph font receives it (each byte at U+F000 + byte).
QString glyphs(const char* latin) {
  // The letter d, byte 0x64, becomes U+F064. The cast to unsigned char matters for bytes from 0x80
  // up: as a negative char they would land below U+F000.
  QString out;
  for (const char* c = latin; *c; ++c) out.append(QChar(static_cast<char16_t>(0xF000 + static_cast<unsigned char>(*c))));
  return out;
}

DailyPageInputs pageInputs() {
  DailyPageInputs in;
  in.chartName = Ru("Иван Петров");
  in.forecastMoment = {14, 12, 2026, 6, 0, 0};
  in.elementsHouseSystem = HouseSystem::Placidus;
  // Every line carries its own index, so a click that returns "[ 3" proves that the third line was
  // hit.
  for (int i = 1; i <= 12; ++i) in.elementLines[i] = "[ " + std::to_string(i);
  // The two colours differ so that a test can tell which one was applied; 111 comes back as red
  // 111 with no green or blue.
  in.highlight.harmonious = 111;
  in.highlight.tense = 222;
  return in;
}

TEST(DailyPage, DateLineAndWeekdays) {
  // The weekday stands in the accusative because it follows "на", hence "среду" below and not
  // "среда".
  EXPECT_EQ(Utf8FromCp1251(DailyDateLine({14, 12, 2026, 6, 0, 0})).utf8(),
            "Астрологический прогноз на понедельник 14 декабря 2026 года 6:00 GMT");
  EXPECT_EQ(Utf8FromCp1251(DailyWeekdayWord(31, 12, 1899)).utf8(), "воскресенье");
  EXPECT_EQ(Utf8FromCp1251(DailyWeekdayWord(16, 12, 2026)).utf8(), "среду");
  // Every date of the years the program computes gets one of the seven words.
  for (int year : {1, 2, 1000, 2999, 3000}) EXPECT_FALSE(DailyWeekdayWord(1, 1, year).empty()) << year;
}

TEST(DailyPage, EmptyWorkFilesDrawTheGridAtTheTop) {
  const DrawnPage page(pageInputs());
  EXPECT_EQ(page.layout.tableBottom, 0);
  // The height is the floor of 390 plus 50, since an empty table does not reach that floor.
  EXPECT_EQ(page.layout.pageHeight, 440);  // the hints start at 382 (L = 390)
  EXPECT_TRUE(page.drew(QStringLiteral("line 30 0 416 0")));
  EXPECT_TRUE(page.drew(QStringLiteral("line 30 26 416 26")));
  EXPECT_TRUE(page.drew(QStringLiteral("text 31 382 * Щелкните правой кнопкой мыши по нужной строке для получения трактовки.")));
  // Only the name and the element lines answer a click.
  EXPECT_EQ(page.layout.cells.size(), 13u);
  // The kinds are letters; '0' is the answer for a point that no cell covers.
  EXPECT_EQ(DailyPageCellAt(page.layout, 300, 20).kind, 'I');
  EXPECT_EQ(DailyPageCellAt(page.layout, 500, 21 * 3 + 70).text, "[ 3");
  EXPECT_EQ(DailyPageCellAt(page.layout, 60, 100).kind, '0');
}

TEST(DailyPage, SpecialTransitLinesKeepTheirRows) {
  DailyPageInputs in = pageInputs();
  // The first literal is split after \xCB because a hex escape takes in all hex digits that
  // follow, and f is one of them.
  in.files.tran = {
      "o\xCB"
      "f[1]",
      Ru("_ц") + "\x93",
      "[\xCD"
      "`(47')",
      "G7" + Ru("-й лунный день"), "  ",
      "Rj  o  ", "M" + std::string("\xD3\xC2 \x32\x31:\x30\x30 _\xCBj")};
  const DrawnPage page(in);
  // Rows 1 and 3 are drawn; B is the bottom of row 3.
  EXPECT_EQ(page.layout.tableBottom, 22 * 3 + 99);
  EXPECT_EQ(DailyPageCellAt(page.layout, 250, 22 * 1 + 80).kind, 'T');
  EXPECT_EQ(DailyPageCellAt(page.layout, 250, 22 * 2 + 80).kind, '0');  // the phase line's row
  EXPECT_EQ(DailyPageCellAt(page.layout, 250, 22 * 3 + 80).text, "[\xCD`(47')");
  EXPECT_EQ(DailyPageCellAt(page.layout, 250, 22 * 3 + 93).kind, '0');  // the boundary selects nothing
  // The rows under the table are placed from its bottom, here 22 * 3 + 99 = 165.
  const int B = page.layout.tableBottom;
  EXPECT_EQ(DailyPageCellAt(page.layout, 150, B + 10).text, "G7" + Ru("-й лунный день"));
  EXPECT_EQ(DailyPageCellAt(page.layout, 300, B + 10).text, "M");
  // The line "Rj  o  " gives a cell for each glyph, j on the left and o beside it.
  EXPECT_EQ(DailyPageCellAt(page.layout, 230, B + 40).text, Ru("Р") + "j");
  EXPECT_EQ(DailyPageCellAt(page.layout, 250, B + 40).text, Ru("Р") + "o");
  EXPECT_EQ(DailyPageCellAt(page.layout, 300, B + 40).kind, '0');  // beyond the last glyph
  EXPECT_EQ(page.layout.bottomRows, 52);
  // With B = 165 the sum is 247, so the floor of 390 still decides and the page is 440 high.
  EXPECT_EQ(page.layout.pageHeight, std::max(B + 52 + 30, 390) + 50);
  EXPECT_TRUE(page.drew(QStringLiteral("text 296 96 [1]")));  // the period of row 1
}

TEST(DailyPage, ArcColumnsAndTheirMarkers) {
  DailyPageInputs in = pageInputs();
  // NDUG and NDUGPR share one column: the first fills rows 1 and 2, the second goes on in rows 3
  // and 4. SDUG has its own column and starts at row 1 again.
  in.files.ndug = {"d", "V *b"};
  in.files.ndugpr = {"d.[3]", "III *`  {4}"};
  in.files.sdug = {"VII *o"};
  const DrawnPage page(in);
  EXPECT_TRUE(page.drew(QStringLiteral("text 61 93 ") + glyphs("d")));   // NDUG's marker, row 1
  EXPECT_TRUE(page.drew(QStringLiteral("text 49 137 ") + glyphs("d")));  // NDUGPR's marker, row 3
  EXPECT_TRUE(page.drew(QStringLiteral("text 68 139 [3]")));
  EXPECT_EQ(DailyPageCellAt(page.layout, 60, 22 * 2 + 93).text, "V *b");  // exact rows answer a pixel lower
  EXPECT_EQ(DailyPageCellAt(page.layout, 60, 22 * 4 + 80).text, "III *`  {4}");
  EXPECT_EQ(DailyPageCellAt(page.layout, 160, 22 * 1 + 80).kind, 'S');
  // The longest column sets the bottom: four rows give 22 * 4 + 99 = 187.
  EXPECT_EQ(page.layout.tableBottom, 22 * 4 + 99);
}

TEST(DailyPage, HighlightingGreysTheRowsAndColoursTheArea) {
  DailyPageInputs in = pageInputs();
  in.files.ndug = {"V *b", "VI *m"};
  in.highlight.area = 1;  // love: Venus to V is harmonious, Saturn to VI no concern
  const DrawnPage page(in);
  const QStringList& calls = page.sink.calls;
  // Returns the colour of the last font call before the first call equal to the text, taken from
  // that font call's last field. A text that was not drawn gives an empty string, which fails the
  // comparison.
  auto colourBefore = [&](const QString& text) {
    QString colour;
    for (const QString& c : calls) {
      if (c.startsWith(QStringLiteral("font "))) colour = c.section(QLatin1Char(' '), -1);
      if (c == text) return colour;
    }
    return QString();
  };
  EXPECT_EQ(colourBefore(QStringLiteral("text 50 96 ") + glyphs("V")), QColor(111, 0, 0).name());
  // Row 2 lies 22 pixels under row 1, and the V of "VI" is matched as a call of its own.
  EXPECT_EQ(colourBefore(QStringLiteral("text 50 118 ") + glyphs("V")), QColor(200, 200, 200).name());
  EXPECT_TRUE(page.drew(QStringLiteral("text 31 401 * Нажмите Esc или дважды щелкните мышью для отмены выделения.")));
}

TEST(DailyPage, PrintingLeavesOutTheScreenParts) {
  DailyPageInputs in = pageInputs();
  in.files.tran = {
      "o\xCB"
      "f{1}"};
  // The same page is drawn for the printer: no rectangle may appear, nor the hint about clicking.
  const DrawnPage page(in, SheetTargetKind::Printer);
  for (const QString& c : page.sink.calls) {
    EXPECT_FALSE(c.startsWith(QStringLiteral("rectangle"))) << c.toStdString();
    EXPECT_FALSE(c.contains(QStringLiteral("Щелкните"))) << c.toStdString();
  }
}

}  // namespace
}  // namespace vm
