#include "synastry/synastrytexts.h"

#include "core/aspects.h"
#include "core/chartsex.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/words.h"
#include "interp/interpretationtexts.h"
#include "synastry/mutualaspects.h"
#include "synastry/synastrychart.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace vm {
namespace {

bool isEvent(RecordKind kind) { return !IsPersonRecord(kind); }

// The complement of an aspect code to 180 (the square stays); empty when the aspect has
// none in the search.
std::string complementCode(const std::string& code) {
  static const std::pair<const char*, const char*> kPairs[] = {
      {"108", "072"}, {"080", "100"}, {"144", "036"}, {"036", "144"}, {"072", "108"}, {"100", "080"}, {"060", "120"}, {"120", "060"}, {"030", "150"}, {"150", "030"}, {"045", "135"}, {"135", "045"}, {"090", "090"}};
  for (const auto& [from, to] : kPairs)
    if (code == from) return to;
  return {};
}

std::string fallbackCode(const std::string& code) {
  if (code == "020" || code == "080" || code == "100") return "040";
  if (code == "036" || code == "108" || code == "144") return "072";
  if (code == "030" || code == "060") return "120";
  if (code == "045") return "090";
  if (code == "135") return "180";
  if (code.size() == 3 && !(code[0] >= '0' && code[0] <= '9')) return "000";  // parallels
  return code;
}

int oppositeTextPoint(int n) {
  switch (n) {
    case 11: return 12;
    case 12: return 11;
    case 13: return 15;
    case 15: return 13;
    case 14: return 16;
    case 16: return 14;
    case 17:
    case 18:
    case 19:
    case 20: return n + 4;
    default: return n;
  }
}

bool emptyLine(const std::string& line) { return Trim(line).empty(); }

}  // namespace

SynastryTextKind DeriveSynastryTextKind(RecordKind a, RecordKind b) {
  if (IsPersonRecord(a) && IsPersonRecord(b))
    return SexOf(a) != SexOf(b) ? SynastryTextKind::Love : SynastryTextKind::Business;
  if (IsPersonRecord(a) || IsPersonRecord(b)) return SynastryTextKind::Wedding;
  return SynastryTextKind::None;
}

std::string SynastryTextFile(SynastryTextKind kind) {
  switch (kind) {
    case SynastryTextKind::Love: return "TEXTS\\SYNAST-L.txt";
    case SynastryTextKind::Business: return "TEXTS\\SYNAST-B.txt";
    case SynastryTextKind::Wedding: return "TEXTS\\COMBIN-W.txt";
    case SynastryTextKind::BusinessChart: return "TEXTS\\COMBIN-B.txt";
    case SynastryTextKind::None: break;
  }
  return {};
}

int SynastryTextPoint(int p) {
  static constexpr int kNumbers[36] = {0, 1, 2, 11, 12, 3, 4, 5, 6, 7, 8, 9,
                                       10, 93, 94, 92, 91, 95, 96, 97, 98, 90, 13, 17,
                                       18, 16, 19, 20, 15, 21, 22, 14, 23, 24, 25, 26};
  return p >= 1 && p <= synastryPoint::Last ? kNumbers[p] : 0;
}

int SynastryPointOfLabel(const std::string& label) {
  for (int p = 1; p <= synastryPoint::Last; ++p)
    if (SynastryPointLabel(p) == label) return p;
  return 0;
}

std::optional<SynastryAspectLine> ParseSynastryAspectLine(const std::string& line) {
  // The pass letter, the first label, the aspect, the second label, separated by blanks.
  const size_t a = line.find(' ');
  if (a == std::string::npos || a < 2) return std::nullopt;
  const size_t b = line.find(' ', a + 1);
  if (b == std::string::npos) return std::nullopt;
  SynastryAspectLine out;
  out.first = SynastryPointOfLabel(line.substr(1, a - 1));
  out.aspect = line.substr(a + 1, b - a - 1);
  out.second = SynastryPointOfLabel(Trim(line.substr(b + 1)));
  if (out.first == 0 || out.second == 0 || out.aspect.empty()) return std::nullopt;
  return out;
}

