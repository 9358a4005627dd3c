/*
 * Maps chart codes to the bytes that draw them, finds points, aspects and houses in finished text
 * lines, and gives declined Russian names for those bytes. The forward lookups read the body and
 * aspect rows, with small tables here for the codes those rows lack. The text searches run through
 * a whole table without stopping, so the last hit wins and the order of a table is part of its
 * result. Name tables are function statics, built on the first call that needs them and constant
 * afterwards, so the calls may come in any order.
 */
#include "core/glyphs.h"

#include "core/aspects.h"
#include "core/bodyrows.h"
#include "core/cp1251.h"
#include "core/rounding.h"
#include "core/wordtable.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace vm {
namespace {

constexpr unsigned char kBlank = 32;
// ObjectCodeOfText lists this byte as well and reads it back as code 9.
constexpr unsigned char kGlyphSaturnAlt = 108;  // 'l'
constexpr unsigned char kGlyphLibraAlt = 182;

// Used in both directions: kObjectGlyphs is searched by code, the test order in ObjectCodeOfText
// by glyph, where one code may stand with two glyphs.
struct CodeGlyph {
  int code;
  unsigned char glyph;
};

// The glyphs of the object codes that are no body (the bodies' are in their rows): the angles,
// the intermediate cusps, the Vertex, the Antivertex and the life point.
constexpr CodeGlyph kObjectGlyphs[] = {
    {13, 65}, {14, 77}, {15, 68}, {16, 73}, {17, 50}, {18, 51}, {19, 53}, {20, 54}, {21, 56}, {22, 57}, {23, 79}, {24, 87}, {25, 86}, {26, 88}, {99, 255}};

// Indexed by whole thirties of longitude: 195 degrees gives index 6 and so 183, the glyph that
// SignGlyphAltLibra replaces by 182.
constexpr unsigned char kSignGlyphs[12] = {165, 166, 170, 173, 175, 179,
                                           183, 184, 188, 193, 195, 197};

// The aspects AspectGlyphOfText finds by their glyphs, in the order it tests them.
constexpr Aspect kAspectsByGlyph[] = {
    Aspect::Conjunction, Aspect::Semisextile, Aspect::Sextile, Aspect::Trine,
    Aspect::Quincunx, Aspect::Semisquare, Aspect::Square, Aspect::Sesquiquadrate,
    Aspect::Opposition, Aspect::Contraparallel, Aspect::Parallel, Aspect::Novile,
    Aspect::Binovile, Aspect::Centile, Aspect::Quintile, Aspect::Decile,
    Aspect::Tridecile, Aspect::Biquintile};
// The aspects it finds written by their degrees, in the order it tests them.
constexpr Aspect kAspectsByDegrees[] = {
    Aspect::Novile, Aspect::Decile, Aspect::Quintile, Aspect::Binovile, Aspect::Centile,
    Aspect::Biquintile, Aspect::Vigintile, Aspect::Septile, Aspect::Tridecile};

// Moon phases and other events, named only in the nominative.
const WordTable::Entry kEventNames[] = {
    {'d', "СТЭ-конъюнкция"}, {kGlyphNewMoon, "Новолуние"}, {kGlyphFirstQuarter, "Первая четверть Луны"}, {kGlyphFullMoon, "Полнолуние"}, {kGlyphLastQuarter, "Третья четверть Луны"}, {kGlyphLunarEclipse, "Лунное затмение"}, {kGlyphSolarEclipse, "Солнечное затмение"}, {255, "Точка жизни"}};

bool holds(std::string_view text, std::string_view needle) {
  return text.find(needle) != std::string_view::npos;
}

// Glyphs above 127 are negative as plain char where char is signed; the cast brings the needle to
// the same form as the bytes of the text.
bool holdsByte(std::string_view text, unsigned char glyph) {
  return text.find(static_cast<char>(glyph)) != std::string_view::npos;
}

// 0xB0 is the degree sign in Windows-1251. A UTF-8 sign would be two bytes and would not match
// texts in that encoding.
std::string degrees(std::string_view number) { return std::string(number) + '\xB0'; }

// The code is an object code in the cusp tables but a plain house number in kHouseLabels.
struct Label {
  std::string_view text;
  int code;
};

// Answer of the last label the text holds (test reads one label), or `answer` when none.
template <typename Test>
int lastMatch(const Label* labels, size_t count, int answer, Test test) {
  // No early exit: a longer numeral must stand after those it contains. With kCuspLabelsP, "VIII "
  // hits "II " (17), then "III " (18), and ends at 21 by its own row.
  for (size_t i = 0; i < count; ++i)
    if (test(labels[i].text)) answer = labels[i].code;
  return answer;
}

// "Aе" and "Dе": a Latin capital followed by the Cyrillic е (0xE5).
constexpr Label kCuspLabelsP[] = {
    {"A\xE5 ", 13}, {"MC ", 14}, {"X ", 14}, {"D\xE5 ", 15}, {"IC ", 16}, {"II ", 17}, {"III ", 18}, {"V ", 19}, {"VI ", 20}, {"VIII ", 21}, {"IX ", 22}, {"XI ", 23}, {"XII ", 24}};

// The leading blank keeps a numeral from matching inside a longer one, so " IX " does not also hit
// " X ". The Vertex and the Antivertex (25 and 26) are read by label in this table alone.
constexpr Label kCuspLabelsW[] = {
    {" A\xE5 ", 13}, {" MC ", 14}, {" D\xE5 ", 15}, {" IC ", 16}, {" II ", 17}, {" III ", 18}, {" V ", 19}, {" VI ", 20}, {" VIII", 21}, {" IX ", 22}, {" XI ", 23}, {" XII ", 24}, {" VX ", 25}, {" AX ", 26}};

// Compared with the start of the text. Each label ends in its blank, so none is the beginning of
// another and at most one row can match.
constexpr Label kCuspLabelsK[] = {
    {"A\xE5 ", 13}, {"X ", 14}, {"VII ", 15}, {"IV ", 16}, {"II ", 17}, {"III ", 18}, {"V ", 19}, {"VI ", 20}, {"VIII ", 21}, {"IX ", 22}, {"XI ", 23}, {"XII ", 24}};

// An angle's label shares the number of its house, as IC with IV. If a line names two houses, the
// lower row wins: "II X" gives 10.
constexpr Label kHouseLabels[] = {
    {" A\xE5 ", 1}, {" II ", 2}, {" III ", 3}, {" IV ", 4}, {" IC ", 4}, {" V ", 5}, {" VI ", 6}, {" VII ", 7}, {" D\xE5 ", 7}, {" VIII ", 8}, {" IX ", 9}, {" X ", 10}, {" MC ", 10}, {" XI ", 11}, {" XII ", 12}};

// No closing blank here, so a short numeral also matches the beginning of a longer one and must
// come first: "VIII" passes through 17, 18 and 19 before it settles at 20.
constexpr Label kCuspNumerals[] = {{"II", 14}, {"III", 15}, {"IV", 16}, {"IC", 16}, {"V", 17}, {"VI", 18}, {"VII", 19}, {"D\xE5", 19}, {"VIII", 20}, {"IX", 21}, {"X", 22}, {"MC", 22}, {"XI", 23}, {"XII", 24}};

// ---- Point names by glyph ----

enum Case { kNominative,
            kInstrumental,
            kDative,
            kGenitive };

// The glyphs repeat those of codes 17 to 24 in kObjectGlyphs; a change to one table needs the same
// change in the other, or the cusp loses its name.
struct CuspGlyph {
  unsigned char glyph;
  std::string_view numeral;
};

// Houses I, IV, VII and X are absent because their cusps are the angles, named in kOwnPointWords
// under 'A', 'I', 'D' and 'M'.
constexpr CuspGlyph kIntermediateCusps[] = {{'2', "II"}, {'3', "III"}, {'5', "V"}, {'6', "VI"}, {'8', "VIII"}, {'9', "IX"}, {'O', "XI"}, {'W', "XII"}};

// Points named here rather than by the body tables: the nodes with "Лунный" and the angles.
struct PointWords {
  unsigned char glyph;
  // Indexed directly by Case, so the four words must keep the order of its enumerators.
  std::string_view cases[4];  // nominative, instrumental, dative, genitive
};

const PointWords kOwnPointWords[] = {
    {148, {"Северный Лунный Узел", "Северным Лунным Узлом", "Северному Лунному Узлу", "Северного Лунного Узла"}},
    {150, {"Южный Лунный Узел", "Южным Лунным Узлом", "Южному Лунному Узлу", "Южного Лунного Узла"}},
    {'A', {"Асцендент", "Асцендентом", "Асценденту", "Асцендента"}},
    {'D', {"Десцендент", "Десцендентом", "Десценденту", "Десцендента"}},
    {'I', {"IC", "IC", "IC", "IC"}},
    {'M', {"MC", "MC", "MC", "MC"}}};

const PointWords kVertexWords[] = {
    {'V', {"Вертекс", "Вертексом", "Вертексу", "Вертекса"}},
    {'X', {"Антивертекс", "Антивертексом", "Антивертексу", "Антивертекса"}}};

// ObjectCodes whose names come from the body tables (the body keys are the same codes).
constexpr int kBodyObjectCodes[] = {1, 2, 5, 6, 7, 8, 9, 10, 11, 12,
                                    91, 92, 93, 94, 95, 96, 97, 98};

// The word comes back through the reference. The key is a key of the body tables, which equals the
// object code for the entries of kBodyObjectCodes but not for 21.
void bodyWord(Case c, int key, std::string& word) {
  switch (c) {
    case kNominative: BodyName(key, word); break;
    case kInstrumental: BodyNameInstrumental(key, word); break;
    case kDative: BodyNameDative(key, word); break;
    case kGenitive: BodyNameGenitive(key, word); break;
  }
}

// The point names of one case. The intermediate cusps read `cuspWord` + numeral + " дома"
// (none when cuspWord is empty); the events and the Vertex pair join on request.
WordTable pointNames(Case c, std::string_view cuspWord, bool withEvents, bool withVertex) {
  WordTable table;
  // Codes 3 and 4, the nodes, are left out of this list because kOwnPointWords supplies their
  // longer names.
  for (int code : kBodyObjectCodes) {
    std::string word;
    bodyWord(c, code, word);
    table.addBytes(GlyphOfObjectCode(ObjectCode{code}), word);
  }
  // The Part of Fortune has key 21 in the body tables, while object code 21 is the cusp of house
  // VIII. It therefore cannot join the loop above and takes its glyph from its own object
  // constant.
  std::string fortune;
  bodyWord(c, 21, fortune);
  table.addBytes(GlyphOfObjectCode(object::PartOfFortune), fortune);
  for (const PointWords& p : kOwnPointWords) table.add(p.glyph, p.cases[c]);
  if (!cuspWord.empty())
    for (const CuspGlyph& cusp : kIntermediateCusps)
      table.add(cusp.glyph, std::string(cuspWord) + " " + std::string(cusp.numeral) + " дома");
  if (withEvents)
    for (const WordTable::Entry& e : kEventNames) table.add(e.key, e.utf8);
  if (withVertex)
    for (const PointWords& p : kVertexWords) table.add(p.glyph, p.cases[c]);
  return table;
}

// ---- Aspect names of a text ----

struct AspectWords {
  // The bytes to look for: a single glyph, or an angle with its degree sign such as "40" and 0xB0.
  std::string needle;  // system bytes
  std::string prepositional;
  std::string dative;
};

std::vector<AspectWords> aspectWordsOfText() {
  struct Row {
    Aspect aspect;
    bool byGlyph;  // found by its glyph, otherwise by its degrees
  };
  // Rows found by glyph precede rows found by degrees, so in a text that holds both, the aspect
  // written by its angle decides the name.
  constexpr Row rows[] = {
      {Aspect::Conjunction, true}, {Aspect::Semisextile, true}, {Aspect::Sextile, true},
      {Aspect::Trine, true}, {Aspect::Quincunx, true}, {Aspect::Semisquare, true},
      {Aspect::Square, true}, {Aspect::Sesquiquadrate, true}, {Aspect::Opposition, true},
      {Aspect::Contraparallel, true}, {Aspect::Parallel, true}, {Aspect::Novile, false},
      {Aspect::Decile, false}, {Aspect::Quintile, false}, {Aspect::Binovile, false},
      {Aspect::Centile, false}, {Aspect::Biquintile, false}, {Aspect::Tridecile, false},
      {Aspect::Vigintile, false}, {Aspect::Septile, false}};
  std::vector<AspectWords> out;
  for (const Row& r : rows)
    out.push_back({r.byGlyph ? std::string(1, static_cast<char>(GlyphOf(r.aspect)))
                             : degrees(std::to_string(DegreesOf(r.aspect))),
                   AspectPrepositional(r.aspect), AspectDative(r.aspect)});
  return out;
}

const std::vector<AspectWords>& aspectTextWords() {
  // Built on first use, not at program start, so the aspect names it draws from other modules need
  // not be initialised before this file. The returned reference stays valid until the program
  // ends.
  static const std::vector<AspectWords> words = aspectWordsOfText();
  return words;
}

// The member pointer picks which case is copied, so both public forms share one search. Without a
// hit the result keeps the caller's text. Unlike AspectGlyphOfText, an angle straight after a
// bracket counts here too.
void aspectNameOfText(std::string_view text, std::string& result,
                      std::string AspectWords::*word) {
  static const std::string kReverse = Ru("ВР");
  if (holds(text, kReverse)) return;
  for (const AspectWords& a : aspectTextWords())
    if (holds(text, a.needle)) result = a.*word;
}

// Index of the 30-degree sign, or -1 where there is none: 45 gives 1, while 360 gives 12 and is
// refused. NaN and infinities are turned away before the conversion to int, which has no
// meaningful result for them.
int signIndex(double longitude) {
  if (!std::isfinite(longitude)) return -1;
  int index = TruncToInt(longitude / 30.0);
  return index >= 0 && index < 12 ? index : -1;
}

}  // namespace

