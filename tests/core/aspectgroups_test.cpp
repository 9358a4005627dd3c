// The aspect groups rule lines name, and the marks a planet-table row writes for each aspect,
// against the angles an astrologer means by each code and the letters of the Russian names.
#include "core/aspectgroups.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vm {
namespace {

struct GroupCase {
  const char* code;  // UTF-8
  std::set<int> degrees;
  const char* markLetters;  // UTF-8: the first letters of the table marks
};

TEST(AspectGroups, EachCodeNamesTheAnglesOfItsGroup) {
  const GroupCase cases[] = {
      {"ННН", {90, 180}, "НС"},
      {"НН0", {90, 180, 0}, "НСК"},
      {"ГГГ", {60, 120}, "ЛП"},
      {"ГГ0", {60, 120, 0}, "ЛПК"},
      {"МММ", {0, 60, 90, 120, 180}, "КЛНПС"},
      {"ААА", {0, 30, 45, 60, 90, 120, 135, 150, 180}, "КУЧЛНПШХС"},
  };
  std::set<AspectGroup> seen;
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.code);
    const std::optional<AspectGroup> g = AspectGroupOfCode(Ru(c.code));
    ASSERT_TRUE(g.has_value());
    seen.insert(*g);
    const AspectGroupRow& row = AspectGroupRowOf(*g);
    EXPECT_EQ(row.group, *g);
    std::set<int> degrees;
    for (int i = 0; i < row.count; ++i) degrees.insert(DegreesOf(row.aspects[i]));
    EXPECT_EQ(degrees, c.degrees);
    EXPECT_EQ(static_cast<std::size_t>(row.count), c.degrees.size());
    const std::string letters(AspectGroupMarkLetters(*g)), expected = Ru(c.markLetters);
    EXPECT_EQ(std::set<char>(letters.begin(), letters.end()), std::set<char>(expected.begin(), expected.end()));
  }
  EXPECT_EQ(seen.size(), kAspectGroupRows.size());
  EXPECT_FALSE(AspectGroupOfCode(Ru("ААБ")).has_value());
  EXPECT_FALSE(AspectGroupOfCode("090").has_value());
}

// The table marks: the major and classic aspects by the first letter of a Russian name
// (Квадрат with a blank after it), the minor ones by their degrees, the parallels by glyph.
TEST(AspectGroups, TableMarksAreTheRowsLetters) {
  const struct {
    Aspect aspect;
    const char* mark;  // UTF-8
  } cases[] = {
      {Aspect::Conjunction, "К"},     {Aspect::Semisextile, "У"},      {Aspect::Sextile, "Л"},
      {Aspect::Trine, "П"},           {Aspect::Quincunx, "Х"},         {Aspect::Square, "Н "},
      {Aspect::Opposition, "С"},      {Aspect::Semisquare, "Ч"},       {Aspect::Sesquiquadrate, "Ш"},
      {Aspect::Quintile, "72° "},     {Aspect::Decile, "36° "},        {Aspect::Biquintile, "144° "},
      {Aspect::Tridecile, "108° "},   {Aspect::Novile, "40° "},        {Aspect::Binovile, "80° "},
      {Aspect::Centile, "100° "},     {Aspect::Vigintile, "20° "},     {Aspect::Septile, "51° "},
      {Aspect::Parallel, "ж "},       {Aspect::Contraparallel, "з "},
  };
  static_assert(std::size(cases) == kAspectCount);
  for (const auto& c : cases) EXPECT_EQ(std::string(AspectRowOf(c.aspect).tableMark), Ru(c.mark)) << c.mark;
}

TEST(AspectGroups, WrittenDegreesMeanTheAspectsArc) {
  EXPECT_NEAR(ArcOfWrittenDegrees(51), 360.0 / 7, 1e-6);
  EXPECT_EQ(ArcOfWrittenDegrees(90), 90);
  EXPECT_EQ(ArcOfWrittenDegrees(77), 77);  // no aspect: the number as written
}

}  // namespace
}  // namespace vm
