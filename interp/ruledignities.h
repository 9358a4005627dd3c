#pragma once
// Dignities and rulerships of the rule languages (the horary judgement and the radix
// rules): domicile and exaltation tests, the rulers of the sign a body stands in, the
// second and triplicity rulers of a house cusp. These are the rule texts' own tables; they
// differ from the chart computation's dignity table in one place on purpose: the second
// ruler of a body in Capricorn is Saturn here (the cusp of Capricorn still gives Uranus),
// so each table serves its own callers. Signs 1 Aries .. 12 Pisces; NoBody for no body.
#include "chart/chartstore.h"
#include "interp/ruleobjects.h"

namespace vm::rules {

// Sets flag when body1 is a domicile ruler of sign1 or, only when body2 differs from body1,
// when body2 is one of sign2; clears it first.
void IsInDomicile(BodyIndex body1, int sign1, BodyIndex body2, int sign2, bool& flag);
// The same with the exaltation of each sign.
void IsInExaltation(BodyIndex body1, int sign1, BodyIndex body2, int sign2, bool& flag);

// Rulers of the sign a body of the chart computed into the store stands in; NoBody for a
// body without a valid longitude.
BodyIndex ModernRulerOfBodySign(const ChartStore& chart, BodyIndex body);
BodyIndex TraditionalRulerOfBodySign(const ChartStore& chart, BodyIndex body);
BodyIndex SecondRulerOfBodySign(const ChartStore& chart, BodyIndex body);

// Rulers of the sign on cusp 1..12 of the chart in the store; NoBody for another house.
BodyIndex CuspSecondRuler(const ChartStore& chart, int house);
BodyIndex TriplicityRulerOfCusp(const ChartStore& chart, int house);

// The tables themselves, by sign; NoBody outside 1..12.
BodyIndex SecondRulerOfSignForBody(int sign);
BodyIndex SecondRulerOfSignForCusp(int sign);
BodyIndex TriplicityRulerOfSignByDay(int sign, bool day);

}  // namespace vm::rules