unsigned char GlyphOfObjectCode(ObjectCode code) {
  // Bodies are answered from their own rows first; kObjectGlyphs is reached just for codes that
  // belong to no body.
  const BodyIndex b = BodyOfObjectCode(code);
  if (b != NoBody) return BodyRowOf(b).glyph;
  for (const CodeGlyph& g : kObjectGlyphs)
    if (g.code == code.value) return g.glyph;
  return kBlank;
}

// Every code but Saturn's goes on to GlyphOfObjectCode, including its blank for unknown codes.
unsigned char GlyphOfObjectCodeAltSaturn(ObjectCode code) {
  return code == ObjectCodeOfBody(body::Saturn) ? kGlyphSaturnAlt : GlyphOfObjectCode(code);
}

int SignGlyph(double longitude) {
  int index = signIndex(longitude);
  return index < 0 ? kBlank : kSignGlyphs[index];
}

// Index 6 covers 180 up to but not including 210 degrees; other longitudes take the usual glyph or
// the blank.
int SignGlyphAltLibra(double longitude) {
  return signIndex(longitude) == 6 ? kGlyphLibraAlt : SignGlyph(longitude);
}

std::vector<unsigned char> ZiderevaGlyphCodes() {
  // The set both sorts and removes repeats: 255, for one, comes from kObjectGlyphs and again from
  // kEventNames. A new glyph table must be inserted here too, or its bytes will be missing from
  // the list.
  std::set<unsigned char> codes;
  for (const BodyRow& r : kBodyRows) codes.insert(r.glyph);
  for (const CodeGlyph& g : kObjectGlyphs) codes.insert(g.glyph);
  codes.insert(kGlyphSaturnAlt);
  codes.insert(std::begin(kSignGlyphs), std::end(kSignGlyphs));
  codes.insert(kGlyphLibraAlt);
  // A glyph of 0 means the row has no byte to draw; without the test, 0 would enter the list as a
  // required glyph.
  for (const AspectRow& r : kAspectRows)
    if (r.glyph != 0) codes.insert(r.glyph);
  for (const WordTable::Entry& e : kEventNames) codes.insert(static_cast<unsigned char>(e.key));
  return {codes.begin(), codes.end()};
}

