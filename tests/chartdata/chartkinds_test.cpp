/*
 * Holds the chart-kind table to an independent copy of its expected contents, and checks that the
 * help files it names exist in the source tree. The first test looks up each kind's row, then
 * compares the letter, the predicate functions and the row's own fields with the copy. A change to
 * any of these rules therefore has to be made in both places.
 */
#include "chartdata/chartkinds.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vm {
namespace {

// Every kind with what the rest of the program asks of it: the letter its files carry, what
// it opens as, and each rule that differs by kind.
TEST(ChartKinds, EveryKindAnswersEveryRule) {
  using K = ChartKind;
  using V = KindView;
  struct Case {
    K kind;
    char letter;
    K opensAs;
    // The rows below fill these nine flags by position, so adding or moving one means editing
    // every row in the same order.
    bool moment, archive, combined, aReturn, signRule, horary, criticalDegrees, voidMoon, asked;
    // The two views differ in one row only: a relocation never shows receptions but does show the
    // thematic view.
    V receptions, thematic;
  } cases[] = {
      {K::None, '\0', K::Natal, false, false, false, false, true, false, false, false, false, V::Never, V::Never},
      {K::Live, 'A', K::Natal, false, false, false, false, true, false, false, true, true, V::Shown, V::Shown},
      {K::Natal, 'R', K::Natal, false, true, false, false, true, false, false, false, false, V::Shown, V::Shown},
      {K::SearchHorary, 'D', K::SearchHorary, true, true, false, false, true, true, true, true, true, V::Shown, V::Shown},
      {K::Event, 'E', K::Event, true, true, false, false, true, false, false, true, false, V::Shown, V::Shown},
      {K::Horary, 'H', K::Horary, true, true, false, false, true, true, true, true, true, V::Shown, V::Shown},
      {K::Election, 'I', K::Election, true, true, false, false, true, false, true, true, true, V::Shown, V::Shown},
      {K::Relocation, 'O', K::Natal, false, false, false, false, true, false, false, false, false, V::Never, V::Shown},
      {K::SolarReturn, 'S', K::Natal, false, false, false, true, true, false, false, false, false, V::ReturnAlone, V::ReturnAlone},
      {K::LunarReturn, 'U', K::Natal, false, false, false, true, true, false, false, false, false, V::ReturnAlone, V::ReturnAlone},
      {K::CombinedWithEvent, 'C', K::Natal, false, false, true, false, false, false, false, false, false, V::Never, V::Never},
      {K::CombinedPersons, 'V', K::Natal, false, false, true, false, false, false, false, false, false, V::Never, V::Never},
  };
  // A kind added to the program without a row here stops the test at this point. The count alone
  // would not notice a kind listed twice in place of another.
  ASSERT_EQ(std::size(cases), kChartKindCount);
  for (const Case& c : cases) {
    const ChartKindRow& row = ChartKindRowOf(c.kind);
    SCOPED_TRACE(std::string(row.name));
    // Guards the lookup itself: a table whose rows had slipped out of step would return another
    // kind's row.
    EXPECT_EQ(row.kind, c.kind);
    EXPECT_EQ(LetterOf(c.kind), c.letter);
    EXPECT_EQ(row.opensAs, c.opensAs);
    // None carries the null character instead of a letter, so there is no way back from letter to
    // kind to check.
    if (c.kind != K::None) {
      EXPECT_EQ(ChartKindOfLetter(c.letter), c.kind);
    }
    // Four kinds are moment kinds, and the archive kinds are those four plus Natal, so the two
    // predicates are not interchangeable.
    EXPECT_EQ(IsMomentKind(c.kind), c.moment);
    EXPECT_EQ(IsArchiveKind(c.kind), c.archive);
    EXPECT_EQ(IsCombinedKind(c.kind), c.combined);
    EXPECT_EQ(IsReturnKind(c.kind), c.aReturn);
    EXPECT_EQ(row.signRule, c.signRule);
    EXPECT_EQ(row.horary, c.horary);
    EXPECT_EQ(row.criticalDegrees, c.criticalDegrees);
    EXPECT_EQ(row.voidMoon, c.voidMoon);
    EXPECT_EQ(row.askedMoment, c.asked);
    EXPECT_EQ(row.receptions, c.receptions);
    EXPECT_EQ(row.thematic, c.thematic);
  }
}

// The help topics the rows name are shipped.
TEST(ChartKinds, HelpTopicsAreShipped) {
  const auto help = std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "HELP";
  for (const ChartKindRow& row : kChartKinds) {
    for (std::string_view topic : {row.helpTopic, row.orbHelpTopic}) {
      // A row may leave a topic empty; without this skip the test would look for a file called
      // just ".rtf".
      if (topic.empty()) continue;
      EXPECT_TRUE(std::filesystem::exists(help / (std::string(topic) + ".rtf"))) << topic;
    }
  }
}

}  // namespace
}  // namespace vm
