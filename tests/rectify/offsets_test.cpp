/*
 * Checks how arcs are turned into colours, birth times and scores. An arc's distance from a manual
 * offset picks its colour; an offset in degrees of RAMC becomes a time shift at four minutes a
 * degree. The search takes tables of arcs, scores one natal offset after another with the solar
 * offsets around it, and keeps the best pairs, which are complete only once step() has returned
 * false. The edge warning then judges such a pair against the range that was walked.
 */
#include "rectify/arctables.h"
#include "rectify/correctedtime.h"
#include "rectify/offsetcolours.h"
#include "rectify/offsetsearch.h"
#include "rectify/searchvariant.h"

#include "core/timebase.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(OffsetColours, NatalLineAgainstTheManualNatalOffset) {
  const std::string line = "NIV *_(-3.9\xB0";
  EXPECT_EQ(ArcValueOfLine(line), -3.9);
  EXPECT_EQ(ArcEntryColourOf(line, kNoManualOffset, kNoManualOffset), ArcEntryColour::Black);
  EXPECT_EQ(ArcEntryColourOf(line, -3.0, 0), ArcEntryColour::Red);   // 0.9 away
  // The '*' widens the limit for black to 2.2 * 2.5001 = 5.50022, so an arc 4.9 away is still
  // black. The same distance without the mark is grey below.
  EXPECT_EQ(ArcEntryColourOf(line, 1.0, 0), ArcEntryColour::Black);  // 4.9 < 2.2 * 2.5001
  EXPECT_EQ(ArcEntryColourOf(line, 2.0, 0), ArcEntryColour::Grey);   // 5.9
  // Without its '*' the same arc is black only within the tolerance itself.
  EXPECT_EQ(ArcEntryColourOf("NIV ._(-3.9\xB0", -3.0, 0), ArcEntryColour::Black);
  EXPECT_EQ(ArcEntryColourOf("NIV ._(-3.9\xB0", 1.0, 0), ArcEntryColour::Grey);
}

TEST(OffsetColours, EquatorialConjunctionsKeepTheWiderTolerance) {
  const std::string conjunction = "+IV \xCA _(+2.0\xB0", trine = "+IV \xCF _(+2.0\xB0";
  EXPECT_EQ(ArcEntryColourOf(conjunction, 1.0, 0), ArcEntryColour::Red);  // 1.0 < 1.001
  // The extra 0.0001 lets a difference of exactly 1.0 pass: the limit is 1.0002, and the
  // comparison is strict. At offset 0.9 the distance is 1.1 and the line turns grey.
  EXPECT_EQ(ArcEntryColourOf(trine, 1.0, 0), ArcEntryColour::Black);      // < 2 * 0.5001
  EXPECT_EQ(ArcEntryColourOf(trine, 0.9, 0), ArcEntryColour::Grey);
  EXPECT_EQ(ArcEntryColourOf(conjunction, 0.1, 0), ArcEntryColour::Black);  // 1.9 < 2.002
  // Solar lines are measured against the solar offset.
  EXPECT_EQ(ArcEntryColourOf("* X *[(+10.0\xB0", 0, 8.0), ArcEntryColour::Red);
  // Here 8.0 is the natal offset and the solar one is 0, so the distance is 10 and not 2.
  EXPECT_EQ(ArcEntryColourOf("* X *[(+10.0\xB0", 8.0, 0), ArcEntryColour::Grey);
}

TEST(CorrectedTime, NatalOffsetBecomesMinutesAndSeconds) {
  // -1.3 degrees at 4 minutes each are -5.2 minutes. Both parts carry the sign: -5 minutes and -12
  // seconds.
  const OffsetTime t = OffsetTimeOfNatalOffset(-1.3);
  EXPECT_EQ(t.minutes, -5);
  EXPECT_EQ(t.seconds, -12);
  const auto later = CorrectedBirthMoment({31, 12, 1999, 23, 58, 0}, 1.0);
  ASSERT_TRUE(later);
  // The parentheses keep the macro from splitting the braced initializer at its commas.
  EXPECT_EQ(*later, (CivilMoment{1, 1, 2000, 0, 2, 0}));
  const auto earlier = CorrectedBirthMoment({14, 7, 1965, 6, 30, 0}, -1.3);
  ASSERT_TRUE(earlier);
  EXPECT_EQ(*earlier, (CivilMoment{14, 7, 1965, 6, 24, 48}));
  // Four minutes more would roll into the year 3001, so no moment is returned. Callers must test
  // the result before using it.
  EXPECT_FALSE(CorrectedBirthMoment({31, 12, 3000, 23, 58, 0}, 1.0));
  // The search counts 24 seconds a tenth.
  EXPECT_EQ(*SearchCorrectedMoment({14, 7, 1965, 6, 30, 0}, 12), (CivilMoment{14, 7, 1965, 6, 34, 48}));
}