int AspectGlyphOfText(std::string_view text) {
  // 'N' is also the letter code of the 40-degree aspect, so a caller cannot tell that aspect from
  // a text without one by this answer alone.
  int answer = 'N';
  for (Aspect a : kAspectsByGlyph)
    if (holdsByte(text, GlyphOf(a))) answer = GlyphOf(a);
  struct Written {
    // The angle as written in a text, and the same angle straight after an opening bracket.
    std::string angle, bracketed;
    int code;
  };
  static const std::vector<Written> kWritten = [] {
    std::vector<Written> w;
    for (Aspect a : kAspectsByDegrees) {
      const std::string angle = degrees(std::to_string(DegreesOf(a)));
      w.push_back({angle, "(" + angle, AspectRowOf(a).textCode});
    }
    return w;
  }();
  // Runs after the glyph pass, so a written angle overrides a glyph. A bracketed angle rules its
  // aspect out even if the bare angle also occurs: "72° (72°)" does not yield 'Q'.
  for (const Written& w : kWritten)
    if (holds(text, w.angle) && !holds(text, w.bracketed)) answer = w.code;
  return answer;
}

ObjectCode ObjectCodeOfText(std::string_view text, char mode) {
  // Tested to the end, so lower rows win: a text with both 'b' and 'l' gives 9, not 6. Several
  // glyphs are plain Latin letters, and any such letter in the text counts as a point. Angles and
  // cusps are absent; they are read by label in the modes below.
  static const CodeGlyph kTestOrder[] = {
      {1, 91}, {2, 95}, {3, 148}, {4, 150}, {5, 96}, {6, 'b'}, {7, 'f'}, {8, 'j'}, {9, 'm'}, {10, 'o'}, {11, 'r'}, {12, 'w'}, {92, 152}, {93, 'x'}, {94, 153}, {91, 151}, {95, 'z'}, {96, 124}, {97, '{'}, {98, '}'}, {90, 155}, {90, 197}, {9, 'l'}};
  int answer = 0;
  for (const CodeGlyph& g : kTestOrder)
    if (holdsByte(text, g.glyph)) answer = g.code;
  // The glyph's code is passed on as the starting answer, so a cusp label overrides it and a text
  // without a label keeps it. In mode 'P', a line with 'b' and "IX " goes from 6 to 14 by "X " and
  // ends at 22.
  auto inText = [&](std::string_view label) { return holds(text, label); };
  switch (mode) {
    case 'P': return ObjectCode{lastMatch(kCuspLabelsP, std::size(kCuspLabelsP), answer, inText)};
    case 'W': return ObjectCode{lastMatch(kCuspLabelsW, std::size(kCuspLabelsW), answer, inText)};
    // The label must open the text here, whereas the body glyph may stand anywhere in it.
    case 'K':
      return ObjectCode{lastMatch(kCuspLabelsK, std::size(kCuspLabelsK), answer,
                                  [&](std::string_view label) { return text.starts_with(label); })};
    default: return ObjectCode{answer};
  }
}

