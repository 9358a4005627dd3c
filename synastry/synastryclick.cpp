/*
 * Maps a right click on the synastry sheet to Russian lines for the point hit. SynastryRightClick
 * tests fixed pixel bands: the two names, the arc and element rows of each column, then the mutual
 * aspects, whose text replaces whatever was found before. Arc and element texts are built from the
 * sheet's glyph-coded rows, while an aspect gets a heading plus a paragraph fetched through the
 * caller's reader. The caller must keep one SynastryClickState between clicks, because a second
 * click on the same aspect can switch the kind of text shown.
 */
#include "synastry/synastryclick.h"

#include "chart/longitudetext.h"
#include "core/chartsex.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/glyphs.h"
#include "core/ownplaceholder.h"
#include "core/placetext.h"
#include "core/points.h"
#include "core/words.h"
#include "forecast/daily/daysignificance.h"
#include "forecast/longterm/housesignificance.h"

#include <algorithm>
#include <cstdlib>

namespace vm {
namespace {


std::string roman(int house) {
  std::string r;
  RomanNumeral(house, r);
  return r;
}

// The planet Sun .. Pluto of a glyph, NoBody when none.
BodyIndex planetOfGlyph(char glyph) {
  // The first planet whose glyph matches wins; callers test the result with body::IsPlanet, so an
  // unknown glyph needs no special handling here.
  for (BodyIndex p : body::Planets())
    if (PlanetGlyph(p) == glyph) return p;
  return NoBody;
}

// The arc bottom of a column as the sheet computes it.
int arcBottom(const SynastrySheetChart& c) {
  // The longest visible arc list sets the bottom: three rows give 22 * 3 + 93 = 159. One row
  // already gives 115, so the floor of 110 applies only when no list is shown. Lists of a
  // technique without houses are not counted, just as the click test skips them; both must agree
  // or the element rows are looked for at the wrong height.
  int b = 0;
  auto rows = [&](const Lines& l) { b = std::max(b, 22 * static_cast<int>(l.size()) + 93); };
  if (HasHouses(c.natalArcSystem)) {
    if (!c.arcs[0].empty()) rows(c.arcs[0]);
    if (!c.arcs[1].empty()) rows(c.arcs[1]);
  }
  if (HasHouses(c.solarArcSystem)) {
    if (!c.arcs[2].empty()) rows(c.arcs[2]);
    if (!c.arcs[3].empty()) rows(c.arcs[3]);
  }
  return std::max(b, 110);
}

// The object code of a synastry point: the bodies 1..12 keep their numbers.
int objectCode(int point) { return point <= 12 ? point : SynastryTextPoint(point); }

// The words put after a point's name to tell whose chart it belongs to. For Love, a record kind
// that is not male gets the feminine word. Kinds without such a word, Business among them, give an
// empty string, so the result can be appended unconditionally.
std::string chartWord(SynastryTextKind kind, const SynastryChart& c) {
  switch (kind) {
    case SynastryTextKind::Love: return Ru(SexOf(c.recordKind) == ChartSex::Male ? " мужчины" : " женщины");
    case SynastryTextKind::Wedding:
      return Ru(c.isPerson() ? " натального гороскопа" : " гороскопа свадьбы");
    case SynastryTextKind::BusinessChart:
      return Ru(c.isPerson() ? " натального гороскопа" : " бизнес-карты");
    default: return {};
  }
}

// Names the house system of the mutual-aspect cusps, not that of the elements or arcs, and only
// for the object codes tested below; for other points the empty result leaves the heading
// unchanged.
std::string systemOf(int point, const SynastryChart& c) {
  const int code = objectCode(point);
  if ((code >= 13 && code <= 24) || code == 90)
    return " (" + HouseSystemText(c.houseSystem(SynastryTechnique::SynastryCusps)) + ")";
  return {};
}

}  // namespace

// The moment is held in universal time, hence the fixed GMT suffix. Month, minute and second go
// through TwoDigitText, day and hour do not: 5.03.1980  7:04:09 GMT.
std::vector<std::string> SynastryBirthDataLines(const SynastryChart& c) {
  const EarthPlace& p = c.birthPlace;
  return {c.name,
          Ru("Время рождения:  ") + std::to_string(c.moment.day) + "." + TwoDigitText(c.moment.month) + "." +
              std::to_string(c.moment.year) + "  " + std::to_string(c.moment.hour) + ":" + TwoDigitText(c.moment.minute) + ":" +
              TwoDigitText(c.moment.second) + " GMT",
          Ru("Место рождения:  ") + c.place + "   " + PlaceText(p, " - ")};
}

// Builds the heading for one arc row, then sentences chosen by house, planet, mark and the sexes
// of both charts. The chart argument is the column's own and supplies the house system and the
// Mars rule; the partner serves only for comparing sexes.
std::vector<std::string> SynastryArcLines(const std::string& line, bool approaching, bool solar,
                                          const SynastryChart& chart, const SynastryChart& partner) {
  std::vector<std::string> out;
  // A row starting with d carries no planet or house to read, so it gets a fixed text and returns
  // before the parsing below.
  if (!line.empty() && line[0] == 'd') {
    out.push_back(Ru("СТЭ-конъюнкция") + (approaching ? Ru(" (не точная)") : ""));
    out.push_back("");
    out.push_back(Ru("Слабый астрологический фактор, указывающий на любой тип отношений."));
    return out;
  }
  const std::string text = " " + line;
  const int h = HouseOfText(text);
  const size_t blank = line.find(' ');
  // The mark is the character right after the first blank and the planet glyph the one after that:
  // with the blank at index 2 they stand at 3 and 4. A row too short for a mark counts as dotted,
  // which selects the weak wording.
  const char mark = blank != std::string::npos && blank + 1 < line.size() ? line[blank + 1] : '.';
  const BodyIndex planet = blank != std::string::npos && blank + 2 < line.size() ? planetOfGlyph(line[blank + 2]) : NoBody;
  std::string genitive;
  // A glyph that is no planet is passed on as 0, so the NoBody value never reaches the name
  // lookup.
  PointNameGenitive(body::IsPlanet(planet) ? planet.value : 0, genitive);
  const HouseSystem system = chart.houseSystem(solar ? SynastryTechnique::SolarArcs : SynastryTechnique::NatalArcs);
  out.push_back(Ru(solar ? "Солярная " : "Натальная ") + Ru("дуга ") + genitive + Ru(" к вершине ") + roman(h) +
                Ru(" дома ") + "(" + HouseSystemText(system) + ")");
  if (approaching) {
    out.push_back("");
    out.push_back(Ru("Дуга не точная."));
  }
  out.push_back("");

  const bool dotted = mark == '.';
  const bool marsOfMan = planet == body::Mars && SexOf(chart.recordKind) == ChartSex::Male;
  const bool differ = SexOf(chart.recordKind) != SexOf(partner.recordKind);
  // The prefixes end in the first letter of the word that sentence() continues, so the two must be
  // edited together. An approaching arc drops the word for strong and keeps a bare capital letter.
  const std::string strong = Ru(approaching ? "А" : "Сильный а");
  const std::string weak = Ru("Слабый а");
  auto sentence = [](const std::string& prefix, const std::string& q, const char* relation) {
    return prefix + Ru("стрологический фактор, указывающий на возможность ") + q + Ru(relation);
  };
  auto among = [planet](std::initializer_list<BodyIndex> set) {
    return std::find(set.begin(), set.end(), planet) != set.end();
  };
  // Mars counts as favourable only in a man's chart.
  const bool benefic = among({body::Sun, body::Moon, body::NorthNode, body::Mercury, body::Venus, body::Jupiter}) || marsOfMan;
  auto love = [&] {
    // Mercury, the North Node and a man's Mars are favourable yet weak here, so they get the weak
    // sentence without the words for unsuccessful. An undotted Venus gets the strong, long-lasting
    // one.
    if (dotted || among({body::SouthNode, body::Saturn, body::Uranus, body::Neptune, body::Pluto, body::Mercury, body::NorthNode}) || marsOfMan)
      return sentence(weak, benefic ? "" : Ru("не очень удачных "), "любовных отношений.");
    return sentence(strong, Ru("долгосрочных "), "любовных отношений.");
  };
  auto friendly = [&] {
    if (dotted || planet == body::SouthNode)
      return sentence(weak, planet == body::SouthNode ? Ru("не очень удачных ") : "", "дружеских отношений.");
    return sentence(strong, Ru("долгосрочных "), "дружеских отношений.");
  };
  // Pluto is not in this set, although love() treats it as weak; an undotted Pluto therefore gives
  // the strong business and marriage sentences.
  const bool hardForBusiness = among({body::SouthNode, body::Saturn, body::Uranus, body::Neptune});
  auto business = [&] {
    if (dotted || hardForBusiness) return sentence(weak, hardForBusiness ? Ru("неудачных ") : "", "деловых отношений.");
    return sentence(strong, Ru("долгосрочных "), "деловых отношений.");
  };
  auto marriage = [&] { return sentence(dotted || hardForBusiness ? weak : strong, "", "брака."); };

  // House 0 leaves just the heading. House 5 speaks of love only when the sexes differ, house 7
  // adds love and marriage under the same condition, and house 11 speaks of friendship alone.
  switch (h) {
    case 0: break;
    case 5:
      if (!differ) {
        out.push_back(Ru("На дружеские или деловые отношения не указывает."));
        break;
      }
      out.push_back(love());
      out.push_back("");
      if (benefic) out.push_back(Ru("Слабый астрологический фактор, указывающий на возможность семейных отношений."));
      break;
    case 7:
      out.push_back(friendly());
      out.push_back("");
      out.push_back(business());
      out.push_back("");
      if (differ) {
        out.push_back(love());
        out.push_back("");
        out.push_back(marriage());
      }
      break;
    case 11: out.push_back(friendly()); break;
    default:
      out.push_back(differ ? Ru("На дружеские, любовные, семейные или деловые отношения не указывает.")
                           : Ru("На дружеские или деловые отношения не указывает."));
  }
  return out;
}

// Reads the row by position after trimming: the glyph at 0, the strength at 3 to 5, the partner's
// house in the last two characters. A change to the layout made by SynastryElementLine must be
// matched here.
std::vector<std::string> SynastryElementLines(const std::string& elementLine, const SynastryChart& own) {
  std::vector<std::string> out;
  const std::string line = Trim(elementLine);
  if (line.empty()) return out;
  const BodyIndex planet = planetOfGlyph(line[0]);
  std::string name;
  GlyphPointNameNominative(static_cast<unsigned char>(line[0]), name);
  out.push_back(name);
  if (body::IsPlanet(planet)) {
    // Only the record kind, longitudes and element cusps are filled in, so that the daily
    // forecast's house functions can be reused on this chart.
    DailyForecastState s;
    s.recordKind = own.recordKind;
    s.natalPlanets = SynastryPlanetLongitudes(own);
    // The cusps array has three entries, so the technique value works as its index for Elements,
    // SynastryCusps and NatalArcs, but SolarArcs (3) would run past the end.
    s.natalCusps = own.cusps[static_cast<int>(SynastryTechnique::Elements)];
    const int house = HouseOfPlanet(s, planet);
    // The participle agrees with the Russian gender of the planet: neuter for the Sun, feminine
    // for the Moon and Venus, masculine for the rest.
    const bool feminine = planet == body::Moon || planet == body::Venus;
    const char* verb = planet == body::Sun ? "Расположено" : (feminine ? "Расположена" : "Расположен");
    if (house != 0)
      out.push_back(Ru(verb) + Ru(house == 2 ? " во " : " в ") + roman(house) + Ru(" доме натального гороскопа."));
    out.push_back(HousesRuledText(s, planet));
  }
  if (line.size() >= 6) out.push_back(Ru("Имеет силу ") + line.substr(3, 3) + Ru(" балла."));
  // Two characters are taken because houses go up to 12; a result below 1 drops the partner
  // sentence.
  const int partnerHouse = static_cast<int>(ToLong(line.size() >= 2 ? line.substr(line.size() - 2) : line, 0));
  if (partnerHouse >= 1) {
    const bool feminine = planet == body::Moon || planet == body::Venus;
    const char* ending = planet == body::Sun ? "о" : (feminine ? "а" : "");
    out.push_back(Ru("Синастрически расположен") + Ru(ending) + Ru(partnerHouse == 2 ? " во " : " в ") +
                  roman(partnerHouse) + Ru(" доме гороскопа партнера."));
  }
  return out;
}

std::string SynastryAspectHeading(const SynastryAspectLine& a, const SynastryPair& pair, SynastryTextKind kind) {
  auto glyph = [](int point) { return GlyphOfObjectCode(ObjectCode{objectCode(point)}); };
  std::string first, second, aspect;
  CuspPointNameNominative(glyph(a.first), first);
  AspectNamePrepositionalOfText(a.aspect, aspect);
  // These two aspect codes take the preposition с with the instrumental case, all others к with
  // the dative, so the preposition and the second name must be chosen by the same flag.
  const bool with = a.aspect == "\xCA" || a.aspect == "\xE6";
  if (with) CuspPointNameInstrumental(glyph(a.second), second);
  else CuspPointNameDative(glyph(a.second), second);
  const std::string connective = Ru(with ? " с " : " к ");
  if (kind == SynastryTextKind::Business) {
    // The adjective must agree with the aspect's noun, which is feminine for these three codes.
    const bool feminine = a.aspect == "\xD1" || a.aspect == "\xE6" || a.aspect == "\xE7";
    return first + systemOf(a.first, pair.first) + Ru(" в ") +
           Ru(feminine ? "синастрической " : "синастрическом ") + aspect + connective + second +
           systemOf(a.second, pair.second);
  }
  return first + chartWord(kind, pair.first) + systemOf(a.first, pair.first) + Ru(" в ") + aspect + connective +
         second + chartWord(kind, pair.second) + systemOf(a.second, pair.second);
}

SynastryClickText SynastryRightClick(int x, int y, const SynastrySheetInput& sheet, const SynastryPair& pair,
                                     SynastryClickState& state, const SynastryTextReader& readText) {
  SynastryClickText out;
  const SynastryChart &a = pair.first, &b = pair.second;
  // Set before any hit test, so even a click that misses can leave a kind in the state.
  if (state.kind == SynastryTextKind::None) state.kind = DeriveSynastryTextKind(a.recordKind, b.recordKind);
  const bool persons = a.isPerson() && b.isPerson();
  std::vector<std::string> lines;
  bool hit = false;
  // Each call overwrites the lines taken earlier, so the last matching region wins.
  auto take = [&](std::vector<std::string> l) {
    lines = std::move(l);
    hit = true;
  };

  if (x > 55 && x < 255 && y > 30 && y < 50 && a.isPerson()) take(SynastryBirthDataLines(a));
  // The second name's band is the first one moved right by 440, the same offset the second column
  // uses.
  if (x > 495 && x < 695 && y > 30 && y < 50 && b.isPerson()) take(SynastryBirthDataLines(b));

  // The arc and element regions of one column.
  auto column = [&](const SynastrySheetChart& c, const SynastryChart& chart, const SynastryChart& partner, int o) {
    if (!persons) return;
    struct Region {
      int from, to, file;
      bool solar, approaching;
    } regions[] = {{29, 76, 0, false, false}, {86, 159, 1, false, true}, {168, 219, 2, true, false}, {226, 298, 3, true, true}};
    for (const Region& r : regions) {
      // Sheet rows of a technique without houses are not clickable.
      if (!HasHouses(r.solar ? c.solarArcSystem : c.natalArcSystem)) continue;
      if (x < r.from + o || x > r.to + o) continue;
      // Row 1 answers to y from 115 to 133 and row 2 from 137 to 155; the pixels between belong to
      // no row.
      const Lines& file = c.arcs[r.file];
      for (int row = 1; row <= static_cast<int>(file.size()); ++row)
        if (y > 22 * row + 92 && y < 22 * row + 112)
          take(SynastryArcLines(file[row - 1], r.approaching, r.solar, chart, partner));
    }
    if (!HasHouses(c.elementsSystem)) return;
    // Element rows start below the arcs: with no arcs the bottom is 110 and the first row answers
    // to y from 166 to 182. The sheet's element list only limits the row count; the text is
    // rebuilt from the charts.
    const int bottom = arcBottom(c);
    // The element rows stand in body order, Sun .. Pluto.
    if (x > 60 + o && x < 230 + o)
      for (int i = 1; i <= 12 && i <= static_cast<int>(c.elements.size()); ++i)
        if (y > bottom + 20 * i + 35 && y < bottom + 20 * i + 53)
          take(SynastryElementLines(SynastryElementLine(chart, partner, BodyIndex(i)), chart));
  };
  column(sheet.first, a, b, 0);
  column(sheet.second, b, a, 440);

  // A mutual aspect.
  const int pairs = static_cast<int>(sheet.sv.size() / 2);
  // Each aspect takes two lines of SV, the first being the one parsed: the third aspect is at
  // index 4. Stays empty when that line does not parse, and earlier hits then stand.
  std::optional<SynastryAspectLine> aspect;
  if (x >= 331 && x <= 449)
    for (int i = 1; i <= pairs; ++i)
      if (y > 21 * i + 5 && y < 21 * i + 25) aspect = ParseSynastryAspectLine(sheet.sv[2 * i - 2]);
  if (aspect) {
    hit = true;
    lines.clear();
    const std::string key = std::to_string(objectCode(aspect->first)) + aspect->aspect +
                            std::to_string(objectCode(aspect->second));
    // A different aspect starts again from the kind derived for the pair. Repeating the same one
    // swaps Love and Business, but only when the sexes differ, or swaps Wedding and BusinessChart
    // without that condition.
    if (key != state.lastAspect) {
      state.kind = SynastryTextKind::None;
    } else if ((state.kind == SynastryTextKind::Love || state.kind == SynastryTextKind::Business) &&
               SexOf(a.recordKind) != SexOf(b.recordKind)) {
      state.kind = state.kind == SynastryTextKind::Love ? SynastryTextKind::Business : SynastryTextKind::Love;
    } else if (state.kind == SynastryTextKind::Wedding || state.kind == SynastryTextKind::BusinessChart) {
      state.kind = state.kind == SynastryTextKind::Wedding ? SynastryTextKind::BusinessChart : SynastryTextKind::Wedding;
    }
    state.lastAspect = key;
    if (state.kind == SynastryTextKind::None) state.kind = DeriveSynastryTextKind(a.recordKind, b.recordKind);
    out.sourceFile = SynastryTextFile(state.kind);
    lines.push_back(SynastryAspectHeading(*aspect, pair, state.kind) + ".");
    if (state.kind != SynastryTextKind::None) {
      lines.push_back("");
      // An empty reader, a file that cannot be had and a paragraph not found all end in the
      // placeholder lines.
      const std::optional<Lines> text = readText ? readText(out.sourceFile) : std::nullopt;
      std::optional<Lines> paragraph;
      if (text) paragraph = SearchSynastryParagraph(*text, *aspect, a.recordKind, b.recordKind, state.kind, false);
      if (paragraph) lines.insert(lines.end(), paragraph->begin(), paragraph->end());
      else
        for (const std::string& l : OwnTextPlaceholderLines()) lines.push_back(l);
    }
  }
  out.hit = hit;
  out.lines = std::move(lines);
  // Depends on the kind alone, not on the hit, so a caller has to look at both flags.
  out.show = state.kind != SynastryTextKind::None;
  return out;
}

}  // namespace vm
