// The readers of saved forecasts: a saved month of DAILY and a saved long-term forecast of
// LONG, read and written again, and the month's list name and file reader.
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/month/savedmonth.h"
#include "forecast/month/savedmonthlist.h"
#include "tools/fuzz/fuzzdriver.h"

namespace {

using namespace vm;

fuzz::Target makeTarget() {
  fuzz::Target t{"savedforecasts", {}, {}};
  SavedMonth month;
  month.month = 3, month.year = 2026;
  month.chartName = Ru("Петров Сергей");
  // Seven sections with distinct first texts, s0 to s6.
  for (int i = 0; i < 7; ++i) month.sections[i] = {"s" + std::to_string(i), Ru("Солнце трин Луна")};
  // Each block gets 31 entries, one for each day of March, and each entry is a list holding a
  // single line.
  for (auto& block : month.blocks)
    for (int d = 0; d < 31; ++d) block.push_back(Lines{Ru("Марс квадрат Сатурн 12:30")});
  month.lunarCoordinates = Ru("Координаты для расчета лунных дней: 55°02'с - 82°55'в  Новосибирск");
  month.solarCoordinates = Ru("Координаты для расчета солярных дуг: 55°02'с - 82°55'в  RU  Новосибирск");
  month.timeBase = Ru("(время местное");
  month.systems = {HouseSystem::Placidus, HouseSystem::Koch, HouseSystem::Placidus, HouseSystem::Zariel};
  month.region = "RU-Novosibirsk";
  // Seeds come from the writer itself, so they begin as complete files and the mutations damage
  // them from there.
  t.seeds.push_back(JoinLines(SavedMonthFileLines(month)));
  SavedForecast forecast;
  forecast.result = {Ru("Планеты как элементы домов"), "01.2013", Ru("Юпитер трин Солнце")};
  forecast.before = {"1 2 3"};
  forecast.after = {"4 5 6"};
  forecast.monthFrom = 1, forecast.yearFrom = 2013, forecast.monthTo = 12, forecast.yearTo = 2014;
  t.seeds.push_back(JoinLines(SavedForecastLines(forecast)));
  t.run = [](std::string_view input) {
    const Lines lines = SplitLines(input);
    // Whatever the reader accepts, even from damaged bytes, must be writable and readable again.
    // The second result is not compared with the first; only a fault in either step would show.
    if (auto m = ParseSavedMonth(lines)) (void)ParseSavedMonth(SavedMonthFileLines(*m));
    if (auto f = ParseSavedForecast(lines)) (void)ParseSavedForecast(SavedForecastLines(*f));
    // Runs even when the parser above refused the lines, so the file reader also meets bad files.
    // The path is written with slashes here and read with backslashes below; both must name the
    // same file under the scratch folder, or the reader would only ever see a missing one.
    fuzz::PutFile("DAILY/x.012/2026-03.M", input);
    (void)ReadSavedMonthTellingWhy(ProgramFolder::path("DAILY\\x.012\\2026-03.M"));
    // Shorter lines pass whole, while the cut at 40 bytes keeps a mutated line of 200,000
    // characters from reaching the list name.
    for (const std::string& l : lines) (void)SavedMonthListText(l.substr(0, 40));
  };
  return t;
}

}  // namespace

VELMORA_FUZZER(makeTarget)
