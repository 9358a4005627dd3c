// The month run on its timer chain with the progress window, "Отмена", the work folder held
// by one run at a time, and the month window showing the page and the recent months.
#include "ui/runprogresswindow.h"
#include "core/cp1251.h"
#include "forecast/longterm/workfolderlease.h"
#include "forecast/month/ui/monthforecastrunner.h"
#include "forecast/month/savedmonthlist.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "tests/forecast/month/monthfixture.h"
#include "tests/forecast/month/ui/monthshells.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

class MonthWindowsTest : public fixture::MonthFolderTest {
 protected:
  void SetUp() override {
    testsupport::WidgetApplication();
    MonthFolderTest::SetUp();
    window = std::make_unique<MonthForecastWindow>(page, *monthState_, folderOptions_);
    runner = std::make_unique<MonthForecastRunner>(*window, *monthState_, run, folderOptions_, nullptr);
    run.runner = runner.get();
    run.month = &*monthState_;
    *monthState_ = fixedState(3, 2026);
  }
  void TearDown() override {
    runner.reset();
    window.reset();
    MonthFolderTest::TearDown();
  }
  fs::path savedFile(int month, int year) {
    return ProgramFolder::path(SavedMonthFolder(Ru("Петров Сергей"), "0123") + "\\" + SavedMonthFileName(month, year));
  }

  testsupport::RecordingMessages messages;
  fixture::RecordingMonthPageShell page;
  fixture::AnsweringMonthRunShell run;
  std::vector<bool>& enabledCalls = run.enabledCalls;
  std::unique_ptr<MonthForecastWindow> window;
  std::unique_ptr<MonthForecastRunner> runner;
};

// The birthday (12 March) falls inside March 2026: the owner's place is asked for the return
// of 2025 and again for the one of 2026, and the month is saved with the place given.
TEST_F(MonthWindowsTest, RunShowsProgressSavesTheMonthAndDrawsThePage) {
  ASSERT_TRUE(runner->start());
  EXPECT_TRUE(runner->running());
  EXPECT_TRUE(runner->progressWindow().isVisible());
  EXPECT_EQ(runner->progressWindow().progress(), 0);
  EXPECT_TRUE(WorkFolderLease::holder());
  EXPECT_FALSE(window->isVisible());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !runner->running(); }, 60000));
  ASSERT_EQ(run.questions.size(), 2u);
  EXPECT_NE(run.questions[0].question.find(".2025"), std::string::npos);
  EXPECT_NE(run.questions[1].question.find(".03.2026"), std::string::npos);
  EXPECT_FALSE(run.progressShownWhileAsked);
  EXPECT_FALSE(runner->progressWindow().isVisible());
  EXPECT_FALSE(WorkFolderLease::holder());
  EXPECT_EQ(enabledCalls, (std::vector<bool>{false, true}));
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('\n')).toStdString();

  // The saved month: March 2026, a group for each of its 31 days, the returns in Tomsk,
  // the lunar days at the birth place, in local time.
  const auto saved = ReadSavedMonth(savedFile(3, 2026));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->month, 3);
  EXPECT_EQ(saved->year, 2026);
  EXPECT_EQ(saved->chartName, Ru("Петров Сергей"));
  for (const auto& block : saved->blocks) EXPECT_EQ(block.size(), 31u);
  EXPECT_NE(saved->solarCoordinates.find(Ru("56°30'с - 84°58'в  Томск")), std::string::npos) << saved->solarCoordinates;
  EXPECT_NE(saved->lunarCoordinates.find(Ru("55°02'с - 82°55'в  Новосибирск")), std::string::npos)
      << saved->lunarCoordinates;
  EXPECT_NE(saved->timeBase.find(Ru("время местное")), std::string::npos) << saved->timeBase;

  // The page of that month.
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Петров Сергей - Астрологический прогноз на март 2026 г."));
  ASSERT_TRUE(window->shownMonth());
  EXPECT_EQ(window->shownMonth()->month, 3);
  EXPECT_EQ(window->shownMonth()->year, 2026);
  EXPECT_GT(window->layout().imageHeight, 1000);
  EXPECT_EQ(window->pageImage().height(), window->layout().imageHeight);
  EXPECT_EQ(window->recentCaptions(), QStringList{QStringLiteral("&1 - март 2026")});
}

