// The theme table: its probability and productivity texts (half-even rounding), the click
// and column geometry, the texts file (every key the table asks for, first key wins), and
// the window off screen: a month scored under the progress window and cached, reopened
// from the cache without a run, cancelled without a cache, refused while a month runs.
#include "ui/runprogresswindow.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "forecast/month/themedaydocument.h"
#include "forecast/month/themetabletexts.h"
#include "forecast/month/ui/themetablewindow.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace vm {
namespace {

namespace fs = std::filesystem;

// The texts come back in cp1251; as UTF-8 they compare with the literals here and print readably
// when a test fails.
std::string u(const std::string& cp1251) { return Utf8FromCp1251(cp1251).utf8(); }

TEST(ThemeTableTexts, ProbabilityAndProductivity) {
  struct Case {
    int value, low, high;
  } probabilities[] = {{88, 25, 66}, {0, 3, 7}, {60, 18, 47}, {2, 4, 8}, {6, 4, 11}, {10, 6, 14}};
  // The figures fit 3 + value / 4 for the low end and 7 + 2 * value / 3 for the high one, both
  // rounded: 88 gives 25 and 65.67, shown as 66.
  for (const Case& c : probabilities) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ThemeScoreProbability(c.value), std::make_pair(c.low, c.high));  // 3.5 -> 4, 4.5 -> 4, 5.5 -> 6
  }
  struct Productivity {
    int b, d;
    const char* text;
  } productivity[] = {
      {88, 0, "очень высокая."},
      {88, 60, "- высокая, однако возможны значительные трудности, которые придется преодолевать."},
      {30, 20, "достаточно высокая, однако возможны некоторые проблемы."},
      {29, 49, "- выше среднего. Возможны препятствия в реализации планов."},
      {9, 50, "- крайне низкая. Могут возникнуть непреодолимые трудности."},
      {2, 2, "- ниже среднего. Отсутствие мотивации."},
  };
  for (const Productivity& p : productivity) EXPECT_EQ(u(ThemeProductivityText(p.b, p.d)), p.text);
  EXPECT_EQ(ThemeMarkProbability(0), std::make_pair(1, 5));
  EXPECT_EQ(ThemeMarkProbability(3), std::make_pair(25, 45));

  // Each key line holds theme and kind, 1 for the positive text and 2 for the negative, with the
  // paragraph below it. Text after the bracket, as in the first key, does not disturb the match.
  const Lines prognos = {"[01.1] x", Ru("знакомство"), "[01.2]", Ru("ревность"), "[09.2]", Ru("травмы")};
  // The first score, 88, gives the positive range 25 to 66; the second, 60, goes through the same
  // scale and gives the negative one, 18 to 47. The last argument chooses between the reader's
  // form and the document's.
  const Lines reader = ThemeReadingLines(1, 88, 60, prognos, false);
  ASSERT_EQ(reader.size(), 9u);
  EXPECT_EQ(u(reader[1]), "Тема: личная жизнь.");
  EXPECT_EQ(u(reader[3]),
            "Вероятность позитивной реализации - от 25% до 66%, в зависимости от важности "
            "события (чем важнее событие, тем с меньшей вероятностью оно может произойти).");
  EXPECT_EQ(u(reader[4]), "Формы реализации: знакомство");
  EXPECT_EQ(u(reader[5]),
            "Продуктивность целенаправленных действий по данной теме - высокая, однако "
            "возможны значительные трудности, которые придется преодолевать.");
  EXPECT_EQ(u(reader[7]), "Формы негативной реализации: ревность");
  EXPECT_EQ(u(reader[8]), "Вероятность - от 18% до 47%.");
  // The document form opens with a rule, which moves the probability from index 3 to 4.
  const Lines document = ThemeReadingLines(2, 88, 0, prognos, true);
  EXPECT_EQ(document[0], "_______________________");
  EXPECT_EQ(u(document[4]), "Вероятность позитивной реализации - от 25% до 66%.");  // no clause but for theme 1
  EXPECT_EQ(u(document[5]), "Формы реализации: ");                                  // theme 2 has no paragraph: empty text
  // Theme 9 has only a kind 2 paragraph. Its 2 is looked up as a mark, giving 15 to 35 rather than
  // the 4 to 8 of the score scale, and heading and paragraph stand on separate lines.
  const Lines mark = ThemeReadingLines(9, 0, 2, prognos, true);
  EXPECT_EQ(u(mark[mark.size() - 3]), "Формы реализации:");
  EXPECT_EQ(u(mark[mark.size() - 2]), "травмы");
  EXPECT_EQ(u(mark.back()), "Вероятность - от 15% до 35%.");
}

