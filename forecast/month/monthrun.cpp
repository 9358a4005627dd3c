/*
 * Runs a month forecast as a chain of stages that share one month state and leave their results as
 * text files in the program folder. The chart stage comes first, then the caller computes the
 * solar return, then follow the arc stage, the second return if the arc stage reports one, the
 * long-range stage and the days. The last step reads the files back and builds the saved month
 * from them. A file that cannot be written or read stops the run with MonthRunError.
 */
#include "forecast/month/monthrun.h"

#include "chart/kindfiles.h"
#include "chartdata/archive.h"
#include "chartdata/archiveread.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/timebase.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/monthlongrange.h"

#include <filesystem>
#include <utility>

namespace vm {
namespace {

// In a month of 31 days the natal arcs take numbers 98 to 134, the solar arcs 198 to 234 and the
// days 301 to 331, so the ranges do not meet.
std::string dolut(int number) { return "DOLUT\\" + std::to_string(number); }

}  // namespace

MonthRunEngine::MonthRunEngine(MonthForecastState& s, MonthRuleSources sources, HouseSystem polarHouseSystem,
                               SettingsLinesOf settingsLines, OptionFiles& options)
    : s_(s), sources_(sources), polar_(polarHouseSystem), settingsLines_(std::move(settingsLines)), options_(options) {}

void MonthRunEngine::writeWork(const std::string& name, const Lines& lines, bool saved) {
  // The result of creating the folder is not checked, because without the folder the write below
  // fails and throws.
  const std::filesystem::path path = ProgramFolder::path(name);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // The work files are rewritten by every run and keep nothing of their own: written
  // straight, without the temporary file and the wait for the disk that the saved month,
  // the user's own file, goes through.
  if (!(saved ? WriteLines(path, lines) : WriteScratchLines(path, lines)))
    throw MonthRunError(Ru("Не удалось записать рабочий файл ") + name +
                        Ru(" в папку программы. Проверьте, что на диске есть место и папка "
                           "доступна для записи."));
}

Lines MonthRunEngine::readWork(const std::string& name) {
  LinesRead read = ReadLinesTellingWhy(ProgramFolder::path(name));
  if (!read)
    throw MonthRunError(Ru("Рабочий файл ") + name + " " + ToCp1251(ReadFailureWords(read.failure)) +
                        Ru(". Рассчитайте прогноз на месяц заново."));
  return std::move(read.lines);
}

std::string MonthRunEngine::chartStage() {
  const auto transit = ReadForecastOrbs(settingsLines_, kTransitAspectOrbFile);
  const auto progression = ReadForecastOrbs(settingsLines_, kProgressionAspectOrbFile);
  if (!transit || !progression)
    throw MonthRunError(ToCp1251(ForecastOrbsProblem(settingsLines_)));
  // The orbs are stored only once both sets have been read, so a failure leaves the state's old
  // pair together.
  s_.transitOrbs = *transit;
  s_.progressionOrbs = *progression;
  if (std::string m = LoadMonthChartRecord(s_); !m.empty()) throw MonthRunError(m);
  const LinesRead houses = ReadHousesFile(options_);
  if (!houses)
    throw MonthRunError(Ru("Файл систем домов HOUSES ") + ToCp1251(ReadFailureWords(houses.failure)) + ".");
  // Unlike the failures above, this message does not stop the stage: the natal chart and DOLPP are
  // still made.
  std::string message = ReadMonthHouseSystems(s_, houses.lines, polar_);
  ComputeMonthNatal(s_);
  writeWork("DOLPP", MonthElementLines(s_, sources_.daily));
  return message;
}

void MonthRunEngine::writeArcFiles(int base, const MonthArcDays& days, int fromIndex) {
  for (int d = std::max(fromIndex, -3); d <= days.dayCount() + 2; ++d)
    writeWork(dolut(base + d), days.day(d));
}

bool MonthRunEngine::arcStage() {
  ChartOfMoment(s_, polar_);
  natal_ = MonthArcDays(s_.dayCount);
  solar_ = MonthArcDays(s_.dayCount);
  WriteAllMonthArcEvents(s_, sources_.daily, MonthArcChart::Natal, natal_);
  // Cleared just before the solar pass, so that a marker noted by an earlier run does not count
  // for this one.
  s_.returnMarkerWritten = false;
  WriteAllMonthArcEvents(s_, sources_.daily, MonthArcChart::Solar, solar_);
  writeArcFiles(101, natal_, -3);
  writeArcFiles(201, solar_, -3);
  // The return of the following month: inside this month from day 2 on, it governs the
  // days after it.
  const int month = s_.month, year = s_.year;
  // This replaces the governing return in the state, so both passes above must be finished first.
  // For December 2026 it asks for January 2027.
  SolarReturnMoment(s_, month == 12 ? 1 : month + 1, month == 12 ? year + 1 : year);
  const DailyMoment r = s_.returnMoment;
  if (r.month == month && r.year == year && r.day >= 2) {
    // With a return on day 12, the files of days 1 to 11 stay as the first return left them, while
    // day 12 up to two days past the month's end are rewritten from the cut arcs.
    solar_.clearFrom(r.day);
    writeArcFiles(201, solar_, r.day);
    s_.secondReturnPending = true;
    return true;
  }
  return false;
}

// Needs arcStage to have run in this same engine, since it goes on with the arcs held in memory.
void MonthRunEngine::secondReturn() {
  ChartOfMoment(s_, polar_);
  s_.returnMarkerWritten = false;
  WriteAllMonthArcEvents(s_, sources_.daily, MonthArcChart::Solar, solar_);
  WriteAllMonthArcEvents(s_, sources_.daily, MonthArcChart::Natal, natal_);
  writeArcFiles(101, natal_, -3);
  writeArcFiles(201, solar_, -3);
  s_.secondReturnPending = false;
}

void MonthRunEngine::longRangeStage(const std::function<void(int)>& progress) {
  // The file's index fixes its section: finish reads file i into section i + 1, after DOLPP in
  // section 0.
  writeWork(kMonthLongRangeFiles[0], MonthEquatorialArcLines(s_, sources_.longTerm.sex, [&](int cusp) {
              if (progress) progress(cusp + 5);
            }));
  writeWork(kMonthLongRangeFiles[1], MonthProgressionLines(s_));
  writeWork(kMonthLongRangeFiles[2], MonthDegreeDirectionLines(s_));
  writeWork(kMonthLongRangeFiles[3], MonthSolarArcDirectionLines(s_));
  writeWork(kMonthLongRangeFiles[4], MonthProfectionLines(s_));
  writeWork(kMonthLongRangeFiles[5], MonthSlowTransitLines(s_));
  clock_ = std::make_unique<MonthRegionClock>(s_.timeBase, s_.region);
}

void MonthRunEngine::dayStage(int day) {
  // Covers a day run without the long-range stage before it; an existing clock is kept, even if
  // the region in the state has changed since.
  if (!clock_) clock_ = std::make_unique<MonthRegionClock>(s_.timeBase, s_.region);
  MonthDay d(s_, *clock_, day);
  writeWork(dolut(300 + day), d.lines());
}

SavedMonth MonthRunEngine::finish() {
  std::array<Lines, 7> sections;
  sections[0] = readWork("DOLPP");
  for (int i = 0; i < 6; ++i) sections[i + 1] = readWork(kMonthLongRangeFiles[i]);
  const int N = s_.dayCount;
  MonthArcDays natal(N), solar(N);
  // The bounds must match those of writeArcFiles: 30 days give 36 files of each kind, and one
  // unreadable file ends the run.
  for (int d = -3; d <= N + 2; ++d) {
    natal.day(d) = readWork(dolut(101 + d));
    solar.day(d) = readWork(dolut(201 + d));
  }
  std::vector<Lines> transits;
  for (int d = 1; d <= N; ++d) transits.push_back(readWork(dolut(300 + d)));
  SavedMonth m = BuildSavedMonth(s_, sections, natal, solar, transits);

  const std::string folder = SavedMonthFolder(s_.chartName, s_.chartId);
  std::error_code ec;
  // Scores cached for the previous calculation must not remain beside the new month; having no
  // cache to erase is no error.
  std::filesystem::remove(ProgramFolder::path(folder + "\\" + MonthScoreCacheName(s_.month, s_.year)), ec);
  std::filesystem::create_directories(ProgramFolder::path(folder), ec);
  writeWork(folder + "\\" + SavedMonthFileName(s_.month, s_.year), SavedMonthFileLines(m), true);
  return m;
}

SavedMonth RunMonthForecast(MonthForecastState& s, MonthRuleSources sources, HouseSystem polarHouseSystem,
                            SettingsLinesOf settingsLines, OptionFiles& options) {
  MonthRunEngine engine(s, sources, polarHouseSystem, std::move(settingsLines), options);
  engine.chartStage();
  SolarReturnMoment(s, s.month, s.year);
  // Nobody is asked here, so the second return uses the place already in the state.
  if (engine.arcStage()) engine.secondReturn();
  engine.longRangeStage();
  for (int d = 1; d <= s.dayCount; ++d) engine.dayStage(d);
  return engine.finish();
}

}  // namespace vm
