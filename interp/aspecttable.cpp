/*
 * Places the entries of the planet-table rows on a grid of cells 88 by 22 units, finds the entry
 * under a point and writes the text for one entry. Layout and hit test each spell out the same
 * cell measures, so a change to one has to be made in the other. WriteAspectEntryText hands mutual
 * receptions to writeReception; for other entries it writes a sentence, the orb, the horary
 * remarks and then a paragraph looked up by point numbers and aspect code. An EntryWriter collects
 * the lines on the way, and take() moves them out at the end.
 */
#include "interp/aspecttable.h"

#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/ownplaceholder.h"
#include "core/words.h"
#include "interp/aspectcodes.h"
#include "interp/clicktoread.h"
#include "interp/pointnumbers.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vm {

AspectTableLayout LayOutAspectTable(const std::array<std::string, 33>& rows, int rowCount,
                                    bool legacyWindows, const AspectEntryWidth& width) {
  constexpr int kCells = 9, kCellWidth = 88, kGap = 6;
  AspectTableLayout out;
  int L = 0;
  const int n = rowCount < 0 ? 0 : (rowCount > 33 ? 33 : rowCount);
  for (int r = 1; r <= n; ++r) {
    out.rowLine.push_back(L);
    ++L;
    const std::string& text = rows[r - 1];
    std::size_t pos = 0;
    int cell = 0;
    // At least three characters must remain; a shorter rest, such as a trailing space, is no
    // entry.
    while (text.size() > pos + 2) {
      const std::size_t comma = text.find(',', pos);
      // The comma stays with its entry. A last entry without one runs to the end of the text,
      // which also ends the loop.
      const std::size_t end = comma == std::string::npos ? text.size() : comma + 1;
      AspectTableEntry e;
      e.text = text.substr(pos, end - pos);
      const int w = width ? width(e.text) : 0;
      // Rounds up to whole cells with a gap of 6: width 82 gives 175 / 88 = 1 cell, width 83 gives
      // 176 / 88 = 2. The upper clamp guarantees that an entry fits on an empty line, so one line
      // break below is enough.
      e.cells = std::clamp((w + kGap + kCellWidth - 1) / kCellWidth, 1, kCells);
      if (cell + e.cells > kCells) {
        ++L;
        cell = 0;
      }
      e.row = r;
      e.line = L;
      e.column = cell;
      e.x = 68 + kCellWidth * cell;
      e.y = 22 * L + 4 + (legacyWindows ? 0 : 1);
      cell += e.cells;
      out.entries.push_back(std::move(e));
      pos = end;
    }
  }
  out.lines = L;
  return out;
}

std::optional<AspectTableEntry> AspectTableEntryAt(const AspectTableLayout& layout, int x, int y) {
  std::optional<AspectTableEntry> hit;
  for (const AspectTableEntry& e : layout.entries)
    if (x > 60 + 88 * e.column && x < 62 + 88 * (e.column + e.cells) && y > 4 + 22 * e.line &&
        y < 26 + 22 * e.line)
      hit = e;
  return hit;
}

// The limits are tested from the Sun outwards, so each test needs its upper bound alone. Exactly
// 8.5° is already under the beams, and exactly 17° still is.
SunPhase SunPhaseOfDistance(double d) {
  d = std::fabs(d);
  if (d < 17.0 / 60.0) return SunPhase::Heart;
  if (d < 8.5) return SunPhase::Combust;
  if (d <= 17.0) return SunPhase::UnderBeams;
  return SunPhase::None;
}

