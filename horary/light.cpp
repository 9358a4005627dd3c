/*
 * Looks for third planets that link two significators and writes one paragraph for each planet
 * found. The text builders share one path: thirdPlanets gives the candidates, a speed comparison
 * with both significators thins them, scanRow searches a's aspect row and then b's, and byLength
 * drops a result that is too short. Collection wants a planet slower than both, to which both
 * apply; translation wants one faster than both, so what a's row yields decides the direction
 * sought in b's. The parallel versions run the same way on declination. Nothing is kept between
 * calls.
 */
#include "horary/light.h"

#include "horary/aspectentries.h"
#include "horary/aspectwords.h"
#include "horary/rowpositions.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/timebase.h"

#include <cmath>
#include <functional>
#include <optional>

namespace vm::horary {
namespace {

constexpr size_t kShortestText = 32;

// What scanRow brings back from a row: the aspect glyph for the wording and the entry's direction
// letter. Translation by longitude asks applying(), while the parallel version compares the letter
// itself.
struct Finding {
  unsigned char glyph = 0;
  char direction = 0;
  bool applying() const { return IsApplyingLetter(direction); }
};

using EntryTest = std::function<bool(std::string_view)>;

// The aspects a longitude scan may step over; a relevant entry with another glyph ends that scan.
bool isMajorGlyph(unsigned char g) {
  return g == 202 || g == 203 || g == 205 || g == 207 || g == 209;
}
bool isParallelGlyph(unsigned char g) { return g == 230 || g == 231; }

// The third-planet aspect kinds of light by longitude and antiscia.
bool aspectKindAllowed(const HoraryOptions& o, std::string_view entry) {
  unsigned char g = EntryGlyph(entry);
  int partner = ObjectCodeOfGlyph(EntryPartnerGlyph(entry));
  bool malefic = IsMaleficPlanet(o, partner), benefic = IsBeneficPlanet(o, partner);
  bool tense = g == 205 || g == 209, harmonious = g == 203 || g == 207, conjunction = g == 202;
  // Each option admits one pairing of the partner's nature with a kind of aspect: glyph 209 with a
  // malefic partner needs option 8, glyph 207 with a benefic one option 17. A partner that is
  // neither malefic nor benefic counts under no option.
  return (o.ticked(8) && malefic && tense) || (o.ticked(9) && benefic && tense) ||
         (o.ticked(10) && malefic && harmonious) || (o.ticked(16) && benefic && conjunction) ||
         (o.ticked(17) && benefic && harmonious) || (o.ticked(11) && malefic && conjunction);
}

bool parallelKindAllowed(const HoraryOptions& o, std::string_view entry) {
  unsigned char g = EntryGlyph(entry);
  int partner = ObjectCodeOfGlyph(EntryPartnerGlyph(entry));
  bool malefic = IsMaleficPlanet(o, partner), benefic = IsBeneficPlanet(o, partner);
  return (o.ticked(32) && benefic && g == 230) || (o.ticked(33) && malefic && g == 230) ||
         (o.ticked(34) && benefic && g == 231) || (o.ticked(35) && malefic && g == 231);
}

// Scans a significator's row for the first relevant entry of an allowed aspect whose kind
// counts. By longitude a relevant entry of another aspect ends the scan with nothing; by
// declination it is passed over.
std::optional<Finding> scanRow(const ChartContext& chart, int significator, const EntryTest& relevant,
                               bool declination, const HoraryOptions& o) {
  for (std::string_view entry : AspectListEntries(AspectListRow(chart, significator))) {
    // Relevance is tested before the glyph, so a minor aspect to some other planet cannot end the
    // scan.
    if (!relevant(entry)) continue;
    unsigned char g = EntryGlyph(entry);
    bool allowed = declination ? isParallelGlyph(g) : isMajorGlyph(g);
    if (!allowed) {
      if (declination) continue;
      return std::nullopt;
    }
    bool counts = declination ? parallelKindAllowed(o, entry) : aspectKindAllowed(o, entry);
    // An allowed aspect whose option is not ticked does not end the scan, in either mode; a later
    // entry may still count.
    if (counts) return Finding{g, EntryDirection(entry)};
  }
  return std::nullopt;
}

// Movement between the row's two stored positions, used just to rank rows against each other. A
// row going from 359.9 to 0.1 differs by -359.8, so the raw difference cannot serve as a speed.
double longitudeSpeed(const ChartContext& chart, int row) {
  return AngularDistance(RowLongitudeLater(chart, row) - RowLongitudeNow(chart, row));
}
double declinationSpeed(const ChartContext& chart, int row) {
  // The sign is dropped: a change of -0.2 ranks equal to one of +0.2.
  return std::fabs(RowDeclinationLater(chart, row) - RowDeclinationNow(chart, row));
}

bool antisciaMatches(std::string_view entry, int mode) {
  return mode < 0 ? EntryIsAntiscia(entry) : !EntryIsAntiscia(entry);
}

// The conjunction (202) takes a different preposition from the other aspects. Both carry their own
// blanks, so inAspectTo joins the parts without adding more.
std::string connective(unsigned char glyph) { return Ru(glyph == 202 ? " с " : " к "); }

std::string prepositional(unsigned char glyph) {
  std::string s;
  AspectNamePrepositionalOfText(std::string(1, static_cast<char>(glyph)), s);
  return s;
}

// " в " + aspect + connective + the partner in its case.
std::string inAspectTo(unsigned char glyph, int partner, int mode) {
  std::string name;
  PartnerNameText(partner, AspectGlyphAngle(glyph), mode, name);
  return Ru(" в ") + prepositional(glyph) + connective(glyph) + name;
}

// Worded for the chart's own moment. Callers put the blank in front themselves, whereas inAspectTo
// begins with one.
std::string parallelTo(const ChartContext& chart, int p, int q) {
  std::string s;
  ParallelPartnerText(chart, p, q, chart.store.currentChartT, s);
  return s;
}

// The third planets in row order: every planet row but the nodes and the significators,
// or the one named.
std::vector<int> thirdPlanets(int a, int b, int mode) {
  // Mode 14 gives row 4, a row the general list leaves out. If the named row is a or b itself, the
  // strict speed comparison in the callers rejects it.
  if (mode >= 8) return {mode - kNamedThirdPlanet};
  std::vector<int> q;
  for (int r = 1; r <= 12; ++r)
    if (r != 3 && r != 4 && r != a && r != b) q.push_back(r);
  // With a = 1 and b = 2 this leaves rows 5 to 12; paragraphs follow in that order.
  return q;
}

// Measures the joined text of all paragraphs, not each one. In Windows-1251 a letter is one byte,
// so the collection heading with its line breaks takes 20 of the 32.
std::string byLength(std::string text) { return text.size() > kShortestText ? text : std::string(); }

}  // namespace

std::string CollectionOfLightText(const ChartContext& chart, int a, int b, int mode,
                                  const HoraryOptions& options) {
  auto speed = [&](int row) { return longitudeSpeed(chart, row); };
  std::string text;
  for (int q : thirdPlanets(a, b, mode)) {
    // Strictly slower than both: with speeds of 1.0 for a and 0.5 for b, a planet at 0.05 passes,
    // while one at 0.7 or exactly 0.5 is skipped.
    if (!(speed(q) < speed(a) && speed(q) < speed(b))) continue;
    // The same test serves both rows, since each significator must be applying to q. The glyphs
    // may differ, so a may reach q by one aspect and b by another.
    EntryTest relevant = [&](std::string_view e) {
      return EntryNames(e, q) && IsApplyingLetter(EntryDirection(e)) && antisciaMatches(e, mode);
    };
    auto first = scanRow(chart, a, relevant, false, options);
    if (!first) continue;
    auto second = scanRow(chart, b, relevant, false, options);
    if (!second) continue;
    text += Ru("\r\nСобирание света:\r\n") + RowName(a) + inAspectTo(first->glyph, q, mode) +
            Ru(" и ") + RowNameShort(b) + inAspectTo(second->glyph, q, mode) + ".\r\n";
  }
  return byLength(text);
}

std::string TranslationOfLightText(const ChartContext& chart, int a, int b, int mode,
                                   const HoraryOptions& options) {
  auto speed = [&](int row) { return longitudeSpeed(chart, row); };
  std::string text;
  for (int q : thirdPlanets(a, b, mode)) {
    if (!(speed(q) > speed(a) && speed(q) > speed(b))) continue;
    // Direction is left open here: the first entry that counts in a's row fixes it, and b's row
    // must then show the opposite one.
    auto first = scanRow(
        chart, a, [&](std::string_view e) { return EntryNames(e, q) && antisciaMatches(e, mode); }, false,
        options);
    if (!first) continue;
    bool wantApplying = !first->applying();
    auto second = scanRow(
        chart, b,
        [&](std::string_view e) {
          char d = EntryDirection(e);
          bool opposite = wantApplying ? IsApplyingLetter(d) : IsSeparatingLetter(d);
          return EntryNames(e, q) && opposite && antisciaMatches(e, mode);
        },
        false, options);
    if (!second) continue;
    // Both phrases are built before their order is chosen. Each begins with a blank, which is why
    // the " и" between them has none after it.
    std::string toA = inAspectTo(first->glyph, a, mode), toB = inAspectTo(second->glyph, b, mode);
    // The planet it separates from first, then the one it applies to.
    text += Ru("\r\nПередача света:\r\n") + RowName(q) + (first->applying() ? toB : toA) + Ru(" и") +
            (first->applying() ? toA : toB) + ".\r\n";
  }
  return byLength(text);
}

std::string ParallelCollectionOfLightText(const ChartContext& chart, int a, int b,
                                          const HoraryOptions& options) {
  auto speed = [&](int row) { return declinationSpeed(chart, row); };
  std::string text;
  // Mode 1 asks for the full candidate list; a single named planet cannot be requested for
  // parallels.
  for (int q : thirdPlanets(a, b, 1)) {
    if (!(speed(q) < speed(a) && speed(q) < speed(b))) continue;
    EntryTest relevant = [&](std::string_view e) { return EntryNames(e, q) && EntryDirection(e) == 'a'; };
    auto first = scanRow(chart, a, relevant, true, options);
    if (!first) continue;
    auto second = scanRow(chart, b, relevant, true, options);
    if (!second) continue;
    text += Ru("\r\nСобирание света:\r\n") + RowName(a) + " " + parallelTo(chart, a, q) + Ru(" и ") +
            RowNameShort(b) + " " + parallelTo(chart, b, q) + ".\r\n";
  }
  return byLength(text);
}

std::string ParallelTranslationOfLightText(const ChartContext& chart, int a, int b,
                                           const HoraryOptions& options) {
  auto speed = [&](int row) { return declinationSpeed(chart, row); };
  std::string text;
  for (int q : thirdPlanets(a, b, 1)) {
    if (!(speed(q) > speed(a) && speed(q) > speed(b))) continue;
    auto first = scanRow(
        chart, a, [&](std::string_view e) { return EntryNames(e, q); }, true, options);
    if (!first) continue;
    bool firstApplying = first->direction == 'a';
    // If a's entry is applying ('a'), b's must be separating ('s'), and the reverse; two entries
    // of the same direction make no translation.
    auto second = scanRow(
        chart, b,
        [&](std::string_view e) {
          char d = EntryDirection(e);
          return EntryNames(e, q) && (firstApplying ? d == 's' : d == 'a');
        },
        true, options);
    if (!second) continue;
    // The partner being left is named first: when a's entry is applying, q is separating from b,
    // so b comes before a. Here q is the subject of both phrases, unlike in the collection, where
    // the significators are.
    text += Ru("\r\nПередача света:\r\n") + RowName(q) + " " +
            (firstApplying ? parallelTo(chart, q, b) + Ru(" и ") + parallelTo(chart, q, a)
                           : parallelTo(chart, q, a) + Ru(" и ") + parallelTo(chart, q, b)) +
            ".\r\n";
  }
  return byLength(text);
}

}  // namespace vm::horary