TEST(ThemeTableTexts, ClicksColumnsAndSharedLists) {
  // Zero means no day. At y = 540 the header drawn again inside the table is hit, and by 560 the
  // 16th has begun.
  EXPECT_EQ(ThemeTableDayAt(560, 31), 16);
  EXPECT_EQ(ThemeTableDayAt(540, 31), 0);  // inside the repeated header
  EXPECT_EQ(ThemeTableDayAt(100, 31), 1);
  EXPECT_EQ(ThemeTableDayAt(40, 31), 0);
  EXPECT_EQ(ThemeTableDayAt(ThemeTableRowTop(31) + 60, 31), 31);
  // The same point that is the 31st in a long month lies below the last row of a 30-day one.
  EXPECT_EQ(ThemeTableDayAt(ThemeTableRowTop(31) + 60, 30), 0);
  EXPECT_EQ(ThemeColumnAt(30), 0);
  // x = 60 falls between columns 0 and 1 and gives -1, which must not be confused with 0, a column
  // of its own.
  EXPECT_EQ(ThemeColumnAt(60), -1);
  EXPECT_EQ(ThemeColumnAt(61), 1);
  EXPECT_EQ(ThemeColumnAt(700), 10);
  EXPECT_EQ(ThemeColumnAt(740), 11);
  const auto& c = ThemeTableColumns();
  EXPECT_EQ(c[2].benefic, c[6].benefic);
  EXPECT_EQ(c[2].destructive, c[6].destructive);
  // The hint answers only over a column heading: y = 60 is above the days, y = 100 is already the
  // 1st, and x = 30 is column 0, which has no hint.
  EXPECT_EQ(ThemeTableHintAt(100, 60, 31), 1);
  EXPECT_EQ(ThemeTableHintAt(100, 100, 31), 0);
  EXPECT_EQ(ThemeTableHintAt(30, 60, 31), 0);
}

