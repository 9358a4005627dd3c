// The shipped Transits.txt against the transit lines the daily and long-term pages write:
// every transiting point, aspect and natal point a line can hold finds its forms through the
// transit writer itself, every house and harmony finds its element block, and no key line
// stands where no search reaches it.
#include "shippedtexts.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "interp/forecasttexts.h"

#include <gtest/gtest.h>

#include <set>

namespace vm {
namespace {

const std::filesystem::path& kData = test::kShippedData;

// Set once every key has its paragraph: a missing key then fails instead of skipping.
constexpr bool kTransitsComplete = true;

const int kPoints[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 93};
const int kAspecting[] = {1, 5, 6, 7, 8, 9, 10, 11, 12, 93};    // make every aspect
const int kAspected[] = {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 93};  // receive every aspect

struct AspectGroup {
  const char* name;  // as the source keys write it
  std::vector<unsigned char> aspects;
};
const AspectGroup kGroups[] = {
    {"con", {kGlyphConjunction, kGlyphParallel}},
    {"harm", {kGlyphSextile, kGlyphTrine, kGlyphSemisextile}},
    {"tense",
     {kGlyphSquare, kGlyphOpposition, kGlyphSemisquare, kGlyphSesquiquadrate, kGlyphQuincunx, kGlyphContraparallel}}};

std::string g(int code) { return std::string(1, static_cast<char>(GlyphOfObjectCode(ObjectCode{code}))); }

// Equal houses from 0° Aries; no house is signified unless a case says so.
ForecastChart transitChart() {
  ForecastChart c = test::EqualHousesChart(ChartSex::Female, Ru("Ольга Кравец"));
  c.elementsHouseSystem = c.transitHouseSystem = HouseSystem::Placidus;
  return c;
}

std::string key(int t, const char* group, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%s.%02d", t == 93 ? 93 : t, group, n == 93 ? 93 : n);
  return buf;
}

// Every (transiting, group, natal) a transit line can hold.
std::vector<std::pair<std::string, std::vector<std::string>>> formRequests() {
  std::vector<std::pair<std::string, std::vector<std::string>>> r;
  auto add = [&](int t, const AspectGroup& group, int n) {
    std::vector<std::string> lines;
    for (unsigned char a : group.aspects) lines.push_back(g(t) + static_cast<char>(a) + g(n));
    r.emplace_back(key(t, group.name, n), lines);
  };
  for (int t : kPoints)
    for (int n : kPoints)
      if (!(t == 4 && n == 4)) add(t, kGroups[0], n);
  for (int k = 1; k <= 2; ++k) {
    for (int t : kAspecting)
      for (int n : kAspected) add(t, kGroups[k], n);
    add(2, kGroups[k], 2);  // the Moon and the Node to their own place
    add(3, kGroups[k], 3);
  }
  return r;
}

TEST(ShippedTransitTexts, EveryTransitFindsItsFormsAndEveryKeyLineIsReached) {
  const auto file = ReadLines(ProgramFolder::resolveUnder(kData, "TEXTS\\Transits.txt"));
  ASSERT_TRUE(file) << "Transits.txt is not shipped";
  const InterpretationTexts texts(kData);
  const ForecastChart chart = transitChart();

  const std::set<std::size_t> keyLines = test::KeyLines(*file);
  std::set<std::size_t> reached;
  // The line a form search stops at, as the writer searches (nodes written '"' and '-').
  const std::vector<std::string> seen = test::AsSearched(*file);
  auto formKey = [&](const std::string& line) { return test::FormSearchStop(seen, line[0], line[1], line[2]); };

  std::vector<std::string> missing;
  for (const auto& [name, lines] : formRequests()) {
    bool all = true;
    for (const std::string& line : lines) {
      reached.insert(formKey(line));
      ForecastTextWriter w(chart, texts, 'T');
      w.transit(line, false);
      if (test::LinesAfter(w.lines(), Ru("Возможные формы реализации:")).empty()) all = false;
    }
    if (!all) missing.push_back(name);
  }

  // Element blocks: Saturn (Jupiter over natal Saturn) signifying one house, in a sextile
  // for the harmonious letter and in a square for the tense one.
  for (int h = 1; h <= 12; ++h)
    for (const auto& [letter, aspect] : {std::pair{"Б", kGlyphSextile}, std::pair{"Н", kGlyphSquare}}) {
      bool all = true;
      for (int n : kAspected) {
        const int t = n == 9 ? 8 : 9;
        ForecastChart c = chart;
        c.signifiesHouse = [h, t](int house, ObjectCode point) { return house == h && point == ObjectCode(t); };
        ForecastTextWriter w(c, texts, 'T');
        w.transit(g(t) + static_cast<char>(aspect) + g(n), false);
        if (test::LinesAfter(w.lines(), Ru("как элемента")).empty()) all = false;
        const std::string hh = TwoDigitText(h), nn = " " + TwoDigitText(n == 93 ? 13 : n <= 2 ? n
                                                                                              : n - 2);
        for (std::size_t i = 0; i < file->size(); ++i) {
          const std::string& l = (*file)[i];
          if (!l.empty() && l[0] == '$' && l.find(hh) == 2 && l.find(Ru(letter)) == 5 && l.find(nn) != std::string::npos) {
            reached.insert(i);
            break;
          }
        }
      }
      if (!all) missing.push_back(TwoDigitText(h) + "." + Ru(letter));
    }

  const std::vector<std::string> unreachable = test::Unreached(*file, keyLines, reached);
  EXPECT_TRUE(unreachable.empty()) << unreachable.size() << " key lines no search reaches:" << test::Listed(unreachable);
  if (kTransitsComplete) {
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys without forms:" << test::Listed(missing);
  } else if (!missing.empty()) {
    GTEST_SKIP() << "Transits.txt is not complete yet: " << missing.size() << " keys without forms:" << test::Listed(missing);
  }
}

// A woman's Saturn square her Sun with Saturn ruling the tenth house: the writer shows the
// shipped forms of the square and the tense block of the tenth house.
TEST(ShippedTransitTexts, SaturnSquareSunShowsTheShippedFormsAndTheTenthHouseBlock) {
  const InterpretationTexts texts(kData);
  ForecastChart chart = transitChart();
  chart.signifiesHouse = [](int house, ObjectCode point) { return house == 10 && point == ObjectCode(9); };
  ForecastTextWriter w(chart, texts, 'T');
  w.transit(g(9) + static_cast<char>(kGlyphSquare) + g(1), false);
  const auto forms = test::LinesAfter(w.lines(), Ru("Возможные формы реализации:"));
  ASSERT_FALSE(forms.empty());
  EXPECT_EQ(Utf8FromCp1251(forms[0]).utf8(),
            "• Препятствия и давление сверху: начальство, государство, обстоятельства ограничивают свободу действий.");
  const auto element = test::LinesAfter(w.lines(), Ru("Кроме того, влияние транзитного Сатурна как элемента X дома"));
  ASSERT_FALSE(element.empty());
  EXPECT_EQ(Utf8FromCp1251(element[0]).utf8().rfind("• Трения с начальством", 0), 0u) << Utf8FromCp1251(element[0]).utf8();
}

}  // namespace
}  // namespace vm
