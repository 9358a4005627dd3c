#pragma once
// Whole parts of real numbers as the system takes them: truncation cuts toward zero,
// rounding goes to the nearest integer with a half going to the even neighbour. Both
// answer 0 for a non-number and saturate at the int range instead of overflowing.
//
// The texts of every chart take thousands of whole parts, so the common case is worked out
// in line: inside the int range the conversion itself cuts toward zero, and adding and taking
// away 2^52 rounds a number of less than 2^52 to the nearest integer, a half to the even one,
// as the default rounding mode does. Other numbers go to the saturating routines.
namespace vm {

int SaturatedTruncToInt(double x);
int SaturatedRoundHalfEven(double x);

inline int TruncToInt(double x) {
  if (x > -2147483648.0 && x < 2147483647.0) return static_cast<int>(x);
  return SaturatedTruncToInt(x);
}

inline int RoundHalfEven(double x) {
  constexpr double kTwo52 = 4503599627370496.0;
  if (x >= 0 && x < 2147483647.0) return static_cast<int>((x + kTwo52) - kTwo52);
  if (x < 0 && x > -2147483648.0) return static_cast<int>((x - kTwo52) + kTwo52);
  return SaturatedRoundHalfEven(x);
}

}  // namespace vm
