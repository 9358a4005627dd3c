/*
 * Checks the rules of the moving second chart by plain function calls, without a window: which
 * point a selector item stands for, how far one step goes, where the moving moment starts and how
 * far it may travel. The point codes from the first table are what the step rules take in turn,
 * with 2 for the Moon and a minus sign for converse motion. Moments are written day, month, year,
 * hour, minute, second, and steps as years, days, hours, minutes.
 */
#include "forecast/longterm/movingchart.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using P = PointSelector;
using M = MovingChartMode;

struct CodeCase {
  P selector;
  int item;
  int code;
};

// The codes are not simply item + 1. Progressed items from 8 on repeat those 8 places earlier with
// the sign turned, so 15 gives -99 because 7 gives 99. Cusp items of the directions are item + 59:
// 12 gives 71 and 23 gives 82.
TEST(MovingChart, SelectorItemsGiveTheirPointCodes) {
  const CodeCase cases[] = {
      {P::TransitPlanet, 0, 1}, {P::TransitPlanet, 1, 2}, {P::TransitPlanet, 3, 4}, {P::TransitPlanet, 11, 12}, {P::TransitPlanet, 12, 93},  // Хирон
      {P::TransitPlanet, 13, 94},
      {P::TransitPlanet, 14, 92},  // Прозерпина, Лилит
      {P::TransitPlanet, 15, 91},
      {P::TransitPlanet, 16, 95},  // Селена, Церера
      {P::TransitPlanet, 19, 98},  // Веста
      {P::ProgressedPlanet, 0, 1},
      {P::ProgressedPlanet, 2, 5},
      {P::ProgressedPlanet, 6, 9},
      {P::ProgressedPlanet, 7, 99},  // Точка жизни
      {P::ProgressedPlanet, 8, -1},
      {P::ProgressedPlanet, 9, -2},
      {P::ProgressedPlanet, 15, -99},  // converse life point
      {P::DirectionPoint, 0, 1},
      {P::DirectionPoint, 11, 12},
      {P::DirectionPoint, 12, 71},  // Asc
      {P::DirectionPoint, 15, 74},  // IC
      {P::DirectionPoint, 21, 80},  // MC
      {P::DirectionPoint, 23, 82},  // XII
      {P::DirectionPoint, 99, 1},   // outside: the first item
  };
  for (const CodeCase& c : cases)
    EXPECT_EQ(MovingPointCode(c.selector, c.item), c.code) << static_cast<int>(c.selector) << " " << c.item;
  // Items count from 0, so the last ones are 19, 15 (eight direct, then eight converse) and 23.
  EXPECT_EQ(SelectorItemCount(P::TransitPlanet), 20);
  EXPECT_EQ(SelectorItemCount(P::ProgressedPlanet), 16);
  EXPECT_EQ(SelectorItemCount(P::DirectionPoint), 24);
}

struct StepCase {
  M mode;
  int code;
  TimeStep step;
  bool moon;
};

// The Moon's own step needs both the right mode and code 2 or -2. Code 2 in profections also moves
// by a day but is not flagged as the Moon, so the flag is checked apart from the step.
TEST(MovingChart, StepOfEachModeAndOfTheMoon) {
  const StepCase cases[] = {
      {M::Transits, 2, {0, 0, 1, 0}, true},  // the Moon: an hour
      {M::Transits, 1, {0, 1, 0, 0}, false},
      {M::Transits, 93, {0, 1, 0, 0}, false},
      {M::Progressions, 2, {0, 1, 0, 0}, true},   // the progressed Moon: a day
      {M::Progressions, -2, {0, 1, 0, 0}, true},  // also converse
      {M::Progressions, 99, {0, 10, 0, 0}, false},
      {M::Progressions, -7, {0, 10, 0, 0}, false},
      {M::DirectionsOneDegree, 2, {0, 10, 0, 0}, false},  // no Moon step in directions
      {M::SolarArcDirections, 71, {0, 10, 0, 0}, false},
      {M::Profections, 2, {0, 1, 0, 0}, false},
  };
  for (const StepCase& c : cases) {
    EXPECT_EQ(DefaultStep(c.mode, c.code), c.step) << static_cast<int>(c.mode) << " " << c.code;
    EXPECT_EQ(IsMovingMoon(c.mode, c.code), c.moon);
  }
}

