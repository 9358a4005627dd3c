/*
 * Checks the fixed-column line that holds one place of the atlas, and the two files that depend on
 * it. The AtlasLine tests work on strings and lists in memory: formatting, parsing and lookup by
 * coordinates. The AtlasFile tests put cities.dat or Actual into the fixture's program folder,
 * call the code under test and check what it returns or what the file then holds.
 */
#include "chartdata/atlas.h"
#include "core/collate.h"
#include "core/cp1251.h"
#include "core/fields.h"

#include <algorithm>
#include "tests/chartdata/programfolderfixture.h"

namespace vm {
namespace {

TEST(AtlasLine, FormatAndParse) {
  // Ru yields CP1251, one byte per character, so offsets are columns: name at 0, region at 26,
  // coordinates at 43.
  const std::string giza = Ru("Гиза                      EG-Egypt         30°00'с   031°07'в");
  EXPECT_EQ(giza.size(), kAtlasLineLength);
  EXPECT_EQ(FormatAtlasLine(Ru("Гиза"), "EG-Egypt", {30, 0, 31, 7}), giza);
  AtlasPlace p = ParseAtlasLine(giza);
  EXPECT_EQ(p.name, Ru("Гиза"));
  EXPECT_EQ(p.region, "EG-Egypt");
  EXPECT_EQ(p.coordinates, (EarthPlace{30, 0, 31, 7}));

  // South and west carry the minus on both degrees and minutes, so -33, -55 is written 33°55'ю and
  // must parse back with both signs.
  std::string south = FormatAtlasLine(std::string(30, 'x'), "", {-33, -55, -70, -40});
  EXPECT_EQ(south.substr(0, 26), std::string(24, 'x') + "  ");  // cut to 24, column 25 blank
  EXPECT_EQ(south.substr(43), Ru("33°55'ю   070°40'з"));
  EXPECT_EQ(ParseAtlasLine(south).coordinates, (EarthPlace{-33, -55, -70, -40}));
  EXPECT_EQ(AtlasRegion(south), "");
  // A region field starting with "--" counts as no region, just like a blank one.
  EXPECT_EQ(AtlasRegion(FormatAtlasLine("a", "--Nothing", {})), "");
  EXPECT_EQ(PlaceNameBeforeComment(Ru(" Москва (центр), РФ ")), Ru("Москва"));
  EXPECT_EQ(PlaceNameBeforeComment(Ru("Пушкин, Ленинградская обл.")), Ru("Пушкин"));
}

TEST(AtlasLine, FoundByCoordinatesAtColumn44Only) {
  std::string text = CoordinateText({50, 27, 30, 31});
  Lines atlas = {
      FormatAtlasLine(Ru("Киев"), "UA", {50, 27, 30, 31}),
      Ru("Имя ") + text + "   " + std::string(20, ' '),  // the text elsewhere in the line
      FormatAtlasLine(Ru("Киев (центр)"), "UA", {50, 27, 30, 31}),
      FormatAtlasLine(Ru("Другое"), "UA", {50, 28, 30, 31}),
  };
  EXPECT_EQ(FindAtlasLineByCoordinates(atlas, {50, 27, 30, 31}), 2u);  // the last match
  // No line has 50°26'; it is looked up as 50°27', which again gives index 2.
  EXPECT_EQ(FindAtlasLineByCoordinates(atlas, {50, 26, 30, 31}), 2u);  // corrected first
  EXPECT_FALSE(FindAtlasLineByCoordinates(atlas, {10, 0, 10, 0}));
}

class AtlasFile : public ProgramFolderTest {};

TEST_F(AtlasFile, StaysSortedAndTakesNoDuplicates) {
  write("cities.dat", {FormatAtlasLine(Ru("Яхрома"), "RU", {56, 17, 37, 29}),
                       FormatAtlasLine(Ru("Ёлкино"), "RU", {55, 0, 37, 0}),
                       FormatAtlasLine("Berlin", "DE", {52, 31, 13, 24})});
  std::string abakan = FormatAtlasLine(Ru("абакан"), "RU", {53, 43, 91, 26});
  ASSERT_TRUE(AddAtlasLine(abakan, AtlasLineMatch::Exact));
  // True means the line is in the atlas, not that it was added: the count below stays at 4.
  ASSERT_TRUE(AddAtlasLine(Cp1251Upper(abakan), AtlasLineMatch::IgnoreCase));  // already there
  Lines atlas = read("cities.dat");
  ASSERT_EQ(atlas.size(), 4u);
  Lines sorted = atlas;
  std::stable_sort(sorted.begin(), sorted.end(), RussianLess{});
  EXPECT_EQ(atlas, sorted);
  // Exact compares letter case too, so the upper-case copy goes in as a fifth line.
  ASSERT_TRUE(AddAtlasLine(Cp1251Upper(abakan), AtlasLineMatch::Exact));
  EXPECT_EQ(read("cities.dat").size(), 5u);
}

TEST_F(AtlasFile, ActualRoundTripAndRepair) {
  Lines atlas = {FormatAtlasLine(Ru("Киев"), "UA-Kyiv", {50, 27, 30, 31})};
  ActualPlace a = ActualFromAtlasLine(atlas[0]);
  EXPECT_EQ(a.region, "UA-Kyiv");
  ASSERT_TRUE(WriteActual(a));
  auto back = ReadActual();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->atlasLine, atlas[0]);
  EXPECT_EQ(back->coordinates, a.coordinates);
  EXPECT_EQ(read("Actual").size(), 7u);

