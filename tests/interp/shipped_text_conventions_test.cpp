// The shipped interpretation texts against the conventions they are written to.
//
// Aspect paragraphs against their keys (ShippedAspectNames). The program shows a paragraph
// under a heading that names the aspect it found ("Солнце в полуквадрате к Венере"), so the
// first sentence of a paragraph names its key's own aspect and both points and no other
// aspect; the paragraph of the 40° family (code 040: 20°, 40°, 80°, 100°) and of the 72°
// family (072: 36°, 72°, 108°, 144°) is read for every aspect of its family and names none
// of them, only the family ("нонагонного ряда", "квинтильного ряда"). A harmonic a
// paragraph names is the harmonic of every angle that reads it (36° and 108° are of the
// 10th, 20° and 100° of the 18th). And every key the program can ask has its own
// paragraph: an aspect that falls back to another aspect's paragraph (030 to 060, 045 to
// 090, 135 to 180, a parallel to 000) would contradict its heading.
//
// The form of every interpretation file (ShippedTextForms): full sentences (none of one or
// two words), the depth a client document needs (median Russian words per paragraph), and
// one form of address per kind of document: the natal chart, the relocation and the
// synastry speak of the person ("человек", "он"), never "вы"; returns and elections speak
// to the client ("вы") or impersonally, never of "человек".
#include "shippedtexts.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "interp/aspectcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vm {
namespace {

// How the program reads a file's keys.
enum class Reading {
  OneChart,      // a chart's own pairs, either order (Aspects, returns, elections)
  AgainstRadix,  // a return's point first, the radix point second
  Relocation,    // a body first, the Ascendant or MC second
  Synastry,      // the first chart's point first (1..16)
};

struct ShippedFile {
  const char* name;
  Reading reading;
};

void PrintTo(const ShippedFile& f, std::ostream* os) { *os << f.name; }

const ShippedFile kFiles[] = {
    {"Aspects.txt", Reading::OneChart},
    {"sol-asp.txt", Reading::OneChart},
    {"LUN-asp.txt", Reading::OneChart},
    {"Asp-El-M.txt", Reading::OneChart},
    {"Asp-El-B.txt", Reading::OneChart},
    {"Asp-El-R.txt", Reading::OneChart},
    {"s-asp-R.txt", Reading::AgainstRadix},
    {"L-asp-R.txt", Reading::AgainstRadix},
    {"Rel-asp.txt", Reading::Relocation},
    {"SYNAST-L.txt", Reading::Synastry},
    {"SYNAST-B.txt", Reading::Synastry},
    {"COMBIN-W.txt", Reading::Synastry},
    {"COMBIN-B.txt", Reading::Synastry},
};

// ---- words, in lower case Windows-1251 with "ё" read as "е" ----

std::string folded(std::string_view cp1251) {
  std::string s = Cp1251Lower(cp1251);
  for (char& c : s)
    if (static_cast<unsigned char>(c) == 0xB8) c = static_cast<char>(0xE5);  // ё -> е
  return s;
}
std::string word(const char* utf8) { return folded(Ru(utf8)); }

bool isLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0 || c == 0xA8 || c == 0xB8;
}

// A name: a word beginning (a stem) and, when given, the endings the rest of the word may
// be (so that "трин" is not "тринадцать" and the noun "квинтиль" not "квинтильный").
struct Name {
  const char* stem;
  std::vector<const char*> endings;  // empty: any
};

// Whether text (folded) holds the name at the beginning of a word.
bool holds(const std::string& text, const Name& n) {
  const std::string stem = word(n.stem);
  for (std::size_t at = text.find(stem); at != std::string::npos; at = text.find(stem, at + 1)) {
    if (at > 0 && isLetter(static_cast<unsigned char>(text[at - 1]))) continue;
    std::size_t end = at + stem.size();
    while (end < text.size() && isLetter(static_cast<unsigned char>(text[end]))) ++end;
    if (n.endings.empty()) return true;
    const std::string rest = text.substr(at + stem.size(), end - at - stem.size());
    for (const char* e : n.endings)
      if (rest == word(e)) return true;
  }
  return false;
}
bool holdsAny(const std::string& text, const std::vector<Name>& names) {
  return std::any_of(names.begin(), names.end(), [&](const Name& n) { return holds(text, n); });
}

const std::vector<const char*> kNounEndings = {"ь", "я", "ю", "ем", "е", "и", "ей", "ям", "ями", "ях"};
// The noun "нонагон" in its cases, not the adjective "нонагонный".
const std::vector<const char*> kMasculineEndings = {"", "а", "у", "ом", "е", "ы", "ов", "ам", "ами", "ах"};

// The names of each aspect code that has paragraphs of its own.
const std::map<std::string, std::vector<Name>>& aspectNames() {
  static const std::map<std::string, std::vector<Name>> m = {
      {"000", {{"соединени", {}}}},
      {"030", {{"полусекстил", {}}}},
      {"045", {{"полуквадрат", {}}}},
      {"060", {{"секстил", {}}}},
      {"090", {{"квадрат", {}}}},
      {"120", {{"трин", {"", "а", "у", "ом", "е", "ы", "ов", "ам", "ами", "ах"}}}},
      {"135", {{"полутораквадрат", {}}, {"сесквиквадрат", {}}}},
      {"150", {{"квинконс", {}}, {"квиконс", {}}}},
      {"180", {{"оппозици", {}}}},
      {"051", {{"септил", {}}}},
      {Ru("ПРЛ"), {{"параллел", {}}}},
      {Ru("КПР"), {{"контрпараллел", {}}}},
  };
  return m;
}