TEST(CorrectedTime, SunShiftFollowsTheSolarOffset) {
  const double T = JulianCenturiesET(14, 7, 1965, 6, 30, 0);
  EXPECT_NEAR(ManualSunShift(T, 1.0, 1.0), 0, 1e-9);
  // One degree of RAMC is 1/360 of a day: 36 degrees are a tenth of the Sun's daily motion.
  EXPECT_NEAR(ManualSunShift(T, 0, 36), 0.0955, 0.001);
  // The search counts the solar offset in half degrees, so 72 steps are the same 36 degrees as
  // above and give about the same shift.
  EXPECT_NEAR(SearchSunShift(T, 0, 72), 0.955 / 10, 0.01);
}

TEST(CorrectedTime, OffsetTexts) {
  EXPECT_EQ(ParseOffsetText("+1,2"), 1.2);
  EXPECT_EQ(ParseOffsetText("-0.0"), 0.0);
  EXPECT_FALSE(ParseOffsetText("1,2,3"));
  EXPECT_FALSE(ParseOffsetText(""));
  EXPECT_FALSE(ParseOffsetText("+"));
  std::string typed = "+1a,2";
  EXPECT_TRUE(FilterOffsetText(typed));
  EXPECT_EQ(typed, "+1,2");
  EXPECT_EQ(OffsetTenthsText(12), "+1,2\xB0 RAMC");
  EXPECT_EQ(OffsetTenthsText(5), "+0,5\xB0 RAMC");
  // The sign has to be written separately from the whole part, because -3 / 10 is 0 in integers
  // and would lose it.
  EXPECT_EQ(OffsetTenthsText(-3), "-0,3\xB0 RAMC");
  EXPECT_EQ(OffsetTenthsText(0), "0,0\xB0 RAMC");
  // The score is shown in ten-thousandths and cut, not rounded: 123456.789 becomes 123456.
  EXPECT_EQ(RatingItemText(1, 12.3456789), "1 - 123456");
}

SearchChart quietChart() {
  SearchChart c;
  c.T = JulianCenturiesET(14, 7, 1965, 6, 30, 0);
  c.armc = 60;
  c.birthPlace = EarthPlace{55, 45};
  for (BodyIndex b : body::Planets()) c.bodies[b] = 25.0 * b.value;
  return c;
}

TEST(OffsetSearch, EquatorialArcsScoreByTheirDistance) {
  ArcTableSet t;
  t.tables[1][0] = ArcTableRowOfLines({"1", " 5.00000000000000E-0001"});
  OffsetSearch search(t, 1, 0, quietChart(), 0);
  // An arc 0.45 away earns twice 8 - 4 * 0.45, which is 12.4, while one 0.8 away earns the single
  // 4.8. The natal offset then costs 0.0001 a degree, so that of two equal fits the smaller
  // correction wins.
  EXPECT_NEAR(search.score(0.05, 0), 16 - 3.6 - 0.05 * 0.0001, 1e-9);   // 0.45 away
  EXPECT_NEAR(search.score(1.3, 0), 8 - 4 * 0.8 - 1.3 * 0.0001, 1e-6);  // 0.8 away
  t.tables[1][0] = ArcTableRowOfLines({"1", " 1.27000000000000E+0000"});
  OffsetSearch cut(t, 1, 0, quietChart(), 0);
  // After the cut the arc is 0.9 away, giving 8 - 3.6 = 4.4. With the full 1.27 it would be 4.12.
  EXPECT_NEAR(cut.score(0.3, 0), 4.4 - 0.3 * 0.0001, 1e-6);  // 1.27 is cut to 1.2
  // No arc near: the penalty of the kind ("Бракосочетание" -10).
  OffsetSearch far(t, 1, 0, quietChart(), 0);
  EXPECT_NEAR(far.score(-4, 0), -10 - 4 * 0.0001, 1e-9);
}

TEST(OffsetSearch, NatalSolarRowsAreWeighedByTheirKind) {
  ArcTableSet t;
  t.tables[3][0] = ArcTableRowOfLines({"1", " 2.00000000000000E+0000"});  // "Рождение матери"
  OffsetSearch search(t, 0, 1, quietChart(), 0);
  EXPECT_NEAR(search.score(0, 0), 5.6, 1e-6);
  EXPECT_NEAR(search.score(6, 6), (3 - 3 * 4 / 5.5) - 6 * 0.0001, 1e-6);  // 4 away
  EXPECT_NEAR(search.score(-8, -8), -10 - 8 * 0.0001, 1e-9);
  // A kind without its own penalty takes none, whatever row came before it.
  t.tables[3][1] = ArcTableRowOfLines({"42"});
  OffsetSearch two(t, 0, 2, quietChart(), 0);
  // The second row adds no penalty, yet the small cost of the offset is charged once for each
  // event, hence 2 * 8 * 0.0001.
  EXPECT_NEAR(two.score(-8, -8), -10 - 2 * 8 * 0.0001, 1e-9);
}

