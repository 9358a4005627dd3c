#pragma once
// The day-theme scoring of a month page: for every day eleven life themes, seven of them
// as a benefic and a destructive score of 0 to 88 and three as a threat mark 0 to 3, read
// from the day's transits, the month's slow transits, the house arcs of the surrounding
// days and the natal planets' houses. A run scores one day per step so a progress bar can
// follow it; the result is kept per chart and month in a small cache file.
#include "core/chartsex.h"
#include "forecast/month/dayscoringlines.h"
#include "forecast/month/savedmonth.h"

#include <array>
#include <filesystem>
#include <optional>

namespace vm {

// The 17 score lists of a month, entry d - 1 for day d.
inline constexpr int kDayThemeLists = 17;
inline constexpr int kDayThemeDays = 31;
inline constexpr int kUnscoredDayTheme = 2;  // every entry before a run
using DayThemeDayValues = std::array<int, kDayThemeLists>;
using DayThemeScores = std::array<std::array<int, kDayThemeDays>, kDayThemeLists>;

// What the lists hold.
enum class DayThemeList : int {
  LoveBenefic = 0,
  LoveDestructive,  // love, engagement, wedding
  PartiesBenefic,
  PartiesDestructive,  // parties and entertainment
  MoneyBenefic,
  MoneyDestructive,  // money and valuables
  WorkBenefic,
  WorkDestructive,  // work and career
  TravelBenefic,
  TravelDestructive,  // travel, and also study and translation
  DealsBenefic,
  DealsDestructive,  // negotiations and deals
  SportBenefic,
  SportDestructive,  // sport, military service, active rest
  ExtremeMark,       // extreme situation, injury, operation: 0..3
  IllnessMark,       // illness: 0..3
  RestrictionMark,   // restriction of freedom: 0..3
};

DayThemeScores UnscoredDayThemes();

// The 17 values of one day (1..days of the month).
DayThemeDayValues ScoreDayThemes(const ScoredMonthLines& lines, const DayScoringContext& context,
                                 int day);

// A scoring run over the month: one day per step.
class DayThemeScoringRun {
 public:
  DayThemeScoringRun(const SavedMonth& month, const DayScoringContext& context);
  // Scores the next day; false when every day is scored (nothing done).
  bool step();
  int dayIndex() const { return day_; }
  int daysInMonth() const { return context_.daysInMonth; }
  // Progress position 0..100 of the day being scored.
  int progressPercent() const;
  bool finished() const { return day_ >= context_.daysInMonth; }
  const DayThemeScores& scores() const { return scores_; }

 private:
  ScoredMonthLines lines_;
  DayScoringContext context_;
  int day_ = 0;
  DayThemeScores scores_;
};

// The scoring context of a month page: its length, the previous month's length and the
// chart's kind letter.
DayScoringContext DayScoringContextOf(int month, int year, ChartSex sex);

// The cache: 527 lines, one integer each, list 0 days 1..31, then list 1 and so on.
Lines DayThemeCacheLines(const DayThemeScores& scores);
// Nothing when the file is short or a line is not a whole number.
std::optional<DayThemeScores> ParseDayThemeCache(const Lines& lines);
// "DAILY\<name>.<id>\YYYYMM.I".
std::string DayThemeCachePath(const std::string& chartName, const std::string& chartId, int month,
                              int year);

}  // namespace vm
