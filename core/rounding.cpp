#include "core/rounding.h"

#include <cmath>
#include <limits>

namespace vm {
namespace {

int saturate(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

}  // namespace

int SaturatedTruncToInt(double x) { return saturate(std::trunc(x)); }

// nearbyint under the default rounding mode sends halves to the even neighbour.
int SaturatedRoundHalfEven(double x) { return saturate(std::nearbyint(x)); }

}  // namespace vm
