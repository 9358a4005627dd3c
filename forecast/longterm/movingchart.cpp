/*
 * Holds the fixed tables of the moving chart's modes and the arithmetic of its moments. A mode
 * finds its table row, the row names a selector, and an item's position in that selector gives a
 * point code; mode and code together decide the default step. Moments are built from the local
 * clock and a zone offset, then stepped, with fields left out of range on purpose until
 * NormalizeDateMinute carries them. Nothing here keeps state between calls.
 */
#include "forecast/longterm/movingchart.h"

#include "core/timebase.h"

#include <cmath>

namespace vm {
namespace {

// Rows are searched by mode or by chart kind, so their order is free except for the first, which
// is the fallback of MovingModeLayoutOf().
constexpr MovingModeLayout kLayouts[] = {
    {MovingChartMode::Transits, SecondChartKind::Transits, "Транзиты", 440,
     PointSelector::TransitPlanet, "Транзитная планета ", "Ввести время", 1, true},
    {MovingChartMode::Progressions, SecondChartKind::Progressions, "Прогрессии", 416,
     PointSelector::ProgressedPlanet, " прямая ", "Ввести дату", 10, false},
    {MovingChartMode::DirectionsOneDegree, SecondChartKind::DegreeDirections,
     "Дирекции 1° = 1 год", 478, PointSelector::DirectionPoint, " Дирекционная точка ",
     "Ввести дату", 10, true},
    {MovingChartMode::SolarArcDirections, SecondChartKind::SolarArcDirections,
     "Дирекции солнечной дуги", 478, PointSelector::DirectionPoint, " Дирекционная точка ",
     "Ввести дату", 10, true},
    {MovingChartMode::Profections, SecondChartKind::Profections, "Префекции", 478,
     PointSelector::DirectionPoint, " Префекционная точка ", "Ввести дату", 1, true},
};

constexpr std::array<const char*, 20> kTransitItems = {
    "Солнце", "Луна", "Сев.Узел", "Южн.Узел", "Меркурий", "Венера", "Марс",
    "Юпитер", "Сатурн", "Уран", "Нептун", "Плутон", "Хирон", "Прозерпина",
    "Лилит", "Селена", "Церера", "Паллада", "Юнона", "Веста"};
// Codes of the transit items from index 12 on, matched by position: item 12 is 93 and item 15 is
// 91. Reordering the captions without these codes would select the wrong point.
constexpr std::array<int, 8> kTransitAsteroidCodes = {93, 94, 92, 91, 95, 96, 97, 98};

constexpr std::array<const char*, 16> kProgressedItems = {
    "Солнце", "Луна", "Меркурий", "Венера", "Марс", "Юпитер", "Сатурн", "Точка жизни",
    "Солнце", "Луна", "Меркурий", "Венера", "Марс", "Юпитер", "Сатурн", "Точка жизни"};
// One set of codes serves both halves of the progressed list; the second half uses them with a
// minus sign.
constexpr std::array<int, 8> kProgressedCodes = {1, 2, 5, 6, 7, 8, 9, 99};

constexpr std::array<const char*, 24> kDirectionItems = {
    "Солнце", "Луна", "Сев.Узел", "Южн.Узел", "Меркурий", "Венера", "Марс", "Юпитер",
    "Сатурн", "Уран", "Нептун", "Плутон", "Asc", "II", "III", "IC",
    "V", "VI", "Dsc", "VIII", "IX", "MC", "XI", "XII"};

constexpr int kMoonCode = 2;

}  // namespace

const MovingModeLayout& MovingModeLayoutOf(MovingChartMode mode) {
  for (const MovingModeLayout& l : kLayouts)
    if (l.mode == mode) return l;
  return kLayouts[0];
}

std::optional<MovingChartMode> MovingModeOfKind(SecondChartKind secondChartKind) {
  for (const MovingModeLayout& l : kLayouts)
    if (l.secondChartKind == secondChartKind) return l.mode;
  // No fallback here, unlike the lookup by mode: an empty result tells the caller that the kind is
  // not one of the moving charts.
  return std::nullopt;
}

const std::array<const char*, 20>& TransitPointItems() { return kTransitItems; }
const std::array<const char*, 16>& ProgressedPointItems() { return kProgressedItems; }
const std::array<const char*, 24>& DirectionPointItems() { return kDirectionItems; }

int SelectorItemCount(PointSelector selector) {
  switch (selector) {
    case PointSelector::TransitPlanet: return static_cast<int>(kTransitItems.size());
    case PointSelector::ProgressedPlanet: return static_cast<int>(kProgressedItems.size());
    case PointSelector::DirectionPoint: return static_cast<int>(kDirectionItems.size());
  }
  return 0;
}

int MovingPointCode(PointSelector selector, int itemIndex) {
  // Has to come before the table lookups, which do not check the index themselves.
  if (itemIndex < 0 || itemIndex >= SelectorItemCount(selector)) itemIndex = 0;
  switch (selector) {
    case PointSelector::TransitPlanet:
      return itemIndex < 12 ? itemIndex + 1 : kTransitAsteroidCodes[itemIndex - 12];
    case PointSelector::ProgressedPlanet:
      // Item 7 gives 99 and item 15, the same point in the converse half, gives -99.
      return itemIndex < 8 ? kProgressedCodes[itemIndex] : -kProgressedCodes[itemIndex - 8];
    case PointSelector::DirectionPoint:
      // Bodies 1..12; cusp n is 70 + n.
      return itemIndex < 12 ? itemIndex + 1 : itemIndex + 1 + 58;
  }
  return 1;
}

int DirectionItemWithoutHouses(int itemIndex, HouseSystem houseSystemInUse) {
  // Item 21, the MC, becomes item 9, Uranus. Items below 12 are bodies and stay as they are.
  return !HasHouses(houseSystemInUse) && itemIndex >= 12 ? itemIndex - 12 : itemIndex;
}

bool IsMovingMoon(MovingChartMode mode, int code) {
  if (mode == MovingChartMode::Transits) return code == kMoonCode;
  // Converse progressions carry negative codes, so both signs count. Direction and profection
  // modes return false even for code 2.
  if (mode == MovingChartMode::Progressions) return code == kMoonCode || code == -kMoonCode;
  return false;
}

TimeStep DefaultStep(MovingChartMode mode, int code) {
  TimeStep step;
  step.days = MovingModeLayoutOf(mode).defaultStepDays;
  if (IsMovingMoon(mode, code)) {
    // Replaces the whole step, so the mode's default days do not remain beside the hour. The
    // fields are years, days, hours, minutes.
    if (mode == MovingChartMode::Transits) step = {0, 0, 1, 0};
    else step = {0, 1, 0, 0};
  }
  return step;
}

ZoneOffset ZoneOffsetOfSeconds(int offsetSeconds) {
  const int m = static_cast<int>(std::lround(offsetSeconds / 60.0));
  // Hours and minutes therefore share a sign: -12600 seconds is -210 minutes, giving -3 and -30,
  // and both can be subtracted from a clock in the same way.
  const int hours = m / 60;  // truncation toward zero
  return {hours, m - 60 * hours};
}

CivilDateTime StartingMovingMoment(MovingChartMode mode, const CivilDateTime& localNow, ZoneOffset offset) {
  CivilDateTime m = localNow;
  m.second = 0;
  if (mode == MovingChartMode::Progressions) {
    m.hour = 12;
    m.minute = 0;
  } else {
    // May leave the hour negative: 01:30 at an offset of +3:00 becomes hour -2, which the
    // normalising call below carries into the previous day.
    m.hour -= offset.hours;
    m.minute -= offset.minutes;
  }
  NormalizeDateMinute(m.day, m.month, m.year, m.hour, m.minute);
  return m;
}

bool YearInRange(int year) { return year >= 1 && year <= 3000; }

bool StepMoment(CivilDateTime& m, const TimeStep& step, int sign) {
  // Far outside the range the carry would take long; such a moment is out of range anyway.
  const long long year = static_cast<long long>(m.year) + static_cast<long long>(sign) * step.years;
  if (year < -10000 || year > 10000) {
    // Only the year is changed on this path; day, hour and minute keep their values from before
    // the step.
    m.year = year < 0 ? -10000 : 10000;
    return false;
  }
  m.day += sign * step.days;
  m.hour += sign * step.hours;
  m.minute += sign * step.minutes;
  m.year = static_cast<int>(year);
  NormalizeDateMinute(m.day, m.month, m.year, m.hour, m.minute);
  // Tested after the carry, because days alone can cross the limit: one day on from 31 December
  // 3000 is in the year 3001.
  return YearInRange(m.year);
}

int AnimationIntervalMs(int speed) {
  if (speed < 1) speed = 1;
  // Keeps the interval positive: a speed of 2000 gives 1 ms and not -499.
  if (speed > 1500) speed = 1500;
  return 1501 - speed;
}

}  // namespace vm
