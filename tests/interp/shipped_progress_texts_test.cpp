// The shipped Progress.txt against the progression lines the long-term forecast writes:
// every progressed planet, aspect and natal point (planet, node or angle) a line can hold
// finds its own forms through the progression writer itself, and every key line is reached.
#include "shippedtexts.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "interp/forecasttexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace vm {
namespace {

const std::filesystem::path& kData = test::kShippedData;

// Progressed planets whose keys are all written; a missing key of another planet only skips.
const std::set<int> kCompleteMovers = {1, 2, 5, 6, 7, 8, 9};

char glyph(int code) { return static_cast<char>(GlyphOfObjectCode(ObjectCode{code})); }

// Natal points of a progression line: 1..12 the planets and nodes, 13 the Ascendant and 14
// the Midheaven, spelled as the long-term forecast spells them.
std::string natalLabel(int point) {
  if (point == 13) return "A\xE5";
  if (point == 14) return "MC";
  return std::string(1, glyph(point));
}

std::string group(unsigned char aspect) {
  if (aspect == kGlyphConjunction) return "con";
  if (aspect == kGlyphSextile || aspect == kGlyphTrine) return "harm";
  return "tense";
}

struct Request {
  int moving, natal;
  unsigned char aspect;
  std::string key;   // moving.group.natal, as the sources write it
  std::string line;  // as the long-term forecast writes it
};

// Every progression the long-term forecast can write: the Sun, Mercury, Venus, Mars, Jupiter
// and Saturn in conjunction with every natal point, in semisquare to their own place and in
// the major aspects to the planets; the Moon in conjunction with every point and in the major
// aspects to its own place. Each once exact ('='), once direct and once converse (" -").
std::vector<Request> requests() {
  std::vector<Request> r;
  auto add = [&](int m, unsigned char aspect, int n) {
    char key[32];
    std::snprintf(key, sizeof key, "%02d.%s.%02d", m, group(aspect).c_str(), n);
    const std::string body = std::string(1, glyph(m)) + " " +
                             static_cast<char>(aspect) + " " + natalLabel(n);
    for (const std::string& line : {"P" + body, "=" + body, "P" + body + " -"}) r.push_back({m, n, aspect, key, line});
  };
  const unsigned char major[] = {kGlyphSextile, kGlyphSquare, kGlyphTrine, kGlyphOpposition};
  for (int m : {1, 5, 6, 7, 8, 9}) {
    for (int n = 1; n <= 14; ++n) add(m, kGlyphConjunction, n);
    add(m, kGlyphSemisquare, m);
    for (int n : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12})
      for (unsigned char a : major) add(m, a, n);
  }
  for (int n = 1; n <= 14; ++n) add(2, kGlyphConjunction, n);
  for (unsigned char a : major) add(2, a, 2);
  return r;
}

ForecastChart progressionChart() { return test::EqualHousesChart(ChartSex::Female, Ru("Ольга Кравец")); }

TEST(ShippedProgressTexts, EveryProgressionFindsItsOwnFormsAndEveryKeyLineIsReached) {
  const auto file = ReadLines(ProgramFolder::resolveUnder(kData, "TEXTS\\Progress.txt"));
  ASSERT_TRUE(file) << "Progress.txt is not shipped";
  const InterpretationTexts texts(kData);
  const ForecastChart chart = progressionChart();

  const std::set<std::size_t> keyLines = test::KeyLines(*file);

  // The key line a search stops at, as the writer searches ('"' and '-' stand for the nodes).
  const std::vector<std::string> seen = test::AsSearched(*file);
  auto keyOf = [&](int moving, unsigned char aspect, int natal) {
    return test::FormSearchStop(seen, glyph(moving), static_cast<char>(aspect), glyph(natal));
  };

  std::map<std::string, std::set<std::size_t>> reachedBy;  // source key -> key lines its lines reach
  std::vector<std::string> missing, incomplete;
  std::set<std::string> missingKeys;
  for (const Request& q : requests()) {
    const std::size_t at = keyOf(q.moving, q.aspect, q.natal);
    ForecastTextWriter w(chart, texts, 'P');
    w.progression(q.line);
    const bool found = !test::FormLines(w.lines()).empty();
    if (at < file->size()) reachedBy[q.key].insert(at);
    if (found || missingKeys.count(q.key)) continue;
    missingKeys.insert(q.key);
    (kCompleteMovers.count(q.moving) ? missing : incomplete).push_back(q.key);
  }

  // The lines of one source key all reach one key line, and no two keys share one.
  std::map<std::size_t, std::string> owner;
  std::set<std::size_t> reached;
  for (const auto& [key, lines] : reachedBy) {
    EXPECT_EQ(lines.size(), 1u) << key << " reaches " << lines.size() << " key lines";
    for (std::size_t at : lines) {
      reached.insert(at);
      auto [it, fresh] = owner.emplace(at, key);
      EXPECT_TRUE(fresh) << key << " and " << it->second << " reach the same key line " << at + 1;
    }
  }
  const std::vector<std::string> unreachable = test::Unreached(*file, keyLines, reached);
  EXPECT_TRUE(unreachable.empty()) << unreachable.size() << " key lines no search reaches:" << test::Listed(unreachable);
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys without forms:" << test::Listed(missing);
  if (!incomplete.empty())
    GTEST_SKIP() << "Progress.txt is not complete yet: " << incomplete.size() << " keys without forms:" << test::Listed(incomplete);
}

