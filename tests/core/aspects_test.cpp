// The aspect catalogue against the orb tables' column order and the circle's divisions, and
// the reads every technique makes of it.
#include "core/aspects.h"

#include "core/cp1251.h"
#include "core/glyphs.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace vm {
namespace {

// Each aspect with its orb column and its angle as a division of the circle (k / n of 360°);
// n = 0 for the parallels, which have no angle.
struct Expected {
  Aspect aspect;
  // Orb column, 1 to 20. AspectOfSlot must answer nothing just outside that range, at 0 and at 21.
  int slot;
  // The exact angle is 360 * k / n: the sesquiquadrate's 3 / 8 gives 135, the quincunx's 5 / 12
  // gives 150.
  int k, n;
  // Whole degrees with the fraction dropped. Only the septile loses anything: 360 / 7 is 51.43 and
  // is held as 51.
  int degrees;
};
constexpr Expected kExpected[] = {
    {Aspect::Conjunction, 1, 0, 1, 0},      {Aspect::Semisextile, 2, 1, 12, 30},
    {Aspect::Sextile, 3, 1, 6, 60},         {Aspect::Trine, 4, 1, 3, 120},
    {Aspect::Quincunx, 5, 5, 12, 150},      {Aspect::Square, 6, 1, 4, 90},
    {Aspect::Opposition, 7, 1, 2, 180},     {Aspect::Semisquare, 8, 1, 8, 45},
    {Aspect::Sesquiquadrate, 9, 3, 8, 135}, {Aspect::Quintile, 10, 1, 5, 72},
    {Aspect::Decile, 11, 1, 10, 36},        {Aspect::Biquintile, 12, 2, 5, 144},
    {Aspect::Tridecile, 13, 3, 10, 108},    {Aspect::Novile, 14, 1, 9, 40},
    {Aspect::Binovile, 15, 2, 9, 80},       {Aspect::Centile, 16, 5, 18, 100},
    {Aspect::Vigintile, 17, 1, 18, 20},     {Aspect::Septile, 18, 1, 7, 51},
    {Aspect::Parallel, 19, 0, 0, 0},        {Aspect::Contraparallel, 20, 0, 0, 0}};

TEST(AspectCatalogue, RowsFollowTheOrbColumnsAndDivideTheCircle) {
  // Stops the test at once if the catalogue and this table differ in size, so an aspect added to
  // one must be added to the other.
  ASSERT_EQ(std::size(kExpected), static_cast<size_t>(kAspectCount));
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.slot);
    const AspectRow& r = AspectRowOf(e.aspect);
    EXPECT_EQ(r.aspect, e.aspect);
    EXPECT_EQ(r.slot, e.slot);
    EXPECT_EQ(AspectOfSlot(e.slot), e.aspect);
    EXPECT_EQ(r.degrees, e.degrees);
    // The parallels leave the loop here. With n = 0 the division below would give no number, and
    // their 0 degrees would be looked up as the conjunction's.
    if (e.n == 0) {
      EXPECT_TRUE(OfDeclinations(e.aspect));
      EXPECT_EQ(r.angle, 0);
      EXPECT_EQ(AngleOfSlot(e.slot), 0);
      continue;
    }
    EXPECT_FALSE(OfDeclinations(e.aspect));
    // The row keeps the unrounded angle apart from its whole degrees: for the septile 51.428571
    // here, against 51 in the degrees check above.
    EXPECT_NEAR(r.angle, 360.0 * e.k / e.n, 1e-6);
    EXPECT_EQ(AngleOfSlot(e.slot), r.angle);
    EXPECT_EQ(r.key, e.degrees);
    EXPECT_EQ(AspectOfDegrees(e.degrees), e.aspect);
    // The lookup takes the whole degrees, not the exact angle, so 51 has to find the septile in
    // slot 18.
    EXPECT_EQ(AspectSlotOfAngle(e.degrees), e.slot);
  }
  EXPECT_EQ(AspectOfSlot(0), std::nullopt);
  EXPECT_EQ(AspectOfSlot(21), std::nullopt);
  // An angle of no aspect gives slot 0, which AspectOfSlot in turn answers with nothing.
  EXPECT_EQ(AspectSlotOfAngle(17), 0);
  // The sign counts here: -60 is not read as a sextile, although AspectGlyphOfAngle accepts
  // negative angles.
  EXPECT_EQ(AspectOfDegrees(-60), std::nullopt);
  // The parallels have no degrees to serve as a key, so each has a constant of its own. That also
  // keeps them apart from the conjunction, whose key is 0.
  EXPECT_EQ(KeyOf(Aspect::Parallel), kParallelKey);
  EXPECT_EQ(KeyOf(Aspect::Contraparallel), kContraparallelKey);
}

