/*
 * Checks the lookups between object codes, one-byte font glyphs, the texts that hold them and the
 * Russian names printed for them. The code-to-glyph tables are pinned first, then the glyphs are
 * put into texts and read back, so a change on one side alone shows up as a failed round trip.
 * Names are checked through FilledBy, where kUntouched marks a glyph for which the name function
 * writes nothing. Many expectations fix precedence: when a text fits several patterns, the order
 * of the tests inside the reader decides, not the position in the text. The last test ties the
 * tables together by requiring their glyphs in the font's code list.
 */
#include "core/glyphs.h"

#include "core/cp1251.h"

#include "tests/support/filledresult.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vm {
namespace {

using testsupport::FilledBy;
using testsupport::kUntouched;

// Builds a string of exactly one byte. The cast is needed because glyph codes run past 127 and
// char may be signed; the byte itself stays the same.
std::string glyphText(unsigned char glyph) { return std::string(1, static_cast<char>(glyph)); }

// Codes whose glyph must read back to the same code in every mode. Codes 13 to 26 are left out, as
// is 99; some of those have plain letters for glyphs, such as 'A' for 13 and 'W' for 24.
constexpr int kPointCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                               90, 91, 92, 93, 94, 95, 96, 97, 98};

// Shared by the read-back, naming and font-list tests, so an aspect glyph added here is held to
// all three.
constexpr unsigned char kAspectGlyphs[] = {
    kGlyphConjunction, kGlyphSemisextile, kGlyphSextile, kGlyphTrine,
    kGlyphQuincunx, kGlyphSquare, kGlyphOpposition, kGlyphSemisquare,
    kGlyphSesquiquadrate, kGlyphQuintile, kGlyphDecile, kGlyphBiquintile,
    kGlyphTredecile, kGlyphNonagon, kGlyphBinonagon, kGlyphSentagon,
    kGlyphParallel, kGlyphContraparallel};

TEST(Glyphs, ObjectCodeTable) {
  EXPECT_EQ(GlyphOfObjectCode(ObjectCode{1}), '[');
  EXPECT_EQ(GlyphOfObjectCode(ObjectCode{3}), 148);
  EXPECT_EQ(GlyphOfObjectCode(ObjectCode{5}), '`');
  EXPECT_EQ(GlyphOfObjectCode(ObjectCode{13}), 'A');
  EXPECT_EQ(GlyphOfObjectCode(ObjectCode{24}), 'W');
  EXPECT_EQ(GlyphOfObjectCode(ObjectCode{26}), 'X');
  EXPECT_EQ(GlyphOfObjectCode(ObjectCode{96}), '|');
  EXPECT_EQ(GlyphOfObjectCode(ObjectCode{99}), 255);
  // A code without a glyph gives a blank, not an error. The values sit at the edges of the two
  // used ranges: 0 and 27 around 1 to 26, 89 and 100 around 90 to 99.
  for (int code : {0, 27, 89, 100, -1}) EXPECT_EQ(GlyphOfObjectCode(ObjectCode{code}), ' ') << code;
  EXPECT_EQ(GlyphOfObjectCode(ObjectCode{9}), 'm');
  EXPECT_EQ(GlyphOfObjectCodeAltSaturn(ObjectCode{9}), 'l');
  // The alternative table may differ at code 9 only. The range starts below zero and ends at 100
  // so that the blank results have to agree as well.
  for (int code = -2; code <= 100; ++code)
    if (code != 9) { EXPECT_EQ(GlyphOfObjectCodeAltSaturn(ObjectCode{code}), GlyphOfObjectCode(ObjectCode{code})) << code; }
}

