#include "interp/aspectcodes.h"

#include "core/cp1251.h"
#include "core/glyphs.h"

namespace vm {

AspectCode AspectCodeOfText(std::string_view entry) {
  switch (AspectGlyphOfText(entry)) {
    case kGlyphConjunction: return {"000", ""};
    case kGlyphSemisextile: return {"030", "060"};
    case kGlyphSextile: return {"060", ""};
    case kGlyphSemisquare: return {"045", "090"};
    case kGlyphSquare: return {"090", ""};
    case kGlyphTrine: return {"120", ""};
    case kGlyphSesquiquadrate: return {"135", "180"};
    case kGlyphQuincunx: return {"150", ""};
    case kGlyphOpposition: return {"180", ""};
    case '2': return {"020", "040"};
    case 'B':
    case kGlyphBinonagon: return {"080", "040"};
    case 'S':
    case kGlyphSentagon: return {"100", "040"};
    case 'D':
    case kGlyphDecile: return {"036", "072"};
    case 'Q':
    case kGlyphQuintile: return {"072", ""};
    case '8':
    case kGlyphTredecile: return {"108", "072"};
    case 'C':
    case kGlyphBiquintile: return {"144", "072"};
    case '7': return {"051", ""};
    case kGlyphParallel: return {Ru("ПРЛ"), "000"};
    case kGlyphContraparallel: return {Ru("КПР"), "000"};
    default: return {"040", ""};  // 'N', the nonagon, or no aspect named
  }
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

std::string AspectNamePrepositionalByAngle(int angle) {
  struct Name {
    int angle;
    const char* text;
  };
  static const Name kNames[] = {
      {0, "соединении"}, {20, "полунонагоне"}, {30, "полусекстиле"}, {36, "дециле"}, {40, "нонагоне"}, {45, "полуквадрате"}, {51, "септиле"}, {60, "секстиле"}, {72, "квинтиле"}, {80, "бинонагоне"}, {90, "квадрате"}, {100, "сентагоне"}, {108, "полутораквинтиле"}, {120, "трине"}, {135, "полутораквадрате"}, {144, "биквинтиле"}, {150, "квинконсе"}, {180, "оппозиции"}};
  for (const Name& n : kNames)
    if (n.angle == angle) return Ru(n.text);
  return {};
}

const std::vector<std::string>& AllAspectCodes() {
  static const std::vector<std::string> kCodes = {
      "000", "030", "060", "045", "090", "120", "135", "150", "180", "020", "040",
      "080", "100", "036", "072", "108", "144", "051", Ru("ПРЛ"), Ru("КПР")};
  return kCodes;
}

const std::vector<std::string>& BaseAspectCodes() {
  static const std::vector<std::string> kCodes = {"000", "060", "090", "120", "150",
                                                  "180", "040", "072", "051"};
  return kCodes;
}

}  // namespace vm
