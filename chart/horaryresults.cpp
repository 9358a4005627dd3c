#include "chart/horaryresults.h"

#include "chart/chartaccessors.h"
#include "chart/chartresults.h"
#include "chart/dignities.h"
#include "chart/planetstrength.h"
#include "chart/rulerships.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/glyphs.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vm {
namespace {

constexpr BodyIndex kCandidates[] = {body::Sun, body::Moon, body::Mercury, body::Venus,
                                     body::Mars, body::Jupiter, body::Saturn};

template <typename Score>
void markBest(BodyValues<bool>& best, Score score) {
  int top = -100;
  for (BodyIndex k : kCandidates) top = std::max(top, score(k));
  for (BodyIndex k : kCandidates) best[k] = score(k) == top;
}

constexpr size_t kMoonEntry = 10, kMoonSlots = 20, kMoonEntriesRead = 21;
constexpr size_t kConjunctionEntry = 8;
constexpr unsigned char kPartOfFortuneGlyph = 0xC5;

// Characters 4..10 of an entry: '-' and six digits negative, otherwise the seven as a number.
long entryValue(const std::string& e) {
  std::string_view v = std::string_view(e).substr(3, 7);
  if (!v.empty() && v[0] == '-') return -ToLong(v.substr(1), 0);
  return ToLong(v, 0);
}

// The house of a significator counted from the quesited's house.
int houseFrom(const ChartStore& s, BodyIndex significator, int thirdPersonHouse) {
  int h = ChartHouseOfBody(s, significator) + thirdPersonHouse - 1;
  return h >= 13 ? h - 12 : h;
}

}  // namespace

void FindStrongestPlanets(const ChartContext& ctx) {
  ChartResults& r = ctx.results;
  const ChartStore& s = ctx.store;
  markBest(r.bestDignityPlanet, [&](BodyIndex b) { return EssentialDignityPoints(s, b); });
  markBest(r.bestStrengthPlanet, [&](BodyIndex b) { return PlanetStrength(s, b); });
}

std::string MoonAspectSequence(const std::string& entries) {
  std::vector<std::string> queue(kMoonSlots, std::string(kMoonEntry, '9'));
  size_t count = std::min(entries.size() / kMoonEntry, kMoonEntriesRead);
  for (size_t i = 0; i < count; ++i) {
    std::string e = entries.substr(i * kMoonEntry, kMoonEntry);
    long v = entryValue(e);
    auto at = std::find_if(queue.begin(), queue.end(),
                           [v](const std::string& s) { return entryValue(s) >= v; });
    queue.insert(at, e);
    queue.resize(kMoonSlots);
  }
  std::string past, coming;
  for (const std::string& s : queue) {
    if (s[3] == '-') past += s.substr(0, 3);
    else if (s[3] == '0') coming += s.substr(0, 3);
  }
  return coming.empty() ? past + Ru("б/к") : past + Ru("Сх ") + coming;
}

MoonAspectLists SplitMoonAspectSequence(const std::string& sequence) {
  MoonAspectLists lists;
  const std::string applyingMark = Ru("Сх "), voidMark = Ru("б/к");
  bool applying = false;
  for (size_t i = 0; i + 3 <= sequence.size(); i += 3) {
    const std::string item = sequence.substr(i, 3);
    if (item == applyingMark) {
      applying = true;
    } else if (item == voidMark) {
      lists.voidOfCourse = true;
      break;
    } else {
      (applying ? lists.applying : lists.separating).push_back(item);
    }
  }
  return lists;
}

std::optional<MoonConjunction> LatestMoonConjunction(const ChartContext& ctx) {
  const std::string& list = ctx.results.moonConjunctionText;
  const size_t count = list.size() / kConjunctionEntry;
  if (count == 0) return std::nullopt;
  size_t latest = 0;
  long smallest = 0;
  for (size_t i = 0; i < count; ++i) {
    long n = ToLong(std::string_view(list).substr(i * kConjunctionEntry + 1, 7), 0);
    if (i == 0 || n < smallest) {
      smallest = n;
      latest = i;
    }
  }
  const unsigned char glyph = static_cast<unsigned char>(list[latest * kConjunctionEntry]);
  if (glyph == kPartOfFortuneGlyph)
    return MoonConjunction{object::PartOfFortune, ChartBodyLongitude(ctx.store, body::PartOfFortune)};
  const ObjectCode code(ObjectCodeOfText(std::string(1, static_cast<char>(glyph)), 'A'));
  return MoonConjunction{code, ChartObjectLongitude(ctx.store, code)};
}

void ScoreSearchSignificators(const ChartContext& ctx, int thirdPersonHouse, BodyIndex objectSignificator) {
  const ChartStore& s = ctx.store;
  const bool modern = s.settings.kind.rulershipSystem != 0;
  const double fortune = s.positions.longitude[body::PartOfFortune];
  const BodyIndex significators[5] = {
      body::IsPlanet(objectSignificator)
          ? objectSignificator
          : BodyIndex(modern ? ModernRulerOfCusp(s, 2) : TraditionalRulerOfCusp(s, 2)),
      body::Moon,
      body::PartOfFortune,
      BodyIndex(modern ? ModernRulerOfLongitude(fortune) : TraditionalRulerOfLongitude(fortune)),
      body::Venus,
  };
  auto& scores = ctx.results.searchScores;
  for (int i = 0; i < 5; ++i) {
    int h = houseFrom(s, significators[i], thirdPersonHouse);
    int points = s.settings.find[19 + i];
    for (int q = 0; q < 3; ++q) scores[3 * i + q] = 0;
    if (h >= 1 && h <= 12) scores[3 * i + (h - 1) % 3] = points;
  }
}

void PlaceLostObject(const ChartContext& ctx) {
  ChartResults& r = ctx.results;
  const auto latest = LatestMoonConjunction(ctx);
  if (!latest) return;
  SignNameIn(static_cast<int>(std::trunc(latest->longitude / 30)) + 1, r.lostObjectSignText);
  r.lostObjectHouse = ChartHouseOfLongitude(ctx.store, latest->longitude);
}

}  // namespace vm
