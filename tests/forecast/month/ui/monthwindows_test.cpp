// The month run on its timer chain with the progress window, "Отмена", the work folder held
// by one run at a time, and the month window showing the page and the recent months.
#include "ui/runprogresswindow.h"
#include "core/cp1251.h"
#include "forecast/longterm/workfolderlease.h"
#include "forecast/month/ui/monthforecastrunner.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "tests/forecast/month/monthfixture.h"
#include "tests/forecast/month/ui/monthshells.h"
#include "tests/support/widgettest.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

class MonthWindowsTest : public fixture::MonthFolderTest {
 protected:
  void SetUp() override {
    testsupport::widgetApplication();
    MonthFolderTest::SetUp();
    window = std::make_unique<MonthForecastWindow>(page);
    runner = std::make_unique<MonthForecastRunner>(*window, run, nullptr);
    *monthState_ = fixedState(3, 2026);
  }
  void TearDown() override {
    runner.reset();
    window.reset();
    MonthFolderTest::TearDown();
  }
  fs::path savedFile(int month, int year) {
    return ProgramFolder::path(SavedMonthFolder(ru("Петров Сергей"), "0123") + "\\" + SavedMonthFileName(month, year));
  }

  testsupport::RecordingMessages messages;
  fixture::RecordingMonthPageShell page;
  fixture::RecordingMonthRunShell run;
  std::vector<bool>& enabledCalls = run.enabledCalls;
  std::unique_ptr<MonthForecastWindow> window;
  std::unique_ptr<MonthForecastRunner> runner;
};

TEST_F(MonthWindowsTest, RunShowsProgressSavesTheMonthAndDrawsThePage) {
  ASSERT_TRUE(runner->start());
  EXPECT_TRUE(runner->running());
  EXPECT_TRUE(runner->progressWindow().isVisible());
  EXPECT_TRUE(WorkFolderLease::holder());
  QTRY_VERIFY_WITH_TIMEOUT(!runner->running(), 60000);
  EXPECT_FALSE(runner->progressWindow().isVisible());
  EXPECT_FALSE(WorkFolderLease::holder());
  EXPECT_EQ(enabledCalls.front(), false);
  EXPECT_EQ(enabledCalls.back(), true);
  EXPECT_TRUE(fs::exists(savedFile(3, 2026)));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Петров Сергей - Астрологический прогноз на март 2026 г."));
  EXPECT_GT(window->layout().imageHeight, 1000);
  EXPECT_EQ(window->recentCaptions(), QStringList{QStringLiteral("&1 - март 2026")});
}

TEST_F(MonthWindowsTest, CancelStopsTheRunWithoutSavingAndTheNextRunWorks) {
  ASSERT_TRUE(runner->start());
  runner->runSteps(10);  // the chart, the arcs, the long-range files and some days
  ASSERT_TRUE(runner->running());
  runner->progressWindow().cancelButton()->click();
  EXPECT_FALSE(runner->running());
  EXPECT_FALSE(runner->progressWindow().isVisible());
  EXPECT_FALSE(WorkFolderLease::holder());
  EXPECT_EQ(enabledCalls.back(), true);
  QTest::qWait(50);
  EXPECT_FALSE(fs::exists(savedFile(3, 2026)));
  *monthState_ = fixedState(3, 2026);
  ASSERT_TRUE(runner->start());
  QTRY_VERIFY_WITH_TIMEOUT(!runner->running(), 60000);
  EXPECT_TRUE(fs::exists(savedFile(3, 2026)));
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
  monthForecastState().chartId = "0999";
  ASSERT_TRUE(runner->start());
  QTRY_VERIFY_WITH_TIMEOUT(!runner->running(), 60000);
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
    window->showMonth(m, ru("Петров Сергей"));
  }
  window->showMonth(m, ru("Петров Сергей"));  // the same month again adds nothing
  EXPECT_EQ(window->recentCaptions(),
            (QStringList{QStringLiteral("&1 - февраль 2026"), QStringLiteral("&2 - март 2026"),
                         QStringLiteral("&3 - апрель 2026"), QStringLiteral("&4 - май 0999")}));
  window->close();
  EXPECT_TRUE(window->recentCaptions().isEmpty());
}

}  // namespace
}  // namespace vm
