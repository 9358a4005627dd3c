#pragma once
// What the month forecast's windows ask of the shell, recorded for the tests: commands
// counted by name, help topics, readings and documents kept in order.
#include "forecast/month/ui/monthforecastrunner.h"
#include "forecast/month/ui/monthforecastwindow.h"

#include <QStringList>
#include <string>
#include <vector>

namespace vm::fixture {

struct RecordingMonthPageShell : MonthForecastShell {
  void openHelpTopic(const std::string& title) override { topics.push_back(title); }
  void print(SheetPrintRequest) override { calls << "print"; }
  void showReading(const QStringList& lines, const std::string&) override { readings.push_back(lines); }
  void openFile(const QString& path) override { files << path; }
  void chooseMonth() override { calls << "month"; }
  void chooseChart() override { calls << "chart"; }
  void openSavedMonths() override { calls << "saved"; }
  void showThemes() override { calls << "themes"; }
  void closed() override { calls << "closed"; }
  ChartSettings chartSettings() const override { return ChartSettings{}; }

  QStringList calls, files;
  std::vector<std::string> topics;
  std::vector<QStringList> readings;
};

// A run whose places stand as given: the chooser holds one, and a question asked anyway is
// recorded and never answered.
struct RecordingMonthRunShell : MonthRunShell {
  void setRunCommandsEnabled(bool enabled) override { enabledCalls.push_back(enabled); }
  int polarHouseSystem() const override { return 9; }
  void askPlace(const MonthPlaceQuestion& q) override { questions.push_back(q); }
  bool chooserHasPlace() const override { return true; }

  std::vector<bool> enabledCalls;
  std::vector<MonthPlaceQuestion> questions;
};

}  // namespace vm::fixture
