#include "interp/sectionwriters.h"

#include "chart/chartaccessors.h"
#include "chart/longitudetext.h"
#include "chart/rulerships.h"
#include "core/aspects.h"
#include "core/timebase.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/words.h"
#include "interp/aspectcodes.h"
#include "interp/pointnumbers.h"

#include <cmath>
#include <optional>

namespace vm {

namespace {

const std::string kCrLf = "\r\n";

std::string signIn(int sign) {
  std::string t;
  SignNameIn(sign, t);
  return t;
}
std::string inHouse(int house) {
  std::string t;
  InHouseText(house, t);
  return t;
}
std::string roman(int house) {
  std::string t;
  HouseRoman(house, t);
  return t;
}
std::string bodyName(BodyIndex b) {
  std::string t;
  BodyNameByIndex(b.value, t);
  return t;
}
int oppositeSign(int s) { return s + 6 > 12 ? s - 6 : s + 6; }
ChartSex sexOf(const SectionContext& c) { return c.chart.sex; }

// Where a paragraph stops.
enum class ParagraphEnd {
  BlankOrBracket,  // a blank line, a line beginning with '[', or the end of the file
  BlankOnly,       // a blank line or the end of the file
};

// Appends the paragraph that begins at line `from`, with the heading before its first
// shown line (no heading when empty); returns the index of the line that ended it.
std::size_t appendParagraph(const SectionContext& c, const Lines& lines, std::size_t from,
                            std::string_view heading, ParagraphEnd end, int* shown = nullptr) {
  std::size_t i = from;
  int count = 0;
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (IsBlankTextLine(line)) break;
    if (end == ParagraphEnd::BlankOrBracket && !line.empty() && line[0] == '[') break;
    auto text = LineForSex(line, sexOf(c));
    if (!text) continue;
    if (count == 0 && !heading.empty()) c.document.appendSectionHeading(heading);
    c.document.appendLine(*text);
    ++count;
  }
  if (shown) *shown = count;
  return i;
}

// The first line at or after `from` that satisfies the test, or the end of the file.
template <typename Test>
std::size_t findLine(const Lines& lines, std::size_t from, Test test) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (test(lines[i])) return i;
  return lines.size();
}

// Keyed-paragraph search: key columns `first` and `second` (1-based) hold a and b.
std::size_t findKey(const Lines& lines, std::size_t from, std::size_t minLength, std::size_t colA,
                    const std::string& a, std::size_t colB, const std::string& b) {
  return findLine(lines, from, [&](const std::string& l) {
    return l.size() >= minLength && ColumnsHold(l, colA, a) && ColumnsHold(l, colB, b);
  });
}

}  // namespace

std::string ReturnTextFile(const DocumentChart& chart, std::string_view solName,
                           std::string_view lunName) {
  return std::string(chart.returnKindLabel == Ru("соляр") ? solName : lunName);
}

void WritePlanetSignHouse(const SectionContext& c, BodyIndex b, PlanetSectionMode mode) {
  const DocumentChart& ch = c.chart;
  std::string n = TwoDigitText(TextPointNumberOfBody(b).value);
  bool node = b == body::NorthNode;
  char motion = ch.motionLetter[b];
  if (b == body::Sun || b == body::Moon || node || b == body::PartOfFortune) motion = ' ';
  Lines lines = c.texts.read(mode == PlanetSectionMode::Radix ? "Texts\\P-SG-HS.txt"
                                                              : "Texts\\P-Rel-Hs.txt");
  std::size_t pos = 0;

  if (mode == PlanetSectionMode::Radix) {
    int s = ch.signOfBody(b);
    std::string heading = bodyName(b) + " " + signIn(s);
    if (node) heading += kCrLf + Ru("Южный Лунный Узел ") + signIn(oppositeSign(s));
    std::size_t k = findKey(lines, pos, 6, 2, n, 5, TwoDigitText(s));
    pos = k < lines.size() ? appendParagraph(c, lines, k + 1, heading, ParagraphEnd::BlankOrBracket)
                           : lines.size();
  }

  if (HasHouses(ch.houseSystemInUse)) {
    int h = ch.houseOfBody(b);
    std::string heading = bodyName(b) + " " + inHouse(h);
    if (node) heading += kCrLf + Ru("Южный Лунный Узел ") + inHouse(h + 6);
    std::size_t k = findKey(lines, pos, 6, 3, n, 6, TwoDigitText(h));
    if (mode == PlanetSectionMode::Radix) {
      pos = k < lines.size() ? appendParagraph(c, lines, k + 1, heading, ParagraphEnd::BlankOrBracket)
                             : lines.size();
    } else {
      // The relocated house: the heading stands even without a text, and the line after the
      // key is shown whatever it begins with.
      c.document.appendSectionHeading(heading);
      if (k + 1 < lines.size() && !IsBlankTextLine(lines[k + 1])) {
        if (auto text = LineForSex(lines[k + 1], sexOf(c))) c.document.appendLine(*text);
        appendParagraph(c, lines, k + 2, "", ParagraphEnd::BlankOrBracket);
      }
      return;
    }
  }

  if (mode == PlanetSectionMode::Radix && motion == 'R') {
    std::string key = "$" + n;
    std::size_t k = findLine(lines, pos, [&](const std::string& l) {
      return l.size() >= 3 && l.compare(0, 3, key) == 0;
    });
    if (k < lines.size())
      appendParagraph(c, lines, k + 1, bodyName(b) + Ru(" в ретроградной фазе движения"),
                      ParagraphEnd::BlankOrBracket);
  }
}

