#pragma once
// What the month forecast's windows ask of the shell, recorded for the tests: commands
// counted by name, help topics, readings and documents kept in order; the run's place
// questions answered.
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/month/ui/monthforecastrunner.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "tests/forecast/month/monthfixture.h"
#include "ui/failureguard.h"
#include "ui/runprogresswindow.h"
#include "core/utf8text.h"

#include <QStringList>
#include <string>
#include <vector>

namespace vm::fixture {

struct RecordingMonthPageShell : MonthForecastShell {
  void openHelpTopic(const Utf8Text& title) override { topics.push_back(title.utf8()); }
  void print(SheetPrintRequest) override { calls << "print"; }
  void showReading(const QStringList& lines, const std::string&) override { readings.push_back(lines); }
  void openFile(const QString& path) override { files << path; }
  void openSavedFile(const QString& path) override { savedFiles << path; }
  void chooseMonth() override { calls << "month"; }
  void chooseChart() override { calls << "chart"; }
  void openSavedMonths() override { calls << "saved"; }
  void showThemes() override { calls << "themes"; }
  void closed() override { calls << "closed"; }
  ChartSettings chartSettings() const override { return ChartSettings{}; }
  const DailyForecastState& dailyForecastState() const override { return daily; }

  DailyForecastState daily;  // the daily forecast's state, whose rules the readings follow
  QStringList calls, files, savedFiles;
  std::vector<std::string> topics;
  std::vector<QStringList> readings;
};

// The run's shell, answering the place question as the main window's chooser does: the owner's
// place during the month and the place of the lunar days land in the month state and the run
// goes on, or with `refuse` the chooser is closed without a place. The answer comes once the
// question has shown (on the next turn of the event loop), or when the test calls answer().
// `runner` is the run it answers and `month` the state it runs over; the owner spends the month
// in Tomsk. The daily and long-term states whose rules the run reads are the shell's own.
struct AnsweringMonthRunShell : MonthRunShell {
  void setRunCommandsEnabled(bool enabled) override { enabledCalls.push_back(enabled); }
  HouseSystem polarHouseSystem() const override { return HouseSystem::Zariel; }
  const Lines& settingsLines(const std::string& name) const override { return ReadSettingsFileMended(name); }
  MonthRuleSources ruleSources() const override { return {daily, longTerm}; }
  std::optional<EarthPlace> placeChosenFor(const std::string&) const override { return EarthPlace{56, 30, 84, 58}; }
  void askPlace(const MonthPlaceQuestion& q) override {
    questions.push_back(q);
    progressShownWhileAsked = progressShownWhileAsked || runner->progressWindow().isVisible();
    if (answerOnItsOwn) GuardedSingleShot(1, runner, [this] { answer(); });
  }
  void answer() {
    if (refuse) return runner->placeRefused();
    month->monthPlace = monthPlace;
    month->lunarDayPlace = lunarDayPlace;
    runner->placeGiven();
  }

  MonthForecastRunner* runner = nullptr;
  MonthForecastState* month = nullptr;
  DailyForecastState daily;
  LongTermForecastState longTerm;
  bool answerOnItsOwn = true;
  MonthPlace monthPlace = TomskPlace();           // the place picked in the chooser
  MonthPlace lunarDayPlace = NovosibirskPlace();  // the lunar days at the birth place
  bool refuse = false;
  std::vector<bool> enabledCalls;
  std::vector<MonthPlaceQuestion> questions;
  bool progressShownWhileAsked = false;
};

}  // namespace vm::fixture
