#pragma once
// The horary exchange of planets in mutual reception: each planet keeps its degree within
// its sign and moves into the sign of the planet it is in reception with.
#include "chart/chartstore.h"
#include "core/bodyvalues.h"

namespace vm {

// Whether planets j and k are in mutual reception, by the signs of `signsOf` under a
// rulership system (0 traditional rulers, 1 modern, 2 modern or second rulers). Only the
// seven classical planets take part under system 0, the ten planets under 1 and 2; a
// planet is never in reception with itself, the nodes never.
// Whether a body takes part in receptions under a rulership system: the seven classical
// planets under system 0, the ten planets under 1 and 2; the nodes never.
bool TakesPartInReception(BodyIndex b, int system);

// Whether the chart shown lists and draws its receptions: a radix, event, horary, election
// or live chart without a moving chart over it, a return in its own display mode (1).
bool ReceptionsShown(const ChartKindMode& mode);

bool InMutualReception(BodyIndex j, BodyIndex k, const BodyValues<double>& signsOf, int system);

// `positions` 1..12 with every planet in reception moved into its partner's sign; receptions
// are decided on `signsOf` and every value comes from the unexchanged positions, so
// exchanges do not cascade (a later partner overrides an earlier one).
BodyValues<double> ExchangedByReception(const BodyValues<double>& positions,
                                      const BodyValues<double>& signsOf, int system);

}  // namespace vm
