// The shipped forecast texts against the keys the forecast click writers ask for: every key
// a forecast line can lead to has its paragraph where the writer's search finds it, and the
// writer, given a small chart, shows a shipped paragraph.
#include "shippedtexts.h"
#include "chart/longitudetext.h"
#include "core/bodytables.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "interp/forecasttexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace vm {
namespace {

const std::filesystem::path& kData = test::kShippedData;

Lines shippedOrFail(const std::string& name) {
  auto lines = ReadLines(ProgramFolder::resolveUnder(kData, "TEXTS\\" + name));
  EXPECT_TRUE(lines.has_value()) << name << " is not shipped";
  return lines ? *lines : Lines{};
}

std::string g(int objectCode) { return std::string(1, static_cast<char>(GlyphOfObjectCode(ObjectCode{objectCode}))); }
std::string a(unsigned char aspect) { return std::string(1, static_cast<char>(aspect)); }

std::string shown(const ForecastTextWriter& w) {
  std::string out;
  for (const std::string& l : w.lines()) out += Utf8FromCp1251(l).utf8() + "\n";
  return out;
}

// The line of the first occurrence of a key, if any.
std::optional<std::size_t> firstLineHolding(const Lines& lines, const std::string& key) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(key) != std::string::npos) return i;
  return std::nullopt;
}

bool paragraphFollows(const Lines& lines, std::size_t key) {
  return key + 1 < lines.size() && !IsBlankTextLine(lines[key + 1]) && lines[key + 1][0] != '[' &&
         lines[key + 1][0] != '$';
}

// Equal houses from 0° Aries for both cusp sets; Mars at 215° (house VIII), a woman's chart.
ForecastChart FixtureChart() {
  ForecastChart c;
  c.sex = ChartSex::Female;
  c.name = Ru("Анна Смирнова");
  c.place = Ru("Новосибирск");
  for (int k = 1; k <= 12; ++k) c.cuspsA[k] = c.cuspsC[k] = 30.0 * (k - 1);
  c.natal = BodyValuesFrom<double>(body::Sun, {15, 100, 200, 20, 40, 50, 215, 5, 300, 250, 260, 220});
  c.signifiesHouse = [](int house, ObjectCode point) { return point == ObjectCode(8) && house == 5; };
  c.planetScore = [](ObjectCode point) { return point == ObjectCode(8) ? 5.0 : 3.0; };
  c.housesRuledText = [](ObjectCode) { return Ru("Управляет I, VIII домами."); };
  c.housesRuledTextAlt = [](ObjectCode) { return Ru("Управляет I, VIII домами."); };
  c.transitHouseSystem = HouseSystem::Placidus;
  c.elementsHouseSystem = HouseSystem::Placidus;
  c.natalArcHouseSystem = HouseSystem::Placidus;
  c.solarArcHouseSystem = HouseSystem::Placidus;
  return c;
}

// The first line of the paragraph under a key of a shipped file.
std::string paragraphOf(const Lines& lines, const std::string& key) {
  const auto at = firstLineHolding(lines, key);
  return at && *at + 1 < lines.size() ? Utf8FromCp1251(lines[*at + 1]).utf8() : std::string();
}

// ---- Trans-C.txt: "[PP.CC]" for a transiting point, "[HHH.CC]" for an element of house HHH ----

// The file numbers of the transiting points that cross cusps: the ten planets, the two nodes
// and Chiron.
std::vector<int> cuspTransitNumbers() {
  std::vector<int> v;
  for (int code : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 3, 4, 93}) {
    if (code == 1 || code == 2) v.push_back(code);
    else if (code == 3 || code == 4) v.push_back(code + 8);
    else if (code <= 12) v.push_back(code - 2);
    else v.push_back(code);
  }
  return v;
}

TEST(ShippedForecastTexts, CuspTransitsHaveEveryKey) {
  const Lines lines = shippedOrFail("Trans-C.txt");
  std::vector<std::string> keys;
  for (int p : cuspTransitNumbers())
    for (int c = 1; c <= 12; ++c) keys.push_back("[" + TwoDigitText(p) + "." + TwoDigitText(c) + "]");
  for (int h = 1; h <= 12; ++h)
    for (int c = 1; c <= 12; ++c) keys.push_back("[" + ThreePlaceText(h) + "." + TwoDigitText(c) + "]");
  std::vector<std::string> missing;
  std::set<std::size_t> reached;
  for (const std::string& k : keys) {
    const auto at = firstLineHolding(lines, k);
    if (!at || lines[*at].rfind(k, 0) != 0 || !paragraphFollows(lines, *at)) missing.push_back(k);
    else reached.insert(*at);
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys without a paragraph:" << test::Listed(missing);
  std::vector<std::string> unreachable;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty() && lines[i][0] == '[' && !reached.count(i)) unreachable.push_back(lines[i]);
  EXPECT_TRUE(unreachable.empty()) << "key lines no search reaches:" << test::Listed(unreachable);
}

