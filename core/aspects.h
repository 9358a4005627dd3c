#pragma once
// The aspect catalogue: every aspect the program knows, one row each, in the column order of
// the orb tables. A row holds the aspect's orb column, its angle, its glyph in "ZIDEREVA" and
// its Russian names; each technique names the aspects it uses by Aspect and reads the rest
// here.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// An aspect; its value is its row in the catalogue (orb column - 1).
enum class Aspect {
  Conjunction,     // 0°
  Semisextile,     // 30°
  Sextile,         // 60°
  Trine,           // 120°
  Quincunx,        // 150°
  Square,          // 90°
  Opposition,      // 180°
  Semisquare,      // 45°
  Sesquiquadrate,  // 135°
  Quintile,        // 72°
  Decile,          // 36°
  Biquintile,      // 144°
  Tridecile,       // 108°
  Novile,          // 40°
  Binovile,        // 80°
  Centile,         // 100°
  Vigintile,       // 20°
  Septile,         // 360/7, written 51°
  Parallel,        // equal declinations on one side of the equator
  Contraparallel,  // equal declinations on both sides of the equator
};
inline constexpr int kAspectCount = 20;

inline constexpr double kSeptileAngle = 51.428571;  // not 360/7 to full precision

// Key angles of the parallels where rules and texts key an aspect by its angle.
inline constexpr int kParallelKey = 999;
inline constexpr int kContraparallelKey = 666;

struct AspectRow {
  Aspect aspect;
  int slot;              // column 1..20 of the orb tables
  int degrees;           // whole degrees, as lines write and rules key it (0 for the parallels)
  double angle;          // the arc aspects are measured against (0 for the parallels)
  int key;               // the angle rules and texts key it by: degrees, kParallelKey, kContraparallelKey
  unsigned char glyph;   // its glyph (core/glyphs.h names each); 0 when lines write only its degrees
  char textCode;         // its code when a line writes it by its degrees; 0 when none does
  const char* tableMark; // how a planet-table row marks it (Windows-1251): a letter, the
                         // square's with a blank, the minor ones by degrees, the parallels by glyph
  const char* nominative;     // UTF-8
  const char* prepositional;  // UTF-8
  const char* dative;         // UTF-8
};

// The catalogue, one row per aspect in the order of Aspect.
inline constexpr std::array<AspectRow, kAspectCount> kAspectRows = {{
    {Aspect::Conjunction, 1, 0, 0, 0, 202, 0, "\xCA", "соединение", "соединении", "соединению"},
    {Aspect::Semisextile, 2, 30, 30, 30, 211, 0, "\xD3", "полусекстиль", "полусекстиле", "полусекстилю"},
    {Aspect::Sextile, 3, 60, 60, 60, 203, 0, "\xCB", "секстиль", "секстиле", "секстилю"},
    {Aspect::Trine, 4, 120, 120, 120, 207, 0, "\xCF", "трин", "трине", "трину"},
    {Aspect::Quincunx, 5, 150, 150, 150, 213, 0, "\xD5", "квинконс", "квинконсе", "квинконсу"},
    {Aspect::Square, 6, 90, 90, 90, 205, 0, "\xCD ", "квадрат", "квадрате", "квадрату"},
    {Aspect::Opposition, 7, 180, 180, 180, 209, 0, "\xD1", "оппозиция", "оппозиции", "оппозиции"},
    {Aspect::Semisquare, 8, 45, 45, 45, 215, 0, "\xD7", "полуквадрат", "полуквадрате", "полуквадрату"},
    {Aspect::Sesquiquadrate, 9, 135, 135, 135, 216, 0, "\xD8", "полутораквадрат", "полутораквадрате",
     "полутораквадрату"},
    {Aspect::Quintile, 10, 72, 72, 72, 233, 'Q', "72\xB0 ", "квинтиль", "квинтиле", "квинтилю"},
    {Aspect::Decile, 11, 36, 36, 36, 236, 'D', "36\xB0 ", "дециль", "дециле", "децилю"},
    {Aspect::Biquintile, 12, 144, 144, 144, 235, 'C', "144\xB0 ", "биквинтиль", "биквинтиле",
     "биквинтилю"},
    {Aspect::Tridecile, 13, 108, 108, 108, 234, '8', "108\xB0 ", "полутораквинтиль", "полутораквинтиле",
     "полутораквинтилю"},
    {Aspect::Novile, 14, 40, 40, 40, 237, 'N', "40\xB0 ", "нонагон", "нонагоне", "нонагону"},
    {Aspect::Binovile, 15, 80, 80, 80, 239, 'B', "80\xB0 ", "бинонагон", "бинонагоне", "бинонагону"},
    {Aspect::Centile, 16, 100, 100, 100, 238, 'S', "100\xB0 ", "сентагон", "сентагоне", "сентагону"},
    {Aspect::Vigintile, 17, 20, 20, 20, 0, '2', "20\xB0 ", "полунонагон", "полунонагоне", "полунонагону"},
    {Aspect::Septile, 18, 51, kSeptileAngle, 51, 0, '7', "51\xB0 ", "септиль", "септиле", "септилю"},
    {Aspect::Parallel, 19, 0, 0, kParallelKey, 230, 0, "\xE6 ", "параллель", "параллели", "параллели"},
    {Aspect::Contraparallel, 20, 0, 0, kContraparallelKey, 231, 0, "\xE7 ", "контрпараллель",
     "контрпараллели", "контрпараллели"},
}};

