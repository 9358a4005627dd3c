// The aspect groups of the equatorial stage's recipes against what an astrologer means by
// them: the soft arcs are the sextile, the trine and the semisextile on both sides, the hard
// ones the semisquare, square, sesquiquadrate and opposition; the confirmations take the
// sextile and trine as soft, the square and opposition as hard (with the semisquare for a
// planet to its own place, and with the semisquare and sesquiquadrate for transits).
#include "rectify/recipeaspects.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace vm {
namespace {

std::vector<int> degreesOf(std::span<const Aspect> aspects) {
  std::vector<int> out;
  for (Aspect a : aspects) out.push_back(DegreesOf(a));
  return out;
}

TEST(RecipeAspects, GroupsAreTheSoftAndHardAspectsInTheStageOrder) {
  const auto soft = SignedDegreesOf(kRecipeSoftArcs);
  const auto hard = SignedDegreesOf(kRecipeHardArcs);
  EXPECT_EQ(std::vector<int>(soft.begin(), soft.end()), (std::vector<int>{60, -60, 120, -120, 30, -30}));
  EXPECT_EQ(std::vector<int>(hard.begin(), hard.end()), (std::vector<int>{45, 90, 135, 180, -45, -90, -135}));
  const struct {
    std::span<const Aspect> aspects;
    std::vector<int> degrees;
  } confirmations[] = {
      {kConfirmationConjunction, {0}},
      {kConfirmationSoft, {60, 120}},
      {kProgressionHard, {90, 180}},
      {kProgressionHardToItself, {90, 180, 45}},
      {kTransitHard, {90, 180, 45, 135}},
  };
  for (const auto& c : confirmations) EXPECT_EQ(degreesOf(c.aspects), c.degrees);
}

}  // namespace
}  // namespace vm
