// The shipped degree texts: every degree of the zodiac a click can ask for has its
// paragraph under "[SS.DD]" (sign 01..12, degree within the sign 01..30), no other key
// line stands in the file, and a click on a chart's degree shows the shipped paragraph.
#include "shippedtexts.h"
#include "tests/support/modetext.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "interp/clicktoread.h"
#include "interp/interpretationtexts.h"
#include "textsfixture.h"

#include <gtest/gtest.h>

#include <set>

namespace vm {
namespace {

const std::filesystem::path& kData = test::kShippedData;

std::optional<Lines> shipped(const std::string& name) {
  std::filesystem::path p = ProgramFolder::resolveUnder(kData, "TEXTS\\" + name);
  std::error_code ec;
  if (!std::filesystem::exists(p, ec)) return std::nullopt;
  return ReadLines(p);
}

std::string degreeKey(int sign, int degree) {
  return "[" + TwoDigitText(sign) + "." + TwoDigitText(degree) + "]";
}

// Files whose every degree has its text; for the others the missing keys skip the test.
const std::set<std::string> kCompleteFiles = {"DEGREE-R.txt", "DEGREE-A.txt"};

class ShippedDegreeTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedDegreeTexts, EveryDegreeHasItsParagraph) {
  const std::string name = GetParam();
  const auto lines = shipped(name);
  if (!lines) GTEST_SKIP() << name << " is not shipped yet";
  std::set<std::string> wanted;
  for (int s = 1; s <= 12; ++s)
    for (int d = 1; d <= 30; ++d) wanted.insert(degreeKey(s, d));
  std::set<std::string> found;
  std::vector<std::string> stray, empty;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    const std::string& l = (*lines)[i];
    if (l.empty() || l[0] != '[') continue;
    const std::string key = l.substr(0, 7);
    if (!wanted.count(key)) {
      stray.push_back(l.substr(0, 16));
      continue;
    }
    EXPECT_TRUE(found.insert(key).second) << name << ": " << key << " twice";
    // The reader takes the lines after the key up to an empty line.
    if (i + 1 >= lines->size() || (*lines)[i + 1].empty() || (*lines)[i + 1][0] == '[')
      empty.push_back(key);
  }
  EXPECT_TRUE(stray.empty()) << name << ": key lines no click asks for, first " << stray.front();
  EXPECT_TRUE(empty.empty()) << name << ": keys without a paragraph, first " << empty.front();
  std::vector<std::string> missing;
  for (const std::string& k : wanted)
    if (!found.count(k)) missing.push_back(k);
  if (kCompleteFiles.count(name)) {
    EXPECT_TRUE(missing.empty()) << name << ": " << missing.size() << " degrees without text, first "
                                 << missing.front();
  } else if (!missing.empty()) {
    GTEST_SKIP() << name << " is not complete yet: " << missing.size() << " degrees without text, first "
                 << missing.front();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedDegreeTexts, ::testing::Values("DEGREE-R.txt", "DEGREE-A.txt"));

// The paragraph line under a key of a shipped file, or empty when the key is not there.
std::string firstParagraphLine(const Lines& lines, const std::string& key) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].compare(0, key.size(), key) == 0) return lines[i + 1];
  return {};
}

// The Sun of the fixture chart at 15° Aries, pressed with the left button: the natal chart
// reads the 16th degree of Aries from DEGREE-R.txt, a chart of the moment from DEGREE-A.txt.
TEST(ShippedDegreeTexts, ClickOnTheSunShowsTheShippedParagraph) {
  const InterpretationTexts texts(kData);
  DocumentChart chart = test::FixtureChart();
  ClickTarget t;
  t.kind = ClickKind::Degree;
  t.body = body::Sun;
  t.longitude = 15.5;
  t.sign = 1;
  t.degree = 16;
  int checked = 0;
  for (const auto& [mode, file] : {std::pair{"XR", "DEGREE-R.txt"}, std::pair{"XA", "DEGREE-A.txt"}}) {
    const auto lines = shipped(file);
    if (!lines) continue;
    // The paragraph as the chart's sex reads it: its words of both sexes resolved.
    const std::string expected = ResolveSexForms(firstParagraphLine(*lines, degreeKey(1, 16)),
                                                 chart.sex);
    if (expected.empty()) continue;
    chart.chartKind = KindOfModeText(mode);
    const ClickText shown = WriteClickText(ClickContext{chart, texts, false}, t);
    ASSERT_GE(shown.lines.size(), 3u) << file;
    EXPECT_EQ(Utf8FromCp1251(shown.lines[0]).utf8(), "16-й градус Овна") << file;
    EXPECT_EQ(shown.lines[2], expected) << file;
    EXPECT_EQ(shown.readerTextFile, std::string("Texts\\") + file);
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no degree text of the 16th degree of Aries is shipped yet";
}

}  // namespace
}  // namespace vm
