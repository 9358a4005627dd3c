#pragma once
// The long-term forecast page long.htm of the main window's natal chart: 1 to 12 months of
// equatorial arcs, progressions, both kinds of symbolic directions, profections and the
// transits of the slow planets, computed in memory and written as one HTML text. Pure
// computation: the chart, the period, the orb tables and the ephemeris are parameters.
#include "chart/chartsettings.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/bodyvalues.h"
#include "core/earthplace.h"
#include "forecast/longterm/ephemerissource.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace vm {

// The natal chart as the page reads it.
struct LongTermPageChart {
  std::string name;  // Windows-1251, as stored
  double birthT = 0;
  double birthArmc = 0;
  EarthPlace birthPlace;                 // only the latitude is read
  int birthMonth = 1, birthYear = 2000;  // universal time
  ChartSex sex = ChartSex::Male;  // the client's
  HouseSystem houseSystem = HouseSystem::NoHouses;
  BodyValues<double> longitudes;  // Chiron, the Sun .. Pluto
  BodyValues<double> latitudes;   // the Sun .. Pluto, 0 for the Sun and the nodes
  bool chironMissing = false;  // the library cannot give Chiron at birth: in no cell
  std::array<double, 13> cusps{};              // cusps 1..12
  long harmoniousColour = 0, tenseColour = 0;  // aspect-family colours, TColor
};

// The months of the page: the first month and year and their number, 1..12.
struct LongTermPagePeriod {
  int firstMonth = 1, firstYear = 2000;
  int months = 12;
};

// The option window's fields read as the page reads them: the first month by the list's
// item (0..11), else by the number typed, else the fallback; the year typed when it is
// 1..3000, else the current year.
int PageFirstMonth(int itemIndex, std::string_view typed, int fallback);
int PageYear(std::string_view typed, int currentYear);
// "MM.YYYY" of the last month of the period.
std::string PageLastMonthLabel(const LongTermPagePeriod& period);

// Month 1..12 and year of month i = 1..N of the period.
std::array<int, 2> PageMonthOf(const LongTermPagePeriod& period, int i);

// The "Экв. дуги" cells of months 1..N (entries 0..N-1; the rest stay empty).
std::array<std::string, 12> PageEquatorialArcCells(const LongTermPageChart& chart, double T0, int months,
                                                   const EphemerisSource& eph = LibraryEphemeris());

// The rows of keyed cells, one month column per month, each "<td valign=top>…</td>".
std::string ProgressionRowColumns(const LongTermPageChart& chart, const LongTermPagePeriod& period,
                                  const OrbTable& xg, const EphemerisSource& eph = LibraryEphemeris());
enum class PageDirection : int {
  OneDegree,  // 1° = 1 year
  SolarArc,   // the Sun's daily motion = 1 year
};
std::string DirectionRowColumns(PageDirection kind, const LongTermPageChart& chart,
                                const LongTermPagePeriod& period, const OrbTable& xg);
std::string ProfectionRowColumns(const LongTermPageChart& chart, const LongTermPagePeriod& period);
// The row of a transiting body: Jupiter, Saturn, Chiron, Uranus, Neptune or Pluto.
std::string TransitRowColumns(BodyIndex body, const LongTermPageChart& chart, const LongTermPagePeriod& period,
                              const OrbTable& xz, const EphemerisSource& eph = LibraryEphemeris());

// The whole page (Windows-1251), ending with CR LF.
std::string LongTermPageHtml(const LongTermPageChart& chart, const LongTermPagePeriod& period,
                             const OrbTable& xg, const OrbTable& xz,
                             const EphemerisSource& eph = LibraryEphemeris());

// The chart the main window shows, as computed into the store and dated by its data.
LongTermPageChart LongTermPageChartOf(const ChartStore& s, const ChartData& d);

// The page file in the program folder.
std::filesystem::path LongTermPagePath();

}  // namespace vm