void WriteReturnPlanetHouse(const SectionContext& c, BodyIndex b) {
  const DocumentChart& ch = c.chart;
  std::string w = ch.returnKindLabel + Ru("а");
  int h = ch.houseOfBody(b);
  std::string heading = bodyName(b) + " " + inHouse(h) + " " + w;
  if (b == body::NorthNode) heading += kCrLf + Ru("Южный Лунный Узел ") + inHouse(h + 6) + " " + w;
  Lines lines = c.texts.read("Texts\\" + ReturnTextFile(ch, "SOL-P-HS.txt", "LUN-P-HS.txt"));
  std::size_t k = findKey(lines, 0, 6, 2, TwoDigitText(TextPointNumberOfBody(b).value), 5, TwoDigitText(h));
  if (k < lines.size()) appendParagraph(c, lines, k + 1, heading, ParagraphEnd::BlankOrBracket);
}

void WriteReturnPlanetRadixHouse(const SectionContext& c, int r) {
  const DocumentChart& ch = c.chart;
  std::string w = ch.returnKindLabel + Ru("а ");
  int h = ch.radixHouseOfRow(r);
  std::string name;
  TextPointNumber n;
  if (r == radixHouseRow::Vertex) {
    name = Ru("Вертекс");
    n = kVertexTextNumber;
  } else if (r == row::PartOfFortune.value) {
    name = Ru("Парс Фортуны");
    n = kPartOfFortuneTextNumber;
  } else {
    name = bodyName(BodyOfTableRow(TableRow(r)));
    n = TextPointNumberOfBody(BodyOfTableRow(TableRow(r)));
  }
  std::string heading = name + " " + w + inHouse(h) + Ru(" радикса");
  if (r == TableRowOfBody(body::NorthNode).value)
    heading += kCrLf + Ru("Южный Лунный Узел ") + w + inHouse(h + 6) + Ru(" радикса");
  if (r == radixHouseRow::Vertex)
    heading += kCrLf + Ru("Антивертекс ") + w + inHouse(h + 6) + Ru(" радикса");
  Lines lines = c.texts.read("Texts\\" + ReturnTextFile(ch, "SOL-P-HR.txt", "LUN-P-HR.txt"));
  std::size_t k = findKey(lines, 0, 6, 2, TwoDigitText(n.value), 5, TwoDigitText(h));
  if (k < lines.size()) appendParagraph(c, lines, k + 1, heading, ParagraphEnd::BlankOrBracket);
}