TEST(Glyphs, SignGlyphs) {
  // The sign index is the longitude divided by 30: 359.99 gives 11, the last sign, and 188.5 gives
  // 6. The glyph codes are not consecutive, since index 0 is 165 and index 11 is 197.
  EXPECT_EQ(SignGlyph(0.0), 165);
  EXPECT_EQ(SignGlyph(359.99), 197);
  EXPECT_EQ(SignGlyph(-10.0), 165);  // the index truncates toward zero
  EXPECT_EQ(SignGlyph(188.5), 183);
  // Only index 6 has a second shape, so the two functions differ at 188.5 and agree at 100.0.
  EXPECT_EQ(SignGlyphAltLibra(188.5), 182);
  EXPECT_EQ(SignGlyphAltLibra(100.0), SignGlyph(100.0));
  // Longitudes are not wrapped into the circle: 360.0 gives index 12 and -30.0 gives -1, both
  // outside the twelve signs and so blank. A caller has to normalize first.
  EXPECT_EQ(SignGlyph(360.0), ' ');
  EXPECT_EQ(SignGlyph(-30.0), ' ');
}

TEST(Glyphs, PointGlyphsReadBackToTheirCodes) {
  // A point glyph inside an aspect line, read in every mode.
  for (int code : kPointCodes)
    for (char mode : {'P', 'W', 'K', '?'})
      EXPECT_EQ(ObjectCodeOfText("12 " + glyphText(GlyphOfObjectCode(ObjectCode{code})) + " 34", mode), ObjectCode{code})
          << code << mode;
  // Mode 0 with the bare glyph as the whole text: no surrounding blanks or digits are needed to
  // find it.
  for (int code : kPointCodes)
    EXPECT_EQ(ObjectCodeOfText(glyphText(GlyphOfObjectCode(ObjectCode{code})), 0), ObjectCode{code}) << code;
  // Both shapes for code 9, 'm' and 'l', lead back to 9, so the reader need not know which table
  // wrote the text.
  EXPECT_EQ(ObjectCodeOfText(glyphText(GlyphOfObjectCodeAltSaturn(ObjectCode{9})), 0), ObjectCode{9});
  EXPECT_EQ(ObjectCodeOfText(glyphText(197), 0), ObjectCode{90});  // the Pisces glyph reads as Fortune
  // An empty text gives the default-constructed code.
  EXPECT_EQ(ObjectCodeOfText("", 'P'), ObjectCode{});
}

TEST(Glyphs, ObjectCodeOfTextLaterTestsWin) {
  struct Case {
    std::string text;
    char mode;
    int code;
  };
  // Each text holds rival matches or a label near the edge of what its mode accepts. "[ l" and "b
  // [" show that position does not matter: '[' alone would be 1, yet 9 and 6 win whether the other
  // glyph stands after or before it. "II XII " gives 24, the later numeral, not 14. Reordering the
  // tests in the reader would change these results.
  const Case cases[] = {
      {"[ l", 0, 9},
      {glyphText(155) + "}", 0, 90},
      {"b [", 0, 6},
      {"II XII ", 'P', 24},
      {"A\xE5 ", 'P', 13},
      {"[ MC ", 'P', 14},
      {"[ MC ", 'Q', 1},    // other modes read glyphs only
      {"r VIII", 'W', 21},  // no trailing blank wanted
      {"r VX ", 'W', 25},
      {"r AX ", 'W', 26},
      {"r D\xE5 ", 'W', 15},
      {"VII r", 'K', 15},
      {"XI r", 'K', 23},
      {"r XI ", 'K', 11},  // "XI " not at the start is not found
  };
  // The mode is printed as a number because mode 0 is not a printable character.
  for (const Case& c : cases)
    EXPECT_EQ(ObjectCodeOfText(c.text, c.mode), ObjectCode{c.code}) << c.text << " " << int(c.mode);
}

TEST(Glyphs, AspectGlyphsReadBack) {
  // The glyph stands between two point glyphs, as in a real entry, so the reader has to skip '['
  // and '_' and return the aspect alone.
  for (unsigned char glyph : kAspectGlyphs)
    EXPECT_EQ(AspectGlyphOfText("[ " + glyphText(glyph) + " _"), glyph) << int(glyph);
  const std::string conj = glyphText(kGlyphConjunction);
  // The conjunction yields to another aspect in the same text, whichever comes first; it is kept
  // only when nothing later matches.
  EXPECT_EQ(AspectGlyphOfText(conj + glyphText(kGlyphSquare)), kGlyphSquare);
  EXPECT_EQ(AspectGlyphOfText(glyphText(kGlyphSquare) + conj), kGlyphSquare);
  EXPECT_EQ(AspectGlyphOfText(conj + glyphText(kGlyphBiquintile)), kGlyphBiquintile);
  // 'N' is the answer for no aspect, both for an empty text and for one that holds point glyphs
  // only.
  EXPECT_EQ(AspectGlyphOfText(""), 'N');
  EXPECT_EQ(AspectGlyphOfText("[ _"), 'N');
}

