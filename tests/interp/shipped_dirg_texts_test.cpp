// The shipped DIRG.txt against the lines of the directions of one degree a year: every
// directed point, aspect and natal point a direction line can hold finds its forms, the
// search stops at a key line and not inside a paragraph, and every key line is reached.
#include "shippedtexts.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "interp/forecasttexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vm {
namespace {

const std::filesystem::path& kData = test::kShippedData;

// The sixteen aspects of the directions by their angles, as the long-term forecast writes them.
const unsigned char kDirectionAspects[16] = {
    kGlyphConjunction, kGlyphSemisextile, kGlyphDecile, kGlyphNonagon, kGlyphSemisquare, kGlyphSextile,
    kGlyphQuintile, kGlyphBinonagon, kGlyphSquare, kGlyphSentagon, kGlyphTredecile, kGlyphTrine,
    kGlyphSesquiquadrate, kGlyphBiquintile, kGlyphQuincunx, kGlyphOpposition};

// The label of a point in a direction line: a body's glyph or a cusp's numeral. Points are
// ObjectCodes: 1..12 the bodies with the nodes as 3 and 4, 13 the Ascendant, 14 MC, 15 the
// Descendant, 16 IC, 17..24 the cusps of houses II, III, V, VI, VIII, IX, XI, XII.
std::string label(int code) {
  static const char* const kCusps[12] = {"A\xE5", "MC", "D\xE5", "IC", "II", "III", "V", "VI", "VIII", "IX", "XI", "XII"};
  if (code >= 13 && code <= 24) return kCusps[code - 13];
  return std::string(1, static_cast<char>(GlyphOfObjectCode(ObjectCode{code})));
}

// The line the long-term forecast writes for a directed point, an aspect and a natal point.
std::string directionLine(int moving, unsigned char aspect, int natal) {
  return "G" + label(moving) + " " + static_cast<char>(aspect) + " " + label(natal);
}

// Equal houses from 0° Aries; a man's chart.
ForecastChart directionChart() { return test::EqualHousesChart(ChartSex::Male, Ru("Павел Ершов")); }

std::string pairName(int moving, unsigned char aspect, int natal) {
  return Utf8FromCp1251(directionLine(moving, aspect, natal)).utf8();
}

TEST(ShippedDegreeDirectionTexts, EveryDirectionFindsItsFormsAtAKeyLineAndEveryKeyLineIsReached) {
  const auto file = ReadLines(ProgramFolder::resolveUnder(kData, "TEXTS\\DIRG.txt"));
  ASSERT_TRUE(file) << "DIRG.txt is not shipped";
  const InterpretationTexts texts(kData);
  const ForecastChart man = directionChart();
  const ForecastChart woman = [] {
    ForecastChart c = directionChart();
    c.sex = ChartSex::Female;
    return c;
  }();

  // The file as the form search sees it ('"' the North Node, '-' the South Node); key lines
  // are the first non-empty line of every block.
  const std::vector<std::string> seen = test::AsSearched(*file);
  const std::set<std::size_t> keyLines = test::KeyLines(*file);
  auto formKey = [&](unsigned char moving, unsigned char aspect, unsigned char natal) {
    return test::FormSearchStop(seen, static_cast<char>(moving), static_cast<char>(aspect), static_cast<char>(natal));
  };

  std::set<std::size_t> reached;
  std::vector<std::string> missing, misplaced, unread;
  for (int moving = 1; moving <= 24; ++moving)
    for (int natal = 1; natal <= 24; ++natal) {
      if (moving >= 13 && natal >= 13) continue;  // a directed cusp never meets a natal cusp
      for (unsigned char aspect : kDirectionAspects) {
        const std::size_t at = formKey(GlyphOfObjectCode(ObjectCode{moving}), aspect, GlyphOfObjectCode(ObjectCode{natal}));
        if (at == seen.size()) {
          missing.push_back(pairName(moving, aspect, natal));
          continue;
        }
        reached.insert(at);
        if (!keyLines.count(at)) misplaced.push_back(pairName(moving, aspect, natal));
      }
      // The writer itself, once for each aspect group (conjunction, harmonious, tense), for a
      // man and for a woman: the lines for one sex leave at least three forms to the other.
      for (const ForecastChart* c : {&man, &woman})
        for (unsigned char aspect : {kGlyphConjunction, kGlyphTrine, kGlyphSquare}) {
          ForecastTextWriter w(*c, texts, 'P');
          w.degreeDirection(directionLine(moving, aspect, natal));
          if (test::FormLines(w.lines()).size() < 3)
            unread.push_back(pairName(moving, aspect, natal) + (c == &man ? " (М)" : " (Ж)"));
        }
    }

  const std::vector<std::string> unreachable = test::Unreached(*file, keyLines, reached);
  EXPECT_TRUE(unreachable.empty()) << unreachable.size() << " key lines no search reaches:" << test::Listed(unreachable);
  EXPECT_TRUE(misplaced.empty()) << misplaced.size() << " searches stop inside a paragraph:" << test::Listed(misplaced);
  EXPECT_TRUE(missing.empty()) << missing.size() << " directions without forms:" << test::Listed(missing);
  EXPECT_TRUE(unread.empty()) << unread.size() << " directions the writer shows fewer than three forms of:"
                              << test::Listed(unread);
}

// The directed Sun conjunct the natal Midheaven: the writer names the direction and shows the
// shipped forms of the key, up to the blank line that ends them.
TEST(ShippedDegreeDirectionTexts, SunConjunctMidheavenShowsTheShippedForms) {
  const InterpretationTexts texts(kData);
  const ForecastChart chart = directionChart();
  ForecastTextWriter w(chart, texts, 'P');
  w.degreeDirection(directionLine(1, kGlyphConjunction, 14));
  ASSERT_FALSE(w.lines().empty());
  EXPECT_EQ(Utf8FromCp1251(w.lines()[0]).utf8(), "Дирекционное Солнце в соединении с натальным MC.");
  const auto shown = test::FormLines(w.lines());
  ASSERT_EQ(shown.size(), 3u) << test::Listed(w.lines());
  EXPECT_EQ(Utf8FromCp1251(shown[0]).utf8(), "• Пик карьеры: повышение, назначение на руководящий пост, заметный публичный успех.");
  EXPECT_EQ(Utf8FromCp1251(shown[2]).utf8(), "• Исполнение давней цели, поворот к главному делу жизни.");
  EXPECT_EQ(w.readerTextFile(), "TEXTS\\DIRG.txt");
}

}  // namespace
}  // namespace vm