void WriteReturnCuspsRadixHouses(const SectionContext& c) {
  const DocumentChart& ch = c.chart;
  std::string w = ch.returnKindLabel + Ru("а ");
  Lines lines = c.texts.read("Texts\\" + ReturnTextFile(ch, "HS-SOL-R.txt", "HS-LUN-R.txt"));
  for (int cusp = 1; cusp <= 12; ++cusp) {
    // The texts of cusps 1 and 7 speak of the return's Ascendant and Descendant: in a polar
    // return those are the place's, not the cusps of the polar system, and are named so.
    const bool polarAngle = ch.polarFirstCusp && (cusp == 1 || cusp == 7);
    const int h = polarAngle ? HouseOfLongitudeAmong(ch.radixCusp, ch.cuspPoint(cusp))
                             : ch.radixHouseOfRow(radixHouseRow::OfCusp(cusp));
    const std::string point = !polarAngle ? Ru("Куспид ") + roman(cusp) + Ru(" дома ")
                              : cusp == 1 ? Ru("Асцендент ")
                                          : Ru("Десцендент ");
    std::string heading = point + w + inHouse(h) + Ru(" радикса");
    std::string a = TwoDigitText(cusp), bb = TwoDigitText(h);
    std::size_t k = findLine(lines, 0, [&](const std::string& l) {
      std::size_t first = l.find_first_not_of(' ');
      std::size_t last = l.find_last_not_of(' ');
      std::size_t trimmed = first == std::string::npos ? 0 : last - first + 1;
      return trimmed >= 6 && ColumnsHold(l, 2, a) && ColumnsHold(l, 5, bb);
    });
    if (k < lines.size()) appendParagraph(c, lines, k + 1, heading, ParagraphEnd::BlankOrBracket);
  }
}

void WriteCuspSigns(const SectionContext& c) {
  const DocumentChart& ch = c.chart;
  Lines lines = c.texts.read("Texts\\H-Sign.txt");
  for (int cusp = 1; cusp <= 13; ++cusp) {
    std::string label;
    switch (cusp) {
      case 1: label = Ru("Асцендент "); break;
      case 4: label = "I" + Ru("С "); break;  // Latin I, Cyrillic С
      case 7: label = Ru("Десцендент "); break;
      case 10: label = "M" + Ru("С "); break;  // Latin M, Cyrillic С
      case 13: label = Ru("Вертекс "); break;
      default: label = Ru("Куспид ") + roman(cusp) + Ru(" дома ");
    }
    // In a polar chart the Ascendant and the Descendant are the place's, not cusps 1 and 7.
    int s = DocumentChart::signOf(cusp == 13 ? ch.vertex : ch.cuspPoint(cusp));
    std::string heading = label + signIn(s);
    if (cusp == 13) heading += Ru(", Антивертекс ") + signIn(oppositeSign(s));
    c.document.appendSectionHeading(heading);
    std::string a = TwoDigitText(cusp), bb = TwoDigitText(s);
    std::size_t k = findLine(lines, 0, [&](const std::string& l) {
      return l.size() >= 9 && l.compare(0, 2, "[1") == 0 && ColumnsHold(l, 3, a) &&
             ColumnsHold(l, 6, bb);
    });
    if (k < lines.size()) appendParagraph(c, lines, k + 1, "", ParagraphEnd::BlankOrBracket);
  }
}

void WriteHouseRulers(const SectionContext& c) {
  const DocumentChart& ch = c.chart;
  Lines lines = c.texts.read("Texts\\H-Sign.txt");
  auto planetName = [](BodyIndex b) {
    std::string planet;
    GlyphPointNameNominative(GlyphOfObjectCode(ObjectCodeOfBody(b)), planet);
    return planet;
  };
  // The paragraph of a house's ruler in house h; the text names no planet, so a ruler and a
  // co-ruler in one house share it and are headed together.
  auto write = [&](const std::string& who, int house, int h) {
    c.document.appendSectionHeading(who + Ru(h == 2 ? " - во " : " - в ") + roman(h) + Ru(" доме"));
    std::string a = TwoDigitText(house), bb = TwoDigitText(h);
    std::size_t k = findLine(lines, 0, [&](const std::string& l) {
      return l.size() >= 9 && l.compare(0, 2, "[u") == 0 && ColumnsHold(l, 3, a) &&
             ColumnsHold(l, 7, bb);
    });
    if (k < lines.size()) appendParagraph(c, lines, k + 1, "", ParagraphEnd::BlankOrBracket);
  };
  for (int house = 1; house <= 12; ++house) {
    int sign = DocumentChart::signOf(ch.cusp[house]);
    BodyIndex ruler(ModernRulerOfSign(sign)), second(SecondRulerOfSign(sign));
    const std::string of = roman(house) + Ru(" дома - ");
    const std::string rulerText = Ru("Управитель ") + of + planetName(ruler);
    const int h = ch.houseOfBody(ruler);
    const bool hasSecond = second.value != 0 && second != ruler;
    if (hasSecond && ch.houseOfBody(second) == h) {
      write(rulerText + Ru(" - и соуправитель - ") + planetName(second), house, h);
      continue;
    }
    write(rulerText, house, h);
    if (hasSecond) write(Ru("Соуправитель ") + of + planetName(second), house, ch.houseOfBody(second));
  }
}