// The row of an aspect.
constexpr const AspectRow& AspectRowOf(Aspect a) { return kAspectRows[static_cast<size_t>(a)]; }
constexpr int SlotOf(Aspect a) { return AspectRowOf(a).slot; }
constexpr double AngleOf(Aspect a) { return AspectRowOf(a).angle; }
constexpr int DegreesOf(Aspect a) { return AspectRowOf(a).degrees; }
constexpr unsigned char GlyphOf(Aspect a) { return AspectRowOf(a).glyph; }
constexpr int KeyOf(Aspect a) { return AspectRowOf(a).key; }

// The whole degrees of a technique's aspects, in its order.
template <std::size_t N>
constexpr std::array<int, N> DegreesOfAspects(const Aspect (&aspects)[N]) {
  std::array<int, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = DegreesOf(aspects[i]);
  return out;
}

// Whether the aspect is one of declinations (the parallels) rather than of longitudes.
constexpr bool OfDeclinations(Aspect a) { return a == Aspect::Parallel || a == Aspect::Contraparallel; }

// The families aspect lines are drawn, coloured and filtered by; the letter is the family's
// code in the aspect filter.
enum class AspectFamily {
  Conjunction,  // 'O': the conjunction alone
  Harmonious,   // 'E': sextile, trine, semisextile, quincunx
  Tense,        // 'H': square, opposition, semisquare, sesquiquadrate
  Creative,     // 'C': the quintile's: decile, quintile, tridecile, biquintile
  Karmic,       // 'K': the nonagon's: vigintile, novile, binovile, centile
  Septiles,     // '7': the septile
  Parallels,    // 'P': parallel and contraparallel
};

// The family of an aspect.
constexpr AspectFamily FamilyOf(Aspect a) {
  switch (a) {
    case Aspect::Conjunction: return AspectFamily::Conjunction;
    case Aspect::Sextile:
    case Aspect::Trine:
    case Aspect::Semisextile:
    case Aspect::Quincunx: return AspectFamily::Harmonious;
    case Aspect::Square:
    case Aspect::Opposition:
    case Aspect::Semisquare:
    case Aspect::Sesquiquadrate: return AspectFamily::Tense;
    case Aspect::Decile:
    case Aspect::Quintile:
    case Aspect::Tridecile:
    case Aspect::Biquintile: return AspectFamily::Creative;
    case Aspect::Vigintile:
    case Aspect::Novile:
    case Aspect::Binovile:
    case Aspect::Centile: return AspectFamily::Karmic;
    case Aspect::Septile: return AspectFamily::Septiles;
    case Aspect::Parallel:
    case Aspect::Contraparallel: return AspectFamily::Parallels;
  }
  return AspectFamily::Conjunction;
}

// The aspect of an orb column 1..20; none outside.
constexpr std::optional<Aspect> AspectOfSlot(int slot) {
  if (slot < 1 || slot > kAspectCount) return std::nullopt;
  return kAspectRows[static_cast<size_t>(slot - 1)].aspect;
}
// The angle of an orb column (the septile kSeptileAngle); 0 for the parallels and outside.
constexpr double AngleOfSlot(int slot) {
  const std::optional<Aspect> a = AspectOfSlot(slot);
  return a ? AngleOf(*a) : 0;
}
// The aspect of whole degrees 0..180 (51 the septile); none for other numbers. The parallels
// have no degrees.
std::optional<Aspect> AspectOfDegrees(int degrees);
// The arc of an angle written in whole degrees: an aspect's own angle (51 the septile's),
// any other number as it stands.
double ArcOfWrittenDegrees(int degrees);
// The aspect drawn by a glyph; none for any other byte.
std::optional<Aspect> AspectOfGlyph(unsigned char glyph);
// The aspect a planet-table entry starts with: its mark (a glyph, or a minor aspect's
// degrees); none when the entry starts with no aspect's mark.
std::optional<Aspect> AspectOfTableEntry(std::string_view entry);
// The aspect of a line's code for an aspect written by its degrees ('Q' 72°, '7' the septile
// ...); none for any other character.
std::optional<Aspect> AspectOfTextCode(char code);
// The three-character key of the aspect in the aspect-keyed text files (Windows-1251): its
// whole degrees in three places ("000", "051", "180"), "ПРЛ" and "КПР" for the parallels.
std::string AspectKeyCode(Aspect a);

// The glyph of the aspect of whole degrees (its sign ignored) as a character; a blank for
// degrees of no aspect or of one written without a glyph.
char AspectGlyphOfAngle(int degrees);
// The orb column of the aspect of whole degrees 0, 30, 60 ... 51 (the septile); 0 for any
// other number.
int AspectSlotOfAngle(int degrees);

// The names in Windows-1251.
std::string AspectNominative(Aspect a);
std::string AspectPrepositional(Aspect a);
std::string AspectDative(Aspect a);

}  // namespace vm