int HouseOfText(std::string_view text) {
  // The added blanks let a label at either end of the text match the framed rows: "IX" becomes "
  // IX " and gives 9.
  std::string framed = " " + std::string(text) + " ";
  return lastMatch(kHouseLabels, std::size(kHouseLabels), 0,
                   [&](std::string_view label) { return holds(framed, label); });
}

bool HoldsCuspLabel(std::string_view line) { return line.find_first_of("AIXVMD") != std::string_view::npos; }

int CuspCodeFromNumeral(std::string_view text) {
  // Guards the read of the third character below.
  if (text.size() < 3) return 0;
  // The Ascendant is known by its Latin A alone; the letter after it is not looked at.
  int answer = text[2] == 'A' ? 13 : 0;
  // The first occurrence must be at index 2, so a numeral that already occurs earlier in the text
  // does not count, even if it stands there again.
  return lastMatch(kCuspNumerals, std::size(kCuspNumerals), answer,
                   [&](std::string_view numeral) { return text.find(numeral) == 2; });
}

// 'W' gives "Вершина XII дома". The Vertex pair is not in this table, so for 'V' the result keeps
// whatever the caller left in it; set a default before the call.
void GlyphPointNameNominative(unsigned char glyph, std::string& result) {
  static const WordTable t = pointNames(kNominative, "Вершина", true, false);
  t.fill(glyph, result);
}

