// The shipped PREF.txt against the profection lines the forecasts write: every profected
// body, aspect and natal body a line can hold finds its own key line through the profection
// writer itself, and no key line stands where no search reaches it.
#include "shippedtexts.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "interp/forecasttexts.h"
#include "interp/interpretationtexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vm {
namespace {

const std::filesystem::path& kData = test::kShippedData;

// Set once every key has its forms: a missing key then fails instead of skipping.
constexpr bool kProfectionsComplete = true;

// A profection line of the forecasts: "F", the profected body, a blank, the aspect, a blank,
// the natal body, " =" and the day of exactness. Both bodies run over the Sun .. Pluto with
// the nodes (object codes 1..12), the aspects over 0, 60, 90, 120 and 180 degrees.
const unsigned char kAspects[] = {kGlyphConjunction, kGlyphSextile, kGlyphSquare, kGlyphTrine, kGlyphOpposition};

std::string g(int code) { return std::string(1, static_cast<char>(GlyphOfObjectCode(ObjectCode{code}))); }
std::string profectionLine(int moving, unsigned char aspect, int natal, int day) {
  return "F" + g(moving) + " " + static_cast<char>(aspect) + " " + g(natal) + " =" + std::to_string(day);
}

// The aspects one key line of the file serves.
std::string aspectGroup(unsigned char aspect) {
  if (aspect == kGlyphConjunction) return std::string(1, static_cast<char>(kGlyphConjunction));
  if (aspect == kGlyphSextile || aspect == kGlyphTrine)
    return std::string{static_cast<char>(kGlyphSextile), static_cast<char>(kGlyphTrine)};
  return std::string{static_cast<char>(kGlyphSquare), static_cast<char>(kGlyphOpposition)};
}

// Equal houses from 0° Aries; the client's sex decides the "Ж "/"М " lines.
ForecastChart profectionChart(ChartSex sex) { return test::EqualHousesChart(sex, Ru("Ольга Кравец")); }

TEST(ShippedProfectionTexts, EveryProfectionFindsItsOwnKeyAndEveryKeyLineIsReached) {
  const auto file = ReadLines(ProgramFolder::resolveUnder(kData, "TEXTS\\PREF.txt"));
  ASSERT_TRUE(file) << "PREF.txt is not shipped";
  const InterpretationTexts texts(kData);
  const ForecastChart chart = profectionChart(ChartSex::Female);

  const std::set<std::size_t> keyLines = test::KeyLines(*file);
  // The line the form search stops at, as the writer searches.
  const std::vector<std::string> seen = test::AsSearched(*file);
  auto searchStop = [&](int moving, unsigned char aspect, int natal) {
    return test::FormSearchStop(seen, g(moving)[0], static_cast<char>(aspect), g(natal)[0]);
  };

  std::set<std::size_t> reached;
  std::vector<std::string> missing, misplaced;
  std::set<int> begunMovers;
  std::vector<std::pair<int, std::string>> missingByMover;
  for (int moving = 1; moving <= 12; ++moving)
    for (int natal = 1; natal <= 12; ++natal)
      for (unsigned char aspect : kAspects) {
        const std::string line = profectionLine(moving, aspect, natal, 14);
        const std::size_t stop = searchStop(moving, aspect, natal);
        ForecastTextWriter w(chart, texts, 'P');
        w.prefection(line);
        if (test::FormLines(w.lines()).empty()) {
          missingByMover.emplace_back(moving, line);
          continue;
        }
        begunMovers.insert(moving);
        reached.insert(stop);
        const std::string expected = " " + g(moving) + " " + aspectGroup(aspect) + " " + g(natal);
        if (!keyLines.count(stop) || seen[stop] != expected) misplaced.push_back(line);
      }
  for (const auto& [moving, line] : missingByMover)
    if (kProfectionsComplete || begunMovers.count(moving)) missing.push_back(line);

  const std::vector<std::string> unreachable = test::Unreached(*file, keyLines, reached);
  EXPECT_TRUE(misplaced.empty()) << misplaced.size() << " profections stop at a foreign line:" << test::Listed(misplaced);
  EXPECT_TRUE(unreachable.empty()) << unreachable.size() << " key lines no search reaches:" << test::Listed(unreachable);
  EXPECT_TRUE(missing.empty()) << missing.size() << " profections without forms:" << test::Listed(missing);
  if (!kProfectionsComplete && !missingByMover.empty())
    GTEST_SKIP() << "PREF.txt is not complete yet: " << 12 - begunMovers.size() << " profected bodies without forms";
}

// The Sun profected to a square of natal Mars on the 14th: the sentence, the day note and the
// shipped forms, with the woman's line shown to a woman only.
TEST(ShippedProfectionTexts, SunSquareMarsShowsTheShippedFormsForEachSex) {
  const InterpretationTexts texts(kData);
  const std::string line = profectionLine(1, kGlyphSquare, 7, 14);
  const ForecastChart womansChart = profectionChart(ChartSex::Female);
  ForecastTextWriter woman(womansChart, texts, 'P');
  woman.prefection(line);
  ASSERT_GE(woman.lines().size(), 2u);
  EXPECT_EQ(Utf8FromCp1251(woman.lines()[0]).utf8(), "Префекционное Солнце в квадрате к натальному Марсу.");
  EXPECT_EQ(Utf8FromCp1251(woman.lines()[1]).utf8(), "(указан день точного аспекта)");
  const auto shown = test::FormLines(woman.lines());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(Utf8FromCp1251(shown[0]).utf8(),
            "Открытые конфликты, соперничество, столкновения с начальством и властными людьми.");
  const std::string herLine = Ru("Ссора с мужем или мужчиной, который оспаривает её решения.");
  EXPECT_NE(std::find(shown.begin(), shown.end(), herLine), shown.end());
  EXPECT_EQ(Utf8FromCp1251(shown.back()).utf8(), "• Поломка техники, мелкие аварии.");

  const ForecastChart mansChart = profectionChart(ChartSex::Male);
  ForecastTextWriter man(mansChart, texts, 'P');
  man.prefection(line);
  const auto his = test::FormLines(man.lines());
  EXPECT_EQ(his.size(), shown.size() - 1);
  EXPECT_EQ(std::find(his.begin(), his.end(), herLine), his.end());
}

}  // namespace
}  // namespace vm