std::string SynastryAspectCode(const std::string& aspect, bool document) {
  // An aspect drawn by its glyph: its key; the parallels in the document's Latin letters or
  // the texts' Cyrillic ones.
  if (aspect.size() == 1)
    if (const std::optional<Aspect> a = AspectOfGlyph(static_cast<unsigned char>(aspect[0]))) {
      if (*a == Aspect::Parallel && document) return "PRL";
      if (*a == Aspect::Contraparallel && document) return "CPR";
      return AspectKeyCode(*a);
    }
  // An aspect in degrees: "20°" .. "144°".
  const std::string digits = aspect.substr(0, aspect.find('\xB0'));
  const long degrees = ToLong(digits, -1);
  if (degrees <= 0) return {};
  std::string code = std::to_string(degrees);
  return code.size() < 3 ? std::string(3 - code.size(), '0') + code : code;
}

std::optional<Lines> FindSynastryParagraph(const Lines& text, int p, const std::string& code, int q) {
  // A parallel is keyed in either spelling: the text files use the Cyrillic one, the
  // document asks with the Latin one; each finds the other.
  std::string other;
  if (code == "PRL") other = Ru("ПРЛ");
  else if (code == "CPR") other = Ru("КПР");
  else if (code == Ru("ПРЛ")) other = "PRL";
  else if (code == Ru("КПР")) other = "CPR";
  const std::string key = TwoDigitText(p) + "." + code + "." + TwoDigitText(q);
  const std::string otherKey = other.empty() ? std::string() : TwoDigitText(p) + "." + other + "." + TwoDigitText(q);
  auto keyedBy = [](const std::string& line, const std::string& k) {
    return !k.empty() && line.size() > k.size() && line.compare(1, k.size(), k) == 0;
  };
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const std::string& line = text[i];
    if (!emptyLine(line) && line[0] == '$') break;
    if (keyedBy(line, key) || keyedBy(line, otherKey)) break;
  }
  if (i >= text.size()) return std::nullopt;
  Lines paragraph;
  for (++i; i < text.size() && !emptyLine(text[i]); ++i) paragraph.push_back(text[i]);
  if (paragraph.empty()) return std::nullopt;
  return paragraph;
}

namespace {

std::optional<Lines> searchParagraph(const Lines& text, const SynastryAspectLine& aspect, RecordKind firstKind,
                                     RecordKind secondKind, SynastryTextKind kind, bool document) {
  int p1 = SynastryTextPoint(aspect.first), p2 = SynastryTextPoint(aspect.second);
  const bool secondFirst = (SexOf(firstKind) == ChartSex::Female && SexOf(secondKind) == ChartSex::Male &&
                            kind == SynastryTextKind::Love) ||
                           isEvent(firstKind);
  // Two charts of one sex have no first partner by nature; the business texts speak of a
  // first and a second partner whoever they are. Both are read in either order before the
  // search falls back to another aspect's paragraph.
  const bool oneSex = IsPersonRecord(firstKind) ? SexOf(firstKind) == SexOf(secondKind) : firstKind == secondKind;
  const bool eitherOrder = oneSex || kind == SynastryTextKind::Business;
  auto lookup = [&](int a, int b, const std::string& code) -> std::optional<Lines> {
    const int x = secondFirst ? b : a, y = secondFirst ? a : b;
    if (auto found = FindSynastryParagraph(text, x, code, y)) return found;
    if (eitherOrder) return FindSynastryParagraph(text, y, code, x);
    return std::nullopt;
  };
  const std::string code = SynastryAspectCode(aspect.aspect, document);
  if (code.empty()) return std::nullopt;
  if (auto found = lookup(p1, p2, code)) return found;
  if (auto found = lookup(p1, p2, fallbackCode(code))) return found;
  const std::string complement = complementCode(code);
  if (complement.empty()) return std::nullopt;
  if (p2 > 10) {
    p2 = oppositeTextPoint(p2);
    if (auto found = lookup(p1, p2, complement)) return found;
  }
  if (p1 > 10) {
    p1 = oppositeTextPoint(p1);
    if (auto found = lookup(p1, p2, complement)) return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Lines> SearchSynastryParagraph(const Lines& text, const SynastryAspectLine& aspect,
                                             RecordKind firstKind, RecordKind secondKind,
                                             SynastryTextKind kind, bool document) {
  auto found = searchParagraph(text, aspect, firstKind, secondKind, kind, document);
  if (!found) return found;
  // A combination speaks of the person of the pair in the words of that person's sex; two
  // persons' texts name each partner themselves.
  const bool combination = kind == SynastryTextKind::Wedding || kind == SynastryTextKind::BusinessChart;
  const ChartSex sex = combination ? SexOf(isEvent(firstKind) ? secondKind : firstKind) : ChartSex::None;
  for (std::string& line : *found) line = ResolveSexForms(line, sex);
  return found;
}

}  // namespace vm
