#pragma once
// The clock of the program: the present moment in universal time, read through an
// interface so that the live chart and start-up can be run against a fixed moment. The
// local time of the user's place comes from it through the place's time region, never
// from the computer's own time zone.
#include <memory>

#include "core/civildatetime.h"

namespace vm {

using LocalMoment = CivilDateTime;
using UtcMoment = CivilDateTime;

class Clock {
 public:
  virtual ~Clock() = default;
  // The present moment in universal time.
  virtual UtcMoment universalNow() const = 0;
  // The present local time at the actual place (Actual), through its time region.
  LocalMoment localNow() const;
};

// The system clock, read as universal time.
class SystemClock : public Clock {
 public:
  UtcMoment universalNow() const override;
};

}  // namespace vm