// A woman's progressed Sun square her natal Saturn, and in conjunction with her natal Moon:
// the writer names the progression, shows the shipped forms (the women's line without its
// mark, the men's line left out) and the footnote the marked forms ask for.
TEST(ShippedProgressTexts, SunSquareSaturnAndSunConjunctMoonShowTheShippedForms) {
  const InterpretationTexts texts(kData);
  const ForecastChart chart = progressionChart();
  ForecastTextWriter square(chart, texts, 'P');
  square.progression(std::string("P[ ") + static_cast<char>(kGlyphSquare) + " m");
  ASSERT_FALSE(square.lines().empty());
  EXPECT_EQ(Utf8FromCp1251(square.lines().front()).utf8(), "Прогрессивное Солнце в квадрате к натальному Сатурну.");
  const auto s = test::FormLines(square.lines());
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(Utf8FromCp1251(s.front()).utf8(), "• Годы испытаний: ограничения, потери, тяжёлая ответственность.");
  EXPECT_EQ(Utf8FromCp1251(square.lines().back()).utf8().rfind(" *)  События, отмеченные звездочкой,", 0), 0u)
      << Utf8FromCp1251(square.lines().back()).utf8();

  ForecastTextWriter moon(chart, texts, 'P');
  moon.progression(std::string("=[ ") + static_cast<char>(kGlyphConjunction) + " _ -");
  const auto m = test::FormLines(moon.lines());
  std::string shown;
  for (const std::string& l : m) shown += Utf8FromCp1251(l).utf8() + "\n";
  EXPECT_NE(shown.find("• Возможна беременность или рождение ребёнка*"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Встреча с женщиной"), std::string::npos) << shown;
  EXPECT_NE(std::find(moon.lines().begin(), moon.lines().end(),
                      Ru("Прогрессия обратная, в большей степени проявляется психологически, чем событийно.")),
            moon.lines().end());
}

// Progressed Jupiter and Saturn barely leave their natal places: the conjunction with their
// own place holds from birth for decades, so it shows in a forecast at any age. Its forms
// speak of the whole period, never of a return to the place or of a childhood it might fall in.
TEST(ShippedProgressTexts, SlowPlanetsOnTheirOwnPlaceReadAsTheBackgroundOfThePeriod) {
  const InterpretationTexts texts(kData);
  const ForecastChart chart = progressionChart();
  for (int planet : {8, 9}) {
    ForecastTextWriter w(chart, texts, 'P');
    w.progression("P" + std::string(1, glyph(planet)) + " " + static_cast<char>(kGlyphConjunction) + " " +
                  std::string(1, glyph(planet)));
    const auto forms = test::FormLines(w.lines());
    ASSERT_FALSE(forms.empty()) << planet;
    for (const std::string& l : w.lines()) {
      const std::string line = Utf8FromCp1251(l).utf8();
      EXPECT_EQ(line.find("детств"), std::string::npos) << planet << ": " << line;
      EXPECT_EQ(line.find("Возвращение"), std::string::npos) << planet << ": " << line;
    }
  }
}

}  // namespace
}  // namespace vm