// Names of single aspects without a code of their own: none may be written anywhere.
const std::vector<Name>& familyMemberNames() {
  static const std::vector<Name> v = {
      {"квинтил", kNounEndings}, {"биквинтил", kNounEndings}, {"полуквинтил", kNounEndings}, {"полутораквинтил", kNounEndings}, {"децил", kNounEndings}, {"тридецил", kNounEndings}, {"нонагон", kMasculineEndings}, {"полунонагон", kMasculineEndings}, {"бинонагон", kMasculineEndings}, {"новил", kNounEndings}, {"биновил", kNounEndings}, {"сентагон", kMasculineEndings}, {"вигинтил", kNounEndings}, {"центил", kNounEndings}};
  return v;
}

// Whether the text names an angle in degrees ("40°", "в 80 градусов").
bool namesDegrees(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) continue;
    std::size_t j = i;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    std::size_t k = j;
    while (k < text.size() && text[k] == ' ') ++k;
    if (k < text.size() && (static_cast<unsigned char>(text[k]) == 0xB0 || text.compare(k, 6, word("градус")) == 0))
      return true;
    i = j;
  }
  return false;
}

// The harmonic of a whole-degree angle: the denominator of its share of the circle (36° is
// 1/10 of it and 108° 3/10, both of the 10th; 72° and 144° of the 5th; 20° and 100° of the
// 18th); 51 stands for the septile, 360/7.
int harmonicOfAngle(int angle) { return angle == 51 ? 7 : 360 / std::gcd(angle, 360); }

// The harmonics a text (folded) names: the ordinal before "гармоник…" ("пятой гармоники",
// "восемнадцатая гармоника").
std::vector<int> harmonicsNamed(const std::string& text) {
  static const std::pair<const char*, int> kOrdinals[] = {
      {"восемнадцат", 18}, {"семнадцат", 17}, {"шестнадцат", 16}, {"пятнадцат", 15}, {"четырнадцат", 14}, {"тринадцат", 13}, {"двенадцат", 12}, {"одиннадцат", 11}, {"десят", 10}, {"девят", 9}, {"восьм", 8}, {"седьм", 7}, {"шест", 6}, {"пят", 5}, {"четверт", 4}, {"трет", 3}, {"втор", 2}, {"перв", 1}};
  std::vector<int> out;
  const std::string harmonic = word("гармоник");
  for (std::size_t at = text.find(harmonic); at != std::string::npos; at = text.find(harmonic, at + 1)) {
    std::size_t end = at;
    while (end > 0 && text[end - 1] == ' ') --end;
    std::size_t begin = end;
    while (begin > 0 && isLetter(static_cast<unsigned char>(text[begin - 1]))) --begin;
    const std::string before = text.substr(begin, end - begin);
    for (const auto& [stem, n] : kOrdinals)
      if (before.compare(0, word(stem).size(), word(stem)) == 0) {
        out.push_back(n);
        break;
      }
  }
  return out;
}

// The names of a point of the aspect numbering.
std::vector<Name> pointNames(int n) {
  const std::vector<const char*> moon = {"а", "ы", "е", "у", "ой", "ою"};
  switch (n) {
    case 1: return {{"солнц", {}}};
    case 2: return {{"лун", moon}};
    case 3: return {{"меркури", {}}};
    case 4: return {{"венер", {}}};
    case 5: return {{"марс", {}}};
    case 6: return {{"юпитер", {}}};
    case 7: return {{"сатурн", {}}};
    case 8: return {{"уран", {}}};
    case 9: return {{"нептун", {}}};
    case 10: return {{"плутон", {}}};
    // The axis of the nodes ("к оси узлов") names both.
    case 11: return {{"северн", {}}, {"восходящ", {}}, {"раху", {}}, {"узлов", {""}}};
    case 12: return {{"южн", {}}, {"нисходящ", {}}, {"кету", {}}, {"узлов", {""}}};
    case 13: return {{"асцендент", {}}};
    case 14: return {{"mc", {""}}, {"середин", {}}, {"зенит", {}}};
    case 15: return {{"десцендент", {}}};
    case 16: return {{"ic", {""}}, {"надир", {}}, {"глубин", {}}};
    case 90: return {{"парс", {}}, {"фортун", {}}};
    case 91: return {{"селен", {}}, {"бел", {"ая", "ой", "ую"}}};
    case 92: return {{"лилит", {}}, {"черн", {"ая", "ой", "ую"}}};
    case 93: return {{"хирон", {}}};
    case 94: return {{"прозерпин", {}}};
    default: break;
  }
  // The cusps II, III, V, VI, VIII, IX, XI, XII: the numeral or the ordinal of the house.
  static const std::map<int, std::pair<const char*, const char*>> kCusps = {
      {17, {"ii", "втор"}}, {18, {"iii", "трет"}}, {19, {"v", "пят"}}, {20, {"vi", "шест"}}, {21, {"viii", "восьм"}}, {22, {"ix", "девят"}}, {23, {"xi", "одиннадцат"}}, {24, {"xii", "двенадцат"}}};
  auto it = kCusps.find(n);
  if (it == kCusps.end()) return {};
  return {{it->second.first, {""}}, {it->second.second, {}}};
}

// The first sentence of a paragraph: up to the first '.', '!', '?' or '…' before a blank or
// the end.
std::string firstSentence(const std::string& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if ((c == '.' || c == '!' || c == '?' || c == 0x85) && (i + 1 == p.size() || p[i + 1] == ' '))
      return p.substr(0, i + 1);
  }
  return p;
}

// ---- the files ----