TEST(ShippedForecastTexts, CuspTransitShowsThePlanetAndElementParagraphs) {
  const ForecastChart chart = FixtureChart();
  const InterpretationTexts texts(kData);
  const Lines file = shippedOrFail("Trans-C.txt");
  ForecastTextWriter w(chart, texts, 'T');
  w.transit(g(7) + a(kGlyphConjunction) + Ru("V "), false);  // Mars over cusp V
  const std::string s = shown(w);
  // The planet's own paragraph, then Mars as the element of house VIII where it stands and of
  // house I whose sign (Aries) it rules.
  for (const char* key : {"[05.05]", "[008.05]", "[001.05]"}) {
    const std::string first = paragraphOf(file, key);
    ASSERT_FALSE(first.empty()) << key;
    EXPECT_NE(s.find(first + "\n"), std::string::npos) << key << "\n"
                                                       << s;
  }
  EXPECT_NE(s.find("Транзит элемента VIII дома через куспид V дома"), std::string::npos) << s;
  EXPECT_EQ(s.find("Здесь можно разместить свой текст"), std::string::npos) << s;
}

// ---- NS-arcs.txt: "$ <cusp label> <point glyph>", the forms up to the next '$' line ----

// The reader's key form: '"' stands for the North Node's glyph, '-' for the South Node's.
std::string keyForm(std::string line) {
  for (char& c : line) {
    if (c == '"') c = static_cast<char>(GlyphOfObjectCode(ObjectCode{3}));
    else if (c == '-') c = static_cast<char>(GlyphOfObjectCode(ObjectCode{4}));
  }
  return line;
}

// The first line the house-arc reader takes for a cusp label and a point.
std::optional<std::size_t> houseArcKey(const Lines& lines, int house, int point) {
  std::string label;
  HouseNumeralAs(house, label);
  const char glyph = static_cast<char>(GlyphOfObjectCode(ObjectCode{point}));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string l = keyForm(lines[i]);
    if (l.find(" " + label + " ") != std::string::npos && l.find(glyph) != std::string::npos) return i;
  }
  return std::nullopt;
}

TEST(ShippedForecastTexts, HouseArcsHaveEveryKey) {
  const Lines lines = shippedOrFail("NS-arcs.txt");
  std::vector<std::string> missing;
  std::set<std::size_t> reached;
  for (int house = 1; house <= 12; ++house)
    for (int point = 1; point <= 12; ++point) {
      const auto at = houseArcKey(lines, house, point);
      if (!at || lines[*at][0] != '$' || !paragraphFollows(lines, *at))
        missing.push_back(TwoDigitText(point) + "." + TwoDigitText(house));
      else reached.insert(*at);
    }
  EXPECT_TRUE(missing.empty()) << missing.size() << " point.cusp keys without forms:" << test::Listed(missing);
  std::vector<std::string> unreachable;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty() && lines[i][0] == '$' && !reached.count(i)) unreachable.push_back(lines[i]);
  EXPECT_TRUE(unreachable.empty()) << "key lines no search reaches:" << test::Listed(unreachable);
}

// A significant arc of a point of low score that does not signify the cusp's house: the forms
// tagged with a house the point does signify come first, the others after them.
TEST(ShippedForecastTexts, HouseArcShowsTheFormsOfTheShippedFile) {
  ForecastChart chart = FixtureChart();
  chart.planetScore = [](ObjectCode) { return 3.0; };
  const InterpretationTexts texts(kData);
  const Lines file = shippedOrFail("NS-arcs.txt");
  const auto key = houseArcKey(file, 7, 8);  // Jupiter to the Descendant
  ASSERT_TRUE(key.has_value());
  std::string tagged;  // the first form tagged with house V, from its bullet
  std::vector<std::string> bullets;
  for (std::size_t i = *key + 1; i < file.size() && !IsBlankTextLine(file[i]); ++i) {
    const std::string l = Utf8FromCp1251(file[i]).utf8();
    if (l.rfind("•", 0) == 0) bullets.push_back(l);
    else if (tagged.empty() && l.find(" 5 ") != std::string::npos) tagged = l.substr(l.find("•"));
  }
  ASSERT_FALSE(tagged.empty()) << "the fixture needs a form tagged with house V";
  ASSERT_FALSE(bullets.empty());
  ForecastTextWriter w(chart, texts, 'N');
  w.chartArc(Ru("VII *") + g(8), false);
  const std::string s = shown(w);
  EXPECT_EQ(s.rfind("Натальная дуга Юпитера к вершине седьмого дома (", 0), 0u) << s;
  EXPECT_NE(s.find("Дуга является сильной в отношении следующих форм реализации:\n" + tagged + "\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Менее вероятные формы реализации:\n" + bullets.front() + "\n"), std::string::npos) << s;
}

