#pragma once
// Everything the wheel reads of the last chart computation, the chart design, the chart
// kind's display flags and the main window's mode, in one plain value. The owner of the
// chart store fills it before each drawing; the wheel never computes a chart itself.
// The groups follow what the chart computation keeps: positions, display records, glyph
// layout, row texts, header texts, the chart's own data, design, flags and mode letters.
#include "core/bodyvalues.h"
#include "core/civildatetime.h"
#include "core/points.h"
#include "chart/chartsettings.h"
#include "wheel/displaylist.h"
#include "wheel/glyphlayout.h"
#include "chart/planetrowtable.h"
#include "chartdata/currentchart.h"
#include "chartdata/modecodes.h"

#include <array>
#include <string>
#include <vector>

namespace vm {

// ChartPositions as the wheel reads them.
struct WheelPositions {
  BodyValues<double> longitude;          // current longitudes
  std::array<double, 12> drawnCusp{};    // drawing copy of the cusps, [0] the Ascendant
  double drawnVertex = 0;                // drawing copy of the Vertex
  double movingPointLongitude = 0;       // the moving chart's point now
  double movingPointLaterLongitude = 0;  // and a moment later
  BodyValues<int> bodyHouse;             // ChartHouseOfBody: 1..12, 0 when none
  HouseSystem houseSystemInUse = HouseSystem::NoHouses;
  double ascendant = 0;                  // the Ascendant of the chart's place
  bool polarFirstCusp = false;           // the cusps are the polar system's: cusp 1 is not it
};

// The fixed-column texts and per-body marks of the computation.
struct WheelRowTexts {
  BodyValues<std::string> bodyRowTexts;            // BodyRowTexts
  std::array<std::string, 13> cuspRowTexts;        // CuspRowTexts: I..XII, the Vertex
  std::array<unsigned char, 13> cuspSignGlyphs{};  // CuspSignGlyphs
  std::string ascendantRowText;                    // the Ascendant's, when cusp 1 is not it
  unsigned char ascendantSignGlyph = ' ';
  BodyValues<char> bodyMotionLetters;               // 'R' or blank
  BodyValues<char> bodyCriticalMarks;               // '!' or blank
  BodyValues<char> planetStarMarks;                 // '*' or blank (PlanetStarMark)
  BodyValues<std::string> bodyStarLabels;           // "Name (class natures)" or empty
  BodyValues<bool> horaryStrengthRed;               // HoraryStrengthMarkers: strongest by dignity, red
  BodyValues<bool> horaryStrengthBlue;              // strongest by total strength, blue (ties: all)
  PlanetRowTable planetRowTexts;                    // PlanetRowTexts, TableRow r at [r], made when read
  std::array<std::string, 33> planetRowRadixTexts;  // PlanetRowRadixTexts of a return
  int planetRowCount = 20;                          // PlanetRowCount: 20 without houses, 33 with