namespace {

// The shorter way round the circle, 0..180: for 350 and 10 the difference 340 becomes 20.
double arc(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

// Lets the naming functions, which write into a reference, be used inside an expression.
std::string cuspName(void (*fn)(unsigned char, std::string&), ObjectCode q) {
  std::string r;
  fn(GlyphOfObjectCode(q), r);
  return r;
}

// Gathers the text of one entry. It keeps references to the chart and the texts, so both must
// outlive it, and take() empties it, so that call comes last.
class EntryWriter {
 public:
  EntryWriter(const AspectEntryChart& c, const InterpretationTexts& t) : c_(c), texts_(t) {}
  void line(std::string s) { out_.lines.push_back(std::move(s)); }
  void empty() { out_.lines.emplace_back(); }
  void heading(std::string s) {
    // Taken before the line is added, so the size is the index the heading is about to get.
    out_.headingLines.push_back(out_.lines.size());
    line(std::move(s));
  }
  Lines open(const std::string& name) {
    // Overwritten at each opening, so the name left at the end is that of the last file opened.
    out_.readerTextFile = "Texts\\" + name;
    return texts_.read(out_.readerTextFile);
  }
  // One lookup of a b (and, unless the return is shown with its radix, b a).
  bool lookupBothOrders(const Lines& lines, int a, const std::string& code, int b) {
    auto found = FindAspectParagraphs(lines, a, code, b);
    if (found.empty() && !returnWithRadix()) found = FindAspectParagraphs(lines, b, code, a);
    for (const std::string& l : found)
      if (auto t = LineForSex(l, c_.sex)) line(*t);
    // True as soon as a paragraph exists, even if LineForSex dropped all of its lines; no fallback
    // or placeholder is then tried.
    return !found.empty();
  }
  // In this view the first point belongs to the return and the second to the radix, so swapping
  // them would ask for a different aspect.
  bool returnWithRadix() const {
    return IsReturnKind(c_.displayedKind) && c_.twoChartView == 2;
  }
  AspectEntryText take() { return std::move(out_); }

 private:
  const AspectEntryChart& c_;
  const InterpretationTexts& texts_;
  AspectEntryText out_;
};

bool isSolar(const AspectEntryChart& c) { return c.returnKindLabel == Ru("соляр"); }

// An empty name means that the chart kind has no single aspect file. Election is among these
// because it reads the three files of kElectionFiles instead.
std::string fileOfKind(const AspectEntryChart& c, bool returnWithRadix) {
  switch (c.displayedKind) {
    case ChartKind::Natal: return "Aspects.txt";
    case ChartKind::Relocation: return "Rel-asp.txt";
    case ChartKind::SolarReturn:
    case ChartKind::LunarReturn:
      if (returnWithRadix) return isSolar(c) ? "s-asp-R.txt" : "L-asp-R.txt";
      return isSolar(c) ? "sol-asp.txt" : "LUN-asp.txt";
    case ChartKind::None:
    case ChartKind::Live:
    case ChartKind::SearchHorary:
    case ChartKind::Event:
    case ChartKind::Horary:
    case ChartKind::Election:
    case ChartKind::CombinedWithEvent:
    case ChartKind::CombinedPersons: break;
  }
  return "";
}

struct ElectionFile {
  const char* heading;
  const char* file;
};
// The order here is the order of the headings in the text.
const ElectionFile kElectionFiles[] = {{"Элекция - Брак", "Asp-El-M.txt"},
                                       {"Элекция - Бизнес", "Asp-El-B.txt"},
                                       {"Элекция - Недвижимость", "Asp-El-R.txt"}};

// The point opposite a cusp or node, for the complementary aspect.
int oppositePoint(int q) {
  // The pairs work both ways: 18 gives 22 and 22 gives 18. 0 means the point has no opposite here,
  // and the caller then skips the complementary lookup.
  switch (q) {
    case 11: return 12;
    case 12: return 11;
    case 13: return 15;
    case 14: return 16;
    case 15: return 13;
    case 16: return 14;
    default:
      if (q >= 17 && q <= 20) return q + 4;  // II, III, V, VI -> VIII, IX, XI, XII
      if (q >= 21 && q <= 24) return q - 4;  // and back
      return 0;
  }
}

// Each pair adds up to 180, because a point at 120° from one end of an axis is at 60° from the
// other. Codes not listed have no complementary lookup.
const std::map<std::string, std::string>& complementaryCodes() {
  static const std::map<std::string, std::string> m = {
      {"108", "072"}, {"080", "100"}, {"144", "036"}, {"036", "144"}, {"072", "108"}, {"100", "080"}, {"060", "120"}, {"120", "060"}, {"030", "150"}, {"150", "030"}, {"045", "135"}, {"135", "045"}, {"090", "090"}};
  return m;
}

void writeReception(EntryWriter& w, const AspectEntryChart& c, const InterpretationTexts&, int R,
                    const std::string& entry) {
  // The text is Windows-1251, one byte to a letter, so index 3 is the letter right after the mark
  // "ВР-".
  const char letter = entry.size() > 3 ? entry[3] : 0;
  std::string phrase;
  if (letter == Ru("У")[0]) phrase = Ru(" во взаимной рецепции по управлению");
  else if (letter == Ru("Э")[0]) phrase = Ru(" во взаимной рецепции по экзальтации");
  else if (letter == Ru("И")[0]) phrase = Ru(" во взаимной рецепции по изгнанию");
  else if (letter == Ru("П")[0]) phrase = Ru(" во взаимной рецепции по падению");
  else if (letter == Ru("С")[0]) phrase = Ru(" во взаимной рецепции по стихии");
  const ObjectCode q = PartnerOfEntry(entry);
  // An unlisted letter leaves out the sentence, but the paragraph lookup below still runs.
  if (!phrase.empty())
    w.line(PointNameByNumber(AspectPointNumber(R)) + Ru(" и ") + cuspName(CuspPointNameNominative, q) + phrase);
  const int Q = AspectPointNumberOfObject(q).value;
  // Drops the hyphen: "ВР-У" becomes the key "ВРУ".
  const std::string code = entry.substr(0, 2) + (entry.size() > 3 ? entry.substr(3, 1) : "");
  auto lookup = [&](const Lines& lines) {
    auto found = FindAspectParagraphs(lines, R, code, Q);
    if (found.empty()) found = FindAspectParagraphs(lines, Q, code, R);
    for (const std::string& l : found)
      if (auto t = LineForSex(l, c.sex)) w.line(*t);
  };
  // Other chart kinds get the sentence alone.
  if (c.displayedKind == ChartKind::Natal) {
    w.empty();
    lookup(w.open("Aspects.txt"));
  } else if (c.displayedKind == ChartKind::Election) {
    for (const ElectionFile& f : kElectionFiles) {
      w.empty();
      w.heading(Ru(f.heading));
      lookup(w.open(f.file));
    }
  }
}

}  // namespace

AspectEntryText WriteAspectEntryText(const AspectEntryChart& c, const InterpretationTexts& texts, int row,
                                     const std::string& entry) {
  EntryWriter w(c, texts);
  // Three numberings meet in this function: row counts the lines of the planet table, R is the
  // aspect point number that keys the text files, and q is the partner's ObjectCode. They are not
  // interchangeable.
  const int R = AspectPointNumberOfRow(row).value;
  if (entry.find(Ru("В")) != std::string::npos) {
    writeReception(w, c, texts, R, entry);
    return w.take();
  }
  const ObjectCode q = PartnerOfEntry(entry);
  const int glyph = AspectGlyphOfText(entry);
  const bool parallel = glyph == kGlyphParallel || glyph == kGlyphContraparallel;
  // Conjunctions and parallels are worded with "с" and the instrumental, other aspects with "к"
  // and the dative.
  const bool withInstrumental = glyph == kGlyphConjunction || parallel;
  const bool returnWithRadix = w.returnWithRadix();
  std::string aspect;
  AspectNamePrepositionalOfText(entry, aspect);

  // 1-5: the sentence, the faster point first.
  double vR = 0, vQ = 0;
  // Points that count as unmoving keep speed 0. The tests below ask for vR > vQ, so with equal
  // speeds, or without a motion function, the partner is named first.
  if (!returnWithRadix && c.motion) {
    vR = row >= 22 ? 0 : std::fabs(c.motion(row, parallel));
    const int qRow = PlanetTableRowOfObjectCode(q);
    vQ = (q.value >= 13 && q.value <= 24) || qRow == 0 ? 0 : std::fabs(c.motion(qRow, parallel));
  }
  const std::string rNom = PointNameByNumber(AspectPointNumber(R));
  const std::string qNom = cuspName(CuspPointNameNominative, q);
  std::string sentence;
  // This mark makes it an aspect to an antiscion: the faster point is named first and the
  // antiscion is that of the other one.
  if (entry.find(" A  (") != std::string::npos) {
    const std::string with = withInstrumental ? Ru(" с антисом ") : Ru(" к антису ");
    if (vR > vQ) sentence = rNom + Ru(" в ") + aspect + with + cuspName(CuspPointNameGenitive, q);
    else sentence = qNom + Ru(" в ") + aspect + with + PointNameByNumber(AspectPointNumber(R), GrammaticalCase::Genitive);
  } else if (returnWithRadix) {
    // The return's point leads whatever the speeds: label "соляр" plus "а" reads "соляра", and the
    // partner is closed with "радикса".
    sentence = rNom + " " + c.returnKindLabel + Ru("а в ") + aspect +
               (withInstrumental ? Ru(" с ") + cuspName(CuspPointNameInstrumental, q)
                                 : Ru(" к ") + cuspName(CuspPointNameDative, q)) +
               Ru(" радикса.");
  } else if (vR > vQ) {
    sentence = rNom + Ru(" в ") + aspect +
               (withInstrumental ? Ru(" с ") + cuspName(CuspPointNameInstrumental, q)
                                 : Ru(" к ") + cuspName(CuspPointNameDative, q));
  } else {
    sentence = qNom + Ru(" в ") + aspect +
               (withInstrumental ? Ru(" с ") + PointNameByNumber(AspectPointNumber(R), GrammaticalCase::Instrumental)
                                 : Ru(" к ") + PointNameByNumber(AspectPointNumber(R), GrammaticalCase::Dative));
  }
  w.line(sentence);
  w.empty();

  // Orb lines.
  const std::size_t open = entry.find('(');
  if (open != std::string::npos) {
    // The orb is what stands between the bracket and the kind letter: "(0.4s)" gives "0.4".
    // Without a letter the cut is meaningless, but then no line below uses it.
    const std::size_t letterAt = entry.find_first_of("saip", open);
    const std::string orb = entry.substr(open + 1, (letterAt == std::string::npos ? entry.size() : letterAt) - open - 1);
    // Searching from the bracket on keeps letters in front of it from being read as the kind of
    // orb.
    const std::string tail = entry.substr(open);
    const struct {
      char letter;
      const char* text;
    } kOrbs[] = {{'s', "°, расходящийся аспект."},
                 {'a', "°, сходящийся аспект."},
                 {'i', "°, расходящийся партильный аспект."},
                 {'p', "°, сходящийся партильный аспект."}};
    for (const auto& o : kOrbs)
      if (tail.find(o.letter) != std::string::npos) w.line(Ru("Неточность - ") + orb + Ru(o.text));
  }

  // The Sun's phases of a horary chart.
  if (c.displayedKind == ChartKind::Horary && glyph == kGlyphConjunction && c.longitude) {
    // Stays 0 when the pair has no phase to report; otherwise it is the one of the two that is not
    // the Sun.
    int named = 0;  // the row of the body named
    if (row == 1 && q.value >= 1 && q.value < 13 && q.value != 3 && q.value != 4) named = q.value;
    else if (q.value == 1 && R >= 1 && R <= 10) named = row;
    if (named != 0) {
      const double sun = c.longitude(1), other = c.longitude(named);
      // Close bodies can still be in different signs: 29° and 31° are 2° apart but fall in signs 0
      // and 1. The two horary options then suppress the combust or beams line; the heart of the
      // Sun is reported regardless.
      const bool sameSign = static_cast<int>(sun / 30) == static_cast<int>(other / 30);
      const ObjectCode code = ObjectCode(named);  // rows 1..12 are their own ObjectCodes
      const std::string name = cuspName(CuspPointNameNominative, code);
      const bool feminine = code.value == 2 || code.value == 6;
      switch (SunPhaseOfDistance(arc(sun, other))) {
        case SunPhase::Heart: w.line(name + Ru(" в сердце Солнца.")); break;
        case SunPhase::Combust:
          if (sameSign || !c.combustOnlyInSunSign)
            w.line(name + (feminine ? Ru(" сожжена Солнцем.") : Ru(" сожжён Солнцем.")));
          break;
        case SunPhase::UnderBeams:
          if (sameSign || !c.underBeamsOnlyInSunSign) w.line(name + Ru(" под лучами Солнца."));
          break;
        case SunPhase::None: break;
      }
    }
  }

  if (c.displayedKind == ChartKind::Horary && c.horaryAnalysis)
    for (const std::string& l : c.horaryAnalysis(row, R, q.value, entry)) w.line(l);

  // Aspect texts.
  // Only an election chart and the charts with an aspect-text file of their own read texts.
  const ChartKind kind = c.displayedKind;
  // Only the presence of a file matters here, and that depends on the kind alone, so the flag may
  // be false.
  if (kind != ChartKind::Election && fileOfKind(c, false).empty()) return w.take();
  const AspectCode code = AspectCodeOfEntry(entry);
  int a = R, b = AspectPointNumberOfObject(q).value;
  // Tries the smaller number first. A return with its radix keeps its order, since there the first
  // number is the return's point.
  if (b < a && !returnWithRadix) std::swap(a, b);
  bool found = false;
  if (kind == ChartKind::Election) {
    for (const ElectionFile& f : kElectionFiles) {
      w.empty();
      w.heading(Ru(f.heading));
      found = w.lookupBothOrders(w.open(f.file), a, code.code, b);
    }
    if (!found)
      for (const std::string& l : OwnTextPlaceholderLines()) w.line(l);
    return w.take();
  }
  const Lines lines = w.open(fileOfKind(c, returnWithRadix));
  w.empty();
  found = w.lookupBothOrders(lines, a, code.code, b);
  // A fallback equal to the code would only repeat the search that has just failed.
  if (!found && !code.fallback.empty() && code.fallback != code.code)
    found = w.lookupBothOrders(lines, a, code.fallback, b);
  // Last resort for a partner with an opposite: if "05.120.17" is not there, the same geometry is
  // looked up as "05.060.21".
  if (!found && b > 10) {
    const auto& comp = complementaryCodes();
    const auto it = comp.find(code.code);
    const int opposite = oppositePoint(b);
    if (it != comp.end() && opposite != 0) found = w.lookupBothOrders(lines, a, it->second, opposite);
  }
  if (!found)
    for (const std::string& l : OwnTextPlaceholderLines()) w.line(l);
  return w.take();
}

}  // namespace vm