struct Paragraph {
  int p = 0, q = 0;
  std::string code;  // Windows-1251; "PRL" and "CPR" read as "ПРЛ" and "КПР"
  std::string keyLine, text;
};

// Key lines hold "PP.CCC.QQ" from column 2 ('[' or '#' in column 1); the paragraph runs to
// the next blank or key line.
std::vector<Paragraph> aspectParagraphs(const Lines& l) {
  std::vector<Paragraph> out;
  for (std::size_t i = 0; i < l.size(); ++i) {
    const std::string& s = l[i];
    if (s.size() < 10 || (s[0] != '[' && s[0] != '#') || s[3] != '.' || s[7] != '.') continue;
    if (!std::isdigit(static_cast<unsigned char>(s[1])) || !std::isdigit(static_cast<unsigned char>(s[8]))) continue;
    Paragraph p;
    p.p = std::stoi(s.substr(1, 2));
    p.q = std::stoi(s.substr(8, 2));
    p.code = s.substr(4, 3);
    if (p.code == "PRL") p.code = Ru("ПРЛ");
    if (p.code == "CPR") p.code = Ru("КПР");
    p.keyLine = s.substr(0, 10);
    for (std::size_t j = i + 1; j < l.size() && !IsBlankTextLine(l[j]) && l[j][0] != '[' && l[j][0] != '#'; ++j)
      p.text += (p.text.empty() ? "" : " ") + l[j];
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<int> anglesReading(const std::string& code);

// What is wrong with one paragraph, empty when nothing.
std::string problemOf(const Paragraph& para) {
  const std::string all = folded(para.text);
  const std::string first = folded(firstSentence(para.text));
  if (all.empty()) return "no paragraph";
  const auto& names = aspectNames();
  const bool family = para.code == "040" || para.code == "072";
  const bool reception = para.code.compare(0, 2, Ru("ВР")) == 0;
  if (holdsAny(all, familyMemberNames()) || (family && namesDegrees(all)))
    return "names a single aspect of a family";
  if (holds(all, {"квиконс", {}})) return "writes \"квиконс\" for \"квинконс\"";
  // "текст квадрата", "(как соединение)": a paragraph standing in for another aspect.
  for (const char* lead : {"текст ", "(как "})
    for (const auto& [code, list] : names)
      for (const Name& n : list)
        if (all.find(word(lead) + word(n.stem)) != std::string::npos)
          return "stands in for another aspect (\"" + std::string(lead) + n.stem + "\")";
  for (const auto& [code, list] : names) {
    if (code == para.code) continue;
    // The contraparallel holds "параллел" only inside its own word, which holds() skips.
    if (holdsAny(first, list)) return "the first sentence names " + Utf8FromCp1251(code).utf8();
  }
  for (int n : harmonicsNamed(all)) {
    const std::vector<int> readers = anglesReading(para.code);
    if (readers.empty()) return "names the harmonic " + std::to_string(n) + " but is read for no angle";
    for (int angle : readers)
      if (harmonicOfAngle(angle) != n)
        return "names the harmonic " + std::to_string(n) + ", read for " + std::to_string(angle) + "° of the harmonic " +
               std::to_string(harmonicOfAngle(angle));
  }
  if (family) {
    const char* own = para.code == "040" ? "нонагонного ряд" : "квинтильного ряд";
    if (first.find(word(own)) == std::string::npos) return std::string("the first sentence does not say \"") + own + "\"";
  } else if (reception) {
    static const std::map<std::string, const char*> kKinds = {
        {Ru("ВРУ"), "управлени"}, {Ru("ВРЭ"), "экзальтаци"}, {Ru("ВРИ"), "изгнани"}, {Ru("ВРП"), "падени"}};
    auto kind = kKinds.find(para.code);
    if (first.find(word("рецепци")) == std::string::npos || kind == kKinds.end() ||
        first.find(word(kind->second)) == std::string::npos)
      return "the first sentence does not name the reception";
  } else {
    auto own = names.find(para.code);
    if (own == names.end()) return "a code without paragraphs of its own";
    if (!holdsAny(first, own->second)) return "the first sentence does not name its aspect";
  }
  for (int n : {para.p, para.q}) {
    const std::vector<Name> point = pointNames(n);
    if (point.empty()) return "an unknown point " + std::to_string(n);
    if (!holdsAny(first, point)) return "the first sentence does not name point " + std::to_string(n);
  }
  return {};
}

// ---- the keys the program can ask ----

bool hasDeclination(int n) { return (n >= 1 && n <= 12) || (n >= 91 && n <= 94); }
bool isCusp(int n) { return n >= 13 && n <= 24; }
// Pairs that stand in one relation in every chart: no aspect.
bool never(int a, int b) {
  std::pair<int, int> p = {std::min(a, b), std::max(a, b)};
  return p == std::pair{11, 12} || p == std::pair{13, 15} || p == std::pair{14, 16};
}

// The entries of the planet table's angles as the row builder writes them, each read by the
// program's own AspectCodeOfText: its code and the code it falls back to.
struct AngleEntry {
  int angle;
  std::string entry;
};
const std::vector<AngleEntry>& angleEntries() {
  static const std::vector<AngleEntry> v = {
      {0, std::string(1, char(kGlyphConjunction))}, {20, "20\xB0 "}, {30, std::string(1, char(kGlyphSemisextile))}, {36, "36\xB0 "}, {40, "40\xB0 "}, {45, std::string(1, char(kGlyphSemisquare))}, {51, "51\xB0 "}, {60, std::string(1, char(kGlyphSextile))}, {72, "72\xB0 "}, {80, "80\xB0 "}, {90, std::string(1, char(kGlyphSquare)) + " "}, {100, "100\xB0 "}, {108, "108\xB0 "}, {120, std::string(1, char(kGlyphTrine))}, {135, std::string(1, char(kGlyphSesquiquadrate))}, {144, "144\xB0 "}, {150, std::string(1, char(kGlyphQuincunx))}, {180, std::string(1, char(kGlyphOpposition))}};
  return v;
}

// The angles that read a code's paragraph: its own, and the family's for the 040 and 072
// paragraphs (20°, 40°, 80°, 100° and 36°, 72°, 108°, 144°); none for a parallel.
std::vector<int> anglesReading(const std::string& code) {
  std::vector<int> out;
  for (const AngleEntry& e : angleEntries()) {
    const AspectCode c = AspectCodeOfText(e.entry);
    if (c.code == code || (c.fallback == code && (code == "040" || code == "072"))) out.push_back(e.angle);
  }
  return out;
}

// The largest angle a pair forms within one chart: Mercury and Venus stay near the Sun
// (their largest elongation and an orb).
int reachLimit(int a, int b) {
  const std::pair<int, int> p = {std::min(a, b), std::max(a, b)};
  if (p == std::pair{1, 3}) return 31;
  if (p == std::pair{1, 4}) return 50;
  if (p == std::pair{3, 4}) return 79;
  return 180;
}

// The codes a pair answers with its own paragraph, within reach: every pair has its own
// 030, 045, 135 (they would fall back to the sextile, square or opposition); the rarer
// minors read their family's paragraph.
std::vector<std::string> requiredCodes(int a, int b, bool oneChart, bool parallels) {
  const int limit = oneChart ? reachLimit(a, b) : 180;
  std::vector<std::string> out;
  for (const AngleEntry& e : angleEntries()) {
    if (e.angle > limit) continue;
    const AspectCode c = AspectCodeOfText(e.entry);
    std::string code = c.code;
    if (c.fallback == "040" || c.fallback == "072") code = c.fallback;  // the family's paragraph
    if (std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
  }
  if (parallels && hasDeclination(a) && hasDeclination(b))
    for (unsigned char g : {kGlyphParallel, kGlyphContraparallel}) out.push_back(AspectCodeOfText(std::string(1, char(g))).code);
  return out;
}

struct Wanted {
  int p, q;
  std::string code;
  bool eitherOrder;
};

std::vector<Wanted> wantedKeys(Reading r) {
  std::vector<int> bodies = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 90, 91, 92, 93, 94};
  std::vector<int> points = bodies;
  for (int c = 13; c <= 24; ++c) points.push_back(c);
  std::vector<Wanted> out;
  auto add = [&](int a, int b, bool oneChart, bool parallels, bool either) {
    for (const std::string& code : requiredCodes(a, b, oneChart, parallels)) out.push_back({a, b, code, either});
  };
  switch (r) {
    case Reading::OneChart:
      for (int a : points)
        for (int b : points) {
          if (a >= b || never(a, b)) continue;
          if (isCusp(a) && isCusp(b) && !(a == 13 && b != 14)) continue;
          add(a, b, true, true, true);
        }
      break;
    case Reading::AgainstRadix:
      for (int a : points)
        for (int b : points) {
          const std::pair<int, int> p = {std::min(a, b), std::max(a, b)};
          if (p == std::pair{11, 12} || p == std::pair{13, 14}) continue;
          if (isCusp(a) && isCusp(b) && a != 13 && b != 13) continue;
          add(a, b, false, false, false);
        }
      break;
    case Reading::Relocation:
      for (int a : bodies)
        for (int b : {13, 14}) add(a, b, false, false, false);
      break;
    case Reading::Synastry:
      // Every angle of the sheet between the points 1..16 of two charts, in both orders;
      // the parallels of the bodies 1..12.
      for (int a = 1; a <= 16; ++a)
        for (int b = 1; b <= 16; ++b) add(a, b, false, true, false);
      break;
  }
  return out;
}

std::string keyOf(int p, const std::string& code, int q) {
  return TwoDigitText(p) + "." + code + "." + TwoDigitText(q);
}

class ShippedAspectNames : public ::testing::TestWithParam<ShippedFile> {};

TEST_P(ShippedAspectNames, FirstSentencesNameTheirKeysAndEveryKeyIsThere) {
  const ShippedFile f = GetParam();
  const std::filesystem::path path = ProgramFolder::resolveUnder(test::kShippedData, std::string("TEXTS\\") + f.name);
  const auto lines = ReadLines(path);
  ASSERT_TRUE(lines) << f.name << " is not shipped";
  const std::vector<Paragraph> paragraphs = aspectParagraphs(*lines);
  ASSERT_FALSE(paragraphs.empty()) << f.name;

  std::vector<std::string> problems;
  std::set<std::string> present;
  const bool oneChart = f.reading == Reading::OneChart;
  for (const Paragraph& p : paragraphs) {
    present.insert(keyOf(p.p, p.code, p.q));
    std::string problem = problemOf(p);
    // Keys no chart can ask for: a pair opposite in every chart, an angle out of reach.
    if (problem.empty() && oneChart && never(p.p, p.q)) problem = "no aspect: the pair stands opposite in every chart";
    if (problem.empty() && oneChart && std::isdigit(static_cast<unsigned char>(p.code[0]))) {
      // A family paragraph is read from its smallest angle on (20°, 36°).
      const int angle = p.code == "040" ? 20 : p.code == "072" ? 36
                                                               : std::stoi(p.code);
      if (angle > reachLimit(p.p, p.q)) problem = "out of reach: the pair never stands this far apart in one chart";
    }
    if (!problem.empty()) problems.push_back(Utf8FromCp1251(p.keyLine).utf8() + ": " + problem);
  }
  std::vector<std::string> missing;
  for (const Wanted& w : wantedKeys(f.reading))
    if (!present.count(keyOf(w.p, w.code, w.q)) && !(w.eitherOrder && present.count(keyOf(w.q, w.code, w.p))))
      missing.push_back(Utf8FromCp1251(keyOf(w.p, w.code, w.q)).utf8());

  auto listed = [](const std::vector<std::string>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size() && i < 30; ++i) s += "\n  " + v[i];
    return v.size() > 30 ? s + "\n  ..." : s;
  };
  const std::string report = std::string(f.name) + ": " + std::to_string(problems.size()) +
                             " paragraphs at odds with their keys, " + std::to_string(missing.size()) +
                             " keys without a paragraph" + listed(problems) + listed(missing);
  EXPECT_TRUE(problems.empty() && missing.empty()) << report;
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedAspectNames, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<ShippedFile>& i) {
                           std::string n = i.param.name;
                           std::replace_if(
                               n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return n;
                         });

// ---- the form of the files ----

enum class Address {
  Person,  // "человек", "он": natal, relocation, synastry
  Client,  // "вы" or impersonal: returns, elections
};

struct FormRule {
  const char* name;
  Address address;
  int medianWords;     // the depth a paragraph needs (0: not measured)
  bool fullSentences;  // every sentence says something whole (no "Перемены.")
};

// The files a client reads as a description of the person or of a return's themes carry the
// depth, and so do the aspects of both returns to the radix, the lunar return's own aspects, the
// wedding and business elections' aspects and the forms of the equatorial arcs; the other aspect
// files of returns, elections and synastry are held to their form only (each its own aspect, one
// form of address, whole sentences).
const FormRule kForms[] = {
    {"P-SG-HS.txt", Address::Person, 80, true},
    {"H-Sign.txt", Address::Person, 50, true},
    {"Stars.txt", Address::Person, 50, true},
    {"Aspects.txt", Address::Person, 40, true},
    {"DEGREE-R.txt", Address::Person, 0, false},
    {"DEGREE-A.txt", Address::Person, 0, false},
    {"P-Rel-Hs.txt", Address::Person, 30, true},
    {"Rel-asp.txt", Address::Person, 30, true},
    {"Rel-midp.txt", Address::Person, 30, true},
    {"sol-asp.txt", Address::Client, 0, true},
    {"LUN-asp.txt", Address::Client, 30, true},
    {"s-asp-R.txt", Address::Client, 30, true},
    {"L-asp-R.txt", Address::Client, 30, true},
    {"HS-SOL-R.txt", Address::Client, 30, true},
    {"HS-LUN-R.txt", Address::Client, 30, true},
    {"SOL-P-HR.txt", Address::Client, 30, true},
    {"LUN-P-HR.txt", Address::Client, 30, true},
    {"SOL-P-HS.txt", Address::Client, 30, true},
    {"LUN-P-HS.txt", Address::Client, 30, true},
    {"Asp-El-M.txt", Address::Client, 30, true},
    {"Asp-El-B.txt", Address::Client, 30, true},
    {"Asp-El-R.txt", Address::Client, 30, true},
    {"SYNAST-L.txt", Address::Person, 0, true},
    {"SYNAST-B.txt", Address::Person, 0, true},
    {"COMBIN-W.txt", Address::Person, 30, true},
    {"COMBIN-B.txt", Address::Person, 0, true},
    // The forms of an equatorial arc, read in the forecasts: whole sentences, impersonal.
    {"E-arcs.txt", Address::Client, 30, true},
};

void PrintTo(const FormRule& f, std::ostream* os) { *os << f.name; }

// The paragraphs of a keyed file: the lines after a key line ('[', '$' or '#' in column 1)
// up to a blank or key line, joined; a title before the first key line is no paragraph.
std::vector<std::pair<std::string, std::string>> keyedParagraphs(const Lines& l) {
  std::vector<std::pair<std::string, std::string>> out;  // key line, text
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (l[i].empty() || (l[i][0] != '[' && l[i][0] != '$' && l[i][0] != '#')) continue;
    std::string text;
    for (std::size_t j = i + 1; j < l.size() && !IsBlankTextLine(l[j]) && std::string_view("[$#").find(l[j][0]) == std::string_view::npos; ++j)
      text += (text.empty() ? "" : " ") + l[j];
    const std::size_t close = l[i].find(']');
    if (!text.empty()) out.emplace_back(l[i].substr(0, close == std::string::npos ? 12 : close + 1), text);
  }
  return out;
}

