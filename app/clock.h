#pragma once
// The clock of the program: the present local date and time, read through an interface
// so that the live chart and start-up can be run against a fixed moment.
#include <memory>

#include "chart/clockreading.h"

namespace vm {

using LocalMoment = ClockReading;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalMoment now() const = 0;
};

// The system clock in local time.
class SystemClock : public Clock {
 public:
  LocalMoment now() const override;
};

}  // namespace vm