TEST(MovingChart, ModeTableOfTheCommands) {
  EXPECT_EQ(MovingModeLayoutOf(M::Transits).secondChartKind, SecondChartKind::Transits);
  EXPECT_EQ(MovingModeLayoutOf(M::Transits).windowHeight, 440);
  EXPECT_STREQ(MovingModeLayoutOf(M::Transits).enterButton, "Ввести время");
  EXPECT_EQ(MovingModeLayoutOf(M::Progressions).secondChartKind, SecondChartKind::Progressions);
  EXPECT_EQ(MovingModeLayoutOf(M::Progressions).windowHeight, 416);
  EXPECT_FALSE(MovingModeLayoutOf(M::Progressions).zoneOffsetFirst);
  EXPECT_STREQ(MovingModeLayoutOf(M::DirectionsOneDegree).windowCaption, "Дирекции 1° = 1 год");
  EXPECT_EQ(MovingModeLayoutOf(M::SolarArcDirections).secondChartKind, SecondChartKind::SolarArcDirections);
  EXPECT_STREQ(MovingModeLayoutOf(M::Profections).selectorCaption, " Префекционная точка ");
  EXPECT_EQ(MovingModeOfKind(SecondChartKind::Profections), M::Profections);
  EXPECT_EQ(MovingModeOfKind(SecondChartKind::None), std::nullopt);
}

// Without houses there are no cusps to direct, so 12 is taken off the items from 12 to 23, and
// lower items pass unchanged.
TEST(MovingChart, CosmogramMovesCuspItemsToTheirBodies) {
  EXPECT_EQ(DirectionItemWithoutHouses(12, HouseSystem::NoHouses), 0);  // "Asc" becomes "Солнце"
  EXPECT_EQ(DirectionItemWithoutHouses(23, HouseSystem::NoHouses), 11);
  EXPECT_EQ(DirectionItemWithoutHouses(12, HouseSystem::Placidus), 12);  // with houses the cusp stays
  EXPECT_EQ(DirectionItemWithoutHouses(5, HouseSystem::NoHouses), 5);
}

TEST(MovingChart, StartingMomentOfTransitsAndProgressions) {
  const CivilDateTime local{1, 1, 2025, 1, 20, 47};
  const ZoneOffset moscow = ZoneOffsetOfSeconds(3 * 3600);
  EXPECT_EQ(moscow, (ZoneOffset{3, 0}));
  // Transits: the present universal moment, second 0, across the year's start.
  EXPECT_EQ(StartingMovingMoment(M::Transits, local, moscow), (CivilDateTime{31, 12, 2024, 22, 20, 0}));
  // Both parts of a western offset are negative, so taking it off adds time: 01:20 less -3:30 is
  // 04:50.
  EXPECT_EQ(StartingMovingMoment(M::Profections, local, ZoneOffsetOfSeconds(-12600)),
            (CivilDateTime{1, 1, 2025, 4, 50, 0}));
  // Progressions: today at noon, whatever the offset.
  EXPECT_EQ(StartingMovingMoment(M::Progressions, local, moscow), (CivilDateTime{1, 1, 2025, 12, 0, 0}));
  EXPECT_EQ(ZoneOffsetOfSeconds(-12600), (ZoneOffset{-3, -30}));
  EXPECT_EQ(ZoneOffsetOfSeconds(19829), (ZoneOffset{5, 30}));  // rounded to the minute
}

TEST(MovingChart, StepsCarryAndStopAtTheYearRange) {
  CivilDateTime m{28, 2, 2024, 23, 30, 0};
  EXPECT_TRUE(StepMoment(m, {0, 0, 1, 0}, +1));
  EXPECT_EQ(m, (CivilDateTime{29, 2, 2024, 0, 30, 0}));
  EXPECT_TRUE(StepMoment(m, {1, 0, 0, 0}, +1));  // 29 February of a common year
  EXPECT_EQ(m, (CivilDateTime{1, 3, 2025, 0, 30, 0}));
  // 365 days back from 1 March 2025 is 1 March 2024, and one more reaches the leap day.
  EXPECT_TRUE(StepMoment(m, {0, 366, 0, 0}, -1));
  EXPECT_EQ(m, (CivilDateTime{29, 2, 2024, 0, 30, 0}));

  // Four minutes past 23:59 would fall in the year 3001, so the step is refused, as is one that
  // falls before the year 1.
  CivilDateTime last{31, 12, 3000, 23, 59, 0};
  EXPECT_FALSE(StepMoment(last, {0, 0, 0, 4}, +1));
  CivilDateTime first{1, 1, 1, 0, 2, 0};
  EXPECT_FALSE(StepMoment(first, {0, 0, 0, 4}, -1));
  CivilDateTime far{1, 1, 2990, 0, 0, 0};
  EXPECT_FALSE(StepMoment(far, {100, 0, 0, 0}, +1));
  CivilDateTime edge{31, 12, 3000, 23, 0, 0};
  EXPECT_TRUE(StepMoment(edge, {0, 0, 0, 59}, +1));
}

// The interval is 1501 less the bar's position, so a higher position runs faster and the interval
// stays at 1 ms or more.
TEST(MovingChart, SpeedBarGivesTheAnimationInterval) {
  EXPECT_EQ(AnimationIntervalMs(1500), 1);
  EXPECT_EQ(AnimationIntervalMs(1), 1500);
  EXPECT_EQ(AnimationIntervalMs(750), 751);
}

}  // namespace
}  // namespace vm
