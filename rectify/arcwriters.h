#pragma once
// The natal and solar arc writers of one event: the state of the natal chart prepared for
// the event, then for each (cusp, body) the arcs of ARMC by which the cusp meets the body
// directed by the event's solar arc, kept inside the window around the birth time, marked
// and added to the event's tables and work-file lines.
#include "core/chartsex.h"
#include "core/civildatetime.h"
#include "core/earthplace.h"
#include "rectify/arctables.h"
#include "rectify/significators.h"
#include "core/bodyvalues.h"

#include <string>

namespace vm {

// The chart under rectification as the stages read it.
struct RectificationBirth {
  CivilDateTime moment;  // GMT
  double T = 0;          // CurrentChartT
  double armc = 0;       // ChartArmc
  EarthPlace coordinates;
  double chartSun = 0;       // the Sun of the chart's positions
  ChartSex sex = ChartSex::Male;  // the client's
  std::string name, archiveId, placeName;
  BodyValues<double> longitudes;  // Sun .. Pluto of the chart's positions, by BodyIndex
  BodyValues<double> latitudes;   // their ecliptic latitudes
};

// One event of the natal- and solar-arc list.
struct NatalSolarEvent {
  int number = 0;                                 // 1..43
  int day = 1, month = 1, year = 2000, hour = 0;  // GMT
  EarthPlace solarReturnPlace{};                  // place of the solar return
};

// The moment of an event, Julian centuries of ephemeris time; its year's solar return takes
// the polar circle of this date (the obliquity moves less than a second of arc in a year).
double EventT(const NatalSolarEvent& event);

// The house system 1..9 used at a place's latitude and a chart's moment T: the polar system
// (Zariel without one) within the polar circle of the date for the systems below 7, which
// have no cusps there.
HouseSystem RectificationSystemAtLatitude(HouseSystem system, const EarthPlace& place, double chartT,
                                          HouseSystem polarSystem);

// Fills the natal state for an event: bodies at natal T, the two house systems (9 above the
// polar circle, the solar one by the return's latitude) and the birth, early and late sets.
RectificationNatalState PrepareRectificationEvent(const RectificationBirth& birth,
                                                  const EarthPlace& solarReturnPlace, double solarReturnT,
                                                  int uncertainty,
                                                  const std::string& natalSystemName,
                                                  const std::string& solarSystemName,
                                                  HouseSystem polarSystem);

// Everything the writers of one recipe call share.
struct ArcWriterContext {
  const RectificationNatalState& state;
  const RectificationBirth& birth;
  const NatalSolarEvent& event;
  int uncertainty = 0;  // minutes
  int recipe = 0;       // 1..30
  int houseA = 0, houseB = 0;
  EventArcRecords& out;
};

// Natal window U / 4 + 8 and solar window U / 4 + 25 degrees.
double NatalArcWindow(int uncertainty);
double SolarArcWindow(int uncertainty);

void WriteNatalArcs(const ArcWriterContext& ctx, int cusp, BodyIndex planet);
void WriteSolarArcs(const ArcWriterContext& ctx, int cusp, BodyIndex planet);

}  // namespace vm
