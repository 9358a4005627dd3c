#pragma once
// What the last chart computation leaves for the wheel, its tables and panels, the aspect
// table, the click-to-read texts and the horary windows: the aspects to draw, header and
// house-table texts, the body list, the planet-table
// rows, the Moon and time panels, the radix texts of a return drawn with its natal chart,
// the horary and search results. The shell owns one for the whole run beside the chart
// store and hands it in; ComputeChart overwrites it in place.
#include "chart/aspectdrawing.h"
#include "chart/chartstore.h"
#include "chart/planetrowtable.h"
#include "core/bodyvalues.h"
#include "core/civildatetime.h"
#include "core/deferredtext.h"
#include "core/sunrise.h"

#include <array>
#include <string>

namespace vm {

// Twelve cusps and the Vertex: index 1..12 the cusps, 13 the Vertex.
template <typename T>
struct CuspValues {
  std::array<T, 13> values{};
  T& operator[](int n) { return values[n - 1]; }
  const T& operator[](int n) const { return values[n - 1]; }
};

struct ChartResults {
  // Aspects of the wheel, emptied and refilled by every computation.
  AspectDrawing aspectDrawing;

  // Time of the chart: local time (the live chart sets it itself), weekdays 0 Sunday.
  CivilDateTime localChartTime{0, 0, 0, 0, 0, 0};
  int localWeekday = 0;
  int utWeekday = 0;

  // Header and house tables.
  std::string houseSystemCaption;        // padded name of HouseSystemInUse
  std::string siderealTimeText;          // "hh:mm:ss" of ChartArmc
  double chartDeltaT = 0;                // seconds
  CuspValues<std::string> cuspRowTexts;  // with '!' at character 12 in D, H, I
  CuspValues<unsigned char> cuspSignGlyphs;
  std::string ascendantRowText;  // the Ascendant's, for charts whose first cusp is not it
  unsigned char ascendantSignGlyph = ' ';
  int drawingDirection = 1;  // +1 when WheelRotation >= 0, else -1

  // The body list of the planet table, by BodyIndex -7..13.
  BodyValues<std::string> bodyRowTexts;
  BodyValues<std::string> bodyStarLabels;  // -7..12
  BodyValues<char> bodyStarMarks;          // '*' or ' ' for Sun, Moon, Mercury..Saturn
  BodyValues<char> bodyCriticalMarks;      // '!' or ' '
  BodyValues<char> bodyMotionLetters;      // 'R' or ' '; Sun, Moon, Part of Fortune ' '
  char nodeRetrogradeMark = ' ';
  std::string culminatingStarText;  // "Кульминирует: ..." or ""
  std::string risingStarText;       // "Восходит: ..." or ""

  // Aspect lists of the planet table, rows 1..planetRowCount; a row whose point the chart
  // does not show is empty. Made when read.
  PlanetRowTable planetRowTexts;
  int planetRowCount = 20;

  // Moon and time panel.
  std::string voidMoonText = "  ";  // "VOC _.  Last aspect: " ... or two blanks
  DeferredText lunarDayText;        // "N-й лунный день" or "": made when read
  int planetaryHourNumber = 0;      // 1..12 by day, 13..24 by night, 0 none
  SunPath sunPath = SunPath::RisesAndSets;  // no hour: polar day or night
  unsigned char dayRulerGlyph = ' ', hourRulerGlyph = ' ';

  // The moving chart's header.
  CivilDateTime progressedDateTime{0, 0, 0, 0, 0, 0};
  int movingWeekday = 0;
  std::string movingWeekdayName;

  // The radix beside a return; its planet-table rows compare the current chart's points
  // with the radix points.
  PlanetRowTexts radixPlanetRowTexts;
  BodyValues<std::string> radixBodyRowTexts;
  BodyValues<char> radixBodyMotionLetters;
  CuspValues<std::string> radixCuspRowTexts;
  CuspValues<unsigned char> radixCuspSignGlyphs;
  std::string radixHouseSystemCaption;

  // Horary, search and election results.
  BodyValues<bool> bestDignityPlanet;   // the seven classical planets: true for the strongest by dignity (ties all)
  BodyValues<bool> bestStrengthPlanet;  // the same by the planets' strength
  // Appended to by the Moon's planet-table row; emptied before the rows are built.
  std::string moonAspectText;          // the Moon's aspects within its sign
  std::string moonConjunctionText;     // the Moon's last conjunctions (horary charts)
  std::array<int, 15> searchScores{};  // angular, succedent, cadent of five points
  std::string lostObjectSignText;      // "в Овне" ...
  int lostObjectHouse = 0;

  ChartResults() {
    bodyStarMarks.fill(' ');
    bodyCriticalMarks.fill(' ');
    bodyMotionLetters.fill(' ');
    radixBodyMotionLetters.fill(' ');
  }
};

// The house-table caption of a house system 0..9 ("космограмма", "  Плацидус", ...);
// empty for other codes.
std::string HouseSystemCaption(HouseSystem system);

}  // namespace vm