namespace {

// Aspect-keyed search: the line after the key line, or after the end mark '$'; nothing when
// the file ends first.
std::optional<std::size_t> aspectKeyParagraph(const Lines& lines, const std::string& key) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    std::size_t first = l.find_first_not_of(' ');
    if (first != std::string::npos && l[first] == '$') return i + 1;
    if (ColumnsHold(l, 2, key)) return i + 1;
  }
  return std::nullopt;
}

}  // namespace

void WriteAspectSection(const SectionContext& c, std::string_view file, AspectList list) {
  const DocumentChart& ch = c.chart;
  Lines lines = c.texts.read(file);
  bool relocation = ch.chartKind == ChartKind::Relocation;
  bool againstRadix = list == AspectList::AgainstRadix;
  std::string w = " " + ch.returnKindLabel + Ru("а");
  const PlanetRowTexts& rows = againstRadix ? ch.radixRowTexts : ch.rowTexts;

  for (int r = 1; r <= ch.rowCount && r <= kPlanetTableRows; ++r) {
    AspectPointNumber a = AspectPointNumberOfRow(r);
    for (const std::string& entry : RowEntries(rows[r])) {
      ObjectCode partner = PartnerOfEntry(entry);
      AspectPointNumber b = AspectPointNumberOfObject(partner);
      if (!againstRadix && AlwaysOpposite(a, b)) continue;  // no aspect: so in every chart
      // The relocation interprets the bodies' aspects to the Ascendant and MC, each once
      // from the body's row; the angles' own rows repeat them or pair cusps.
      if (relocation && IsCuspAspectPoint(a)) continue;
      unsigned char glyph = GlyphOfObjectCode(partner);
      AspectCode code = AspectCodeOfEntry(entry);
      char reception = ReceptionLetterOfEntry(entry);

      std::string heading;
      if (reception != 0 && entry.find(Ru("ВР")) != std::string::npos) {
        std::string other;
        CuspPointNameNominative(glyph, other);
        const char* kind = reception == '\xD3'   ? " во взаимной рецепции по управлению"
                           : reception == '\xDD' ? " во взаимной рецепции по экзальтации"
                           : reception == '\xC8' ? " во взаимной рецепции по изгнанию"
                                                 : " во взаимной рецепции по падению";
        heading = PointNameByNumber(a) + Ru(" и ") + other + Ru(kind);
      } else {
        std::string aspect, other;
        AspectNamePrepositionalOfText(entry, aspect);
        heading = PointNameByNumber(a);
        if (againstRadix) heading += w;
        heading += Ru(" в ") + aspect;
        if (code.code == "000" || code.code == Ru("ПРЛ")) {
          CuspPointNameInstrumental(glyph, other);
          heading += Ru(" с ") + other;
        } else {
          CuspPointNameDative(glyph, other);
          heading += Ru(" к ") + other;
        }
        if (againstRadix) heading += Ru(" радикса");
      }

      if (relocation) c.document.appendSectionHeading(heading);
      std::string shownHeading = relocation ? "" : heading;
      auto lookUp = [&](AspectPointNumber first, AspectPointNumber second) {
        for (const std::string* cd : {&code.code, &code.fallback}) {
          if (cd->empty() || (cd == &code.fallback && code.fallback == code.code)) continue;
          auto from = aspectKeyParagraph(lines, TwoDigitText(first.value) + "." + *cd + "." + TwoDigitText(second.value));
          int shown = 0;
          if (from) appendParagraph(c, lines, *from, shownHeading, ParagraphEnd::BlankOrBracket, &shown);
          if (shown > 0) return;
        }
      };
      if (a < b || relocation || againstRadix) lookUp(a, b);
      if (a < b && !againstRadix) lookUp(b, a);
    }
  }
}

