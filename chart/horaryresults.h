#pragma once
// What the computation of a horary or search chart adds for the wheel: the planets
// strongest by dignity and by strength, the sequence of the Moon's aspects within its
// sign, and for the search chart the significators' house scores and the sign and house
// where the lost object is to be sought.
#include <string>

namespace vm {

// BestDignityPlanet and BestStrengthPlanet; ties mark every planet with the top score.
void FindStrongestPlanets();

// The Moon's aspect entries (glyph, blank, aspect glyph, '0' to come or '-' past, six
// digits) rebuilt into the display sequence: past aspects (longest ago first), "Сх ",
// coming aspects (soonest first); "б/к" in place of "Сх " and the rest when none comes.
std::string MoonAspectSequence(const std::string& entries);

// SearchScores of the five significators, with houses counted from the quesited's house.
void ScoreSearchSignificators(int thirdPersonHouse);

// LostObjectSignText and LostObjectHouse from the Moon's latest conjunction; both keep
// their values when there is none.
void PlaceLostObject();

}  // namespace vm
