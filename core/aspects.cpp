/*
 * Finds aspects by scanning the catalogue for degrees, glyph, table mark or text code; the first
 * matching row wins. The arc, glyph and slot helpers build on the degree lookup, each with its own
 * fallback. Names are stored in UTF-8 and converted on return.
 */
#include "core/aspects.h"

#include "core/cp1251.h"

#include <cstdlib>

namespace vm {
std::optional<Aspect> AspectOfDegrees(int degrees) {
  // The parallels also hold 0 degrees; skipping them leaves 0 to the conjunction.
  for (const AspectRow& r : kAspectRows)
    if (!OfDeclinations(r.aspect) && r.degrees == degrees) return r.aspect;
  return std::nullopt;
}

double ArcOfWrittenDegrees(int degrees) {
  const std::optional<Aspect> a = AspectOfDegrees(degrees);
  return a ? AngleOf(*a) : degrees;
}

std::optional<Aspect> AspectOfGlyph(unsigned char glyph) {
  // Vigintile and septile store glyph 0, so a zero byte would otherwise match the vigintile.
  if (glyph == 0) return std::nullopt;
  for (const AspectRow& r : kAspectRows)
    if (r.glyph == glyph) return r.aspect;
  return std::nullopt;
}

std::optional<Aspect> AspectOfTableEntry(std::string_view entry) {
  // Glyph marks are one byte; degree marks end in the degree sign and the blank.
  for (const AspectRow& r : kAspectRows) {
    const std::string_view mark(r.tableMark);
    // Without its trailing blank the square's mark also matches an entry of the bare glyph.
    const std::string_view bare = mark.substr(0, mark.find_last_not_of(' ') + 1);
    if (entry.substr(0, bare.size()) == bare) return r.aspect;
  }
  return std::nullopt;
}

std::optional<Aspect> AspectOfTextCode(char code) {
  if (code == 0) return std::nullopt;
  for (const AspectRow& r : kAspectRows)
    if (r.textCode == code) return r.aspect;
  return std::nullopt;
}

std::string AspectKeyCode(Aspect a) {
  if (a == Aspect::Parallel) return Ru("ПРЛ");
  if (a == Aspect::Contraparallel) return Ru("КПР");
  const std::string digits = std::to_string(DegreesOf(a));
  // Degrees reach at most 180, so the fill never goes negative: 51 gives "051".
  return std::string(3 - digits.size(), '0') + digits;
}

char AspectGlyphOfAngle(int degrees) {
  const std::optional<Aspect> a = AspectOfDegrees(std::abs(degrees));
  return a && GlyphOf(*a) != 0 ? static_cast<char>(GlyphOf(*a)) : ' ';
}

int AspectSlotOfAngle(int degrees) {
  const std::optional<Aspect> a = AspectOfDegrees(degrees);
  // Unlike the glyph lookup, the sign counts here: -90 gives 0.
  return a ? SlotOf(*a) : 0;
}

std::string AspectNominative(Aspect a) { return Ru(AspectRowOf(a).nominative); }
std::string AspectPrepositional(Aspect a) { return Ru(AspectRowOf(a).prepositional); }
std::string AspectDative(Aspect a) { return Ru(AspectRowOf(a).dative); }

}  // namespace vm