bool isCyrillic(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

// The Russian words of a text, in lower case.
std::vector<std::string> russianWords(const std::string& text) {
  std::vector<std::string> out;
  std::string w;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    const bool hyphenInside = c == '-' && !w.empty() && i + 1 < text.size() && isCyrillic(static_cast<unsigned char>(text[i + 1]));
    if (isCyrillic(c) || hyphenInside) {
      w += static_cast<char>(c);
    } else if (!w.empty()) {
      out.push_back(folded(w));
      w.clear();
    }
  }
  return out;
}

std::vector<std::string> sentencesOf(const std::string& p) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if ((c == '.' || c == '!' || c == '?' || c == 0x85) && (i + 1 == p.size() || p[i + 1] == ' ')) {
      out.push_back(p.substr(from, i + 1 - from));
      from = i + 2;
    }
  }
  if (from < p.size()) out.push_back(p.substr(from));
  return out;
}

bool anyOf(const std::vector<std::string>& words, const std::vector<const char*>& forms) {
  for (const char* f : forms)
    if (std::find(words.begin(), words.end(), word(f)) != words.end()) return true;
  return false;
}

// The first run of words that a line (a paragraph as one client reads it) holds twice, empty
// when none: a paragraph that says the same thing twice in the same words. A run is five words,
// or three of which two are words of five letters or more («а знания окупаются… а знания
// окупаются быстрее вложений»), the two places not overlapping and after the first sentence,
// which names the aspect and its theme for the others to take up.
std::string repeatedRun(const std::string& line) {
  const std::vector<std::string> words = russianWords(line);
  const std::vector<std::string> sentences = sentencesOf(line);
  const std::size_t firstSentence = sentences.empty() ? 0 : russianWords(sentences.front()).size();
  const auto runAt = [&](std::size_t i, std::size_t n) {
    std::string run = words[i];
    for (std::size_t k = 1; k < n; ++k) run += " " + words[i + k];
    return run;
  };
  const auto longWord = [](const std::string& w) { return w.size() >= 5; };  // Windows-1251: a byte a letter
  std::map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i + 3 <= words.size(); ++i) {
    if (i + 5 <= words.size())
      if (const auto [at, added] = seen.emplace(runAt(i, 5), i); !added) return at->first;
    if (i < firstSentence || longWord(words[i]) + longWord(words[i + 1]) + longWord(words[i + 2]) < 2) continue;
    const auto [at, added] = seen.emplace(runAt(i, 3), i);
    if (!added && at->second + 3 <= i) return at->first;
  }
  return {};
}

