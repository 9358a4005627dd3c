#pragma once
// Everything the section writers and the document composers read of a chart, taken whole
// from a chart context (store, results and chart) at one moment.
// The writers read only this copy: they never compute, and a document is composed (and
// tested) from a chart that nothing else changes meanwhile.
#include "core/civildatetime.h"
#include "chart/chartcontext.h"
#include "chart/chartresults.h"
#include "chart/chartsettings.h"
#include "chart/chartstore.h"
#include "core/earthplace.h"

#include <filesystem>
#include <string>

namespace vm {

// Date, time (universal) and place of a chart as its header shows them.
struct DocumentChartData {
  std::string name;  // up to 24 characters, Windows-1251
  CivilDateTime moment;
  EarthPlace coordinates;
  char latLetter = '\xF1', lonLetter = '\xE2';  // 'с'/'ю', 'в'/'з'
  std::string place;                            // up to 24 characters
};

struct DocumentChart {
  DocumentChartData chart;        // the current chart (the return itself for a return)
  DocumentChartData radix;        // the natal chart behind a return
  ChartSex sex = ChartSex::None;  // the client's sex, from what the record is
  ChartKind chartKind = ChartKind::Natal;  // DisplayedChartKind
  std::string returnKindLabel;  // "соляр" or "лунар" (Windows-1251)
  HouseSystem houseSystemInUse = HouseSystem::NoHouses;
  int rulershipSystem = 0;      // of the chart kind: 2 modern with second rulers (co-rulers)

  BodyValues<double> longitude;    // bodies -7..13
  BodyValues<char> motionLetter;   // 'R' or ' '
  BodyValues<double> declination;  // bodies -7..12
  double obliquity = 23.44;        // of the chart's date (the builder's), for the cusps' declinations
  BodyValues<bool> shown;          // drawn and listed under the chart kind's settings
  BodyValues<bool> missing;        // the ephemeris library cannot give it (ChartPositions::missing)
  Cusps cusp;                      // 1..12
  // Whether the cusps are the polar house system's (a place beyond the polar circles): its
  // cusps 1 and 7 are not the Ascendant and the Descendant, which stand at `ascendant` and
  // opposite it. The rows then list the aspects of the angles, not of those cusps.
  bool polarFirstCusp = false;
  double ascendant = 0;  // the Ascendant of the place; cusp 1 when not polar
  double vertex = 0;
  Cusps radixCusp;               // the radix cusps behind a return
  PlanetRowTexts rowTexts;       // rows 1..rowCount
  PlanetRowTexts radixRowTexts;  // a return's points against the radix points
  int rowCount = 20;
  std::string lunarDayText;  // "N-й лунный день" or ""
  std::string risingStarText, culminatingStarText;
  BodyValues<std::string> starLabels;  // -7..12
  OrbTable orbs;

  // Sign 1..12 of a longitude.
  static int signOf(double longitude);
  int signOfBody(BodyIndex b) const { return signOf(longitude[b]); }
  // House 1..12 of a longitude among the chart's cusps; 0 without houses.
  int houseOf(double longitude) const;
  int houseOfBody(BodyIndex b) const { return houseOf(longitude[b]); }
  // The point a cusp 1..12 names: the Ascendant and the Descendant for cusps 1 and 7 (in a
  // polar chart the place's, not the polar system's cusps), the cusp itself otherwise.
  double cuspPoint(int n) const;
  // House among the radix cusps of a return point: rows 1..21 the bodies in TableRow order,
  // 22 the Vertex, 23..34 the return's cusps 1..12.
  int radixHouseOfRow(int radixRow) const;
  bool isFemale() const;
  bool isMale() const;
};

// How the main window shows the chart: its kind and the caption of a return's kind.
struct DocumentChartMode {
  ChartKind chartKind = ChartKind::Natal;
  std::string returnKindLabel;
};

// The chart the context holds, as the main window shows it in `mode`. For a return it reads
// the natal chart first (the radix cusps and the rows against the radix) and leaves the
// radix part of the context's store and results as it found it.
DocumentChart DocumentChartOf(const ChartContext& ctx, const DocumentChartMode& mode);

}  // namespace vm
