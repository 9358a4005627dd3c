// The perfection analysis of a clicked aspect-table entry of the fixture's horary chart
// (Moscow, 15 June 1990, 09:30 universal time).
#include "core/glyphs.h"
#include "horary/aspectentryanalysis.h"
#include "horary/perfection.h"
#include "tests/horary/horaryfixture.h"

namespace vm::horary {
namespace {

using fixture::Utf8;

std::string entry(unsigned char glyph, char orbLetter, bool antiscion = false) {
  return std::string(1, static_cast<char>(glyph)) + (antiscion ? " A  (0\xB0" : "j  (0\xB0") + "30" + orbLetter + ")";
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += Utf8(l) + "|";
  return out;
}

class AspectEntryAnalysis : public fixture::HoraryChartFixture {
 protected:
  HoraryOptions options_;
};

TEST_F(AspectEntryAnalysis, PerfectionSearchedForwardWhenApplyingAndBackWhenSeparating) {
  // Moon (row 2, point 2) in trine with Jupiter (8).
  EXPECT_EQ(joined(HoraryAspectEntryAnalysis(context(), 2, 2, 8, entry(kGlyphTrine, 'a'), options_)).rfind("|Аспект станет точным через 3 часа 28 минут.||", 0),
            0u);
  EXPECT_NE(joined(HoraryAspectEntryAnalysis(context(), 2, 2, 8, entry(kGlyphTrine, 's'), options_))
                .find("Аспект был точным 9 дней 18 часов 17 минут назад."),
            std::string::npos);
}

TEST_F(AspectEntryAnalysis, RefranationIsNamed) {
  // Mars (row 7, point 5) square Uranus (10): Uranus turns first.
  const std::string text = joined(HoraryAspectEntryAnalysis(context(), 7, 5, 10, entry(kGlyphSquare, 'a'), options_));
  EXPECT_NE(text.find("Рефранация: "), std::string::npos) << text;
}

// Mercury (row 5, point 3) applying in sextile to Mars (7): Mars squares Neptune first. The
// frustration comes without its leading line end and blocks; with light wanted only without
// perfection it is still looked at, since the aspect is blocked.
TEST_F(AspectEntryAnalysis, FrustrationOfAnApplyingAspectBetweenTwoPlanets) {
  for (int box = 1; box <= 6; ++box) options_.set(box, true);
  options_.set(22, true);  // Mars malefic
  options_.set(24, true);  // Saturn malefic
  options_.set(14, true);
  const std::string text = joined(HoraryAspectEntryAnalysis(context(), 5, 3, 7, entry(kGlyphSextile, 'a'), options_));
  EXPECT_NE(text.find("||Фрустрация:|Марс будет в квадрате к Нептуну через 3 дня 17 часов 1 минуту"), std::string::npos)
      << text;
  // Separating: no frustration is searched.
  const std::string separating = joined(HoraryAspectEntryAnalysis(context(), 5, 3, 7, entry(kGlyphSextile, 's'), options_));
  EXPECT_EQ(separating.find("Фрустрация:"), std::string::npos) << separating;
}

TEST_F(AspectEntryAnalysis, OnlyAspectsThatCanPerfectAreSearched) {
  struct Case {
    int row, point, partner;
    std::string entry;
    bool anything;
  };
  const Case cases[] = {
      {2, 2, 8, std::string("51\xB0 j  (0\xB0"
                            "10a)"),
       false},                                   // a septile has no perfection
      {2, 2, 3, entry(kGlyphTrine, 'a'), true},  // a node: perfection only
  };
  for (const Case& c : cases) {
    const auto lines = HoraryAspectEntryAnalysis(context(), c.row, c.point, c.partner, c.entry, options_);
    EXPECT_EQ(!lines.empty(), c.anything) << joined(lines);
  }
}

}  // namespace
}  // namespace vm::horary
