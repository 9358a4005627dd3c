#include "interp/aspecttable.h"

#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/ownplaceholder.h"
#include "core/utf8text.h"
#include "textsfixture.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::TextsFolder;

std::string glyph(unsigned char g) { return std::string(1, static_cast<char>(g)); }
std::string body(int objectCode) { return glyph(GlyphOfObjectCode(ObjectCode{objectCode})); }

// An entry: aspect glyph, partner glyph, orb and its letter.
std::string entry(unsigned char aspect, int partner, const char* orb = "1.5a") {
  return glyph(aspect) + " " + body(partner) + "(" + orb + "),";
}

std::string shown(const AspectEntryText& t) {
  std::string out;
  for (const std::string& l : t.lines) out += Utf8FromCp1251(l).utf8() + "\n";
  return out;
}

TEST(AspectTableLayout, NineEntriesToALineAndEveryRowOnANewLine) {
  std::array<std::string, 33> rows;
  for (int k = 0; k < 10; ++k) rows[0] += entry(kGlyphTrine, 2 + k % 5);
  rows[1] = "xy";  // two characters: no entry, but the row takes its line
  const AspectTableLayout l = LayOutAspectTable(rows, 20);
  ASSERT_EQ(l.entries.size(), 10u);
  EXPECT_EQ(l.entries[0].x, 68);
  EXPECT_EQ(l.entries[8].x, 68 + 88 * 8);
  EXPECT_EQ(l.entries[8].line, l.entries[0].line);
  EXPECT_EQ(l.entries[9].x, 68);
  EXPECT_EQ(l.entries[9].line, l.entries[0].line + 1);
  EXPECT_EQ(l.entries[0].y, 22 * l.entries[0].line + 5);
  ASSERT_EQ(l.rowLine.size(), 20u);
  EXPECT_EQ(l.rowLine[1], 2);  // after the two lines of row 1
  EXPECT_EQ(l.lines, 21);      // 20 rows, one of them with a second line
  EXPECT_EQ(LayOutAspectTable(rows, 33).rowLine.size(), 33u);
  // Clicks: the tenth entry, an empty row, between the entries' boxes.
  auto hit = AspectTableEntryAt(l, 100, 22 * 2 + 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->text, l.entries[9].text);
  EXPECT_FALSE(AspectTableEntryAt(l, 100, 22 * 3 + 10));
  EXPECT_FALSE(AspectTableEntryAt(l, 30, 22 * 1 + 10));
}

// An entry wider than its cell ("100° As (0.4)") takes the next cell too, and moves to a
// new line when the line has no two cells left: no entry runs into the next or past the
// table's right edge (x 860).
TEST(AspectTableLayout, AWideEntryTakesTwoCellsAndNeverRunsOverTheEdge) {
  std::array<std::string, 33> rows;
  const std::string narrow = entry(kGlyphTrine, 3);
  const std::string wide = "100\xB0 As  (0.4a),";
  for (int k = 0; k < 8; ++k) rows[0] += narrow;
  rows[0] += wide + narrow;
  auto width = [&](const std::string& e) { return e == wide ? 120 : 70; };  // 120 + 6 needs two cells of 88
  const AspectTableLayout l = LayOutAspectTable(rows, 20, false, width);
  ASSERT_EQ(l.entries.size(), 10u);
  const AspectTableEntry& w = l.entries[8];
  EXPECT_EQ(w.text, wide);
  EXPECT_EQ(w.cells, 2);
  EXPECT_EQ(w.line, l.entries[0].line + 1);  // cell 8 of 0..8 is one short: a new line
  EXPECT_EQ(w.x, 68);
  EXPECT_EQ(l.entries[9].x, 68 + 88 * 2);
  for (const AspectTableEntry& e : l.entries) EXPECT_LE(e.x + 88 * e.cells - 4, 860) << e.text;
  // A click on the wide entry's second cell finds it.
  const auto hit = AspectTableEntryAt(l, 68 + 88 + 40, 22 * w.line + 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->text, wide);
}

TEST(SunPhases, LimitsLeaveNoGap) {
  struct Case {
    double d;
    SunPhase phase;
  } cases[] = {{0.1, SunPhase::Heart}, {17.0 / 60.0, SunPhase::Combust}, {0.2833333, SunPhase::Heart}, {5, SunPhase::Combust}, {8.5, SunPhase::UnderBeams}, {10, SunPhase::UnderBeams}, {17, SunPhase::UnderBeams}, {17.01, SunPhase::None}};
  for (const Case& c : cases) EXPECT_EQ(SunPhaseOfDistance(c.d), c.phase) << c.d;
}

