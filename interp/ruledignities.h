#pragma once
// Dignities and rulerships of the rule languages (the horary judgement and the radix
// rules): domicile and exaltation tests, the rulers of the sign a body stands in, the
// second and triplicity rulers of a house cusp. These are the rule texts' own tables; they
// differ from the chart computation's dignity table in one place on purpose: the second
// ruler of a body in Capricorn is Saturn here (the cusp of Capricorn still gives Uranus),
// so each table serves its own callers. Bodies are BodyIndex numbers; signs 1 Aries ..
// 12 Pisces; kNone for no body.
#include "interp/ruleobjects.h"

namespace vm::rules {

// Sets flag when body1 is a domicile ruler of sign1 or, only when body2 differs from body1,
// when body2 is one of sign2; clears it first.
void IsInDomicile(int body1, int sign1, int body2, int sign2, bool& flag);
// The same with the exaltation of each sign.
void IsInExaltation(int body1, int sign1, int body2, int sign2, bool& flag);

// Rulers of the sign a body of the current chart stands in; kNone for a body without a
// valid longitude.
int ModernRulerOfBodySign(int body);
int TraditionalRulerOfBodySign(int body);
int SecondRulerOfBodySign(int body);

// Rulers of the sign on cusp 1..12 of the current chart; kNone for another house.
int CuspSecondRuler(int house);
int TriplicityRulerOfCusp(int house);

// The tables themselves, by sign; kNone outside 1..12.
int SecondRulerOfSignForBody(int sign);
int SecondRulerOfSignForCusp(int sign);
int TriplicityRulerOfSignByDay(int sign, bool day);

}  // namespace vm::rules
