#pragma once
// What the computation of a horary or search chart adds for the wheel: the planets
// strongest by dignity and by strength, the sequence of the Moon's aspects within its
// sign, and for the search chart the significators' house scores and the sign and house
// where the lost object is to be sought.
#include "chart/chartcontext.h"
#include "core/points.h"

#include <optional>
#include <string>
#include <vector>

namespace vm {

// BestDignityPlanet and BestStrengthPlanet; ties mark every planet with the top score.
void FindStrongestPlanets(const ChartContext& ctx);

// The Moon's aspect entries (glyph, blank, aspect glyph, '0' to come or '-' past, six
// digits) rebuilt into the display sequence: past aspects (longest ago first), "Сх ",
// coming aspects (soonest first); "б/к" in place of "Сх " and the rest when none comes.
std::string MoonAspectSequence(const std::string& entries);

// The display sequence of MoonAspectSequence as the horary panel lists it: the 3-character
// items before "Сх " (separating) and after it (applying); "б/к" ends a sequence in which
// no aspect comes.
struct MoonAspectLists {
  std::vector<std::string> separating, applying;
  bool voidOfCourse = false;
};
MoonAspectLists SplitMoonAspectSequence(const std::string& sequence);

// The point the Moon joined last by MoonConjunctionText (the entry with the smallest
// number): its object code (the Part of Fortune as object::PartOfFortune) and longitude;
// nothing while the text is empty.
struct MoonConjunction {
  ObjectCode code{};
  double longitude = 0;
};
std::optional<MoonConjunction> LatestMoonConjunction(const ChartContext& ctx);

// SearchScores of the five significators, with houses counted from the quesited's house.
// The first is the lost object's own significator, the planet the question judges it by
// (the ruler of the chosen topic's house); without one (NoBody) the ruler of house II.
void ScoreSearchSignificators(const ChartContext& ctx, int thirdPersonHouse, BodyIndex objectSignificator = NoBody);

// LostObjectSignText and LostObjectHouse from the Moon's latest conjunction; both keep
// their values when there is none.
void PlaceLostObject(const ChartContext& ctx);

}  // namespace vm
