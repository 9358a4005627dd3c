/*
 * Runs a long-term forecast over one shared LongTermForecastState. The free functions turn the
 * typed years into a period and an archive line into natal data; both must be in the state before
 * the engine starts. start() computes the equatorial arcs for the whole period at once, parks them
 * in scratch files by month and opens the result file with its head. nextMonth() is then called
 * while monthsLeft() holds, joining that month's parked arcs to the freshly computed techniques.
 * finish() reads the files back and saves them as one forecast, while cancel() stops without
 * saving.
 */
#include "forecast/longterm/longtermrun.h"

#include "chartdata/archive.h"
#include "chartdata/archiveread.h"
#include "core/bodies.h"
#include "core/chartsex.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/houses.h"
#include "core/housesystems.h"
#include "core/readordefaults.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/longterm/equatorialarcs.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/monthtechniques.h"

#include <cmath>
#include <tuple>
#include <filesystem>

namespace vm {

namespace fs = std::filesystem;

Utf8Text YearRangeMessage() {
  return " Программа выполняет расчёты только  \n на период с 1 по 3000 гг. нашей эры.  ";
}

namespace {

// Accepts an optional sign followed by digits only; empty text, a lone sign or any other character
// gives nothing. The limit of 9 characters keeps the value within int, so std::stol cannot throw
// out of range.
std::optional<int> wholeYear(std::string_view text) {
  const std::string t = Trim(text);
  if (t.empty() || t.size() > 9) return std::nullopt;
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  for (size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return std::nullopt;
  return static_cast<int>(std::stol(t));
}

double firstDay(int month, int year) { return JulianCenturiesET(1, month, year, 0, 0, 0); }

}  // namespace

// Checks the range of both years but not their order: a first year later than the second passes
// and is swapped in NormalisedPeriod.
std::optional<std::pair<int, int>> CheckedYears(std::string_view yearFrom, std::string_view yearTo) {
  const auto a = wholeYear(yearFrom);
  if (!a) return std::nullopt;
  const auto b = wholeYear(yearTo);
  if (!b) return std::nullopt;
  for (int y : {*a, *b})
    if (y < 1 || y > kLongTermLastYear) return std::nullopt;
  return std::make_pair(*a, *b);
}

// Months are clamped to 1..12, but years are taken as given, so they should have passed
// CheckedYears first.
LongTermPeriod NormalisedPeriod(int monthFrom, int yearFrom, int monthTo, int yearTo) {
  LongTermPeriod p{std::clamp(monthFrom, 1, 12), yearFrom, std::clamp(monthTo, 1, 12), yearTo};
  p.tFrom = firstDay(p.monthFrom, p.yearFrom);
  p.tTo = JulianCenturiesET(28, p.monthTo, p.yearTo, 0, 0, 0);
  // The end is taken on the 28th and the start on the 1st, so a period of a single month is not
  // seen as running backwards. Month and year are swapped together, and both times must be
  // recomputed afterwards.
  if (p.tTo < p.tFrom) {
    std::swap(p.monthFrom, p.monthTo);
    std::swap(p.yearFrom, p.yearTo);
    p.tFrom = firstDay(p.monthFrom, p.yearFrom);
    p.tTo = JulianCenturiesET(28, p.monthTo, p.yearTo, 0, 0, 0);
  }
  // Times are in Julian centuries, so 0.05 is five years, or 1826.25 days. January 2000 to
  // December 2004 spans 1823 days and stays whole; one month more is cut. The cut leaves 60
  // months: a start in 03.2000 ends in 02.2005.
  if (p.tTo - p.tFrom > 0.05) {
    if (p.monthFrom == 1) {
      p.monthTo = 12;
      p.yearTo = p.yearFrom + 4;
    } else {
      p.monthTo = p.monthFrom - 1;
      p.yearTo = p.yearFrom + 5;
    }
    p.tTo = firstDay(p.monthTo, p.yearTo);
  }
  // Both end months count, hence the + 1: 11.2000 to 02.2001 gives 12 + 2 - 11 + 1 = 4.
  p.monthCount = std::min((p.yearTo - p.yearFrom) * 12 + p.monthTo - p.monthFrom + 1, 120);
  return p;
}

// Compares year first, then month, and ignores the day, so a period beginning in the birth month
// itself is accepted.
std::optional<Utf8Text> PeriodBeforeBirthProblem(const LongTermPeriod& p, const CivilDateTime& birth) {
  if (std::tie(p.yearFrom, p.monthFrom) >= std::tie(birth.year, birth.month)) return std::nullopt;
  return " Период прогноза начинается раньше рождения (" + Utf8Text(MonthHeadLine(birth.month, birth.year)) +
         ").  \n Выберите начало периода не раньше месяца рождения.  ";
}

// Counts months on one running scale, where December falls on a multiple of 12 and first comes out
// as month 0 of the next year. From 11.2000 with k = 2, d is 24012, giving month 0 of 2001, which
// is corrected to 12.2000.
std::pair<int, int> MonthOfPeriod(const LongTermPeriod& p, int k) {
  const int d = 12 * p.yearFrom + p.monthFrom + k - 1;
  int year = static_cast<int>(std::floor(d / 12.0));
  int month = d - 12 * year;
  if (month == 0) {
    month = 12;
    year -= 1;
  }
  return {month, year};
}

std::string MonthHeadLine(int month, int year) {
  return (TwoDigitText(month) + "." + std::to_string(year)).substr(0, 7);
}

HouseSystem HouseSystemOfName(const std::string& name) {
  return HousedSystemNamed(name).value_or(HouseSystem::NoHouses);
}

HouseSystem PolarAdjustedSystem(HouseSystem system, const EarthPlace& place, double chartT, HouseSystem polarSystem) {
  return HasHouses(polarSystem) ? CuspSystemAtLatitude(system, place.latitude(), chartT, polarSystem) : system;
}

std::string ArchiveLineOfChart(const std::string& archiveId) {
  const LinesRead archive = ReadArchiveTellingWhy();
  if (!archive) throw LongTermRunError(" " + Utf8FromCp1251(ArchiveReadFailureText(archive.failure)) + "  ");
  const auto at = FindArchiveLine(archive.lines, archiveId);
  if (!at)
    throw LongTermRunError(" Гороскопа с номером " + Utf8FromCp1251(archiveId) +
                           " нет в архиве.  \n Выберите гороскоп в архиве заново.  ");
  return archive.lines[*at];
}

// Birth time and ARMC are set first because the positions and cusps below are computed from them.
void LoadNatalState(LongTermForecastState& s, std::string_view line, HouseSystem firstSystem,
                    HouseSystem secondSystem, const EphemerisSource& eph) {
  const ChartData c = ParseArchiveLine(line);
  s.chartName = c.name;
  s.sex = SexOf(c.recordKind);
  s.birth = c.moment;
  s.coordinates = c.coordinates;
  s.birthT = JulianCenturiesET(s.birth.day, s.birth.month, s.birth.year, s.birth.hour, s.birth.minute, s.birth.second);
  s.birthArmc = ArmcOfDateTime(s.birth.day, s.birth.month, s.birth.year, s.birth.hour, s.birth.minute, s.birth.second, s.coordinates);

  const double T = s.birthT;
  s.latitudes = {};  // the Sun and the nodes keep latitude 0
  for (BodyIndex b : body::Planets()) {
    s.longitudes[b] = eph.longitude(LibraryBodyOf(b), T);
    if (b != body::Sun && !body::IsNode(b)) s.latitudes[b] = eph.latitude(LibraryBodyOf(b), T);
  }
  s.longitudes[body::Chiron] = eph.longitude(LibraryBody::Chiron, T);
  s.latitudes[body::Chiron] = eph.latitude(LibraryBody::Chiron, T);
  // The Chiron values are stored either way; this flag is what tells readers of the state that
  // they do not count.
  s.chironMissing = EphemerisAbsence(body::Chiron, T).has_value();

  s.firstHouseSystem = firstSystem;
  s.secondHouseSystem = secondSystem;
  const ChartObliquity ob(T);
  // Only cusps 1 to 6 are computed; the opposite ones lie 180° further, so 350° gives 530°,
  // normalised to 170°. Entry 0 stays unused.
  auto cusps = [&](HouseSystem system) {
    std::array<double, 13> c{};
    for (int n = 1; n <= 6; ++n) {
      c[n] = HouseCusp(ob, s.coordinates, n, s.birthArmc, system);
      c[n + 6] = Norm360(c[n] + 180);
    }
    return c;
  };
  s.cuspsA = s.cuspsB = cusps(firstSystem);
  s.cuspsC = cusps(secondSystem);
}

Lines ForecastHeadLines(const LongTermForecastState& s) {
  Lines lines{Ru("Планеты как элементы домов (") + HouseSystemText(s.firstHouseSystem) + ")"};
  SignificanceChart chart{s.longitudes, s.cuspsA, s.sex};
  for (BodyIndex planet : body::Planets()) lines.push_back(PlanetElementLine(chart, planet));
  return lines;
}

// The order of the calls is the order of the sections in the result file. Arc lines come last, cut
// to their first 20 bytes; shorter ones pass whole.
Lines MonthLines(const LongTermForecastState& s, int month, int year, const Lines& arcLines,
                 const EphemerisSource& eph) {
  Lines lines{MonthHeadLine(month, year)};
  for (Lines part : {ProgressionLines(s, month, year, eph), DegreeDirectionLines(s, month, year),
                     SolarArcDirectionLines(s, month, year), ProfectionLines(s, month, year),
                     TransitLines(s, month, year, eph)})
    lines.insert(lines.end(), part.begin(), part.end());
  for (const std::string& l : arcLines) lines.push_back(l.substr(0, 20));
  return lines;
}

// State and ephemeris are held by reference and must outlive the engine.
LongTermRunEngine::LongTermRunEngine(LongTermForecastState& state, const EphemerisSource& eph)
    : s_(state), eph_(eph) {}

void LongTermRunEngine::start(const std::function<void(int)>& progress) {
  if (const auto problem = PeriodBeforeBirthProblem(s_.period, s_.birth)) throw LongTermRunError(*problem);
  std::error_code ec;
  // The error code is not examined here: if the folder is unusable, the scratch writes below fail
  // and raise the error.
  fs::create_directories(WorkFolderPath(), ec);
  EquatorialArcChart chart;
  chart.birthT = s_.birthT;
  chart.birthArmc = s_.birthArmc;
  chart.birthPlace = EarthPlace{s_.coordinates.latDeg, s_.coordinates.latMin};
  chart.longitudes = s_.longitudes;
  chart.latitudes = s_.latitudes;
  chart.marks = SignificanceChart{s_.longitudes, s_.cuspsB, s_.sex};
  const EquatorialArcEvents events = ComputeEquatorialArcs(
      chart, s_.period.tFrom, s_.period.tTo,
      [&](BodyIndex planet) {
        // Integer division makes the progress move in steps: bodies 1 to 3 report 4, 4 to 7 report
        // 8, 8 to 11 report 12 and the twelfth 16.
        const int step = planet - body::Sun + 1;  // 1..12
        if (progress) progress(4 * (step / 4) + 4);
      },
      eph_);
  // Every scratch file of the arcs is rewritten, the months without events emptied.
  bool written = WriteScratchLines(ArcsBeforePath(), events.before) &&
                 WriteScratchLines(ArcsAfterPath(), events.after);
  for (int k = 1; k <= kArcMonthFiles && written; ++k)
    written = WriteScratchLines(ArcMonthPath(k), events.months[k]);
  if (!written) throw LongTermRunError(" Не удаётся записать рабочие файлы прогноза в папку DOLUT.  ");

  result_.close();
  // Closing a stream that was not open sets its fail bit, so the state is cleared before opening.
  result_.clear();
  result_.open(ForecastResultPath(), std::ios::binary | std::ios::trunc);
  if (!result_) throw LongTermRunError(" Не удаётся открыть для записи файл прогноза DOLP.  ");
  writeResultLines(ForecastHeadLines(s_));
  s_.monthIndex = 0;
}

bool LongTermRunEngine::monthsLeft() const { return s_.monthIndex < s_.period.monthCount; }

// Call only while monthsLeft() is true; a month count of 0 would divide by zero. Progress
// continues from the 16 reached in start(): with 60 months the first returns 17 and the last 99.
int LongTermRunEngine::nextMonth() {
  const int k = ++s_.monthIndex;
  const auto [month, year] = MonthOfPeriod(s_.period, k);
  const Lines arcs = ReadLinesOrDefaults(ArcMonthPath(k));
  writeResultLines(MonthLines(s_, month, year, arcs, eph_));
  return 83 * k / s_.period.monthCount + 16;
}

void LongTermRunEngine::writeResultLines(const Lines& lines) {
  const std::string bytes = JoinLines(lines);
  result_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing hands the buffered bytes over now, so a write failure shows in the stream state at
  // this step instead of at a later one.
  result_.flush();
  if (!result_) throw LongTermRunError(" Не удаётся записать файл прогноза DOLP.  ");
}

void LongTermRunEngine::finish() {
  // The result must be closed before it is read back below. All three files are read before the
  // saved forecast's folder is created, so a failed read leaves the saved forecasts untouched.
  result_.close();
  SavedForecast saved;
  const auto result = ReadLines(ForecastResultPath());
  const auto before = ReadLines(ArcsBeforePath());
  const auto after = ReadLines(ArcsAfterPath());
  if (!result || !before || !after)
    throw LongTermRunError(" Не удаётся прочитать рабочие файлы прогноза.  ");
  saved.result = *result;
  saved.before = *before;
  saved.after = *after;
  const LongTermPeriod& p = s_.period;
  saved.monthFrom = p.monthFrom;
  saved.yearFrom = p.yearFrom;
  saved.monthTo = p.monthTo;
  saved.yearTo = p.yearTo;
  saved.firstHouseSystem = s_.firstHouseSystem;
  saved.secondHouseSystem = s_.secondHouseSystem;
  const fs::path folder = SavedForecastFolder(s_.chartName, s_.chartId);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!WriteLines(SavedForecastPath(folder, SavedForecastName(p)), SavedForecastLines(saved)))
    throw LongTermRunError(" Не удаётся сохранить прогноз в папке LONG.  ");
}

// Zeroing the month count makes monthsLeft() false, which ends a loop of steps. It changes the
// period in the shared state, so the period has to be set again before another run.
void LongTermRunEngine::cancel() {
  result_.close();
  s_.monthIndex = 0;
  s_.period.monthCount = 0;
}

}  // namespace vm
