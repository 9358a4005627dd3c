#pragma once
// A civil date and clock time, the one type for every moment the program keeps as its
// calendar fields. Whether it is universal or local time is said where it is kept.

namespace vm {

struct CivilDateTime {
  int day = 1, month = 1, year = 2000;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const CivilDateTime&) const = default;
};

}  // namespace vm