TEST(ThemeTableTexts, ShippedTextsAnswerEveryKeyWithItsOwnParagraph) {
  const auto lines = ReadLines(fs::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS" / "Prognos.txt");
  ASSERT_TRUE(lines);
  std::set<std::string> seen;
  // A missing paragraph comes back empty, so the length check catches a key the file lacks, and
  // the set catches a paragraph copied under a second key.
  for (const PrognosKey& k : PrognosKeys()) {
    SCOPED_TRACE(std::to_string(k.theme) + "." + std::to_string(k.kind));
    const std::string text = PrognosParagraph(*lines, k.theme, k.kind);
    EXPECT_GT(text.size(), 150u);
    EXPECT_TRUE(seen.insert(text).second) << "the same paragraph for two keys";
  }
  // Themes 1 to 8 have two kinds and 9 to 11 only kind 2: 8 * 2 + 3 = 19.
  EXPECT_EQ(PrognosKeys().size(), 19u);
  // Every key line of the file is one the table asks for.
  for (const std::string& line : *lines)
    if (!line.empty() && line[0] == '[') {
      // Key lines have fixed places: in [01.1] the theme takes characters 1 and 2, the kind
      // character 4.
      const int theme = std::stoi(line.substr(1, 2));
      const int kind = line[4] - '0';
      EXPECT_TRUE((theme >= 1 && theme <= 8 && (kind == 1 || kind == 2)) || (theme >= 9 && theme <= 11 && kind == 2))
          << line;
    }
  // The first matching key wins; a missing key gives nothing.
  const Lines twice = {"[03.1]", "first", "[ 3x1]", "second"};
  // The second key does match on its own, as the next check shows, with a space for the zero and x
  // for the dot; so it is the order that decides here.
  EXPECT_EQ(PrognosParagraph(twice, 3, 1), "first");
  EXPECT_EQ(PrognosParagraph({"[ 3x1]", "second"}, 3, 1), "second");
  EXPECT_EQ(PrognosParagraph(twice, 3, 2), "");
}

TEST(ThemeTableTexts, DayDocumentHoldsEveryThemeAndASafeName) {
  DayThemeScores scores = UnscoredDayThemes();
  // Scores are indexed by theme and day from zero, so [0][6] is theme 1 on the 7th, the day asked
  // for below; 88 becomes 25% to 66%.
  scores[0][6] = 88;
  const ComposedDocument doc =
      ComposeThemeDayDocument(Ru("Петров/..Иван"), 7, 1, 2027, scores, {"[01.1]", Ru("встреча")});
  // The slash in the chart's name must not reach the path, where it would start another folder;
  // the document's own folder is joined with a backslash.
  EXPECT_EQ(doc.path.find('/'), std::string::npos);
  EXPECT_EQ(u(doc.path).rfind("Прогноз на день\\", 0), 0u);
  const std::string text = u(doc.document.plainText());
  EXPECT_NE(text.find("Четверг, 7 января 2027 года."), std::string::npos);
  EXPECT_NE(text.find("Тема: ограничение свободы."), std::string::npos);
  EXPECT_NE(text.find("от 25% до 66%, в зависимости"), std::string::npos);
}

// The window off screen over a temporary program folder.
class ThemeTableWindowTest : public ::testing::Test, public ThemeTableShell {
 protected:
  void SetUp() override {
    testsupport::WidgetApplication();
    // One folder per test: ctest runs the tests of this fixture side by side.
    folder_ = fs::temp_directory_path() /
              ("velmora_theme_table_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A test that broke off may have left its folder, and an old cache in it would keep the month
    // from being scored.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Texts");
    fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS" / "Prognos.txt", folder_ / "Texts" / "Prognos.txt");
    ProgramFolder::setRoot(folder_);
    // The chart's record in the archive: its kind letter decides the women's rules.
    ChartData chart;
    chart.name = Ru("Иванова Мария");
    chart.archiveId = "0042";
    chart.recordKind = RecordKind::Woman;
    chart.moment = {1, 3, 1990, 10, 0, 0};
    ASSERT_TRUE(WriteLines(ArchivePath(folder_), {FormatArchiveLine(chart)}));
    month_.chartName = Ru("Иванова Мария");
    month_.chartId = "0042";
    month_.chartSex = ChartSex::Female;
    month_.month.month = 1;
    month_.month.year = 2027;
    Lines& elements = month_.month.section(MonthSection::Elements);
    elements.push_back("header");
    for (int p = 1; p <= 12; ++p) elements.push_back("b (3.0) \x97 4");
    // Each block needs its 31 day lists before one is filled by index.
    for (auto& block : month_.month.blocks) block.assign(31, Lines{});
    month_.month.block(MonthBlock::Transits)[13] = {"b\xCA[[0]"};  // Venus on the Sun, the 14th
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Sets what monthRunActive() reports before the window exists. The fixture keeps ownership, and
  // a second call destroys the earlier window.
  ThemeTableWindow* makeWindow(bool monthRunning = false) {
    monthRunning_ = monthRunning;
    window_ = std::make_unique<ThemeTableWindow>(static_cast<ThemeTableShell&>(*this));
    return window_.get();
  }

  // The table's shell: the start commands' state, the readings and whether a month runs.
  void openHelpTopic(const Utf8Text&) override {}
  void print(SheetPrintRequest) override {}
  void openFile(const QString&) override {}
  void openSavedFile(const QString&) override {}
  void showReading(const QStringList& lines, const std::string&) override { reading_ = lines; }
  void closeReader() override {}
  void setRunCommandsEnabled(bool enabled) override { commandsEnabled_ = enabled; }
  bool monthRunActive() const override { return monthRunning_; }
  void chooseMonth() override {}
  void chooseName() override {}
  void fromArchive() override {}
  QStringList recentMonths() const override { return {}; }
  void openRecentMonth(int) override {}
  void openDayArchive(bool) override {}
  ChartSettings chartSettings() const override { return ChartSettings{}; }

  fs::path folder_;
  ThemeTableMonth month_;
  std::unique_ptr<ThemeTableWindow> window_;
  bool commandsEnabled_ = true;
  bool monthRunning_ = false;
  QStringList reading_;
  testsupport::RecordingMessages messages_;
};

TEST_F(ThemeTableWindowTest, ScoresTheMonthCachesItAndReopensFromTheCache) {
  ThemeTableWindow* w = makeWindow();
  ASSERT_TRUE(w->openMonth(month_));
  EXPECT_TRUE(w->running());
  EXPECT_FALSE(commandsEnabled_);
  // openMonth() returns with the scoring still to come, so the results can be read only once the
  // event loop has run it to the end.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !w->running(); }, 10000));
  EXPECT_TRUE(commandsEnabled_);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->scores()[0][13], 20);
  EXPECT_EQ(w->scores()[0][14], 20);  // the day before counts
  const fs::path cache = ProgramFolder::path(w->cachePath());
  ASSERT_TRUE(fs::exists(cache));
  EXPECT_EQ(ReadLines(cache)->size(), 527u);

  // The table as drawn: 30 x 31 + 502 high, the 14th's love bar green, its marks empty.
  const QImage& image = w->tableImage();
  EXPECT_EQ(image.height(), 30 * 31 + 502);
  const int c = ThemeTableRowTop(14);
  EXPECT_EQ(image.pixelColor(62, c + 58), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(60, c + 67), QColor(225, 0, 0));
  // The bar starts at x = 62 and is 16 long, so it ends before x = 82, where the colour must
  // differ.
  EXPECT_NE(image.pixelColor(62 + 20, c + 58), QColor(0, 255, 0));  // 4 x 20 / 5 = 16 long
  EXPECT_NE(image.pixelColor(62 + 20, c + 67), QColor(225, 0, 0));
  // Pictures: with the legend printable height + 20, without it 13 below the table.
  EXPECT_EQ(w->picture().height(), 30 * 31 + 412 + 20);
  EXPECT_EQ(w->picture().width(), 760);

  // A right click on the 14th's love cell reads the theme.
  w->clickAt(100, c + 60);
  ASSERT_GE(reading_.size(), 5);
  EXPECT_EQ(reading_[0], QStringLiteral("Четверг, 14 января 2027 года."));
  // The score 20 gives 3 + 5 = 8 and 7 + 13.33, rounded to 20.
  EXPECT_TRUE(reading_.join('\n').contains(QStringLiteral("от 8% до 20%")));

  // Reopened: the cache, no run.
  w->close();
  // The scores are there on return from openMonth(), with no waiting: they come from the file the
  // first run wrote.
  ASSERT_TRUE(w->openMonth(month_));
  EXPECT_FALSE(w->running());
  EXPECT_EQ(w->scores()[0][13], 20);
}

TEST_F(ThemeTableWindowTest, CancelWritesNoCacheAndABrokenCacheIsScoredAgain) {
  ThemeTableWindow* w = makeWindow();
  ASSERT_TRUE(w->openMonth(month_));
  ASSERT_TRUE(w->progressWindow());
  QTest::mouseClick(w->progressWindow()->cancelButton(), Qt::LeftButton);
  EXPECT_FALSE(w->running());
  EXPECT_TRUE(commandsEnabled_);
  EXPECT_FALSE(fs::exists(ProgramFolder::path(w->cachePath())));

  // Nothing was cached, so the folder may not exist yet. Two lines instead of 527 make the cache
  // unusable; opening reports it, scores the month again and replaces the file.
  fs::create_directories(ProgramFolder::path(w->cachePath()).parent_path());
  ASSERT_TRUE(WriteLines(ProgramFolder::path(w->cachePath()), {"5", "5"}));
  ASSERT_TRUE(w->openMonth(month_));
  EXPECT_TRUE(w->running());
  ASSERT_FALSE(messages_.shown.isEmpty());
  EXPECT_TRUE(messages_.shown.last().contains(QStringLiteral("поврежден")));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !w->running(); }, 10000));
  EXPECT_EQ(ReadLines(ProgramFolder::path(w->cachePath()))->size(), 527u);
}

TEST_F(ThemeTableWindowTest, RefusedWhileTheMonthPageIsReplaced) {
  // monthRunActive() answers true here: openMonth() says why in a message and returns false
  // without starting a run.
  ThemeTableWindow* w = makeWindow(true);
  EXPECT_FALSE(w->openMonth(month_));
  EXPECT_FALSE(w->running());
  ASSERT_FALSE(messages_.shown.isEmpty());
  EXPECT_TRUE(messages_.shown.last().contains(QStringLiteral("расчет прогноза на месяц")));
}

}  // namespace
}  // namespace vm