// The events have no declined forms, so here and in the other oblique cases an event glyph such as
// 250 leaves the result unchanged.
void GlyphPointNameInstrumental(unsigned char glyph, std::string& result) {
  static const WordTable t = pointNames(kInstrumental, "вершиной", false, false);
  t.fill(glyph, result);
}

void GlyphPointNameDative(unsigned char glyph, std::string& result) {
  static const WordTable t = pointNames(kDative, "вершине", false, false);
  t.fill(glyph, result);
}

void GlyphPointNameGenitive(unsigned char glyph, std::string& result) {
  static const WordTable t = pointNames(kGenitive, "вершины", false, false);
  t.fill(glyph, result);
}

// The cusp word is in small letters, for use inside a sentence: '8' gives "куспид VIII дома",
// where CuspPointNameNominative gives "Куспид VIII дома".
void GlyphPointCuspNameNominative(unsigned char glyph, std::string& result) {
  static const WordTable t = pointNames(kNominative, "куспид", true, false);
  t.fill(glyph, result);
}

void GlyphPointCuspNameInstrumental(unsigned char glyph, std::string& result) {
  static const WordTable t = pointNames(kInstrumental, "куспидом", false, false);
  t.fill(glyph, result);
}

void GlyphPointCuspNameDative(unsigned char glyph, std::string& result) {
  static const WordTable t = pointNames(kDative, "куспиду", false, false);
  t.fill(glyph, result);
}