TEST(AspectCatalogue, GlyphsAreTheFontsAndLeadBackToTheirRows) {
  const std::vector<unsigned char> font = ZiderevaGlyphCodes();
  // Glyphs met so far. Two rows sharing one would leave AspectOfGlyph unable to tell them apart.
  std::set<unsigned char> seen;
  for (const AspectRow& r : kAspectRows) {
    SCOPED_TRACE(r.slot);
    if (r.glyph == 0) {  // written by its degrees: the vigintile and the septile
      EXPECT_TRUE(r.aspect == Aspect::Vigintile || r.aspect == Aspect::Septile);
      EXPECT_EQ(AspectGlyphOfAngle(r.degrees), ' ');
      // Both of these rows hold glyph 0, so without this step the second would fail the uniqueness
      // check below.
      continue;
    }
    EXPECT_TRUE(seen.insert(r.glyph).second);
    EXPECT_TRUE(std::binary_search(font.begin(), font.end(), r.glyph));
    EXPECT_EQ(AspectOfGlyph(r.glyph), r.aspect);
    // The parallels are left out because their degrees are 0, and by angle they would give the
    // conjunction's glyph.
    if (!OfDeclinations(r.aspect)) {
      // The function returns a plain char, which may be signed; without the cast a code above 0x7F
      // would compare as a negative number.
      EXPECT_EQ(static_cast<unsigned char>(AspectGlyphOfAngle(r.degrees)), r.glyph);
      EXPECT_EQ(static_cast<unsigned char>(AspectGlyphOfAngle(-r.degrees)), r.glyph);
    }
  }
  // 0 marks a row without a glyph, so a search for it must not stop at the vigintile or the
  // septile.
  EXPECT_EQ(AspectOfGlyph(0), std::nullopt);
  EXPECT_EQ(AspectOfGlyph('A'), std::nullopt);
}

// The rows draw with the glyphs the font's names give them.
TEST(AspectCatalogue, GlyphsAreTheNamedGlyphsOfTheFont) {
  // Eighteen of the twenty aspects; the vigintile and the septile have no glyph to name. Some
  // constants are named differently from the aspect they belong to, as the novile's kGlyphNonagon.
  const struct {
    Aspect aspect;
    unsigned char glyph;
  } named[] = {{Aspect::Conjunction, kGlyphConjunction}, {Aspect::Semisextile, kGlyphSemisextile},
               {Aspect::Sextile, kGlyphSextile},         {Aspect::Trine, kGlyphTrine},
               {Aspect::Quincunx, kGlyphQuincunx},       {Aspect::Square, kGlyphSquare},
               {Aspect::Opposition, kGlyphOpposition},   {Aspect::Semisquare, kGlyphSemisquare},
               {Aspect::Sesquiquadrate, kGlyphSesquiquadrate}, {Aspect::Quintile, kGlyphQuintile},
               {Aspect::Decile, kGlyphDecile},           {Aspect::Biquintile, kGlyphBiquintile},
               {Aspect::Tridecile, kGlyphTredecile},     {Aspect::Novile, kGlyphNonagon},
               {Aspect::Binovile, kGlyphBinonagon},      {Aspect::Centile, kGlyphSentagon},
               {Aspect::Parallel, kGlyphParallel},       {Aspect::Contraparallel, kGlyphContraparallel}};
  for (const auto& n : named) EXPECT_EQ(GlyphOf(n.aspect), n.glyph) << static_cast<int>(n.aspect);
}

TEST(AspectCatalogue, AnAspectWrittenByItsDegreesIsReadBackByItsCode) {
  for (const AspectRow& r : kAspectRows) {
    // A text code of 0 marks an aspect that is not recognised from degrees in running text.
    if (r.textCode == 0) continue;
    SCOPED_TRACE(r.slot);
    // \xB0 is the degree sign in Windows-1251. For the quintile's 72 degrees the string would be
    // "x 72° y", with the number standing free between spaces.
    const std::string written = "x " + std::to_string(r.degrees) + "\xB0 y";
    EXPECT_EQ(AspectGlyphOfText(written), r.textCode);
    // 'N' is the answer when the text holds no aspect. The bracket right before the number is what
    // makes the difference from the string above.
    EXPECT_EQ(AspectGlyphOfText("(" + std::to_string(r.degrees) + "\xB0"), 'N');  // bracketed: none
  }
}

// One known word for each grammatical case, taken from a different aspect each time, then a check
// that no row leaves a case empty.
TEST(AspectCatalogue, Names) {
  EXPECT_EQ(AspectNominative(Aspect::Quincunx), Ru("квинконс"));
  EXPECT_EQ(AspectPrepositional(Aspect::Opposition), Ru("оппозиции"));
  EXPECT_EQ(AspectDative(Aspect::Vigintile), Ru("полунонагону"));
  for (const AspectRow& r : kAspectRows) {
    EXPECT_FALSE(std::string(r.nominative).empty());
    EXPECT_FALSE(std::string(r.prepositional).empty());
    EXPECT_FALSE(std::string(r.dative).empty());
  }
}

