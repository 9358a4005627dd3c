// The shipped DIRS.txt against the solar-arc direction lines of the long-term forecast:
// every moving point, aspect and natal point such a line can hold finds its forms through
// the direction writer itself, and no key line stands where no search reaches it.
#include "shippedtexts.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "interp/forecasttexts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vm {
namespace {

const std::filesystem::path& kData = test::kShippedData;

// Set once every key has its paragraph: a missing key then fails instead of skipping.
// Until then a moving point with any paragraph must have all of its own.
constexpr bool kDirsComplete = true;

// The direction points 1..24 as the long-term run labels them: the bodies 1..12 by their
// glyph, then the cusps of houses I..XII. A line pairs two points, never two cusps.
std::string pointLabel(int point) {
  static const char* const kCusps[12] = {"A\xE5", "II", "III", "IC", "V", "VI",
                                         "D\xE5", "VIII", "IX", "MC", "XI", "XII"};
  if (point <= 12) return std::string(1, static_cast<char>(GlyphOfObjectCode(ObjectCode{point})));
  return kCusps[point - 13];
}

// The aspects of the direction lines: 0, 30, 36, 40, 45, 60, 72, 80, 90, 100, 108, 120, 135,
// 144, 150 and 180 degrees.
const unsigned char kAspects[16] = {kGlyphConjunction, kGlyphSemisextile, kGlyphDecile, kGlyphNonagon,
                                    kGlyphSemisquare, kGlyphSextile, kGlyphQuintile, kGlyphBinonagon,
                                    kGlyphSquare, kGlyphSentagon, kGlyphTredecile, kGlyphTrine,
                                    kGlyphSesquiquadrate, kGlyphBiquintile, kGlyphQuincunx, kGlyphOpposition};

// The tense ones, which have forms of their own.
const unsigned char kTenseAspects[5] = {kGlyphSemisquare, kGlyphSquare, kGlyphSesquiquadrate, kGlyphQuincunx,
                                        kGlyphOpposition};

std::string directionLine(int moving, unsigned char aspect, int natal) {
  return "S" + pointLabel(moving) + " " + static_cast<char>(aspect) + " " + pointLabel(natal);
}

// Equal houses from 0° Aries, a man's chart.
ForecastChart directionChart() {
  ForecastChart c = test::EqualHousesChart(ChartSex::Male, Ru("Павел Зорин"));
  c.elementsHouseSystem = c.transitHouseSystem = HouseSystem::Placidus;
  return c;
}

TEST(ShippedDirsTexts, EveryDirectionFindsItsFormsAndEveryKeyLineIsReached) {
  const auto file = ReadLines(ProgramFolder::resolveUnder(kData, "TEXTS\\DIRS.txt"));
  ASSERT_TRUE(file) << "DIRS.txt is not shipped";
  const InterpretationTexts texts(kData);
  const ForecastChart chart = directionChart();

  // The file as the form search sees it: '"' and '-' stand for the nodes' glyphs.
  const std::vector<std::string> seen = test::AsSearched(*file);
  const std::set<std::size_t> keyLines = test::KeyLines(*file);

  // The ObjectCode glyph the writer looks for: a body's own, a cusp's through its code.
  auto glyphOf = [](int point) {
    return static_cast<char>(GlyphOfObjectCode(ObjectCodeOfText(pointLabel(point) + " ", 'P')));
  };
  auto formKey = [&](int moving, unsigned char aspect, int natal) {
    return test::FormSearchStop(seen, glyphOf(moving), static_cast<char>(aspect), glyphOf(natal));
  };

  std::set<std::size_t> reached;
  std::map<int, std::vector<std::string>> missingOf;  // moving point -> its pairs without forms
  std::map<int, int> pairsOf;
  for (int m = 1; m <= 24; ++m)
    for (int n = 1; n <= 24; ++n) {
      if (m > 12 && n > 12) continue;
      ++pairsOf[m];
      bool all = true;
      for (unsigned char a : kAspects) {
        const std::size_t k = formKey(m, a, n);
        if (k == seen.size()) all = false;
        else reached.insert(k);
      }
      // The writer reads two aspects of every pair from whole lines, one of them tense, a
      // different pair of aspects each time.
      for (unsigned char a : {kAspects[(m + n) % 16], kTenseAspects[(m + n) % 5]}) {
        ForecastTextWriter w(chart, texts, 'P');
        w.solarArcDirection(directionLine(m, a, n));
        if (test::FormLines(w.lines()).empty()) all = false;
      }
      if (!all) missingOf[m].push_back(Utf8FromCp1251(pointLabel(m)).utf8() + ">" + Utf8FromCp1251(pointLabel(n)).utf8());
    }

  const std::vector<std::string> unreachable = test::Unreached(*file, keyLines, reached);
  EXPECT_TRUE(unreachable.empty()) << unreachable.size() << " key lines no search reaches:" << test::Listed(unreachable);

  std::vector<std::string> missing, partial;
  for (const auto& [m, pairs] : missingOf) {
    missing.insert(missing.end(), pairs.begin(), pairs.end());
    if (static_cast<int>(pairs.size()) < pairsOf[m]) partial.insert(partial.end(), pairs.begin(), pairs.end());
  }
  EXPECT_TRUE(partial.empty()) << "moving points written only in part, pairs without forms:" << [&] {
    std::string s;
    for (const std::string& p : partial) s += " " + p;
    return s;
  }();
  if (kDirsComplete) {
    std::string s;
    for (const std::string& p : missing) s += " " + p;
    EXPECT_TRUE(missing.empty()) << missing.size() << " pairs without forms:" << s;
  } else if (!missing.empty()) {
    GTEST_SKIP() << "DIRS.txt is not complete yet: " << missing.size() << " pairs without forms";
  }
}

// A man's directed Sun in trine to his natal Jupiter: the sentence, then the shipped forms
// of the pair, the lines for women left out.
TEST(ShippedDirsTexts, SunTrineJupiterShowsTheShippedForms) {
  const InterpretationTexts texts(kData);
  const ForecastChart chart = directionChart();
  ForecastTextWriter w(chart, texts, 'P');
  w.solarArcDirection(directionLine(1, kGlyphTrine, 8));
  ASSERT_FALSE(w.lines().empty());
  EXPECT_EQ(Utf8FromCp1251(w.lines()[0]).utf8(), "Дирекционное Солнце в трине к натальному Юпитеру.");
  const auto shown = test::FormLines(w.lines());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(Utf8FromCp1251(shown[0]).utf8(),
            "• Расцвет и расширение: повышение, признание заслуг, удачный суд, поездка за границу, получение "
            "образования.");
  EXPECT_EQ(shown.size(), 3u);
}

// A square is read from the tense forms of the pair, not from those of the trine.
TEST(ShippedDirsTexts, SaturnSquareSunShowsTheTenseForms) {
  const InterpretationTexts texts(kData);
  const ForecastChart chart = directionChart();
  ForecastTextWriter w(chart, texts, 'P');
  w.solarArcDirection(directionLine(9, kGlyphSquare, 1));
  ASSERT_FALSE(w.lines().empty());
  EXPECT_EQ(Utf8FromCp1251(w.lines()[0]).utf8(), "Дирекционный Сатурн в квадрате к натальному Солнцу.");
  const auto shown = test::FormLines(w.lines());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(Utf8FromCp1251(shown[0]).utf8().rfind("• Год тяжёлой проверки:", 0), 0u) << Utf8FromCp1251(shown[0]).utf8();
}

// The directed Sun on a woman's Descendant: the line for women is shown without its letter.
TEST(ShippedDirsTexts, SunOnTheDescendantShowsTheWomansLine) {
  const InterpretationTexts texts(kData);
  ForecastChart woman = directionChart();
  woman.sex = ChartSex::Female;
  ForecastTextWriter w(woman, texts, 'P');
  w.solarArcDirection(directionLine(1, kGlyphConjunction, 19));
  ASSERT_FALSE(w.lines().empty());
  EXPECT_EQ(Utf8FromCp1251(w.lines()[0]).utf8(), "Дирекционное Солнце в соединении с натальным Десцендентом.");
  const auto shown = test::FormLines(w.lines());
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(Utf8FromCp1251(shown[2]).utf8(), "• Замужество или заметный подъём мужа в карьере.");
}

}  // namespace
}  // namespace vm
