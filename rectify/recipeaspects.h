#pragma once
// The aspects the equatorial stage's recipes name by group, each a subset of the aspect
// catalogue in the order the stage writes its lines: the soft ("s") and the hard ("h") arcs
// of a planet to a cusp, each aspect with its side, and the aspects of the confirmations by
// progression and by transit.
#include "core/aspects.h"
#include "forecast/longterm/equatorialarcs.h"

#include <array>
#include <cstddef>

namespace vm {

inline constexpr SidedAspect kRecipeSoftArcs[] = {
    {Aspect::Sextile, 1},  {Aspect::Sextile, -1},     {Aspect::Trine, 1},
    {Aspect::Trine, -1},   {Aspect::Semisextile, 1}, {Aspect::Semisextile, -1}};
inline constexpr SidedAspect kRecipeHardArcs[] = {
    {Aspect::Semisquare, 1},  {Aspect::Square, 1},      {Aspect::Sesquiquadrate, 1},
    {Aspect::Opposition, 1},  {Aspect::Semisquare, -1}, {Aspect::Square, -1},
    {Aspect::Sesquiquadrate, -1}};

// The confirmations: the conjunction ("c") and the soft group of both; the hard group of a progressed planet to another
// natal planet, to its own natal place, and of a transiting one.
inline constexpr Aspect kConfirmationConjunction[] = {Aspect::Conjunction};
inline constexpr Aspect kConfirmationSoft[] = {Aspect::Sextile, Aspect::Trine};
inline constexpr Aspect kProgressionHard[] = {Aspect::Square, Aspect::Opposition};
inline constexpr Aspect kProgressionHardToItself[] = {Aspect::Square, Aspect::Opposition, Aspect::Semisquare};
inline constexpr Aspect kTransitHard[] = {Aspect::Square, Aspect::Opposition, Aspect::Semisquare,
                                          Aspect::Sesquiquadrate};

// The signed whole degrees of sided aspects, in their order.
template <std::size_t N>
constexpr std::array<int, N> SignedDegreesOf(const SidedAspect (&aspects)[N]) {
  std::array<int, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = aspects[i].side * DegreesOf(aspects[i].aspect);
  return out;
}

}  // namespace vm