// What an astrologer reads of each aspect wherever it is written: the key the text files
// give it, the family its line is drawn and coloured in, and how a planet-table entry begins
// with it (its glyph, or a minor aspect's degrees).
struct Reading {
  Aspect aspect;
  // Three characters once converted by Ru: degrees padded with zeros, so 45 becomes "045", or
  // three Cyrillic letters for the parallels.
  const char* key;  // UTF-8
  AspectFamily family;
  // Having a glyph does not decide the form: the quintile has one, yet its entry begins with 72°.
  // The reverse holds for the semisextile, whose entry must begin with its glyph, so "30° b" is
  // refused below.
  const char* entry;  // Windows-1251: an entry of the aspect with the Moon
};
// The literals are split after a hex escape because the escape takes in every hex digit that
// follows: "\xB0" joined to "10a" would be read as one oversized character, and so would "\xCA"
// joined to "b".
const Reading kReadings[] = {
    {Aspect::Conjunction, "000", AspectFamily::Conjunction, "\xCA" "b  (0\xB0" "10a)"},
    {Aspect::Semisextile, "030", AspectFamily::Harmonious, "\xD3" "b  (0\xB0" "10a)"},
    {Aspect::Sextile, "060", AspectFamily::Harmonious, "\xCB" "b  (0\xB0" "10a)"},
    {Aspect::Trine, "120", AspectFamily::Harmonious, "\xCF" "b  (0\xB0" "10a)"},
    {Aspect::Quincunx, "150", AspectFamily::Harmonious, "\xD5" "b  (0\xB0" "10a)"},
    {Aspect::Square, "090", AspectFamily::Tense, "\xCD " "b  (0\xB0" "10a)"},
    {Aspect::Opposition, "180", AspectFamily::Tense, "\xD1" "b  (0\xB0" "10a)"},
    {Aspect::Semisquare, "045", AspectFamily::Tense, "\xD7" "b  (0\xB0" "10a)"},
    {Aspect::Sesquiquadrate, "135", AspectFamily::Tense, "\xD8" "b  (0\xB0" "10a)"},
    {Aspect::Quintile, "072", AspectFamily::Creative, "72\xB0 b  (0\xB0" "10a)"},
    {Aspect::Decile, "036", AspectFamily::Creative, "36\xB0 b  (0\xB0" "10a)"},
    {Aspect::Biquintile, "144", AspectFamily::Creative, "144\xB0 b  (0\xB0" "10a)"},
    {Aspect::Tridecile, "108", AspectFamily::Creative, "108\xB0 b  (0\xB0" "10a)"},
    {Aspect::Novile, "040", AspectFamily::Karmic, "40\xB0 b  (0\xB0" "10a)"},
    {Aspect::Binovile, "080", AspectFamily::Karmic, "80\xB0 b  (0\xB0" "10a)"},
    {Aspect::Centile, "100", AspectFamily::Karmic, "100\xB0 b  (0\xB0" "10a)"},
    {Aspect::Vigintile, "020", AspectFamily::Karmic, "20\xB0 b  (0\xB0" "10a)"},
    {Aspect::Septile, "051", AspectFamily::Septiles, "51\xB0 b  (0\xB0" "10a)"},
    {Aspect::Parallel, "ПРЛ", AspectFamily::Parallels, "\xE6 b  (0\xB0" "10a)"},
    {Aspect::Contraparallel, "КПР", AspectFamily::Parallels, "\xE7 b  (0\xB0" "10a)"},
};

TEST(AspectCatalogue, KeysFamiliesAndTableEntriesOfEveryAspect) {
  ASSERT_EQ(std::size(kReadings), static_cast<size_t>(kAspectCount));
  std::set<Aspect> seen;
  for (const Reading& r : kReadings) {
    SCOPED_TRACE(AspectRowOf(r.aspect).slot);
    // With the size check above, no repeats means that every aspect has its reading here.
    EXPECT_TRUE(seen.insert(r.aspect).second);
    EXPECT_EQ(AspectKeyCode(r.aspect), Ru(r.key));
    EXPECT_EQ(FamilyOf(r.aspect), r.family);
    EXPECT_EQ(AspectOfTableEntry(r.entry), r.aspect);
    const char code = AspectRowOf(r.aspect).textCode;
    // Rows without a text code are skipped, since 0 must lead to no aspect, as checked at the end.
    if (code != 0) {
      EXPECT_EQ(AspectOfTextCode(code), r.aspect);
    }
  }
  // No aspect's mark: a reception, a minor aspect's glyph (its entries write its degrees),
  // degrees of no aspect, nothing.
  for (const char* entry : {"\xC2\xD0-\xD3  f", "\xE9" "b  (0\xB0" "10a)", "30\xB0 b", "17\xB0 b", ""})
    EXPECT_EQ(AspectOfTableEntry(entry), std::nullopt) << entry;
  EXPECT_EQ(AspectOfTextCode(0), std::nullopt);
  EXPECT_EQ(AspectOfTextCode('A'), std::nullopt);
}

}  // namespace
}  // namespace vm