// Files with paragraphs that still say a thing twice, mended by hand one by one (the count of
// such paragraphs; lower it as they are mended, remove the line at 0).
const std::map<std::string, std::size_t> kRestatedNotYetMended = {
#include "restated_known.inc"
};

class ShippedTextForms : public ::testing::TestWithParam<FormRule> {};

TEST_P(ShippedTextForms, FullSentencesDepthAndOneFormOfAddress) {
  const FormRule f = GetParam();
  const auto lines = ReadLines(ProgramFolder::resolveUnder(test::kShippedData, std::string("TEXTS\\") + f.name));
  ASSERT_TRUE(lines) << f.name << " is not shipped";
  const auto paragraphs = keyedParagraphs(*lines);
  ASSERT_FALSE(paragraphs.empty()) << f.name;
  static const std::vector<const char*> kYou = {"вы", "вас", "вам", "вами", "ваш", "ваша", "ваше", "ваши", "вашего",
                                                "вашей", "вашему", "вашим", "ваших", "вашими", "вашу", "вашем"};
  static const std::vector<const char*> kPerson = {"человек", "человека", "человеку", "человеком", "человеке"};
  std::vector<std::string> problems;
  std::vector<std::size_t> counts;
  for (const auto& [key, text] : paragraphs) {
    const std::vector<std::string> words = russianWords(text);
    counts.push_back(words.size());
    if (f.address == Address::Person && anyOf(words, kYou))
      problems.push_back(Utf8FromCp1251(key).utf8() + ": speaks to the reader as «вы»; this document speaks of the person");
    if (f.address == Address::Client && anyOf(words, kPerson))
      problems.push_back(Utf8FromCp1251(key).utf8() + ": speaks of «человек»; this document speaks to the client as «вы»");
    if (!f.fullSentences) continue;
    for (const std::string& s : sentencesOf(text)) {
      const std::size_t n = russianWords(s).size();
      if (n >= 1 && n <= 2) {
        problems.push_back(Utf8FromCp1251(key).utf8() + ": a clipped sentence \"" + Utf8FromCp1251(s).utf8() + "\"");
        break;
      }
    }
  }
  std::vector<std::string> restated;
  for (const std::string& line : *lines)
    if (const std::string run = repeatedRun(line); !run.empty())
      restated.push_back("a paragraph says «" + Utf8FromCp1251(run).utf8() + "» twice: " + Utf8FromCp1251(line).utf8());
  const auto known = kRestatedNotYetMended.find(f.name);
  const std::size_t allowed = known == kRestatedNotYetMended.end() ? 0 : known->second;
  if (restated.size() > allowed) problems.insert(problems.end(), restated.begin(), restated.end());
  if (restated.size() < allowed)
    std::printf("%s says %zu things twice, fewer than the %zu listed: lower its count\n", f.name, restated.size(),
                allowed);
  std::sort(counts.begin(), counts.end());
  const double median = counts.size() % 2 ? counts[counts.size() / 2]
                                          : (counts[counts.size() / 2 - 1] + counts[counts.size() / 2]) / 2.0;
  if (f.medianWords > 0 && median < f.medianWords)
    problems.insert(problems.begin(), std::string(f.name) + ": a median of " + std::to_string(std::lround(median)) +
                                          " Russian words per paragraph; at least " + std::to_string(f.medianWords) +
                                          " are needed");
  std::string report = std::string(f.name) + ": " + std::to_string(problems.size()) + " problems";
  for (std::size_t i = 0; i < problems.size() && i < 30; ++i) report += "\n  " + problems[i];
  EXPECT_TRUE(problems.empty()) << report;
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedTextForms, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<FormRule>& i) {
                           std::string n = i.param.name;
                           std::replace_if(
                               n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return n;
                         });

