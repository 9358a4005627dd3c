#pragma once
// The moving second chart of a natal or event chart: transits, progressions, directions of
// a degree a year, solar-arc directions and profections. The tables of the five commands
// (window caption and height, point selector, step), the point codes of the selectors, the
// starting moment and the step through time. Plain values, run without windows.
#include "chart/chartresults.h"

#include "chartdata/modecodes.h"

#include <array>
#include <optional>
#include <string>

namespace vm {

enum class MovingChartMode {
  Transits,             // 'T' "Транзиты..."
  Progressions,         // 'P' "Прогрессии..."
  DirectionsOneDegree,  // 'G' "Дирекции  1° = 1 год..."
  SolarArcDirections,   // 'S' "Дирекции солнечной дуги..."
  Profections,          // 'F' "Префекции  30° = 1 год..."
};

// The point selectors of the time-dynamics window.
enum class PointSelector {
  TransitPlanet,     // 20 bodies and asteroids
  ProgressedPlanet,  // eight points forwards, the same eight backwards
  DirectionPoint,    // twelve bodies and twelve cusps
};

struct MovingModeLayout {
  MovingChartMode mode;
  SecondChartKind secondChartKind;
  const char* windowCaption;  // UTF-8
  int windowHeight;
  PointSelector selector;
  const char* selectorCaption;  // UTF-8, the frame of the selector
  const char* enterButton;      // UTF-8, the caption of the moment-entry button
  int defaultStepDays;
  bool zoneOffsetFirst;  // the present zone offset is taken on every run
};

const MovingModeLayout& MovingModeLayoutOf(MovingChartMode mode);
std::optional<MovingChartMode> MovingModeOfKind(SecondChartKind secondChartKind);

// The item captions of a selector in window order (UTF-8).
const std::array<const char*, 20>& TransitPointItems();
const std::array<const char*, 16>& ProgressedPointItems();  // the second eight converse
const std::array<const char*, 24>& DirectionPointItems();   // bodies, then the cusps
int SelectorItemCount(PointSelector selector);

// MovingPointCode of an item: transits 1..12 and the asteroids 91..98, progressions 1, 2,
// 5..9 and the life point 99 (negative for the converse eight), directions 1..12 and the
// cusps 71..82. An index outside the selector gives the first item's code.
int MovingPointCode(PointSelector selector, int itemIndex);
// While the chart has no houses a cusp item of the direction selector becomes the body
// item of the same place among the first twelve.
int DirectionItemWithoutHouses(int itemIndex, HouseSystem houseSystemInUse);

// The step of the time-dynamics window: years, days, hours, minutes.
struct TimeStep {
  int years = 0, days = 0, hours = 0, minutes = 0;
  bool operator==(const TimeStep&) const = default;
};
// The step a command sets: the mode's days, or for the Moon (transits: an hour,
// progressions direct or converse: a day) the Moon's step.
TimeStep DefaultStep(MovingChartMode mode, int movingPointCode);
// The Moon as transit or progressed point: the birth-data window's kind is then chosen in
// its kind box.
bool IsMovingMoon(MovingChartMode mode, int movingPointCode);

// The present zone offset of the user's region, rounded to whole minutes.
struct ZoneOffset {
  int hours = 0, minutes = 0;
  bool operator==(const ZoneOffset&) const = default;
};
ZoneOffset ZoneOffsetOfSeconds(int offsetSeconds);

// The moment a moving chart starts from: the present universal moment (local clock minus
// the zone offset, second 0) for transits, directions and profections; today 12:00:00 for
// progressions, with no offset.
CivilDateTime StartingMovingMoment(MovingChartMode mode, const CivilDateTime& localNow, ZoneOffset offset);

// One step forwards (sign +1) or back (-1), carried into range. False when the year has
// left 1..3000; the moment then holds the out-of-range value.
[[nodiscard]] bool StepMoment(CivilDateTime& moment, const TimeStep& step, int sign);
bool YearInRange(int year);

// The animation timer's interval for a position of the speed bar (1..1500): 1500 ms at the
// left end, 1 ms at the right.
int AnimationIntervalMs(int speed);

// The moving chart of the running program: the shell owns it and hands it to the time
// dynamics window.
struct MovingChartState {
  CivilDateTime moment{0, 0, 0, 0, 0, 0};  // MovingMoment, universal time; its second is not used
  ZoneOffset presentZone;                  // PresentZoneOffset: 0 h 0 min until a command took it
};

}  // namespace vm
