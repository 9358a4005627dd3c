/*
 * Carries out one daily forecast, from the stored chart record to the work files on disk.
 * RunDailyForecast loads the record, then the orbs and the house systems, computes the natal part,
 * then the day and the return, and finally writes the files. The steps talk to each other only
 * through the DailyForecastState they are handed, so their order matters: each reads fields that
 * an earlier one filled. The forecast and return moments, the return place and the chart id must
 * be in the state before the run starts. A failed input ends the run with a message, and the
 * fields filled up to then keep their new values.
 */
#include "forecast/daily/dailyrun.h"

#include "chart/kindfiles.h"
#include "chart/planetstrength.h"
#include "chart/techniquehousesystems.h"
#include "chartdata/archive.h"
#include "chartdata/archiveread.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/houses.h"
#include "core/housesystems.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/daily/daysignificance.h"
#include "forecast/daily/lifearearules.h"
#include "forecast/daily/housearcs.h"
#include "forecast/longterm/longtermfiles.h"

#include <charconv>
#include <cmath>

namespace vm {
namespace {

// The Sun, the Moon, Mercury, Venus, Mars, the nodes and Jupiter .. Pluto from the ephemeris.
BodyValues<double> bodiesAt(double T) {
  // Chiron is not in this list because the ephemeris can lack it; callers that need it add it
  // themselves and record its absence in a flag.
  BodyValues<double> b;
  for (BodyIndex p : {body::Sun, body::Moon, body::Mercury, body::Venus, body::Mars, body::NorthNode, body::SouthNode,
                      body::Jupiter, body::Saturn, body::Uranus, body::Neptune, body::Pluto})
    b[p] = EphemerisLongitude(p, T);
  return b;
}

}  // namespace

std::string LoadDailyChartRecord(DailyForecastState& s, const Lines& archive) {
  const std::optional<ChartData> c = FindArchiveChart(archive, s.chartId);
  // Returning before the first assignment is what leaves the previous chart whole when the id is
  // not found.
  if (!c) return Ru("В архиве нет карты с номером ") + s.chartId + Ru(". Выберите карту в архиве заново.");
  s.chartName = c->name, s.recordKind = c->recordKind, s.birthMoment = c->moment;
  s.birthPlace = c->coordinates, s.placeName = c->place, s.sunShift = c->sunShift;
  return {};
}

std::string LoadDailyChartRecord(DailyForecastState& s) {
  const LinesRead archive = ReadArchiveTellingWhy();
  if (!archive) return ArchiveReadFailureText(archive.failure);
  return LoadDailyChartRecord(s, archive.lines);
}

// The file runs down the columns while the table is indexed row first, so column 2, row 5 comes
// from xz[2 * 19 + 5], element 43. Elements past the first 380 are ignored.
std::optional<TransitOrbTable> ParseTransitOrbs(const Lines& xz) {
  if (xz.size() < 380) return std::nullopt;
  TransitOrbTable orbs{};
  for (int column = 0; column < 20; ++column)
    for (int row = 0; row < 19; ++row) {
      std::string text = Trim(xz[column * 19 + row]);
      // std::from_chars accepts a minus sign but not a plus, so "+5" has to lose its sign first.
      if (!text.empty() && text[0] == '+') text.erase(0, 1);
      int value = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The number must use up the whole trimmed line: a blank line or "12a" rejects the entire
      // table, so no partly filled one gets out.
      if (ec != std::errc() || text.empty() || end != text.data() + text.size())
        return std::nullopt;
      orbs[row][column] = value;
    }
  return orbs;
}

std::optional<HouseSystem> DailyHouseSystemOfLine(const std::string& line) {
  const std::optional<HouseSystem> named = HouseSystemOfText(line);
  // A recognised system without houses is refused as well, since cusps are to be computed from the
  // result.
  if (named && HasHouses(*named)) return named;
  return std::nullopt;
}

std::string ReadHousesFileSystems(const Lines& houses, const EarthPlace& birthPlace, double birthT,
                                  HouseSystem polarHouseSystem, const std::array<HouseSystem*, 4>& systems) {
  std::string unnamed;
  for (int i = 0; i < 4; ++i) {
    // A file with fewer than four lines is treated as if the rest were blank, which spares an
    // out-of-range read.
    const std::string line = i < static_cast<int>(houses.size()) ? houses[i] : std::string();
    // The fourth system is stored as named because it belongs to the return place;
    // DayTransitPositions applies the polar rule to it with that place's latitude and moment.
    if (const auto system = DailyHouseSystemOfLine(line)) {
      *systems[i] = i < 3 ? CuspSystemAtLatitude(*system, birthPlace.latitude(), birthT, polarHouseSystem)
                          : *system;
    } else {
      // Lines are reported counting from 1, so failures at i = 0 and i = 2 give "1, 3".
      unnamed += (unnamed.empty() ? "" : ", ") + std::to_string(i + 1);
    }
  }
  if (unnamed.empty()) return {};
  return Ru("В файле HOUSES строка ") + unnamed +
         Ru(" не называет систему домов; взята прежняя система.");
}

std::string ReadDailyHouseSystems(DailyForecastState& s, const Lines& houses,
                                  HouseSystem polarHouseSystem) {
  // The order of these pointers is the order of the lines in HOUSES; swapping two would silently
  // exchange their systems.
  return ReadHousesFileSystems(houses, s.birthPlace, JulianCenturiesET(s.birthMoment), polarHouseSystem,
                               {&s.elementsHouseSystem, &s.transitHouseSystem, &s.natalArcHouseSystem,
                                &s.solarArcHouseSystem});
}

DailyPoints DailyCusps(double T, const EarthPlace& place, double armc, HouseSystem system) {
  const ChartObliquity ob(T);
  DailyPoints cusps{};
  for (int n = 1; n <= 6; ++n) {
    cusps[n] = HouseCusp(ob, place, n, armc, system);
    // Only six cusps are calculated and the rest are mirrored: cusp 4 at 200 degrees puts cusp 10
    // at Norm360(380), which is 20.
    cusps[n + 6] = Norm360(cusps[n] + 180.0);
  }
  return cusps;
}

// Needs the chart record and all four house systems in place. The times come first because the
// bodies, the cusps and DayTransitPositions are computed from them.
void ComputeDailyNatal(DailyForecastState& s) {
  const DailyMoment& b = s.birthMoment;
  s.birthT = JulianCenturiesET(b);
  s.natalArmc = ArmcOfDateTime(b.day, b.month, b.year, b.hour, b.minute, b.second,
                               s.birthPlace);
  const DailyMoment& f = s.forecastMoment;
  s.dayT = JulianCenturiesET(f.day, f.month, f.year, f.hour, f.minute, 0);
  s.returnT = JulianCenturiesET(s.returnMoment);
  s.returnArmc = ArmcOfCenturies(s.returnPlace, s.returnT);

  const double T = s.birthT;
  s.natalPlanets = bodiesAt(T);
  s.natalPlanets[body::Chiron] = EphemerisLongitude(body::Chiron, T);
  s.natalChironMissing = EphemerisAbsence(body::Chiron, T).has_value();
  s.natalLatitudes = {};
  s.natalLatitudes[body::Moon] = EphemerisLatitude(body::Moon, T);
  for (BodyIndex b : Range(body::Mercury, body::Pluto)) s.natalLatitudes[b] = EphemerisLatitude(b, T);
  s.natalLatitudes[body::Chiron] = EphemerisLatitude(body::Chiron, T);

  s.natalCusps = DailyCusps(T, s.birthPlace, s.natalArmc, s.elementsHouseSystem);
  const bool polar = WithinPolarCircle(ChartObliquity(T), s.birthPlace.latitude());
  // This set does not depend on the HOUSES file; inside the polar circle Zariel takes the place of
  // Placidus.
  s.placidusCusps = DailyCusps(T, s.birthPlace, s.natalArmc,
                               polar ? HouseSystem::Zariel : HouseSystem::Placidus);
  s.natalArcCusps = DailyCusps(T, s.birthPlace, s.natalArmc, s.natalArcHouseSystem);
  s.transitCusps = DailyCusps(T, s.birthPlace, s.natalArmc, s.transitHouseSystem);

  Cusps C;
  for (int n = 1; n <= 12; ++n) C[n] = s.natalCusps[n];
  for (BodyIndex p : body::Planets()) s.planetScores[p] = PlanetWeight(p, T, s.natalPlanets, C);
  // Must follow the cusps and the scores, because PlanetHouseElementLine reads both from the
  // state. The text is cut to 90 characters.
  for (BodyIndex p : body::Planets()) s.elementLines[LifeAreaPointOfBody(p)] = PlanetHouseElementLine(s, p).substr(0, 90);
}

// Relies on dayT, returnT and returnArmc, so ComputeDailyNatal has to run before it.
void DayTransitPositions(DailyForecastState& s, HouseSystem polarHouseSystem) {
  s.dayBodies = bodiesAt(s.dayT);
  s.dayBodies[body::Chiron] = EphemerisLongitude(body::Chiron, s.dayT);
  s.dayChironMissing = EphemerisAbsence(body::Chiron, s.dayT).has_value();

  s.returnBodies = bodiesAt(s.returnT);

  // The adjusted system replaces the one in the state before the return cusps are computed, so
  // later readers see the system that was really used.
  s.solarArcHouseSystem =
      CuspSystemAtLatitude(s.solarArcHouseSystem, s.returnPlace.latitude(), s.returnT, polarHouseSystem);
  s.returnCusps = DailyCusps(s.returnT, s.returnPlace, s.returnArmc, s.solarArcHouseSystem);
}

DailyRunResult RunDailyForecast(DailyForecastState& s, HouseSystem polarHouseSystem,
                                const DailyTransitOptions& options, const std::filesystem::path& workFolder,
                                const SettingsLinesOf& settingsLines, OptionFiles& optionFiles) {
  DailyRunResult result;
  if (std::string m = LoadDailyChartRecord(s); !m.empty()) {
    result.message = m;
    return result;
  }
  std::optional<TransitOrbTable> orbs;
  try {
    orbs = ParseTransitOrbs(settingsLines(kTransitAspectOrbFile));
  } catch (const SettingsFileError& failure) {
    // Missing or unreadable without a usable reserve copy; a damaged line is told below.
    if (failure.failure() != ReadFailure::None) {
      result.message = Ru("Файл орбисов транзитов XZ ") + ToCp1251(ReadFailureWords(failure.failure())) + ".";
      return result;
    }
  }
  if (!orbs) {
    result.message = Ru("Таблица орбисов транзитов в файле XZ неполна.");
    return result;
  }
  s.transitOrbs = *orbs;
  const LinesRead houses = ReadHousesFile(optionFiles);
  if (!houses) {
    result.message = Ru("Файл систем домов HOUSES ") + ToCp1251(ReadFailureWords(houses.failure)) + ".";
    return result;
  }
  // This message may be non-empty while the run goes on; it stays in the result unless the writing
  // fails and replaces it.
  result.message = ReadDailyHouseSystems(s, houses.lines, polarHouseSystem);
  ComputeDailyNatal(s);
  DayTransitPositions(s, polarHouseSystem);
  // The arc result is kept aside and tested last, so the transit files are attempted even when the
  // arc files could not be written.
  const bool arcs = WriteHouseArcFiles(s, workFolder);
  if (!WriteDayTransitFiles(s, options, workFolder) || !arcs) {
    result.message = Ru("Не удалось записать рабочие файлы прогноза в папку программы.");
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace vm
