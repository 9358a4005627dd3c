#include "core/angletext.h"

#include "core/cp1251.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(AngleText, Formats) {
  struct Case {
    std::string (*op)(double);
    double x;
    const char* expected;
  };
  const Case cases[] = {
      {AngleTextDegMinNS, 55.75, "55°45'с"},
      {AngleTextDegMinNS, -5.5, "05°30'ю"},
      {AngleTextDegMinNS, 123.5, "123°30'с"},
      {AngleTextDegMinNS, 29.9999, "29°59'с"},  // no carry into the degrees
      {AngleTextDegMinNS, 0.0, "00°00'с"},      // zero counts as north
      {AngleTextDegMinNS, -0.0, "00°00'с"},
      {AngleTextDegMinNS, 1.375, "01°22'с"},  // 22.5 minutes go to the even 22
      {AngleTextDegMinNS, 1.625, "01°38'с"},  // 37.5 minutes go to the even 38
      {AngleTextDegMinSecNS, -23.44, "23°26'24\"ю"},
      {AngleTextDegMinSecNS, 5.0 + 30.0 / 60 + 15.0 / 3600, "05°30'15\"с"},
      {AngleTextDegMinSecNS, 10.0 - 0.1 / 3600, "09°59'59\"с"},  // seconds capped at 59
      {AngleTextDegMinSecNS, 123.25, "123°15'00\"с"},            // three digits stay whole
      {AngleTextDddMin, 7.25, "007°15'"},
      {AngleTextDddMin, 359.9999, "359°59'"},
      {AngleTextDddMin, -7.25, "007°15'"},
      {AngleTextDegMinSec, 7.5, "7°30'00\""},
      {AngleTextDegMinSec, 212.0 + 5.0 / 60 + 9.4 / 3600, "212°05'09\""},
      {AngleTextDddMinSec, 200.0, "200°00'00\""},
      {AngleTextDddMinSec, 45.0 + 1.0 / 60 + 2.0 / 3600, "045°01'02\""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.op(c.x), Ru(c.expected)) << c.x << " " << c.expected;
}

// Angles beyond the int range: the whole degrees and the minutes held at the largest int, the
// rounded minutes and the seconds at 59; every part written whole, however long.
TEST(AngleText, PartsOfAnySizeAreWrittenWhole) {
  EXPECT_EQ(AngleTextDegMinNS(1e10), Ru("2147483647°59'с"));
  EXPECT_EQ(AngleTextDegMinNS(-1e10), Ru("2147483647°59'ю"));
  EXPECT_EQ(AngleTextDegMinSecNS(1e10), Ru("2147483647°2147483647'59\"с"));
  EXPECT_EQ(AngleTextDddMinSec(1e10), Ru("2147483647°2147483647'59\""));
  EXPECT_EQ(AngleTextDegMinSec(1234.5), Ru("1234°30'00\""));
  EXPECT_EQ(AngleTextDegMinNS(1234.5), Ru("1234°30'с"));
}

TEST(AngleText, NonNumbersReadAsZero) {
  EXPECT_EQ(AngleTextDegMinNS(std::nan("")), Ru("00°00'с"));
  EXPECT_EQ(AngleTextDddMinSec(INFINITY), Ru("000°00'00\""));
}

}  // namespace
}  // namespace vm