TEST_F(MonthWindowsTest, CancelStopsTheRunWithoutSavingAndTheNextRunWorks) {
  // The steps taken one by one: the chart and the first question, the arcs and the second
  // question (the birthday inside the month), then the second return, the long-range files
  // and some days.
  run.answerOnItsOwn = false;
  ASSERT_TRUE(runner->start());
  for (size_t asked = 1; asked <= 2; ++asked) {
    runner->runSteps(10);
    ASSERT_EQ(run.questions.size(), asked);
    ASSERT_TRUE(runner->waitingForPlace());
    EXPECT_FALSE(runner->progressWindow().isVisible());
    run.answer();
    EXPECT_TRUE(runner->progressWindow().isVisible());
  }
  runner->runSteps(10);
  ASSERT_TRUE(runner->running());
  ASSERT_FALSE(runner->waitingForPlace());
  EXPECT_TRUE(runner->progressWindow().isVisible());
  runner->progressWindow().cancelButton()->click();
  EXPECT_FALSE(runner->running());
  EXPECT_FALSE(runner->progressWindow().isVisible());
  EXPECT_FALSE(WorkFolderLease::holder());
  EXPECT_EQ(enabledCalls, (std::vector<bool>{false, true}));
  QTest::qWait(50);  // nothing of the cancelled run comes later
  EXPECT_FALSE(runner->running());
  EXPECT_FALSE(fs::exists(savedFile(3, 2026)));
  EXPECT_FALSE(window->isVisible());

  *monthState_ = fixedState(3, 2026);
  run.questions.clear();
  run.answerOnItsOwn = true;
  ASSERT_TRUE(runner->start());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !runner->running(); }, 60000));
  EXPECT_EQ(run.questions.size(), 2u);
  const auto saved = ReadSavedMonth(savedFile(3, 2026));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->month, 3);
  EXPECT_EQ(saved->year, 2026);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->recentCaptions(), QStringList{QStringLiteral("&1 - март 2026")});
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MonthWindowsTest, OneRunAtATimeHoldsTheWorkFolder) {
  WorkFolderLease other;
  ASSERT_TRUE(other.take("долгосрочный прогноз"));
  EXPECT_FALSE(runner->start());
  EXPECT_FALSE(runner->running());
  EXPECT_EQ(messages.shown.size(), 1);
  other.release();
}

TEST_F(MonthWindowsTest, AMissingChartSaysSoAndFreesTheCommands) {
  monthState_->chartId = "0999";
  ASSERT_TRUE(runner->start());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !runner->running(); }, 60000));
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("нет карты с номером 0999")));
  EXPECT_FALSE(runner->progressWindow().isVisible());
  EXPECT_EQ(enabledCalls.back(), true);
}

TEST_F(MonthWindowsTest, RecentMonthsKeepFourAndReopenTheirFiles) {
  SavedMonth m;
  m.section(MonthSection::Elements) = {"x"};
  for (int k = 0; k < 5; ++k) {
    m.month = k + 1;
    m.year = k == 4 ? 999 : 2026;
    window->showMonth(m, Ru("Петров Сергей"));
  }
  window->showMonth(m, Ru("Петров Сергей"));  // the same month again adds nothing
  EXPECT_EQ(window->recentCaptions(),
            (QStringList{QStringLiteral("&1 - февраль 2026"), QStringLiteral("&2 - март 2026"),
                         QStringLiteral("&3 - апрель 2026"), QStringLiteral("&4 - май 0999")}));
  window->close();
  EXPECT_TRUE(window->recentCaptions().isEmpty());
}

}  // namespace
}  // namespace vm
