/*
 * Checks that the numberings of chart points agree with one another and that aspect entries decode
 * to the expected codes. One table drives the point checks: a body index is turned into a row, an
 * object code and a text number, while the aspect number is reached from both the row and the
 * object code and then taken back to the code. The other tests feed short literals to the name
 * lookup, the glyph angle and the entry parsing. Names and codes come back in Windows-1251 and are
 * compared as UTF-8.
 */
#include "interp/aspectcodes.h"
#include "interp/pointnumbers.h"

#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/utf8text.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// One row per chart point: its BodyIndex, TableRow, ObjectCode, text number and aspect number.
struct Numbering {
  const char* point;
  int bodyIndex, tableRow, objectCode, textNumber, aspectNumber;
};
// Table rows run from 1 to 21 without a gap, while body indexes drop to 0 and below from Chiron to
// Vesta and object codes jump to 90..98. The two nodes share text number 11 but keep separate
// aspect numbers, 11 and 12.
constexpr Numbering kPoints[] = {
    {"Sun", 1, 1, 1, 1, 1},
    {"Moon", 2, 2, 2, 2, 2},
    {"North Node", 3, 3, 3, 11, 11},
    {"South Node", 4, 4, 4, 11, 12},
    {"Mercury", 5, 5, 5, 3, 3},
    {"Venus", 6, 6, 6, 4, 4},
    {"Mars", 7, 7, 7, 5, 5},
    {"Jupiter", 8, 8, 8, 6, 6},
    {"Saturn", 9, 9, 9, 7, 7},
    {"Uranus", 10, 10, 10, 8, 8},
    {"Neptune", 11, 11, 11, 9, 9},
    {"Pluto", 12, 12, 12, 10, 10},
    {"Chiron", 0, 13, 93, 19, 93},
    {"Proserpina", -7, 14, 94, 20, 94},
    {"Lilith", -6, 15, 92, 13, 92},
    {"Selena", -5, 16, 91, 14, 91},
    {"Ceres", -1, 17, 95, 18, 95},
    {"Pallas", -2, 18, 96, 17, 96},
    {"Juno", -3, 19, 97, 16, 97},
    {"Vesta", -4, 20, 98, 15, 98},
    {"Part of Fortune", 13, 21, 90, 21, 90},
};

TEST(PointNumberings, EveryPointHasItsNumberInEachNumbering) {
  for (const Numbering& p : kPoints) {
    SCOPED_TRACE(p.point);
    const BodyIndex b(p.bodyIndex);
    EXPECT_EQ(TableRowOfBody(b), TableRow{p.tableRow});
    EXPECT_EQ(ObjectCodeOfBody(b), ObjectCode{p.objectCode});
    EXPECT_EQ(TextPointNumberOfBody(b), TextPointNumber(p.textNumber));
    EXPECT_EQ(AspectPointNumberOfRow(p.tableRow), AspectPointNumber(p.aspectNumber));
    EXPECT_EQ(AspectPointNumberOfObject(ObjectCode(p.objectCode)), AspectPointNumber(p.aspectNumber));
    // The way back works because aspect numbers are unique: Mercury's 3 leads to object code 5.
    // Text numbers could not be reversed like this, since 11 stands for both nodes.
    EXPECT_EQ(ObjectCodeOfAspectPoint(AspectPointNumber(p.aspectNumber)), ObjectCode{p.objectCode});
  }
  // The cusp rows I..XII: Asc, II, III, IC, V, VI, Desc, VIII, IX, MC, XI, XII.
  const int cuspNumbers[12] = {13, 17, 18, 16, 19, 20, 15, 21, 22, 14, 23, 24};
  // Cusp rows follow the 21 points, so cusp 1 is row 22 and cusp 10 is row 31, numbered 14. The
  // four angles take 13 to 16, the other cusps 17 to 24 in house order.
  for (int cusp = 1; cusp <= 12; ++cusp)
    EXPECT_EQ(AspectPointNumberOfRow(21 + cusp), AspectPointNumber(cuspNumbers[cusp - 1]));
  EXPECT_EQ(kBodyReadingOrder.front(), body::Sun);
  EXPECT_EQ(kBodyReadingOrder[2], body::NorthNode);
  EXPECT_EQ(kBodyReadingOrder.back(), body::PartOfFortune);
}