class AspectEntries : public ::testing::Test {
 protected:
  TextsFolder folder;
  InterpretationTexts texts = folder.texts();
  AspectEntryChart chart;
  AspectEntries() {
    // The Moon is the fastest point, cusps do not move.
    chart.motion = [](int row, bool) { return row == 2 ? 13.0 : (row == 1 ? 1.0 : 0.1); };
    chart.longitude = [](int row) { return row == 1 ? 100.0 : 0.0; };
  }
  std::string write(int row, const std::string& e) { return shown(WriteAspectEntryText(chart, texts, row, e)); }
};

TEST_F(AspectEntries, FasterPointFirstAndBothOrdersOfTheKey) {
  folder.write("Aspects.txt", {"[07.090.02] написано в обратном порядке", "Холод в чувствах.", ""});
  // Saturn's row (9) with the Moon as partner: the Moon is named first.
  const std::string text = write(9, entry(kGlyphSquare, 2));
  EXPECT_EQ(text, "Луна в квадрате к Сатурну\n\nНеточность - 1.5°, сходящийся аспект.\n\nХолод в чувствах.\n");
}

TEST_F(AspectEntries, FallbacksToTheRelatedCodeAndTheOppositePoint) {
  folder.write("Aspects.txt", {"[01.090.05] Солнце в квадрате к Марсу", "Квадрат.", "",
                               "[01.120.12] Солнце в трине к Южному Узлу", "Трин к Южному.", ""});
  EXPECT_NE(write(1, entry(kGlyphSemisquare, 7)).find("\nКвадрат.\n"), std::string::npos);
  const std::string node = write(1, entry(kGlyphSextile, 3));
  EXPECT_NE(node.find("\nТрин к Южному.\n"), std::string::npos) << node;
  // Nothing at all: the placeholder block.
  const std::string none = write(1, entry(kGlyphTrine, 8));
  EXPECT_NE(none.find(Utf8FromCp1251(OwnTextPlaceholderLines()[1]).utf8()), std::string::npos) << none;
}

TEST_F(AspectEntries, AnEndMarkAnswersNoMissingKey) {
  folder.write("Aspects.txt", {"[01.090.05]", "Квадрат.", "", "$", "Хвост после метки.", ""});
  const std::string text = write(1, entry(kGlyphTrine, 8));
  EXPECT_EQ(text.find("Хвост"), std::string::npos) << text;
}

TEST_F(AspectEntries, ReturnWithRadixLooksUpOneOrderOnly) {
  chart.displayedKind = ChartKind::SolarReturn;
  chart.twoChartView = 2;
  chart.returnKindLabel = Ru("соляр");
  folder.write("s-asp-R.txt", {"[02.120.01]", "Луна радикса.", "", "[01.120.02]", "Солнце соляра.", ""});
  const std::string text = write(1, entry(kGlyphTrine, 2));
  EXPECT_EQ(text.rfind("Солнце соляра в трине к Луне радикса.\n", 0), 0u) << text;
  EXPECT_NE(text.find("Солнце соляра.\n"), std::string::npos);
  EXPECT_EQ(text.find("Луна радикса."), std::string::npos);
}

TEST_F(AspectEntries, MutualReceptionAndElectionHeadings) {
  folder.write("Aspects.txt", {"[06.ВРЭ.04] Юпитер и Венера", "Щедрость.", ""});
  const std::string rec = Ru("ВР-Э  ") + body(8) + "(0s),";
  EXPECT_EQ(write(6, rec), "Венера и Юпитер во взаимной рецепции по экзальтации\n\nЩедрость.\n");
  chart.displayedKind = ChartKind::Election;
  folder.write("Asp-El-M.txt", {"[01.120.05]", "Для брака.", ""});
  const AspectEntryText t = WriteAspectEntryText(chart, texts, 1, entry(kGlyphTrine, 7));
  ASSERT_EQ(t.headingLines.size(), 3u);
  EXPECT_EQ(Utf8FromCp1251(t.lines[t.headingLines[0]]).utf8(), "Элекция - Брак");
  EXPECT_EQ(Utf8FromCp1251(t.lines[t.headingLines[0] + 1]).utf8(), "Для брака.");
}

TEST_F(AspectEntries, HoraryChartsGetSunPhasesButNoTexts) {
  chart.displayedKind = ChartKind::Horary;
  folder.write("Aspects.txt", {"[01.000.02]", "Не должно появиться.", ""});
  for (auto [moon, phrase] : {std::pair{105.0, "Луна сожжена Солнцем."}, std::pair{110.0, "Луна под лучами Солнца."},
                              std::pair{100.1, "Луна в сердце Солнца."}}) {
    chart.longitude = [moon](int row) { return row == 1 ? 100.0 : moon; };
    const std::string text = write(1, entry(kGlyphConjunction, 2));
    EXPECT_NE(text.find(phrase), std::string::npos) << text;
    EXPECT_EQ(text.find("Не должно"), std::string::npos);
  }
}

}  // namespace
}  // namespace vm