  WheelRowTexts() {
    bodyMotionLetters.values.fill(' ');
    bodyCriticalMarks.values.fill(' ');
    planetStarMarks.values.fill(' ');
  }
};

// ChartHeaderTexts and the chart's moments for the header and the side panels.
struct WheelHeaderTexts {
  std::string siderealTimeText;                    // "hh:mm:ss"
  double chartArmc = 0;                            // ChartArmc, degrees
  std::string chartHouseSystemName;                // ChartHouseSystemName
  double chartDeltaT = 0;                          // ChartDeltaT, seconds
  std::string culminatingStarsText;                // CulminatingStarsText
  std::string risingStarsText;                     // RisingStarsText
  std::string ascendantBodyText;                   // the body on the Ascendant; empty when none
  std::string voidMoonMark;                        // VoidMoonMark: first character not blank = void
  std::string voidMoonGlyphs;                      // glyphs shown inside the void period's brackets
  std::string dayRulerText;                        // weekday with its ruler
  std::string hourRulerText;                       // ruler of the planetary hour, or why there is none
  int hourNumber = 0;                              // number of the planetary hour, 0 none
  std::vector<std::string> moonSeparatingAspects;  // horary: 3-character items
  std::vector<std::string> moonApplyingAspects;
  int lastMoonConjunctionCode = 0;   // ObjectCode: 13 Asc, 14 MC, 15 Dsc, 16 IC, else body
  int lastMoonConjunctionHouse = 0;  // 0 when none
};

// The chart being shown and the moments that go with it.
struct WheelChartData {
  ChartData chart;                 // CurrentChart (universal time)
  CivilDateTime localMoment;       // the chart's local day, month, year, h, m, s
  bool localTimeUnknown = false;   // the live chart's region gave no offset: no local time
  int universalWeekday = 0;        // WeekdayOfDate of the universal date, 0 Sunday
  CivilDateTime movingMoment;      // MovingMoment, universal time
  CivilDateTime progressedMoment;  // the moment a progression was formed
  int movingPointCode = 0;         // MovingPointCode (negative: converse)
  std::string returnKindLabel;     // ReturnKindLabel, "соляр" or "лунар"
  int steConjunctionFlag = 0;      // SteConjunctionFlag
  int steRowFlag = 0;              // SteRowFlag
};

// Aspect-family colours of ZR: harmonious, tense, creative, karmic, septiles, parallels.
using AspectFamilyColours = std::array<long, 6>;

// The chart kind's display flags and the switches of the windows around the wheel.
struct WheelFlags {
  BodyValues<bool> bodyShown;       // IsBodyShown(b, HouseSystemInUse)
  bool showVertex = false;          // ShowVertex
  bool trueNodes = false;           // KindSettings: nodes line 1
  bool trueLilith = false;          // KindSettings: Lilith line 1
  bool dayNightFortune = false;     // KindSettings: Part of Fortune line 1
  bool legacyWindows = false;       // LegacyWindowsFlag
  int screenLook = 1;               // ScreenLook: 0 while a print is prepared
  bool derivedHousesShown = false;  // the derived-houses spin edit is visible
  int derivedHousesValue = 1;       // and its value
  bool aspectTableTicked = false;   // main menu "Таблица аспектов" (export)
  bool printAspectTable = false;    // the page setup's aspect-table option
  bool timeDynamicsOpened = false;  // the time-dynamics window was opened this run
};

// The mode state of the main window.
struct WheelModes {
  ChartKind displayedChartKind = ChartKind::Live;
  SecondChartKind secondChartKind = SecondChartKind::None;
  int twoChartView = 1;  // TwoChartView

  bool hasMovingChart() const { return IsMovingChartKind(secondChartKind); }
  bool isReturn() const { return IsReturnKind(displayedChartKind); }
  bool returnWithRadix() const { return isReturn() && twoChartView != 1; }
};

// The inner chart of the double wheel: the radix beside a return, or the second chart of
// a combination; the same inputs as the outer chart's under the inner names.
struct WheelInnerChart {
  BodyValues<double> longitude;                    // the radix longitudes
  std::array<double, 12> cusp{};                   // the radix cusps, [0] the Ascendant
  double vertex = 0;                               // RadixVertex
  HouseSystem houseSystem = HouseSystem::NoHouses;                             // RadixHouseSystem
  GlyphLayout glyphLayout;                         // InnerGlyphLayout
  BodyValues<char> bodyMotionLetters;              // InnerBodyMotionLetters
  BodyValues<std::string> bodyRowTexts;            // InnerBodyRowTexts
  std::array<std::string, 13> cuspRowTexts;        // InnerCuspRowTexts: I..XII, the Vertex
  std::array<unsigned char, 13> cuspSignGlyphs{};  // InnerCuspSignGlyphs
  std::string houseSystemName;                     // InnerHouseSystemName
  BodyValues<bool> bodyShown;                      // IsBodyShown(b, RadixHouseSystem)

  WheelInnerChart() { bodyMotionLetters.values.fill(' '); }
};

// The pair of the combination window while two charts are combined.
struct WheelCombination {
  bool shown = false;                   // TwoChartFlag
  std::string name1, name2;             // CombinationName1, CombinationName2
};

struct WheelInputs {
  WheelPositions positions;
  DisplayList displayList;
  GlyphLayout glyphLayout;  // the current chart's glyph places, sorted by longitude
  WheelRowTexts rows;
  WheelHeaderTexts header;
  WheelChartData chart;
  DesignSettings design = StandardDesign();
  AspectFamilyColours aspectColours{8388608, 255, 32768, 8421376, 8388736, 12632256};
  WheelFlags flags;
  WheelModes modes;
  std::vector<long> earthPicture;  // EarthPicture: 58 × 58 values, column by column
  WheelInnerChart inner;           // the double wheel's inner chart
  WheelCombination combination;

  // The double wheel is drawn: two charts combined, or a return shown with its radix.
  bool doubleWheel() const { return combination.shown || modes.returnWithRadix(); }
};

}  // namespace vm