// The fullest of the name tables: points, cusps, events and the Vertex pair together.
void CuspPointNameNominative(unsigned char glyph, std::string& result) {
  static const WordTable t = pointNames(kNominative, "Куспид", true, true);
  t.fill(glyph, result);
}

void CuspPointNameInstrumental(unsigned char glyph, std::string& result) {
  static const WordTable t = pointNames(kInstrumental, "куспидом", false, true);
  t.fill(glyph, result);
}

void CuspPointNameGenitive(unsigned char glyph, std::string& result) {
  static const WordTable t = pointNames(kGenitive, "куспида", false, true);
  t.fill(glyph, result);
}

void CuspPointNameDative(unsigned char glyph, std::string& result) {
  static const WordTable t = pointNames(kDative, "куспиду", false, true);
  t.fill(glyph, result);
}

// Covers the nine aspects from the conjunction to the sesquiquadrate; for parallels and the
// quintile and nonagon families the result stays as it was.
void AspectNameGenitive(unsigned char glyph, std::string& result) {
  static const WordTable t = {{kGlyphConjunction, ""},
                              {kGlyphSextile, "секстиля "},
                              {kGlyphSquare, "квадрата "},
                              {kGlyphTrine, "трина "},
                              {kGlyphOpposition, "оппозиции "},
                              {kGlyphSemisextile, "полусекстиля "},
                              {kGlyphQuincunx, "квинконса "},
                              {kGlyphSemisquare, "полуквадрата "},
                              {kGlyphSesquiquadrate, "полутораквадрата "}};
  t.fill(glyph, result);
}

// Adds the quintile, decile and nonagon families to those nine, but not the parallels. These words
// carry no closing blank, so the caller has to supply the separator.
void AspectNamePrepositional(unsigned char glyph, std::string& result) {
  static const WordTable t = {{kGlyphConjunction, "соединении"},
                              {kGlyphSextile, "секстиле"},
                              {kGlyphSquare, "квадрате"},
                              {kGlyphTrine, "трине"},
                              {kGlyphOpposition, "оппозиции"},
                              {kGlyphSemisextile, "полусекстиле"},
                              {kGlyphQuincunx, "квинконсе"},
                              {kGlyphSemisquare, "полуквадрате"},
                              {kGlyphSesquiquadrate, "полутораквадрате"},
                              {kGlyphQuintile, "квинтиле"},
                              {kGlyphTredecile, "тридециле"},
                              {kGlyphBiquintile, "биквинтиле"},
                              {kGlyphDecile, "дециле"},
                              {kGlyphNonagon, "нонагоне"},
                              {kGlyphSentagon, "сентагоне"},
                              {kGlyphBinonagon, "бинонагоне"}};
  t.fill(glyph, result);
}

// Adds the two parallels to the nine, but not the quintile or nonagon families.
void AspectNameAccusative(unsigned char glyph, std::string& result) {
  static const WordTable t = {{kGlyphConjunction, "конъюнкцию "},
                              {kGlyphSextile, "секстиль "},
                              {kGlyphSquare, "квадрат "},
                              {kGlyphTrine, "трин "},
                              {kGlyphOpposition, "оппозицию "},
                              {kGlyphSemisextile, "полусекстиль "},
                              {kGlyphQuincunx, "квинконс "},
                              {kGlyphSemisquare, "полуквадрат "},
                              {kGlyphSesquiquadrate, "полутораквадрат "},
                              {kGlyphParallel, "параллель "},
                              {kGlyphContraparallel, "контрпараллель "}};
  t.fill(glyph, result);
}

// Takes its words from the aspect rows, not from the table in AspectNamePrepositional, so it also
// reaches the parallels, the vigintile and the septile. A change of wording may be needed in both
// places.
void AspectNamePrepositionalOfText(std::string_view text, std::string& result) {
  aspectNameOfText(text, result, &AspectWords::prepositional);
}

void AspectNameDativeOfText(std::string_view text, std::string& result) {
  aspectNameOfText(text, result, &AspectWords::dative);
}

}  // namespace vm
