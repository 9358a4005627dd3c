#pragma once
// A local date and time as the clock shows it.
namespace vm {

struct ClockReading {
  int day = 1, month = 1, year = 2000;
  int hour = 0, minute = 0, second = 0;
};

}  // namespace vm