// ---- E-arcs.txt: "$ <cusp label> <aspect glyph> <point glyph>", forms up to the next '$' line ----

// The aspects of the equatorial arcs; the nodes are directed in conjunction only.
const unsigned char kArcAspects[] = {kGlyphConjunction, kGlyphSemisextile, kGlyphSemisquare,
                                     kGlyphSextile, kGlyphSquare, kGlyphTrine,
                                     kGlyphSesquiquadrate, kGlyphQuincunx, kGlyphOpposition};

std::optional<std::size_t> equatorialArcKey(const Lines& lines, int house, unsigned char aspect, int point) {
  std::string label;
  HouseNumeralAs(house, label);
  const std::string k1 = " " + label + " ", k2 = std::string(" ") + static_cast<char>(aspect) + " ",
                    k3 = std::string(" ") + static_cast<char>(GlyphOfObjectCode(ObjectCode{point})) + " ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string l = keyForm(lines[i]);
    if (l.find(k1) != std::string::npos && l.find(k2) != std::string::npos && l.find(k3) != std::string::npos)
      return i;
  }
  return std::nullopt;
}

TEST(ShippedForecastTexts, EquatorialArcsHaveEveryKey) {
  const Lines lines = shippedOrFail("E-arcs.txt");
  std::vector<std::string> missing;
  std::set<std::size_t> reached;
  for (int point = 1; point <= 12; ++point)
    for (unsigned char aspect : kArcAspects) {
      if ((point == 3 || point == 4) && aspect != kGlyphConjunction) continue;
      for (int house = 1; house <= 12; ++house) {
        const auto at = equatorialArcKey(lines, house, aspect, point);
        if (!at || lines[*at][0] != '$' || !paragraphFollows(lines, *at))
          missing.push_back(TwoDigitText(point) + "." + Utf8FromCp1251(std::string(1, static_cast<char>(aspect))).utf8() +
                            "." + TwoDigitText(house));
        else reached.insert(*at);
      }
    }
  std::vector<std::string> unreachable;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty() && lines[i][0] == '$' && !reached.count(i)) unreachable.push_back(lines[i]);
  EXPECT_TRUE(unreachable.empty()) << "key lines no search reaches:" << test::Listed(unreachable);
  EXPECT_TRUE(missing.empty()) << missing.size() << " point.aspect.cusp keys without forms:" << test::Listed(missing);
}

// A strong arc of a point that signifies house V: the forms tagged with house V are the likely
// events, the bullet lines follow as the lesser forms.
TEST(ShippedForecastTexts, EquatorialArcShowsTheFormsOfTheShippedFile) {
  const ForecastChart chart = FixtureChart();  // Jupiter signifies house V
  const InterpretationTexts texts(kData);
  const Lines file = shippedOrFail("E-arcs.txt");
  const auto key = equatorialArcKey(file, 5, kGlyphConjunction, 8);  // Jupiter to cusp V
  ASSERT_TRUE(key.has_value());
  std::string tagged, bullet;
  for (std::size_t i = *key + 1; i < file.size() && !IsBlankTextLine(file[i]); ++i) {
    const std::string l = Utf8FromCp1251(file[i]).utf8();
    if (l.rfind("•", 0) == 0) {
      if (bullet.empty()) bullet = l;
    } else if (tagged.empty() && l.find(" 5 ") != std::string::npos) {
      tagged = l.substr(l.find("•"));
    }
  }
  ASSERT_FALSE(tagged.empty()) << "the fixture needs a form tagged with house V";
  ASSERT_FALSE(bullet.empty());
  ForecastTextWriter w(chart, texts, 'E');
  w.equatorialArc(Ru("* V ") + a(kGlyphConjunction) + " " + g(8), true);
  const std::string s = shown(w);
  EXPECT_EQ(s.rfind("Экваториальная дуга Юпитера к вершине пятого дома.\n", 0), 0u) << s;
  EXPECT_NE(s.find("возможность следующих событий:\n" + tagged + "\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Менее значимые формы проявления:\n" + bullet + "\n"), std::string::npos) << s;
}

}  // namespace
}  // namespace vm
