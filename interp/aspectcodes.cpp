#include "interp/aspectcodes.h"

#include "core/aspects.h"
#include "core/cp1251.h"
#include "core/glyphs.h"

namespace vm {

namespace {
// The key tried when an aspect's own finds no paragraph: the minor aspects read their
// family's (the semisextile the sextile's, the semisquare the square's, the sesquiquadrate
// the opposition's, the rarer quintiles the quintile's, the rarer nonagons the nonagon's),
// the parallels the conjunction's; none for the aspects every file keys.
std::string fallbackKey(Aspect a) {
  switch (a) {
    case Aspect::Semisextile: return AspectKeyCode(Aspect::Sextile);
    case Aspect::Semisquare: return AspectKeyCode(Aspect::Square);
    case Aspect::Sesquiquadrate: return AspectKeyCode(Aspect::Opposition);
    case Aspect::Vigintile:
    case Aspect::Binovile:
    case Aspect::Centile: return AspectKeyCode(Aspect::Novile);
    case Aspect::Decile:
    case Aspect::Tridecile:
    case Aspect::Biquintile: return AspectKeyCode(Aspect::Quintile);
    case Aspect::Parallel:
    case Aspect::Contraparallel: return AspectKeyCode(Aspect::Conjunction);
    case Aspect::Conjunction:
    case Aspect::Sextile:
    case Aspect::Square:
    case Aspect::Trine:
    case Aspect::Quincunx:
    case Aspect::Opposition:
    case Aspect::Quintile:
    case Aspect::Novile:
    case Aspect::Septile: return {};
  }
  return {};
}
}  // namespace

AspectCode AspectCodeOfText(std::string_view entry) {
  // AspectGlyphOfText answers a glyph, a line's code of an aspect written by its degrees, or
  // 'N' (the nonagon) when the text names none.
  const int found = AspectGlyphOfText(entry);
  const Aspect a = AspectOfGlyph(static_cast<unsigned char>(found))
                       .value_or(AspectOfTextCode(static_cast<char>(found)).value_or(Aspect::Novile));
  return {AspectKeyCode(a), fallbackKey(a)};
}

char ReceptionLetterOfEntry(std::string_view entry) {
  static const std::string kMark = Ru("ВР-");
  std::size_t at = entry.find(kMark);
  if (at == std::string_view::npos || at + 3 >= entry.size()) return 0;
  char letter = entry[at + 3];
  static const std::string kLetters = Ru("УЭИП");
  return kLetters.find(letter) == std::string::npos ? 0 : letter;
}

AspectCode AspectCodeOfEntry(std::string_view entry) {
  if (entry.find(Ru("ВР")) != std::string_view::npos) {
    char letter = ReceptionLetterOfEntry(entry);
    if (letter != 0) {
      std::string code = Ru("ВР") + std::string(1, letter);
      return {code, code};
    }
  }
  return AspectCodeOfText(entry);
}

ObjectCode PartnerOfEntry(std::string_view entry) {
  ObjectCode code(ObjectCodeOfText(entry, 'N'));
  if (code.value != 0) return code;
  struct Label {
    const char* text;
    ObjectCode code;
  };
  static const Label kLabels[] = {
      {"Aе ", object::Ascendant}, {"MC ", object::Midheaven}, {"Dе ", object::Descendant}, {"IC ", object::ImumCoeli}, {"II ", object::CuspII}, {"III ", object::CuspIII}, {"V ", object::CuspV}, {"VI ", object::CuspVI}, {"VIII ", object::CuspVIII}, {"IX ", object::CuspIX}, {"XI ", object::CuspXI}, {"XII ", object::CuspXII}};
  for (const Label& l : kLabels)
    if (entry.find(Ru(l.text)) != std::string_view::npos) code = l.code;
  return code;
}

std::vector<std::string> RowEntries(std::string_view rowText) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = rowText.find(',', start);
    if (comma == std::string_view::npos) break;
    out.emplace_back(rowText.substr(start, comma - start + 1));
    start = comma + 1;
  }
  return out;
}

const std::vector<std::string>& AllAspectCodes() {
  static const std::vector<std::string> kCodes = [] {
    std::vector<std::string> codes;
    for (const AspectRow& row : kAspectRows) codes.push_back(AspectKeyCode(row.aspect));
    return codes;
  }();
  return kCodes;
}

}  // namespace vm
