/*
 * Draws month pages from hand-made inputs and checks where their entries land. Building a
 * DrawnMonth runs the drawing once and keeps both results: the recorded drawing calls, which are
 * searched for labels, and the layout, whose cells give kind, text and position. The page tests
 * start from emptyMonth and fill just the blocks or sections they look at.
 */
#include "forecast/month/monthpage.h"

#include "core/calendar.h"
#include "core/cp1251.h"
#include "tests/drawing/recordingsink.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

struct DrawnMonth {
  test::RecordingSink sink;
  MonthPageLayout layout;
  explicit DrawnMonth(const MonthPageInputs& in, SheetTargetKind target = SheetTargetKind::Screen) {
    SheetDrawingState state;
    state.target = static_cast<int>(target);
    // The band ends at 16777216, far below the page, so that its lower edge does not come into
    // play in these tests.
    state.bandBottom = 1 << 24;
    SheetPrimitives draw(state);
    draw.setSink(target, &sink);
    layout = DrawMonthPage(draw, in);
  }
  // Keeps the order of the layout's cells. The tests rely on it when they match cells by index to
  // the input lines.
  std::vector<MonthPageCell> cellsOf(char kind) const {
    std::vector<MonthPageCell> out;
    for (const auto& c : layout.cells)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
};

MonthPageInputs emptyMonth(int month, int year) {
  MonthPageInputs in;
  in.chartName = Ru("Петров Сергей");
  in.month.month = month;
  in.month.year = year;
  // A heading and twelve lines, one for each house, are the only entries of this month; they
  // account for the twelve 'D' cells checked below.
  in.month.section(MonthSection::Elements) = {Ru("Планеты как элементы домов (Плацидус)")};
  for (int k = 1; k <= 12; ++k) in.month.section(MonthSection::Elements).push_back("[ (3.1) 1,2");
  in.month.systems = {HouseSystem::Placidus, HouseSystem::Koch, HouseSystem::Placidus, HouseSystem::Koch};
  in.month.timeBase = Ru("(время местное");
  in.month.region = "RU-Novosibirsk";
  return in;
}

TEST(MonthPageFormulas, WeekdayOfTheDay) {
  // 1 March 2026 is a Sunday: its 7th is a Saturday.
  EXPECT_EQ(MonthWeekdayAbbrev(WeekdayOfDate(1, 3, 2026)), Ru("вс"));
  EXPECT_EQ(MonthWeekdayAbbrev(WeekdayOfDate(7, 3, 2026)), Ru("сб"));
  EXPECT_EQ(MonthWeekdayAbbrev(WeekdayOfDate(14, 12, 2026)), Ru("пн"));
  EXPECT_EQ(MonthWeekdayAbbrev(WeekdayOfDate(29, 2, 2024)), Ru("чт"));
  EXPECT_EQ(MonthDayRowY(0, 1), 546);
  // Each row adds 22 and each unit of the second argument 26, on top of 520: 66 + 52 + 520 = 638,
  // and 0 + 26 + 520 = 546 in the check above.
  EXPECT_EQ(MonthDayRowY(3, 2), 22 * 3 + 52 + 520);
}

TEST(MonthPage, EmptyListsStillDrawEverySectionAndEveryDay) {
  const DrawnMonth page(emptyMonth(2, 2026));
  // 28 days, each on one row, after the table start of an empty long-range block.
  EXPECT_GT(page.layout.imageHeight, page.layout.printableHeight);
  EXPECT_EQ(page.layout.imageHeight - page.layout.printableHeight, 123);
  EXPECT_EQ(page.cellsOf('D').size(), 12u);
  EXPECT_EQ(page.cellsOf('I').size(), 1u);
  EXPECT_TRUE(page.cellsOf('T').empty());
  EXPECT_TRUE(page.sink.calls.join('\n').contains(QStringLiteral("Префекции")));
  MonthPageInputs without = emptyMonth(2, 2026);
  // An empty section still prints its label while its flag is on. Switching the three flags off
  // removes the profections label and makes the sheet shorter.
  without.degreeDirections = without.solarArcDirections = without.profections = false;
  const DrawnMonth shorter(without);
  EXPECT_FALSE(shorter.sink.calls.join('\n').contains(QStringLiteral("Префекции")));
  EXPECT_LT(shorter.layout.imageHeight, page.layout.imageHeight);
}

TEST(MonthPage, TimedArcsTakeRowsOfTheirOwn) {
  MonthPageInputs in = emptyMonth(3, 2026);
  in.month.block(MonthBlock::NatalArcs).assign(31, Lines{});
  in.month.block(MonthBlock::NatalArcs)[0] = {"II *b", "III .f", "V *j", "XII *m  (28.02", "VI .o", "IX *r", "X *w"};
  const DrawnMonth page(in);
  const auto cells = page.cellsOf('N');
  ASSERT_EQ(cells.size(), 7u);
  const int base = cells[0].top;
  // Two arcs share a row, but the timed one stands alone. "II" and "III" fill row 0, "V" is left
  // single in row 1 because the timed "XII" takes row 2, then "VI" and "IX" share row 3 and "X"
  // opens row 4, 88 below the first.
  const int rows[7] = {0, 0, 1, 2, 3, 3, 4};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(cells[i].top - base, 22 * rows[i]) << i;
  // The timed arc loses its date from the entry; the date stands apart.
  EXPECT_EQ(cells[3].text, "XII *m");
}

TEST(MonthPage, TransitsFillThreePositionsAndSpecialLinesStartRows) {
  MonthPageInputs in = emptyMonth(3, 2026);
  in.month.block(MonthBlock::Transits).assign(31, Lines{});
  // Index 1 is the 2nd of the month. The ingress literal is split before "0:30" because a hex
  // escape swallows every hex digit after it, so \xA6 would run on into the 0.
  in.month.block(MonthBlock::Transits)[1] = {"`\xCA[2\xB0", "b\xCAj[0]", "f\xCFm[1]", "j\xCD_[0]",
                                             "_\xF7\xA6"
                                             "0:30",
                                             "G3-" + Ru("й лунный день"), "\xD0`  j  "};
  const DrawnMonth page(in);
  const auto cells = page.cellsOf('T');
  ASSERT_GE(cells.size(), 7u);
  const int base = cells[0].top;
  EXPECT_EQ(cells[1].top, base);
  EXPECT_EQ(cells[2].top, base);
  EXPECT_EQ(cells[3].top, base + 22);  // the fourth transit opens a row
  EXPECT_EQ(cells[4].top, base + 44);  // the ingress is a special line
  EXPECT_EQ(cells[5].top, base + 44);  // the lunar day continues its row
  EXPECT_EQ(cells[6].top, base + 66);  // the retrograde list, first planet
  // The last input line yields a cell for each planet, and each cell repeats the leading \xD0, so
  // its text can be read without the rest of the list.
  EXPECT_EQ(cells[6].text, "\xD0`");
  // A right click on the second retrograde planet reads that planet only.
  const MonthPageCell hit = MonthPageCellAt(page.layout, cells[7].left + 5, cells[7].top + 5);
  EXPECT_EQ(hit.text, "\xD0j");
  // A point outside the cells gives a cell of kind '0', not a failure.
  EXPECT_EQ(MonthPageCellAt(page.layout, 5, 5).kind, '0');
}

// The label of every long-range section stands on a row of its own: no entry of the section
// (whose glyph cells paint their own backgrounds) reaches up to it.
TEST(MonthPage, SectionLabelsStandClearOfTheirEntries) {
  MonthPageInputs in = emptyMonth(3, 2026);
  in.month.section(MonthSection::EquatorialArcs) = {
      "-j\xCC"
      "As",
      "*\x95\xCA"
      "IV"};
  in.month.section(MonthSection::Progressions) = {"  r\xCDr", "= [\xCA_"};
  in.month.section(MonthSection::DegreeDirections) = {"[\xCAm", "`\xCFVI"};
  in.month.section(MonthSection::SolarArcDirections) = {"r\xCDo"};
  in.month.section(MonthSection::Profections) = {"r\xCA_ =5"};
  in.month.section(MonthSection::SlowTransits) = {
      "w\xCA"
      "f(1\xB0)"};
  const DrawnMonth page(in);
  struct Case {
    const char* label;
    char kind;
  } const cases[] = {{"Экв. дуги", 'E'}, {"Прогрессии", 'P'}, {"1°", 'G'}, {"ДСД", 's'}, {"Префекции", 'F'}, {"Транзиты", 'R'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int labelY = -1;
    // A recorded text call has its y as the third space-separated field. The first match wins, and
    // the space put before the label keeps "1°" from matching a longer number such as "21°".
    for (const QString& call : page.sink.calls)
      if (labelY < 0 && call.startsWith(QStringLiteral("text ")) &&
          call.endsWith(QStringLiteral(" ") + QString::fromUtf8(c.label)))
        labelY = call.section(' ', 2, 2).toInt();
    // Without this stop a label that was not found would leave -1, and the check below would ask
    // only for a top of 19 or more.
    ASSERT_GE(labelY, 0);
    const auto cells = page.cellsOf(c.kind);
    // With no cells the loop below would pass without checking anything.
    ASSERT_FALSE(cells.empty());
    for (const MonthPageCell& cell : cells) EXPECT_GE(cell.top, labelY + 20) << cell.text;
  }
}

}  // namespace
}  // namespace vm
