/*
 * Checks the texts shown when a line of the synastry sheet is clicked: explanations of arcs, house
 * elements and aspects, and the birth data. The line functions take a sheet line in its compact
 * notation, such as "VII *_", and return finished sentences in code page 1251. SynastryRightClick
 * goes further: it finds the line under the point, fetches a paragraph through a reader passed in,
 * and keeps in the click state which source comes next, so repeated clicks need the same state
 * object.
 */
#include "core/cp1251.h"
#include "synastry/synastryclick.h"
#include "synastryfixture.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using namespace synastrytest;

constexpr RecordKind kMan = RecordKind::Man, kWoman = RecordKind::Woman;

// Looks for a whole line, not a part of one, after converting the expected text to code page 1251.
// A sentence with one differing word, or with more text around it, does not count.
bool holds(const std::vector<std::string>& lines, const char* utf8) {
  return std::find(lines.begin(), lines.end(), Ru(utf8)) != lines.end();
}

// The names stay the same whatever kinds are passed, so a pair of two men still holds Мария. Only
// recordKind decides which sentences apply.
SynastryPair manAndWoman(RecordKind first = kMan, RecordKind second = kWoman) {
  SynastryPair p;
  p.first = ChartWithHouses(first);
  p.second = ChartWithHouses(second);
  p.first.name = Ru("Иван");
  p.second.name = Ru("Мария");
  return p;
}

TEST(SynastryArcText, TheMoonToTheSeventhCuspOfAWomanAndAMan) {
  SynastryPair p = manAndWoman(kWoman, kMan);
  // The line reads as cusp label, mark and planet symbol: VII, a star, and the Moon as an
  // underscore. The house system in the heading comes from the charts, which the fixture sets to
  // Placidus.
  const auto lines = SynastryArcLines("VII *_", false, false, p.first, p.second);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], Ru("Натальная дуга Луны к вершине VII дома (Плацидус)"));
  EXPECT_TRUE(holds(lines, "Сильный астрологический фактор, указывающий на возможность долгосрочных дружеских отношений."));
  EXPECT_TRUE(holds(lines, "Сильный астрологический фактор, указывающий на возможность долгосрочных деловых отношений."));
  EXPECT_TRUE(holds(lines, "Сильный астрологический фактор, указывающий на возможность долгосрочных любовных отношений."));
  EXPECT_TRUE(holds(lines, "Сильный астрологический фактор, указывающий на возможность брака."));
  // Two women: only the friendly and the business sentences.
  SynastryPair women = manAndWoman(kWoman, kWoman);
  const auto two = SynastryArcLines("VII *_", false, false, women.first, women.second);
  EXPECT_FALSE(holds(two, "Сильный астрологический фактор, указывающий на возможность брака."));
  EXPECT_TRUE(holds(two, "Сильный астрологический фактор, указывающий на возможность долгосрочных деловых отношений."));
}

TEST(SynastryArcText, VerdictsByHouseAndMark) {
  SynastryPair p = manAndWoman();
  // The same arc gives a different denial for each pair: a man and a woman get all four kinds of
  // relation, two men only the friendly and the business ones.
  EXPECT_TRUE(holds(SynastryArcLines("X *b", false, true, p.first, p.second),
                    "На дружеские, любовные, семейные или деловые отношения не указывает."));
  SynastryPair men = manAndWoman(kMan, kMan);
  EXPECT_TRUE(holds(SynastryArcLines("X *b", false, true, men.first, men.second),
                    "На дружеские или деловые отношения не указывает."));
  // A dotted Saturn to cusp V: a weak and not very happy love.
  EXPECT_TRUE(holds(SynastryArcLines("V .m", false, false, p.first, p.second),
                    "Слабый астрологический фактор, указывающий на возможность не очень удачных любовных отношений."));
  // Venus to cusp V, exact and starred: lasting love and a family.
  const auto venus = SynastryArcLines("V *b", false, false, p.first, p.second);
  // One arc is judged separately for each kind of relation, so the same starred line counts as
  // strong for love and weak for family.
  EXPECT_TRUE(holds(venus, "Сильный астрологический фактор, указывающий на возможность долгосрочных любовных отношений."));
  EXPECT_TRUE(holds(venus, "Слабый астрологический фактор, указывающий на возможность семейных отношений."));
  // An approaching 'd' line.
  const auto ste = SynastryArcLines("d.[3]", true, false, p.first, p.second);
  ASSERT_EQ(ste.size(), 3u);
  EXPECT_EQ(ste[0], Ru("СТЭ-конъюнкция (не точная)"));
  EXPECT_EQ(ste[2], Ru("Слабый астрологический фактор, указывающий на любой тип отношений."));
  // An approaching line says so and uses "А".
  const auto near = SynastryArcLines("XI *j  {3}", true, false, p.first, p.second);
  // The second argument marks the arc as approaching. The star then no longer earns the word
  // "Сильный", as it does for the exact arcs above.
  EXPECT_TRUE(holds(near, "Дуга не точная."));
  EXPECT_TRUE(holds(near, "Астрологический фактор, указывающий на возможность долгосрочных дружеских отношений."));
}