// Aspects written as angles come back as a letter or digit code, and an angle outside the known
// ones, such as 40°, gives 'N'.
TEST(Glyphs, AspectAnglesInTexts) {
  struct Case {
    const char* text;
    int code;
  };
  const Case cases[] = {
      {"[ 40° _", 'N'}, {"[ 36° _", 'D'}, {"[ 72° _", 'Q'}, {"[ 80° _", 'B'}, {"[ 100° _", 'S'}, {"[ 144° _", 'C'}, {"[ 20° _", '2'}, {"[ 51° _", '7'}, {"[ 108° _", '8'}, {"(72°) 72°", 'N'},  // the bracketed angle vetoes the plain one
      {"[ 120° _", '2'},                                                                                                                                                                        // plain substrings: 120° holds 20°
      {"[ 180° _", 'B'},                                                                                                                                                                        // and 180° holds 80°
      {"\xCA 36°", 'D'},                                                                                                                                                                        // an angle tested after the glyphs wins
  };
  for (const Case& c : cases) EXPECT_EQ(AspectGlyphOfText(Ru(c.text)), c.code) << c.text;
}

TEST(Glyphs, HousesInTexts) {
  struct Case {
    const char* text;
    int house;
  };
  // Labels share numbers with numerals: IC is 4 like IV, MC is 10 like X. A numeral must match as
  // a whole, so "XIII" gives 0 and not 12, while in "II XII" the later test wins.
  const Case cases[] = {
      {"IC", 4}, {"Aе", 1}, {"", 0}, {"II", 2}, {"x III y", 3}, {"IV", 4}, {"V", 5}, {"VI", 6}, {"VII", 7}, {"Dе", 7}, {"VIII", 8}, {"IX", 9}, {"X", 10}, {"MC", 10}, {"XI", 11}, {"XII", 12}, {"XIII", 0}, {"II XII", 12}, {"Ae", 0},  // a Latin e is not the label
  };
  for (const Case& c : cases) EXPECT_EQ(HouseOfText(Ru(c.text)), c.house) << c.text;
}

