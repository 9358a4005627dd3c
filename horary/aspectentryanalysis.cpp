/*
 * Builds the reading lines for one clicked aspect entry by running the searches in a fixed order:
 * perfection, frustration and prohibition, then collection and translation of light. The aspect,
 * its direction and its antiscion mark are parsed from the entry text and choose between the
 * parallel and the longitude version of each search. The perfection search comes first because the
 * next two receive the outcomes it was given. A blocking flag gathered along the way decides
 * whether light is still looked at.
 */
#include "horary/aspectentryanalysis.h"

#include "core/cp1251.h"
#include "core/glyphs.h"
#include "horary/frustration.h"
#include "horary/light.h"
#include "horary/perfection.h"
#include "interp/pointnumbers.h"

#include <algorithm>

namespace vm::horary {
namespace {

// Lines of a text of the searches (CR LF separated, often beginning with one).
void addLines(std::vector<std::string>& out, const std::string& text) {
  // An empty text still adds one empty line, and a text beginning with CR LF gives an empty line
  // before its first words.
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = text.find("\r\n", from);
    out.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 2;
  }
}

// A text other than the perfection's is added without its first two characters.
void addTrimmed(std::vector<std::string>& out, const std::string& text, bool& blocking, bool blocks) {
  if (text.empty()) return;
  // The min keeps substr within range for a text of a single character.
  addLines(out, text.substr(std::min<std::size_t>(2, text.size())));
  if (blocks) blocking = true;
}

}  // namespace

std::vector<std::string> HoraryAspectEntryAnalysis(const ChartContext& chart, int row, int rowPoint, int partner,
                                                   const std::string& entry, const HoraryOptions& options) {
  std::vector<std::string> out;
  PerfectionOutcomes outcomes;  // refranation found by this click's perfection search
  const int glyph = AspectGlyphOfText(entry);
  const std::size_t open = entry.find('(');
  // The letters are looked for only from the parenthesis on, so the glyph and partner bytes before
  // it cannot pass for a direction.
  const std::string orb = open == std::string::npos ? std::string() : entry.substr(open);
  const bool separating = orb.find_first_of("si") != std::string::npos;
  const bool applying = orb.find_first_of("ap") != std::string::npos;
  const bool antiscion = entry.find(" A  (") != std::string::npos;
  const int step = separating ? -1 : 1, mode = antiscion ? -1 : 1;
  const int b = PlanetTableRowOfObjectCode(ObjectCode(partner));
  // Row 0 means that the partner has no row in the planet table, so there is nothing to search
  // with.
  if (b == 0) return out;
  // Frustration, prohibition and light need two planets: the row's one of the ten, the
  // partner a body other than the nodes.
  const bool twoPlanets = rowPoint >= 1 && rowPoint <= 10 && partner >= 1 && partner < 13 && partner != 3 &&
                          partner != 4;
  // A separating aspect counts as blocked from the start, so light is looked at even with option
  // 14 ticked.
  bool blocking = separating;
  const std::string refranation = Ru("Рефранация:");
  const bool parallel = glyph == kGlyphParallel || glyph == kGlyphContraparallel;
  static constexpr int kPerfecting[] = {kGlyphConjunction, kGlyphSextile, kGlyphSquare, kGlyphTrine,
                                        kGlyphOpposition, kGlyphSemisextile, kGlyphQuincunx};
  const bool perfecting = std::find(std::begin(kPerfecting), std::end(kPerfecting), glyph) != std::end(kPerfecting);
  if (!parallel && !perfecting) return out;
  const std::string perfection =
      parallel ? ParallelPerfectionText(chart, row, b, step, outcomes)
               : PerfectionText(chart, row, b, AspectGlyphAngle(entry), step, mode, options, outcomes);
  addLines(out, perfection);
  out.push_back(std::string());
  // Refranation is recognised by its heading in the finished text, so the wording here and in the
  // perfection text must stay the same.
  if (perfection.find(refranation) != std::string::npos) blocking = true;
  if (!twoPlanets) return out;
  const bool ptolemaic = glyph == kGlyphConjunction || glyph == kGlyphSextile || glyph == kGlyphSquare ||
                         glyph == kGlyphTrine || glyph == kGlyphOpposition;
  // The semisextile and the quincunx get this far but end here with their perfection lines alone.
  if (!parallel && !ptolemaic) return out;
  const int angle = AspectGlyphAngle(entry);
  if (applying) {
    addTrimmed(out,
               parallel ? ParallelFrustrationText(chart, row, b, options, outcomes.parallel)
                        : FrustrationText(chart, row, b, angle, mode, options, outcomes.longitude),
               blocking, true);
    addTrimmed(out,
               parallel ? ParallelProhibitionText(chart, row, b, options, outcomes.parallel)
                        : ProhibitionText(chart, row, b, angle, mode, options, outcomes.longitude),
               blocking, true);
  }
  // Light is looked at unless it is wanted only without perfection and nothing blocked it.
  if (!blocking && options.ticked(14)) return out;
  addTrimmed(out,
             parallel ? ParallelCollectionOfLightText(chart, row, b, options)
                      : CollectionOfLightText(chart, row, b, mode, options),
             blocking, false);
  addTrimmed(out,
             parallel ? ParallelTranslationOfLightText(chart, row, b, options)
                      : TranslationOfLightText(chart, row, b, mode, options),
             blocking, false);
  return out;
}

}  // namespace vm::horary