void WriteFixedStarsSection(const SectionContext& c) {
  const DocumentChart& ch = c.chart;
  Lines lines = c.texts.read("Texts\\Stars.txt");
  // The name of a label: the text up to the blank before its first "(".
  auto nameOfLabel = [](const std::string& label) {
    std::size_t bracket = label.find('(');
    std::string name = label.substr(0, bracket == std::string::npos ? label.size() : bracket);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
  };
  // Each star once, with every place it takes in the chart: rising, culminating and the
  // bodies it stands with.
  struct Star {
    std::string name;
    std::vector<std::string> angles;  // "восходит", "кульминирует"
    std::vector<std::string> bodies;  // instrumental names
  };
  std::vector<Star> stars;
  auto starNamed = [&](const std::string& name) -> Star& {
    for (Star& s : stars)
      if (s.name == name) return s;
    stars.push_back({name, {}, {}});
    return stars.back();
  };
  bool angleFirst = false;  // the section's title ends with a colon when a star rises or culminates
  auto angleStar = [&](const std::string& text, const char* how) {
    if (text.empty()) return;
    std::size_t colon = text.find(": ");
    if (stars.empty()) angleFirst = true;
    starNamed(nameOfLabel(colon == std::string::npos ? text : text.substr(colon + 2))).angles.push_back(Ru(how));
  };
  angleStar(ch.risingStarText, "восходит");
  angleStar(ch.culminatingStarText, "кульминирует");
  for (BodyIndex b : {body::Sun, body::Moon, body::NorthNode, body::SouthNode, body::Mercury,
                      body::Venus, body::Mars, body::Jupiter, body::Saturn, body::Uranus,
                      body::Neptune, body::Pluto, body::Chiron, body::Proserpina,
                      body::BlackMoon, body::Selena, body::Ceres, body::Pallas, body::Juno,
                      body::Vesta}) {
    const std::string& label = ch.starLabels[b];
    if (label.empty()) continue;
    std::string with;
    GlyphPointNameInstrumental(GlyphOfObjectCode(ObjectCodeOfBody(b)), with);
    starNamed(nameOfLabel(label)).bodies.push_back(with);
  }
  if (stars.empty()) return;
  c.document.appendSectionHeading(Ru(angleFirst ? "НЕПОДВИЖНЫЕ  ЗВЕЗДЫ:" : "НЕПОДВИЖНЫЕ  ЗВЕЗДЫ"));
  for (const Star& star : stars) {
    std::string places;
    for (const std::string& a : star.angles) places += (places.empty() ? "" : "; ") + a;
    if (!star.bodies.empty()) {
      places += (places.empty() ? "" : "; ") + Ru("в соединении с ");
      for (std::size_t i = 0; i < star.bodies.size(); ++i)
        places += (i == 0 ? "" : i + 1 == star.bodies.size() ? Ru(" и ") : ", ") + star.bodies[i];
    }
    c.document.appendSectionHeading(star.name + " (" + places + ")");
    std::size_t k = findLine(lines, 0, [&](const std::string& l) {
      return l.find('[') != std::string::npos && (l + " ").find(star.name) != std::string::npos;
    });
    if (k < lines.size()) appendParagraph(c, lines, k + 1, "", ParagraphEnd::BlankOrBracket);
  }
}

void WriteLunarDaySection(const SectionContext& c) {
  const DocumentChart& ch = c.chart;
  // A moment with no lunar day (none is counted before the first moonrise after the new
  // moon is known) writes nothing, not an empty heading.
  if (ch.lunarDayText.empty()) return;
  c.document.appendSectionHeading(ch.lunarDayText);
  Lines lines = c.texts.read(ch.chartKind == ChartKind::Natal ? "Texts\\MOONDRDX.txt" : "Texts\\MOONDAYS.txt");
  std::size_t k = findLine(lines, 0, [&](const std::string& l) {
    return !l.empty() && l[0] == '[' && (l + " ").find(ch.lunarDayText) != std::string::npos;
  });
  if (k < lines.size()) appendParagraph(c, lines, k + 1, "", ParagraphEnd::BlankOnly);
}