TEST(PointNames, FourCasesAndCuspOrdinals) {
  using G = GrammaticalCase;
  struct Case {
    int number;
    G form;
    const char* name;
  } cases[] = {{1, G::Nominative, "Солнце"},
               {2, G::Instrumental, "Луной"},
               {11, G::Dative, "Северному Лунному Узлу"},
               {13, G::Genitive, "Асцендента"},
               {14, G::Instrumental, "MC"},
               {17, G::Nominative, "Куспид второго дома"},
               {24, G::Instrumental, "Куспидом двенадцатого дома"},
               {92, G::Dative, "Лилит"},
               {98, G::Genitive, "Весты"},
               {0, G::Nominative, ""},
               {25, G::Nominative, ""},
               {89, G::Nominative, ""},
               {99, G::Nominative, ""}};
  // 0, 25, 89 and 99 lie just outside the ranges 1..24 and 90..98, so they must give an empty
  // name.
  for (const Case& c : cases)
    EXPECT_EQ(Utf8FromCp1251(PointNameByNumber(AspectPointNumber(c.number), c.form)).utf8(), c.name)
        << c.number;
}

TEST(AspectGlyphAngle, FirstGlyphInPrecedenceDecides) {
  auto text = [](std::initializer_list<unsigned char> glyphs) {
    std::string t = "x";
    for (unsigned char g : glyphs) t += static_cast<char>(g);
    return t;
  };
  EXPECT_EQ(AspectGlyphAngle(text({kGlyphTrine, kGlyphParallel})), 999);
  // Contraparallel outranks parallel, which outranks the trine above. Neither has an angle of its
  // own, so 666 and 999 serve as marks.
  EXPECT_EQ(AspectGlyphAngle(text({kGlyphParallel, kGlyphContraparallel})), 666);
  EXPECT_EQ(AspectGlyphAngle(text({kGlyphConjunction, kGlyphSquare})), 90);
  EXPECT_EQ(AspectGlyphAngle(text({kGlyphSextile})), 60);
  EXPECT_EQ(AspectGlyphAngle("none"), -1);
}

TEST(AspectCodes, CodesAndFallbacksOfEveryAspect) {
  struct Case {
    std::string entry;
    const char* code;
    const char* fallback;
  } cases[] = {
      {std::string(1, char(kGlyphConjunction)) + "_  (1.0a),", "000", ""},
      {std::string(1, char(kGlyphSemisextile)) + "_  (1.0a),", "030", "060"},
      {std::string(1, char(kGlyphSemisquare)) + "_  (1.0a),", "045", "090"},
      {std::string(1, char(kGlyphSesquiquadrate)) + "_  (1.0a),", "135", "180"},
      {std::string(1, char(kGlyphQuincunx)) + "_  (1.0a),", "150", ""},
      {std::string(1, char(kGlyphParallel)) + " _  (1.0a),", "ПРЛ", "000"},
      {std::string(1, char(kGlyphContraparallel)) + " _  (1.0a),", "КПР", "000"},
      {Ru("20° _  (0.5s),"), "020", "040"},
      {Ru("80° _  (0.5s),"), "080", "040"},
      {Ru("100° _  (0.5s),"), "100", "040"},
      {Ru("36° _  (0.5s),"), "036", "072"},
      {Ru("108° _  (0.5s),"), "108", "072"},
      {Ru("144° _  (0.5s),"), "144", "072"},
      {Ru("72° _  (0.5s),"), "072", ""},
      {Ru("51° _  (0.5s),"), "051", ""},
      {"_  (0.5s),", "040", ""},
      {Ru("ВР-У  _,"), "ВРУ", "ВРУ"},
      {Ru("ВР-П  _,"), "ВРП", "ВРП"},
  };
  for (const Case& c : cases) {
    // The fallback is a second code, empty where there is none: 045 falls back to 090, and 020,
    // 080 and 100 all to 040. An entry with neither glyph nor degrees is itself read as 040.
    AspectCode code = AspectCodeOfEntry(c.entry);
    EXPECT_EQ(Utf8FromCp1251(code.code).utf8(), c.code) << Utf8FromCp1251(c.entry).utf8();
    EXPECT_EQ(Utf8FromCp1251(code.fallback).utf8(), c.fallback) << Utf8FromCp1251(c.entry).utf8();
  }
}

TEST(AspectCodes, PartnerByGlyphOrCuspLabelLaterLabelsWinning) {
  EXPECT_EQ(PartnerOfEntry(Ru("Ïl  (1.0a),")), ObjectCode{9});  // Saturn's glyph
  // VIII also contains V, VI, VII and III, so a shorter label must not decide. The result 21 is
  // the number of cusp VIII.
  EXPECT_EQ(PartnerOfEntry(Ru("Ê") + Ru("VIII  (1.0a),")), ObjectCode{21});
  EXPECT_EQ(PartnerOfEntry(Ru("Ê") + Ru("XII  (1.0a),")), ObjectCode{24});
  EXPECT_EQ(PartnerOfEntry(Ru("Ê") + Ru("III  (1.0a),")), ObjectCode{18});
  // Each entry keeps its closing comma; the tail "rest" has none and is dropped.
  EXPECT_EQ(RowEntries("a,b,rest"), (std::vector<std::string>{"a,", "b,"}));
}

}  // namespace
}  // namespace vm