TEST(OffsetSearch, WalksEveryNatalOffsetAndKeepsTheRecordHolders) {
  ArcTableSet t;
  t.tables[1][0] = ArcTableRowOfLines({"1", " 2.00000000000000E+0000"});
  t.tables[3][0] = ArcTableRowOfLines({"17"});
  // Rows of this table hold arcs from the first cell on, with no kind in front.
  t.tables[5][0] = ArcTableRowOfLines({" 6.00000000000000E+0000"});
  OffsetSearch search(t, 1, 1, quietChart(), 0);
  EXPECT_EQ(search.limit(), 50);
  int steps = 0;
  while (search.step()) ++steps;
  // The call that returns false is not counted by the loop, so one is added: offsets -50 to 50 in
  // tenths make 101.
  EXPECT_EQ(steps + 1, 101);
  EXPECT_EQ(search.progressPercent(), 100);
  const auto r = search.ratings();
  EXPECT_NEAR(r[0].natal, 2.0, 1e-9);
  EXPECT_NEAR(r[0].solar, 6.0, 1e-9);
  EXPECT_GT(r[0].score, r[1].score);
  EXPECT_EQ(OffsetSearch(t, 1, 1, quietChart(), 30).limit(), 125);
  // Each minute of uncertainty widens the range by 2.5 tenths: 50 + 37.5 is cut to 87.
  EXPECT_EQ(OffsetSearch(t, 1, 1, quietChart(), 15).limit(), 87);
}

TEST(OffsetSearch, WithoutNatalSolarEventsTheSolarOffsetFollowsTheNatal) {
  ArcTableSet t;
  t.tables[1][0] = ArcTableRowOfLines({"2", "-1.00000000000000E+0000"});
  OffsetSearch search(t, 1, 0, quietChart(), 0);
  while (search.step()) {
  }
  for (const auto& e : search.ratings()) EXPECT_EQ(e.solar, e.natal);
  EXPECT_NEAR(search.ratings()[0].natal, -1.0, 1e-9);
  OffsetSearch none(t, 0, 0, quietChart(), 0);
  while (none.step()) {
  }
  // With no events there is nothing to charge the offset cost to either, so the scores are exactly
  // zero.
  for (const auto& e : none.ratings()) EXPECT_EQ(e.score, 0);
}

// A true time beyond the searched range pulls the best variant onto the range's edge, which
// scores like any other: the results say so.
TEST(OffsetSearch, ATrueTimeBeyondTheRangeEndsOnItsEdgeAndIsSaidSo) {
  ArcTableSet t;
  t.tables[1][0] = ArcTableRowOfLines({"1", " 5.60000000000000E+0000"});
  OffsetSearch search(t, 1, 0, quietChart(), 0);  // natal offsets -5.0 .. +5.0
  while (search.step()) {
  }
  const RatedOffsets best = search.ratings()[0];
  EXPECT_NEAR(best.natal, 5.0, 1e-9);
  // The arc at 5.6 is 0.6 beyond the last offset walked, so the edge still earns a good score.
  EXPECT_NEAR(best.score, 8 - 4 * 0.6 - 5.0 * 0.0001, 1e-6);
  const std::string edge = SearchEdgeWarning(best, 0).utf8();
  EXPECT_NE(edge.find("Лучшее значение лежит на границе интервала поиска (± 20 мин.)"), std::string::npos) << edge;
  EXPECT_NE(edge.find("Увеличьте неточность"), std::string::npos) << edge;
  // At the widest range there is nothing to widen.
  EXPECT_NE(SearchEdgeWarning({1, -12.5, -12.5}, 30).utf8().find("вручную"), std::string::npos);
  // Inside the range, and without a result, nothing is said.
  EXPECT_TRUE(SearchEdgeWarning({1, 4.9, 4.9}, 0).empty());
  // A score of 0 stands for no result, even with offsets on the edge.
  EXPECT_TRUE(SearchEdgeWarning({0, 5.0, 5.0}, 0).empty());
  // The solar offset on the edge of its window around the natal one: n = 7 gives -48..50.
  EXPECT_NE(SearchEdgeWarning({1, 0.7, 25.0}, 0).utf8().find("солярных"), std::string::npos);
  // The window is mirrored for negative offsets: -25.0 is -50 half-degree steps. In the next check
  // 24.5 is step 49, one short of the edge.
  EXPECT_NE(SearchEdgeWarning({1, -0.7, -25.0}, 0).utf8().find("солярных"), std::string::npos);
  EXPECT_TRUE(SearchEdgeWarning({1, 0.7, 24.5}, 0).empty());
}

TEST(ArcTables, LinesPastTheThirtiethOverwriteTheLastCell) {
  std::vector<std::string> lines;
  for (int i = 0; i < 35; ++i) lines.push_back(ArcTableReal(i));
  const auto row = ArcTableRowOfLines(lines);
  EXPECT_EQ(row[0], 0);
  EXPECT_EQ(row[28], 28);
  EXPECT_EQ(row[29], 34);
  EXPECT_EQ(ArcTableRowOfLines({"5"})[1], kEmptyArcCell);
}

}  // namespace
}  // namespace vm