// Words are runs of Russian letters (a hyphen inside a word keeps it whole); sentences end
// at '.', '!', '?' or '…' before a blank.
TEST(ShippedTextForms, WordsAndSentencesOfAParagraph) {
  const std::string p = Ru("Марс в X доме (по-своему) даёт 2 пути. Перемены. Так ли это?");
  EXPECT_EQ(russianWords(p).size(), 10u);  // not "X" nor "2"
  const std::vector<std::string> s = sentencesOf(p);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(russianWords(s[1]).size(), 1u);  // a clipped sentence
  EXPECT_EQ(Utf8FromCp1251(s[2]).utf8(), "Так ли это?");
  EXPECT_TRUE(anyOf(russianWords(Ru("Вам стоит подождать.")), {"вы", "вам"}));
  EXPECT_FALSE(anyOf(russianWords(Ru("Человечество растёт.")), {"человек"}));
  const std::string twice = Ru("Покупки удаются, а знания окупаются быстрее вложений. Удачные покупки радуют, а знания окупаются быстрее вложений.");
  EXPECT_EQ(Utf8FromCp1251(repeatedRun(twice)).utf8(), "а знания окупаются быстрее вложений");
  EXPECT_EQ(repeatedRun(Ru("Покупки удаются, а знания окупаются быстрее вложений. Удачные покупки радуют.")), "");
}