  // A short line 6 is found again by coordinates, whatever the name says.
  ActualPlace shortLine{Ru("Мой дом"), {50, 26, 30, 31}, "", ""};
  // True reports a change: 50°26' has become 50°27', the latitude of the atlas line.
  EXPECT_TRUE(CorrectActualLatitude(shortLine));
  EXPECT_TRUE(RepairActualLine(shortLine, atlas));
  EXPECT_EQ(shortLine.atlasLine, atlas[0]);
  EXPECT_EQ(shortLine.region, "UA-Kyiv");
  ActualPlace nowhere{"Home", {-10, -5, 20, 0}, "", ""};
  EXPECT_TRUE(RepairActualLine(nowhere, atlas));
  // With no atlas match the line is built from the place itself: the name padded to column 43,
  // then the coordinates.
  EXPECT_EQ(nowhere.atlasLine, PadRight("Home", 43) + Ru("10°05'ю   020°00'в"));
  EXPECT_EQ(nowhere.region, "");
  // The line now has its full length, so a second repair changes nothing and returns false.
  EXPECT_FALSE(RepairActualLine(nowhere, atlas));
}

// Numbers no place on the Earth has (the fuzzer's "-2147483648" degrees once reached the
// atlas line writer, whose negation of it is undefined) read as a damaged file.
TEST_F(AtlasFile, ActualBeyondTheEarthIsDamaged) {
  // Each row breaks one limit: degrees beyond 90 or 180, minutes above 59, or a number too big for
  // 32 bits.
  const Lines kDamaged[] = {
      {"Home", "-2147483648", "0", "30", "0", "", ""},
      {"Home", "50", "60", "30", "0", "", ""},
      {"Home", "50", "0", "181", "0", "", ""},
      {"Home", "91", "0", "30", "0", "", ""},
      {"Home", "50", "0", "30", "99999999999", "", ""},
  };
  for (const Lines& lines : kDamaged) {
    write("Actual", lines);
    EXPECT_FALSE(ReadActual()) << lines[1] << " " << lines[2] << " " << lines[3] << " " << lines[4];
  }
  // The limits are inclusive and apply to each number separately, so -90 with -59 still reads.
  write("Actual", {"Home", "-90", "-59", "-180", "-59", "", ""});
  EXPECT_TRUE(ReadActual());
}

}  // namespace
}  // namespace vm
