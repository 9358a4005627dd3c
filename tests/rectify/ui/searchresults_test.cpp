// The results window of the automatic search on its 100 ms timer, and the offset tables
// laid out on the sheets of the paper chosen for printing.
#include "rectify/offsettablessheets.h"
#include "rectify/ui/searchwindows.h"

#include "tests/support/widgettest.h"
#include "tests/support/wait.h"
#include "drawing/fonttable.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vm {
namespace {

// Counts what the results window asks of the rectification.
struct RecordingCommands : SearchResultsCommands {
  void highlight() override {}
  void showCorrected() override {}
  void applyCorrected() override {}
  void closed() override {}
  void ticked(bool visible) override { seenVisible = seenVisible || visible; }
  bool seenVisible = false;
};

class SearchResultsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::WidgetApplication(); }

  static std::array<RatedOffsets, 5> ratings() {
    std::array<RatedOffsets, 5> r{};
    r[0] = {12.3456789, 1.2, 1.0};
    r[1] = {9.5, -0.3, 2.5};
    r[2] = {4.0, 0.0, 0.0};
    return r;
  }
  const CivilMoment chart{14, 7, 1965, 6, 30, 0};
  const SearchPlace place{{55, 45, 37, 37}, "Moskva"};
  RecordingCommands commands;
};

TEST_F(SearchResultsWindowTest, AChangeOfVariantClearsTheValuesForOneTickBeforeShowingIt) {
  SearchResultsWindow w(commands);
  w.show(ratings(), std::nullopt, 15, chart, place);
  EXPECT_EQ(w.shownIndex(), SearchResultsWindow::kNoVariantShown);
  // The commands act on the chosen variant at once.
  EXPECT_DOUBLE_EQ(w.chosen().natal, 1.2);
  w.tick();
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(w.valueLabel(i)->text().isEmpty()) << i;
  w.tick();
  EXPECT_EQ(w.shownIndex(), 0);
  EXPECT_EQ(w.valueLabel(0)->text(), QStringLiteral("+1,2° RAMC"));
  EXPECT_EQ(w.valueLabel(2)->text(), QStringLiteral("14.07.1965  6:34:48 GMT"));
  EXPECT_EQ(w.heading()->text(), QStringLiteral("Рейтинг наиболее"));
  for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
    if (b->text().contains(QStringLiteral(" - "))) {
      EXPECT_FALSE(b->isHidden());
    }
  // The same variant stays on screen tick after tick.
  w.tick();
  EXPECT_EQ(w.valueLabel(0)->text(), QStringLiteral("+1,2° RAMC"));

  w.choose(1);
  w.tick();
  EXPECT_TRUE(w.valueLabel(0)->text().isEmpty());
  EXPECT_TRUE(w.valueLabel(5)->text().isEmpty());
  EXPECT_EQ(w.shownIndex(), 0);
  w.tick();
  EXPECT_EQ(w.shownIndex(), 1);
  EXPECT_EQ(w.valueLabel(0)->text(), QStringLiteral("-0,3° RAMC"));
  EXPECT_EQ(w.valueLabel(1)->text(), QStringLiteral("+2,5° RAMC"));
  w.close();
}

TEST_F(SearchResultsWindowTest, TheTimerShowsTheFirstVariantAndTheSunSignInTheGlyphFont) {
  SearchResultsWindow w(commands);
  w.show(ratings(), std::nullopt, 0, chart, place);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !w.valueLabel(0)->text().isEmpty(); }, 5000));
  EXPECT_TRUE(commands.seenVisible);
  EXPECT_EQ(w.showButton()->toolTip(),
            QStringLiteral(" Показать гороскоп c учетом данного варианта \n ректификации  (без изменений в архиве). "));
  // The Sun in Cancer: the sign's glyph byte drawn by the glyph face, not as a letter.
  QLabel* sign = w.valueLabel(5);
  EXPECT_EQ(sign->font().family(), FamilyForFace(QStringLiteral("ZIDEREVA")));
  ASSERT_EQ(sign->text().size(), 1);
  EXPECT_EQ(sign->text(), TextForFace(QStringLiteral("ZIDEREVA"), std::string(1, w.chosenTexts().sunSignGlyph)));
  w.close();
}

TEST_F(SearchResultsWindowTest, NoAcceptableScoreHidesTheVariantsAndAsksForTheManualWay) {
  SearchResultsWindow w(commands);
  w.show({}, std::nullopt, 5, chart, place);
  w.tick();
  EXPECT_EQ(w.heading()->text(), QStringLiteral("Приемлемые величины не найдены."));
  for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
    if (b->text().contains(QStringLiteral(" - "))) {
      EXPECT_TRUE(b->isHidden());
    }
  w.close();
}

