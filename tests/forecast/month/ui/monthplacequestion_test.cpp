// Where the month takes the owner's place: the daily forecast's places or the chooser, the
// line the chooser starts at, and the questions of a run (the second one for a birthday
// inside the month), a chooser closed without a place stopping the run.
#include "ui/failureguard.h"
#include "ui/runprogresswindow.h"
#include "core/cp1251.h"
#include "core/readordefaults.h"
#include "core/timebase.h"
#include "forecast/longterm/workfolderlease.h"
#include "forecast/month/monthplacequestion.h"
#include "forecast/month/ui/monthforecastrunner.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "tests/forecast/month/monthfixture.h"
#include "tests/forecast/month/ui/monthshells.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

// Chooser lines in cp1251. The coordinates start in column 43 in both: the birth place has no
// name, so 43 spaces stand before it, while Гиза with its padding and EG-Egypt fill the same
// width.
const std::string kBirthLine = std::string(43, ' ') + Ru("55°02'с   082°55'в");
const std::string kGizaLine = Ru("Гиза                      EG-Egypt         30°00'с   031°07'в");

// The cases pin the order of the rules: a month that begins before the birth goes to Гиза whatever
// else is set, then a chart chosen anew goes to the birth place, and only then does the place last
// chosen count, with the birth place used when there is none.
TEST(MonthPlaceQuestionTest, TheChooserStartsAtTheRightLine) {
  // The place last chosen for this chart: Томск.
  const EarthPlace tomsk{56, 30, 84, 58};
  const std::string kTomskLine = std::string(43, ' ') + Ru("56°30'с   084°58'в");
  struct Case {
    const char* what;
    bool wanted;
    int month, year;
    bool chosenAnew, placeChosenBefore;
    bool ask;
    std::optional<std::string> line;
  };
  // The birth is on 12.03.1975, so March 1975, which begins on the 1st, gets Гиза even for a chart
  // chosen anew, while April 1975 already starts at the birth place.
  const Case cases[] = {
      {"places handed over", false, 5, 2026, false, true, false, std::nullopt},
      {"the place last chosen for this chart", true, 5, 2026, false, true, true, kTomskLine},
      {"a chart chosen anew", true, 5, 2026, true, true, true, kBirthLine},
      {"no place chosen for this chart yet", true, 5, 2026, false, false, true, kBirthLine},
      {"a month before the birth", true, 1, 1974, false, true, true, kGizaLine},
      {"the birth month begins before the birth", true, 3, 1975, true, false, true, kGizaLine},
      {"the month after the birth", true, 4, 1975, true, true, true, kBirthLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonthForecastState s;
    s.chartName = Ru("Петров Сергей");
    s.birth = {12, 3, 1975, 2, 40, 0};
    s.birthT = JulianCenturiesET(12, 3, 1975, 2, 40, 0);
    s.birthPlace = {55, 2, 82, 55};
    s.month = c.month;
    s.year = c.year;
    s.returnMoment = {11, 3, 2025, 21, 5, 0};
    s.placeQueryWanted = c.wanted;
    s.chartChosenAnew = c.chosenAnew;
    const MonthPlaceQuestion q = PlanMonthPlaceQuestion(s, c.placeChosenBefore ? std::optional{tomsk} : std::nullopt);
    EXPECT_EQ(q.ask, c.ask);
    EXPECT_EQ(q.chooserLine, c.line);
    if (!q.ask) continue;
    EXPECT_EQ(q.caption, Ru("Петров Сергей - Прогноз на месяц"));
    // The return {11, 3, 2025, 21, 5, 0} is printed as 11.03.2025, 21:05, without seconds. The
    // text names the return and not the month asked for, so it is the same in every case that
    // asks.
    EXPECT_EQ(q.question, Ru("Укажите местоположение владельца гороскопа «Петров Сергей» на 11.03.2025, 21:05 GMT — "
                            "момент соляра, от которого считается прогноз на месяц: дома этого соляра "
                            "строятся для места, где владелец встретил этот момент."));
  }
}

TEST(MonthPlaceQuestionTest, TheMonthOfTheDailyReturnAsksAnew) {
  struct Case {
    int month, year;
    bool takesDailyPlaces;
  };
  DailyForecastState d;
  d.returnMoment = {11, 3, 2026, 21, 5, 0};
  // Month and year must both match the daily return for the month to ask anew: March 2025 shares
  // only its month, February and April 2026 only its year, and these take over the daily places.
  for (const Case& c : {Case{3, 2026, false}, Case{4, 2026, true}, Case{3, 2025, true}, Case{2, 2026, true}}) {
    SCOPED_TRACE(std::to_string(c.month) + "." + std::to_string(c.year));
    EXPECT_EQ(MonthTakesDailyPlaces(d, c.month, c.year), c.takesDailyPlaces);
  }
  // A daily forecast that has not run has no return of its own.
  EXPECT_TRUE(MonthTakesDailyPlaces(DailyForecastState{}, 3, 2026));
}

// The run with a chooser that answers (or is closed) on its own.
class MonthRunPlaceTest : public fixture::MonthFolderTest {
 protected:
  // The order matters: widgets need the application, the window is built over the month state of
  // the base fixture, and the runner is built over the window.
  void SetUp() override {
    testsupport::WidgetApplication();
    MonthFolderTest::SetUp();
    window = std::make_unique<MonthForecastWindow>(page, *monthState_, folderOptions_);
    runner = std::make_unique<MonthForecastRunner>(*window, *monthState_, run, folderOptions_, nullptr);
    // The runner takes the shell in its constructor, so the shell can learn its runner only
    // afterwards; without this pointer askPlace() and answer() would have nothing to call.
    run.runner = runner.get();
    // Later assignments to *monthState_ replace the contents in place, so the address given here
    // stays good for the whole test.
    run.month = &*monthState_;
  }
  void TearDown() override {
    runner.reset();
    window.reset();
    MonthFolderTest::TearDown();
  }
  fs::path savedFile(int month, int year) {
    return ProgramFolder::path(SavedMonthFolder(Ru("Петров Сергей"), "0123") + "\\" + SavedMonthFileName(month, year));
  }
  // A file that does not parse gives an empty string, so a search in it fails as an expectation
  // instead of reading through an empty result.
  std::string savedSolarCoordinates(int month, int year) {
    const auto m = ParseSavedMonth(ReadLinesOrDefaults(savedFile(month, year)));
    return m ? m->solarCoordinates : std::string();
  }

  testsupport::RecordingMessages messages;
  fixture::AnsweringMonthRunShell run;
  std::vector<MonthPlaceQuestion>& questions = run.questions;
  fixture::RecordingMonthPageShell page;
  std::unique_ptr<MonthForecastWindow> window;
  std::unique_ptr<MonthForecastRunner> runner;
};

TEST_F(MonthRunPlaceTest, ABirthdayInsideTheMonthAsksBothReturns) {
  *monthState_ = fixedState(3, 2026);
  monthState_->placeQueryWanted = true;
  ASSERT_TRUE(runner->start());
  // start() only sets the run going; its steps and the shell's delayed answers come through the
  // event loop, which has to turn until the run ends.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !runner->running(); }, 60000));
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_TRUE(questions[0].question.find("2025") != std::string::npos);
  EXPECT_TRUE(questions[1].question.find(".03.2026") != std::string::npos);
  EXPECT_TRUE(savedSolarCoordinates(3, 2026).find(Ru("Томск")) != std::string::npos);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(run.progressShownWhileAsked);
}

TEST_F(MonthRunPlaceTest, HandedOverPlacesSkipTheFirstQuestionOnly) {
  struct Case {
    int month;
    size_t questions;
  };
  // May holds no birthday, so the places already in the state serve and nobody is asked; in March
  // the second return still needs a place, and the shell answers Томск.
  for (const Case& c : {Case{5, 0}, Case{3, 1}}) {
    SCOPED_TRACE(c.month);
    questions.clear();
    *monthState_ = fixedState(c.month, 2026);
    monthState_->placeQueryWanted = false;
    ASSERT_TRUE(runner->start());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !runner->running(); }, 60000));
    EXPECT_EQ(questions.size(), c.questions);
    const std::string solar = savedSolarCoordinates(c.month, 2026);
    EXPECT_TRUE(solar.find(Ru(c.questions ? "Томск" : "Новосибирск")) != std::string::npos) << solar;
    EXPECT_FALSE(run.progressShownWhileAsked);
  }
}

TEST_F(MonthRunPlaceTest, AChooserClosedWithoutAPlaceStopsTheRun) {
  run.refuse = true;
  *monthState_ = fixedState(5, 2026);
  monthState_->placeQueryWanted = true;
  ASSERT_TRUE(runner->start());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !runner->running(); }, 60000));
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_FALSE(run.progressShownWhileAsked);
  EXPECT_FALSE(runner->waitingForPlace());
  EXPECT_FALSE(runner->progressWindow().isVisible());
  EXPECT_FALSE(WorkFolderLease::holder());
  // enabledCalls keeps each switch of the commands in order; the last must turn them back on, or
  // they would stay disabled after the refusal.
  EXPECT_EQ(run.enabledCalls.back(), true);
  EXPECT_FALSE(fs::exists(savedFile(5, 2026)));
  EXPECT_TRUE(messages.shown.empty());
  // The next run goes through.
  run.refuse = false;
  // The state is not rebuilt, so this also shows that a refused run leaves it fit for another
  // start.
  ASSERT_TRUE(runner->start());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !runner->running(); }, 60000));
  EXPECT_TRUE(fs::exists(savedFile(5, 2026)));
}

}  // namespace
}  // namespace vm