// The relocation midpoints: every first sentence names its midpoint and angle up to «этого
// места», and what follows is the paragraph's own opening. Within one aspect no word may open
// more than a fifth of the first sentences after that naming, nor of the second sentences: a
// group where most paragraphs start alike reads as a form letter.
struct CrowdedOpening {
  std::string group, which, word;
  int count = 0, of = 0;
};

std::vector<CrowdedOpening> crowdedOpenings(const std::vector<std::pair<std::string, std::string>>& paragraphs) {
  const std::string naming = Ru("этого места");
  std::map<std::string, std::map<std::string, int>> first, second;  // group -> word -> paragraphs
  std::map<std::string, int> sizes;
  for (const auto& [key, text] : paragraphs) {
    const std::string group = key.size() >= 10 ? key.substr(7, 3) : key;
    ++sizes[group];
    const std::vector<std::string> s = sentencesOf(text);
    const std::size_t at = s.empty() ? std::string::npos : s[0].find(naming);
    const std::vector<std::string> opening = russianWords(at == std::string::npos ? s.empty() ? "" : s[0] : s[0].substr(at + naming.size()));
    if (!opening.empty()) ++first[group][opening.front()];
    const std::vector<std::string> next = s.size() > 1 ? russianWords(s[1]) : std::vector<std::string>{};
    if (!next.empty()) ++second[group][next.front()];
  }
  std::vector<CrowdedOpening> out;
  for (const auto& [which, counts] : {std::pair{"first", &first}, std::pair{"second", &second}})
    for (const auto& [group, words] : *counts)
      for (const auto& [w, n] : words)
        if (n * 5 > sizes[group]) out.push_back({group, which, w, n, sizes[group]});
  return out;
}

TEST(ShippedTextForms, RelocationMidpointOpeningsVaryWithinEachAspect) {
  const auto lines = ReadLines(ProgramFolder::resolveUnder(test::kShippedData, "TEXTS\\Rel-midp.txt"));
  ASSERT_TRUE(lines) << "Rel-midp.txt is not shipped";
  const auto paragraphs = keyedParagraphs(*lines);
  ASSERT_EQ(paragraphs.size(), 1080u);  // 45 midpoints on two angles in twelve aspects
  for (const CrowdedOpening& c : crowdedOpenings(paragraphs))
    ADD_FAILURE() << "aspect " << c.group << ": " << c.count << " of " << c.of << " " << c.which << " sentences open with «"
                  << Utf8FromCp1251(c.word).utf8() << "»";
}

// The same check on a group of six: two opening alike are more than a fifth, in either
// sentence; the naming before «этого места» does not count.
TEST(ShippedTextForms, CrowdedOpeningsOfASmallGroup) {
  auto group = [](std::vector<const char*> texts) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const char* t : texts) out.emplace_back("[01.02.051.13]", Ru(t));
    return out;
  };
  const auto alike = crowdedOpenings(group({"Мидпойнт этого места связывает А. Один.", "Мидпойнт этого места связывает Б. Два.",
                                            "Мидпойнт этого места дарит В. Три.", "Мидпойнт этого места будит Г. Четыре.",
                                            "Мидпойнт этого места ведёт Д. Пять.", "Мидпойнт этого места зовёт Е. Шесть."}));
  ASSERT_EQ(alike.size(), 1u);
  EXPECT_EQ(Utf8FromCp1251(alike[0].word).utf8(), "связывает");
  EXPECT_EQ(alike[0].which, "first");
  EXPECT_EQ(alike[0].count, 2);
  const auto second = crowdedOpenings(group({"Мидпойнт этого места зовёт А. Такая встреча.", "Мидпойнт этого места ведёт Б. Такая работа.",
                                             "Мидпойнт этого места дарит В. Три.", "Мидпойнт этого места будит Г. Четыре.",
                                             "Мидпойнт этого места несёт Д. Пять.", "Мидпойнт этого места шлёт Е. Шесть."}));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].which, "second");
}