TEST(SynastryElementText, ThePartnersHouseWithTheRightEnding) {
  SynastryChart own = ChartWithHouses();
  for (int n = 1; n <= 12; ++n) own.cusps[0][n] = 30.0 * (n - 1);
  auto sun = SynastryElementLines("[ (3.4) \x97 1 \x97> 7 ", own);
  // The house is read from the end of the line, after the arrow. Grammar follows the planet and
  // the number: the Sun takes "расположено" and the Moon "расположена", and "в" becomes "во"
  // before II.
  EXPECT_TRUE(holds(sun, "Синастрически расположено в VII доме гороскопа партнера."));
  EXPECT_TRUE(holds(sun, "Имеет силу 3.4 балла."));
  auto moon = SynastryElementLines("_ (2.0) \x97 1 \x97> 2 ", own);
  EXPECT_TRUE(holds(moon, "Синастрически расположена во II доме гороскопа партнера."));
}

TEST(SynastryBirthData, ThreeLines) {
  SynastryChart c = ChartWithHouses();
  c.name = Ru("Иван");
  c.moment.day = 4, c.moment.month = 5, c.moment.year = 1978, c.moment.hour = 6, c.moment.minute = 3, c.moment.second = 9;
  c.place = Ru("Москва");
  c.birthPlace = {55, 45, 37, 37};
  const auto lines = SynastryBirthDataLines(c);
  ASSERT_EQ(lines.size(), 3u);
  // Day and hour are padded with a space, month, minutes and seconds with a zero, so 4 May at
  // 6:03:09 gives " 4.05.1978" and " 6:03:09".
  EXPECT_EQ(lines[1], Ru("Время рождения:  4.05.1978  6:03:09 GMT"));
  EXPECT_EQ(lines[2], Ru("Место рождения:  Москва   55°45'с - 037°37'в"));
}

TEST(SynastryAspectClick, HeadingsAndTheAlternatingTexts) {
  SynastryPair p = manAndWoman();
  SynastrySheetInput sheet;
  // An aspect and its orb take two entries. The point (340, 30) used below falls on the first row,
  // here the Sun in trine to the Moon.
  sheet.sv = {"P[ \xCF _", "0.4\xB0"};
  std::vector<std::string> files;
  SynastryTextReader reader = [&](const std::string& f) -> std::optional<Lines> {
    files.push_back(f);
    return Lines{"#01.120.02", "Тёплый и надёжный контакт.", ""};
  };
  SynastryClickState state;
  SynastryClickText t = SynastryRightClick(340, 30, sheet, p, state, reader);
  ASSERT_TRUE(t.hit);
  EXPECT_TRUE(t.show);
  EXPECT_EQ(t.lines[0], Ru("Солнце мужчины в трине к Луне женщины."));
  EXPECT_EQ(t.lines[2], "Тёплый и надёжный контакт.");
  EXPECT_EQ(t.sourceFile, "TEXTS\\SYNAST-L.txt");
  // The same click with the same state switches to the other text file, and the heading changes
  // its wording with it. The third click returns to the first file.
  t = SynastryRightClick(340, 30, sheet, p, state, reader);
  EXPECT_EQ(t.sourceFile, "TEXTS\\SYNAST-B.txt");
  EXPECT_EQ(t.lines[0], Ru("Солнце в синастрическом трине к Луне."));
  t = SynastryRightClick(340, 30, sheet, p, state, reader);
  EXPECT_EQ(t.sourceFile, "TEXTS\\SYNAST-L.txt");

  // No paragraph: the invitation to write one's own.
  SynastryClickState fresh;
  // The reader succeeds here but delivers no lines, which differs from returning no value at all.
  t = SynastryRightClick(340, 30, sheet, p, fresh, [](const std::string&) { return std::optional<Lines>(Lines{}); });
  EXPECT_GT(t.lines.size(), 3u);

  // Empty sheet: nothing hit, the window still shown for a chosen kind.
  t = SynastryRightClick(10, 1000, sheet, p, state, reader);
  EXPECT_FALSE(t.hit);
  EXPECT_TRUE(t.show);
}

}  // namespace
}  // namespace vm
