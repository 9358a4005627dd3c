// The body catalogue against the ephemeris library's numbers and the numberings of the
// glyph helpers and the planet table, and the reads that take their words and glyphs from it.
#include "core/bodyrows.h"

#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/words.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <swephexp.h>

namespace vm {
namespace {

// The library's number of each body it computes, from its own header; -1 for the chart's
// own points and Proserpina.
struct Expected {
  BodyIndex body;
  // Both nodes carry SE_TRUE_NODE, so a library number alone does not identify a body.
  int library;
};
// The order matters: the test compares this table with kBodyRows index by index.
constexpr Expected kExpected[] = {
    {body::Proserpina, -1},        {body::BlackMoon, -1},        {body::Selena, -1},
    {body::Vesta, SE_VESTA},       {body::Juno, SE_JUNO},        {body::Pallas, SE_PALLAS},
    {body::Ceres, SE_CERES},       {body::Chiron, SE_CHIRON},    {body::Sun, SE_SUN},
    {body::Moon, SE_MOON},         {body::NorthNode, SE_TRUE_NODE}, {body::SouthNode, SE_TRUE_NODE},
    {body::Mercury, SE_MERCURY},   {body::Venus, SE_VENUS},      {body::Mars, SE_MARS},
    {body::Jupiter, SE_JUPITER},   {body::Saturn, SE_SATURN},    {body::Uranus, SE_URANUS},
    {body::Neptune, SE_NEPTUNE},   {body::Pluto, SE_PLUTO},      {body::PartOfFortune, -1}};

TEST(BodyCatalogue, RowsFollowTheBodiesAndTheLibrarysNumbers) {
  ASSERT_EQ(std::size(kExpected), static_cast<size_t>(kBodyCount));
  for (size_t i = 0; i < std::size(kExpected); ++i) {
    const Expected& e = kExpected[i];
    SCOPED_TRACE(e.body.value);
    // Checks the position of the row, while the next line checks the lookup by body; a row moved
    // out of place fails here.
    EXPECT_EQ(kBodyRows[i].body, e.body);
    EXPECT_EQ(BodyRowOf(e.body).body, e.body);
    EXPECT_EQ(BodyRowOf(e.body).libraryBody, e.library);
    // EphemerisIdOfBody must agree with the row, including the -1 of a body that the library does
    // not compute.
    EXPECT_EQ(EphemerisIdOfBody(e.body), e.library);
  }
}

TEST(BodyCatalogue, NumberingsAndGlyphsLeadBackToTheirBody) {
  // Numbers and glyphs already used. A repeated one makes insert report false, and the lookup back
  // to a body would be ambiguous.
  std::set<int> objects, rows;
  std::set<unsigned char> glyphs;
  // The binary search below needs these codes in ascending order.
  const std::vector<unsigned char> font = ZiderevaGlyphCodes();
  for (const BodyRow& r : kBodyRows) {
    SCOPED_TRACE(r.body.value);
    EXPECT_TRUE(objects.insert(r.object.value).second);
    EXPECT_TRUE(rows.insert(r.row.value).second);
    EXPECT_TRUE(glyphs.insert(r.glyph).second);
    // Each numbering is walked both ways, from number to body and from body to number, so a
    // one-sided change to either lookup shows up.
    EXPECT_EQ(BodyOfObjectCode(r.object), r.body);
    EXPECT_EQ(ObjectCodeOfBody(r.body), r.object);
    EXPECT_EQ(BodyOfTableRow(r.row), r.body);
    EXPECT_EQ(TableRowOfBody(r.body), r.row);
    EXPECT_EQ(GlyphOfObjectCode(r.object), r.glyph);
    EXPECT_TRUE(std::binary_search(font.begin(), font.end(), r.glyph));
    if (body::IsPlanet(r.body)) {  // the planets keep their numbers in both numberings
      EXPECT_EQ(r.object.value, r.body.value);
      EXPECT_EQ(r.row.value, r.body.value);
    }
  }
  // The Ascendant has an object code but is not a body, so the way back ends at NoBody. A table
  // row that belongs to no body, such as 22, does the same.
  EXPECT_EQ(BodyOfObjectCode(object::Ascendant), NoBody);
  EXPECT_EQ(BodyOfTableRow(TableRow(22)), NoBody);
  // In the other direction a missing body becomes object code 0.
  EXPECT_EQ(ObjectCodeOfBody(NoBody), ObjectCode(0));
}

// The name functions take the bare body number and write into the string passed to them.
TEST(BodyCatalogue, NamesAreTheWordTablesOfEveryCase) {
  for (const BodyRow& r : kBodyRows) {
    SCOPED_TRACE(r.body.value);
    std::string nominative, genitive, dative, instrumental;
    BodyName(r.body.value, nominative);
    BodyNameGenitive(r.body.value, genitive);
    BodyNameDative(r.body.value, dative);
    BodyNameInstrumental(r.body.value, instrumental);
    EXPECT_EQ(nominative, Ru(r.nominative));
    EXPECT_EQ(genitive, Ru(r.genitive));
    EXPECT_EQ(dative, Ru(r.dative));
    EXPECT_EQ(instrumental, Ru(r.instrumental));
  }
  std::string s;
  // Spelled out here rather than read from the row, so a wrong word in the catalogue is caught
  // too. The string is used again for the next name, which must replace this one and not be added
  // to it.
  BodyNameGenitive(body::SouthNode.value, s);
  EXPECT_EQ(s, Ru("Южного Лунного Узла"));
  BodyNameInstrumental(body::PartOfFortune.value, s);
  EXPECT_EQ(s, Ru("Парсом Фортуны"));
}

}  // namespace
}  // namespace vm
