#pragma once
// Whole parts of real numbers as the system takes them: truncation cuts toward zero,
// rounding goes to the nearest integer with a half going to the even neighbour. Both
// answer 0 for a non-number and saturate at the int range instead of overflowing.
namespace vm {

int TruncToInt(double x);
int RoundHalfEven(double x);

}  // namespace vm