TEST_F(SearchResultsWindowTest, AVariantOnTheEdgeOfTheRangeIsSaidToBeThere) {
  std::array<RatedOffsets, 5> r{};
  r[0] = {5.6, 5.0, 5.0};  // U = 0: natal offsets reach +5.0
  r[1] = {4.0, 1.2, 1.0};
  SearchResultsWindow w(commands);
  w.show(r, std::nullopt, 0, chart, place);
  w.tick();
  w.tick();
  EXPECT_FALSE(w.edgeWarning()->isHidden());
  EXPECT_TRUE(w.edgeWarning()->text().startsWith(QStringLiteral("Лучшее значение лежит на границе интервала поиска (± 20 мин.)")))
      << w.edgeWarning()->text().toStdString();
  w.choose(1);
  w.tick();
  w.tick();
  EXPECT_TRUE(w.edgeWarning()->isHidden());
  w.close();
}

// A better pair beyond the searched range is named with its offset and the birth time it
// gives: a chart entered at 06:12 whose best pair lies 8.0° of RAMC earlier was born at
// 06:12 - 8.0 * 4 min = 05:40. Without one nothing is said.
TEST_F(SearchResultsWindowTest, ABetterPairBeyondTheRangeIsNamedWithItsTime) {
  const CivilMoment entered{14, 7, 1965, 6, 12, 0};
  std::array<RatedOffsets, 5> r{};
  r[0] = {6.1, -4.3, -4.5};
  SearchResultsWindow w(commands);
  for (int uncertainty : {0, 30}) {
    w.show(r, RatedOffsets{14.5, -8.0, -8.0}, uncertainty, entered, place);
    ASSERT_FALSE(w.outsideWarning()->isHidden());
    const std::string text = w.outsideWarning()->text().toStdString();
    EXPECT_NE(text.find("За пределами интервала поиска (± " + std::to_string(uncertainty + 20) + " мин.)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("смещение -8,0° RAMC, время рождения 05:40:00 GMT 14.07.1965 (рейтинг 145000)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(uncertainty < 30 ? "Увеличьте неточность" : "ректификацией вручную"), std::string::npos)
        << text;
  }
  w.show(r, std::nullopt, 0, entered, place);
  EXPECT_TRUE(w.outsideWarning()->isHidden());
  w.close();
}

// 100 dots per inch and a printable area 7.3 inches wide: one picture pixel is one dot, and
// a printable height of 4.15 inches holds 400 picture rows (15 kept free).
PageValues sheetOf415() {
  PageValues p;
  p.width = 8.3, p.left = 0.5, p.right = 0.5;
  p.height = 5.15, p.top = 0.5, p.bottom = 0.5;
  return p;
}

TEST(OffsetTablesSheets, TheTablesTakeAsManySheetsAsTheirLengthNeeds) {
  struct Case {
    int tableBottom, proportion, dpi, sheets, band;
  } cases[] = {
      {300, 100, 100, 1, 300},
      {500, 100, 100, 2, 250},  // 500 rows on sheets of 400
      {1300, 100, 100, 4, 325},
      {500, 100, 600, 2, 250},  // the same on a finer printer
      {500, 200, 100, 3, 167},  // twice as tall a print: 1000 of 385 rows
  };
  for (const Case& c : cases) {
    const OffsetTablesSheets s = LayOutOffsetTablesSheets(sheetOf415(), c.proportion, c.dpi, c.dpi, c.tableBottom);
    EXPECT_EQ(s.pageCount, c.sheets) << c.tableBottom << " " << c.proportion << " " << c.dpi;
    EXPECT_EQ(s.bandHeight, c.band) << c.tableBottom;
  }
  const OffsetTablesSheets s = LayOutOffsetTablesSheets(sheetOf415(), 100, 100, 100, 500);
  EXPECT_NEAR(s.placement.scale, 1.0, 1e-9);
  EXPECT_EQ(s.placement.offsetX, 50 - 8);
  EXPECT_EQ(s.placement.offsetY, 50);
  // A paper too short for the free rows still gives a finite count.
  PageValues tiny = sheetOf415();
  tiny.height = 1.1;
  EXPECT_GT(LayOutOffsetTablesSheets(tiny, 100, 100, 100, 500).pageCount, 1);
}

}  // namespace
}  // namespace vm