// The checks themselves, on paragraphs written for the purpose.
TEST(ShippedAspectNames, ProblemsOfSmallParagraphs) {
  struct Case {
    const char* key;   // "PP.CCC.QQ"
    const char* text;  // UTF-8
    bool sound;
  };
  const Case cases[] = {
      {"01.045.04", "Полуквадрат Солнца и Венеры делает вкус требовательным. Человек ищет красоту.", true},
      {"01.090.04", "Полуквадрат Солнца и Венеры (текст квадрата) делает вкус требовательным.", false},
      {"01.ПРЛ.02", "Соединение Солнца с Луной даёт цельность.", false},
      {"01.КПР.02", "Контрпараллель Солнца и Луны разводит волю и чувства по разные стороны.", true},
      {"01.ПРЛ.02", "Параллель Солнца и Луны по склонению соединяет волю и чувство в одно целое.", true},
      {"01.ПРЛ.02", "Солнце в параллели к Луне сливает волю и чувство, как соединение.", false},
      {"02.120.05", "Трин Луны и Марса наполняет чувства смелостью.", true},
      {"02.120.05", "Луна и Марс в тринадцатом году жизни сходятся.", false},
      {"01.040.02", "Аспект нонагонного ряда между Солнцем и Луной связывает волю с тихой зрелостью.", true},
      {"01.040.02", "Нонагон Солнца и Луны связывает волю с тихой зрелостью.", false},
      {"01.072.02", "Аспект квинтильного ряда Солнца и Луны, творческий по природе, дарит талант.", true},
      {"01.072.02", "Аспект квинтильного ряда Солнца и Луны дарит талант, как биквинтиль.", false},
      {"01.040.02", "Аспект нонагонного ряда между Солнцем и Луной, аспект в 40°, зреет.", false},
      // The family paragraphs are read for 36° and 108° (the 10th harmonic), 20° and 100°
      // (the 18th): the 5th or the 9th is wrong for them.
      {"01.072.02", "Аспект пятой гармоники Солнца и Луны дарит талант.", false},
      {"01.040.02", "Аспект девятой гармоники между Солнцем и Луной связывает волю с тихой зрелостью.", false},
      {"01.072.02", "Аспект квинтильного ряда Солнца и Луны дарит талант пятой гармоники.", false},
      {"01.040.02", "Аспект нонагонного ряда Солнца и Луны, как всё в восемнадцатой гармонике, тонок.", false},
      {"01.090.02", "Квадрат Солнца и Луны, аспект четвёртой гармоники, требует усилий.", true},
      {"01.090.02", "Квадрат Солнца и Луны, аспект восьмой гармоники, требует усилий.", false},
      {"01.135.02", "Полутораквадрат Солнца и Луны, аспект восьмой гармоники, требует усилий.", true},
      {"01.ПРЛ.02", "Параллель Солнца и Луны по склонению, будто аспект первой гармоники, сливает волю и чувство.", false},
      {"03.150.07", "Квиконс Меркурия и Сатурна требует осторожных слов.", false},
      {"03.150.07", "Квинконс Меркурия и Сатурна требует осторожных слов.", true},
      {"03.150.07", "Квинконс Меркурия и Юпитера требует осторожных слов.", false},
      {"11.000.13", "Соединение Северного Узла с Асцендентом ведёт человека навстречу людям.", true},
      {"11.000.13", "Северный Узел на Асценденте ведёт человека навстречу людям.", false},
      {"12.090.14", "Квадрат Южного Узла к MC тянет назад, к прежним привычкам.", true},
      {"02.000.11", "Соединение Луны с Северным Лунным Узлом связывает чувства с задачей жизни.", true},
      {"02.000.11", "Соединение Лунного Узла с Асцендентом связывает чувства с задачей жизни.", false},
      {"13.060.18", "Секстиль Асцендента к куспиду III дома облегчает общение.", true},
      {"01.ВРЭ.02", "Взаимная рецепция Солнца и Луны по экзальтации возвышает обоих.", true},
      {"01.ВРЭ.02", "Взаимная рецепция Солнца и Луны по управлению возвышает обоих.", false},
  };
  for (const Case& c : cases) {
    const std::string k = Ru(c.key);
    Paragraph p;
    p.p = std::stoi(k.substr(0, 2));
    p.q = std::stoi(k.substr(7, 2));
    p.code = k.substr(3, 3);
    p.keyLine = "[" + k;
    p.text = Ru(c.text);
    EXPECT_EQ(problemOf(p).empty(), c.sound) << c.key << " " << c.text << ": " << problemOf(p);
  }
}

// What the program can ask: within one chart Sun-Mercury reaches 000, 030, the 40° family
// and the parallels, never a sextile; the parallels only between bodies with a declination;
// the Ascendant and Descendant form no aspect; Chiron has its own minors like the Sun.
TEST(ShippedAspectNames, KeysTheProgramCanAsk) {
  auto codes = [](int a, int b, bool oneChart, bool parallels) {
    std::string s;
    for (const std::string& c : requiredCodes(a, b, oneChart, parallels)) s += (s.empty() ? "" : " ") + Utf8FromCp1251(c).utf8();
    return s;
  };
  EXPECT_EQ(codes(1, 3, true, true), "000 040 030 ПРЛ КПР");
  EXPECT_EQ(codes(1, 4, true, true), "000 040 030 072 045 ПРЛ КПР");
  EXPECT_EQ(codes(3, 4, true, true), "000 040 030 072 045 051 060 ПРЛ КПР");
  EXPECT_EQ(codes(1, 3, false, false), "000 040 030 072 045 051 060 090 120 135 150 180");
  EXPECT_EQ(codes(1, 93, true, true), "000 040 030 072 045 051 060 090 120 135 150 180 ПРЛ КПР");
  EXPECT_EQ(codes(1, 13, true, true), "000 040 030 072 045 051 060 090 120 135 150 180");
  const auto keys = wantedKeys(Reading::OneChart);
  EXPECT_FALSE(std::any_of(keys.begin(), keys.end(), [](const Wanted& w) { return never(w.p, w.q); }));
  EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const Wanted& w) { return w.p == 13 && w.q == 16; }));
}

}  // namespace
}  // namespace vm