TEST(Glyphs, CuspCodeFromTheThirdCharacter) {
  struct Case {
    const char* text;
    int code;
  };
  // The first two characters are skipped and the rest is read as a house label, giving 12 plus the
  // house: "12II " is 14 and "12XII" is 24. The angle labels fall on houses 1, 4, 7 and 10, hence
  // 13, 16, 19 and 22. XI needs its trailing blank: "12XI " is 23, but "XIXI" is 0. A text with
  // nothing after the second character gives 0.
  const Case cases[] = {
      {"12A\xE5", 13},
      {"12II ", 14},
      {"12III", 15},
      {"12IV", 16},
      {"12V ", 17},
      {"12VI", 18},
      {"12VII", 19},
      {"12VIII", 20},
      {"12IX", 21},
      {"12X ", 22},
      {"12XI ", 23},
      {"12XII", 24},
      {"12IC", 16},
      {"12D\xE5", 19},
      {"12MC", 22},
      {"XIXI", 0},
      {"XI", 0},
      {"", 0},
      {"12B ", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CuspCodeFromNumeral(c.text), c.code) << c.text;
}

// Capitals are part of the expected text: the nominative cusp name starts with one, while the
// other cases start small so they can stand inside a sentence.
TEST(Glyphs, PointNamesByCase) {
  EXPECT_EQ(FilledBy(GlyphPointNameNominative, '['), Ru("Солнце"));
  EXPECT_EQ(FilledBy(GlyphPointNameInstrumental, '_'), Ru("Луной"));
  EXPECT_EQ(FilledBy(GlyphPointNameDative, 'j'), Ru("Юпитеру"));
  EXPECT_EQ(FilledBy(GlyphPointNameGenitive, 'w'), Ru("Плутона"));
  EXPECT_EQ(FilledBy(GlyphPointNameNominative, 148), Ru("Северный Лунный Узел"));
  EXPECT_EQ(FilledBy(GlyphPointNameInstrumental, 150), Ru("Южным Лунным Узлом"));
  EXPECT_EQ(FilledBy(GlyphPointNameGenitive, 150), Ru("Южного Лунного Узла"));
  EXPECT_EQ(FilledBy(GlyphPointNameDative, 152), Ru("Лилит"));
  EXPECT_EQ(FilledBy(GlyphPointNameInstrumental, 155), Ru("Парсом Фортуны"));
  EXPECT_EQ(FilledBy(GlyphPointNameDative, 124), Ru("Палладе"));
  EXPECT_EQ(FilledBy(GlyphPointNameGenitive, 'A'), Ru("Асцендента"));
  EXPECT_EQ(FilledBy(GlyphPointNameInstrumental, 'M'), "MC");
  EXPECT_EQ(FilledBy(GlyphPointNameNominative, '2'), Ru("Вершина II дома"));
  EXPECT_EQ(FilledBy(GlyphPointNameInstrumental, 'O'), Ru("вершиной XI дома"));
  EXPECT_EQ(FilledBy(GlyphPointNameDative, '8'), Ru("вершине VIII дома"));
  EXPECT_EQ(FilledBy(GlyphPointNameGenitive, 'W'), Ru("вершины XII дома"));
  // Events are named only in the nominative.
  EXPECT_EQ(FilledBy(GlyphPointNameNominative, 'd'), Ru("СТЭ-конъюнкция"));
  EXPECT_EQ(FilledBy(GlyphPointNameNominative, 250), Ru("Полнолуние"));
  EXPECT_EQ(FilledBy(GlyphPointNameNominative, 255), Ru("Точка жизни"));
  EXPECT_EQ(FilledBy(GlyphPointNameGenitive, 250), kUntouched);
  // This family has no name for 'V', though CuspPointNameNominative does, so the families cannot
  // be swapped for one another.
  EXPECT_EQ(FilledBy(GlyphPointNameNominative, 'V'), kUntouched);
  EXPECT_EQ(FilledBy(GlyphPointNameNominative, 200), kUntouched);
}

// Two further families share the word for cusp but not their reach or capitals: the first leaves
// 'V' untouched and writes the nominative small, the second names 'V' and 'X' and writes it with a
// capital. Event glyphs such as 253 again have no genitive.
TEST(Glyphs, CuspVariantsOfPointNames) {
  EXPECT_EQ(FilledBy(GlyphPointCuspNameNominative, '3'), Ru("куспид III дома"));
  EXPECT_EQ(FilledBy(GlyphPointCuspNameInstrumental, '5'), Ru("куспидом V дома"));
  EXPECT_EQ(FilledBy(GlyphPointCuspNameDative, '9'), Ru("куспиду IX дома"));
  EXPECT_EQ(FilledBy(GlyphPointCuspNameNominative, 248), Ru("Новолуние"));
  EXPECT_EQ(FilledBy(GlyphPointCuspNameNominative, 'V'), kUntouched);
  EXPECT_EQ(FilledBy(CuspPointNameNominative, 'V'), Ru("Вертекс"));
  EXPECT_EQ(FilledBy(CuspPointNameNominative, '['), Ru("Солнце"));
  EXPECT_EQ(FilledBy(CuspPointNameNominative, '6'), Ru("Куспид VI дома"));
  EXPECT_EQ(FilledBy(CuspPointNameNominative, 253), Ru("Солнечное затмение"));
  EXPECT_EQ(FilledBy(CuspPointNameInstrumental, 'X'), Ru("Антивертексом"));
  EXPECT_EQ(FilledBy(CuspPointNameGenitive, '2'), Ru("куспида II дома"));
  EXPECT_EQ(FilledBy(CuspPointNameGenitive, 'V'), Ru("Вертекса"));
  EXPECT_EQ(FilledBy(CuspPointNameDative, 'X'), Ru("Антивертексу"));
  EXPECT_EQ(FilledBy(CuspPointNameDative, 'D'), Ru("Десценденту"));
  EXPECT_EQ(FilledBy(CuspPointNameGenitive, 253), kUntouched);
}

// Walks the code table into the name tables, so a point glyph that is changed without its name
// being moved along fails here. Code 99 is outside the loops; its glyph 255 is checked in the
// nominative above.
TEST(Glyphs, PointNamesCoverEveryPointGlyph) {
  for (int code = 1; code <= 26; ++code) {
    if (code == 25 || code == 26) continue;  // Vertex and Antivertex: cusp tables only
    EXPECT_NE(FilledBy(GlyphPointNameGenitive, GlyphOfObjectCode(ObjectCode{code})), kUntouched) << code;
  }
  for (int code = 90; code <= 98; ++code)
    EXPECT_NE(FilledBy(GlyphPointNameDative, GlyphOfObjectCode(ObjectCode{code})), kUntouched) << code;
  for (int code = 1; code <= 26; ++code)
    EXPECT_NE(FilledBy(CuspPointNameGenitive, GlyphOfObjectCode(ObjectCode{code})), kUntouched) << code;
}

// Each case names its own subset of aspects: the quintile has no genitive, the parallel no
// prepositional and the decile no accusative. The genitive and accusative names end in a blank,
// ready for the next word, whereas the prepositional ones do not; text built from them depends on
// that.
TEST(Glyphs, AspectNamesByGlyph) {
  EXPECT_EQ(FilledBy(AspectNameGenitive, kGlyphConjunction), "");
  EXPECT_EQ(FilledBy(AspectNameGenitive, kGlyphSquare), Ru("квадрата "));
  EXPECT_EQ(FilledBy(AspectNameGenitive, kGlyphQuintile), kUntouched);
  EXPECT_EQ(FilledBy(AspectNamePrepositional, kGlyphTrine), Ru("трине"));
  EXPECT_EQ(FilledBy(AspectNamePrepositional, kGlyphSentagon), Ru("сентагоне"));
  EXPECT_EQ(FilledBy(AspectNamePrepositional, kGlyphParallel), kUntouched);
  EXPECT_EQ(FilledBy(AspectNameAccusative, kGlyphConjunction), Ru("конъюнкцию "));
  EXPECT_EQ(FilledBy(AspectNameAccusative, kGlyphContraparallel), Ru("контрпараллель "));
  EXPECT_EQ(FilledBy(AspectNameAccusative, kGlyphDecile), kUntouched);
  EXPECT_EQ(FilledBy(AspectNameAccusative, 'N'), kUntouched);
}

// The quincunx is spelled with "н" in every case the headings use.
TEST(Glyphs, QuincunxIsSpelledWithN) {
  // The text functions take a whole entry, so the glyph is wrapped in one; both routes must give
  // the same spelling.
  const std::string entry = "[ " + glyphText(kGlyphQuincunx) + " _";
  EXPECT_EQ(FilledBy(AspectNameGenitive, kGlyphQuincunx), Ru("квинконса "));
  EXPECT_EQ(FilledBy(AspectNamePrepositional, kGlyphQuincunx), Ru("квинконсе"));
  EXPECT_EQ(FilledBy(AspectNameAccusative, kGlyphQuincunx), Ru("квинконс "));
  EXPECT_EQ(FilledBy(AspectNamePrepositionalOfText, entry), Ru("квинконсе"));
  EXPECT_EQ(FilledBy(AspectNameDativeOfText, entry), Ru("квинконсу"));
}

TEST(Glyphs, AspectNamesOfTextAgreeWithTheGlyphNames) {
  for (unsigned char glyph : kAspectGlyphs) {
    std::string byGlyph = FilledBy(AspectNamePrepositional, glyph);
    // The comparison relies on the numeric order of the glyph constants: everything from
    // kGlyphQuintile up is skipped, as are glyphs without a prepositional name.
    if (byGlyph == kUntouched || glyph >= kGlyphQuintile) continue;  // minor ones use angles
    EXPECT_EQ(FilledBy(AspectNamePrepositionalOfText, "[ " + glyphText(glyph) + " _"),
              byGlyph)
        << int(glyph);
  }
}

TEST(Glyphs, AspectNamesOfText) {
  struct Case {
    std::string text;
    const char* prepositional;
    const char* dative;
  };
  const Case cases[] = {
      {glyphText(kGlyphParallel), "параллели", "параллели"},
      {glyphText(kGlyphContraparallel), "контрпараллели", "контрпараллели"},
      {Ru("[ 51° _"), "септиле", "септилю"},
      {Ru("[ 108° _"), "полутораквинтиле", "полутораквинтилю"},
      {Ru("(36°)"), "дециле", "децилю"},  // no bracket veto here
      {Ru("144°"), "биквинтиле", "биквинтилю"},
      {glyphText(kGlyphSquare) + Ru(" 72°"), "квинтиле", "квинтилю"},  // later test wins
  };
  // The texts are already in their final bytes when the table is built, so only the expected names
  // are converted here.
  for (const Case& c : cases) {
    EXPECT_EQ(FilledBy(AspectNamePrepositionalOfText, c.text), Ru(c.prepositional));
    EXPECT_EQ(FilledBy(AspectNameDativeOfText, c.text), Ru(c.dative));
  }
  EXPECT_EQ(FilledBy(AspectNamePrepositionalOfText, "[ _"), kUntouched);
  // The leading mark suppresses the name in both cases, even though a square glyph follows it.
  const std::string reverse = Ru("ВР ") + glyphText(kGlyphSquare);
  EXPECT_EQ(FilledBy(AspectNamePrepositionalOfText, reverse), kUntouched);
  EXPECT_EQ(FilledBy(AspectNameDativeOfText, reverse), kUntouched);
}

TEST(Glyphs, FontCodeListCoversEveryTable) {
  const std::vector<unsigned char> codes = ZiderevaGlyphCodes();
  // Both checks are ASSERTs because the rest depends on them: binary_search needs a sorted list,
  // and adjacent_find sees every duplicate only when equal codes are neighbours.
  ASSERT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  ASSERT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
  auto listed = [&](int glyph) {
    return std::binary_search(codes.begin(), codes.end(), static_cast<unsigned char>(glyph));
  };
  // The blank stands for "no glyph" in the tables, so it must not be listed as one, and the loop
  // below skips it.
  EXPECT_FALSE(listed(' '));
  for (int code = 0; code <= 100; ++code) {
    if (GlyphOfObjectCode(ObjectCode{code}) != ' ') { EXPECT_TRUE(listed(GlyphOfObjectCode(ObjectCode{code}))) << code; }
    if (GlyphOfObjectCodeAltSaturn(ObjectCode{code}) != ' ') {
      EXPECT_TRUE(listed(GlyphOfObjectCodeAltSaturn(ObjectCode{code}))) << code;
    }
  }
  // Steps of 15 degrees meet each sign twice, at its start and its middle; 180 and 195 both reach
  // index 6, where the two tables differ.
  for (double lon = 0; lon < 360; lon += 15) {
    EXPECT_TRUE(listed(SignGlyph(lon))) << lon;
    EXPECT_TRUE(listed(SignGlyphAltLibra(lon))) << lon;
  }
  for (unsigned char glyph : kAspectGlyphs) EXPECT_TRUE(listed(glyph)) << int(glyph);
  // Tries every byte value, so a named glyph that no object code produces is caught too. The
  // counter is an int because an unsigned char would wrap at 255 and never end the loop.
  for (int glyph = 0; glyph < 256; ++glyph) {
    if (FilledBy(GlyphPointNameNominative, glyph) != kUntouched) {
      EXPECT_TRUE(listed(glyph)) << glyph;
    }
  }
}

}  // namespace
}  // namespace vm