void WriteMidpointsOnAngles(const SectionContext& c) {
  const DocumentChart& ch = c.chart;
  Lines lines = c.texts.read("Texts\\Rel-midp.txt");
  // The aspects to the angles, in order of their arcs.
  static constexpr Aspect kAngles[] = {Aspect::Conjunction, Aspect::Vigintile, Aspect::Semisextile, Aspect::Decile,
                                       Aspect::Novile, Aspect::Semisquare, Aspect::Septile, Aspect::Sextile,
                                       Aspect::Quintile, Aspect::Binovile, Aspect::Square, Aspect::Centile,
                                       Aspect::Tridecile, Aspect::Trine, Aspect::Sesquiquadrate, Aspect::Biquintile,
                                       Aspect::Quincunx, Aspect::Opposition};
  // Whether another angle's orb also holds the midpoint m and that angle is nearer to it.
  auto nearerAngle = [&](double m, double target, double exact, int orbClass) {
    const double arc = AngularDistance(m - target);
    for (Aspect other : kAngles) {
      const double orb = std::abs(ch.orbs.at(orbClass, SlotOf(other))) / 60.0;
      const double off = AngularDistance(arc - AngleOf(other));
      if (off < orb && off < AngularDistance(arc - exact)) return true;
    }
    return false;
  };
  auto bodyOf = [](int planet) { return BodyIndex(planet <= 2 ? planet : planet + 2); };
  auto name = [](BodyIndex b) {
    std::string t;
    BodyName(b.value, t);
    return t;
  };
  // The paragraphs of every key line of the pair, angle and point; the rarer minors of the
  // quintile and nonagon rows without a key of their own read their row's paragraph (as the
  // aspect-keyed files do: 36°, 108°, 144° the 72° key, 20°, 80°, 100° the 40° key).
  auto paragraphs = [&](int i, int j, int angle, const char* point, auto& self) -> void {
    std::string p = TwoDigitText(i), q = TwoDigitText(j), a = ThreePlaceText(angle);
    bool found = false;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
      const std::string& l = lines[k];
      bool pair = (ColumnsHold(l, 2, p) && ColumnsHold(l, 5, q)) ||
                  (ColumnsHold(l, 2, q) && ColumnsHold(l, 5, p));
      if (!pair || !ColumnsHold(l, 8, a) || !ColumnsHold(l, 11, point)) continue;
      found = true;
      std::size_t m = k + 1;
      for (; m < lines.size(); ++m) {
        const std::string& t = lines[m];
        if (t.empty() || t[0] == '[') break;
        if (auto shown = LineForSex(t, sexOf(c))) c.document.appendLine(*shown);
      }
      k = m - 1;
    }
    if (found) return;
    if (angle == 36 || angle == 108 || angle == 144) self(i, j, 72, point, self);
    if (angle == 20 || angle == 80 || angle == 100) self(i, j, 40, point, self);
  };
  double asc = ch.cuspPoint(1), mc = ch.cuspPoint(10);
  for (int i = 1; i <= 9; ++i)
    for (int j = i + 1; j <= 10; ++j) {
      BodyIndex p = bodyOf(i), q = bodyOf(j);
      double a = ch.longitude[p], b = ch.longitude[q];
      double m = Norm360(a + (b - a) / 2);
      if (AngularDistance(m - a) > 90) m = Norm360(m + 180);
      std::string pairName = Ru("Мидпойнт ") + name(p) + "-" + name(q);
      for (Aspect an : kAngles) {
        const double exact = AngleOf(an);
        struct Target {
          double longitude;
          int orbClass;
          const char* to;
          const char* on;
          const char* key;
        };
        const Target targets[] = {{asc, 12, " к Асценденту", " на Асценденте", ".13]"},
                                  {mc, 14, " к MC", " на MC", ".14]"}};
        for (const Target& t : targets) {
          double orb = std::abs(ch.orbs.at(t.orbClass, SlotOf(an))) / 60.0;
          const double off = AngularDistance(AngularDistance(m - t.longitude) - exact);
          if (!(off < orb)) continue;
          // Where the orbs of two neighbouring angles overlap, the midpoint takes the nearer
          // one only: one aspect of a pair to one angle, one paragraph.
          if (nearerAngle(m, t.longitude, exact, t.orbClass)) continue;
          c.document.appendSectionHeading(
              an == Aspect::Conjunction ? pairName + Ru(t.on)
                                        : pairName + Ru(" в ") + AspectPrepositional(an) + Ru(t.to));
          paragraphs(i, j, DegreesOf(an), t.key, paragraphs);
        }
      }
    }
}

}  // namespace vm
